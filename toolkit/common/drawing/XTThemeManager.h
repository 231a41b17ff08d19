// The older control layer's exchangeable drawing styles: each family of controls has a factory
// class; the factory creates the style object for the theme in force; controls (hosts) find their
// style through their factory.
#pragma once

#include "platform/framework/Afx.h"
#include "platform/framework/gdi/Dc.h"
#include "platform/framework/gdi/GdiObject.h"

class CXTThemeManagerStyleFactory;
class CXTThemeManagerStyleHost;

class CXTThemeManagerStyle
{
public:
    CXTThemeManagerStyle() = default;
    virtual ~CXTThemeManagerStyle() = default;

    CXTThemeManagerStyle(const CXTThemeManagerStyle&) = delete;
    CXTThemeManagerStyle& operator=(const CXTThemeManagerStyle&) = delete;

    virtual void RefreshMetrics() {}
    // Keeps the parent's pixels under the window, for drawing a transparent background later.
    virtual BOOL TakeSnapShot(CWnd* pWnd);
    // Paints the snapshot for a WS_EX_TRANSPARENT window; FALSE when there is none to paint.
    virtual BOOL DrawTransparentBack(CDC* pDC, CWnd* pWnd);

    CXTThemeManagerStyleFactory* m_pFactory = nullptr;
    DWORD m_dwFlags = 0;
    CBitmap m_bmpSnapShot;
};

class CXTThemeManagerStyleFactory : public CObject
{
    DECLARE_DYNCREATE(CXTThemeManagerStyleFactory)

public:
    CXTThemeManagerStyleFactory() = default;
    virtual ~CXTThemeManagerStyleFactory();

    // The style of a theme; each control family's factory makes its own (the base makes none).
    virtual CXTThemeManagerStyle* CreateTheme(int nTheme);
    virtual void RefreshMetrics();

    // The current style, created for the manager's theme on first request.
    CXTThemeManagerStyle* GetSafeTheme();

    void AddHost(CXTThemeManagerStyleHost* pHost);
    void RemoveHost(CXTThemeManagerStyleHost* pHost);
    CXTThemeManagerStyleHost* GetFirstHost() const { return m_pFirstHost; }

private:
    friend class CXTThemeManager;

    CXTThemeManagerStyle* m_pTheme = nullptr;
    CXTThemeManagerStyleHost* m_pFirstHost = nullptr;
    CXTThemeManagerStyleFactory* m_pNextFactory = nullptr;
};

// Mixed into a control: its factory class, and optionally a factory of its own.
class CXTThemeManagerStyleHost
{
public:
    explicit CXTThemeManagerStyleHost(CRuntimeClass* pThemeFactoryClass);
    virtual ~CXTThemeManagerStyleHost();

    CXTThemeManagerStyleHost(const CXTThemeManagerStyleHost&) = delete;
    CXTThemeManagerStyleHost& operator=(const CXTThemeManagerStyleHost&) = delete;

    // A new factory of the host's class, for a host that wants a style of its own.
    virtual CXTThemeManagerStyleFactory* CreateFactory();
    // Told when the host's style changed.
    virtual void OnThemeChanged() {}

    // The style of the private factory when there is one, else of the shared factory.
    CXTThemeManagerStyle* GetSafeTheme();
    // Gives the host a private factory (TRUE) or returns it to the shared one.
    void SetOwnFactory(BOOL bOwnFactory);
    CXTThemeManagerStyleFactory* GetFactory() const { return m_pPrivateFactory ? m_pPrivateFactory : m_pSharedFactory; }

    CXTThemeManagerStyleHost* m_pNextHost = nullptr;

private:
    friend class CXTThemeManagerStyleFactory;
    void AttachToFactory(CXTThemeManagerStyleFactory* pFactory);
    void OnFactoryDestroyed(CXTThemeManagerStyleFactory* pFactory);

    BOOL m_bOwnFactory = FALSE;
    CRuntimeClass* m_pFactoryClass;
    CXTThemeManagerStyleFactory* m_pPrivateFactory = nullptr;
    CXTThemeManagerStyleFactory* m_pSharedFactory = nullptr;
};

class CXTThemeManager : public CNoTrackObject
{
public:
    CXTThemeManager();
    virtual ~CXTThemeManager();

    CXTThemeManager(const CXTThemeManager&) = delete;
    CXTThemeManager& operator=(const CXTThemeManager&) = delete;

    // The shared factory of a class, created on first request; null for a null class or one that
    // cannot be created.
    CXTThemeManagerStyleFactory* GetFactory(CRuntimeClass* pFactoryClass);
    int GetTheme() const { return m_nTheme; }
    void SetTheme(int nTheme) { m_nTheme = nTheme; }

private:
    CMapPtrToPtr m_mapFactories;
    int m_nTheme = 0;
    CXTThemeManagerStyleFactory* m_pFirstFactory = nullptr;
};

CXTThemeManager* XTThemeManager();
// The process-local slot behind XTThemeManager; the toolkit's start-up arms its exit handler.
CProcessLocal<CXTThemeManager>& XTThemeManagerSlot();

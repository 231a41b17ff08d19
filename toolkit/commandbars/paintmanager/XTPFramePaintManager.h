// The painter of frame windows whose caption and borders the skinned themes draw themselves. The
// paint-manager base makes it on first request; its colours come from the image set's "Window"
// section and its pictures from the set's frame images. It reads the frame through IXTPFrameHook,
// which the object that skins a frame window implements.
#pragma once

#include "platform/framework/Afx.h"
#include "toolkit/commandbars/paintmanager/XTPPaintManagerFont.h"

class CXTPPaintManager;
class CXTPOffice2007Image;

// One caption button of a skinned frame, as the frame hook lays it out (window coordinates).
struct XTP_FRAME_CAPTION_BUTTON
{
    CRect rc;
    UINT nCommand = 0; // SC_CLOSE, SC_MINIMIZE, SC_MAXIMIZE, SC_RESTORE
    BOOL bVisible = TRUE;
    BOOL bHot = FALSE;
    BOOL bPressed = FALSE;
    BOOL bEnabled = TRUE;
};

// What the frame painter reads of the object that skins a frame window.
class IXTPFrameHook
{
public:
    virtual ~IXTPFrameHook() = default;

    // The skinned frame window.
    virtual HWND GetFrameHwnd() const = 0;
    // The frame's border width in pixels.
    virtual int GetFrameBorder() const = 0;
    // Whether the frame is the active window (caption and borders in their active look).
    virtual BOOL IsFrameActive() const = 0;
    // TRUE while the frame keeps the standard caption (no ribbon draws it).
    virtual BOOL IsSystemCaption() const = 0;
    // The caption's height, the top border included.
    virtual int GetCaptionHeight() const = 0;
    // Whether a skinned status bar joins the frame; its height through the optional pointer.
    virtual BOOL IsStatusBarVisible(int* pnHeight = nullptr) const = 0;
    // The caption buttons, left to right.
    virtual int GetCaptionButtonCount() const = 0;
    virtual XTP_FRAME_CAPTION_BUTTON GetCaptionButton(int nIndex) const = 0;
};

class CXTPFramePaintManager
{
public:
    explicit CXTPFramePaintManager(CXTPPaintManager* pPaintManager) : m_pPaintManager(pPaintManager) {}
    virtual ~CXTPFramePaintManager() = default;

    CXTPFramePaintManager(const CXTPFramePaintManager&) = delete;
    CXTPFramePaintManager& operator=(const CXTPFramePaintManager&) = delete;

    // The window region of a frame of that size: null for a maximised frame, else the rectangle
    // with its top corners cut into steps, and the bottom corners too where a status bar with a
    // border wider than 3 joins the frame. The caller owns the region.
    virtual HRGN CalcFrameRegion(IXTPFrameHook* pHook, int cx, int cy);
    // Borders, the caption strip (or, under a ribbon's caption, the top border strip) and the
    // status bar's pieces, in window coordinates.
    virtual void DrawFrame(CDC* pDC, IXTPFrameHook* pHook);
    // One caption button: its face while hot or pressed, then its glyph for the button's width.
    virtual void DrawFrameCaptionButton(CDC* pDC, CRect rc, UINT nCommand, BOOL bHot, BOOL bPressed, BOOL bActive);
    // The window's caption, its frame title in its own colour under FWS_ADDTOTITLE while active.
    virtual void DrawCaptionText(CDC* pDC, CRect rc, CWnd* pFrame, BOOL bActive);

    // The caption height (SM_CYCAPTION, at least 17), the frame colours (from the loaded image
    // set, else -1 each) and the caption font, unless the application set one of its own.
    void RefreshMetrics();

    // A frame's small icon: its own, its class's, none for a tool window, a dialog frame or no
    // system menu, else the drag icon (100 ms to answer), else the system's application icon.
    static HICON GetFrameSmallIcon(HWND hWnd);
    // A frame's large icon: its own, else its class's.
    static HICON GetFrameLargeIcon(HWND hWnd);

    CXTPPaintManager* GetPaintManager() const { return m_pPaintManager; }

    BOOL m_bFrameStatusBar = FALSE; // a skinned status bar joins the frame
    CXTPPaintManagerFont m_fntFrameCaption;
    int m_nFrameCaptionHeight = 0;
    COLORREF m_clrFrameBorderActive[4] = {};
    COLORREF m_clrFrameBorderInactive[4] = {};
    COLORREF m_clrFrameCaptionTextActive = 0;
    COLORREF m_clrFrameCaptionTextInActive = 0;
    COLORREF m_clrFrameCaptionTextActiveTitle = 0;

protected:
    // The image of that name from the process-wide set, or null.
    static CXTPOffice2007Image* LoadImage(LPCTSTR lpszImageFile);
    // The caption strip of a frame with the standard caption.
    void DrawCaption(CDC* pDC, IXTPFrameHook* pHook, const CRect& rcCaption, BOOL bActive);

private:
    CXTPPaintManager* m_pPaintManager; // the owner, not owned
};

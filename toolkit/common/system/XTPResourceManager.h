// Every toolkit resource is loaded through the resource manager, so that the toolkit's resources
// can come from a separate resource module in another language, its text converted in that
// language's code page. Whatever the module lacks comes from the application's resources.
#pragma once

#include <string>

#include "platform/framework/Afx.h"

class CBitmap;
class CMenu;
class CToolBar;

#define RT_HTML MAKEINTRESOURCE(23)

// One language the toolkit's resources may come in.
struct XTP_RESOURCEMANAGER_LANGINFO
{
    WORD wLanguage;
    UINT nCodePage;
    LPCSTR lpszEncoding;
    LPCSTR lpszCaption;
    LPCSTR lpszLang;
    LPCSTR lpszSubLang;
    BYTE nFontCharSet;
};

class CXTPResourceManager : public CNoTrackObject
{
public:
    CXTPResourceManager();
    virtual ~CXTPResourceManager();

    CXTPResourceManager(const CXTPResourceManager&) = delete;
    CXTPResourceManager& operator=(const CXTPResourceManager&) = delete;

    // Loads a resource module from a file; the manager frees it later. FALSE when it cannot load.
    BOOL SetResourceFile(LPCSTR lpszResourceFile);
    // Uses a module the caller keeps loaded (null: the application's resources only).
    void SetResourceHandle(HMODULE hModule);
    HMODULE GetResourceHandle() const { return m_hResourceModule; }

    virtual CString LoadStringValue(UINT nID, BOOL* pbError = nullptr);
    virtual BOOL LoadString(CString* pString, UINT nIDResource);
    virtual BOOL LoadMenu(CMenu* pMenu, UINT nIDResource);
    virtual BOOL LoadToolBar(CToolBar* pToolBar, UINT nIDResource);
    virtual BOOL LoadBitmap(CBitmap* pBitmap, UINT nIDResource);
    virtual HCURSOR LoadCursor(UINT nIDResource);
    // The locked template (DLGTEMPLATE or DLGTEMPLATEEX bytes), or null.
    virtual LPCVOID LoadDialogTemplate(UINT nIDResource);
    virtual HGLOBAL LoadDialogResource(LPCSTR lpszResourceName);
    virtual BOOL LoadHTML(CString* pText, UINT nIDResource);
    virtual HICON LoadIconById(UINT nIDResource, int cx, int cy);
    virtual HICON LoadIcon(LPCSTR lpszResourceName, int cx, int cy);
    virtual HICON CreateIconFromResource(HMODULE hModule, LPCSTR lpszResourceName, int cx, int cy);
    virtual void FreeResourceModule();
    virtual LANGID GetResourcesLangID() const { return m_pLanguageInfo->wLanguage; }
    // Takes the first language other than English (United States) that the module's resources
    // carry; English when there is none.
    virtual void UpdateResourcesLangID();

    // The table entry of that language; English (United States) for one not in the table.
    void SetResourcesLangID(LANGID wLanguage);
    const XTP_RESOURCEMANAGER_LANGINFO* GetLanguageInfo() const { return m_pLanguageInfo; }
    // The framework's message box; right-to-left reading for Hebrew and Arabic resources.
    int ShowMessageBox(LPCSTR lpszText, UINT nType = MB_OK);
    int GetMenuString(CMenu* pMenu, UINT nIDItem, CString& rString, UINT nFlags);

    // The language table (34 rows) and its lookup; null for a language not in it.
    static const XTP_RESOURCEMANAGER_LANGINFO* GetLanguageTable(int* pnCount);
    static const XTP_RESOURCEMANAGER_LANGINFO* GetLanguageInfo(LANGID wLanguage);

    // Converts UTF-16 text (as stored in resources) into an 8-bit string in the code page of the
    // language in use.
    CString FromUtf16(const WORD* pText, int nLength) const;
    // Converts wide text into an 8-bit string in the code page of the language in use.
    CString FromWide(const std::wstring& text) const;

    BOOL IsValid() const { return m_bValid; }

private:
    // The module's resource of that type and name, or null.
    HRSRC FindModuleResource(LPCSTR lpszName, LPCSTR lpszType) const;
    // Runs load with the framework's resource handle switched to the resource module when the
    // module has the resource, then (on failure or absence) with the application's.
    template <class R, class Load>
    R LoadWithFallback(LPCSTR lpszName, LPCSTR lpszType, Load load);

    BOOL m_bValid = TRUE;
    HMODULE m_hResourceModule = NULL; // consulted by every load
    HMODULE m_hLoadedModule = NULL;   // loaded (and freed) by the manager
    const XTP_RESOURCEMANAGER_LANGINFO* m_pLanguageInfo;
};

CXTPResourceManager* XTPResourceManager();
// The process-local slot behind XTPResourceManager; the toolkit's start-up arms its exit handler.
CProcessLocal<CXTPResourceManager>& XTPResourceManagerSlot();

// A zero-terminated UTF-16 copy of an 8-bit string, converted in the resource language's code page.
class CXTPA2W
{
public:
    explicit CXTPA2W(LPCSTR lpszText);
    operator LPCWSTR() const { return m_text.c_str(); }

private:
    std::wstring m_text;
};

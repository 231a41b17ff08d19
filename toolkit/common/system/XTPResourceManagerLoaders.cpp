// The resource manager's loaders that go through the framework (its resource handle, menus,
// bitmaps, tool bars, message boxes): each tries the resource module first, then the program.
#include "toolkit/common/system/XTPResourceManager.h"

#include "platform/framework/gdi/GdiObject.h"
#include "toolkit/common/system/XTPSystemHelpers.h"

namespace
{

// Gives a loaded handle to its object. An object that already holds one keeps it, and the new
// handle is freed rather than lost.
template <class Object, class Handle, class Free>
BOOL AttachLoaded(Object* pObject, Handle handle, Free free)
{
    // A null handle ends here, so neither Attach nor free is given one.
    if (!handle)
        return FALSE;
    if (!pObject->Attach(handle))
    {
        free(handle);
        return FALSE;
    }
    return TRUE;
}

} // namespace

// load may run twice, first with the module and then with the program's handle, so it must be
// repeatable, and its result must convert to bool, false meaning failure. The body stands in this
// source file, so the instantiations have to be here too.
template <class R, class Load>
R CXTPResourceManager::LoadWithFallback(LPCSTR lpszName, LPCSTR lpszType, Load load)
{
    if (FindModuleResource(lpszName, lpszType))
    {
        // A loader that takes no handle argument reads the framework's one, hence the switch. The
        // old value is put back before the result is tested, because the fallback below asks the
        // framework for it.
        HINSTANCE hOld = AfxGetResourceHandle();
        AfxSetResourceHandle(m_hResourceModule);
        R result = load(m_hResourceModule);
        AfxSetResourceHandle(hOld);
        if (result)
            return result;
    }
    return load(AfxGetResourceHandle());
}

BOOL CXTPResourceManager::LoadMenu(CMenu* pMenu, UINT nIDResource)
{
    if (!pMenu)
        return FALSE;
    HMENU hMenu = LoadWithFallback<HMENU>(MAKEINTRESOURCE(nIDResource), RT_MENU,
                                          [&](HINSTANCE h) { return ::LoadMenuA(h, MAKEINTRESOURCE(nIDResource)); });
    return AttachLoaded(pMenu, hMenu, ::DestroyMenu);
}

BOOL CXTPResourceManager::LoadToolBar(CToolBar* pToolBar, UINT nIDResource)
{
    if (!pToolBar)
        return FALSE;
    // The bar reads its resource and bitmap through the framework's resource handle, and only
    // there: point the handle at the module while the module has the bar, else leave the program's.
    return LoadWithFallback<BOOL>(MAKEINTRESOURCE(nIDResource), RT_TOOLBAR,
                                  [&](HINSTANCE) { return pToolBar->LoadToolBar(nIDResource); });
}

BOOL CXTPResourceManager::LoadBitmap(CBitmap* pBitmap, UINT nIDResource)
{
    if (!pBitmap)
        return FALSE;
    HBITMAP hBitmap =
        LoadWithFallback<HBITMAP>(MAKEINTRESOURCE(nIDResource), RT_BITMAP,
                                  [&](HINSTANCE h) { return ::LoadBitmapA(h, MAKEINTRESOURCE(nIDResource)); });
    return AttachLoaded(pBitmap, hBitmap, [](HBITMAP h) { ::DeleteObject(h); });
}

HCURSOR CXTPResourceManager::LoadCursor(UINT nIDResource)
{
    // The name belongs to the group resource; the single images lie under RT_CURSOR with numbers
    // of their own. LoadCursorA hands out a shared cursor, which the caller must not destroy.
    return LoadWithFallback<HCURSOR>(MAKEINTRESOURCE(nIDResource), RT_GROUP_CURSOR,
                                     [&](HINSTANCE h) { return ::LoadCursorA(h, MAKEINTRESOURCE(nIDResource)); });
}

HGLOBAL CXTPResourceManager::LoadDialogResource(LPCSTR lpszResourceName)
{
    return LoadWithFallback<HGLOBAL>(lpszResourceName, RT_DIALOG,
                                     [&](HINSTANCE h) -> HGLOBAL
                                     {
                                         // A resource handle is good for the module it was found
                                         // in, so the search is repeated for each h.
                                         HRSRC hRes = ::FindResourceA(h, lpszResourceName, RT_DIALOG);
                                         return hRes ? ::LoadResource(h, hRes) : NULL;
                                     });
}

LPCVOID CXTPResourceManager::LoadDialogTemplate(UINT nIDResource)
{
    HGLOBAL hGlobal = LoadDialogResource(MAKEINTRESOURCE(nIDResource));
    // The pointer leads into the module's own data: it needs no unlocking or freeing and lasts as
    // long as that module stays loaded.
    return hGlobal ? ::LockResource(hGlobal) : nullptr;
}

BOOL CXTPResourceManager::LoadHTML(CString* pText, UINT nIDResource)
{
    if (!pText)
        return FALSE;
    // Pairs the data with its size, so that both come from the same module. The bool conversion
    // makes an empty resource count as a failure, which sends LoadWithFallback on to the
    // program's.
    struct Html
    {
        const char* data;
        DWORD size;
        explicit operator bool() const { return data && size; }
    };
    const Html html = LoadWithFallback<Html>(
        MAKEINTRESOURCE(nIDResource), RT_HTML,
        [&](HINSTANCE h) -> Html
        {
            HRSRC hRes = ::FindResourceA(h, MAKEINTRESOURCE(nIDResource), RT_HTML);
            HGLOBAL hGlobal = hRes ? ::LoadResource(h, hRes) : NULL;
            if (!hGlobal)
                return {nullptr, 0};
            return {static_cast<const char*>(::LockResource(hGlobal)), ::SizeofResource(h, hRes)};
        });
    // Resource data need not end in a zero, so the string is built from the size. The bytes are
    // taken as stored, without FromUtf16's conversion, and on failure pText keeps its old text.
    if (!html)
        return FALSE;
    *pText = CString(html.data, (int)html.size);
    return TRUE;
}

HICON CXTPResourceManager::LoadIconById(UINT nIDResource, int cx, int cy)
{
    return LoadIcon(MAKEINTRESOURCE(nIDResource), cx, cy);
}

HICON CXTPResourceManager::LoadIcon(LPCSTR lpszResourceName, int cx, int cy)
{
    // Without LR_SHARED each call makes a new icon, which the caller has to destroy.
    return LoadWithFallback<HICON>(lpszResourceName, RT_GROUP_ICON,
                                   [&](HINSTANCE h)
                                   { return (HICON)::LoadImageA(h, lpszResourceName, IMAGE_ICON, cx, cy, 0); });
}

HICON CXTPResourceManager::CreateIconFromResource(HMODULE hModule, LPCSTR lpszResourceName, int cx, int cy)
{
    // Works on hModule alone, with no fallback. The group is a directory of images, from which the
    // lookup picks the best match for cx by cy; if that is number 5, the bits are then read from
    // RT_ICON resource 5.
    HRSRC hGroup = ::FindResourceA(hModule, lpszResourceName, RT_GROUP_ICON);
    HGLOBAL hGroupData = hGroup ? ::LoadResource(hModule, hGroup) : NULL;
    BYTE* pDirectory = hGroupData ? static_cast<BYTE*>(::LockResource(hGroupData)) : nullptr;
    if (!pDirectory)
        return NULL;
    const int nIconId = ::LookupIconIdFromDirectoryEx(pDirectory, TRUE, cx, cy, LR_DEFAULTCOLOR);
    HRSRC hIcon = nIconId > 0 ? ::FindResourceA(hModule, MAKEINTRESOURCE(nIconId), RT_ICON) : NULL;
    HGLOBAL hIconData = hIcon ? ::LoadResource(hModule, hIcon) : NULL;
    BYTE* pBits = hIconData ? static_cast<BYTE*>(::LockResource(hIconData)) : nullptr;
    if (!pBits)
        return NULL;
    return ::CreateIconFromResourceEx(pBits, ::SizeofResource(hModule, hIcon), TRUE, 0x30000, cx, cy, LR_DEFAULTCOLOR);
}

int CXTPResourceManager::ShowMessageBox(LPCSTR lpszText, UINT nType)
{
    const UINT nCodePage = m_pLanguageInfo->nCodePage;
    // The code page decides, not the language id, so whatever language the table gives 1255 or
    // 1256 gets the flag.
    if (nCodePage == 1255 || nCodePage == 1256)
        nType |= MB_RTLREADING;
    return AfxMessageBox(lpszText, nType);
}

int CXTPResourceManager::GetMenuString(CMenu* pMenu, UINT nIDItem, CString& rString, UINT nFlags)
{
    // Emptied first, so that the early returns leave no stale text.
    rString.Empty();
    HMENU hMenu = pMenu ? pMenu->GetSafeHmenu() : NULL;
    if (!hMenu)
        return 0;
    const int nLen = ::GetMenuStringA(hMenu, nIDItem, nullptr, 0, nFlags);
    if (nLen < 1)
        return nLen;
    if (XTPOSVersionInfo()->IsWin2KOrGreater())
    {
        // The 8-bit length is in the system's code page: ample room for the UTF-16 text.
        std::wstring text(nLen + 1, L'\0');
        const int nRead = ::GetMenuStringW(hMenu, nIDItem, text.data(), nLen + 1, nFlags);
        // Cuts off the unused room, whose zeros would otherwise be converted as text. Three
        // double-byte characters measure 6 bytes, so 7 places are reserved, 3 are read and the
        // string shrinks to 3.
        text.resize(nRead > 0 ? nRead : 0);
        rString = FromWide(text);
    }
    else
    {
        ::GetMenuStringA(hMenu, nIDItem, rString.GetBuffer(nLen + 1), nLen + 1, nFlags);
        rString.ReleaseBuffer();
    }
    // The length of the text handed back, which in another code page differs from the system's.
    return rString.GetLength();
}

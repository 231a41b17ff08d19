// The tool bar's model: creation, buttons from resources and ids, the originals, showing, docking.
// Its layout, own buttons and mouse handling are in XTPToolBarLayout.cpp.
#include "toolkit/commandbars/bars/XTPToolBar.h"

#include "toolkit/commandbars/bars/XTPCommandBars.h"
#include "toolkit/commandbars/bars/XTPDockBar.h"
#include "toolkit/commandbars/bars/XTPDockContext.h"
#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/common/images/XTPImageManager.h"
#include "toolkit/common/persistence/XTPPropExchange.h"
#include "toolkit/common/system/XTPResourceManager.h"

#include "platform/framework/controlbars/ControlBar.h"

#include <vector>

IMPLEMENT_SERIAL(CXTPToolBar, CXTPCommandBar, VERSIONABLE_SCHEMA | XTP_SCHEMA_CURRENT)

namespace
{

constexpr LPCTSTR kToolBarClass = _T("XTPToolBar");
// Flags 1 to 16 (the sides and floating) and bit 32: what a plain child bar clears.
constexpr DWORD kDockingFlags = 63;

// The low byte comes first and the word is put together byte by byte, so p needs no alignment: the
// bytes 0x18, 0x01 give 0x0118, which is 280.
WORD ReadWord(const BYTE* p)
{
    return (WORD)(p[0] | (p[1] << 8));
}

// The RT_TOOLBAR resource of that id: in the toolkit's resource module when it has it, else in the
// program's. Null when there is none.
const BYTE* FindToolBarResource(UINT nID, HMODULE& hModule, DWORD& cbSize)
{
    const HMODULE hModules[2] = {XTPResourceManager()->GetResourceHandle(), AfxGetResourceHandle()};
    for (HMODULE h : hModules)
    {
        if (!h)
            continue;
        HRSRC hRsrc = ::FindResourceA(h, MAKEINTRESOURCE(nID), RT_TOOLBAR);
        if (!hRsrc)
            continue;
        // The pointer leads into the loaded module's own resource data: it needs no freeing and
        // holds as long as the module stays loaded.
        const auto* p = static_cast<const BYTE*>(::LockResource(::LoadResource(h, hRsrc)));
        if (!p)
            continue;
        // LoadToolBar looks for the bitmap in this same module, so that the buttons and their
        // icons come from one place.
        hModule = h;
        cbSize = ::SizeofResource(h, hRsrc);
        return p;
    }
    return nullptr;
}

} // namespace

// The dock context exists from the start. A null m_pDockContext later marks a plain child bar,
// since CreateToolBar drops it, and the layout, mouse and key handling test for that.
CXTPToolBar::CXTPToolBar() : m_pDockContext(new CXTPDockContext(this))
{
    m_dwFlags = kDefaultFlags;
    RegisterWindowClass();
}

CXTPToolBar::~CXTPToolBar()
{
    // The window goes with the base; the dock bar must not keep the bar meanwhile.
    if (m_pDockBar)
        m_pDockBar->RemoveCommandBar(this);
    delete m_pDockContext;
}

void CXTPToolBar::RegisterWindowClass()
{
    WNDCLASS wc = {};
    // A class registered by an earlier bar is kept, so the constructor and both creation paths can
    // call this without asking first.
    if (::GetClassInfo(AfxGetInstanceHandle(), kToolBarClass, &wc))
        return;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = ::DefWindowProc;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hCursor = ::LoadCursor(NULL, IDC_ARROW);
    wc.lpszClassName = kToolBarClass;
    AfxRegisterClass(&wc);
}

// ---- creation ----

BOOL CXTPToolBar::CreateToolBar(DWORD dwStyle, CWnd* pParentWnd, UINT nID)
{
    m_dwStyle = dwStyle & CBRS_ALL;
    RegisterWindowClass();
    // The CBRS_ bits are masked out because CreateEx would read them as window style bits.
    if (!CreateEx(0, kToolBarClass, _T(""), (dwStyle & ~CBRS_ALL) | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
                  CRect(0, 0, 0, 0), pParentWnd, nID))
        return FALSE;
    // Reached only once the window exists, so a failed creation leaves the dock context and the
    // flags as they were. The position stays a docked one, which gives the horizontal layout, but
    // without a dock context and flags IsMovable is false and the layout adds no expand button.
    m_barPosition = xtpBarTop;
    delete m_pDockContext;
    m_pDockContext = nullptr;
    m_dwFlags &= ~kDockingFlags;
    m_bVisible = (dwStyle & WS_VISIBLE) != 0;
    return TRUE;
}

BOOL CXTPToolBar::CreateToolBarWindow(CWnd* pSite, BOOL bFloating)
{
    CXTPCommandBars* pCommandBars = GetCommandBars();
    const BOOL bRTL = pCommandBars ? pCommandBars->IsLayoutRTL() : FALSE;
    HWND hWndSite = pSite ? pSite->GetSafeHwnd() : NULL;
    if (m_hWnd)
    {
        // The window changes its form in place, so that a drag holding its capture goes on.
        const BOOL bIsFloating = (GetStyle() & WS_CHILD) == 0;
        if (bIsFloating == bFloating)
            return TRUE;
        // Taken in screen coordinates before the form changes. The docked branch converts both
        // corners to the new parent's client coordinates, because SetWindowPos places a child
        // window in those.
        CRect rcWindow;
        GetWindowRect(&rcWindow);
        if (bFloating)
        {
            // For a top-level window GWLP_HWNDPARENT sets the owner, not the parent, which keeps
            // the floating bar above the site.
            ModifyStyle(WS_CHILD, WS_POPUP);
            ModifyStyleEx(0, WS_EX_TOOLWINDOW);
            ::SetParent(m_hWnd, NULL);
            ::SetWindowLongPtr(m_hWnd, GWLP_HWNDPARENT, (LONG_PTR)hWndSite);
        }
        else
        {
            ModifyStyle(WS_POPUP, WS_CHILD);
            ModifyStyleEx(WS_EX_TOOLWINDOW, 0);
            ::SetWindowLongPtr(m_hWnd, GWLP_HWNDPARENT, 0);
            if (hWndSite)
                ::SetParent(m_hWnd, hWndSite);
            ::ScreenToClient(::GetParent(m_hWnd), (LPPOINT)&rcWindow);
            ::ScreenToClient(::GetParent(m_hWnd), ((LPPOINT)&rcWindow) + 1);
        }
        // Windows caches the frame data, so the changed style bits take full effect only with
        // SWP_FRAMECHANGED. The size is carried over until the next layout.
        SetWindowPos(nullptr, rcWindow.left, rcWindow.top, rcWindow.Width(), rcWindow.Height(),
                     SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        return TRUE;
    }
    RegisterWindowClass();
    const DWORD dwExStyle = (bFloating ? WS_EX_TOOLWINDOW : 0) | (bRTL ? WS_EX_LAYOUTRTL : 0);
    const DWORD dwStyle =
        (bFloating ? WS_POPUP : WS_CHILD) | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | (m_bVisible ? WS_VISIBLE : 0);
    // The window starts with an empty rectangle; its size comes from the layout.
    return CreateEx(dwExStyle, kToolBarClass, _T(""), dwStyle, CRect(0, 0, 0, 0), pSite, 0);
}

// ---- buttons ----

BOOL CXTPToolBar::LoadToolBar(UINT nIDResource, BOOL bLoadIcons)
{
    // The bar takes the id even when loading fails below; m_nResourceId, which Reset uses, changes
    // only on success.
    m_nBarID = nIDResource;
    if (nIDResource == 0)
    {
        // Id 0 empties the bar; a caller may clear a bar that way.
        m_pControls->RemoveAll();
        OnControlsChanged();
        return FALSE;
    }

    // The header (version, width, height, count) and the ids must all be there before anything
    // of the bar changes.
    HMODULE hModule = NULL;
    DWORD cbSize = 0;
    const BYTE* p = FindToolBarResource(nIDResource, hModule, cbSize);
    CSize szButton;
    std::vector<UINT> ids;
    if (!p || !ReadToolBarResource(p, cbSize, szButton, ids))
        return FALSE;
    const int cx = szButton.cx;
    const int cy = szButton.cy;
    const int nCount = (int)ids.size();

    // The icons before the controls: a bar whose bitmap is missing keeps what it had.
    if (bLoadIcons)
    {
        if (!::FindResourceA(hModule, MAKEINTRESOURCE(nIDResource), RT_BITMAP))
            return FALSE;
        if (!GetImageManager()->SetIconsFromResourceBitmap(hModule, MAKEINTRESOURCE(nIDResource), ids.data(), nCount,
                                                           CSize(cx, cy)))
            return FALSE;
    }

    SetButtons(ids.data(), nCount);
    // A width of 16 leaves m_szIcon alone, whatever the height; a 24 by 24 resource sets it to 24
    // by 24.
    if (cx != 16)
        m_szIcon = CSize(cx, cy);
    m_nResourceId = nIDResource;
    // Taken right after the load, so that Reset returns to these buttons, with the controls the
    // site supplied among them.
    CreateOriginalControls();
    return TRUE;
}

// On failure ids is left empty and szButton untouched, because the button size is read only after
// both length checks.
BOOL CXTPToolBar::ReadToolBarResource(const BYTE* p, DWORD cbSize, CSize& szButton, std::vector<UINT>& ids)
{
    ids.clear();
    // The version word is not read: nothing depends on it.
    if (!p || cbSize < 8)
        return FALSE;
    const DWORD nCount = ReadWord(p + 6);
    // With a count of 3 the resource needs 8 + 6 = 14 bytes, with the ids at bytes 8, 10 and 12.
    // The count comes from a 16-bit word, so the sum cannot overflow.
    if (cbSize < 8u + 2u * nCount)
        return FALSE;
    szButton = CSize(ReadWord(p + 2), ReadWord(p + 4));
    ids.resize(nCount);
    for (DWORD i = 0; i < nCount; ++i)
        ids[i] = ReadWord(p + 8 + 2 * i);
    return TRUE;
}

// The old controls go first, whatever the arguments. Null with a count of 0 is a valid way to
// empty the bar and returns TRUE; null with another count, or a negative count, returns FALSE. A 0
// id makes no control but marks the next one: 10, 0, 0, 11 gives two controls, the second
// beginning a group, and a 0 at the end has no effect.
BOOL CXTPToolBar::SetButtons(const UINT* pButtons, int nCount)
{
    m_pControls->RemoveAll();
    if (!pButtons || nCount < 0)
    {
        OnControlsChanged();
        return nCount == 0;
    }
    CWnd* pSite = GetOwnerSite();
    if (pSite && !pSite->GetSafeHwnd())
        pSite = nullptr;
    BOOL bBeginGroup = FALSE;
    for (int i = 0; i < nCount; ++i)
    {
        const UINT nID = pButtons[i];
        if (nID == 0)
        {
            bBeginGroup = TRUE;
            continue;
        }
        XTP_COMMANDBARS_CREATECONTROL cs = {};
        cs.pCommandBar = this;
        cs.nIndex = m_pControls->GetCount();
        cs.nID = nID;
        cs.pControl = nullptr;
        cs.hMenu = NULL;
        cs.controlType = xtpControlButton;
        cs.buttonStyle = xtpButtonAutomatic;
        cs.bToolBar = TRUE;
        // SendMessage returns after the site has answered, so cs can live on the stack and the
        // type, style or control the site put in it is read right below.
        if (pSite)
            pSite->SendMessage(WM_XTP_BEFORECREATECONTROL, 0, (LPARAM)&cs);

        CXTPControl* pControl = nullptr;
        // A supplied control keeps its own id when that is above 0, else it takes the button's.
        if (cs.pControl)
            pControl = m_pControls->Add(cs.pControl, cs.pControl->GetID() > 0 ? cs.pControl->GetID() : (int)nID);
        else
            pControl = m_pControls->AddNew(cs.controlType, (int)nID);
        // A control that could not be made is skipped; a pending group start then passes to the
        // next one.
        if (!pControl)
            continue;
        pControl->SetStyle(cs.buttonStyle);
        // A popup gets the button's id as its icon too, so that it shows the image loaded for that
        // id.
        if (cs.controlType == xtpControlPopup && pControl->GetIconId() != (int)nID)
            pControl->SetIconId((int)nID);
        if (bBeginGroup)
        {
            pControl->SetBeginGroup(TRUE);
            bBeginGroup = FALSE;
        }
        // The site now sees the finished control, with its style and group start set.
        cs.pControl = pControl;
        if (pSite)
            pSite->SendMessage(WM_XTP_AFTERCREATECONTROL, 0, (LPARAM)&cs);
    }
    OnControlsChanged();
    return TRUE;
}

void CXTPToolBar::CreateOriginalControls()
{
    m_pControls->CreateOriginalControls();
}

void CXTPToolBar::Reset(BOOL /*bAsk*/)
{
    if (CXTPOriginalControls* pOriginal = m_pControls->GetOriginalControls())
    {
        // The extra reference keeps the originals alive in case Copy makes the controls let go of
        // them while it still reads them.
        pOriginal->InternalAddRef();
        m_pControls->Copy(pOriginal, TRUE);
        pOriginal->InternalRelease();
        OnControlsChanged();
    }
    else if (m_nResourceId)
    {
        // The icons are already loaded, hence FALSE. A successful load also keeps a set of
        // originals, so the next Reset takes the branch above.
        LoadToolBar(m_nResourceId, FALSE);
    }
    OnRecalcLayout();
}

// ---- visibility and docking ----

void CXTPToolBar::SetVisible(BOOL bVisible)
{
    // Set before anything else, so that code called by the steps below already sees the new state
    // through IsVisible.
    m_bVisible = bVisible;
    if (!bVisible)
        SetTrackingMode(FALSE);
    CXTPCommandBars* pCommandBars = GetCommandBars();
    if (bVisible && pCommandBars && m_pDockContext && m_barPosition <= xtpBarRight && !m_pDockBar)
    {
        // A bar hidden by its manager left its dock bar; it comes back at its side.
        pCommandBars->DockCommandBarAt(this, m_barPosition);
    }
    // SW_SHOWNA shows the bar without activating it, so the frame keeps the activation.
    if (m_hWnd)
        ShowWindow(bVisible ? SW_SHOWNA : SW_HIDE);

    if (!pCommandBars)
    {
        // Without a manager nothing else closes the gap, so the site is sent WM_SIZE with its
        // unchanged client size to run its own size handling again.
        CWnd* pSite = GetSite();
        if (!bVisible && m_barPosition <= xtpBarRight && pSite && pSite->GetSafeHwnd())
        {
            CRect rcClient;
            pSite->GetClientRect(&rcClient);
            pSite->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(rcClient.Width(), rcClient.Height()));
        }
    }
    if (bVisible && m_hWnd)
        OnRecalcLayout();
    if (pCommandBars)
    {
        if (m_pDockBar)
            m_pDockBar->DelayRecalcFrame();
        pCommandBars->RecalcFrameLayout();
        // Sent last, so that the site hears of the change after the frame has been laid out.
        if (CWnd* pSite = GetSite(); pSite && pSite->GetSafeHwnd())
            pSite->SendMessage(WM_XTP_TOOLBARVISIBLECHANGED, (WPARAM)this, (LPARAM)bVisible);
    }
}

// More than a query: it hands the bar to the manager to be docked or floated and returns the
// manager's answer.
BOOL CXTPToolBar::CanDock(XTPBarPosition barPosition)
{
    CXTPCommandBars* pCommandBars = GetCommandBars();
    if (!pCommandBars)
        return FALSE;
    if (barPosition >= xtpBarTop && barPosition <= xtpBarRight)
        return pCommandBars->DockCommandBarAt(this, barPosition);
    if (barPosition == xtpBarFloating)
        return pCommandBars->FloatCommandBar(this);
    return FALSE;
}

// ---- copies and persistence ----

void CXTPToolBar::Copy(CXTPCommandBar* pBar, BOOL bRecursive)
{
    // The base copies first, then the tool bar's own switches follow when the source is another
    // tool bar. The dock bar and dock context are not copied, because they belong to the one bar.
    CXTPCommandBar::Copy(pBar, bRecursive);
    if (auto* pToolBar = DYNAMIC_DOWNCAST(CXTPToolBar, pBar); pToolBar && pToolBar != this)
    {
        m_bBuiltIn = pToolBar->m_bBuiltIn;
        m_bTearOff = pToolBar->m_bTearOff;
        m_bShowExpandButton = pToolBar->m_bShowExpandButton;
        m_bContextMenuPresent = pToolBar->m_bContextMenuPresent;
        m_bCloseable = pToolBar->m_bCloseable;
        m_bCustomizeDialogPresent = pToolBar->m_bCustomizeDialogPresent;
        m_bVisible = pToolBar->m_bVisible;
        m_nResourceId = pToolBar->m_nResourceId;
    }
}

CXTPCommandBar* CXTPToolBar::Clone(BOOL bRecursive)
{
    return CXTPCommandBar::Clone(bRecursive);
}

/*
 * Carries the part of a bar that does not depend on its kind: ownership of the controls, lookup of
 * shared services, sizes, redraw requests, selection, copying and accessibility. Lookups start at
 * the bar itself and fall back to the manager found up the parent chain, then to the root bar, and
 * last to a process-wide default. Changes to the controls or the look are mostly recorded in the
 * idle flags, which a later idle pass picks up. A selection change runs through SetSelected, which
 * notifies the old and new control. Selection and accessibility both rely on GetControl answering
 * null for an index out of range.
 */
#include "toolkit/commandbars/bars/XTPCommandBar.h"

#include "toolkit/commandbars/bars/XTPCommandBarAnimation.h"
#include "toolkit/commandbars/bars/XTPCommandBars.h"
#include "toolkit/commandbars/controls/XTPControl.h"
#include "toolkit/commandbars/controls/XTPControlAction.h"
#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/commandbars/paintmanager/XTPPaintManager.h"
#include "toolkit/common/images/XTPImageManager.h"
#include "toolkit/common/persistence/XTPPropExchange.h"
#include "toolkit/common/tooltip/XTPToolTipContext.h"

#include "platform/framework/controlbars/ControlBar.h"
#include "platform/framework/docview/FrameWnd.h"

// Gives the class its run-time creation, which Clone needs to make a bar from GetRuntimeClass.
IMPLEMENT_SERIAL(CXTPCommandBar, CWnd, VERSIONABLE_SCHEMA | XTP_SCHEMA_CURRENT)

CXTPCommandBar::CXTPCommandBar() : m_dwStyle(CBRS_GRIPPER), m_pControls(new CXTPControls)
{
    m_pControls->SetParent(this);
    m_pAnimation = new CXTPCommandBarAnimation(this);
}

CXTPCommandBar::~CXTPCommandBar()
{
    // The controls forget the bar before it goes, so that whoever still holds one (a command in
    // progress) finds no parent rather than a dead one.
    m_pControls->RemoveAll();
    // The collection is reference counted and may outlive this bar, so its back pointer is cleared
    // before the bar's own reference is released.
    m_pControls->SetParent(nullptr);
    m_pControls->InternalRelease();
    delete m_pAnimation;
    if (m_pPaintManager)
        m_pPaintManager->InternalRelease();
    if (m_pImageManager)
        m_pImageManager->InternalRelease();
    // A window still standing here goes without the bar's WM_DESTROY.
    if (m_pToolTipContext)
        m_pToolTipContext->InternalRelease();
}

// Goes past CWnd's version straight to CCmdTarget's, which deletes the object.
void CXTPCommandBar::OnFinalRelease()
{
    // The destructors take the window down.
    CCmdTarget::OnFinalRelease();
}

int CXTPCommandBar::GetControlCount() const
{
    return m_pControls->GetCount();
}

// Callers pass m_nSelected or a child id less one without a range check, so -1 must keep answering
// null.
CXTPControl* CXTPCommandBar::GetControl(int nIndex) const
{
    return m_pControls->GetAt(nIndex);
}

// Removal is applied last, so a bit in both arguments ends up cleared: flags 1 with dwAdd 6 and
// dwRemove 2 give 7, then 5.
void CXTPCommandBar::SetFlags(DWORD dwAdd, DWORD dwRemove)
{
    m_dwFlags = (m_dwFlags | dwAdd) & ~dwRemove;
}

// The nearest bar wins: a popup with a manager of its own uses it even when its parents have
// another.
CXTPCommandBars* CXTPCommandBar::GetCommandBars() const
{
    for (const CXTPCommandBar* pBar = this; pBar; pBar = pBar->GetParentCommandBar())
    {
        if (pBar->m_pCommandBars)
            return pBar->m_pCommandBars;
    }
    return nullptr;
}

CXTPCommandBar* CXTPCommandBar::GetRootParent() const
{
    const CXTPCommandBar* pRoot = this;
    while (CXTPCommandBar* pParent = pRoot->GetParentCommandBar())
        pRoot = pParent;
    return const_cast<CXTPCommandBar*>(pRoot);
}

// Only the bar's own paint manager and the root's are consulted; one set on a bar between them is
// passed over. The result is borrowed, with no reference added for the caller.
CXTPPaintManager* CXTPCommandBar::GetPaintManager() const
{
    if (m_pPaintManager)
        return m_pPaintManager;
    if (CXTPCommandBars* pCommandBars = GetCommandBars())
        return pCommandBars->GetPaintManager();
    // Reached only when no bar up the chain has a manager. The test against this ends the
    // recursion, since the root bar is its own root.
    CXTPCommandBar* pRoot = GetRootParent();
    if (pRoot != this)
        return pRoot->GetPaintManager();
    return XTPPaintManager();
}

void CXTPCommandBar::SetPaintManager(CXTPPaintManager* pPaintManager)
{
    // The new reference is taken before the old one is released, so passing the manager already
    // held cannot drop its last reference.
    if (pPaintManager)
        pPaintManager->InternalAddRef();
    if (m_pPaintManager)
        m_pPaintManager->InternalRelease();
    m_pPaintManager = pPaintManager;
}

CXTPImageManager* CXTPCommandBar::GetImageManager() const
{
    if (m_pImageManager)
        return m_pImageManager;
    if (CXTPCommandBars* pCommandBars = GetCommandBars())
        return pCommandBars->GetImageManager();
    CXTPCommandBar* pRoot = GetRootParent();
    if (pRoot != this)
        return pRoot->GetImageManager();
    return XTPImageManager();
}

void CXTPCommandBar::SetImageManager(CXTPImageManager* pImageManager)
{
    // Same order as in SetPaintManager: add first, release after, so setting the same object again
    // keeps it alive.
    if (pImageManager)
        pImageManager->InternalAddRef();
    if (m_pImageManager)
        m_pImageManager->InternalRelease();
    m_pImageManager = pImageManager;
}

CWnd* CXTPCommandBar::GetSite() const
{
    if (CXTPCommandBars* pCommandBars = GetCommandBars())
    {
        if (CWnd* pSite = pCommandBars->GetSite())
            return pSite;
    }
    // Also reached when there is a manager but it has no site yet. The owner is asked for only
    // once the root bar has a window.
    CXTPCommandBar* pRoot = GetRootParent();
    if (pRoot->m_pSite)
        return pRoot->m_pSite;
    if (pRoot->GetSafeHwnd())
    {
        if (CWnd* pOwner = pRoot->GetOwner())
            return pOwner;
    }
    return AfxGetMainWnd();
}

CWnd* CXTPCommandBar::GetOwnerSite() const
{
    for (const CXTPCommandBar* pBar = this; pBar; pBar = pBar->GetParentCommandBar())
    {
        // Reads the stored owner handle rather than GetOwner, which would answer the parent window
        // when no owner was set and so end the walk too early.
        if (pBar->m_hWndOwner)
            return CWnd::FromHandle(pBar->m_hWndOwner);
    }
    return GetSite();
}

BOOL CXTPCommandBar::IsCustomizeMode() const
{
    CXTPCommandBars* pCommandBars = GetCommandBars();
    return pCommandBars && pCommandBars->IsCustomizeMode();
}

BOOL CXTPCommandBar::IsLayoutRTL() const
{
    // Without a window there are no extended styles to read, so the bar counts as left to right.
    if (!GetSafeHwnd())
        return FALSE;
    return (GetExStyle() & (WS_EX_LAYOUTRTL | WS_EX_RTLREADING)) != 0;
}

CSize CXTPCommandBar::GetIconSize() const
{
    CXTPCommandBars* pCommandBars = GetCommandBars();
    if (!pCommandBars)
        return m_szIcon != CSize(0, 0) ? m_szIcon : CSize(16, 16);

    CXTPCommandBarsOptions* pOptions = pCommandBars->GetCommandBarsOptions();
    auto automatic = [this](BOOL bLarge)
    {
        const int n = GetPaintManager()->GetAutoIconSize(bLarge);
        return CSize(n, n);
    };
    // Popup bars leave out the large-icon option: their own size, then the popup size of the
    // options, then the automatic small size.
    if (m_barType == xtpBarTypePopup)
    {
        if (m_szIcon != CSize(0, 0))
            return m_szIcon;
        return pOptions->szPopupIcons != CSize(0, 0) ? pOptions->szPopupIcons : automatic(FALSE);
    }
    // The large-icon option beats the bar's own icon size unless a button size is set. With
    // m_szIcon 24x24 and szLargeIcons 32x32 the answer is 32x32, but 24x24 once m_szButton is
    // non-zero.
    if (pOptions->bLargeIcons && m_szButton == CSize(0, 0))
        return pOptions->szLargeIcons != CSize(0, 0) ? pOptions->szLargeIcons : automatic(TRUE);
    if (m_szIcon != CSize(0, 0))
        return m_szIcon;
    return pOptions->szIcons != CSize(0, 0) ? pOptions->szIcons : automatic(FALSE);
}

CSize CXTPCommandBar::GetButtonSize() const
{
    if (m_szButton != CSize(0, 0))
        return m_szButton;
    // GetIconSize is virtual, so a derived bar's icon size carries through here; a 16x16 icon
    // gives a 22x22 button.
    const CSize szIcon = GetIconSize();
    return CSize(szIcon.cx + 6, szIcon.cy + 6);
}

CSize CXTPCommandBar::GetLargeIconSize() const
{
    if (CXTPCommandBars* pCommandBars = GetCommandBars())
    {
        const CSize szLarge = pCommandBars->GetCommandBarsOptions()->szLargeIcons;
        if (szLarge != CSize(0, 0))
            return szLarge;
    }
    const int n = GetPaintManager()->GetAutoIconSize(TRUE);
    return CSize(n, n);
}

CRect CXTPCommandBar::GetBorders()
{
    return GetPaintManager()->GetCommandBarBorders(this);
}

void CXTPCommandBar::Redraw(LPCRECT lpRect, BOOL bAnimate)
{
    // The request is kept as a flag, without its rectangle, so the later redraw covers the whole
    // bar.
    if (m_nLockRedraw > 0)
    {
        m_nIdleFlags |= xtpIdleRedraw;
        return;
    }
    // Only a full redraw settles the pending mark; a partial one leaves it, because the rest of
    // the bar may still be out of date.
    if (!lpRect)
        m_nIdleFlags &= ~xtpIdleRedraw;
    if (GetSafeHwnd() && IsWindowVisible())
        m_pAnimation->RedrawRect(lpRect, bAnimate);
    else if (GetSafeHwnd())
    {
        // Nothing shows to invalidate, but the kept image no longer holds the look: the paint that
        // shows the bar again draws it afresh.
        m_pAnimation->ResetBitmap();
    }
}

void CXTPCommandBar::DelayRedraw()
{
    m_nIdleFlags |= xtpIdleRedraw;
}

// Locks nest, and a surplus unlock is ignored so the count stays at zero or above. Releasing the
// last lock draws nothing by itself: a redraw asked for meanwhile stays marked in the idle flags.
void CXTPCommandBar::UnlockRedraw()
{
    if (m_nLockRedraw > 0)
        --m_nLockRedraw;
}

void CXTPCommandBar::OnControlsChanged()
{
    m_nIdleFlags |= xtpIdleLayout;
    // The old indices may now name other controls or none, so they are reset directly; going
    // through SetSelected would send deselection calls to whichever control now sits at that
    // index.
    m_nSelected = -1;
    m_nPopuped = -1;
}

// Selecting the current index again returns at once and leaves the stored keyboard state as it
// was. Without a window only that state is stored and the selection does not move.
BOOL CXTPCommandBar::SetSelected(int nSelected, int nState)
{
    if (nSelected == m_nSelected)
        return FALSE;
    m_nKeyboardSelect = nState;
    if (!GetSafeHwnd())
        return FALSE;

    // The old control is told first, while m_nSelected still names it; the point (-1, -1) lies
    // outside the bar and ends its hover.
    if (CXTPControl* pOld = GetControl(m_nSelected))
    {
        pOld->OnMouseMove(CPoint(-1, -1));
        pOld->OnSetSelected(0);
    }
    m_nSelected = nSelected;

    if (CXTPControl* pNew = GetControl(nSelected))
    {
        if (nState)
        {
            EnsureVisible(pNew);
            // Controls receive 1 for a mouse selection and at least 2 for a keyboard one, so
            // nState 1 is raised to 2 while 3 passes unchanged.
            pNew->OnSetSelected(nState < 2 ? 2 : nState);
        }
        else
        {
            pNew->OnSetSelected(1);
        }
        // Accessible child ids start at 1, as in GetAccessibleChild, so index 0 is announced as
        // child 1.
        if (m_nTrackingMode)
            AccessibleNotifyWinEvent(EVENT_OBJECT_FOCUS, GetSafeHwnd(), OBJID_MENU, nSelected + 1);
        // Setting a timer with the same id restarts it, so moving the mouse to another control
        // begins the 300 ms wait again.
        if (!nState && m_bHoverSelect)
            SetTimer(XTP_TID_HOVER, 300, nullptr);
    }
    else
    {
        // An index with no control behind it, not just -1, is stored as -1, so GetSelectedIndex
        // does not keep an index that was out of range.
        m_nSelected = -1;
        KillTimer(XTP_TID_HOVER);
    }
    return TRUE;
}

void CXTPCommandBar::OnControlSelected(int bSelected, CXTPControl* pControl)
{
    if (!pControl)
        return;

    CWnd* pSite = GetSite();
    if (pSite && pSite->GetSafeHwnd())
        pSite->SendMessage(WM_XTP_CONTROLSELECTED, (WPARAM)bSelected, (LPARAM)(bSelected ? pControl : nullptr));

    if (CXTPCommandBars* pCommandBars = GetCommandBars())
    {
        int nHelpId = 0;
        if (bSelected)
        {
            // The help id is the first one found: the control's own, its action's help id, the
            // action's id, then the control's id when it has no action. Deselecting sets 0.
            CXTPControlAction* pAction = pControl->GetAction();
            if (pControl->GetHelpId() > 0)
                nHelpId = pControl->GetHelpId();
            else if (pAction)
                nHelpId = pAction->GetHelpId() > 0 ? pAction->GetHelpId() : pAction->GetID();
            else
                nHelpId = pControl->GetID();
        }
        pCommandBars->m_nIDHelpTracking = nHelpId;
    }

    // The last pressed control does not touch the status text, either when selected or when
    // deselected; deselecting it clears the mark, so its next selection shows the description
    // again.
    if (pControl->GetIndex() == m_nLastPressed)
    {
        if (!bSelected)
            m_nLastPressed = -1;
        return;
    }
    m_nLastPressed = -1;
    if (pSite && pSite->GetSafeHwnd())
    {
        // Held in a local because the message carries only a pointer; SendMessage returns after
        // the handler is done, so the text lasts long enough.
        const CString strDescription = bSelected ? pControl->GetDescription() : CString();
        pSite->SendMessage(WM_SETMESSAGESTRING, 0, (LPARAM)(LPCTSTR)strDescription);
    }
}

void CXTPCommandBar::SetShowGripper(BOOL bShow)
{
    if (bShow)
        m_dwStyle |= CBRS_GRIPPER;
    else
        m_dwStyle &= ~CBRS_GRIPPER;
}

BOOL CXTPCommandBar::IsTextBelowIcons() const
{
    if (m_nShowTextBelowIcons != 2)
        return m_nShowTextBelowIcons;
    CXTPCommandBars* pCommandBars = GetCommandBars();
    return pCommandBars && pCommandBars->GetCommandBarsOptions()->bShowTextBelowIcons;
}

BOOL CXTPCommandBar::IsKeyboardCuesVisible() const
{
    CXTPCommandBars* pCommandBars = GetCommandBars();
    return pCommandBars ? pCommandBars->IsKeyboardCuesVisible() : TRUE;
}

BOOL CXTPCommandBar::LoadMenu(CMenu* pMenu, BOOL bRemoveAll)
{
    // Checked before anything is removed, so a bad handle leaves the present controls alone. Once
    // past this point, bRemoveAll empties the bar even if the conversion then fails.
    if (!pMenu || !::IsMenu(pMenu->GetSafeHmenu()))
        return FALSE;
    if (bRemoveAll)
        m_pControls->RemoveAll();
    if (!m_pControls->LoadMenu(pMenu))
        return FALSE;
    if (GetSafeHwnd())
    {
        if (CFrameWnd* pFrame = GetParentFrame())
            pFrame->RecalcLayout();
    }
    return TRUE;
}

// Copies the settings, not the live state: selection, tracking, site and the bar's own paint and
// image managers stay as they are in this bar.
void CXTPCommandBar::Copy(CXTPCommandBar* pBar, BOOL bRecursive)
{
    if (!pBar || pBar == this)
        return;
    m_barType = pBar->m_barType;
    m_barPosition = pBar->m_barPosition;
    m_nBarID = pBar->m_nBarID;
    m_dwFlags = pBar->m_dwFlags;
    m_dwStyle = pBar->m_dwStyle;
    m_strTitle = pBar->m_strTitle;
    m_buttonStyle = pBar->m_buttonStyle;
    m_szIcon = pBar->m_szIcon;
    m_szButton = pBar->m_szButton;
    m_nMRUWidth = pBar->m_nMRUWidth;
    m_nShowTextBelowIcons = pBar->m_nShowTextBelowIcons;
    m_nTextOrientation = pBar->m_nTextOrientation;
    m_bCustomizable = pBar->m_bCustomizable;
    m_bAnimate = pBar->m_bAnimate;
    // A manager already set here is kept. Otherwise the source's is looked up through its parents,
    // so a copied sub-menu gets one even if the source held none itself.
    if (!m_pCommandBars)
        m_pCommandBars = pBar->GetCommandBars();
    m_pControls->Copy(pBar->m_pControls, bRecursive);
}

// Both the creation and Copy are virtual in effect, so a derived bar clones to its own class with
// its own fields. Null when the object cannot be created.
CXTPCommandBar* CXTPCommandBar::Clone(BOOL bRecursive)
{
    auto* pClone = static_cast<CXTPCommandBar*>(GetRuntimeClass()->CreateObject());
    if (pClone)
        pClone->Copy(this, bRecursive);
    return pClone;
}

IUnknown* CXTPCommandBar::GetInterface(const void* iid)
{
    const IID& riid = *static_cast<const IID*>(iid);
    // All three ids lead to the same accessible object; no reference is added here.
    if (IsEqualIID(riid, IID_IAccessible) || IsEqualIID(riid, IID_IDispatch) || IsEqualIID(riid, IID_IUnknown))
        return &m_xAccessible;
    return CWnd::GetInterface(iid);
}

HRESULT CXTPCommandBar::GetAccessibleChildCount(LONG* pcountChildren)
{
    if (!pcountChildren)
        return E_INVALIDARG;
    *pcountChildren = GetControlCount();
    return S_OK;
}

HRESULT CXTPCommandBar::GetAccessibleChild(VARIANT varChild, IDispatch** ppdispChild)
{
    if (!ppdispChild)
        return E_INVALIDARG;
    *ppdispChild = nullptr;
    const LONG nChild = VariantToChildId(&varChild);
    // The bar itself is no separate child object, so the answer is S_FALSE with a null pointer.
    // Child 3 is the control at index 2.
    if (nChild == CHILDID_SELF)
        return S_FALSE;
    CXTPControl* pControl = GetControl(nChild - 1);
    if (!pControl)
        return E_INVALIDARG;
    // The query adds a reference on success, which the caller must release.
    return (HRESULT)pControl->ExternalQueryInterface(&IID_IDispatch, reinterpret_cast<void**>(ppdispChild));
}

HRESULT CXTPCommandBar::AccessibleHitTest(LONG xLeft, LONG yTop, VARIANT* pvarChild)
{
    if (!pvarChild)
        return E_INVALIDARG;
    // Set before the tests below, so a point outside the window leaves an empty variant along with
    // S_FALSE.
    pvarChild->vt = VT_EMPTY;
    if (!GetSafeHwnd())
        return E_FAIL;
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    CPoint pt(xLeft, yTop);
    if (!rcWindow.PtInRect(pt))
        return S_FALSE;
    // The arguments are screen coordinates, matched to the window rectangle above; HitTestControl
    // expects client ones, so the conversion must come between the two tests.
    ScreenToClient(&pt);
    if (CXTPControl* pControl = HitTestControl(pt))
    {
        pvarChild->vt = VT_DISPATCH;
        return (HRESULT)pControl->ExternalQueryInterface(&IID_IDispatch,
                                                         reinterpret_cast<void**>(&pvarChild->pdispVal));
    }
    pvarChild->vt = VT_I4;
    pvarChild->lVal = CHILDID_SELF;
    return S_OK;
}

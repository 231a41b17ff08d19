// The tab strip as accessibility clients see it: a page-tab list (child 0) whose children are its
// tabs (child n is tab n - 1), named by their captions and switched by their default action.
#include "toolkit/commandbars/bars/XTPCommandBar.h"
#include "toolkit/common/drawing/XTPDrawHelpers.h"
#include "toolkit/common/system/XTPResourceManager.h"
#include "toolkit/ribbon/tabs/XTPRibbonControlTab.h"
#include "toolkit/ribbon/tabs/XTPRibbonTab.h"

namespace
{

// VariantInit overwrites the variant without clearing it, so the caller's variant counts as empty
// on entry and nothing it held is released.
void SetLong(VARIANT* pVar, LONG nValue)
{
    ::VariantInit(pVar);
    pVar->vt = VT_I4;
    pVar->lVal = nValue;
}

} // namespace

// Turns a child id into a tab index for the methods below: id 0 gives -1, the strip itself, and id
// 3 gives index 2. An id below zero or beyond the last tab gives E_INVALIDARG, with nIndex set to
// a value that must not be used. After success with an index other than -1, GetItem(nIndex) is
// known to be non-null, which is why the callers use it unchecked.
HRESULT CXTPRibbonControlTab::CheckTabChild(VARIANT varChild, int& nIndex) const
{
    const LONG nChild = VariantToChildId(&varChild);
    if (nChild == CHILDID_SELF)
    {
        nIndex = -1;
        return S_OK;
    }
    nIndex = (int)nChild - 1;
    return nChild > 0 && GetItem(nIndex) ? S_OK : E_INVALIDARG;
}

HRESULT CXTPRibbonControlTab::GetAccessibleChildCount(LONG* pcountChildren)
{
    if (!pcountChildren)
        return E_INVALIDARG;
    *pcountChildren = GetItemCount();
    return S_OK;
}

HRESULT CXTPRibbonControlTab::GetAccessibleChild(VARIANT /*varChild*/, IDispatch** ppdispChild)
{
    if (!ppdispChild)
        return E_INVALIDARG;
    *ppdispChild = nullptr;
    return S_FALSE; // the tabs are simple children
}

// The strip's own name comes from the base control. For a tab the caption is copied before the
// mnemonic marks are taken out, so the tab keeps its own. The string is newly allocated and the
// caller must free it.
HRESULT CXTPRibbonControlTab::GetAccessibleName(VARIANT varChild, BSTR* pszName)
{
    int nIndex = -1;
    if (!pszName || FAILED(CheckTabChild(varChild, nIndex)))
        return E_INVALIDARG;
    if (nIndex == -1)
        return CXTPControlPopup::GetAccessibleName(varChild, pszName);
    CString strName = GetItem(nIndex)->GetCaption();
    CXTPDrawHelpers::StripMnemonics(strName);
    *pszName = ::SysAllocString(CXTPA2W(strName));
    return S_OK;
}

HRESULT CXTPRibbonControlTab::GetAccessibleRole(VARIANT varChild, VARIANT* pvarRole)
{
    int nIndex = -1;
    if (!pvarRole || FAILED(CheckTabChild(varChild, nIndex)))
        return E_INVALIDARG;
    SetLong(pvarRole, nIndex == -1 ? ROLE_SYSTEM_PAGETABLIST : ROLE_SYSTEM_PAGETAB);
    return S_OK;
}

HRESULT CXTPRibbonControlTab::GetAccessibleState(VARIANT varChild, VARIANT* pvarState)
{
    int nIndex = -1;
    if (!pvarState || FAILED(CheckTabChild(varChild, nIndex)))
        return E_INVALIDARG;
    LONG nState = 0;
    if (nIndex == -1)
    {
        nState = STATE_SYSTEM_FOCUSABLE;
        // The strip counts as invisible when it has no parent bar, when that bar is hidden, or
        // when the control itself is hidden.
        if (!m_pParent || !m_pParent->IsVisible() || !IsVisible())
            nState |= STATE_SYSTEM_INVISIBLE;
    }
    else
    {
        CXTPTabManagerItem* pItem = GetItem(nIndex);
        nState = STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_FOCUSABLE;
        // The selected tab is reported as focused too, without asking where the keyboard focus is.
        if (pItem == GetSelectedItem())
            nState |= STATE_SYSTEM_SELECTED | STATE_SYSTEM_FOCUSED;
        // Only the tab's own flag is looked at here; a hidden strip shows in the state of child 0.
        if (!pItem->IsVisible())
            nState |= STATE_SYSTEM_INVISIBLE;
    }
    SetLong(pvarState, nState);
    return S_OK;
}

HRESULT CXTPRibbonControlTab::GetAccessibleDefaultAction(VARIANT varChild, BSTR* pszDefaultAction)
{
    int nIndex = -1;
    if (!pszDefaultAction || FAILED(CheckTabChild(varChild, nIndex)))
        return E_INVALIDARG;
    if (nIndex == -1)
        return CXTPControlPopup::GetAccessibleDefaultAction(varChild, pszDefaultAction);
    *pszDefaultAction = ::SysAllocString(L"Switch");
    return S_OK;
}

// For a tab the selection flags are not examined: a valid tab id switches to that tab, just as the
// default action does.
HRESULT CXTPRibbonControlTab::AccessibleSelect(LONG flagsSelect, VARIANT varChild)
{
    int nIndex = -1;
    if (FAILED(CheckTabChild(varChild, nIndex)))
        return E_INVALIDARG;
    if (nIndex == -1)
        return CXTPControlPopup::AccessibleSelect(flagsSelect, varChild);
    GetItem(nIndex)->Select();
    return S_OK;
}

HRESULT CXTPRibbonControlTab::AccessibleDoDefaultAction(VARIANT varChild)
{
    int nIndex = -1;
    if (FAILED(CheckTabChild(varChild, nIndex)))
        return E_INVALIDARG;
    if (nIndex == -1)
        return CXTPControlPopup::AccessibleDoDefaultAction(varChild);
    GetItem(nIndex)->Select();
    return S_OK;
}

// The four results are set to zero before the window is checked, so E_FAIL leaves zeros behind,
// while E_INVALIDARG leaves them untouched.
HRESULT CXTPRibbonControlTab::AccessibleLocation(LONG* pxLeft, LONG* pyTop, LONG* pcxWidth, LONG* pcyHeight,
                                                 VARIANT varChild)
{
    int nIndex = -1;
    if (!pxLeft || !pyTop || !pcxWidth || !pcyHeight || FAILED(CheckTabChild(varChild, nIndex)))
        return E_INVALIDARG;
    *pxLeft = *pyTop = *pcxWidth = *pcyHeight = 0;
    if (!m_pParent || !m_pParent->GetSafeHwnd())
        return E_FAIL;
    // Both rectangles are in the parent bar's client coordinates, so one conversion to the screen
    // serves the strip and its tabs.
    CRect rc = nIndex == -1 ? CXTPControl::m_rcControl : GetItem(nIndex)->GetRect();
    m_pParent->ClientToScreen(&rc);
    *pxLeft = rc.left;
    *pyTop = rc.top;
    *pcxWidth = rc.Width();
    *pcyHeight = rc.Height();
    return S_OK;
}

// Narrows the screen point down in steps: the bar's window, then the strip's rectangle in client
// coordinates, then a tab. A miss in either of the first two returns S_FALSE with the variant left
// empty.
HRESULT CXTPRibbonControlTab::AccessibleHitTest(LONG xLeft, LONG yTop, VARIANT* pvarChild)
{
    if (!pvarChild)
        return E_INVALIDARG;
    ::VariantInit(pvarChild);
    if (!m_pParent || !m_pParent->GetSafeHwnd())
        return S_FALSE;
    CRect rcWindow;
    m_pParent->GetWindowRect(&rcWindow);
    if (!rcWindow.PtInRect(CPoint(xLeft, yTop)))
        return S_FALSE;
    CPoint pt(xLeft, yTop);
    m_pParent->ScreenToClient(&pt);
    if (!CXTPControl::m_rcControl.PtInRect(pt))
        return S_FALSE;
    CXTPTabManagerItem* pItem = HitTest(pt);
    // The reverse of CheckTabChild: tab index 2 is answered as child 3, and a point on the strip
    // but on no tab as the strip itself.
    SetLong(pvarChild, pItem ? pItem->GetIndex() + 1 : CHILDID_SELF);
    return S_OK;
}

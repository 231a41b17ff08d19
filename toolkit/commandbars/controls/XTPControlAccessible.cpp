// A control as accessibility clients see it: a child of its bar's window with its caption as the
// name, a push button, button menu or menu item by its bar, and "Click" as the default action.
#include "toolkit/commandbars/controls/XTPControl.h"

#include "toolkit/commandbars/bars/XTPCommandBar.h"
#include "toolkit/common/drawing/XTPDrawHelpers.h"
#include "toolkit/common/system/XTPResourceManager.h"

namespace
{

// Each call makes a new string that the accessibility client owns and frees with SysFreeString.
BSTR AllocBSTR(const CString& str)
{
    return ::SysAllocString(CXTPA2W(str));
}

} // namespace

// Hands out the embedded accessible object for IDispatch and IUnknown too, so a client asking for
// either reaches IAccessible. As usual for CCmdTarget, no reference is added here; the query
// functions that call this add it.
IUnknown* CXTPControl::GetInterface(const void* iid)
{
    const IID& riid = *static_cast<const IID*>(iid);
    if (IsEqualIID(riid, IID_IAccessible) || IsEqualIID(riid, IID_IDispatch) || IsEqualIID(riid, IID_IUnknown))
        return &m_xAccessible;
    return CCmdTarget::GetInterface(iid);
}

// A control has no child elements, so the only id accepted is CHILDID_SELF (0); an id of 1, for
// example, gives E_INVALIDARG.
HRESULT CXTPControl::CheckChild(VARIANT varChild) const
{
    return VariantToChildId(&varChild) == CHILDID_SELF ? S_OK : E_INVALIDARG;
}

HRESULT CXTPControl::GetAccessibleParent(IDispatch** ppdispParent)
{
    if (!ppdispParent)
        return E_INVALIDARG;
    *ppdispParent = nullptr;
    if (!m_pParent || !m_pParent->GetSafeHwnd())
        return E_FAIL;
    // The query adds a reference for the client, who must release it. On the failure path above,
    // the out pointer has already been set to null.
    return (HRESULT)m_pParent->ExternalQueryInterface(&IID_IDispatch, reinterpret_cast<void**>(ppdispParent));
}

HRESULT CXTPControl::GetAccessibleChildCount(LONG* pcountChildren)
{
    if (!pcountChildren)
        return E_INVALIDARG;
    *pcountChildren = 0;
    return S_OK;
}

HRESULT CXTPControl::GetAccessibleChild(VARIANT /*varChild*/, IDispatch** ppdispChild)
{
    if (!ppdispChild)
        return E_INVALIDARG;
    *ppdispChild = nullptr;
    // S_FALSE with a null pointer tells the client that there is no child object, which agrees
    // with the count of 0.
    return S_FALSE;
}

HRESULT CXTPControl::GetAccessibleName(VARIANT varChild, BSTR* pszName)
{
    if (!pszName || FAILED(CheckChild(varChild)))
        return E_INVALIDARG;
    CString strName = GetCaption();
    // Works on a local copy, so the caption that is drawn keeps its mnemonic marker.
    CXTPDrawHelpers::StripMnemonics(strName);
    *pszName = AllocBSTR(strName);
    return S_OK;
}

HRESULT CXTPControl::GetAccessibleDescription(VARIANT varChild, BSTR* pszDescription)
{
    if (!pszDescription || FAILED(CheckChild(varChild)))
        return E_INVALIDARG;
    *pszDescription = AllocBSTR(GetDescription());
    return S_OK;
}

HRESULT CXTPControl::GetAccessibleRole(VARIANT varChild, VARIANT* pvarRole)
{
    if (!pvarRole || FAILED(CheckChild(varChild)))
        return E_INVALIDARG;
    LONG nRole = ROLE_SYSTEM_MENUITEM;
    // A control without a bar is treated as if on a normal bar, so it becomes a button menu or
    // push button, depending on whether it opens a sub-bar. Other bar types keep the menu item
    // role.
    const XTPBarType barType = m_pParent ? m_pParent->GetType() : xtpBarTypeNormal;
    if (barType == xtpBarTypeNormal || barType == xtpBarTypeRibbon)
        nRole = GetCommandBar() ? ROLE_SYSTEM_BUTTONMENU : ROLE_SYSTEM_PUSHBUTTON;
    ::VariantInit(pvarRole);
    pvarRole->vt = VT_I4;
    pvarRole->lVal = nRole;
    return S_OK;
}

HRESULT CXTPControl::GetAccessibleDefaultAction(VARIANT varChild, BSTR* pszDefaultAction)
{
    if (!pszDefaultAction || FAILED(CheckChild(varChild)))
        return E_INVALIDARG;
    *pszDefaultAction = ::SysAllocString(L"Click");
    return S_OK;
}

HRESULT CXTPControl::AccessibleSelect(LONG /*flagsSelect*/, VARIANT varChild)
{
    if (FAILED(CheckChild(varChild)))
        return E_INVALIDARG;
    if (!m_pParent || !m_pParent->GetSafeHwnd())
        return E_FAIL;
    // The selection flags are ignored: a valid request selects the control through its bar, by
    // index, so m_nIndex must match its place there.
    m_pParent->SetSelected(m_nIndex, TRUE);
    return S_OK;
}

HRESULT CXTPControl::AccessibleLocation(LONG* pxLeft, LONG* pyTop, LONG* pcxWidth, LONG* pcyHeight, VARIANT varChild)
{
    if (!pxLeft || !pyTop || !pcxWidth || !pcyHeight || FAILED(CheckChild(varChild)))
        return E_INVALIDARG;
    if (!m_pParent || !m_pParent->GetSafeHwnd())
        return E_FAIL;
    // The rectangle is in client coordinates of the bar's window, and a copy is converted. With
    // the client origin at screen x 100, a control from 10 to 34 is reported at left 110, width
    // 24.
    CRect rc = m_rcControl;
    m_pParent->ClientToScreen(&rc);
    *pxLeft = rc.left;
    *pyTop = rc.top;
    *pcxWidth = rc.Width();
    *pcyHeight = rc.Height();
    return S_OK;
}

HRESULT CXTPControl::AccessibleHitTest(LONG xLeft, LONG yTop, VARIANT* pvarChild)
{
    if (!pvarChild)
        return E_INVALIDARG;
    if (!m_pParent || !m_pParent->GetSafeHwnd())
        return E_FAIL;
    CPoint pt(xLeft, yTop);
    m_pParent->ScreenToClient(&pt);
    ::VariantInit(pvarChild);
    // On a miss the result stays VT_EMPTY, as VariantInit left it.
    if (!m_rcControl.PtInRect(pt))
        return S_FALSE;
    pvarChild->vt = VT_I4;
    pvarChild->lVal = CHILDID_SELF;
    return S_OK;
}

HRESULT CXTPControl::AccessibleDoDefaultAction(VARIANT varChild)
{
    if (FAILED(CheckChild(varChild)))
        return E_INVALIDARG;
    if (!m_pParent || !m_pParent->GetSafeHwnd())
        return E_FAIL;
    // Runs as a keyboard click, with no mouse position. The click may remove the control, so no
    // member is read afterwards.
    OnClick(TRUE);
    return S_OK;
}

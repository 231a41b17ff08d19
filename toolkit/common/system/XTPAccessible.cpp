/*
 * Connects IAccessible clients to ordinary C++ methods. A client calls the embedded XAccessible
 * part, which passes each accessibility call on to its owner, where the defaults here answer
 * E_NOTIMPL or S_FALSE. Identity and reference counting belong to the CCmdTarget that GetCmdTarget
 * returns, so the part can't be queried or counted while that is null. The user32 and oleacc
 * functions are looked up at run time, so a system lacking one gives a failure code or no
 * notification instead of a program that won't start.
 */
#include "toolkit/common/system/XTPAccessible.h"

// The interface part receives this pointer as its owner and forwards through it, so it must not be
// used beyond the owner's life.
CXTPAccessible::CXTPAccessible() : m_xAccessible(this)
{
    // user32 is always there; the function may not be.
    if (m_hUser32.Init("user32.dll"))
        m_pNotifyWinEvent = XTPProcCast<PFNNOTIFYWINEVENT>(::GetProcAddress(m_hUser32, "NotifyWinEvent"));
}

CXTPAccessible::~CXTPAccessible() = default;

// Like the other E_NOTIMPL defaults, this leaves the output argument unwritten, so a caller must
// check the result before reading it.
HRESULT CXTPAccessible::GetAccessibleParent(IDispatch**)
{
    return E_NOTIMPL;
}

HRESULT CXTPAccessible::GetAccessibleChildCount(LONG*)
{
    return E_NOTIMPL;
}

HRESULT CXTPAccessible::GetAccessibleChild(VARIANT, IDispatch**)
{
    return E_NOTIMPL;
}

HRESULT CXTPAccessible::GetAccessibleName(VARIANT, BSTR*)
{
    return E_NOTIMPL;
}

HRESULT CXTPAccessible::GetAccessibleValue(VARIANT, BSTR*)
{
    return E_NOTIMPL;
}

HRESULT CXTPAccessible::GetAccessibleDescription(VARIANT, BSTR*)
{
    return E_NOTIMPL;
}

HRESULT CXTPAccessible::GetAccessibleRole(VARIANT, VARIANT*)
{
    return E_NOTIMPL;
}

HRESULT CXTPAccessible::GetAccessibleState(VARIANT, VARIANT*)
{
    return E_NOTIMPL;
}

HRESULT CXTPAccessible::GetAccessibleHelp(VARIANT, BSTR*)
{
    return E_NOTIMPL;
}

HRESULT CXTPAccessible::GetAccessibleHelpTopic(BSTR*, VARIANT, LONG*)
{
    return E_NOTIMPL;
}

HRESULT CXTPAccessible::GetAccessibleKeyboardShortcut(VARIANT, BSTR*)
{
    return E_NOTIMPL;
}

// S_FALSE is a success code, so a FAILED() test doesn't catch it. The VARIANT isn't written and
// holds whatever the caller put there.
HRESULT CXTPAccessible::GetAccessibleFocus(VARIANT*)
{
    return S_FALSE;
}

// Answers as GetAccessibleFocus does: success without a selection, and the VARIANT left alone.
HRESULT CXTPAccessible::GetAccessibleSelection(VARIANT*)
{
    return S_FALSE;
}

HRESULT CXTPAccessible::GetAccessibleDefaultAction(VARIANT, BSTR*)
{
    return E_NOTIMPL;
}

HRESULT CXTPAccessible::AccessibleSelect(LONG, VARIANT)
{
    return E_NOTIMPL;
}

HRESULT CXTPAccessible::AccessibleLocation(LONG*, LONG*, LONG*, LONG*, VARIANT)
{
    return E_NOTIMPL;
}

HRESULT CXTPAccessible::AccessibleNavigate(LONG, VARIANT, VARIANT*)
{
    return E_NOTIMPL;
}

HRESULT CXTPAccessible::AccessibleHitTest(LONG, LONG, VARIANT*)
{
    return E_NOTIMPL;
}

HRESULT CXTPAccessible::AccessibleDoDefaultAction(VARIANT)
{
    return E_NOTIMPL;
}

HRESULT CXTPAccessible::PutAccessibleName(VARIANT, BSTR)
{
    return E_NOTIMPL;
}

HRESULT CXTPAccessible::PutAccessibleValue(VARIANT, BSTR)
{
    return E_NOTIMPL;
}

// With this null default, QueryInterface on the part gives E_NOINTERFACE, and AddRef and Release
// return 0. A class that hands the interface to clients has to supply its own target.
CCmdTarget* CXTPAccessible::GetCmdTarget()
{
    return nullptr;
}

// Does nothing, and reports nothing, when the constructor found no NotifyWinEvent.
void CXTPAccessible::AccessibleNotifyWinEvent(DWORD event, HWND hwnd, LONG idObject, LONG idChild)
{
    if (m_pNotifyWinEvent)
        m_pNotifyWinEvent(event, hwnd, idObject, idChild);
}

// A library already loaded is reused. After a failed load the handle is still empty, so the next
// call tries again.
BOOL CXTPAccessible::LoadOleAcc()
{
    return m_hOleAcc.GetHandle() || m_hOleAcc.LoadLibrary("oleacc.dll");
}

// The address is looked up on first use and then kept. When the library or the function can't be
// had, the result is E_FAIL and ppvObject isn't written.
HRESULT CXTPAccessible::AccessibleObjectFromWindow(HWND hwnd, DWORD dwId, REFIID riid, void** ppvObject)
{
    if (!m_pAccessibleObjectFromWindow && LoadOleAcc())
        m_pAccessibleObjectFromWindow =
            XTPProcCast<LPFNACCESSIBLEOBJECTFROMWINDOW>(::GetProcAddress(m_hOleAcc, "AccessibleObjectFromWindow"));
    if (!m_pAccessibleObjectFromWindow)
        return E_FAIL;
    return m_pAccessibleObjectFromWindow(hwnd, dwId, riid, ppvObject);
}

// Uses the same lookup on demand as AccessibleObjectFromWindow. E_FAIL comes back as a negative
// LRESULT, so callers must test the sign before treating the result as an object.
LRESULT CXTPAccessible::LresultFromObject(REFIID riid, WPARAM wParam, LPUNKNOWN punk)
{
    if (!m_pLresultFromObject && LoadOleAcc())
        m_pLresultFromObject = XTPProcCast<LPFNLRESULTFROMOBJECT>(::GetProcAddress(m_hOleAcc, "LresultFromObject"));
    if (!m_pLresultFromObject)
        return E_FAIL;
    return m_pLresultFromObject(riid, wParam, punk);
}

// Reduces the variant forms a client may send to one child number. An empty variant means the
// object itself, a VT_I2 of 5 gives 5, and a VT_BYREF | VT_VARIANT leading to that variant also
// gives 5. Null pointers and other types give -1, which can't be told from a stored -1.
LONG CXTPAccessible::VariantToChildId(const VARIANT* pVar)
{
    // A variant from a client may refer to itself: the chain is followed a few steps only.
    for (int nDepth = 0; pVar && nDepth <= kMaxVariantReferences; ++nDepth)
    {
        switch (pVar->vt)
        {
        case VT_EMPTY:
            return CHILDID_SELF;
        case VT_I4:
            return pVar->lVal;
        case VT_I2:
            return pVar->iVal;
        case VT_BYREF | VT_I4:
            return pVar->plVal ? *pVar->plVal : -1;
        case VT_BYREF | VT_I2:
            return pVar->piVal ? *pVar->piVal : -1;
        case VT_BYREF | VT_VARIANT:
            // A null pvarVal ends the loop through its condition, and the result is -1.
            pVar = pVar->pvarVal;
            // Leaves only the switch; the loop then examines the variant just reached.
            break;
        default:
            return -1;
        }
    }
    return -1;
}

// --- the interface part ----------------------------------------------------------------------

STDMETHODIMP CXTPAccessible::XAccessible::QueryInterface(REFIID riid, void** ppvObject)
{
    CCmdTarget* pTarget = m_pOwner->GetCmdTarget();
    if (!pTarget)
    {
        // Without an owner there is nothing to count references on.
        if (ppvObject)
            *ppvObject = nullptr;
        return E_NOINTERFACE;
    }
    // The External calls go to the controlling unknown if the target is aggregated, so this part
    // shares one identity and one count with the target's other interfaces.
    return (HRESULT)pTarget->ExternalQueryInterface(&riid, ppvObject);
}

STDMETHODIMP_(ULONG) CXTPAccessible::XAccessible::AddRef()
{
    CCmdTarget* pTarget = m_pOwner->GetCmdTarget();
    return pTarget ? pTarget->ExternalAddRef() : 0;
}

// The last release can destroy the target and whatever belongs to it, so no member is touched
// after the call.
STDMETHODIMP_(ULONG) CXTPAccessible::XAccessible::Release()
{
    CCmdTarget* pTarget = m_pOwner->GetCmdTarget();
    return pTarget ? pTarget->ExternalRelease() : 0;
}

// The four IDispatch methods are refused, so clients must call the accessibility methods directly
// through the interface and not by name or DISPID.
STDMETHODIMP CXTPAccessible::XAccessible::GetTypeInfoCount(UINT*)
{
    return E_NOTIMPL;
}

STDMETHODIMP CXTPAccessible::XAccessible::GetTypeInfo(UINT, LCID, ITypeInfo**)
{
    return E_NOTIMPL;
}

STDMETHODIMP CXTPAccessible::XAccessible::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*)
{
    return E_NOTIMPL;
}

STDMETHODIMP CXTPAccessible::XAccessible::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*)
{
    return E_NOTIMPL;
}

// This and the methods below pass their arguments on as received, without null checks. A child
// VARIANT isn't decoded either; an owner's method can use VariantToChildId for that.
STDMETHODIMP CXTPAccessible::XAccessible::get_accParent(IDispatch** ppdispParent)
{
    return m_pOwner->GetAccessibleParent(ppdispParent);
}

STDMETHODIMP CXTPAccessible::XAccessible::get_accChildCount(LONG* pcountChildren)
{
    return m_pOwner->GetAccessibleChildCount(pcountChildren);
}

STDMETHODIMP CXTPAccessible::XAccessible::get_accChild(VARIANT varChild, IDispatch** ppdispChild)
{
    return m_pOwner->GetAccessibleChild(varChild, ppdispChild);
}

STDMETHODIMP CXTPAccessible::XAccessible::get_accName(VARIANT varChild, BSTR* pszName)
{
    return m_pOwner->GetAccessibleName(varChild, pszName);
}

STDMETHODIMP CXTPAccessible::XAccessible::get_accValue(VARIANT varChild, BSTR* pszValue)
{
    return m_pOwner->GetAccessibleValue(varChild, pszValue);
}

STDMETHODIMP CXTPAccessible::XAccessible::get_accDescription(VARIANT varChild, BSTR* pszDescription)
{
    return m_pOwner->GetAccessibleDescription(varChild, pszDescription);
}

STDMETHODIMP CXTPAccessible::XAccessible::get_accRole(VARIANT varChild, VARIANT* pvarRole)
{
    return m_pOwner->GetAccessibleRole(varChild, pvarRole);
}

STDMETHODIMP CXTPAccessible::XAccessible::get_accState(VARIANT varChild, VARIANT* pvarState)
{
    return m_pOwner->GetAccessibleState(varChild, pvarState);
}

STDMETHODIMP CXTPAccessible::XAccessible::get_accHelp(VARIANT varChild, BSTR* pszHelp)
{
    return m_pOwner->GetAccessibleHelp(varChild, pszHelp);
}

// The help file comes before the child here, unlike in the neighbouring methods.
STDMETHODIMP CXTPAccessible::XAccessible::get_accHelpTopic(BSTR* pszHelpFile, VARIANT varChild, LONG* pidTopic)
{
    return m_pOwner->GetAccessibleHelpTopic(pszHelpFile, varChild, pidTopic);
}

STDMETHODIMP CXTPAccessible::XAccessible::get_accKeyboardShortcut(VARIANT varChild, BSTR* pszKeyboardShortcut)
{
    return m_pOwner->GetAccessibleKeyboardShortcut(varChild, pszKeyboardShortcut);
}

STDMETHODIMP CXTPAccessible::XAccessible::get_accFocus(VARIANT* pvarChild)
{
    return m_pOwner->GetAccessibleFocus(pvarChild);
}

STDMETHODIMP CXTPAccessible::XAccessible::get_accSelection(VARIANT* pvarChildren)
{
    return m_pOwner->GetAccessibleSelection(pvarChildren);
}

STDMETHODIMP CXTPAccessible::XAccessible::get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction)
{
    return m_pOwner->GetAccessibleDefaultAction(varChild, pszDefaultAction);
}

STDMETHODIMP CXTPAccessible::XAccessible::accSelect(LONG flagsSelect, VARIANT varChild)
{
    return m_pOwner->AccessibleSelect(flagsSelect, varChild);
}

// The child comes last here, after the four outputs.
STDMETHODIMP CXTPAccessible::XAccessible::accLocation(LONG* pxLeft, LONG* pyTop, LONG* pcxWidth, LONG* pcyHeight,
                                                      VARIANT varChild)
{
    return m_pOwner->AccessibleLocation(pxLeft, pyTop, pcxWidth, pcyHeight, varChild);
}

STDMETHODIMP CXTPAccessible::XAccessible::accNavigate(LONG navDir, VARIANT varStart, VARIANT* pvarEndUpAt)
{
    return m_pOwner->AccessibleNavigate(navDir, varStart, pvarEndUpAt);
}

// IAccessible gives the point in screen coordinates, and it isn't converted on the way, so an
// owner working in client coordinates must do so itself.
STDMETHODIMP CXTPAccessible::XAccessible::accHitTest(LONG xLeft, LONG yTop, VARIANT* pvarChild)
{
    return m_pOwner->AccessibleHitTest(xLeft, yTop, pvarChild);
}

STDMETHODIMP CXTPAccessible::XAccessible::accDoDefaultAction(VARIANT varChild)
{
    return m_pOwner->AccessibleDoDefaultAction(varChild);
}

// By COM convention the caller keeps ownership of an incoming BSTR, so an owner that wants to keep
// the name must copy it. The same holds for put_accValue.
STDMETHODIMP CXTPAccessible::XAccessible::put_accName(VARIANT varChild, BSTR szName)
{
    return m_pOwner->PutAccessibleName(varChild, szName);
}

STDMETHODIMP CXTPAccessible::XAccessible::put_accValue(VARIANT varChild, BSTR szValue)
{
    return m_pOwner->PutAccessibleValue(varChild, szValue);
}

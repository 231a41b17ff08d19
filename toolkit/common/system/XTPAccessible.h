// CXTPAccessible: the mix-in through which bars, controls, tabs and the ribbon answer accessibility
// clients and announce events.
//
// It supplies the component plumbing once: the interface part XAccessible, whose IAccessible methods
// call the virtual operations below with the same arguments, and whose reference counting and
// interface queries go to the owner's command target (GetCmdTarget). The owner hands the part out
// from its CCmdTarget::GetInterface. NotifyWinEvent (user32) and the optional library's
// AccessibleObjectFromWindow and LresultFromObject ("oleacc.dll") are bound by name at run time,
// so the program runs where they are missing. A derived class overrides only what it can answer;
// the rest answers E_NOTIMPL.
#pragma once

#include "platform/framework/Afx.h"
#include "platform/win/OleAcc.h"
#include "toolkit/common/system/XTPSystemHelpers.h"

class CXTPAccessible
{
public:
    CXTPAccessible();
    virtual ~CXTPAccessible();

    CXTPAccessible(const CXTPAccessible&) = delete;
    CXTPAccessible& operator=(const CXTPAccessible&) = delete;

    // The operations behind the interface's methods, in its order.
    virtual HRESULT GetAccessibleParent(IDispatch** ppdispParent);
    virtual HRESULT GetAccessibleChildCount(LONG* pcountChildren);
    virtual HRESULT GetAccessibleChild(VARIANT varChild, IDispatch** ppdispChild);
    virtual HRESULT GetAccessibleName(VARIANT varChild, BSTR* pszName);
    virtual HRESULT GetAccessibleValue(VARIANT varChild, BSTR* pszValue);
    virtual HRESULT GetAccessibleDescription(VARIANT varChild, BSTR* pszDescription);
    virtual HRESULT GetAccessibleRole(VARIANT varChild, VARIANT* pvarRole);
    virtual HRESULT GetAccessibleState(VARIANT varChild, VARIANT* pvarState);
    virtual HRESULT GetAccessibleHelp(VARIANT varChild, BSTR* pszHelp);
    virtual HRESULT GetAccessibleHelpTopic(BSTR* pszHelpFile, VARIANT varChild, LONG* pidTopic);
    virtual HRESULT GetAccessibleKeyboardShortcut(VARIANT varChild, BSTR* pszKeyboardShortcut);
    // S_FALSE: nothing has the focus.
    virtual HRESULT GetAccessibleFocus(VARIANT* pvarChild);
    // S_FALSE: nothing is selected.
    virtual HRESULT GetAccessibleSelection(VARIANT* pvarChildren);
    virtual HRESULT GetAccessibleDefaultAction(VARIANT varChild, BSTR* pszDefaultAction);
    virtual HRESULT AccessibleSelect(LONG flagsSelect, VARIANT varChild);
    virtual HRESULT AccessibleLocation(LONG* pxLeft, LONG* pyTop, LONG* pcxWidth, LONG* pcyHeight, VARIANT varChild);
    virtual HRESULT AccessibleNavigate(LONG navDir, VARIANT varStart, VARIANT* pvarEndUpAt);
    virtual HRESULT AccessibleHitTest(LONG xLeft, LONG yTop, VARIANT* pvarChild);
    virtual HRESULT AccessibleDoDefaultAction(VARIANT varChild);
    virtual HRESULT PutAccessibleName(VARIANT varChild, BSTR szName);
    virtual HRESULT PutAccessibleValue(VARIANT varChild, BSTR szValue);
    // The owner's command target, which counts the interface's references; none here.
    virtual CCmdTarget* GetCmdTarget();

    // Raises an accessibility event; nothing when NotifyWinEvent is missing.
    void AccessibleNotifyWinEvent(DWORD event, HWND hwnd, LONG idObject, LONG idChild);
    // E_FAIL when the library or the function is missing.
    HRESULT AccessibleObjectFromWindow(HWND hwnd, DWORD dwId, REFIID riid, void** ppvObject);
    LRESULT LresultFromObject(REFIID riid, WPARAM wParam, LPUNKNOWN punk);

    // The child a variant names: 0 (the object itself) for VT_EMPTY; the value of VT_I4 and VT_I2,
    // direct or by reference; VT_BYREF | VT_VARIANT is followed to the variant it refers to, at most
    // kMaxVariantReferences deep. Anything else (a null pointer or reference, another type, a
    // deeper or circular chain) gives -1.
    static LONG VariantToChildId(const VARIANT* pVar);
    static constexpr int kMaxVariantReferences = 4;

    // The interface part handed out to clients.
    class XAccessible : public IAccessible
    {
    public:
        explicit XAccessible(CXTPAccessible* pOwner) : m_pOwner(pOwner) {}

        STDMETHOD(QueryInterface)(REFIID riid, void** ppvObject) override;
        STDMETHOD_(ULONG, AddRef)() override;
        STDMETHOD_(ULONG, Release)() override;

        STDMETHOD(GetTypeInfoCount)(UINT* pctinfo) override;
        STDMETHOD(GetTypeInfo)(UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo) override;
        STDMETHOD(GetIDsOfNames)(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid, DISPID* rgDispId) override;
        STDMETHOD(Invoke)
        (DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags, DISPPARAMS* pDispParams, VARIANT* pVarResult,
         EXCEPINFO* pExcepInfo, UINT* puArgErr) override;

        STDMETHOD(get_accParent)(IDispatch** ppdispParent) override;
        STDMETHOD(get_accChildCount)(LONG* pcountChildren) override;
        STDMETHOD(get_accChild)(VARIANT varChild, IDispatch** ppdispChild) override;
        STDMETHOD(get_accName)(VARIANT varChild, BSTR* pszName) override;
        STDMETHOD(get_accValue)(VARIANT varChild, BSTR* pszValue) override;
        STDMETHOD(get_accDescription)(VARIANT varChild, BSTR* pszDescription) override;
        STDMETHOD(get_accRole)(VARIANT varChild, VARIANT* pvarRole) override;
        STDMETHOD(get_accState)(VARIANT varChild, VARIANT* pvarState) override;
        STDMETHOD(get_accHelp)(VARIANT varChild, BSTR* pszHelp) override;
        STDMETHOD(get_accHelpTopic)(BSTR* pszHelpFile, VARIANT varChild, LONG* pidTopic) override;
        STDMETHOD(get_accKeyboardShortcut)(VARIANT varChild, BSTR* pszKeyboardShortcut) override;
        STDMETHOD(get_accFocus)(VARIANT* pvarChild) override;
        STDMETHOD(get_accSelection)(VARIANT* pvarChildren) override;
        STDMETHOD(get_accDefaultAction)(VARIANT varChild, BSTR* pszDefaultAction) override;
        STDMETHOD(accSelect)(LONG flagsSelect, VARIANT varChild) override;
        STDMETHOD(accLocation)(LONG* pxLeft, LONG* pyTop, LONG* pcxWidth, LONG* pcyHeight, VARIANT varChild) override;
        STDMETHOD(accNavigate)(LONG navDir, VARIANT varStart, VARIANT* pvarEndUpAt) override;
        STDMETHOD(accHitTest)(LONG xLeft, LONG yTop, VARIANT* pvarChild) override;
        STDMETHOD(accDoDefaultAction)(VARIANT varChild) override;
        STDMETHOD(put_accName)(VARIANT varChild, BSTR szName) override;
        STDMETHOD(put_accValue)(VARIANT varChild, BSTR szValue) override;

    private:
        CXTPAccessible* m_pOwner;
    } m_xAccessible;

protected:
    typedef void(WINAPI* PFNNOTIFYWINEVENT)(DWORD event, HWND hwnd, LONG idObject, LONG idChild);

    // Loads the optional library on the first call that needs it.
    BOOL LoadOleAcc();

    PFNNOTIFYWINEVENT m_pNotifyWinEvent = nullptr;
    LPFNLRESULTFROMOBJECT m_pLresultFromObject = nullptr;
    LPFNACCESSIBLEOBJECTFROMWINDOW m_pAccessibleObjectFromWindow = nullptr;
    CXTPModuleHandle m_hUser32;
    CXTPModuleHandle m_hOleAcc;
};

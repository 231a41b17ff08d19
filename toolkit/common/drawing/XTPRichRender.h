// CXTPRichRender: measures and draws rich text (RTF) or plain text into any device context without
// a window, as the windowless host of the rich-edit library's text services ("RICHED20.dll",
// loaded at run time). The rich-text tooltip sizes and paints its tips with it.
//
// Without the library or its text services every operation does nothing: texts measure 0 x 0 and
// nothing is drawn.
#pragma once

#include "platform/controls/richedit/TextServ.h"
#include "platform/framework/Afx.h"

class CXTPRichRender : public CCmdTarget
{
public:
    // Fills the default formats (the message font, the button text colour, left aligned) and makes
    // the text services.
    CXTPRichRender();
    ~CXTPRichRender() override;

    CXTPRichRender(const CXTPRichRender&) = delete;
    CXTPRichRender& operator=(const CXTPRichRender&) = delete;

    // The format of text that does not set its own; the text services read it again.
    void SetDefaultCharFormat(const CHARFORMATW* pcf);
    // A null or empty text clears. A text that begins with "{" is read as rich text; when that reads
    // nothing, and for every other text, it is read as plain text. Answers the characters read.
    LRESULT SetText(LPCTSTR lpszText);
    // The smallest width at which the text is no taller than at nMaxWidth, and its height: a binary
    // search between 0 and 2 x nMaxWidth over the sizes the text services ask for when drawn.
    void GetTextExtent(HDC hDC, CSize& szExtent, int nMaxWidth);
    void GetTextExtent(CDC* pDC, CSize& szExtent, int nMaxWidth)
    {
        GetTextExtent(pDC->GetSafeHdc(), szExtent, nMaxWidth);
    }
    // Draws the text into the rectangle, over what is there.
    void DrawText(HDC hDC, LPCRECT lpRect);
    void DrawText(CDC* pDC, LPCRECT lpRect) { DrawText(pDC->GetSafeHdc(), lpRect); }

    ITextServices* GetTextServices() const { return m_pTextService; }
    const CHARFORMATW& GetDefaultCharFormat() const { return m_cfDefault; }
    const PARAFORMAT2& GetDefaultParaFormat() const { return m_pfDefault; }

    // The host interface the text services call; its references are the renderer's.
    class XTextHost : public ITextHost
    {
    public:
        explicit XTextHost(CXTPRichRender* pOwner) : m_pOwner(pOwner) {}

        STDMETHOD(QueryInterface)(REFIID riid, void** ppvObject) override;
        STDMETHOD_(ULONG, AddRef)() override;
        STDMETHOD_(ULONG, Release)() override;

        STDMETHOD_(HDC, TxGetDC)() override;
        STDMETHOD_(INT, TxReleaseDC)(HDC hdc) override;
        STDMETHOD_(BOOL, TxShowScrollBar)(INT fnBar, BOOL fShow) override;
        STDMETHOD_(BOOL, TxEnableScrollBar)(INT fuSBFlags, INT fuArrowflags) override;
        STDMETHOD_(BOOL, TxSetScrollRange)(INT fnBar, LONG nMinPos, INT nMaxPos, BOOL fRedraw) override;
        STDMETHOD_(BOOL, TxSetScrollPos)(INT fnBar, INT nPos, BOOL fRedraw) override;
        STDMETHOD_(void, TxInvalidateRect)(LPCRECT prc, BOOL fMode) override;
        STDMETHOD_(void, TxViewChange)(BOOL fUpdate) override;
        STDMETHOD_(BOOL, TxCreateCaret)(HBITMAP hbmp, INT xWidth, INT yHeight) override;
        STDMETHOD_(BOOL, TxShowCaret)(BOOL fShow) override;
        STDMETHOD_(BOOL, TxSetCaretPos)(INT x, INT y) override;
        STDMETHOD_(BOOL, TxSetTimer)(UINT idTimer, UINT uTimeout) override;
        STDMETHOD_(void, TxKillTimer)(UINT idTimer) override;
        STDMETHOD_(void, TxScrollWindowEx)
        (INT dx, INT dy, LPCRECT lprcScroll, LPCRECT lprcClip, HRGN hrgnUpdate, LPRECT lprcUpdate,
         UINT fuScroll) override;
        STDMETHOD_(void, TxSetCapture)(BOOL fCapture) override;
        STDMETHOD_(void, TxSetFocus)() override;
        STDMETHOD_(void, TxSetCursor)(HCURSOR hcur, BOOL fText) override;
        STDMETHOD_(BOOL, TxScreenToClient)(LPPOINT lppt) override;
        STDMETHOD_(BOOL, TxClientToScreen)(LPPOINT lppt) override;
        STDMETHOD(TxActivate)(LONG* plOldState) override;
        STDMETHOD(TxDeactivate)(LONG lNewState) override;
        STDMETHOD(TxGetClientRect)(LPRECT prc) override;
        STDMETHOD(TxGetViewInset)(LPRECT prc) override;
        STDMETHOD(TxGetCharFormat)(const CHARFORMATW** ppCF) override;
        STDMETHOD(TxGetParaFormat)(const PARAFORMAT** ppPF) override;
        STDMETHOD_(COLORREF, TxGetSysColor)(int nIndex) override;
        STDMETHOD(TxGetBackStyle)(TXTBACKSTYLE* pstyle) override;
        STDMETHOD(TxGetMaxLength)(DWORD* plength) override;
        STDMETHOD(TxGetScrollBars)(DWORD* pdwScrollBar) override;
        STDMETHOD(TxGetPasswordChar)(WCHAR* pch) override;
        STDMETHOD(TxGetAcceleratorPos)(LONG* pcp) override;
        STDMETHOD(TxGetExtent)(LPSIZEL lpExtent) override;
        STDMETHOD(OnTxCharFormatChange)(const CHARFORMATW* pcf) override;
        STDMETHOD(OnTxParaFormatChange)(const PARAFORMAT* ppf) override;
        STDMETHOD(TxGetPropertyBits)(DWORD dwMask, DWORD* pdwBits) override;
        STDMETHOD(TxNotify)(DWORD iNotify, void* pv) override;
        STDMETHOD_(HIMC, TxImmGetContext)() override;
        STDMETHOD_(void, TxImmReleaseContext)(HIMC himc) override;
        STDMETHOD(TxGetSelectionBarWidth)(LONG* lSelBarWidth) override;

    private:
        CXTPRichRender* m_pOwner;
    } m_xTextHost;

protected:
    // IID_IUnknown: the text host.
    IUnknown* GetInterface(const void* iid) override;

    // Streams the text in as format (SF_RTF or SF_TEXT) from a memory file over it.
    LRESULT StreamIn(LPCTSTR lpszText, WPARAM format);
    // Draws into (0, 0, nWidth, 1), which makes the text services ask for their size; its height.
    int RequestHeight(HDC hDC, int nWidth);
    static DWORD CALLBACK StreamInCallback(DWORD_PTR dwCookie, LPBYTE pbBuff, LONG cb, LONG* pcb);

    ITextServices* m_pTextService = nullptr;
    HMODULE m_hModule = NULL;
    CHARFORMATW m_cfDefault;
    PARAFORMAT2 m_pfDefault;
    // The size the text services asked for last (EN_REQUESTRESIZE).
    CSize m_szRequest;
};

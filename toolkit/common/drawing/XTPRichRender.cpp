/*
 * Hosts the rich-edit text services without a window, to measure and draw text on a device
 * context. The constructor fills the default formats, loads the library and creates the services,
 * which call back into the nested host for formats, property bits and notifications. SetText
 * streams the text in, GetTextExtent draws it at trial widths, and DrawText paints it. Measuring
 * takes a detour: a draw makes the services send a resize request, TxNotify stores it in
 * m_szRequest, and RequestHeight reads it as soon as the draw returns.
 */
#include "toolkit/common/drawing/XTPRichRender.h"

#include "toolkit/common/system/XTPSystemHelpers.h"

#include <cstring>

namespace
{

// What a renderer's text may be: rich, several lines, wrapped at words.
constexpr DWORD kPropertyBits = TXTBIT_RICHTEXT | TXTBIT_MULTILINE | TXTBIT_WORDWRAP;
// The limit TxGetMaxLength reports to the text services: 16,777,216 characters.
constexpr DWORD kMaxLength = 0x1000000;

} // namespace

// The formats are filled before the text services are created, because creation can already call
// the host and ask for them. When the library or its entry point is missing, m_pTextService stays
// null, and the public methods that call it test for that.
CXTPRichRender::CXTPRichRender() : m_xTextHost(this)
{
    std::memset(&m_cfDefault, 0, sizeof(m_cfDefault));
    m_cfDefault.cbSize = sizeof(m_cfDefault);
    m_cfDefault.dwMask =
        CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_CHARSET | CFM_FACE | CFM_COLOR | CFM_SIZE;
    m_cfDefault.crTextColor = ::GetSysColor(COLOR_BTNTEXT);
    m_cfDefault.bCharSet = 0;
    // The record without iPaddedBorderWidth, as every version of the system answers it.
    NONCLIENTMETRICSA ncm = {};
    ncm.cbSize = sizeof(NONCLIENTMETRICSA) - sizeof(int);
    if (::SystemParametersInfo(SPI_GETNONCLIENTMETRICS, ncm.cbSize, &ncm, 0))
    {
        HDC hScreenDC = ::GetDC(NULL);
        int nLogPixelsY = ::GetDeviceCaps(hScreenDC, LOGPIXELSY);
        ::ReleaseDC(NULL, hScreenDC);
        // Turns the font height from pixels into twips, 1440 to the inch. A negative lfHeight is a
        // character height, so the minus makes the result positive: at 96 dpi, -12 gives 180
        // twips, which is 9 points.
        m_cfDefault.yHeight = -::MulDiv(ncm.lfMessageFont.lfHeight, 1440, nLogPixelsY);
        ::MultiByteToWideChar(CP_ACP, 0, ncm.lfMessageFont.lfFaceName, -1, m_cfDefault.szFaceName, LF_FACESIZE);
        // A conversion that runs out of room can leave the name without a terminator, so the last
        // element is set to zero in any case.
        m_cfDefault.szFaceName[LF_FACESIZE - 1] = 0;
    }

    std::memset(&m_pfDefault, 0, sizeof(m_pfDefault));
    m_pfDefault.cbSize = sizeof(m_pfDefault);
    // The mask marks these members as set, so the zeros left by memset count as real values: no
    // numbering, no indents, no tab stops, left to right.
    m_pfDefault.dwMask = PFM_NUMBERING | PFM_STARTINDENT | PFM_RIGHTINDENT | PFM_OFFSET | PFM_ALIGNMENT | PFM_TABSTOPS |
                         PFM_RTLPARA | PFM_OFFSETINDENT;
    m_pfDefault.wAlignment = PFA_LEFT;

    m_hModule = ::LoadLibraryA("RICHED20.dll");
    if (!m_hModule)
        return;
    auto pfnCreateTextServices = XTPProcCast<PCreateTextServices>(::GetProcAddress(m_hModule, "CreateTextServices"));
    IUnknown* pUnknown = nullptr;
    // Creation hands back a plain IUnknown. The interface wanted is queried from it and the first
    // reference is then released, so the one in m_pTextService is the only one kept.
    if (pfnCreateTextServices && SUCCEEDED(pfnCreateTextServices(nullptr, &m_xTextHost, &pUnknown)) && pUnknown)
    {
        if (FAILED(pUnknown->QueryInterface(IID_ITextServices, reinterpret_cast<void**>(&m_pTextService))))
            m_pTextService = nullptr;
        pUnknown->Release();
    }
}

CXTPRichRender::~CXTPRichRender()
{
    // The text services' code lives in the library: they go first.
    if (m_pTextService)
        m_pTextService->Release();
    if (m_hModule)
        ::FreeLibrary(m_hModule);
}

// Answers IUnknown with the text host, so that a caller holding the host gets the host's own
// address back. Other interfaces are left to the base class.
IUnknown* CXTPRichRender::GetInterface(const void* iid)
{
    if (iid && IsEqualIID(*static_cast<const IID*>(iid), IID_IUnknown))
        return &m_xTextHost;
    return CCmdTarget::GetInterface(iid);
}

void CXTPRichRender::SetDefaultCharFormat(const CHARFORMATW* pcf)
{
    if (!pcf)
        return;
    // Copies the full structure whatever its cbSize says, so the caller must pass a complete
    // CHARFORMATW. The record is overwritten in place because TxGetCharFormat hands out its
    // address.
    std::memcpy(&m_cfDefault, pcf, sizeof(m_cfDefault));
    if (m_pTextService)
        m_pTextService->OnTxPropertyBitsChange(TXTBIT_CHARFORMATCHANGE, TXTBIT_CHARFORMATCHANGE);
}

// The text services call this repeatedly for the next piece of text; dwCookie is the CMemFile on
// StreamIn's stack. At the end of the text Read gives 0 bytes, which ends the stream, while the
// return value 0 means no error.
DWORD CALLBACK CXTPRichRender::StreamInCallback(DWORD_PTR dwCookie, LPBYTE pbBuff, LONG cb, LONG* pcb)
{
    CMemFile* pFile = reinterpret_cast<CMemFile*>(dwCookie);
    *pcb = cb > 0 ? (LONG)pFile->Read(pbBuff, (UINT)cb) : 0;
    return 0;
}

// The caller must have checked m_pTextService and the text, as SetText does. The message is
// handled before TxSendMessage returns, so the file and the stream record can live on the stack.
LRESULT CXTPRichRender::StreamIn(LPCTSTR lpszText, WPARAM format)
{
    // Read only: the file never grows, so it never writes to the text.
    CMemFile file(reinterpret_cast<BYTE*>(const_cast<LPTSTR>(lpszText)), (UINT)std::strlen(lpszText));
    EDITSTREAM es = {reinterpret_cast<DWORD_PTR>(&file), 0, &StreamInCallback};
    LRESULT lResult = 0;
    m_pTextService->TxSendMessage(EM_STREAMIN, format, reinterpret_cast<LPARAM>(&es), &lResult);
    return lResult;
}

LRESULT CXTPRichRender::SetText(LPCTSTR lpszText)
{
    if (!m_pTextService)
        return 0;
    if (!lpszText || !*lpszText)
    {
        m_pTextService->TxSetText(L"");
        return 0;
    }
    LRESULT lResult = 0;
    // The brace is only a hint: if a text such as "{a} b" yields no characters as RTF, it is
    // streamed a second time as SF_TEXT.
    if (lpszText[0] == '{')
        lResult = StreamIn(lpszText, SF_RTF);
    if (lResult == 0)
        lResult = StreamIn(lpszText, SF_TEXT);
    return lResult;
}

// Needs the text services, and the event mask that GetTextExtent sets. m_szRequest is written by
// TxNotify while TxDraw is still running, so it is current when the draw returns.
int CXTPRichRender::RequestHeight(HDC hDC, int nWidth)
{
    RECTL rc = {0, 0, nWidth, 1};
    m_pTextService->TxDraw(DVASPECT_CONTENT, 0, nullptr, nullptr, hDC, nullptr, &rc, nullptr, nullptr, nullptr, 0,
                           TXTVIEW_INACTIVE);
    return m_szRequest.cy;
}

void CXTPRichRender::GetTextExtent(HDC hDC, CSize& szExtent, int nMaxWidth)
{
    szExtent = CSize(0, 0);
    if (!m_pTextService)
        return;
    LRESULT lResult = 0;
    // Without this mask the text services send no EN_REQUESTRESIZE, and nothing would be measured.
    m_pTextService->TxSendMessage(EM_SETEVENTMASK, 0, ENM_REQUESTRESIZE, &lResult);
    // Cleared so that a size from an earlier measurement or draw cannot pass for this one if no
    // request arrives.
    m_szRequest = CSize(0, 0);

    // The first pass, at mid = nMaxWidth, gives the height the result may not exceed.
    int nLow = 0, nHigh = 2 * nMaxWidth;
    int nReference = 0;
    BOOL bFirst = TRUE, bTaller = FALSE;
    // Example: with nMaxWidth 100 and a text that needs a width of 61 to keep its height, the
    // widths tried are 100, 49, 74, 61, 55, 58 and 59, and the loop ends with nLow and nHigh both
    // at 60.
    do
    {
        int nMid = (nLow + nHigh) / 2;
        int nHeight = RequestHeight(hDC, nMid);
        if (bFirst)
            nReference = nHeight;
        bFirst = FALSE;
        bTaller = nHeight > nReference;
        if (bTaller)
            nLow = nMid + 1;
        else
            nHigh = nMid - 1;
    } while (nLow < nHigh);
    // The last draw was too narrow and left its size in m_szRequest. nHigh + 1 is the narrowest
    // width that has fitted, 61 in the example, so drawing there once more brings back the right
    // size. Such a width exists because the first pass is compared with itself and cannot count as
    // taller.
    if (bTaller)
        RequestHeight(hDC, nHigh + 1);
    szExtent = m_szRequest;
}

void CXTPRichRender::DrawText(HDC hDC, LPCRECT lpRect)
{
    if (!m_pTextService || !lpRect)
        return;
    RECTL rc = {lpRect->left, lpRect->top, lpRect->right, lpRect->bottom};
    // An inactive view is drawn from the bounds passed in, so the host needs neither activation
    // nor a client rectangle.
    m_pTextService->TxDraw(DVASPECT_CONTENT, 0, nullptr, nullptr, hDC, nullptr, &rc, nullptr, nullptr, nullptr, 0,
                           TXTVIEW_INACTIVE);
}

// ---- The text host ----------------------------------------------------------------------------

STDMETHODIMP CXTPRichRender::XTextHost::QueryInterface(REFIID riid, void** ppvObject)
{
    // CCmdTarget finds the interface through the renderer's GetInterface and counts the reference
    // on the renderer.
    return (HRESULT)m_pOwner->ExternalQueryInterface(&riid, ppvObject);
}

STDMETHODIMP_(ULONG) CXTPRichRender::XTextHost::AddRef()
{
    return m_pOwner->ExternalAddRef();
}

STDMETHODIMP_(ULONG) CXTPRichRender::XTextHost::Release()
{
    return m_pOwner->ExternalRelease();
}

// No window: no DC, scroll bars, caret, timers, capture or focus of its own; asking for them does
// nothing and succeeds.
STDMETHODIMP_(HDC) CXTPRichRender::XTextHost::TxGetDC()
{
    return NULL;
}

STDMETHODIMP_(INT) CXTPRichRender::XTextHost::TxReleaseDC(HDC)
{
    return 0;
}

STDMETHODIMP_(BOOL) CXTPRichRender::XTextHost::TxShowScrollBar(INT, BOOL)
{
    return TRUE;
}

STDMETHODIMP_(BOOL) CXTPRichRender::XTextHost::TxEnableScrollBar(INT, INT)
{
    return TRUE;
}

STDMETHODIMP_(BOOL) CXTPRichRender::XTextHost::TxSetScrollRange(INT, LONG, INT, BOOL)
{
    return TRUE;
}

STDMETHODIMP_(BOOL) CXTPRichRender::XTextHost::TxSetScrollPos(INT, INT, BOOL)
{
    return TRUE;
}

// Nothing repaints by itself: a changed text or format shows at the next DrawText.
STDMETHODIMP_(void) CXTPRichRender::XTextHost::TxInvalidateRect(LPCRECT, BOOL) {}

STDMETHODIMP_(void) CXTPRichRender::XTextHost::TxViewChange(BOOL) {}

STDMETHODIMP_(BOOL) CXTPRichRender::XTextHost::TxCreateCaret(HBITMAP, INT, INT)
{
    return TRUE;
}

STDMETHODIMP_(BOOL) CXTPRichRender::XTextHost::TxShowCaret(BOOL)
{
    return TRUE;
}

STDMETHODIMP_(BOOL) CXTPRichRender::XTextHost::TxSetCaretPos(INT, INT)
{
    return TRUE;
}

STDMETHODIMP_(BOOL) CXTPRichRender::XTextHost::TxSetTimer(UINT, UINT)
{
    return TRUE;
}

STDMETHODIMP_(void) CXTPRichRender::XTextHost::TxKillTimer(UINT) {}

STDMETHODIMP_(void) CXTPRichRender::XTextHost::TxScrollWindowEx(INT, INT, LPCRECT, LPCRECT, HRGN, LPRECT, UINT) {}

STDMETHODIMP_(void) CXTPRichRender::XTextHost::TxSetCapture(BOOL) {}

STDMETHODIMP_(void) CXTPRichRender::XTextHost::TxSetFocus() {}

STDMETHODIMP_(void) CXTPRichRender::XTextHost::TxSetCursor(HCURSOR, BOOL) {}

// The point stays as it is: without a window, screen and client coordinates are treated as one.
STDMETHODIMP_(BOOL) CXTPRichRender::XTextHost::TxScreenToClient(LPPOINT)
{
    return TRUE;
}

STDMETHODIMP_(BOOL) CXTPRichRender::XTextHost::TxClientToScreen(LPPOINT)
{
    return TRUE;
}

// Never in-place active, and without a client rectangle: the text is drawn only where asked.
STDMETHODIMP CXTPRichRender::XTextHost::TxActivate(LONG*)
{
    return E_FAIL;
}

STDMETHODIMP CXTPRichRender::XTextHost::TxDeactivate(LONG)
{
    return E_FAIL;
}

STDMETHODIMP CXTPRichRender::XTextHost::TxGetClientRect(LPRECT)
{
    return E_FAIL;
}

// An empty inset lets the text start at the very edges of the rectangle given to TxDraw.
STDMETHODIMP CXTPRichRender::XTextHost::TxGetViewInset(LPRECT prc)
{
    if (!prc)
        return E_INVALIDARG;
    ::SetRectEmpty(prc);
    return S_OK;
}

// Hands out the address of the renderer's own record, not a copy, so the pointer is good only
// while the renderer lives.
STDMETHODIMP CXTPRichRender::XTextHost::TxGetCharFormat(const CHARFORMATW** ppCF)
{
    if (!ppCF)
        return E_INVALIDARG;
    *ppCF = &m_pOwner->m_cfDefault;
    return S_OK;
}

// The record is a PARAFORMAT2 passed through its PARAFORMAT base; its cbSize tells the text
// services that the larger form is there.
STDMETHODIMP CXTPRichRender::XTextHost::TxGetParaFormat(const PARAFORMAT** ppPF)
{
    if (!ppPF)
        return E_INVALIDARG;
    *ppPF = &m_pOwner->m_pfDefault;
    return S_OK;
}

STDMETHODIMP_(COLORREF) CXTPRichRender::XTextHost::TxGetSysColor(int nIndex)
{
    return ::GetSysColor(nIndex);
}

STDMETHODIMP CXTPRichRender::XTextHost::TxGetBackStyle(TXTBACKSTYLE* pstyle)
{
    if (!pstyle)
        return E_INVALIDARG;
    *pstyle = TXTBACK_TRANSPARENT;
    return S_OK;
}

STDMETHODIMP CXTPRichRender::XTextHost::TxGetMaxLength(DWORD* plength)
{
    if (!plength)
        return E_INVALIDARG;
    *plength = kMaxLength;
    return S_OK;
}

STDMETHODIMP CXTPRichRender::XTextHost::TxGetScrollBars(DWORD* pdwScrollBar)
{
    if (!pdwScrollBar)
        return E_INVALIDARG;
    *pdwScrollBar = 0;
    return S_OK;
}

// S_FALSE: no password character.
STDMETHODIMP CXTPRichRender::XTextHost::TxGetPasswordChar(WCHAR* pch)
{
    if (pch)
        *pch = 0;
    return S_FALSE;
}

// The position -1 means that the text has no accelerator character.
STDMETHODIMP CXTPRichRender::XTextHost::TxGetAcceleratorPos(LONG* pcp)
{
    if (!pcp)
        return E_INVALIDARG;
    *pcp = -1;
    return S_OK;
}

// Not zoomed.
STDMETHODIMP CXTPRichRender::XTextHost::TxGetExtent(LPSIZEL)
{
    return E_NOTIMPL;
}

// The formats are the renderer's own; the text services do not change them.
STDMETHODIMP CXTPRichRender::XTextHost::OnTxCharFormatChange(const CHARFORMATW*)
{
    return E_FAIL;
}

STDMETHODIMP CXTPRichRender::XTextHost::OnTxParaFormatChange(const PARAFORMAT*)
{
    return E_FAIL;
}

// Answers only the bits asked for: a mask of TXTBIT_WORDWRAP and TXTBIT_READONLY gives
// TXTBIT_WORDWRAP alone, since the text is not declared read-only.
STDMETHODIMP CXTPRichRender::XTextHost::TxGetPropertyBits(DWORD dwMask, DWORD* pdwBits)
{
    if (!pdwBits)
        return E_INVALIDARG;
    *pdwBits = dwMask & kPropertyBits;
    return S_OK;
}

// Keeps only the size of the requested rectangle: (10, 5, 110, 45) becomes 100 x 40. Other
// notifications are accepted and ignored.
STDMETHODIMP CXTPRichRender::XTextHost::TxNotify(DWORD iNotify, void* pv)
{
    if (iNotify == EN_REQUESTRESIZE && pv)
    {
        const RECT& rc = static_cast<const REQRESIZE*>(pv)->rc;
        m_pOwner->m_szRequest = CSize(rc.right - rc.left, rc.bottom - rc.top);
    }
    return S_OK;
}

STDMETHODIMP_(HIMC) CXTPRichRender::XTextHost::TxImmGetContext()
{
    return NULL;
}

STDMETHODIMP_(void) CXTPRichRender::XTextHost::TxImmReleaseContext(HIMC) {}

STDMETHODIMP CXTPRichRender::XTextHost::TxGetSelectionBarWidth(LONG* lSelBarWidth)
{
    if (!lSelBarWidth)
        return E_INVALIDARG;
    *lSelBarWidth = 0;
    return S_OK;
}

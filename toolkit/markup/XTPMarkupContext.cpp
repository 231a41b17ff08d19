#include "toolkit/markup/XTPMarkupContext.h"

#include "toolkit/markup/core/XTPMarkupDelegate.h"
#include "toolkit/markup/values/XTPMarkupFont.h"
#include "toolkit/markup/text/XTPMarkupInline.h"
#include "toolkit/markup/core/XTPMarkupRoutedEvent.h"
#include "toolkit/markup/text/XTPMarkupTextBlock.h"
#include "toolkit/markup/core/XTPMarkupType.h"
#include "toolkit/markup/elements/XTPMarkupUIElement.h"

#include <cctype>

CXTPMarkupContext::CXTPMarkupContext(HWND hContextWnd) : m_hContextWnd(hContextWnd)
{
    XTPMarkupInitialize();
    // The record without iPaddedBorderWidth, as every version of the system answers it.
    NONCLIENTMETRICSA ncm = {};
    ncm.cbSize = sizeof(NONCLIENTMETRICSA) - sizeof(int);
    if (::SystemParametersInfo(SPI_GETNONCLIENTMETRICS, ncm.cbSize, &ncm, 0))
        m_logFont = ncm.lfMessageFont;
}

CXTPMarkupContext::~CXTPMarkupContext()
{
    if (m_pHotElement)
        m_pHotElement->Release();
    delete m_pHandlers;
    for (auto& [strName, pDelegate] : m_mapDelegates)
        pDelegate->Release();
    // Fonts still held elsewhere no longer have a cache to leave.
    for (CXTPMarkupFont* pFont = m_pFonts; pFont; pFont = pFont->m_pNextChain)
        pFont->m_pMarkupContext = nullptr;
}

LONG CXTPMarkupContext::Release()
{
    LONG nCount = m_nRefCount.load();
    do
    {
        if (nCount == 0)
            return 0;
    } while (!m_nRefCount.compare_exchange_weak(nCount, nCount - 1));
    if (nCount - 1 == 0)
        delete this;
    return nCount - 1;
}

CXTPMarkupObject* CXTPMarkupContext::CreateObject(CXTPMarkupType* pType)
{
    CXTPMarkupObject* pObject = pType ? pType->CreateObject() : nullptr;
    if (CXTPMarkupInputElement* pElement = MarkupDynamicCast<CXTPMarkupInputElement>(pObject))
    {
        pElement->m_pMarkupContext = this;
        AddRef();
    }
    return pObject;
}

void CXTPMarkupContext::OnElementReleased(CXTPMarkupInputElement* pElement)
{
    if (m_pHotElement == pElement)
        m_pHotElement = nullptr;
    if (m_pActiveElement == pElement)
        m_pActiveElement = nullptr;
    // An element that goes while it holds the mouse takes its capture with it; the next button-up
    // or lost capture must not find it.
    if (m_pMouseCapture == pElement)
    {
        m_pMouseCapture = nullptr;
        if (m_hContextWnd && ::GetCapture() == m_hContextWnd)
            ::ReleaseCapture();
    }
    if (pElement->m_pMarkupContext == this)
    {
        pElement->m_pMarkupContext = nullptr;
        Release();
    }
}

BOOL CXTPMarkupContext::IsSameFont(const LOGFONTA& lf, const LOGFONTA& lfOther)
{
    if (lf.lfHeight != lfOther.lfHeight || lf.lfWeight != lfOther.lfWeight || lf.lfItalic != lfOther.lfItalic ||
        lf.lfQuality != lfOther.lfQuality)
        return FALSE;
    for (int i = 0; i < LF_FACESIZE; ++i)
    {
        const int a = std::tolower((unsigned char)lf.lfFaceName[i]);
        const int b = std::tolower((unsigned char)lfOther.lfFaceName[i]);
        if (a != b)
            return FALSE;
        if (!a)
            break;
    }
    return TRUE;
}

CXTPMarkupFont* CXTPMarkupContext::GetFont(const LOGFONTA* pLogFont)
{
    CXTPMarkupFont* pLast = nullptr;
    for (CXTPMarkupFont* pFont = m_pFonts; pFont; pFont = pFont->m_pNextChain)
    {
        if (IsSameFont(pFont->m_lf, *pLogFont))
        {
            pFont->AddRef();
            return pFont;
        }
        pLast = pFont;
    }
    CXTPMarkupFont* pFont = new CXTPMarkupFont();
    pFont->m_lf = *pLogFont;
    pFont->m_hFont = ::CreateFontIndirectA(pLogFont);
    pFont->m_pMarkupContext = this;
    if (pLast)
        pLast->m_pNextChain = pFont;
    else
        m_pFonts = pFont;
    return pFont;
}

void CXTPMarkupContext::RemoveFont(CXTPMarkupFont* pFont)
{
    for (CXTPMarkupFont** ppFont = &m_pFonts; *ppFont; ppFont = &(*ppFont)->m_pNextChain)
    {
        if (*ppFont == pFont)
        {
            *ppFont = pFont->m_pNextChain;
            pFont->m_pNextChain = nullptr;
            return;
        }
    }
}

void CXTPMarkupContext::OnInvalidateVisual(CXTPMarkupUIElement* pElement)
{
    if (!m_hContextWnd)
        return;
    const CRect rc = GetElementRect(pElement);
    ::InvalidateRect(m_hContextWnd, rc, FALSE);
}

void CXTPMarkupContext::OnInvalidateArrange(CXTPMarkupUIElement* /*pElement*/)
{
    if (m_hContextWnd)
        ::InvalidateRect(m_hContextWnd, NULL, FALSE);
}

CRect CXTPMarkupContext::GetElementRect(CXTPMarkupInputElement* pElement) const
{
    CXTPMarkupVisual* pVisual = MarkupDynamicCast<CXTPMarkupVisual>(pElement);
    CRect rc;
    if (pVisual)
    {
        rc.SetRect(0, 0, pVisual->GetRenderSize().cx, pVisual->GetRenderSize().cy);
    }
    else if (CXTPMarkupInline* pInline = MarkupDynamicCast<CXTPMarkupInline>(pElement))
    {
        // An inline's parts, in the text block that lays it out.
        CXTPMarkupObject* pHost = pInline->GetLogicalParent();
        while (pHost && !MarkupDynamicCast<CXTPMarkupTextBlock>(pHost))
            pHost = pHost->GetLogicalParent();
        if (!pHost)
            return CRect();
        pVisual = static_cast<CXTPMarkupTextBlock*>(pHost);
        rc = static_cast<CXTPMarkupTextBlock*>(pHost)->GetInlineRect(pInline);
    }
    else
    {
        return CRect();
    }
    for (; pVisual; pVisual = pVisual->GetVisualParent())
        rc.OffsetRect(pVisual->GetVisualOffset());
    return rc;
}

void CXTPMarkupContext::SetCapture(CXTPMarkupInputElement* pElement)
{
    m_pMouseCapture = pElement;
    if (m_hContextWnd)
        ::SetCapture(m_hContextWnd);
}

void CXTPMarkupContext::ReleaseCapture(CXTPMarkupInputElement* pElement)
{
    if (m_pMouseCapture != pElement)
        return;
    m_pMouseCapture = nullptr;
    if (m_hContextWnd && ::GetCapture() == m_hContextWnd)
        ::ReleaseCapture();
}

void CXTPMarkupContext::AddHandler(CXTPMarkupRoutedEvent* pEvent, CXTPMarkupDelegate* pDelegate)
{
    if (!pEvent || !pDelegate)
        return;
    if (!m_pHandlers)
        m_pHandlers = new CXTPMarkupEventHandlerMap();
    m_pHandlers->Add(pEvent, pDelegate);
}

void CXTPMarkupContext::RaiseEvent(CXTPMarkupObject* pSource, CXTPMarkupRoutedEventArgs* pArgs)
{
    if (m_pHandlers)
        m_pHandlers->Raise(pSource, pArgs);
}

CXTPMarkupDelegate* CXTPMarkupContext::LookupDelegate(LPCWSTR lpszName) const
{
    auto it = m_mapDelegates.find(lpszName ? lpszName : L"");
    return it == m_mapDelegates.end() ? nullptr : it->second;
}

void CXTPMarkupContext::SetDelegate(LPCWSTR lpszName, CXTPMarkupDelegate* pDelegate)
{
    if (!lpszName || !pDelegate)
        return;
    pDelegate->AddRef();
    CXTPMarkupDelegate*& pEntry = m_mapDelegates[lpszName];
    if (pEntry)
        pEntry->Release();
    pEntry = pDelegate;
}

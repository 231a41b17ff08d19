#include "toolkit/markup/XTPMarkupEntry.h"

#include "toolkit/markup/XTPMarkupContext.h"
#include "toolkit/markup/drawing/XTPMarkupDrawingContext.h"
#include "toolkit/markup/elements/XTPMarkupUIElement.h"

#include <new>

CXTPMarkupContext* XTPMarkupCreateContext(HWND hContextWnd)
{
    return new (std::nothrow) CXTPMarkupContext(hContextWnd);
}

void XTPMarkupReleaseContext(CXTPMarkupContext*& pContext)
{
    if (!pContext)
        return;
    pContext->Release();
    pContext = nullptr;
}

void XTPMarkupReleaseElement(CXTPMarkupUIElement*& pElement)
{
    if (!pElement)
        return;
    pElement->Release();
    pElement = nullptr;
}

CXTPMarkupUIElement* XTPMarkupParseText(CXTPMarkupContext* pContext, LPCSTR lpszMarkup)
{
    if (!pContext || !lpszMarkup)
        return nullptr;
    return pContext->Parse(lpszMarkup);
}

CXTPMarkupContext* XTPMarkupElementContext(CXTPMarkupUIElement* pElement)
{
    return pElement ? pElement->GetMarkupContext() : nullptr;
}

void XTPMarkupSetDefaultFont(CXTPMarkupContext* pContext, HFONT hFont, COLORREF clrText)
{
    if (!pContext)
        return;
    LOGFONTA lf = {};
    if (hFont && ::GetObject(hFont, sizeof(lf), &lf))
        pContext->SetDefaultLogFont(lf);
    if (clrText != (COLORREF)-1)
        pContext->SetDefaultForeground(clrText);
}

SIZE XTPMarkupMeasureElement(CXTPMarkupUIElement* pElement, int cxAvailable, int cyAvailable)
{
    if (!pElement)
        return SIZE{0, 0};
    CXTPMarkupDrawingContext dc;
    pElement->Measure(&dc, CSize(cxAvailable, cyAvailable));
    const CSize sz = pElement->GetDesiredSize();
    return SIZE{sz.cx, sz.cy};
}

void XTPMarkupRenderElement(CXTPMarkupUIElement* pElement, HDC hDC, LPCRECT lpRect)
{
    if (!pElement || !hDC || !lpRect)
        return;
    pElement->Arrange(CRect(*lpRect));
    CXTPMarkupDrawingContext dc(hDC);
    pElement->Render(&dc);
}

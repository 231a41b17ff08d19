/*
 * Wraps contexts and elements in null-checked free functions and forwards the same calls through
 * CMarkupEntry to callers that hold only the interface. A caller creates a context, sets its
 * defaults, parses a text, measures and renders the element, then releases both. The functions
 * keep no state between calls; what lasts is the entry object that XTPMarkupStartup installs.
 */
#include "toolkit/markup/XTPMarkupEntry.h"

#include "toolkit/common/XTPMarkupSlot.h"
#include "toolkit/markup/XTPMarkupContext.h"
#include "toolkit/markup/drawing/XTPMarkupDrawingContext.h"
#include "toolkit/markup/elements/XTPMarkupUIElement.h"

#include <new>

CXTPMarkupContext* XTPMarkupCreateContext(HWND hContextWnd)
{
    // The nothrow form turns only a failed allocation into null; an exception from the constructor
    // still reaches the caller.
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
    // Font and colour are set independently: a null font with RGB(255, 0, 0) changes the colour
    // alone. The context copies the description, so hFont stays the caller's. When GetObject
    // answers 0, the default font stays as it was.
    LOGFONTA lf = {};
    if (hFont && ::GetObject(hFont, sizeof(lf), &lf))
        pContext->SetDefaultLogFont(lf);
    // (COLORREF)-1 is 0xFFFFFFFF, which RGB never yields as its top byte is 0, so black (0) can
    // still be set.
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
    // Arrange comes first because it gives the element the rectangle that Render draws it in.
    pElement->Arrange(CRect(*lpRect));
    CXTPMarkupDrawingContext dc(hDC);
    pElement->Render(&dc);
}

namespace
{

// The entry as the layers below the engine reach it.
class CMarkupEntry : public CXTPMarkupEntryApi
{
public:
    CXTPMarkupContext* CreateContext(HWND hOwner) override { return XTPMarkupCreateContext(hOwner); }
    void ReleaseContext(CXTPMarkupContext*& pContext) override { XTPMarkupReleaseContext(pContext); }
    void ReleaseElement(CXTPMarkupUIElement*& pElement) override { XTPMarkupReleaseElement(pElement); }
    CXTPMarkupUIElement* ParseText(CXTPMarkupContext* pContext, LPCSTR lpszText) override
    {
        return XTPMarkupParseText(pContext, lpszText);
    }
    void SetDefaultFont(CXTPMarkupContext* pContext, HFONT hFont, COLORREF clrText) override
    {
        XTPMarkupSetDefaultFont(pContext, hFont, clrText);
    }
    SIZE MeasureElement(CXTPMarkupUIElement* pElement, int cxAvailable, int cyAvailable) override
    {
        return XTPMarkupMeasureElement(pElement, cxAvailable, cyAvailable);
    }
    void RenderElement(CXTPMarkupUIElement* pElement, HDC hDC, LPCRECT lpRect) override
    {
        XTPMarkupRenderElement(pElement, hDC, lpRect);
    }
};

} // namespace

void XTPMarkupStartup()
{
    // Lives to the end of the process, as the slot may be read until then.
    static CMarkupEntry s_entry;
    XTPSetMarkupEntryApi(&s_entry);
}

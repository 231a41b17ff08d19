/*
 * Supplies the measuring and drawing that set the special tip styles apart from the base tip
 * window. ShowTool calls CalcToolSize, which for rich text and mark-up also loads the text into
 * the renderer or parses it, and a later WM_PAINT calls DrawBackground and then DrawEntry, which
 * draws what that measuring left behind. Measuring must therefore come before drawing. A size of
 * (0, 0) means that no tip is shown. Other sizes include the margins and the 3 pixels on each side
 * that GetContentRect takes off again.
 */
#include "toolkit/common/tooltip/XTPToolTipContextLooks.h"

#include "toolkit/common/drawing/XTPColorManager.h"
#include "toolkit/common/drawing/XTPDrawHelpers.h"

#include "platform/win/ExDisp.h"

#include <cstdlib>

// ---- Luna ------------------------------------------------------------------------------------

void CXTPToolTipContext::CLunaToolTip::DrawBackground(CDC* pDC, TOOLITEM* /*pToolItem*/, CRect rc)
{
    // These two gradient colours serve every named scheme below, which then differ in the frame
    // colour only; the default branch replaces both.
    COLORREF clrFrom = RGB(255, 212, 151);
    COLORREF clrTo = RGB(255, 242, 200);
    COLORREF clrFrame;
    switch (XTPColorManager()->GetCurrentSystemTheme())
    {
    case xtpSystemThemeBlue:
    case xtpSystemThemeRoyale:
    case xtpSystemThemeAero:
        clrFrame = RGB(0, 0, 128);
        break;
    case xtpSystemThemeOlive:
        clrFrame = RGB(63, 93, 56);
        break;
    case xtpSystemThemeSilver:
        clrFrame = RGB(75, 75, 111);
        break;
    default:
        clrFrom = GetBackColor();
        clrTo = RGB(255, 255, 255);
        clrFrame = RGB(0, 0, 0);
        break;
    }
    XTPDrawHelpers()->GradientFill(pDC, rc, clrFrom, clrTo, FALSE);
    pDC->Draw3dRect(rc, clrFrame, clrFrame);
}

// ---- rich text -------------------------------------------------------------------------------

CSize CXTPToolTipContext::CRichEditToolTip::CalcToolSize(TOOLITEM* pToolItem)
{
    if (!pToolItem || pToolItem->strText.IsEmpty())
        return CSize(0, 0);

    // Text without formats of its own takes the tip's font and colour.
    CHARFORMATW cf = {};
    cf.cbSize = sizeof(cf);
    // The effects are in the mask while dwEffects is 0, so bold, italic and the others are
    // switched off explicitly rather than left as they were.
    cf.dwMask = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_PROTECTED | CFM_COLOR;
    cf.dwEffects = 0;
    cf.crTextColor = GetTextColor();
    LOGFONTA lf = {};
    if (::GetObject(GetTextFont(), sizeof(lf), &lf))
    {
        cf.dwMask |= CFM_FACE | CFM_SIZE;
        ::MultiByteToWideChar(CP_ACP, 0, lf.lfFaceName, -1, cf.szFaceName, LF_FACESIZE);
        cf.szFaceName[LF_FACESIZE - 1] = 0;
        // Twips of the font's size, whichever way its height is given.
        HDC hScreen = ::GetDC(NULL);
        // A twip is 1/1440 inch: a height of -11 at 96 dots per inch gives 11 * 1440 / 96 = 165
        // twips, or 8.25 points.
        cf.yHeight = ::MulDiv(std::abs(lf.lfHeight), 1440, ::GetDeviceCaps(hScreen, LOGPIXELSY));
        ::ReleaseDC(NULL, hScreen);
    }
    m_richRender.SetDefaultCharFormat(&cf);
    m_richRender.SetText(pToolItem->strText);

    CClientDC dc(this);
    CSize sz;
    m_richRender.GetTextExtent(&dc, sz, GetWidthLimit());
    return CSize(sz.cx + m_rcMargin.left + m_rcMargin.right + 6, sz.cy + m_rcMargin.top + m_rcMargin.bottom + 6);
}

// Ignores the tool and draws the text that CalcToolSize last put into m_richRender.
void CXTPToolTipContext::CRichEditToolTip::DrawEntry(CDC* pDC, TOOLITEM* /*pToolItem*/, CRect rc)
{
    const CRect rcContent = GetContentRect(rc);
    m_richRender.DrawText(pDC, rcContent);
}

// ---- mark-up ---------------------------------------------------------------------------------

CXTPToolTipContext::CMarkupToolTip::CMarkupToolTip(CXTPToolTipContext* pContext)
    : CXTPToolTipContextToolTip(pContext), m_pMarkup(XTPMarkupEntryApi())
{
    if (m_pMarkup)
        m_pMarkupContext = m_pMarkup->CreateContext(NULL);
}

// The element goes before the context it was parsed in.
CXTPToolTipContext::CMarkupToolTip::~CMarkupToolTip()
{
    if (m_pMarkup)
    {
        m_pMarkup->ReleaseElement(m_pUIElement);
        m_pMarkup->ReleaseContext(m_pMarkupContext);
    }
}

CSize CXTPToolTipContext::CMarkupToolTip::CalcToolSize(TOOLITEM* pToolItem)
{
    if (!m_pMarkup)
        return CalcPlainSize(pToolItem);
    // Every measuring starts by giving up the element of the previous text, so one element at most
    // is held.
    m_pMarkup->ReleaseElement(m_pUIElement);
    if (!pToolItem || pToolItem->strText.IsEmpty())
        return CSize(0, 0);
    m_pMarkup->SetDefaultFont(m_pMarkupContext, GetTextFont(), GetTextColor());
    m_pUIElement = m_pMarkup->ParseText(m_pMarkupContext, pToolItem->strText);
    // Text that does not parse is measured as plain text, and DrawEntry makes the same choice from
    // the null element, so size and drawing agree.
    if (!m_pUIElement)
        return CalcPlainSize(pToolItem);
    // Only the width is limited; the height may grow as far as the wrapped content needs.
    const SIZE sz = m_pMarkup->MeasureElement(m_pUIElement, GetWidthLimit(), 0x7FFFFFFF);
    return CSize(sz.cx + m_rcMargin.left + m_rcMargin.right + 6, sz.cy + m_rcMargin.top + m_rcMargin.bottom + 6);
}

void CXTPToolTipContext::CMarkupToolTip::DrawEntry(CDC* pDC, TOOLITEM* pToolItem, CRect rc)
{
    if (!m_pMarkup || !m_pUIElement)
    {
        DrawPlainEntry(pDC, pToolItem, rc);
        return;
    }
    const CRect rcContent = GetContentRect(rc);
    m_pMarkup->RenderElement(m_pUIElement, pDC->GetSafeHdc(), rcContent);
}

// ---- HTML ------------------------------------------------------------------------------------

CSize CXTPToolTipContext::CHTMLToolTip::CalcToolSize(TOOLITEM* /*pToolItem*/)
{
    // The browser is made on first use. The platform hosts no OLE controls, so none is ever made
    // here and no page is measured: no tip shows, which is how a tip window that cannot show its
    // text ends.
    if (!m_wndBrowser.GetSafeHwnd())
        m_wndBrowser.CreateControl(CLSID_WebBrowser, NULL, WS_VISIBLE | WS_CHILD, CRect(0, 0, 0, 0), this, kBrowserId);
    return CSize(0, 0);
}

void CXTPToolTipContext::CHTMLToolTip::DrawEntry(CDC* /*pDC*/, TOOLITEM* /*pToolItem*/, CRect /*rc*/) {}

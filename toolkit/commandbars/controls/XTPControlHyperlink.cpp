/*
 * Draws the caption as link text and turns a click into a call of OnExecute, which hands the
 * tooltip text to the shell instead of sending a command to the site. Measuring and drawing both
 * select the font from GetLinkFont, so the text fits the size reported.
 */
#include "toolkit/commandbars/controls/XTPControlHyperlink.h"

#include "toolkit/commandbars/bars/XTPCommandBar.h"
#include "toolkit/commandbars/paintmanager/XTPPaintManager.h"
#include "toolkit/common/drawing/XTPColorManager.h"
#include "toolkit/common/drawing/XTPDrawHelpers.h"
#include "toolkit/common/persistence/XTPPropExchange.h"

#include "platform/shell/ShellExecute.h"

IMPLEMENT_SERIAL(CXTPControlHyperlink, CXTPControl, VERSIONABLE_SCHEMA | XTP_SCHEMA_CURRENT)

namespace
{

// With DT_NOPREFIX an ampersand is drawn as a character, which matches GetTextExtent, where it
// counts as one.
constexpr UINT kLinkTextFormat = DT_SINGLELINE | DT_NOPREFIX;

} // namespace

CXTPControlHyperlink::CXTPControlHyperlink() : m_hCursorHand(::LoadCursor(NULL, IDC_HAND)) {}

CFont* CXTPControlHyperlink::GetLinkFont() const
{
    if (CXTPPaintManager* pPaintManager = GetPaintManager())
        return pPaintManager->GetRegularFont();
    return CFont::FromHandle((HFONT)::GetStockObject(DEFAULT_GUI_FONT));
}

CSize CXTPControlHyperlink::GetSize(CDC* pDC)
{
    if (!pDC)
    {
        // Without a device context the text is measured on the screen's, by one further call.
        CClientDC dcScreen(nullptr);
        return GetSize(&dcScreen);
    }
    CXTPFontDC font(pDC, GetLinkFont());
    return pDC->GetTextExtent(GetCaption());
}

void CXTPControlHyperlink::Draw(CDC* pDC)
{
    COLORREF clrText;
    if (!GetEnabled())
        clrText = XTPColorManager()->GetColor(COLOR_GRAYTEXT);
    else
        clrText = GetSelected() ? RGB(255, 0, 0) : RGB(0, 0, 255);
    CRect rc = GetRect();
    CXTPFontDC font(pDC, GetLinkFont());
    if (XTPIsControlInRibbonCaption(this))
    {
        // The colour goes in as an argument here, so the context's own colour and mode stay
        // untouched.
        GetPaintManager()->DrawTextComposited(pDC, GetCaption(), rc, kLinkTextFormat, clrText);
        return;
    }
    const COLORREF clrOld = pDC->SetTextColor(clrText);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    pDC->DrawText(GetCaption(), rc, kLinkTextFormat);
    // The caller goes on using this context, so its mode and colour are put back.
    pDC->SetBkMode(nOldMode);
    pDC->SetTextColor(clrOld);
}

void CXTPControlHyperlink::OnMouseMove(CPoint /*point*/)
{
    if (m_hCursorHand)
        ::SetCursor(m_hCursorHand);
}

void CXTPControlHyperlink::OnClick(BOOL bKeyboard, CPoint pt)
{
    // Tested before the enabled state, so a disabled link can still be dragged.
    if (IsCustomizeMode())
    {
        if (m_pParent)
        {
            m_pParent->SetPopuped(-1);
            m_pParent->SetSelected(-1);
        }
        CustomizeStartDrag(pt);
        return;
    }
    if (!GetEnabled())
        return;
    OnExecute();
    (void)bKeyboard;
}

void CXTPControlHyperlink::OnExecute()
{
    ::ShellExecute(NULL, _T("open"), GetTooltip(), NULL, NULL, SW_SHOW);
}

/*
 * Keeps a parsed form of a label's caption and lets it measure and draw the label. A caption
 * change, a copy and a load each parse the caption again. Measuring and drawing both set the
 * default font on the context first, so that the size belongs to the text as drawn. Without an
 * engine or a parsed element, each of the two falls back to the plain label.
 */
#include "toolkit/commandbars/controls/XTPControlMarkupLabel.h"

#include "toolkit/commandbars/paintmanager/XTPPaintManager.h"
#include "toolkit/common/XTPMarkupSlot.h"
#include "toolkit/common/persistence/XTPPropExchange.h"

IMPLEMENT_SERIAL(CXTPControlMarkupLabel, CXTPControlLabel, VERSIONABLE_SCHEMA | XTP_SCHEMA_CURRENT)

namespace
{

// The space the element is measured in: unlimited both ways.
constexpr int kUnlimited = 0x7FFFFFFF;

} // namespace

CXTPControlMarkupLabel::CXTPControlMarkupLabel() = default;

CXTPControlMarkupLabel::~CXTPControlMarkupLabel()
{
    ReleaseMarkupElement();
}

void CXTPControlMarkupLabel::ReleaseMarkupElement()
{
    // With no engine to hand the objects back to, the pointers are only dropped.
    CXTPMarkupEntryApi* pApi = XTPMarkupEntryApi();
    if (!pApi)
    {
        m_pMarkupElement = nullptr;
        m_pMarkupContext = nullptr;
        return;
    }
    // The element goes first, while the context it was parsed in still exists.
    if (m_pMarkupElement)
        pApi->ReleaseElement(m_pMarkupElement);
    if (m_pMarkupContext)
        pApi->ReleaseContext(m_pMarkupContext);
    m_pMarkupElement = nullptr;
    m_pMarkupContext = nullptr;
}

void CXTPControlMarkupLabel::UpdateMarkupElement()
{
    ReleaseMarkupElement();
    CXTPMarkupEntryApi* pApi = XTPMarkupEntryApi();
    if (!pApi)
        return;
    m_pMarkupContext = pApi->CreateContext(NULL);
    if (!m_pMarkupContext)
        return;
    m_pMarkupElement = pApi->ParseText(m_pMarkupContext, GetCaption());
    // A caption that does not parse leaves a plain label, and nothing to keep the context for.
    if (!m_pMarkupElement)
        pApi->ReleaseContext(m_pMarkupContext);
}

void CXTPControlMarkupLabel::OnCaptionChanged()
{
    UpdateMarkupElement();
    CXTPControlLabel::OnCaptionChanged();
}

void CXTPControlMarkupLabel::Copy(CXTPControl* pControl, BOOL bRecursive)
{
    // The base copy comes first: the element is not shared with the source but parsed here, from
    // the caption this control has by then.
    CXTPControlLabel::Copy(pControl, bRecursive);
    UpdateMarkupElement();
}

void CXTPControlMarkupLabel::DoPropExchange(CXTPPropExchange* pPX)
{
    CXTPControlLabel::DoPropExchange(pPX);
    if (pPX->IsLoading())
        UpdateMarkupElement();
}

HFONT CXTPControlMarkupLabel::GetMarkupFont() const
{
    if (CXTPPaintManager* pPaintManager = GetPaintManager())
        return (HFONT)pPaintManager->GetRegularFont()->GetSafeHandle();
    return (HFONT)::GetStockObject(DEFAULT_GUI_FONT);
}

CSize CXTPControlMarkupLabel::GetSize(CDC* pDC)
{
    CXTPMarkupEntryApi* pApi = XTPMarkupEntryApi();
    if (!m_pMarkupElement || !pApi)
        return CXTPControlLabel::GetSize(pDC);
    // This must be the font that Draw sets, or the text would not fit the size returned here.
    pApi->SetDefaultFont(m_pMarkupContext, GetMarkupFont(), (COLORREF)-1);
    return pApi->MeasureElement(m_pMarkupElement, kUnlimited, kUnlimited);
}

void CXTPControlMarkupLabel::Draw(CDC* pDC)
{
    CXTPMarkupEntryApi* pApi = XTPMarkupEntryApi();
    CXTPPaintManager* pPaintManager = GetPaintManager();
    // Unlike GetSize, drawing also needs a paint manager, which supplies the text colour.
    if (!m_pMarkupElement || !pApi || !pPaintManager)
    {
        CXTPControlLabel::Draw(pDC);
        return;
    }
    pApi->SetDefaultFont(m_pMarkupContext, GetMarkupFont(), pPaintManager->GetControlTextColor(this));
    const CRect rc = GetRect();
    pApi->RenderElement(m_pMarkupElement, pDC->GetSafeHdc(), rc);
}

/*
 * Supplies the pieces of formatted text that a text block lays out: runs, line breaks, spans and
 * embedded elements. The layout finds the leaves with GetFirstInline and NextInline, steps through
 * the positions of a leaf with GetFirstPosition and NextPosition, and asks it to measure, arrange
 * and draw ranges between two positions. PrepareFont has to run before a run is measured, because
 * it chooses the font and the descent that the later calls use. Parsed content comes in through
 * SetContentObject, which takes over the caller's reference and either stores the object or
 * releases it and throws.
 */
#include "toolkit/markup/text/XTPMarkupInline.h"

#include "toolkit/common/system/XTPSystemHelpers.h"
#include "toolkit/markup/parser/XTPMarkupBuilder.h"
#include "toolkit/markup/XTPMarkupContext.h"
#include "toolkit/markup/core/XTPMarkupDependencyProperty.h"
#include "toolkit/markup/drawing/XTPMarkupDrawingContext.h"
#include "toolkit/markup/values/XTPMarkupEnum.h"
#include "toolkit/markup/values/XTPMarkupFont.h"
#include "toolkit/markup/values/XTPMarkupInt.h"
#include "toolkit/markup/core/XTPMarkupString.h"
#include "toolkit/markup/core/XTPMarkupType.h"
#include "toolkit/markup/elements/XTPMarkupUIElement.h"

CXTPMarkupDependencyProperty* CXTPMarkupInline::m_pBaselineAlignmentProperty = nullptr;

IMPLEMENT_MARKUPCLASS(nullptr, CXTPMarkupInline, CXTPMarkupTextElement, &CXTPMarkupInline::RegisterMarkupClass)

void CXTPMarkupInline::RegisterMarkupClass()
{
    // The alignment moves a part up or down within a line whose size is already known, so a change
    // asks for a new arrange and not for a new measure.
    m_pBaselineAlignmentProperty = CXTPMarkupDependencyProperty::Register(
        L"BaselineAlignment", CXTPMarkupEnum::GetMarkupType(), GetMarkupType(),
        new CXTPMarkupPropertyMetadata(nullptr, &CXTPMarkupBuilder::ConvertBaselineAlignment,
                                       CXTPMarkupPropertyMetadata::flagAffectsArrange));
}

CXTPMarkupInline::CXTPMarkupInline() = default;

CXTPMarkupInline* CXTPMarkupInline::GetFirstInline() const
{
    // The walk over the leaves hands out objects that the layout then changes, through PrepareFont
    // for example, hence the cast from a const method.
    return const_cast<CXTPMarkupInline*>(this);
}

// An inline of the base kind has no positions. The layout sees positionEnd at once and makes no
// part for it, which is how an empty span takes up no room.
int CXTPMarkupInline::GetFirstPosition() const
{
    return positionEnd;
}

void CXTPMarkupInline::NextPosition(int& nPosition) const
{
    nPosition = positionEnd;
}

BOOL CXTPMarkupInline::IsWordBreak(int /*nPosition*/) const
{
    return FALSE;
}

BOOL CXTPMarkupInline::IsLineBreak(int /*nPosition*/) const
{
    return FALSE;
}

BOOL CXTPMarkupInline::IsWhiteSpace(int /*nPosition*/) const
{
    return FALSE;
}

void CXTPMarkupInline::ArrangePart(CRect /*rcFinalRect*/, int /*nFrom*/, int /*nTo*/) {}

CSize CXTPMarkupInline::MeasurePart(CXTPMarkupDrawingContext* /*pDC*/, int /*nFrom*/, int /*nTo*/)
{
    return CSize(0, 0);
}

void CXTPMarkupInline::RenderPart(CXTPMarkupDrawingContext* /*pDC*/, CRect /*rc*/, int /*nFrom*/, int /*nTo*/) {}

void CXTPMarkupInline::PrepareFont(CXTPMarkupDrawingContext* /*pDC*/) {}

int CXTPMarkupInline::GetDescent() const
{
    return 0;
}

// The text block has already found the point inside one of this inline's parts, so the point isn't
// tested again.
CXTPMarkupInputElement* CXTPMarkupInline::InputHitTest(CPoint /*point*/)
{
    return this;
}

int CXTPMarkupInline::GetBaselineAlignment() const
{
    CXTPMarkupEnum* pValue = MarkupDynamicCast<CXTPMarkupEnum>(GetValue(m_pBaselineAlignmentProperty));
    return pValue ? (int)*pValue : baselineBaseline;
}

// Runs.

CXTPMarkupDependencyProperty* CXTPMarkupRun::m_pTextProperty = nullptr;

IMPLEMENT_MARKUPCLASS(L"Run", CXTPMarkupRun, CXTPMarkupInline, &CXTPMarkupRun::RegisterMarkupClass)

void CXTPMarkupRun::RegisterMarkupClass()
{
    m_pTextProperty = CXTPMarkupDependencyProperty::Register(
        L"Text", CXTPMarkupString::GetMarkupType(), GetMarkupType(),
        new CXTPMarkupPropertyMetadata(nullptr, CXTPMarkupPropertyMetadata::flagAffectsMeasure));
}

CXTPMarkupRun::CXTPMarkupRun() = default;

CXTPMarkupRun::~CXTPMarkupRun()
{
    // The run holds one reference to its font, the one PrepareFont got from the context.
    if (m_pFont)
        m_pFont->Release();
}

LPCWSTR CXTPMarkupRun::GetText() const
{
    CXTPMarkupString* pText = MarkupDynamicCast<CXTPMarkupString>(GetValue(m_pTextProperty));
    // An unset text reads as an empty string, so callers can add an offset to the result without
    // testing for null.
    return pText ? pText->GetBuffer() : L"";
}

int CXTPMarkupRun::GetTextLength() const
{
    CXTPMarkupString* pText = MarkupDynamicCast<CXTPMarkupString>(GetValue(m_pTextProperty));
    return pText ? pText->GetLength() : 0;
}

void CXTPMarkupRun::SetText(LPCWSTR lpszText)
{
    SetValue(m_pTextProperty, lpszText ? CXTPMarkupString::CreateValue(lpszText) : nullptr);
}

// A string goes into the property as it is. SetValue takes over the reference, so there is neither
// an AddRef nor a Release here. Other content is left to the base class.
void CXTPMarkupRun::SetContentObject(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pContent)
{
    if (MarkupDynamicCast<CXTPMarkupString>(pContent))
    {
        SetValue(m_pTextProperty, pContent);
        return;
    }
    CXTPMarkupInline::SetContentObject(pBuilder, pContent);
}

BOOL CXTPMarkupRun::HasContentObject() const
{
    // This asks for a value and not for characters: a run whose text was set to an empty string
    // has content, though its length is 0.
    return GetValue(m_pTextProperty) != nullptr;
}

int CXTPMarkupRun::GetFirstPosition() const
{
    // Empty text has no first position, not even the one at the terminating zero, so the layout
    // skips the run after preparing its font.
    return GetTextLength() > 0 ? 0 : positionEnd;
}

WCHAR CXTPMarkupRun::GetCharacter(int nPosition) const
{
    CXTPMarkupString* pText = MarkupDynamicCast<CXTPMarkupString>(GetValue(m_pTextProperty));
    // The position equal to the length is valid for the layout but has no character. The 0
    // returned there is neither a space nor a break, so the three tests below answer FALSE.
    return pText && nPosition >= 0 && nPosition < pText->GetLength() ? pText->GetBuffer()[nPosition] : 0;
}

// The text "ab" gives 0, 1, 2 and then positionEnd. The stop at 2, the length, matters: the layout
// ends its part at the current position, and without that stop the last character would be left
// out.
void CXTPMarkupRun::NextPosition(int& nPosition) const
{
    CXTPMarkupString* pText = MarkupDynamicCast<CXTPMarkupString>(GetValue(m_pTextProperty));
    const int nLength = pText ? pText->GetLength() : 0;
    if (nPosition < 0 || nPosition >= nLength)
    {
        nPosition = positionEnd;
        return;
    }
    // pText can't be null here, since a null text has length 0 and has returned above.
    LPCWSTR lpszText = pText->GetBuffer();
    // A part never ends between the halves of a surrogate pair.
    if (lpszText[nPosition] >= 0xD800 && lpszText[nPosition] <= 0xDBFF && nPosition + 1 < nLength &&
        lpszText[nPosition + 1] >= 0xDC00 && lpszText[nPosition + 1] <= 0xDFFF)
        nPosition += 2;
    else
        nPosition += 1;
}

BOOL CXTPMarkupRun::IsWordBreak(int nPosition) const
{
    const WCHAR ch = GetCharacter(nPosition);
    // The break lies before the character: "ab cd" breaks at 2, so the word "ab" is the range 0 to
    // 2 and the space leads the next part.
    return ch == ' ' || ch == '\t' || ch == '\n';
}

BOOL CXTPMarkupRun::IsLineBreak(int nPosition) const
{
    return GetCharacter(nPosition) == '\n';
}

// A newline is left out, unlike in IsWordBreak. The layout uses this test to drop spaces at the
// start of a line, and line breaks are dealt with on their own.
BOOL CXTPMarkupRun::IsWhiteSpace(int nPosition) const
{
    const WCHAR ch = GetCharacter(nPosition);
    return ch == ' ' || ch == '\t';
}

CSize CXTPMarkupRun::MeasurePart(CXTPMarkupDrawingContext* pDC, int nFrom, int nTo)
{
    // The context may still hold the font of another run, so the run's own is selected before
    // measuring and again before drawing.
    pDC->SetFont(m_pFont);
    const int nLength = GetTextLength();
    if (nFrom < 0 || nTo < 0 || nFrom > nLength || nTo > nLength || nTo < nFrom)
        return CSize(0, 0);
    // The height of a space gives a line that holds no characters the height of its font. The
    // placeholder for an empty line and the part after a final newline both depend on it.
    if (nFrom == nTo)
        return CSize(0, pDC->GetTextExtent(L" ", 1).cy);
    return pDC->GetTextExtent(GetText() + nFrom, nTo - nFrom);
}

void CXTPMarkupRun::RenderPart(CXTPMarkupDrawingContext* pDC, CRect rc, int nFrom, int nTo)
{
    pDC->SetFont(m_pFont);
    const int nLength = GetTextLength();
    // An empty range is refused here, while MeasurePart gives it a height: there is nothing to
    // draw.
    if (nFrom < 0 || nTo < 0 || nFrom > nLength || nTo > nLength || nTo <= nFrom)
        return;
    pDC->DrawTextLine(GetText() + nFrom, (UINT)(nTo - nFrom), rc);
}

// Starts from the context's default LOGFONT, overwrites the fields for which a property has a
// value, and fetches a font when the result differs from the one held. The layout calls this
// before it asks for positions or sizes.
void CXTPMarkupRun::PrepareFont(CXTPMarkupDrawingContext* pDC)
{
    // Without a context there is no default font to build on: the DC's own font is used.
    if (!m_pMarkupContext)
    {
        if (m_pFont)
            m_pFont->Release();
        m_pFont = nullptr;
    }
    else
    {
        LOGFONTA lf = m_pMarkupContext->GetDefaultLogFont();
        // GDI reads a negative height as the height of the characters without the internal
        // leading, so a size of 12 becomes -12.
        if (CXTPMarkupInt* pSize = MarkupDynamicCast<CXTPMarkupInt>(GetValue(m_pFontSizeProperty)))
            lf.lfHeight = -(int)*pSize;
        if (CXTPMarkupEnum* pWeight = MarkupDynamicCast<CXTPMarkupEnum>(GetValue(m_pFontWeightProperty)))
            lf.lfWeight = (int)*pWeight;
        if (CXTPMarkupEnum* pStyle = MarkupDynamicCast<CXTPMarkupEnum>(GetValue(m_pFontStyleProperty)))
            lf.lfItalic = (int)*pStyle != 0;
        // The quality is applied when the system reports support for it. Otherwise the default
        // font's quality stays.
        CXTPMarkupEnum* pQuality = MarkupDynamicCast<CXTPMarkupEnum>(GetValue(m_pFontQualityProperty));
        if (pQuality && XTPOSVersionInfo()->IsClearTypeTextQualitySupported())
            lf.lfQuality = (BYTE)(int)*pQuality;
        if (CXTPMarkupString* pFamily = MarkupDynamicCast<CXTPMarkupString>(GetValue(m_pFontFamilyProperty)))
        {
            // At most LF_FACESIZE - 1, that is 31, characters are copied, which leaves room for
            // the zero. The zero must be written, because the rest of the default font's name is
            // still in the buffer.
            int i = 0;
            for (; i < pFamily->GetLength() && i < LF_FACESIZE - 1; ++i)
                lf.lfFaceName[i] = (char)pFamily->GetBuffer()[i];
            lf.lfFaceName[i] = 0;
        }
        // Layout passes repeat this for unchanged runs, so a font with the same description is
        // kept instead of being fetched again.
        if (!m_pFont || !CXTPMarkupContext::IsSameFont(m_pFont->m_lf, lf))
        {
            CXTPMarkupFont* pFont = m_pMarkupContext->GetFont(&lf);
            if (m_pFont)
                m_pFont->Release();
            m_pFont = pFont;
        }
    }
    // The font must be selected first, because GetTextMetrics describes whatever the device
    // context holds. The descent is kept for GetDescent, which the layout reads with each
    // measurement to line up baselines.
    pDC->SetFont(m_pFont);
    TEXTMETRICA tm = {};
    ::GetTextMetricsA(pDC->GetSafeHdc(), &tm);
    m_nDescent = tm.tmDescent;
}

BOOL CXTPMarkupRun::GetLogFont(LOGFONTA* pLogFont) const
{
    if (!m_pFont || !pLogFont)
        return FALSE;
    *pLogFont = m_pFont->m_lf;
    return TRUE;
}

// A line break is a run whose text is a newline, so the layout treats it like a newline inside any
// other run. Its positions are 0, where IsLineBreak is TRUE, then 1, then positionEnd.
IMPLEMENT_MARKUPCLASS(L"LineBreak", CXTPMarkupLineBreak, CXTPMarkupRun, nullptr)

CXTPMarkupLineBreak::CXTPMarkupLineBreak()
{
    SetValueOfNewElement(m_pTextProperty, CXTPMarkupString::CreateValue(L"\n"));
}

// The collection of inlines.

IMPLEMENT_MARKUPCLASS(nullptr, CXTPMarkupInlineCollection, CXTPMarkupCollection, nullptr)

CXTPMarkupInlineCollection::CXTPMarkupInlineCollection() : CXTPMarkupCollection(CXTPMarkupInline::GetMarkupType()) {}

// The index is a shortcut for NextInline. It is noted at this moment and can go stale when the
// collection changes, so it must be compared with the collection before use.
void CXTPMarkupInlineCollection::OnItemAdded(CXTPMarkupObject* pItem, int nIndex)
{
    static_cast<CXTPMarkupInline*>(pItem)->m_nIndex = nIndex;
}

// Climbs with a loop instead of recursion. For a span holding A and B followed by C, the step
// after B finds no sibling, moves up to the span, and finds C as the span's sibling.
CXTPMarkupInline* CXTPMarkupInlineCollection::NextInline(const CXTPMarkupInline* pInline)
{
    while (pInline)
    {
        // The parent of an inline is the collection and not the span; the collection's own parent
        // is the span or the text block.
        CXTPMarkupInlineCollection* pCollection =
            MarkupDynamicCast<CXTPMarkupInlineCollection>(pInline->GetLogicalParent());
        if (!pCollection)
            return nullptr;
        // The index kept when it was added, unless the collection changed since.
        int nIndex = pInline->GetIndex();
        if (nIndex < 0 || nIndex >= pCollection->GetCount() || pCollection->GetItem(nIndex) != pInline)
        {
            // A stale index is replaced by a search from the end. An inline that its parent
            // collection no longer holds has no successor.
            for (nIndex = pCollection->GetCount() - 1; nIndex >= 0 && pCollection->GetItem(nIndex) != pInline;)
                --nIndex;
            if (nIndex < 0)
                return nullptr;
        }
        if (nIndex + 1 < pCollection->GetCount())
            return pCollection->GetItem(nIndex + 1)->GetFirstInline();
        // A text block isn't a span, so the cast gives null there and the loop ends.
        pInline = MarkupDynamicCast<CXTPMarkupSpan>(pCollection->GetLogicalParent());
    }
    return nullptr;
}

namespace
{

// A new object of the class, made through the owner's context when it has one.
template <class T>
T* CreateInOwnerContext(CXTPMarkupObject* pOwner)
{
    CXTPMarkupInputElement* pElement = MarkupDynamicCast<CXTPMarkupInputElement>(pOwner);
    CXTPMarkupContext* pContext = pElement ? pElement->GetMarkupContext() : nullptr;
    // Through the type's creator either way, which tells a style walk of the new object.
    return static_cast<T*>(pContext ? pContext->CreateObject(T::GetMarkupType()) : T::GetMarkupType()->CreateObject());
}

} // namespace

// Owns pContent from here on: a string passes to the new run, an element to its container, an
// inline to the collection, and a refused object is released before the throw. Null is ignored.
void CXTPMarkupInlineCollection::SetContentObject(CXTPMarkupBuilder* /*pBuilder*/, CXTPMarkupObject* pContent)
{
    if (!pContent)
        return;
    if (CXTPMarkupString* pString = MarkupDynamicCast<CXTPMarkupString>(pContent))
    {
        // Taken before the run is made, so that the comparison below shows whether making it
        // raised the count.
        const UINT nStyledObjects = CXTPMarkupType::GetStyledObjectCount();
        CXTPMarkupRun* pRun = CreateInOwnerContext<CXTPMarkupRun>(GetLogicalParent());
        pRun->SetValueOfNewElement(CXTPMarkupRun::m_pTextProperty, pString);
        // A run made for a text, as the builder marks an element: the style walk after a build passes
        // over it (most of a text's runs) unless making it counted for styling.
        if (nStyledObjects == CXTPMarkupType::GetStyledObjectCount())
            pRun->SetNothingToStyle();
        Add(pRun);
        return;
    }
    if (CXTPMarkupUIElement* pElement = MarkupDynamicCast<CXTPMarkupUIElement>(pContent))
    {
        CXTPMarkupInlineUIContainer* pContainer = CreateInOwnerContext<CXTPMarkupInlineUIContainer>(GetLogicalParent());
        pContainer->SetChild(pElement);
        Add(pContainer);
        return;
    }
    if (MarkupDynamicCast<CXTPMarkupInline>(pContent))
    {
        Add(pContent);
        return;
    }
    // The type is read before the release, which may destroy the object, because the message still
    // needs the class name.
    CXTPMarkupType* pContentType = pContent->GetType();
    // The message names the span or text block the content was written in, and the collection
    // itself if it has no parent.
    CXTPMarkupObject* pOwner = GetLogicalParent() ? GetLogicalParent() : this;
    pContent->Release();
    CXTPMarkupBuilder::ThrowBuilderException(
        L"'%ls' object cannot be added to '%ls'. Object cannot be converted to type 'CXTPMarkupInline'",
        {pContentType->GetClassName(), pOwner->GetType()->GetClassName()});
}

// Spans.

IMPLEMENT_MARKUPCLASS(L"Span", CXTPMarkupSpan, CXTPMarkupInline, nullptr)

CXTPMarkupSpan::CXTPMarkupSpan() : m_pInlines(new CXTPMarkupInlineCollection())
{
    // NextInline follows this link to get from the last inline of the span back to the span and
    // its next sibling.
    m_pInlines->SetLogicalParent(this);
}

CXTPMarkupSpan::~CXTPMarkupSpan()
{
    m_pInlines->Release();
}

CXTPMarkupInline* CXTPMarkupSpan::GetFirstInline() const
{
    // An empty span stands as a leaf of its own. It has no positions and adds no part, but
    // NextInline can carry on from it.
    if (m_pInlines->GetCount() == 0)
        return CXTPMarkupInline::GetFirstInline();
    return m_pInlines->GetItem(0)->GetFirstInline();
}

void CXTPMarkupSpan::SetContentObject(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pContent)
{
    m_pInlines->SetContentObject(pBuilder, pContent);
}

BOOL CXTPMarkupSpan::HasContentObject() const
{
    return m_pInlines->GetCount() > 0;
}

// The one logical child is the collection; the inlines are reached through it.
CXTPMarkupObject* CXTPMarkupSpan::GetLogicalChild(int nIndex) const
{
    return nIndex == 0 ? m_pInlines : nullptr;
}

IMPLEMENT_MARKUPCLASS(L"Bold", CXTPMarkupBold, CXTPMarkupSpan, nullptr)

CXTPMarkupBold::CXTPMarkupBold()
{
    // The weight is set on the span, and the runs inside see it when PrepareFont reads their
    // inherited properties.
    SetValueOfNewElement(m_pFontWeightProperty, CXTPMarkupEnum::CreateValue(FW_BOLD));
}

IMPLEMENT_MARKUPCLASS(L"Italic", CXTPMarkupItalic, CXTPMarkupSpan, nullptr)

CXTPMarkupItalic::CXTPMarkupItalic()
{
    SetValueOfNewElement(m_pFontStyleProperty, CXTPMarkupEnum::CreateValue(fontStyleItalic));
}

IMPLEMENT_MARKUPCLASS(L"Underline", CXTPMarkupUnderline, CXTPMarkupSpan, nullptr)

CXTPMarkupUnderline::CXTPMarkupUnderline()
{
    // The text block looks up which object set this value and draws the line in that object's
    // foreground, so the underline keeps the span's colour even over runs coloured differently.
    SetValueOfNewElement(m_pTextDecorationsProperty, CXTPMarkupEnum::CreateValue(textDecorationsUnderline));
}

// Elements in the text.

IMPLEMENT_MARKUPCLASS(L"InlineUIContainer", CXTPMarkupInlineUIContainer, CXTPMarkupInline, nullptr)

CXTPMarkupInlineUIContainer::CXTPMarkupInlineUIContainer() = default;

CXTPMarkupInlineUIContainer::CXTPMarkupInlineUIContainer(CXTPMarkupUIElement* pElement)
{
    SetChild(pElement);
}

CXTPMarkupInlineUIContainer::~CXTPMarkupInlineUIContainer()
{
    // Clears the child's parent link as well as releasing it, so a child that someone else still
    // holds doesn't point to a destroyed container.
    SetChild(nullptr);
}

void CXTPMarkupInlineUIContainer::SetChild(CXTPMarkupUIElement* pElement)
{
    if (m_pChild)
    {
        // The link is cleared only while it still leads here, since the child may have been given
        // another parent in the meantime.
        if (m_pChild->GetLogicalParent() == this)
            m_pChild->SetLogicalParent(nullptr);
        m_pChild->Release();
    }
    m_pChild = pElement;
    if (m_pChild)
        m_pChild->SetLogicalParent(this);
}

CXTPMarkupObject* CXTPMarkupInlineUIContainer::GetLogicalChild(int nIndex) const
{
    return nIndex == 0 ? m_pChild : nullptr;
}

void CXTPMarkupInlineUIContainer::SetContentObject(CXTPMarkupBuilder* /*pBuilder*/, CXTPMarkupObject* pContent)
{
    if (!pContent)
        return;
    if (CXTPMarkupUIElement* pElement = MarkupDynamicCast<CXTPMarkupUIElement>(pContent))
    {
        SetChild(pElement);
        return;
    }
    CXTPMarkupType* pContentType = pContent->GetType();
    pContent->Release();
    CXTPMarkupBuilder::ThrowBuilderException(
        L"'%ls' object cannot be added to '%ls'. Object cannot be converted to type 'CXTPMarkupUIElement'",
        {pContentType->GetClassName(), GetType()->GetClassName()});
}

// Position 0 is before the element and 1 is after it, so the element is the single range from 0 to
// 1 and can't be split. Without a child there are no positions.
int CXTPMarkupInlineUIContainer::GetFirstPosition() const
{
    return m_pChild ? 0 : positionEnd;
}

void CXTPMarkupInlineUIContainer::NextPosition(int& nPosition) const
{
    nPosition = nPosition == 0 ? 1 : positionEnd;
}

BOOL CXTPMarkupInlineUIContainer::IsWordBreak(int nPosition) const
{
    // A line may break on either side of the element, so it is never joined to the word before or
    // after it.
    return nPosition == 0 || nPosition == 1;
}

void CXTPMarkupInlineUIContainer::ArrangePart(CRect rcFinalRect, int nFrom, int /*nTo*/)
{
    if (m_pChild && nFrom == 0)
        m_pChild->Arrange(rcFinalRect);
}

CSize CXTPMarkupInlineUIContainer::MeasurePart(CXTPMarkupDrawingContext* pDC, int nFrom, int /*nTo*/)
{
    if (!m_pChild || nFrom != 0)
        return CSize(0, 0);
    // The child is offered a large fixed size and not the room left on the line, so its size
    // doesn't depend on where it lands in the text.
    m_pChild->Measure(pDC, CSize(32000, 32000));
    return m_pChild->GetDesiredSize();
}

// The rectangle isn't needed, because ArrangePart has already placed the child.
void CXTPMarkupInlineUIContainer::RenderPart(CXTPMarkupDrawingContext* pDC, CRect /*rc*/, int nFrom, int /*nTo*/)
{
    if (m_pChild && nFrom == 0)
        m_pChild->Render(pDC);
}

CXTPMarkupInputElement* CXTPMarkupInlineUIContainer::InputHitTest(CPoint point)
{
    CXTPMarkupInputElement* pHit = m_pChild ? m_pChild->InputHitTest(point) : nullptr;
    return pHit ? pHit : this;
}

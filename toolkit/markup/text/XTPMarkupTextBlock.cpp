/*
 * Lays out inline content as lines of parts, places the parts, draws them and finds them again by
 * point or by inline. MeasureOverride calls Layout, where CLayout fills m_arrLines with parts at
 * unaligned positions. ArrangeOverride then gives each part an offset for alignment, padding and
 * baseline, so it needs a finished layout. Drawing, hit testing and GetInlineRect read the
 * resulting rectangles. The lines are kept between passes together with the width they were made
 * for, and InvalidateMeasureOverride makes them stale. Setting the Text property replaces the
 * inlines with a single run.
 */
#include "toolkit/markup/text/XTPMarkupTextBlock.h"

#include "toolkit/markup/drawing/XTPMarkupBrush.h"
#include "toolkit/markup/XTPMarkupContext.h"
#include "toolkit/markup/core/XTPMarkupDependencyProperty.h"
#include "toolkit/markup/drawing/XTPMarkupDrawingContext.h"
#include "toolkit/markup/values/XTPMarkupEnum.h"
#include "toolkit/markup/text/XTPMarkupInline.h"
#include "toolkit/markup/core/XTPMarkupString.h"
#include "toolkit/markup/values/XTPMarkupThickness.h"
#include "toolkit/markup/core/XTPMarkupType.h"
#include "toolkit/markup/parser/XTPMarkupBuilder.h"

#include <algorithm>
#include <deque>

CXTPMarkupDependencyProperty* CXTPMarkupTextBlock::m_pBackgroundProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupTextBlock::m_pForegroundProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupTextBlock::m_pFontSizeProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupTextBlock::m_pFontWeightProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupTextBlock::m_pFontFamilyProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupTextBlock::m_pFontStyleProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupTextBlock::m_pTextDecorationsProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupTextBlock::m_pFontQualityProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupTextBlock::m_pTextWrappingProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupTextBlock::m_pTextTrimmingProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupTextBlock::m_pTextAlignmentProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupTextBlock::m_pPaddingProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupTextBlock::m_pTextProperty = nullptr;

IMPLEMENT_MARKUPCLASS(L"TextBlock", CXTPMarkupTextBlock, CXTPMarkupFrameworkElement,
                      &CXTPMarkupTextBlock::RegisterMarkupClass)

void CXTPMarkupTextBlock::RegisterMarkupClass()
{
    CXTPMarkupType* pType = GetMarkupType();
    // The text element's properties have to exist before AddOwner can be called on them below, so
    // its class is registered first.
    CXTPMarkupTextElement::GetMarkupType()->Register();
    m_pBackgroundProperty = CXTPMarkupTextElement::m_pBackgroundProperty->AddOwner(pType);
    m_pForegroundProperty = CXTPMarkupTextElement::m_pForegroundProperty->AddOwner(pType);
    m_pFontSizeProperty = CXTPMarkupTextElement::m_pFontSizeProperty->AddOwner(pType);
    m_pFontWeightProperty = CXTPMarkupTextElement::m_pFontWeightProperty->AddOwner(pType);
    m_pFontFamilyProperty = CXTPMarkupTextElement::m_pFontFamilyProperty->AddOwner(pType);
    m_pFontStyleProperty = CXTPMarkupTextElement::m_pFontStyleProperty->AddOwner(pType);
    m_pTextDecorationsProperty = CXTPMarkupTextElement::m_pTextDecorationsProperty->AddOwner(pType);
    m_pFontQualityProperty = CXTPMarkupTextElement::m_pFontQualityProperty->AddOwner(pType);

    const DWORD dwMeasure = CXTPMarkupPropertyMetadata::flagAffectsMeasure;
    m_pTextWrappingProperty = CXTPMarkupDependencyProperty::Register(
        L"TextWrapping", CXTPMarkupEnum::GetMarkupType(), pType,
        new CXTPMarkupPropertyMetadata(nullptr, &CXTPMarkupBuilder::ConvertTextWrapping, dwMeasure));
    m_pTextTrimmingProperty = CXTPMarkupDependencyProperty::Register(
        L"TextTrimming", CXTPMarkupEnum::GetMarkupType(), pType,
        new CXTPMarkupPropertyMetadata(nullptr, &CXTPMarkupBuilder::ConvertTextTrimming, dwMeasure));
    m_pTextAlignmentProperty = CXTPMarkupDependencyProperty::Register(
        L"TextAlignment", CXTPMarkupEnum::GetMarkupType(), pType,
        new CXTPMarkupPropertyMetadata(nullptr, &CXTPMarkupBuilder::ConvertTextAlignment,
                                       CXTPMarkupPropertyMetadata::flagAffectsArrange));
    // Padding has a default value object, while the enum properties default to null and leave the
    // default to their getters.
    m_pPaddingProperty = CXTPMarkupDependencyProperty::Register(
        L"Padding", CXTPMarkupThickness::GetMarkupType(), pType,
        new CXTPMarkupPropertyMetadata(CXTPMarkupThickness::CreateValue(), dwMeasure));
    m_pTextProperty = CXTPMarkupDependencyProperty::Register(
        L"Text", CXTPMarkupString::GetMarkupType(), pType,
        new CXTPMarkupPropertyMetadata(nullptr, &CXTPMarkupTextBlock::OnTextChanged, dwMeasure));
}

// Each part holds a reference to its inline. A change of text can empty the collection while old
// lines still name its runs, and for placeholder and ellipsis runs the part is the one holder left
// after the layout lets go.
CXTPMarkupTextBlock::CLinePart::CLinePart(CXTPMarkupInline* pInline, int nStart, int nEnd)
    : pInline(pInline), nStart(nStart), nEnd(nEnd)
{
    pInline->AddRef();
}

CXTPMarkupTextBlock::CLinePart::~CLinePart()
{
    pInline->Release();
}

CXTPMarkupTextBlock::CXTPMarkupTextBlock() : m_pInlines(new CXTPMarkupInlineCollection())
{
    m_pInlines->SetLogicalParent(this);
}

CXTPMarkupTextBlock::~CXTPMarkupTextBlock()
{
    // The parts give up their inlines first, while the collection and the block are still whole.
    m_arrLines.clear();
    m_pInlines->Release();
}

// Called when Text changes. The inlines present, including those that came from markup content,
// are replaced by one run with the new text; a null text leaves the block with no inlines.
void CXTPMarkupTextBlock::OnTextChanged(CXTPMarkupObject* pObject, CXTPMarkupPropertyChangedEventArgs* pArgs)
{
    CXTPMarkupTextBlock* pTextBlock = MarkupDynamicCast<CXTPMarkupTextBlock>(pObject);
    if (!pTextBlock)
        return;
    pTextBlock->m_pInlines->RemoveAll();
    CXTPMarkupString* pText = MarkupDynamicCast<CXTPMarkupString>(pArgs->m_pNewValue);
    if (!pText)
        return;
    CXTPMarkupRun* pRun =
        pTextBlock->m_pMarkupContext
            ? static_cast<CXTPMarkupRun*>(pTextBlock->m_pMarkupContext->CreateObject(CXTPMarkupRun::GetMarkupType()))
            : static_cast<CXTPMarkupRun*>(CXTPMarkupRun::GetMarkupType()->CreateObject());
    // SetValue takes over a reference, but this string still belongs to the change arguments, so
    // the run is given a reference of its own.
    pText->AddRef();
    pRun->SetValue(CXTPMarkupRun::m_pTextProperty, pText);
    pTextBlock->m_pInlines->Add(pRun);
}

void CXTPMarkupTextBlock::SetText(LPCWSTR lpszText)
{
    // The inlines are not touched here: the change of the property reaches OnTextChanged, which
    // rebuilds them.
    SetValue(m_pTextProperty, lpszText ? CXTPMarkupString::CreateValue(lpszText) : nullptr);
}

int CXTPMarkupTextBlock::GetTextWrapping() const
{
    CXTPMarkupEnum* pValue = MarkupDynamicCast<CXTPMarkupEnum>(GetValue(m_pTextWrappingProperty));
    return pValue ? (int)*pValue : textNoWrap;
}

int CXTPMarkupTextBlock::GetTextTrimming() const
{
    CXTPMarkupEnum* pValue = MarkupDynamicCast<CXTPMarkupEnum>(GetValue(m_pTextTrimmingProperty));
    return pValue ? (int)*pValue : textTrimmingNone;
}

int CXTPMarkupTextBlock::GetTextAlignment() const
{
    CXTPMarkupEnum* pValue = MarkupDynamicCast<CXTPMarkupEnum>(GetValue(m_pTextAlignmentProperty));
    return pValue ? (int)*pValue : textAlignmentLeft;
}

void CXTPMarkupTextBlock::SetContentObject(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pContent)
{
    // Content is added behind the inlines already there and doesn't alter the Text property.
    m_pInlines->SetContentObject(pBuilder, pContent);
}

BOOL CXTPMarkupTextBlock::HasContentObject() const
{
    return m_pInlines->GetCount() > 0;
}

CXTPMarkupObject* CXTPMarkupTextBlock::GetLogicalChild(int nIndex) const
{
    return nIndex == 0 ? m_pInlines : nullptr;
}

// Makes a helper run for the layout. It is a child of the block for its inherited font but isn't
// put into the collection, so walks over the inlines don't meet it. The caller owns the reference
// returned.
CXTPMarkupRun* CXTPMarkupTextBlock::CreateRun(LPCWSTR lpszText)
{
    CXTPMarkupRun* pRun =
        m_pMarkupContext ? static_cast<CXTPMarkupRun*>(m_pMarkupContext->CreateObject(CXTPMarkupRun::GetMarkupType()))
                         : static_cast<CXTPMarkupRun*>(CXTPMarkupRun::GetMarkupType()->CreateObject());
    pRun->SetText(lpszText);
    pRun->SetLogicalParent(this);
    return pRun;
}

void CXTPMarkupTextBlock::InvalidateMeasureOverride(CXTPMarkupDrawingContext* pDC)
{
    // -1 marks the lines as out of date, so the next Layout can't take its early return.
    m_nLayoutWidth = -1;
    CXTPMarkupFrameworkElement::InvalidateMeasureOverride(pDC);
}

// One layout pass: the pending part grows over a leaf's positions; flushing moves it into the queue,
// and the queue onto lines. Extents of text add up (GDI text extents have no kerning), so a part
// that is merged or split takes the sum or the difference of the widths instead of measuring its
// characters again: long texts lay out in time in proportion to their length.
class CXTPMarkupTextBlock::CLayout
{
public:
    CLayout(CXTPMarkupTextBlock* pTextBlock, CXTPMarkupDrawingContext* pDC, int nWidth)
        : m_pTextBlock(pTextBlock), m_pDC(pDC), m_nWidth(nWidth)
    {
        m_nWrapping = pTextBlock->GetTextWrapping();
        // Trimming counts only without wrapping, and justifying only with it, so the two never act
        // on the same layout.
        m_nTrimming = m_nWrapping == textNoWrap ? pTextBlock->GetTextTrimming() : textTrimmingNone;
        m_bJustify = m_nWrapping != textNoWrap && pTextBlock->GetTextAlignment() == textAlignmentJustify;
        m_pLine = std::make_unique<CLine>();
    }

    CSize Run()
    {
        CXTPMarkupInlineCollection* pInlines = m_pTextBlock->m_pInlines;
        CXTPMarkupInline* pInline = pInlines->GetCount() > 0 ? pInlines->GetItem(0)->GetFirstInline() : nullptr;
        // A block with no inlines still gets one line as high as its font.
        if (!pInline)
            QueuePlaceholder();
        for (; pInline; pInline = CXTPMarkupInlineCollection::NextInline(pInline))
            LayoutInline(pInline);
        // Without wrapping, the text since the last line break is still waiting in the queue at
        // this point, and with wrapping the last word is.
        Flush();
        FinishLine();
        return CSize((int)std::min<long long>(m_nMaxWidth, INT_MAX), (int)std::min<long long>(m_y, INT_MAX));
    }

private:
    // Cuts one leaf into parts. With wrapping, "ab cd" first flushes the range 0 to 2 at the
    // space. The pending part then starts at 2 and grows to 5, and " cd" is left in the queue for
    // the next inline to continue or for Run to flush.
    void LayoutInline(CXTPMarkupInline* pInline)
    {
        pInline->PrepareFont(m_pDC);
        int p = pInline->GetFirstPosition();
        if (p == CXTPMarkupInline::positionEnd)
            return;
        m_pPending = std::make_unique<CLinePart>(pInline, p, p);
        while (p != CXTPMarkupInline::positionEnd)
        {
            // The end is exclusive: the character at p isn't in the part yet, so a break found at
            // p falls before that character.
            m_pPending->nEnd = p;
            // A word ends here: it goes onto the line (or the next one) before the break.
            if (m_nWrapping != textNoWrap && pInline->IsWordBreak(p))
            {
                Measure(m_pPending.get());
                Flush();
            }
            if (pInline->IsLineBreak(p))
            {
                // Without wrapping this is where the text before the break gets its size. With
                // wrapping, a newline is a word break too, so the pending part is usually empty by
                // now.
                Measure(m_pPending.get());
                Flush();
                // A line of nothing but the break still has the font's height.
                if (m_pLine->arrParts.empty())
                {
                    QueuePlaceholder();
                    Flush();
                }
                FinishLine();
                // Steps over the newline, which therefore belongs to no part and is neither
                // measured nor drawn.
                pInline->NextPosition(p);
                m_pPending->nStart = m_pPending->nEnd = p;
                // The part that begins a line after a break is kept even if it stays empty. The
                // text "a\n" thus ends in a second line with the font's height.
                m_pPending->bKeep = TRUE;
            }
            else
            {
                pInline->NextPosition(p);
            }
        }
        // What is left waits in the queue, so that a word running on into the next inline stays
        // whole.
        if (m_pPending->IsEmpty() && !m_pPending->bKeep)
        {
            m_pPending.reset();
            return;
        }
        Measure(m_pPending.get());
        m_queue.push_back(std::move(m_pPending));
    }

    void Measure(CLinePart* pPart)
    {
        // Relies on PrepareFont having run for this inline, since both the extent and the descent
        // come from the font chosen there.
        const CSize sz = pPart->pInline->MeasurePart(m_pDC, pPart->nStart, pPart->nEnd);
        pPart->nWidth = sz.cx;
        pPart->nHeight = sz.cy;
        pPart->nDescent = pPart->pInline->GetDescent();
    }

    // The width of the character at nPosition.
    int CharacterWidth(CXTPMarkupInline* pInline, int nPosition)
    {
        // Goes by the inline's own positions, so a surrogate pair or an embedded element counts as
        // one character.
        int nNext = nPosition;
        pInline->NextPosition(nNext);
        return pInline->MeasurePart(m_pDC, nPosition, nNext).cx;
    }

    void QueuePlaceholder()
    {
        // The text must not be empty, or the run would have no first position. The part is the
        // empty range 0 to 0, which measures as no width and the height of a space.
        CXTPMarkupRun* pRun = m_pTextBlock->CreateRun(L" ");
        pRun->PrepareFont(m_pDC);
        const int nFirst = pRun->GetFirstPosition();
        auto pPart = std::make_unique<CLinePart>(pRun, nFirst, nFirst);
        // The part has taken its own reference, so the run lives exactly as long as something
        // still holds it.
        pRun->Release();
        Measure(pPart.get());
        m_queue.push_back(std::move(pPart));
    }

    void Flush()
    {
        if (m_pPending && (!m_pPending->IsEmpty() || m_pPending->bKeep))
        {
            // Both values are read before the move, which leaves m_pPending null. The new pending
            // part then starts where the old one ended.
            CXTPMarkupInline* pInline = m_pPending->pInline;
            const int nEnd = m_pPending->nEnd;
            m_queue.push_back(std::move(m_pPending));
            m_pPending = std::make_unique<CLinePart>(pInline, nEnd, nEnd);
        }

        // The words waiting do not fit after what the line holds: they begin the next line.
        if (m_nWrapping != textNoWrap && m_x > 0 && !m_queue.empty())
        {
            // The queue is weighed as a whole, because a word may run across inlines. With a width
            // of 100, 70 already used and parts of 20 and 15 waiting, 105 doesn't fit and both
            // parts go to the next line.
            long long nQueued = 0;
            for (const auto& pPart : m_queue)
                nQueued += pPart->nWidth;
            if (m_x + nQueued > m_nWidth)
            {
                // Records that the line was ended by wrapping and not by a break; ArrangeOverride
                // stretches only such lines when justifying.
                m_pLine->bWrapped = TRUE;
                FinishLine();
            }
        }

        while (!m_queue.empty())
        {
            std::unique_ptr<CLinePart> pPart = std::move(m_queue.front());
            m_queue.pop_front();
            CXTPMarkupInline* pInline = pPart->pInline;

            // A wrapped line does not begin with white space; the first line keeps its own.
            if (m_x == 0 && m_y >= 1 && !pPart->IsEmpty() && pInline->IsWhiteSpace(pPart->nStart))
            {
                // The part " cd" from 2 to 5 becomes 3 to 5. A part of nothing but spaces is
                // dropped, unless it was marked to be kept. The check above goes by m_y, so it
                // covers lines after a hard break as well as wrapped ones.
                while (pPart->nStart != pPart->nEnd && pInline->IsWhiteSpace(pPart->nStart))
                    pInline->NextPosition(pPart->nStart);
                if (pPart->IsEmpty() && !pPart->bKeep)
                    continue;
                Measure(pPart.get());
            }

            // A part wider than the room left is broken between characters, at least one on the line.
            if (m_nWrapping == textWrap && m_x + pPart->nWidth > m_nWidth && !pPart->IsEmpty())
            {
                int nFit = pPart->nStart;
                // The first character is taken without a check. Each turn therefore uses up some
                // text, and the loop ends even if the width is 0.
                long long nFitWidth = CharacterWidth(pInline, nFit);
                pInline->NextPosition(nFit);
                while (nFit != pPart->nEnd && nFit != CXTPMarkupInline::positionEnd)
                {
                    const int nCharacter = CharacterWidth(pInline, nFit);
                    if (m_x + nFitWidth + nCharacter > m_nWidth)
                        break;
                    nFitWidth += nCharacter;
                    pInline->NextPosition(nFit);
                }

                // With a width of 100 on an empty line and five characters of 30, three fit, since
                // a fourth would make 120. The prefix is 90 wide, and the remaining 60 goes back
                // into the queue.
                auto pPrefix = std::make_unique<CLinePart>(pInline, pPart->nStart, nFit);
                pPrefix->nWidth = (int)nFitWidth;
                pPrefix->nHeight = pPart->nHeight;
                pPrefix->nDescent = pPart->nDescent;
                pPrefix->bKeep = pPart->bKeep;
                Place(std::move(pPrefix));
                m_pLine->bWrapped = TRUE;
                FinishLine();
                if (nFit != pPart->nEnd && nFit != CXTPMarkupInline::positionEnd)
                {
                    pPart->nStart = nFit;
                    pPart->nWidth -= (int)nFitWidth;
                    // The mark belongs to the start of the line after the break, so it goes with
                    // the prefix and not with the remainder.
                    pPart->bKeep = FALSE;
                    // Put back at the front, because the remainder comes before the other waiting
                    // parts in the text.
                    m_queue.push_front(std::move(pPart));
                }
                continue;
            }

            CLinePart* pLast = m_pLine->arrParts.empty() ? nullptr : m_pLine->arrParts.back().get();
            // Neighbouring ranges of one inline are joined: 0 to 2 and 2 to 5 become 0 to 5 and
            // are drawn in one call. Justified text keeps its words apart, because the free room
            // is shared out between parts.
            if (!m_bJustify && pLast && pLast->pInline == pInline && pLast->nEnd == pPart->nStart && !pPart->bKeep)
            {
                pLast->nEnd = pPart->nEnd;
                pLast->nWidth += pPart->nWidth;
                m_x += pPart->nWidth;
                continue;
            }
            Place(std::move(pPart));
        }
    }

    // Sets the position from the running totals, which are 64-bit and are capped when stored as
    // int. The x is taken before m_x moves on to the end of the part.
    void Place(std::unique_ptr<CLinePart> pPart)
    {
        pPart->x = (int)std::min<long long>(m_x, INT_MAX);
        pPart->y = (int)std::min<long long>(m_y, INT_MAX);
        m_x += pPart->nWidth;
        m_pLine->arrParts.push_back(std::move(pPart));
    }

    void FinishLine()
    {
        // A line without parts adds no height, so callers may finish a line without checking
        // whether anything is on it.
        if (m_pLine->arrParts.empty())
            return;
        // Trimming changes the parts, so it has to come before the widths, descents and heights
        // are collected.
        if (m_nTrimming != textTrimmingNone && m_x > m_nWidth)
            Trim();

        CLine& line = *m_pLine;
        long long nWidth = 0;
        for (const auto& pPart : line.arrParts)
        {
            nWidth += pPart->nWidth;
            line.nMaxDescent = std::max(line.nMaxDescent, pPart->nDescent);
        }
        // Needs the largest descent, hence the second loop. Parts of height 20 with descent 4 and
        // height 30 with descent 3 need 20 and 4 - 3 + 30 = 31, so the line is 31 high: the second
        // part is raised by 1 to share the baseline.
        for (const auto& pPart : line.arrParts)
            line.nHeight = std::max(line.nHeight, line.nMaxDescent - pPart->nDescent + pPart->nHeight);
        line.nWidth = (int)std::min<long long>(nWidth, INT_MAX);
        m_nMaxWidth = std::max(m_nMaxWidth, nWidth);
        m_x = 0;
        // The parts already carry the old m_y as their top; from here on it is the top of the next
        // line.
        m_y += line.nHeight;
        m_pTextBlock->m_arrLines.push_back(std::move(m_pLine));
        m_pLine = std::make_unique<CLine>();
    }

    // The line ends in "..." at the last character (CharacterEllipsis) or the last word
    // (WordEllipsis) that leaves room for it.
    void Trim()
    {
        CXTPMarkupRun* pEllipsisRun = m_pTextBlock->CreateRun(L"...");
        pEllipsisRun->PrepareFont(m_pDC);
        auto pEllipsis = std::make_unique<CLinePart>(pEllipsisRun, 0, pEllipsisRun->GetTextLength());
        pEllipsisRun->Release();
        Measure(pEllipsis.get());
        // This may be negative when the ellipsis alone is too wide. Then no text fits and the
        // ellipsis is still added.
        const long long nAvailable = (long long)m_nWidth - pEllipsis->nWidth;

        auto& arrParts = m_pLine->arrParts;
        long long nSum = 0;
        size_t nPart = 0;
        // Passes over the parts that fit whole. With 100 available and parts of 40, 50 and 30, the
        // first two add up to 90 and the third is cut, with 10 left for its characters.
        while (nPart < arrParts.size() && nSum + arrParts[nPart]->nWidth <= nAvailable)
            nSum += arrParts[nPart++]->nWidth;
        if (nPart < arrParts.size())
        {
            CLinePart* pPart = arrParts[nPart].get();
            CXTPMarkupInline* pInline = pPart->pInline;
            int nFit = pPart->nStart, nWordFit = CXTPMarkupInline::positionEnd;
            long long nFitWidth = 0;
            for (int nEnd = pPart->nStart; nEnd != pPart->nEnd && nEnd != CXTPMarkupInline::positionEnd;)
            {
                const long long nWidth = nFitWidth + CharacterWidth(pInline, nEnd);
                pInline->NextPosition(nEnd);
                if (nSum + nWidth > nAvailable)
                    break;
                nFit = nEnd;
                nFitWidth = nWidth;
                // The range up to nEnd is a whole word if a break comes right after it, so the
                // latest such end is remembered.
                if (pInline->IsWordBreak(nEnd))
                    nWordFit = nEnd;
            }
            // If no word ends within the room, a part that follows others is cut back to nothing.
            // The first part on the line keeps the cut between characters, so one long word still
            // shows its beginning.
            if (m_nTrimming == textTrimmingWordEllipsis)
            {
                if (nWordFit != CXTPMarkupInline::positionEnd)
                    nFit = nWordFit;
                else if (nPart > 0)
                    nFit = pPart->nStart; // a word of its own that does not fit goes whole
            }
            pPart->nEnd = nFit;
            Measure(pPart);
            nSum += pPart->nWidth;
            // Drops the parts behind the cut one, and their references to their inlines with them.
            arrParts.resize(nPart + 1);
        }
        // The ellipsis is placed by the trimmed sum and not through Place, because m_x still
        // counts the text that was cut off.
        pEllipsis->x = (int)std::min<long long>(nSum, INT_MAX);
        pEllipsis->y = (int)std::min<long long>(m_y, INT_MAX);
        arrParts.push_back(std::move(pEllipsis));
    }

    CXTPMarkupTextBlock* m_pTextBlock;
    CXTPMarkupDrawingContext* m_pDC;
    // Held in 64 bits like the running totals, so that sums of part widths compared with it can't
    // overflow.
    long long m_nWidth;
    int m_nWrapping;
    int m_nTrimming;
    BOOL m_bJustify;

    // m_x is where the next part starts on the current line, m_y is the top of that line, and
    // m_nMaxWidth is the widest line finished so far.
    long long m_x = 0, m_y = 0, m_nMaxWidth = 0;
    std::unique_ptr<CLine> m_pLine;
    // The part still growing over the current inline. It is null between inlines, once its
    // remainder has gone into the queue.
    std::unique_ptr<CLinePart> m_pPending;
    // Measured parts that have no line yet. They stay together until a break or the end of the
    // text shows where they go.
    std::deque<std::unique_ptr<CLinePart>> m_queue;
};

void CXTPMarkupTextBlock::Layout(CXTPMarkupDrawingContext* pDC, int nWidth)
{
    const int nWrapping = GetTextWrapping();
    const int nTrimming = nWrapping == textNoWrap ? GetTextTrimming() : textTrimmingNone;
    const BOOL bDeviceDependent = pDC->IsDeviceDependent();
    // The lines can be used again for the same width. Without wrapping and trimming the width has
    // no effect on them, so any finished layout will do.
    if (!bDeviceDependent && m_nLayoutWidth != -1 &&
        (nWidth == m_nLayoutWidth || (nWrapping == textNoWrap && nTrimming == textTrimmingNone)))
        return;

    m_nLayoutWidth = nWidth;
    m_arrLines.clear();
    CLayout layout(this, pDC, nWidth);
    m_szLayout = layout.Run();
    // A layout made for a device-dependent context isn't reused: the mark is cleared again, so the
    // next call lays the text out anew.
    if (bDeviceDependent)
        m_nLayoutWidth = -1;
}

CSize CXTPMarkupTextBlock::MeasureOverride(CXTPMarkupDrawingContext* pDC, CSize szAvailableSize)
{
    CXTPMarkupThickness* pPadding = MarkupDynamicCast<CXTPMarkupThickness>(GetValue(m_pPaddingProperty));
    const long long nPaddingWidth = pPadding ? (long long)pPadding->GetLeft() + pPadding->GetRight() : 0;
    const long long nPaddingHeight = pPadding ? (long long)pPadding->GetTop() + pPadding->GetBottom() : 0;
    // The padding is taken off before the layout and added back to its result. A width of 50 with
    // padding of 30 on both sides gives 0 and not -10, which also keeps -1 free as the mark for no
    // layout.
    Layout(pDC, (int)std::clamp<long long>(szAvailableSize.cx - nPaddingWidth, 0, INT_MAX));
    return CSize((int)std::clamp<long long>(m_szLayout.cx + nPaddingWidth, 0, INT_MAX),
                 (int)std::clamp<long long>(m_szLayout.cy + nPaddingHeight, 0, INT_MAX));
}

CSize CXTPMarkupTextBlock::ArrangeOverride(CSize szFinalSize)
{
    CXTPMarkupThickness* pPadding = MarkupDynamicCast<CXTPMarkupThickness>(GetValue(m_pPaddingProperty));
    const int nLeft = pPadding ? pPadding->GetLeft() : 0, nTop = pPadding ? pPadding->GetTop() : 0;
    const int nRight = pPadding ? pPadding->GetRight() : 0;
    const int nAlignment = GetTextAlignment();

    for (const auto& pLine : m_arrLines)
    {
        // Negative when the line is wider than the room. Right and centre alignment then shift the
        // line to the left by the whole or half of the excess.
        long long nFree = (long long)szFinalSize.cx - pLine->nWidth - nLeft - nRight;
        const long long nOffset = nAlignment == textAlignmentRight    ? nFree
                                  : nAlignment == textAlignmentCenter ? nFree / 2
                                                                      : 0;
        // Justified lines share the free room out between their parts; the room is what the padding
        // leaves, and without a pixel of it nothing moves.
        long long nGaps = 0;
        // The last line of a paragraph isn't marked as wrapped and keeps its natural spacing. The
        // gaps are one fewer than the parts that can move; parts kept after a break don't count.
        if (nAlignment == textAlignmentJustify && pLine->bWrapped && nFree >= 1)
        {
            for (const auto& pPart : pLine->arrParts)
                nGaps += pPart->bKeep ? 0 : 1;
            --nGaps;
        }
        long long nExtra = 0;
        BOOL bFirst = TRUE;
        for (const auto& pPart : pLine->arrParts)
        {
            if (nGaps > 0 && !pPart->bKeep)
            {
                if (!bFirst)
                {
                    // Dividing what is left at each gap spreads the rounding. With 10 pixels and 3
                    // gaps the steps are 10 / 3 = 3, 7 / 2 = 3 and 4 / 1 = 4, which uses up all
                    // 10.
                    const long long nAdd = std::max(nFree / nGaps, 1LL);
                    nExtra += nAdd;
                    nFree -= nAdd;
                    --nGaps;
                }
                bFirst = FALSE;
            }
            // The position from the layout stays as it is and only the offset is replaced, so
            // arranging again for another size doesn't add up shifts.
            pPart->nOffsetX = (int)std::clamp<long long>(nLeft + nOffset + nExtra, INT_MIN, INT_MAX);

            // The offset that puts the part's bottom on the bottom of the line; the cases below
            // start from it or from the top.
            const int nBottom = nTop + pLine->nHeight - pPart->nHeight;
            switch (pPart->pInline->GetBaselineAlignment())
            {
            case CXTPMarkupInline::baselineTop:
            case CXTPMarkupInline::baselineTextTop:
                pPart->nOffsetY = nTop;
                break;
            case CXTPMarkupInline::baselineCenter:
                // Moves back up by half the spare height. For a part of 20 in a line of 31 without
                // padding, that is 11 - 5 = 6.
                pPart->nOffsetY = nBottom + (pPart->nHeight - pLine->nHeight) / 2;
                break;
            case CXTPMarkupInline::baselineSubscript:
                // Lower than the baseline case, since only half of the largest descent is taken
                // off instead of the whole.
                pPart->nOffsetY = nBottom + pPart->nDescent - pLine->nMaxDescent / 2;
                break;
            case CXTPMarkupInline::baselineSuperscript:
                pPart->nOffsetY = nTop + pLine->nMaxDescent / 2 - pPart->nDescent;
                break;
            case CXTPMarkupInline::baselineBaseline:
                // Puts the baselines at one height. In a line of 31 with a largest descent of 4, a
                // part of height 20 and descent 4 gets 11, and one of height 30 and descent 3 gets
                // 0; both baselines are then at 27.
                pPart->nOffsetY = nBottom + pPart->nDescent - pLine->nMaxDescent;
                break;
            default: // Bottom and TextBottom
                pPart->nOffsetY = nBottom;
                break;
            }
            // Called after both offsets are set, because embedded elements are arranged to this
            // rectangle. Runs ignore the call.
            pPart->pInline->ArrangePart(pPart->GetRect(), pPart->nStart, pPart->nEnd);
        }
    }
    return szFinalSize;
}

void CXTPMarkupTextBlock::OnRender(CXTPMarkupDrawingContext* pDC)
{
    CXTPMarkupBrush* pBackground = MarkupDynamicCast<CXTPMarkupBrush>(GetValue(m_pBackgroundProperty));
    if (pBackground)
        pDC->FillRectangle(pBackground, CRect(0, 0, m_szRenderSize.cx, m_szRenderSize.cy));

    const COLORREF clrDefault = m_pMarkupContext ? m_pMarkupContext->GetDefaultForeground() : 0;
    const CRect rcClip = pDC->GetClipBox();
    for (const auto& pLine : m_arrLines)
    {
        for (const auto& pPart : pLine->arrParts)
        {
            const CRect rc = pPart->GetRect();
            CRect rcVisible;
            // Parts outside the clip box are skipped, which spares long texts most of their
            // drawing.
            if (!rcVisible.IntersectRect(rc, rcClip))
                continue;
            CXTPMarkupInline* pInline = pPart->pInline;
            CXTPMarkupBrush* pPartBackground = pInline->GetBackground();
            // An inline that merely inherits the block's brush isn't filled again, since the block
            // has already painted that area.
            if (pPartBackground && pPartBackground != pBackground)
                pDC->FillRectangle(pPartBackground, rc);
            CXTPMarkupBrush* pForeground = pInline->GetForeground();
            ::SetTextColor(pDC->GetSafeHdc(), pForeground ? pForeground->GetColor() : clrDefault);
            pInline->RenderPart(pDC, rc, pPart->nStart, pPart->nEnd);

            CXTPMarkupEnum* pDecorations =
                MarkupDynamicCast<CXTPMarkupEnum>(pInline->GetValue(CXTPMarkupTextElement::m_pTextDecorationsProperty));
            const int nDecorations = pDecorations ? (int)*pDecorations : 0;
            if (nDecorations != CXTPMarkupTextElement::textDecorationsUnderline &&
                nDecorations != CXTPMarkupTextElement::textDecorationsStrikethrough)
                continue;
            // A third of the line's largest descent, but at least one pixel: a descent of 4 gives
            // 1, a descent of 9 gives 3.
            const int nThickness = std::max(1, pLine->nMaxDescent / 3);
            // The baseline is at rc.bottom - nDescent, and the underline starts one thickness
            // below it. The strikethrough goes above it: with a line height of 20 and both
            // descents 4, it starts at rc.bottom - 8.
            const int nTop =
                nDecorations == CXTPMarkupTextElement::textDecorationsUnderline
                    ? rc.bottom - pPart->nDescent + nThickness
                    : rc.bottom - pPart->nDescent + pLine->nMaxDescent - (pLine->nHeight - pLine->nMaxDescent) / 2;
            // In the colour of the element that asked for the line.
            CXTPMarkupObject* pSource = pInline->FindValueSource(CXTPMarkupTextElement::m_pTextDecorationsProperty);
            CXTPMarkupBrush* pBrush = pSource ? MarkupDynamicCast<CXTPMarkupBrush>(
                                                    pSource->GetValue(CXTPMarkupTextElement::m_pForegroundProperty))
                                              : nullptr;
            const CRect rcBand(rc.left, nTop, rc.right, nTop + nThickness);
            // Without a source or a foreground brush on it, the line takes the default text
            // colour.
            if (pBrush)
                pDC->FillRectangle(pBrush, rcBand);
            else
                pDC->FillSolidRect(rcBand, clrDefault);
        }
    }
}

CXTPMarkupInputElement* CXTPMarkupTextBlock::HitTestCore(CPoint point)
{
    for (const auto& pLine : m_arrLines)
    {
        for (const auto& pPart : pLine->arrParts)
        {
            if (!pPart->GetRect().PtInRect(point))
                continue;
            // A run answers with itself, and an embedded element gets the chance to name something
            // inside it. A point outside the parts belongs to the block.
            if (CXTPMarkupInputElement* pHit = pPart->pInline->InputHitTest(point))
                return pHit;
        }
    }
    return this;
}

// Joins the rectangles of the parts that lie in pInline. Walking up from each part's inline makes
// this work for spans too, whose text is held by their leaves. The result is empty when pInline
// has no part in the current lines.
CRect CXTPMarkupTextBlock::GetInlineRect(const CXTPMarkupInline* pInline) const
{
    CRect rcInline;
    for (const auto& pLine : m_arrLines)
    {
        for (const auto& pPart : pLine->arrParts)
        {
            for (const CXTPMarkupObject* pObject = pPart->pInline; pObject; pObject = pObject->GetLogicalParent())
            {
                // The walk stops at the block. Placeholder and ellipsis runs are direct children
                // of it, so they count for no inline but themselves.
                if (pObject == this)
                    break;
                if (pObject == pInline)
                {
                    // UnionRect ignores an empty rectangle, so the first part found sets the
                    // result and the initial zeros don't pull it towards the origin.
                    rcInline.UnionRect(rcInline, pPart->GetRect());
                    break;
                }
            }
        }
    }
    return rcInline;
}

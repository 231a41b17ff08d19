// Flowing text: the leaves of an inline tree are cut into parts and the parts into lines, with word
// and character wrapping, trimming with "...", alignment and justification, and each part placed
// on its line by its baseline alignment.
#pragma once

#include "toolkit/markup/elements/XTPMarkupFrameworkElement.h"

#include <memory>
#include <vector>

class CXTPMarkupBrush;
class CXTPMarkupInline;
class CXTPMarkupInlineCollection;
class CXTPMarkupRun;

class CXTPMarkupTextBlock : public CXTPMarkupFrameworkElement
{
    DECLARE_MARKUPCLASS(CXTPMarkupTextBlock)

public:
    enum TextWrapping
    {
        textNoWrap = 0,
        textWrap = 1,
        textWrapWithOverflow = 2
    };
    enum TextTrimming
    {
        textTrimmingNone = 0,
        textTrimmingCharacterEllipsis = 1,
        textTrimmingWordEllipsis = 2
    };
    enum TextAlignment
    {
        textAlignmentLeft = 0,
        textAlignmentRight = 1,
        textAlignmentCenter = 2,
        textAlignmentJustify = 3
    };

    // A piece of one leaf between two of its positions, on one line.
    struct CLinePart
    {
        CLinePart(CXTPMarkupInline* pInline, int nStart, int nEnd);
        ~CLinePart();
        CLinePart(const CLinePart&) = delete;
        CLinePart& operator=(const CLinePart&) = delete;

        BOOL IsEmpty() const { return nStart == nEnd; }
        // Where arrangement put it, in the text block's coordinates.
        CRect GetRect() const
        {
            return CRect(x + nOffsetX, y + nOffsetY, x + nOffsetX + nWidth, y + nOffsetY + nHeight);
        }

        CXTPMarkupInline* pInline; // a reference is held
        int nStart, nEnd;
        int x = 0, y = 0; // x from the line's start, y the line's top
        int nOffsetX = 0, nOffsetY = 0;
        int nWidth = 0, nHeight = 0, nDescent = 0;
        BOOL bKeep = FALSE; // stays even when empty: the part after a line feed
    };

    struct CLine
    {
        std::vector<std::unique_ptr<CLinePart>> arrParts;
        int nWidth = 0, nHeight = 0, nMaxDescent = 0;
        BOOL bWrapped = FALSE; // ended because the next word or character did not fit
    };

    CXTPMarkupTextBlock();

protected:
    ~CXTPMarkupTextBlock() override;

public:
    CXTPMarkupInlineCollection* GetInlines() const { return m_pInlines; }
    // Replaces the inlines by one run of the text.
    void SetText(LPCWSTR lpszText);

    int GetTextWrapping() const;
    int GetTextTrimming() const;
    int GetTextAlignment() const;

    // The lines of the last layout.
    const std::vector<std::unique_ptr<CLine>>& GetLines() const { return m_arrLines; }
    // The union of the parts of an inline (and of what it holds), in the text block's coordinates.
    CRect GetInlineRect(const CXTPMarkupInline* pInline) const;

    CSize MeasureOverride(CXTPMarkupDrawingContext* pDC, CSize szAvailableSize) override;
    CSize ArrangeOverride(CSize szFinalSize) override;

    void SetContentObject(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pContent) override;
    BOOL HasContentObject() const override;
    BOOL AcceptsTextContent() const override { return TRUE; }
    int GetLogicalChildrenCount() const override { return 1; }
    CXTPMarkupObject* GetLogicalChild(int nIndex) const override;

    static CXTPMarkupDependencyProperty* m_pBackgroundProperty;
    static CXTPMarkupDependencyProperty* m_pForegroundProperty;
    static CXTPMarkupDependencyProperty* m_pFontSizeProperty;
    static CXTPMarkupDependencyProperty* m_pFontWeightProperty;
    static CXTPMarkupDependencyProperty* m_pFontFamilyProperty;
    static CXTPMarkupDependencyProperty* m_pFontStyleProperty;
    static CXTPMarkupDependencyProperty* m_pTextDecorationsProperty;
    static CXTPMarkupDependencyProperty* m_pFontQualityProperty;
    static CXTPMarkupDependencyProperty* m_pTextWrappingProperty;
    static CXTPMarkupDependencyProperty* m_pTextTrimmingProperty;
    static CXTPMarkupDependencyProperty* m_pTextAlignmentProperty;
    static CXTPMarkupDependencyProperty* m_pPaddingProperty;
    static CXTPMarkupDependencyProperty* m_pTextProperty;

protected:
    void OnRender(CXTPMarkupDrawingContext* pDC) override;
    CXTPMarkupInputElement* HitTestCore(CPoint point) override;
    // Forgets the layout first.
    void InvalidateMeasureOverride(CXTPMarkupDrawingContext* pDC) override;

private:
    static void RegisterMarkupClass();
    static void OnTextChanged(CXTPMarkupObject* pObject, struct CXTPMarkupPropertyChangedEventArgs* pArgs);

    class CLayout;
    // Lays the inlines out in lines no wider than nWidth (as far as wrapping and trimming go).
    void Layout(CXTPMarkupDrawingContext* pDC, int nWidth);
    // A run of its own for a placeholder or an ellipsis, inheriting the text block's properties.
    CXTPMarkupRun* CreateRun(LPCWSTR lpszText);

    CXTPMarkupInlineCollection* m_pInlines;
    std::vector<std::unique_ptr<CLine>> m_arrLines;
    int m_nLayoutWidth = -1; // -1: no valid layout
    CSize m_szLayout;
};

// The content of a text block: runs of text, line breaks, spans that change the text properties of
// what they hold (bold, italic, underline), and elements embedded in the text. A text block cuts
// the leaves of this tree into parts between positions, which each leaf defines for itself.
#pragma once

#include "toolkit/markup/core/XTPMarkupCollection.h"
#include "toolkit/markup/text/XTPMarkupTextElement.h"

class CXTPMarkupDrawingContext;
class CXTPMarkupFont;
class CXTPMarkupInlineCollection;
class CXTPMarkupUIElement;

class CXTPMarkupInline : public CXTPMarkupTextElement
{
    DECLARE_MARKUPCLASS(CXTPMarkupInline)

public:
    // A place in a leaf, as the leaf numbers them; positionEnd is past the last.
    enum
    {
        positionEnd = -1
    };
    enum BaselineAlignment
    {
        baselineTop = 0,
        baselineCenter = 1,
        baselineBottom = 2,
        baselineBaseline = 3,
        baselineTextTop = 4,
        baselineTextBottom = 5,
        baselineSubscript = 6,
        baselineSuperscript = 7
    };

    CXTPMarkupInline();

    // The leaf that starts this inline: itself, or a span's first child's.
    virtual CXTPMarkupInline* GetFirstInline() const;
    virtual int GetFirstPosition() const;
    virtual void NextPosition(int& nPosition) const;
    virtual BOOL IsWordBreak(int nPosition) const;
    virtual BOOL IsLineBreak(int nPosition) const;
    virtual BOOL IsWhiteSpace(int nPosition) const;
    virtual void ArrangePart(CRect rcFinalRect, int nFrom, int nTo);
    virtual CSize MeasurePart(CXTPMarkupDrawingContext* pDC, int nFrom, int nTo);
    virtual void RenderPart(CXTPMarkupDrawingContext* pDC, CRect rc, int nFrom, int nTo);
    virtual void PrepareFont(CXTPMarkupDrawingContext* pDC);
    virtual int GetDescent() const;

    // An inline is hit as itself.
    CXTPMarkupInputElement* InputHitTest(CPoint point) override;

    // Baseline when unset.
    int GetBaselineAlignment() const;
    // The index in the inline collection that holds it, -1 outside one.
    int GetIndex() const { return m_nIndex; }

    static CXTPMarkupDependencyProperty* m_pBaselineAlignmentProperty;

private:
    static void RegisterMarkupClass();

    int m_nIndex = -1;
    friend class CXTPMarkupInlineCollection;
};

class CXTPMarkupRun : public CXTPMarkupInline
{
    DECLARE_MARKUPCLASS(CXTPMarkupRun)

public:
    CXTPMarkupRun();

protected:
    ~CXTPMarkupRun() override;

public:
    // Positions are the indexes of the characters, and the length (the terminating zero) is the
    // last; a surrogate pair is one character.
    int GetFirstPosition() const override;
    void NextPosition(int& nPosition) const override;
    BOOL IsWordBreak(int nPosition) const override;
    BOOL IsLineBreak(int nPosition) const override;
    BOOL IsWhiteSpace(int nPosition) const override;
    // An empty range is a space's height and no width; a range outside the text (0, 0).
    CSize MeasurePart(CXTPMarkupDrawingContext* pDC, int nFrom, int nTo) override;
    void RenderPart(CXTPMarkupDrawingContext* pDC, CRect rc, int nFrom, int nTo) override;
    // The font of the inherited text properties over the context's default, selected into pDC.
    void PrepareFont(CXTPMarkupDrawingContext* pDC) override;
    int GetDescent() const override { return m_nDescent; }
    // The LOGFONT of the font PrepareFont chose; FALSE before it chose one.
    BOOL GetLogFont(LOGFONTA* pLogFont) const;

    // Text between the tags is the run's Text.
    void SetContentObject(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pContent) override;
    BOOL HasContentObject() const override;
    BOOL AcceptsTextContent() const override { return TRUE; }

    LPCWSTR GetText() const;
    int GetTextLength() const;
    // Takes nothing over: the text is copied.
    void SetText(LPCWSTR lpszText);

    static CXTPMarkupDependencyProperty* m_pTextProperty;

private:
    static void RegisterMarkupClass();
    // The character at nPosition, or 0 outside the text: the layout asks of every character, so
    // the value is looked up once a question.
    WCHAR GetCharacter(int nPosition) const;

    CXTPMarkupFont* m_pFont = nullptr;
    int m_nDescent = 0;
};

class CXTPMarkupLineBreak : public CXTPMarkupRun
{
    DECLARE_MARKUPCLASS(CXTPMarkupLineBreak)

public:
    CXTPMarkupLineBreak();
};

class CXTPMarkupInlineCollection : public CXTPMarkupCollection
{
    DECLARE_MARKUPCLASS(CXTPMarkupInlineCollection)

public:
    CXTPMarkupInlineCollection();

    CXTPMarkupInline* GetItem(int nIndex) const
    {
        return static_cast<CXTPMarkupInline*>(CXTPMarkupCollection::GetItem(nIndex));
    }

    // The leaf after pInline in document order: the next sibling's first leaf; past the end of a
    // span's inlines, the leaf after the span; past the end of a text block's, none.
    static CXTPMarkupInline* NextInline(const CXTPMarkupInline* pInline);

    // Text becomes a new run, an element a new container holding it, an inline is added; anything
    // else is refused with the owner's name.
    void SetContentObject(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pContent) override;

protected:
    void OnItemAdded(CXTPMarkupObject* pItem, int nIndex) override;
};

class CXTPMarkupSpan : public CXTPMarkupInline
{
    DECLARE_MARKUPCLASS(CXTPMarkupSpan)

public:
    CXTPMarkupSpan();

protected:
    ~CXTPMarkupSpan() override;

public:
    CXTPMarkupInlineCollection* GetInlines() const { return m_pInlines; }

    // Its first child's first leaf; itself when empty.
    CXTPMarkupInline* GetFirstInline() const override;

    void SetContentObject(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pContent) override;
    BOOL HasContentObject() const override;
    BOOL AcceptsTextContent() const override { return TRUE; }
    int GetLogicalChildrenCount() const override { return 1; }
    CXTPMarkupObject* GetLogicalChild(int nIndex) const override;

private:
    CXTPMarkupInlineCollection* m_pInlines;
};

class CXTPMarkupBold : public CXTPMarkupSpan
{
    DECLARE_MARKUPCLASS(CXTPMarkupBold)

public:
    CXTPMarkupBold();
};

class CXTPMarkupItalic : public CXTPMarkupSpan
{
    DECLARE_MARKUPCLASS(CXTPMarkupItalic)

public:
    CXTPMarkupItalic();
};

class CXTPMarkupUnderline : public CXTPMarkupSpan
{
    DECLARE_MARKUPCLASS(CXTPMarkupUnderline)

public:
    CXTPMarkupUnderline();
};

// An element in the flow of text: one part of its own, measured, arranged and drawn as the element.
class CXTPMarkupInlineUIContainer : public CXTPMarkupInline
{
    DECLARE_MARKUPCLASS(CXTPMarkupInlineUIContainer)

public:
    CXTPMarkupInlineUIContainer();
    // Takes over pElement.
    explicit CXTPMarkupInlineUIContainer(CXTPMarkupUIElement* pElement);

protected:
    ~CXTPMarkupInlineUIContainer() override;

public:
    CXTPMarkupUIElement* GetChild() const { return m_pChild; }
    // Takes over pElement; the old child is released.
    void SetChild(CXTPMarkupUIElement* pElement);

    int GetFirstPosition() const override;
    void NextPosition(int& nPosition) const override;
    BOOL IsWordBreak(int nPosition) const override;
    void ArrangePart(CRect rcFinalRect, int nFrom, int nTo) override;
    CSize MeasurePart(CXTPMarkupDrawingContext* pDC, int nFrom, int nTo) override;
    void RenderPart(CXTPMarkupDrawingContext* pDC, CRect rc, int nFrom, int nTo) override;
    // The child's hit, else the container.
    CXTPMarkupInputElement* InputHitTest(CPoint point) override;

    // An element becomes the child; anything else is refused.
    void SetContentObject(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pContent) override;
    BOOL HasContentObject() const override { return m_pChild != nullptr; }
    int GetLogicalChildrenCount() const override { return m_pChild ? 1 : 0; }
    CXTPMarkupObject* GetLogicalChild(int nIndex) const override;

private:
    CXTPMarkupUIElement* m_pChild = nullptr;
};

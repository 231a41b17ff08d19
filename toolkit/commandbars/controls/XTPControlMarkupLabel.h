// CXTPControlMarkupLabel: a label whose caption is mark-up text, parsed by the mark-up engine (through
// the entry slot) into an element that measures and draws the label. A caption that does not parse,
// or no engine at all, leaves a plain label.
#pragma once

#include "toolkit/commandbars/controls/XTPControlLabel.h"

class CXTPMarkupContext;
class CXTPMarkupUIElement;
class CXTPPropExchange;

class CXTPControlMarkupLabel : public CXTPControlLabel
{
    DECLARE_SERIAL(CXTPControlMarkupLabel)

public:
    CXTPControlMarkupLabel();
    ~CXTPControlMarkupLabel() override;

    CSize GetSize(CDC* pDC) override;
    void Draw(CDC* pDC) override;
    void OnCaptionChanged() override;
    void Copy(CXTPControl* pControl, BOOL bRecursive = FALSE) override;
    void DoPropExchange(CXTPPropExchange* pPX) override;

    // The parsed caption; null for a plain label.
    CXTPMarkupUIElement* GetMarkupElement() const { return m_pMarkupElement; }

protected:
    // Releases the element and parses the caption anew.
    void UpdateMarkupElement();
    void ReleaseMarkupElement();
    // The font the element is measured and drawn in.
    HFONT GetMarkupFont() const;

    CXTPMarkupUIElement* m_pMarkupElement = nullptr;
    // The element's context, kept while the element lives: its default font is set before each use.
    CXTPMarkupContext* m_pMarkupContext = nullptr;
};

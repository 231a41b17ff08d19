// The tip windows of CXTPToolTipContext's styles besides the plain toolkit window: the system's
// tooltip control, the Luna gradient, rich text, mark-up and HTML.
#pragma once

#include "toolkit/common/XTPMarkupSlot.h"
#include "toolkit/common/drawing/XTPRichRender.h"
#include "toolkit/common/tooltip/XTPToolTipContext.h"
#include "toolkit/common/tooltip/XTPToolTipContextToolTip.h"

// Styles 0 and 1: the system's tooltip control ("tooltips_class32").
class CXTPToolTipContext::CStandardToolTip : public CToolTipCtrl
{
public:
    CStandardToolTip() = default;
};

// Style 4: a gradient after the system's colour scheme.
class CXTPToolTipContext::CLunaToolTip : public CXTPToolTipContextToolTip
{
public:
    using CXTPToolTipContextToolTip::CXTPToolTipContextToolTip;

    void DrawBackground(CDC* pDC, TOOLITEM* pToolItem, CRect rc) override;
};

// Style 3: the text as rich text (or plain text that is not), through the windowless renderer.
class CXTPToolTipContext::CRichEditToolTip : public CXTPToolTipContextToolTip
{
public:
    using CXTPToolTipContextToolTip::CXTPToolTipContextToolTip;

    CSize CalcToolSize(TOOLITEM* pToolItem) override;
    void DrawEntry(CDC* pDC, TOOLITEM* pToolItem, CRect rc) override;

    CXTPRichRender& GetRichRender() { return m_richRender; }

protected:
    CXTPRichRender m_richRender;
};

// Style 7: the text as mark-up, through the mark-up engine's entry installed when the tip window
// was made; a text that does not parse, or no engine, shows as plain text.
class CXTPToolTipContext::CMarkupToolTip : public CXTPToolTipContextToolTip
{
public:
    explicit CMarkupToolTip(CXTPToolTipContext* pContext);
    ~CMarkupToolTip() override;

    CSize CalcToolSize(TOOLITEM* pToolItem) override;
    void DrawEntry(CDC* pDC, TOOLITEM* pToolItem, CRect rc) override;

    CXTPMarkupContext* GetMarkupContext() const { return m_pMarkupContext; }
    CXTPMarkupUIElement* GetMarkupElement() const { return m_pUIElement; }

protected:
    CXTPMarkupEntryApi* m_pMarkup;
    CXTPMarkupContext* m_pMarkupContext = nullptr;
    CXTPMarkupUIElement* m_pUIElement = nullptr;
};

// Style 6: the text as HTML in a web-browser control made on first use as the tip's child. A
// browser that cannot be made shows no tip.
class CXTPToolTipContext::CHTMLToolTip : public CXTPToolTipContextToolTip
{
public:
    using CXTPToolTipContextToolTip::CXTPToolTipContextToolTip;

    CSize CalcToolSize(TOOLITEM* pToolItem) override;
    // The page is drawn by the browser window itself.
    void DrawEntry(CDC* pDC, TOOLITEM* pToolItem, CRect rc) override;

    // The browser's control id among the tip's children.
    static constexpr UINT kBrowserId = 0xE900;

protected:
    CWnd m_wndBrowser;
};

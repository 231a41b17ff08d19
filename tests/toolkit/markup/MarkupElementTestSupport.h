// Shared pieces of the element tests: a context on the fixed-metric face, elements made through it,
// a probe element that records its layout calls, and a drawing context that says it is
// device-dependent.
#pragma once

#include "tests/support/toolkit/TestSystem.h"

#include "toolkit/markup/XTPMarkupContext.h"
#include "toolkit/markup/core/XTPMarkupDelegate.h"
#include "toolkit/markup/drawing/XTPMarkupDrawingContext.h"
#include "toolkit/markup/elements/XTPMarkupFrameworkElement.h"
#include "toolkit/markup/core/XTPMarkupType.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

class CXTPMarkupRun;
class CXTPMarkupSpan;
class CXTPMarkupTextBlock;

namespace mktest
{

// The message font (the contexts' default) becomes "Vex Fixed Test" at lfHeight nHeight: at -16
// every character advances 8, lines are 16 high with ascent 12 and descent 4.
void UseFixedFace(int nHeight = -16);

// Layout and rendering calls of probe elements, as "measure a 40x20", "arrange a 40x20",
// "render a", "focus a".
std::vector<std::string>& LayoutLog();

// A framework element that wants m_szContent, lays its visual children out in their rectangles
// (measured in their sizes) or over its whole size, and fills its box with m_clrFill when one is
// set.
class CProbeElement : public CXTPMarkupFrameworkElement
{
    DECLARE_MARKUPCLASS(CProbeElement)

public:
    CProbeElement();

protected:
    ~CProbeElement() override;

public:
    // Takes over pChild; an empty rectangle arranges it over the whole probe.
    void AddChild(CXTPMarkupUIElement* pChild, CRect rcChild = CRect());

    int GetVisualChildrenCount() const override { return (int)m_arrChildren.size(); }
    CXTPMarkupVisual* GetVisualChild(int nIndex) const override;
    CSize MeasureOverride(CXTPMarkupDrawingContext* pDC, CSize szAvailableSize) override;
    CSize ArrangeOverride(CSize szFinalSize) override;

    std::string m_strName = "probe";
    CSize m_szContent;
    // Wants at least what its children want.
    BOOL m_bSizeToChildren = FALSE;
    COLORREF m_clrFill = (COLORREF)-1;
    int m_nMeasureCount = 0;
    CSize m_szLastAvailable;

protected:
    void OnRender(CXTPMarkupDrawingContext* pDC) override;
    // Logged as "focus <name>".
    void OnRenderFocusVisual(CXTPMarkupDrawingContext* pDC) override;

private:
    std::vector<std::pair<CXTPMarkupUIElement*, CRect>> m_arrChildren;
};

// A handler that calls a function.
class CFunctionDelegate : public CXTPMarkupDelegate
{
public:
    explicit CFunctionDelegate(std::function<void(CXTPMarkupObject*, CXTPMarkupRoutedEventArgs*)> fn)
        : m_fn(std::move(fn))
    {
    }
    void Execute(CXTPMarkupObject* pSender, CXTPMarkupRoutedEventArgs* pArgs) override { m_fn(pSender, pArgs); }

private:
    std::function<void(CXTPMarkupObject*, CXTPMarkupRoutedEventArgs*)> m_fn;
};

// The message of the builder error fn throws, or "" when it throws none.
std::string BuilderError(const std::function<void()>& fn);

// Says it depends on the device: elements measure again on every pass.
class CDeviceDependentContext : public CXTPMarkupDrawingContext
{
public:
    using CXTPMarkupDrawingContext::CXTPMarkupDrawingContext;
    BOOL IsDeviceDependent() const override { return TRUE; }
};

// A context of its own (on an owner window when asked) and the fixed face; every element made here
// belongs to it.
class MarkupElementTest : public tktest::ToolkitTest
{
protected:
    void SetUp() override;
    void TearDown() override;

public:
    template <class T>
    T* Create()
    {
        return static_cast<T*>(m_pContext->CreateObject(T::GetMarkupType()));
    }
    CXTPMarkupRun* CreateRun(LPCWSTR lpszText);
    // A text block of the runs and spans given, in order (each taken over).
    CXTPMarkupTextBlock* CreateTextBlock(std::initializer_list<CXTPMarkupObject*> arrInlines);
    CXTPMarkupTextBlock* CreateTextBlock(LPCWSTR lpszText);

    // Measures in the available size (infinite by default) and arranges at (0, 0) in the desired
    // size, or in rcFinal when it is given.
    static void Layout(CXTPMarkupUIElement* pElement, CSize szAvailable = CSize(INT_MAX, INT_MAX),
                       CRect rcFinal = CRect());

protected:
    // The context is made again on a visible owner window of that size (nothing to repaint yet);
    // call it before making elements.
    void UseOwnerWindow(int nWidth = 200, int nHeight = 100);
    // The owner window's update region's box, emptied after reading.
    CRect TakeUpdateRect();

    CXTPMarkupContext* m_pContext = nullptr;
    HWND m_hOwner = NULL;
};

// Mark-up text built through the entry function; the root is kept for the test and released after it.
class MarkupDocumentTest : public MarkupElementTest
{
protected:
    void TearDown() override;

public:
    // The text's root (null with a failure that names the parse error).
    CXTPMarkupUIElement* Parse(const std::string& strMarkup);
    template <class T>
    T* ParseAs(const std::string& strMarkup)
    {
        return MarkupDynamicCast<T>(Parse(strMarkup));
    }
    // The message a text fails with, "" when it builds.
    std::string ParseError(const std::string& strMarkup);
    // Measured in szAvailable, arranged at (0, 0) in rcFinal's size, or the desired size when
    // rcFinal is empty, and drawn onto a white 32-bit canvas of szCanvas (pixels read with Pixel).
    void Render(CXTPMarkupUIElement* pElement, CSize szCanvas, CSize szAvailable, CRect rcFinal = CRect());
    COLORREF Pixel(int x, int y) const;

    CXTPMarkupUIElement* m_pRoot = nullptr;
    std::vector<COLORREF> m_arrPixels;
    int m_nCanvasWidth = 0;
};

} // namespace mktest

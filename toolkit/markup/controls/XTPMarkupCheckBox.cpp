/*
 * Draws the mark in the visual style or with DrawFrameControl, and leaves the layout of mark and
 * content to the shared helpers MeasureWithMark and ArrangeWithMark.
 */
#include "toolkit/markup/controls/XTPMarkupCheckBox.h"

#include "toolkit/markup/core/XTPMarkupType.h"
#include "toolkit/markup/drawing/XTPMarkupDrawingContext.h"

IMPLEMENT_MARKUPCLASS(L"CheckBox", CXTPMarkupCheckBox, CXTPMarkupToggleButton, nullptr)

CSize CXTPMarkupCheckBox::MeasureOverride(CXTPMarkupDrawingContext* pDC, CSize szAvailableSize)
{
    return MeasureWithMark(pDC, szAvailableSize, 0);
}

CSize CXTPMarkupCheckBox::ArrangeOverride(CSize szFinalSize)
{
    ArrangeWithMark(szFinalSize);
    return szFinalSize;
}

void CXTPMarkupCheckBox::OnRender(CXTPMarkupDrawingContext* pDC)
{
    const CRect rcMark = GetMarkRect();
    const int nChecked = GetChecked();
    if (IsButtonThemed())
    {
        // States come in groups of four, for unchecked, checked and indeterminate: a mark state of
        // 1 becomes 1, 5 or 9.
        const int nState = GetMarkThemeState() + (nChecked == checkChecked         ? 4
                                                  : nChecked == checkIndeterminate ? 8
                                                                                   : 0);
        m_themeButton.DrawThemeBackground(pDC->GetSafeHdc(), 3, nState, &rcMark, nullptr);
        return;
    }
    UINT nFlags = DFCS_BUTTONCHECK;
    // The indeterminate look needs both flags together, and the pushed flag is added on top of any
    // of the three.
    if (nChecked == checkChecked)
        nFlags |= DFCS_CHECKED;
    else if (nChecked == checkIndeterminate)
        nFlags |= DFCS_BUTTON3STATE | DFCS_CHECKED;
    if (IsPressed())
        nFlags |= DFCS_PUSHED;
    // DrawFrameControl takes a non-const rectangle, hence the copy.
    RECT rc = rcMark;
    ::DrawFrameControl(pDC->GetSafeHdc(), &rc, DFC_BUTTON, nFlags);
}

void CXTPMarkupCheckBox::OnRenderFocusVisual(CXTPMarkupDrawingContext* pDC)
{
    RenderContentFocus(pDC);
}

/*
 * Draws a radio mark beside the content and keeps one choice among siblings. Layout goes through
 * the mark helpers of the base, and drawing uses the theme or the classic frame control. A click
 * only ever checks; unchecking comes from OnChecked of a sibling.
 */
#include "toolkit/markup/controls/XTPMarkupRadioButton.h"

#include "toolkit/markup/core/XTPMarkupType.h"
#include "toolkit/markup/drawing/XTPMarkupDrawingContext.h"

IMPLEMENT_MARKUPCLASS(L"RadioButton", CXTPMarkupRadioButton, CXTPMarkupToggleButton, nullptr)

CSize CXTPMarkupRadioButton::MeasureOverride(CXTPMarkupDrawingContext* pDC, CSize szAvailableSize)
{
    return MeasureWithMark(pDC, szAvailableSize, 13);
}

CSize CXTPMarkupRadioButton::ArrangeOverride(CSize szFinalSize)
{
    ArrangeWithMark(szFinalSize);
    return szFinalSize;
}

void CXTPMarkupRadioButton::OnRender(CXTPMarkupDrawingContext* pDC)
{
    const CRect rcMark = GetMarkRect();
    // Any state other than checkChecked is drawn as an empty mark.
    const BOOL bChecked = GetChecked() == checkChecked;
    if (IsButtonThemed())
    {
        // The theme lists the checked states four after the unchecked ones: state 1 becomes 5 when
        // checked.
        m_themeButton.DrawThemeBackground(pDC->GetSafeHdc(), 2, GetMarkThemeState() + (bChecked ? 4 : 0), &rcMark,
                                          nullptr);
        return;
    }
    UINT nFlags = DFCS_BUTTONRADIO;
    if (bChecked)
        nFlags |= DFCS_CHECKED;
    if (IsPressed())
        nFlags |= DFCS_PUSHED;
    RECT rc = rcMark;
    ::DrawFrameControl(pDC->GetSafeHdc(), &rc, DFC_BUTTON, nFlags);
}

void CXTPMarkupRadioButton::OnRenderFocusVisual(CXTPMarkupDrawingContext* pDC)
{
    RenderContentFocus(pDC);
}

void CXTPMarkupRadioButton::OnToggle()
{
    SetChecked(checkChecked);
}

void CXTPMarkupRadioButton::OnChecked(CXTPMarkupRoutedEventArgs* pArgs)
{
    if (CXTPMarkupVisual* pParent = GetVisualParent())
    {
        // A handler of Unchecked may change the parent's children: hold on to each sibling.
        for (int i = 0; i < pParent->GetVisualChildrenCount(); ++i)
        {
            CXTPMarkupRadioButton* pSibling = MarkupDynamicCast<CXTPMarkupRadioButton>(pParent->GetVisualChild(i));
            // Siblings already unchecked are skipped, so they get no needless change.
            if (!pSibling || pSibling == this || pSibling->GetChecked() == checkUnchecked)
                continue;
            pSibling->AddRef();
            pSibling->SetChecked(checkUnchecked);
            pSibling->Release();
        }
    }
    // The base runs last, when the siblings are already unchecked.
    CXTPMarkupToggleButton::OnChecked(pArgs);
}

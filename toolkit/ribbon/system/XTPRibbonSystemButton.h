// The application menu of the ribbon: the system button at the ribbon's top left and the popup it
// opens.
// - CXTPRibbonControlSystemButton: the button (the orb in the caption's corner). A double click
//   closes the frame, or runs the button's command when the frame is a child window.
// - CXTPRibbonSystemPopupBar: the menu. A column of commands, optionally a second column (a
//   captioned list such as the recent files, XTPRibbonSystemPopupBarControls.h) and a row of
//   bottom buttons in its wide bottom border, laid from the right. The system button is drawn over
//   its top edge and stays reachable there.
// - CXTPRibbonSystemPopupBarPage: a page opened from a command of the menu; it covers the menu's
//   second column, one pixel inside the menu's content area (in the menu's client coordinates:
//   its top at the menu's top border + 1, its height the content height - 2).
#pragma once

#include "toolkit/commandbars/controls/XTPControlPopup.h"
#include "toolkit/commandbars/popups/XTPPopupBar.h"

class CXTPRibbonControlSystemButton : public CXTPControlPopup
{
    DECLARE_SERIAL(CXTPRibbonControlSystemButton)

public:
    CXTPRibbonControlSystemButton();

    // The ribbon theme's orb (a tool-bar button where the ribbon shows no caption or tab row).
    void Draw(CDC* pDC) override;
    // The application menu opens 18 pixels up, over the button, when the button stands in the
    // ribbon's caption.
    void AdjustExcludeRect(CRect& rc, BOOL bVertical) override;
    // Closes the popups, then the frame (WM_SYSCOMMAND 0xF063 posted to it, so the bar is not
    // destroyed under its own handler); in a child frame the button's command runs instead.
    BOOL OnLButtonDblClk(CPoint point) override;
};

class CXTPRibbonSystemPopupBar : public CXTPPopupBar
{
    DECLARE_SERIAL(CXTPRibbonSystemPopupBar)

public:
    static constexpr int kBottomButtonGap = 6;

    // No icon column.
    CXTPRibbonSystemPopupBar();

    // 6, 18, 6, 29 whatever a stored layout says: the bottom one holds the bottom buttons and the
    // menu's picture is drawn with them as its margins.
    CRect GetBorders() override { return CRect(6, 18, 6, 29); }
    // The popup layout without the bottom buttons, then the bottom buttons from the right edge
    // leftwards, each kBottomButtonGap from the next.
    CSize CalcDynamicLayout(int nLength, DWORD dwMode) override;
    // "RIBBONSYSTEMMENU" stretched over the client area with the borders as its margins; the system
    // button over it where it overlaps; the second column's background.
    void FillCommandBar(CDC* pDC) override;
    // The system button that opened the menu, when a ribbon in its caption draws it; else null.
    CXTPControl* GetCaptionSystemButton() const;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

class CXTPRibbonSystemPopupBarPage : public CXTPPopupBar
{
    DECLARE_SERIAL(CXTPRibbonSystemPopupBarPage)

public:
    // Opened from the application menu: the top at the menu's top border + 1 and one pixel more
    // to the right (the menu's client coordinates); elsewhere the base.
    void AdjustExcludeRect(CRect& rc, BOOL bVertical) override;
    // The base size; opened from the application menu, at least as high as the menu's content
    // area - 2.
    CSize CalcDynamicLayout(int nLength, DWORD dwMode) override;

protected:
    // The application menu the page was opened from, or null.
    CXTPRibbonSystemPopupBar* GetSystemPopupBar() const;
};

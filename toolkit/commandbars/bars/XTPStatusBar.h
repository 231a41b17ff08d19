// The status bar's model as the paint manager draws it: the bar with its hot pane and its setting
// for disabled text, its panes (rectangle, padding, text, colours, alignment, icon) and the switch
// panes with their row of switches. The window behaviour builds on these.
#pragma once

#include "platform/framework/Afx.h"
#include "platform/framework/controlbars/ControlBar.h"

#include <vector>

class CXTPCommandBars;
class CXTPImageManager;
class CXTPStatusBar;

// The element of a pane's mark-up text, from the mark-up engine; drawn through its entry API.
class CXTPMarkupUIElement;

class CXTPStatusBarPane : public CCmdTarget
{
public:
    // Text alignment inside the pane.
    enum
    {
        alignLeft = 0,
        alignCenter = 1,
        alignRight = 2,
    };

    explicit CXTPStatusBarPane(CXTPStatusBar* pStatusBar = nullptr, UINT nID = 0);

    CXTPStatusBar* GetStatusBar() const { return m_pStatusBar; }
    UINT GetID() const { return m_nID; }
    // Its place among the status bar's panes; -1 while in none.
    int GetIndex() const { return m_nIndex; }
    CRect GetRect() const { return m_rcPane; }
    void SetRect(CRect rc) { m_rcPane = rc; }
    // Insets of the text (left, top, right, bottom).
    CRect GetPadding() const { return m_rcPadding; }
    void SetPadding(CRect rcPadding) { m_rcPadding = rcPadding; }
    BOOL IsVisible() const { return m_bVisible; }
    void SetVisible(BOOL bVisible) { m_bVisible = bVisible; }
    // SBPS_ bits.
    UINT GetStyle() const { return m_nStyle; }
    void SetStyle(UINT nStyle) { m_nStyle = nStyle; }
    BOOL IsEnabled() const { return (m_nStyle & SBPS_DISABLED) == 0; }
    void SetEnabled(BOOL bEnabled);
    BOOL HasPopoutBorder() const { return (m_nStyle & SBPS_POPOUT) != 0; }
    BOOL HasBorders() const { return (m_nStyle & SBPS_NOBORDERS) == 0; }
    CString GetText() const { return m_strText; }
    void SetText(LPCTSTR lpszText) { m_strText = lpszText; }
    // -1: the bar's colour.
    COLORREF GetTextColor() const { return m_clrText; }
    void SetTextColor(COLORREF clr) { m_clrText = clr; }
    // -1: none of its own.
    COLORREF GetBackgroundColor() const { return m_clrBackground; }
    void SetBackgroundColor(COLORREF clr) { m_clrBackground = clr; }
    int GetTextAlignment() const { return m_nAlignment; }
    void SetTextAlignment(int nAlignment) { m_nAlignment = nAlignment; }
    // A pane that acts as a button shows a face while hot or pressed.
    BOOL IsButton() const { return m_bButton; }
    void SetButton(BOOL bButton) { m_bButton = bButton; }
    BOOL IsPressed() const { return m_bPressed; }
    void SetPressed(BOOL bPressed) { m_bPressed = bPressed; }
    BOOL IsHot() const;
    // An icon of the status bar's image manager; 0 none.
    UINT GetIconId() const { return m_nIconId; }
    void SetIconId(UINT nIconId) { m_nIconId = nIconId; }
    // Its own font, else the bar's (null: the paint manager's status font).
    CFont* GetTextFont() const;
    void SetTextFont(CFont* pFont) { m_pFont = pFont; }
    CXTPMarkupUIElement* GetMarkupUIElement() const { return m_pMarkupUIElement; }

protected:
    friend class CXTPStatusBar;
    CXTPStatusBar* m_pStatusBar;
    UINT m_nID;
    int m_nIndex = -1;
    CRect m_rcPane;
    CRect m_rcPadding;
    BOOL m_bVisible = TRUE;
    UINT m_nStyle = SBPS_NORMAL;
    CString m_strText;
    COLORREF m_clrText = (COLORREF)-1;
    COLORREF m_clrBackground = (COLORREF)-1;
    int m_nAlignment = alignLeft;
    BOOL m_bButton = FALSE;
    BOOL m_bPressed = FALSE;
    UINT m_nIconId = 0;
    CFont* m_pFont = nullptr;
    CXTPMarkupUIElement* m_pMarkupUIElement = nullptr;
};

class CXTPStatusBarSwitchPane : public CXTPStatusBarPane
{
public:
    struct SWITCH
    {
        UINT nID = 0;
        int nWidth = 0; // set by the paint manager
        CRect rcButton;
        BOOL bChecked = FALSE;
        BOOL bHot = FALSE;
        BOOL bPressed = FALSE;
        CString strToolTip;
    };

    explicit CXTPStatusBarSwitchPane(CXTPStatusBar* pStatusBar = nullptr, UINT nID = 0)
        : CXTPStatusBarPane(pStatusBar, nID)
    {
    }

    int GetSwitchCount() const { return (int)m_arrSwitches.size(); }
    // Null out of range.
    SWITCH* GetSwitch(int nIndex);
    SWITCH* AddSwitch(UINT nID, LPCTSTR lpszToolTip = nullptr);

private:
    std::vector<SWITCH> m_arrSwitches;
};

class CXTPStatusBar : public CCmdTarget
{
public:
    CXTPStatusBar() = default;
    ~CXTPStatusBar() override;
    CXTPStatusBar(const CXTPStatusBar&) = delete;
    CXTPStatusBar& operator=(const CXTPStatusBar&) = delete;

    // Appends the pane, which the bar then owns, and returns it.
    CXTPStatusBarPane* AddPane(CXTPStatusBarPane* pPane);
    int GetPaneCount() const { return (int)m_arrPanes.size(); }
    // Null out of range.
    CXTPStatusBarPane* GetPane(int nIndex) const;

    CRect GetClientRect() const { return m_rcClient; }
    void SetClientRect(CRect rc) { m_rcClient = rc; }
    void SetCommandBars(CXTPCommandBars* pCommandBars) { m_pCommandBars = pCommandBars; }
    CXTPCommandBars* GetCommandBars() const { return m_pCommandBars; }
    // Its command bars' image manager, else the process-wide one.
    CXTPImageManager* GetImageManager() const;
    CXTPStatusBarPane* GetHighlightedPane() const { return m_pHighlightedPane; }
    void SetHighlightedPane(CXTPStatusBarPane* pPane) { m_pHighlightedPane = pPane; }
    // Whether disabled panes show their text.
    BOOL IsDrawDisabledText() const { return m_bDrawDisabledText; }
    void SetDrawDisabledText(BOOL bDraw) { m_bDrawDisabledText = bDraw; }
    CFont* GetFont() const { return m_pFont; }
    void SetFont(CFont* pFont) { m_pFont = pFont; }
    // The pane index where a two-part status bar turns from its light to its dark part; -1 none.
    int GetRibbonDividerIndex() const { return m_nRibbonDividerIndex; }
    void SetRibbonDividerIndex(int nIndex) { m_nRibbonDividerIndex = nIndex; }

private:
    CRect m_rcClient;
    CXTPCommandBars* m_pCommandBars = nullptr;
    CXTPStatusBarPane* m_pHighlightedPane = nullptr;
    BOOL m_bDrawDisabledText = TRUE;
    CFont* m_pFont = nullptr;
    int m_nRibbonDividerIndex = -1;
    std::vector<CXTPStatusBarPane*> m_arrPanes;
};

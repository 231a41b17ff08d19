// CXTPOffice2007Theme: the Office 2003 look recoloured and partly redrawn from the skinned image
// set (XTPOffice2007Images): its INI text gives the named colours, its bitmaps the workspace, the
// message-bar close button and, through the theme's own gallery, slider and progress paint managers,
// the scroll bars, sliders and progress bars. No per-scheme table applies: every colour comes from
// the set. A set without a key leaves -1 (no colour) in that place; a module without the set draws
// the plain parts only. The base of the ribbon theme.
#pragma once

#include "toolkit/themes/XTPOffice2003Theme.h"

class CXTPOffice2007Images;
class CXTPOffice2007Image;

class CXTPOffice2007Theme : public CXTPOffice2003Theme
{
public:
    CXTPOffice2007Theme();
    // Empties the image set's cache (when the set still exists at exit), so the next theme loads
    // its images afresh.
    ~CXTPOffice2007Theme() override;

    // An enabled idle control of a menu bar: the menu-bar text colour; else the Office rule.
    COLORREF GetStateTextColor(BOOL bSelected, BOOL bPressed, BOOL bEnabled, BOOL bChecked, BOOL bPopuped,
                               XTPBarType barType, XTPBarPosition barPosition) override;
    // Only panes other than the gripper pane: a separator line and its white highlight at the right.
    void DrawStatusBarPaneBorder(CDC* pDC, CRect rc, CXTPStatusBarPane* pPane, BOOL bGripperPane) override;
    // Six dots in a triangle in the bottom-right corner.
    void DrawStatusBarGripper(CDC* pDC, CRect rcClient) override;
    void FillMessageBar(CDC* pDC, CXTPMessageBar* pBar) override;
    void DrawMessageBarButton(CDC* pDC, CXTPMessageBarButton* pButton) override;
    void FillStatusBar(CDC* pDC, CXTPStatusBar* pBar) override;
    // The Office 2003 refresh, then every colour from the image set's INI text.
    void RefreshMetrics() override;
    XTPPaintTheme GetThemeType() const override { return xtpThemeOffice2007; }
    // "WORKSPACETOPLEFT" at the top-left corner and two vertical gradients below it.
    void FillWorkspace(CDC* pDC, CRect rcClient) override;

    // The image set the theme draws from (the process-wide one); null once it is gone at exit.
    CXTPOffice2007Images* GetImages() const;
    // The image of that name from the theme's set, or null.
    CXTPOffice2007Image* LoadImage(LPCTSTR lpszImageFile) const;
    // The colour of a key of the set's INI text; -1 when missing or without a set.
    COLORREF GetImageColor(LPCTSTR lpszSection, LPCTSTR lpszKey) const;

    COLORREF m_clrStatusBarShadow = (COLORREF)-1; // the line along the status bar's top
    CXTPPaintManagerColorGradient m_grcStatusBarFaceTop;
    CXTPPaintManagerColorGradient m_grcStatusBarFaceBottom;
    COLORREF m_clrWorkspaceClientTop = (COLORREF)-1;
    COLORREF m_clrWorkspaceClientMiddle = (COLORREF)-1;
    COLORREF m_clrWorkspaceClientBottom = (COLORREF)-1;
    CXTPPaintManagerColorGradient m_grcMessageBarFace;
    COLORREF m_clrMessageBarFrame = (COLORREF)-1;
    COLORREF m_clrMessageBarFace = (COLORREF)-1; // the fill around the message rectangle
    COLORREF m_clrMenuBarText = (COLORREF)-1;
    int m_nRibbonCaptionHeight = 18; // max(SM_CYCAPTION + 1, 18): the caption a ribbon draws

    // Set TRUE by the constructor as the skinned themes do; nothing here reads it.
    BOOL m_bSkinnedFrameFlag = FALSE;

protected:
    // The process-wide set as it was at construction, not owned; GetImages asks again, since at
    // exit the set may be destroyed before the theme.
    CXTPOffice2007Images* m_pImages = nullptr;
};

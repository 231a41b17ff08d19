/*
 * Recolours the Office 2003 theme to follow the colour manager's scheme. The constructor turns the
 * base's own scheme off; RefreshMetrics then lets the base compute its values and replaces
 * gradients and indexed colours for the Blue, Olive and Silver schemes. Under other schemes the
 * base's values stay, apart from the expand button and the plain icon column. Derived themes call
 * this RefreshMetrics first and lay their colours on top.
 */
#include "toolkit/themes/XTPWhidbeyTheme.h"

CXTPWhidbeyTheme::CXTPWhidbeyTheme()
{
    // Scheme 0: the Office 2003 tables never apply; this theme reads the colour manager's scheme.
    SetSystemTheme(xtpSystemThemeUnknown);
    m_bSingleLineSeparators = TRUE;
}

void CXTPWhidbeyTheme::RefreshMetrics()
{
    CXTPOffice2003Theme::RefreshMetrics();

    // At low colour depth one flat colour stands in for the gradient. The scheme branches below
    // overwrite either choice.
    if (CXTPColorManager::IsLowColorDepth())
        m_grcExpandButton.SetStandardColor(GetColor(COLOR_3DFACE));
    else
        m_grcExpandButton.SetStandardValue(
            CXTPColorManager::BlendColors(GetColor(COLOR_WINDOW), GetColor(COLOR_3DFACE), 550),
            GetColor(COLOR_3DSHADOW));

    const XTPSystemTheme scheme = XTPColorManager()->GetCurrentSystemTheme();
    // Blue and Olive share their bar colours and differ only in the expand button, the disabled
    // icons and Olive's four indexed colours.
    if (scheme == xtpSystemThemeBlue || scheme == xtpSystemThemeOlive)
    {
        m_grcToolBar.SetStandardValue(RGB(250, 249, 245), RGB(192, 192, 168), 0.75f);
        if (scheme == xtpSystemThemeBlue)
            m_grcExpandButton.SetStandardValue(RGB(238, 237, 234), RGB(152, 152, 126), 0.75f);
        else
            m_grcExpandButton.SetStandardValue(RGB(238, 237, 234), RGB(176, 172, 158), 0.75f);
        m_grcDockBar.SetStandardValue(RGB(229, 229, 215), RGB(244, 241, 231));
        m_clrToolBarShadow.SetStandardValue(RGB(163, 163, 124));
        m_grcIconColumn.SetStandardColor(RGB(204, 199, 186));
        // Copies the gradient set at the top of this branch, so it has to come after it.
        m_grcBubble.SetStandardValueFrom(m_grcToolBar);
        if (scheme == xtpSystemThemeBlue)
            m_grcDisabledIcon.SetStandardValue(RGB(247, 245, 249), RGB(122, 121, 153));
        else
        {
            m_grcDisabledIcon.SetStandardValue(RGB(236, 233, 216), RGB(172, 168, 153));
            const int nIndexes[] = {31, 33, 36, 47};
            const COLORREF clrColors[] = {RGB(182, 198, 141), RGB(147, 160, 112), RGB(182, 198, 141),
                                          RGB(255, 255, 255)};
            SetColors(4, nIndexes, clrColors);
        }
    }
    else if (scheme == xtpSystemThemeSilver)
    {
        m_grcToolBar.SetStandardValue(RGB(243, 244, 250), RGB(153, 151, 181), 0.75f);
        m_grcExpandButton.SetStandardValue(RGB(179, 178, 200), RGB(118, 116, 146), 0.75f);
        m_grcDockBar.SetStandardValue(RGB(215, 215, 229), RGB(243, 243, 247));
        m_clrToolBarShadow.SetStandardValue(RGB(124, 124, 148));
        m_grcIconColumn.SetStandardValue(RGB(215, 215, 226), RGB(133, 131, 162));
        m_grcBubble.SetStandardValue(RGB(232, 232, 241), RGB(176, 174, 197));
        m_grcDisabledIcon.SetStandardValue(RGB(247, 245, 249), RGB(122, 121, 153));
        m_clrTearOff.SetStandardValue(RGB(192, 192, 211));
        m_clrFloatingCaption.SetStandardValue(RGB(122, 121, 153));
        const COLORREF clrGrey = RGB(141, 141, 141);
        const COLORREF clrDark = RGB(75, 75, 111);
        // Index and colour pair up by position, and the count of 13 must match both arrays.
        // Indexes 32, 37 and 50 share clrDark.
        const int nIndexes[] = {60, 35, 39, 38, 30, 31, 32, 37, 50, 33, 36, 47, 61};
        const COLORREF clrColors[] = {
            clrGrey, clrGrey, RGB(110, 109, 143), RGB(84, 84, 117),   RGB(219, 218, 228), RGB(255, 238, 194), clrDark,
            clrDark, clrDark, RGB(254, 128, 62),  RGB(255, 192, 111), RGB(0, 0, 0),       RGB(122, 121, 153)};
        SetColors(13, nIndexes, clrColors);
    }

    // Stands after the branches so that it picks up the final tool-bar gradient of whichever
    // scheme applied.
    m_grcIconColumnPlain.SetStandardValueFrom(m_grcToolBar);
    RefreshBubbleImage();
}

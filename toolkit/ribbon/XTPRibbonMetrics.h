// Where the ribbon reads its metrics. The ribbon theme keeps the ribbon's own: the tab row's height,
// the group caption band's height and font, whether groups light up under the mouse, and the tab
// paint manager that draws the tab row; the Office 2007 theme below it keeps the caption row's
// height; every paint manager the row height of controls.
//
// A ribbon can stand under any theme (a saved layout may load one under the Default theme): it then
// lays out with the ribbon theme's construction values (tab height 23, group caption height 17,
// caption height 18), no group lights up, and there is no tab paint manager, so nothing draws the
// tab row; the tab strip lays its tabs out with a plain tab paint manager of its own.
#pragma once

#include "platform/framework/Afx.h"

class CXTPPaintManager;
class CXTPRibbonTheme;
class CXTPTabPaintManager;

class CXTPRibbonMetrics
{
public:
    static constexpr int kDefaultTabHeight = 23;
    static constexpr int kDefaultGroupCaptionHeight = 17;
    static constexpr int kDefaultCaptionHeight = 18;

    // The ribbon theme the paint manager is, or null.
    static CXTPRibbonTheme* GetRibbonTheme(CXTPPaintManager* pPaintManager);

    static int GetTabHeight(CXTPPaintManager* pPaintManager);
    static int GetGroupCaptionHeight(CXTPPaintManager* pPaintManager);
    static int GetCaptionHeight(CXTPPaintManager* pPaintManager);
    // The row height of controls (at least 22), which every theme has.
    static int GetControlHeight(CXTPPaintManager* pPaintManager);
    static BOOL IsHotTrackingGroups(CXTPPaintManager* pPaintManager);
    // The group captions' font: the ribbon font, else the paint manager's regular font.
    static CFont* GetGroupCaptionFont(CXTPPaintManager* pPaintManager);
    // Null under any theme but the ribbon theme.
    static CXTPTabPaintManager* GetTabPaintManager(CXTPPaintManager* pPaintManager);
};

// Shared by the ribbon's tests:
//
// - RibbonTest: a frame with its manager (cbtest::FrameHostTest) under the ribbon theme over the
//   coded image set, its metrics fixed: tab height 23, ribbon caption height 24, group caption
//   height 17, control height 22. MakeRibbon makes a ribbon bar of the manager with a window of
//   its own on the screen; the fixture destroys it.
// - CTestRibbonBar: the ribbon bar with the fields that have no setter open to the tests, and its
//   redraws recorded.
// - CRecordingRibbonTheme: the ribbon theme that records the group drawing it is asked for.
// - Tabs, groups and controls made the way a program makes them.
// - Property exchange: a keyed exchange that keeps every key it is given, in order, so that a case
//   can leave keys out (the archive in memory is the command bars' StoreExchange and LoadExchange).
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/support/commandbars/CommandBarsTestSupport.h"
#include "toolkit/commandbars/controls/XTPControlButton.h"
#include "toolkit/common/persistence/XTPPropExchange.h"
#include "toolkit/ribbon/XTPRibbonBar.h"
#include "toolkit/ribbon/tabs/XTPRibbonControlTab.h"
#include "toolkit/ribbon/groups/XTPRibbonGroup.h"
#include "toolkit/ribbon/groups/XTPRibbonGroups.h"
#include "toolkit/ribbon/tabs/XTPRibbonTab.h"
#include "toolkit/themes/XTPRibbonTheme.h"

namespace ribbontest
{

class CTestRibbonBar : public CXTPRibbonBar
{
public:
    using CXTPRibbonBar::HitTestCaption;
    using CXTPRibbonBar::m_bAllowMinimize;
    using CXTPRibbonBar::m_bAllowQuickAccessCustomization;
    using CXTPRibbonBar::m_bAllowQuickAccessDuplicates;
    using CXTPRibbonBar::m_bGroupsVisible;
    using CXTPRibbonBar::m_bShowCaption;
    using CXTPRibbonBar::m_bShowQuickAccess;
    using CXTPRibbonBar::m_bShowQuickAccessBelow;
    using CXTPRibbonBar::m_bTabRowVisible;
    using CXTPRibbonBar::m_nClientHeight;
    using CXTPRibbonBar::m_nGroupsHeight;
    using CXTPRibbonBar::m_nQuickAccessHeight;
    using CXTPRibbonBar::m_pControlSystemButton;
    using CXTPRibbonBar::m_rcGroups;
    using CXTPRibbonBar::m_rcQuickAccess;
    using CXTPRibbonScrollableBar::m_nGroupsScrollPos;

    struct RedrawCall
    {
        CRect rect;   // empty for the whole bar
        bool bLocked; // under the update lock (only marked)
    };
    void Redraw(LPCRECT lpRect = nullptr, BOOL bAnimate = TRUE) override;
    // Desktop composition as a case sets it, without a frame hook, or as the frame hook reports it.
    BOOL IsDwmEnabled() const override { return m_bDwm || CXTPRibbonBar::IsDwmEnabled(); }
    BOOL m_bDwm = FALSE;
    // The redraws that reached the window: those not made under the lock.
    int CountRedrawsDone() const;

    std::vector<RedrawCall> m_redraws;
};

// A group whose collapsed state a case sets.
class CTestGroup : public CXTPRibbonGroup
{
    DECLARE_SERIAL(CTestGroup)

public:
    using CXTPRibbonGroup::m_bCollapsed;
};

class CRecordingRibbonTheme : public CXTPRibbonTheme
{
public:
    void DrawRibbonGroup(CDC* pDC, IXTPRibbonGroupPaint* pGroup) override;
    CSize DrawCommandBarSeparator(CDC* pDC, CXTPCommandBar* pBar, CXTPControl* pControl, BOOL bDraw) override;
    CSize DrawToolBarControl(CDC* pDC, CXTPControl* pControl, BOOL bDraw) override;
    CSize DrawRibbonGroupPopupButton(CDC* pDC, CXTPControl* pButton, BOOL bDraw) override;
    CSize DrawRibbonGroupOption(CDC* pDC, CXTPControl* pOption, BOOL bDraw) override;

    // "group <caption>", "separator <control caption>", "control <caption>", "popup <caption>",
    // "option <id>", in order; only the drawing calls, not the measuring ones.
    std::vector<std::string> m_calls;
};

class RibbonTest : public cbtest::FrameHostTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Installs the theme (null: a new ribbon theme) and fixes its metrics.
    CXTPRibbonTheme* UseRibbonTheme(CXTPRibbonTheme* pTheme = nullptr);
    static void FixMetrics(CXTPRibbonTheme* pTheme);
    // A ribbon bar of the manager with its own window at (10, 20, 610, 220) on the screen.
    CTestRibbonBar* MakeRibbon();
    // For the pictures a person reviews: the fixed test face, the look image set, the ribbon theme.
    void UseLook();

    CTestRibbonBar* m_pRibbon = nullptr;
};

// A new tab with that caption at the end of the ribbon's strip.
CXTPRibbonTab* AddTab(CXTPRibbonBar* pRibbon, LPCTSTR lpszCaption);
// A new group with that caption and id at the end of the tab's groups (of the class given).
CXTPRibbonGroup* AddGroup(CXTPRibbonTab* pTab, LPCTSTR lpszCaption, int nId,
                          CRuntimeClass* pClass = RUNTIME_CLASS(CXTPRibbonGroup));
// A 22 x 22 stub showing its caption, at the end of the ribbon's quick access controls.
CXTPControl* AddQuickAccessStub(CXTPRibbonBar* pRibbon, int nId, LPCTSTR lpszCaption);
// A copy of a plain button with that id and caption at the end of the group.
CXTPControl* AddButton(CXTPRibbonGroup* pGroup, int nId, LPCTSTR lpszCaption);

// The captions of the bar's controls, in order ("#id" for a control without a caption).
std::vector<std::string> ControlNames(CXTPCommandBar* pBar);
// The captions of the group's own list.
std::vector<std::string> GroupControlNames(CXTPRibbonGroup* pGroup);

// ---- the group layout's corpus ----

// A button whose size depends only on its style: large (4) 40 x 66, stacked (3) 60 x 22, icon only
// (2) 23 x 22; or a fixed size when one is given.
class CStubControl : public CXTPControlButton
{
    DECLARE_DYNCREATE(CStubControl)

public:
    CSize GetSize(CDC* pDC) override;
    void Copy(CXTPControl* pControl, BOOL bRecursive = FALSE) override;

    CSize m_szFixed{0, 0};
};

// A group whose caption is as wide as a case says (30 by default).
class CLayoutGroup : public CXTPRibbonGroup
{
    DECLARE_SERIAL(CLayoutGroup)

public:
    int GetMinimumWidth(CDC* pDC) override;
    void Copy(const CXTPRibbonGroup* pGroup) override;

    int m_nCaptionWidth = 30;
};

// A copy of a stub with that id at the end of the group (fixed size when given); the image manager
// of the group's bar holds a large icon for the id when bLargeIcon.
CXTPControl* AddStub(CXTPRibbonGroup* pGroup, int nId, BOOL bLargeIcon, CSize szFixed = CSize(0, 0));

// An accessibility client's child id.
using cbtest::ChildId;

// ---- exchanges ----

using ExchangeFunc = std::function<void(CXTPPropExchange*)>;
using cbtest::LoadExchange;
using cbtest::StoreExchange;

// Keys and values as text, in the order given; a section's keys carry its path ("Groups\Group0\Id").
struct KeyedStore
{
    std::vector<std::pair<std::string, std::string>> entries;

    bool Has(const std::string& key) const;
    std::string Get(const std::string& key) const;
    // Takes the key out (its full path).
    void Drop(const std::string& key);
};

// An exchange that keeps 32-bit integers, BOOLs and strings by key; a missing key loads its default.
class CKeyedExchange : public CXTPPropExchange
{
public:
    CKeyedExchange(KeyedStore& store, BOOL bLoading, std::string strPath = "");

    BOOL ExchangeProp(LPCTSTR pszPropName, VARTYPE vtProp, void* pvProp, const void* pvDefault = nullptr) override;
    CXTPPropExchange* GetSection(LPCTSTR pszSection) override;

private:
    KeyedStore& m_store;
    std::string m_strPath;
};

} // namespace ribbontest

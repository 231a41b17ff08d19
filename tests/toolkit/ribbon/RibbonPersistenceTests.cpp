// Storing and loading the ribbon's model: a tab strip's tabs, a tab's keys and groups, a group's keys,
// controls and buttons, over an archive in memory (round trips) and over a keyed exchange (every key
// in its order, each with its default when missing); classes that cannot be made; damaged data.
// After any load the bar holds whole objects only: every group control stands in its group right
// before the group's option button, and no control is left without its group.
#include "tests/toolkit/ribbon/RibbonTestSupport.h"

#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/ribbon/XTPRibbonControls.h"
#include "toolkit/ribbon/groups/XTPRibbonGroupControlPopup.h"
#include "toolkit/ribbon/groups/XTPRibbonGroupOption.h"
#include "toolkit/ribbon/quickaccess/XTPRibbonQuickAccessControls.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace ribbontest
{

// A button class of the tests' own, whose stored name a case can make unknown.
class CRibbonTestButtonA : public CXTPControlButton
{
    // Gives the class a runtime name under which it is stored and made again on loading. Without
    // its own name a loaded copy could not be told from a plain CXTPControlButton.
    DECLARE_SERIAL(CRibbonTestButtonA)
};
// Registers the class so that it can be created from its stored name. Changing that name in the
// bytes, as Renamed does, leaves the loader with a name no class answers to.
IMPLEMENT_SERIAL(CRibbonTestButtonA, CXTPControlButton, VERSIONABLE_SCHEMA | XTP_SCHEMA_CURRENT)

namespace
{

// Every group of the ribbon whole: its buttons in the bar, its controls right before its option
// button in its order; and every control of the bar that names a group is one of them.
testing::AssertionResult IsWhole(CXTPRibbonBar* pRibbon)
{
    // The groups are first collected through the tabs. This list is then used both ways: from each
    // group to its controls, and from each control on the bar back to a known group.
    std::vector<CXTPRibbonGroup*> groups;
    for (int t = 0; t < pRibbon->GetTabCount(); ++t)
    {
        CXTPRibbonGroups* pGroups = pRibbon->GetTab(t)->GetGroups();
        for (int g = 0; g < pGroups->GetCount(); ++g)
            groups.push_back(pGroups->GetAt(g));
    }
    CXTPControls* pControls = pRibbon->GetControls();
    for (CXTPRibbonGroup* pGroup : groups)
    {
        const std::string name(pGroup->GetCaption());
        CXTPControl* pOption = pGroup->GetControlGroupOption();
        if (!pControls->Contains(pOption) || !pControls->Contains(pGroup->GetControlGroupPopup()))
            return testing::AssertionFailure() << name << ": a button is not in the bar";
        for (int i = 0; i < pGroup->GetCount(); ++i)
        {
            CXTPControl* pControl = pGroup->GetAt(i);
            if (pControl->GetRibbonGroup() != pGroup || !pControls->Contains(pControl))
                return testing::AssertionFailure() << name << ": control " << i << " is not the group's in the bar";
            // The controls must fill the places just before the option button without a gap. With
            // two controls and the option at index 9, control 0 belongs at 9 - 2 + 0 = 7 and
            // control 1 at 8.
            if (pControl->GetIndex() != pOption->GetIndex() - pGroup->GetCount() + i ||
                pGroup->GetControlIndex(pControl) != i)
                return testing::AssertionFailure() << name << ": control " << i << " stands at " << pControl->GetIndex()
                                                   << ", the option at " << pOption->GetIndex();
        }
    }
    // The reverse check finds what the first loop cannot see: controls still on the bar after
    // their group has gone from the tabs.
    for (int i = 0; i < pControls->GetCount(); ++i)
    {
        CXTPControl* pControl = pControls->GetAt(i);
        CXTPRibbonGroup* pGroup = pControl->GetRibbonGroup();
        // The pointer is only compared with the collected ones, never followed, because it may
        // name a group that no longer exists.
        if (pGroup && std::find(groups.begin(), groups.end(), pGroup) == groups.end())
            return testing::AssertionFailure() << "control " << i << " names a group the ribbon does not have";
        // Having no group is normal for the bar's own parts and for free controls, but an option
        // or popup button without one is a leftover of a failed or replaced load.
        if (!pGroup && (pControl->IsKindOf(RUNTIME_CLASS(CXTPRibbonGroupOption)) ||
                        pControl->IsKindOf(RUNTIME_CLASS(CXTPRibbonGroupControlPopup))))
            return testing::AssertionFailure() << "control " << i << " is a group's button without its group";
    }
    return testing::AssertionSuccess();
}

// Holds two ribbons: m_pRibbon is filled with the model to be stored, and m_pTarget is the one
// loaded into. The values in the source mostly differ from the defaults, so a key that is lost on
// the way shows up in the target.
class RibbonPersistence : public RibbonTest
{
protected:
    void SetUp() override
    {
        RibbonTest::SetUp();
        MakeRibbon();
        m_pHome = AddTab(m_pRibbon, _T("&Home"));
        m_pInsert = AddTab(m_pRibbon, _T("Insert"));
        m_pView = AddTab(m_pRibbon, _T("View"));
        m_pClipboard = AddGroup(m_pHome, _T("Clipboard"), 10);
        m_pClipboard->SetIconId(3);
        m_pClipboard->ShowOptionButton(TRUE);
        m_pClipboard->SetControlsGrouping(TRUE);
        m_pClipboard->SetControlsCentering(TRUE);
        AddButton(m_pClipboard, 100, _T("Paste"));
        // The temporary control stands between two others, so leaving it out when storing must
        // also close the gap: the loaded group holds Paste and Copy.
        AddButton(m_pClipboard, 101, _T("Cut"))->SetTemporary(TRUE);
        // The group takes a copy of this local object, which may then go out of scope. The copy
        // has to keep the derived class, since the round trip checks for it.
        CRibbonTestButtonA copy;
        copy.SetCaption(_T("Copy"));
        copy.SetID(102);
        m_pClipboard->InsertControlCopy(&copy);
        // A group of a derived class, so loading has to make the group from its stored class name
        // instead of always making a CXTPRibbonGroup.
        m_pFont = AddGroup(m_pHome, _T("Font"), 11, RUNTIME_CLASS(CTestGroup));
        m_pFont->SetVisible(FALSE);
        AddButton(m_pFont, 103, _T("Bold"));
        AddButton(AddGroup(m_pInsert, _T("Tables"), 12), 104, _T("Table"));
        m_pView->SetContextColor(5);
        m_pView->SetContextCaption(_T("Tools"));
        m_pView->SetID(9);
        m_pView->SetTooltip(_T("The view"));
        m_pView->SetVisible(FALSE);
        m_pInsert->SetID(8);
        // The middle tab is selected, so neither the first nor the last tab loaded could pass for
        // the stored selection.
        m_pInsert->Select();

        // The target: a ribbon with a system button and a quick access control in front, and a tab
        // of its own that loading replaces.
        m_pTarget = new CTestRibbonBar;
        m_pTarget->SetCommandBars(CommandBars());
        // A fatal failure in SetUp skips the test body but not TearDown, which is why the target
        // is already held in a member by now.
        ASSERT_TRUE(cbtest::CreateBarWindow(*m_pTarget, CRect(10, 300, 610, 500)));
        // The popup goes to index 0 and the quick access control added next follows it at 1.
        // ExpectFrontKept checks these two places after loading.
        m_pTarget->m_pControlSystemButton = m_pTarget->GetControls()->Add(new CXTPControlPopup, 400, nullptr, 0);
        m_pTarget->GetQuickAccessControls()->Add(new CXTPControlButton, 200);
        CXTPRibbonTab* pOld = AddTab(m_pTarget, _T("Old"));
        AddButton(AddGroup(pOld, _T("Old group"), 30), 300, _T("Old control"));
    }
    void TearDown() override
    {
        // The pointer is still null if SetUp ended before the target was made.
        if (m_pTarget)
        {
            // The target goes before the base class's TearDown, since it was attached to the
            // command bars of the same fixture. DestroyBar comes first, and the release then gives
            // up the reference held since new.
            m_pTarget->DestroyBar();
            m_pTarget->InternalRelease();
        }
        RibbonTest::TearDown();
    }

    // One function serves both directions: the exchange object passed to it decides whether the
    // strip is stored or loaded. The bar is captured by pointer and has to outlive the function.
    ExchangeFunc StripExchange(CXTPRibbonBar* pRibbon)
    {
        return [pRibbon](CXTPPropExchange* pPX) { pRibbon->GetControlTab()->DoPropExchange(pPX); };
    }
    // The tab is captured by pointer, so this suits only tabs that no load replaces, such as those
    // of the source ribbon.
    ExchangeFunc GroupsExchange(CXTPRibbonTab* pTab)
    {
        return [pTab](CXTPPropExchange* pPX) { pTab->GetGroups()->DoPropExchange(pPX); };
    }
    // The target's first tab (a new one when loading a strip took them all), to load groups into.
    CXTPRibbonTab* TargetTab() { return m_pTarget->GetTab(0) ? m_pTarget->GetTab(0) : AddTab(m_pTarget, _T("Target")); }
    ExchangeFunc TargetGroupsExchange()
    {
        // The tab is looked up at each call, not when the function is made. Loading a strip
        // replaces the target's tabs, so a tab captured earlier could be gone by the time the
        // groups are loaded.
        return [this](CXTPPropExchange* pPX) { TargetTab()->GetGroups()->DoPropExchange(pPX); };
    }

    CXTPRibbonTab* m_pHome = nullptr;
    CXTPRibbonTab* m_pInsert = nullptr;
    CXTPRibbonTab* m_pView = nullptr;
    CXTPRibbonGroup* m_pClipboard = nullptr;
    CXTPRibbonGroup* m_pFont = nullptr;
    CTestRibbonBar* m_pTarget = nullptr;
};

// The front of the target bar stays as it was: the system button, then the quick access control.
void ExpectFrontKept(CTestRibbonBar* pTarget)
{
    EXPECT_EQ(pTarget->GetControl(0), pTarget->GetSystemButton());
    EXPECT_EQ(pTarget->GetControl(1), pTarget->GetQuickAccessControls()->GetAt(0));
}

TEST_F(RibbonPersistence, TheStripRoundTripsItsTabsWithTheirKeysAndGroups)
{
    const std::vector<BYTE> bytes = StoreExchange(StripExchange(m_pRibbon));
    // A result of -1 means the load raised no archive exception; otherwise the result is the cause
    // of the exception, as in the badClass checks further down.
    ASSERT_EQ(LoadExchange(bytes, StripExchange(m_pTarget)), -1);

    ASSERT_EQ(m_pTarget->GetTabCount(), 3) << "the old tab is gone";
    const char* captions[] = {"&Home", "Insert", "View"};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(m_pTarget->GetTab(i)->GetCaption(), captions[i]);
        EXPECT_EQ(m_pTarget->GetTab(i)->GetRibbonBar(), m_pTarget);
    }
    EXPECT_EQ(m_pTarget->GetSelectedTab(), m_pTarget->GetTab(1)) << "the selected tab, though not the last loaded";
    CXTPRibbonTab* pView = m_pTarget->GetTab(2);
    EXPECT_EQ(pView->GetContextColor(), 5);
    EXPECT_EQ(pView->GetContextCaption(), "Tools");
    EXPECT_EQ(pView->GetID(), 9);
    // The qualified call reads the tooltip through CXTPTabManager's own version, bypassing an
    // override in the tab control's class.
    EXPECT_EQ(m_pTarget->GetControlTab()->CXTPTabManager::GetItemTooltip(pView), "The view");
    EXPECT_FALSE(pView->IsVisible());
    EXPECT_EQ(m_pTarget->GetTab(1)->GetID(), 8);

    CXTPRibbonGroups* pGroups = m_pTarget->GetTab(0)->GetGroups();
    ASSERT_EQ(pGroups->GetCount(), 2);
    CXTPRibbonGroup* pClipboard = pGroups->GetAt(0);
    EXPECT_EQ(pClipboard->GetRuntimeClass(), RUNTIME_CLASS(CXTPRibbonGroup));
    EXPECT_EQ(pGroups->GetAt(1)->GetRuntimeClass(), RUNTIME_CLASS(CTestGroup));
    EXPECT_EQ(pClipboard->GetID(), 10);
    EXPECT_EQ(pClipboard->GetIconId(), 3);
    EXPECT_EQ(pClipboard->GetCaption(), "Clipboard");
    EXPECT_TRUE(pClipboard->IsShowOptionButton());
    EXPECT_TRUE(pClipboard->IsControlsGrouping());
    EXPECT_TRUE(pClipboard->IsControlsCentering());
    EXPECT_FALSE(pGroups->GetAt(1)->GetVisible());
    EXPECT_EQ(GroupControlNames(pClipboard), (std::vector<std::string>{"Paste", "Copy"})) << "no temporary control";
    EXPECT_EQ(pClipboard->GetAt(1)->GetRuntimeClass(), RUNTIME_CLASS(CRibbonTestButtonA));
    // The group's two buttons must agree with the group after loading: the option button carries
    // its id, 10, and the popup button its caption.
    EXPECT_EQ(pClipboard->GetControlGroupOption()->GetID(), 10);
    EXPECT_EQ(pClipboard->GetControlGroupPopup()->GetCaption(), "Clipboard");
    EXPECT_EQ(GroupControlNames(m_pTarget->GetTab(1)->GetGroups()->GetAt(0)), (std::vector<std::string>{"Table"}));
    EXPECT_TRUE(IsWhole(m_pTarget));
    ExpectFrontKept(m_pTarget);
    // Dropping the old tab is not enough; its group's control also has to leave the bar.
    for (int i = 0; i < m_pTarget->GetControlCount(); ++i)
        EXPECT_NE(std::string(m_pTarget->GetControl(i)->GetCaption()), "Old control");

    // Stored again, the loaded strip gives the same bytes.
    EXPECT_EQ(StoreExchange(StripExchange(m_pTarget)), bytes);
}

TEST_F(RibbonPersistence, AGroupsCollectionRoundTripsIntoATabOfAnotherRibbon)
{
    const std::vector<BYTE> bytes = StoreExchange(GroupsExchange(m_pHome));
    ASSERT_EQ(LoadExchange(bytes, TargetGroupsExchange()), -1);
    CXTPRibbonGroups* pGroups = TargetTab()->GetGroups();
    ASSERT_EQ(pGroups->GetCount(), 2);
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_EQ(pGroups->GetAt(i)->GetIndex(), i);
        EXPECT_EQ(pGroups->GetAt(i)->GetGroups(), pGroups);
        // The loaded groups must belong to the target's bar and tab, with nothing pointing back to
        // the ribbon they were stored from.
        EXPECT_EQ(pGroups->GetAt(i)->GetRibbonBar(), m_pTarget);
        EXPECT_EQ(pGroups->GetAt(i)->GetParent(), m_pTarget);
    }
    EXPECT_EQ(pGroups->GetAt(0)->GetCaption(), "Clipboard");
    EXPECT_EQ(GroupControlNames(pGroups->GetAt(1)), (std::vector<std::string>{"Bold"}));
    EXPECT_TRUE(IsWhole(m_pTarget));
    ExpectFrontKept(m_pTarget);
    EXPECT_EQ(StoreExchange(TargetGroupsExchange()), bytes);
}

TEST_F(RibbonPersistence, AGroupLoadedAgainInPlaceKeepsItsControlsBeforeItsOptionButton)
{
    // The group object itself is kept and only its contents are replaced, so this pointer is still
    // used after the load.
    CXTPRibbonGroup* pTarget = TargetTab()->GetGroups()->GetAt(0);
    const std::vector<BYTE> bytes = StoreExchange([&](CXTPPropExchange* pPX) { m_pClipboard->DoPropExchange(pPX); });
    ASSERT_EQ(LoadExchange(bytes, [&](CXTPPropExchange* pPX) { pTarget->DoPropExchange(pPX); }), -1);
    EXPECT_EQ(GroupControlNames(pTarget), (std::vector<std::string>{"Paste", "Copy"})) << "the old control is gone";
    EXPECT_EQ(pTarget->GetCaption(), "Clipboard");
    EXPECT_TRUE(IsWhole(m_pTarget));
    ExpectFrontKept(m_pTarget);
}

TEST_F(RibbonPersistence, EveryKeyInItsOrderAndItsDefaultWhenMissing)
{
    KeyedStore store;
    {
        // The second argument chooses the direction: FALSE stores into the keyed store and TRUE,
        // used further down, loads from it.
        CKeyedExchange storing(store, FALSE);
        m_pRibbon->GetControlTab()->DoPropExchange(&storing);
    }
    // The order of the keys of a tab and of a group.
    std::vector<std::string> tabKeys, groupKeys;
    for (const auto& entry : store.entries)
    {
        const std::string& key = entry.first;
        // Takes only the tab's direct keys: the prefix is five characters long, and a further
        // backslash after it means a deeper level. "Tab0\Caption" gives "Caption", while
        // "Tab0\Groups\Group0\Id" is passed over.
        if (key.rfind("Tab0\\", 0) == 0 && key.find('\\', 5) == std::string::npos)
            tabKeys.push_back(key.substr(5));
        // The same test one level down. The prefix has 5 + 7 + 7 = 19 characters, so the search
        // for a deeper level and the cut both start at 19.
        if (key.rfind("Tab0\\Groups\\Group0\\", 0) == 0 && key.find('\\', 19) == std::string::npos)
            groupKeys.push_back(key.substr(19));
    }
    EXPECT_EQ(tabKeys, (std::vector<std::string>{"Class", "Caption", "ToolTip", "ContextColor", "ContextCaption", "Id",
                                                 "Visible", "Selected"}));
    EXPECT_EQ(groupKeys, (std::vector<std::string>{"Class", "Id", "IconId", "ShowOptionButton", "Caption",
                                                   "ControlsGrouping", "ControlsCentering", "Visible"}));
    EXPECT_TRUE(store.Has("Tab0\\Groups\\Group0\\Controls\\Count"));
    EXPECT_EQ(store.Get("Tab0\\Groups\\Group0\\Controls\\Count"), "2") << "the temporary control is not stored";
    EXPECT_TRUE(store.Has("Tab0\\Groups\\Group0\\ControlGroupOption\\Id"));
    EXPECT_TRUE(store.Has("Tab0\\Groups\\Group0\\ControlGroupPopup\\Caption"));

    // Each key left out loads its default.
    struct Case
    {
        std::string key;
        // Reads the value back from the loaded bar as text, so that captions, numbers and flags
        // can share one table.
        std::function<std::string(CXTPRibbonBar*)> value;
        std::string expected;
    };
    // Returns a function instead of a tab, because every load replaces the target's tabs and the
    // lookup has to happen afterwards.
    auto tab = [](int n) { return [n](CXTPRibbonBar* p) { return p->GetTab(n); }; };
    auto group = [](CXTPRibbonBar* p) { return p->GetTab(0)->GetGroups()->GetAt(0); };
    auto str = [](auto v) { return std::to_string((long)v); };
    // Each row drops a key whose stored value differs from its default, so that the default can be
    // told from the stored value. The id of Tab2 was stored as 9 and must come back as 0; its
    // Visible was stored as false and must come back as 1.
    const Case cases[] = {
        {"Tab2\\Caption", [&](CXTPRibbonBar* p) { return std::string(tab(2)(p)->GetCaption()); }, ""},
        {"Tab2\\ToolTip",
         [&](CXTPRibbonBar* p) { return std::string(p->GetControlTab()->CXTPTabManager::GetItemTooltip(tab(2)(p))); },
         ""},
        {"Tab2\\ContextColor", [&](CXTPRibbonBar* p) { return str(tab(2)(p)->GetContextColor()); }, "0"},
        {"Tab2\\ContextCaption", [&](CXTPRibbonBar* p) { return std::string(tab(2)(p)->GetContextCaption()); }, ""},
        {"Tab2\\Id", [&](CXTPRibbonBar* p) { return str(tab(2)(p)->GetID()); }, "0"},
        {"Tab2\\Visible", [&](CXTPRibbonBar* p) { return str(tab(2)(p)->IsVisible()); }, "1"},
        {"Tab1\\Selected", [&](CXTPRibbonBar* p) { return str(p->GetSelectedTab() != nullptr); }, "0"},
        {"Tab0\\Groups\\Group0\\Id", [&](CXTPRibbonBar* p) { return str(group(p)->GetID()); }, "0"},
        {"Tab0\\Groups\\Group0\\IconId", [&](CXTPRibbonBar* p) { return str(group(p)->GetIconId()); }, "0"},
        {"Tab0\\Groups\\Group0\\ShowOptionButton",
         [&](CXTPRibbonBar* p) { return str(group(p)->IsShowOptionButton()); }, "0"},
        {"Tab0\\Groups\\Group0\\Caption", [&](CXTPRibbonBar* p) { return std::string(group(p)->GetCaption()); }, ""},
        {"Tab0\\Groups\\Group0\\ControlsGrouping",
         [&](CXTPRibbonBar* p) { return str(group(p)->IsControlsGrouping()); }, "0"},
        {"Tab0\\Groups\\Group0\\ControlsCentering",
         [&](CXTPRibbonBar* p) { return str(group(p)->IsControlsCentering()); }, "0"},
        {"Tab0\\Groups\\Group1\\Visible",
         [&](CXTPRibbonBar* p) { return str(p->GetTab(0)->GetGroups()->GetAt(1)->GetVisible()); }, "1"},
    };
    for (const Case& c : cases)
    {
        // Dropping a key that was never stored would test nothing, so a misspelt or renamed key
        // stops the test here.
        ASSERT_TRUE(store.Has(c.key)) << c.key;
        // Each case starts from a fresh copy of the full store, so exactly one key is missing at a
        // time.
        KeyedStore damaged = store;
        damaged.Drop(c.key);
        CKeyedExchange loading(damaged, TRUE);
        m_pTarget->GetControlTab()->DoPropExchange(&loading);
        // The same target is loaded again for every case. Three tabs each time means that a load
        // replaces the tabs of the one before instead of adding to them.
        ASSERT_EQ(m_pTarget->GetTabCount(), 3) << c.key;
        EXPECT_EQ(c.value(m_pTarget), c.expected) << c.key;
        EXPECT_TRUE(IsWhole(m_pTarget)) << c.key;
    }
}

// The bytes with every stored copy of one class name turned into another of the same length.
std::vector<BYTE> Renamed(std::vector<BYTE> bytes, const std::string& from, const std::string& to)
{
    int nFound = 0;
    // The sum on the left avoids subtracting from an unsigned size, which would wrap around if the
    // data were shorter than the name.
    for (size_t i = 0; i + from.size() <= bytes.size(); ++i)
    {
        if (std::memcmp(&bytes[i], from.data(), from.size()) == 0)
        {
            // Both names must have the same length: the bytes are overwritten in place, and a
            // longer name would run into the data behind it.
            std::memcpy(&bytes[i], to.data(), to.size());
            ++nFound;
        }
    }
    // If the name does not occur, the data is returned undamaged and the caller would be testing
    // an ordinary load.
    EXPECT_GT(nFound, 0) << from;
    return bytes;
}

TEST_F(RibbonPersistence, AClassThatCannotBeMadeRaisesBadClassAndKeepsOnlyWholeObjects)
{
    const std::vector<BYTE> bytes = StoreExchange(StripExchange(m_pRibbon));
    struct Case
    {
        const char* what;
        std::string from, to;
        int nWholeTabs; // the tabs loaded before the entry that fails
    };
    // All three expect 0 because each failure falls within the first tab. Home holds both the
    // CTestGroup and the CRibbonTestButtonA, and a tab whose groups fail to load is not kept.
    const Case cases[] = {
        {"a tab", "CXTPRibbonTab", "CXTPRibbonTub", 0},
        {"a group", "CTestGroup", "CTestGroop", 0},
        {"a control", "CRibbonTestButtonA", "CRibbonTestButtonZ", 0},
    };
    for (const Case& c : cases)
    {
        // All cases load into the same target, so every load after the first starts from what a
        // failed one left behind.
        EXPECT_EQ(LoadExchange(Renamed(bytes, c.from, c.to), StripExchange(m_pTarget)), CArchiveException::badClass)
            << c.what;
        EXPECT_EQ(m_pTarget->GetTabCount(), c.nWholeTabs) << c.what;
        EXPECT_TRUE(IsWhole(m_pTarget)) << c.what;
        ExpectFrontKept(m_pTarget);
    }
    // Into a groups collection: the groups before the one that fails stay, whole.
    const std::vector<BYTE> groups = StoreExchange(GroupsExchange(m_pHome));
    EXPECT_EQ(LoadExchange(Renamed(groups, "CTestGroup", "CTestGroop"), TargetGroupsExchange()),
              CArchiveException::badClass);
    // Clipboard comes before the CTestGroup in Home, so it is already complete when the second
    // group fails, and it stays.
    EXPECT_EQ(TargetTab()->GetGroups()->GetCount(), 1);
    EXPECT_EQ(LoadExchange(Renamed(groups, "CRibbonTestButtonA", "CRibbonTestButtonZ"), TargetGroupsExchange()),
              CArchiveException::badClass);
    // Here the failing button lies in Clipboard, the first group, so nothing before it can stay.
    // The group kept by the previous load has to be gone as well.
    EXPECT_EQ(TargetTab()->GetGroups()->GetCount(), 0);
    EXPECT_TRUE(IsWhole(m_pTarget));
}

TEST_F(RibbonPersistence, DamagedDataRaisesOnlyTheArchiveExceptionAndLeavesWholeObjects)
{
    struct Source
    {
        const char* what;
        ExchangeFunc store, load;
    };
    // Both loads go into the same target bar. The second one finds or makes its tab when it runs,
    // which matters because the damaged strips before it may leave the bar without tabs.
    const Source sources[] = {
        {"strip", StripExchange(m_pRibbon), StripExchange(m_pTarget)},
        {"groups", GroupsExchange(m_pHome), TargetGroupsExchange()},
    };
    for (const Source& s : sources)
    {
        const std::vector<BYTE> bytes = StoreExchange(s.store);
        // Cut short at every byte.
        for (size_t n = 0; n < bytes.size(); ++n)
        {
            // The cuts run from no bytes at all to one byte short of the whole, so each of them
            // lacks something and has to fail.
            const std::vector<BYTE> cut(bytes.begin(), bytes.begin() + (std::ptrdiff_t)n);
            ASSERT_NE(LoadExchange(cut, s.load), -1) << s.what << " cut at " << n;
            // An assertion that stops the test is used because the next cut loads into this same
            // target, and a broken bar would make the later results meaningless.
            ASSERT_TRUE(IsWhole(m_pTarget)) << s.what << " cut at " << n;
        }
        // A count far beyond the data (the first value after the schema).
        for (DWORD nCount : {0x7FFFFFFFu, 0xFFFFFFFFu, 1000u})
        {
            std::vector<BYTE> counted = bytes;
            // Overwrites bytes 8 to 11, where the count stands, and leaves all the rest intact.
            // The largest values cannot be met by any data here, while 1000 is an ordinary number
            // that simply runs out of entries.
            std::memcpy(&counted[8], &nCount, 4);
            EXPECT_NE(LoadExchange(counted, s.load), -1) << s.what << " count " << nCount;
            EXPECT_TRUE(IsWhole(m_pTarget)) << s.what;
        }
    }
    // One's data read as another's: every value stands where the other expects something else.
    const std::vector<BYTE> strip = StoreExchange(StripExchange(m_pRibbon));
    const std::vector<BYTE> groups = StoreExchange(GroupsExchange(m_pHome));
    // A single group stored without its collection, which gives a third layout that neither the
    // strip nor the collection expects.
    const std::vector<BYTE> group = StoreExchange([&](CXTPPropExchange* pPX) { m_pClipboard->DoPropExchange(pPX); });
    for (const auto* pBytes : {&groups, &group})
    {
        // The result of the load is not checked, since only the state of the bar matters here: it
        // must be whole whichever way the load ends.
        LoadExchange(*pBytes, StripExchange(m_pTarget));
        EXPECT_TRUE(IsWhole(m_pTarget));
    }
    for (const auto* pBytes : {&strip, &group})
    {
        // The strip loads above may have left no tab, in which case TargetTab adds one to receive
        // the groups.
        LoadExchange(*pBytes, TargetGroupsExchange());
        EXPECT_TRUE(IsWhole(m_pTarget));
    }
}

} // namespace
} // namespace ribbontest

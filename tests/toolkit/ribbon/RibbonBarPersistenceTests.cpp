// The ribbon bar's own persistence and copies: its keys by schema, what a customizable ribbon adds
// (the menu bar's keys, the system button, the tabs), the quick access toolbar every ribbon stores,
// copies and clones, and the bars it hands to a layout.
#include "tests/toolkit/ribbon/RibbonTestSupport.h"

#include "toolkit/commandbars/bars/XTPCommandBarsLayout.h"
#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/ribbon/quickaccess/XTPRibbonQuickAccessControls.h"
#include "toolkit/ribbon/system/XTPRibbonSystemButton.h"

#include <algorithm>
#include <cstdlib>
#include <vector>
#include <string>

namespace ribbontest
{
namespace
{

// The source ribbon holds two tabs, a system button, one quick access control and both display
// flags set. Each test stores, copies or collects this ribbon, and m_pTarget is the second ribbon
// that receives the result where one is needed.
class RibbonBarPersistence : public RibbonTest
{
protected:
    void SetUp() override
    {
        RibbonTest::SetUp();
        MakeRibbon();
        AddButton(AddGroup(AddTab(m_pRibbon, _T("Home")), _T("Clipboard"), 10), 100, _T("Paste"));
        AddTab(m_pRibbon, _T("Insert"));
        m_pRibbon->SetCurSel(1);
        auto* pSystem = new CXTPRibbonControlSystemButton;
        pSystem->SetCaption(_T("File"));
        // Index 0 puts the system button before the tabs' controls; the copy test relies on this
        // when it expects the copied button as control 0.
        m_pRibbon->m_pControlSystemButton = m_pRibbon->GetControls()->Add(pSystem, 9000, nullptr, 0);
        auto* pSave = new CXTPControlButton;
        pSave->SetCaption(_T("Save"));
        m_pRibbon->GetQuickAccessControls()->Add(pSave, 57603);
        // Both flags differ from what a new ribbon starts with, so a target that reports them as
        // TRUE can only have got them from the store or the copy.
        m_pRibbon->m_bShowQuickAccessBelow = TRUE;
        m_pRibbon->SetRibbonMinimized(TRUE);
    }
    void TearDown() override
    {
        // Runs while the command bars the target was attached to still exist. A test that releases
        // its target itself sets m_pTarget to null, so nothing is released twice; one that an
        // ASSERT leaves early is released here.
        if (m_pTarget)
        {
            m_pTarget->DestroyBar();
            m_pTarget->InternalRelease();
        }
        RibbonTest::TearDown();
    }
    CTestRibbonBar* Target()
    {
        // Overwrites m_pTarget without releasing the old bar, so a test that needs several targets
        // must destroy, release and null each before asking for the next.
        m_pTarget = new CTestRibbonBar;
        m_pTarget->SetCommandBars(CommandBars());
        return m_pTarget;
    }
    // Runs the ribbon's exchange in the storing direction (FALSE) and returns the keys by value,
    // so a test can edit them and load them back with TRUE.
    KeyedStore Store()
    {
        KeyedStore store;
        CKeyedExchange storing(store, FALSE);
        m_pRibbon->DoPropExchange(&storing);
        return store;
    }

    CTestRibbonBar* m_pTarget = nullptr;
};

TEST_F(RibbonBarPersistence, KeysBySchemaAndWhatACustomizableRibbonAdds)
{
    // Stored while the ribbon is not customizable: the display flags and the quick access toolbar
    // are there, but no tabs and no system button, although the ribbon has both.
    const KeyedStore plain = Store();
    EXPECT_EQ(plain.Get("ShowQuickAccessBelow"), "1");
    EXPECT_EQ(plain.Get("Minimized"), "1");
    EXPECT_EQ(plain.Get("Customizable"), "0");
    EXPECT_FALSE(plain.Has("ResourceId"));
    EXPECT_FALSE(plain.Has("SystemButton\\SystemButton"));
    EXPECT_FALSE(plain.Has("Tabs\\Tab0\\Caption"));
    EXPECT_EQ(plain.Get("QuickAccessControls\\Control0\\Caption"), "Save");

    m_pRibbon->SetCustomizable(TRUE);
    KeyedStore store = Store();
    EXPECT_EQ(store.Get("Customizable"), "1");
    EXPECT_TRUE(store.Has("ResourceId")) << "the menu bar's keys";
    EXPECT_EQ(store.Get("SystemButton\\SystemButton"), "1");
    EXPECT_EQ(store.Get("SystemButton\\Class"), "CXTPRibbonControlSystemButton");
    EXPECT_EQ(store.Get("Tabs\\Tab1\\Caption"), "Insert");

    struct Case
    {
        UINT nSchema;
        bool bMinimized;
        bool bCustomizable;
    };
    // The same full store is read each time and only the schema changes. At 18 the minimised state
    // is ignored, from 19 it is read, and the customizable flag with the tabs and the system
    // button counts only at 24; 23 pins the last schema before that.
    const Case cases[] = {{18, false, false}, {19, true, false}, {23, true, false}, {24, true, true}};
    for (const Case& c : cases)
    {
        CTestRibbonBar* pTarget = Target();
        CKeyedExchange loading(store, TRUE);
        loading.m_nSchema = c.nSchema;
        pTarget->DoPropExchange(&loading);
        EXPECT_TRUE(pTarget->IsQuickAccessBelowRibbon()) << c.nSchema;
        EXPECT_EQ(pTarget->IsRibbonMinimized(), c.bMinimized) << c.nSchema;
        EXPECT_EQ(pTarget->IsCustomizable(), c.bCustomizable) << c.nSchema;
        EXPECT_EQ(pTarget->GetTabCount(), c.bCustomizable ? 2 : 0) << c.nSchema;
        EXPECT_EQ(pTarget->GetSystemButton() != nullptr, c.bCustomizable) << c.nSchema;
        // The quick access toolbar loads under each of the four schemas, also where the tabs are
        // left out.
        ASSERT_EQ(pTarget->GetQuickAccessControls()->GetCount(), 1) << c.nSchema;
        EXPECT_EQ(pTarget->GetQuickAccessControls()->GetAt(0)->GetCaption(), "Save");
        // Released inside the loop because Target() would otherwise overwrite the only pointer to
        // this bar.
        pTarget->DestroyBar();
        pTarget->InternalRelease();
        m_pTarget = nullptr;
    }

    // A stored "no system button" leaves the current one in place.
    store.entries.erase(std::remove_if(store.entries.begin(), store.entries.end(),
                                       [](const auto& e) { return e.first.rfind("SystemButton\\", 0) == 0; }),
                        store.entries.end());
    // All keys of the system button, its class included, have just been removed; only the flag
    // that says there is none goes back in.
    store.entries.push_back({"SystemButton\\SystemButton", "0"});
    CTestRibbonBar* pTarget = Target();
    auto* pOwn = new CXTPRibbonControlSystemButton;
    pTarget->m_pControlSystemButton = pTarget->GetControls()->Add(pOwn, 9001, nullptr, 0);
    CKeyedExchange loading(store, TRUE);
    pTarget->DoPropExchange(&loading);
    // Compares pointers: a button newly created by the load would fail here even if it looked the
    // same.
    EXPECT_EQ(pTarget->GetSystemButton(), pOwn);
}

TEST_F(RibbonBarPersistence, CopiesTakeQuickAccessAndFromACustomizableSourceTabsAndSystemButton)
{
    struct Case
    {
        BOOL bCustomizable;
        int nTabs;
    };
    // The order matters: the last case leaves the source customizable, and the clone below has its
    // two tabs only because of that.
    for (const Case& c : {Case{FALSE, 0}, Case{TRUE, 2}})
    {
        m_pRibbon->SetCustomizable(c.bCustomizable);
        CTestRibbonBar* pTarget = Target();
        auto* pOld = new CXTPControlButton;
        // A control the target had before the copy. The count of 1 expected afterwards shows that
        // Copy replaces the quick access controls; appending would give 2.
        pTarget->GetQuickAccessControls()->Add(pOld, 1);
        pTarget->Copy(m_pRibbon, FALSE);
        EXPECT_TRUE(pTarget->IsQuickAccessBelowRibbon());
        EXPECT_TRUE(pTarget->IsRibbonMinimized());
        EXPECT_EQ(pTarget->GetSelectedTab(), nullptr) << "a minimised copy deselects its tab";
        ASSERT_EQ(pTarget->GetQuickAccessControls()->GetCount(), 1);
        CXTPControl* pCopy = pTarget->GetQuickAccessControls()->GetAt(0);
        EXPECT_EQ(pCopy->GetCaption(), "Save");
        EXPECT_NE(pCopy, m_pRibbon->GetQuickAccessControls()->GetAt(0)) << "a clone";
        EXPECT_EQ(pTarget->GetTabCount(), c.nTabs);
        if (c.bCustomizable)
        {
            ASSERT_NE(pTarget->GetSystemButton(), nullptr);
            EXPECT_EQ(pTarget->GetControl(0), pTarget->GetSystemButton());
            EXPECT_EQ(pTarget->GetSystemButton()->GetCaption(), "File");
        }
        pTarget->DestroyBar();
        pTarget->InternalRelease();
        m_pTarget = nullptr;
    }

    // A clone is a ribbon copying this one.
    CXTPCommandBar* pClone = m_pRibbon->Clone(FALSE);
    ASSERT_NE(dynamic_cast<CXTPRibbonBar*>(pClone), nullptr);
    EXPECT_EQ(static_cast<CXTPRibbonBar*>(pClone)->GetTabCount(), 2);
    pClone->DestroyBar();
    pClone->InternalRelease();
}

// Collecting twice into one list must leave a single entry, so a layout does not store the same
// ribbon two times.
TEST_F(RibbonBarPersistence, ALayoutCountsTheRibbonOnce)
{
    UINT nNextID = XTP_COMMANDBARS_FIRST_COLLECTED_ID;
    CXTPCommandBarList list;
    m_pRibbon->CollectCommandBars(nNextID, list, nullptr);
    m_pRibbon->CollectCommandBars(nNextID, list, nullptr);
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetAt(0), m_pRibbon);
    EXPECT_TRUE(m_pRibbon->ShouldSerializeBar());
}

// ---- a layout of the manager ----

using Bytes = std::vector<BYTE>;

Bytes SaveLayoutOf(CXTPCommandBars* pCommandBars)
{
    CMemFile file;
    {
        // The archive buffers its output, so it is closed before the file's length is read;
        // otherwise the tail of the layout could be missing.
        CArchive ar(&file, CArchive::store);
        pCommandBars->SaveLayout(ar);
        ar.Close();
    }
    const ULONGLONG nLength = file.GetLength();
    // Detach hands the memory to the caller and resets the file, which is why the length is taken
    // first and the buffer is freed with free after copying.
    BYTE* pData = file.Detach();
    Bytes bytes(pData, pData + nLength);
    free(pData);
    return bytes;
}

// Takes the bytes by value because CMemFile works directly on the buffer it is given: the caller's
// bytes stay as they are, and the copy outlives both the file and the archive.
BOOL LoadLayoutInto(CXTPCommandBars* pCommandBars, Bytes bytes, int* pnCause)
{
    CMemFile file(bytes.data(), (UINT)bytes.size());
    CArchive ar(&file, CArchive::load);
    return pCommandBars->LoadLayout(ar, pnCause);
}

CXTPRibbonBar* AddRibbon(CXTPCommandBars* pCommandBars)
{
    return static_cast<CXTPRibbonBar*>(pCommandBars->Add(_T("Ribbon"), xtpBarTop, 0, RUNTIME_CLASS(CXTPRibbonBar)));
}

// A user's stored layout: a customizable ribbon with tabs (one of them a context tab), a group, the
// system button and quick access controls, shown below and minimised unless told otherwise.
Bytes StoredUserRibbon(int nQuickAccess = 1, BOOL bBelow = TRUE, int nExtraTabs = 0)
{
    // A frame of its own keeps the user's ribbon apart from the command bars under test; it is
    // gone on return and only the bytes remain.
    cbtest::CFrameHost user;
    CXTPRibbonBar* pUser = AddRibbon(user.CommandBars());
    pUser->SetCustomizable(TRUE);
    CXTPRibbonTab* pTab = AddTab(pUser, _T("Home"));
    AddButton(AddGroup(pTab, _T("Clipboard"), 10), 100, _T("Paste"));
    CXTPRibbonTab* pContext = AddTab(pUser, _T("Table"));
    pContext->SetContextColor(1);
    pContext->SetContextCaption(_T("Tools"));
    for (int i = 0; i < nExtraTabs; ++i)
        AddTab(pUser, _T("More"));
    pUser->GetControls()->Add(new CXTPRibbonControlSystemButton, 9000, nullptr, 0);
    for (int i = 0; i < nQuickAccess; ++i)
        pUser->GetQuickAccessControls()->Add(new CXTPControlButton, 57603 + i);
    pUser->ShowQuickAccessBelowRibbon(bBelow);
    pUser->SetRibbonMinimized(TRUE);
    return SaveLayoutOf(user.CommandBars());
}

// Where two stored layouts that differ in one thing first differ: that thing's value (or count).
size_t FirstDifference(const Bytes& a, const Bytes& b)
{
    // The layout is little-endian, so a count of 1 against 2 already differs in its lowest byte,
    // and the offset found is the start of the 32-bit value. This holds only while the two layouts
    // differ in nothing stored earlier.
    const auto [itA, itB] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    EXPECT_NE(itA, a.end()) << "the layouts are the same";
    return size_t(itA - a.begin());
}

// The bytes with [nAt, nAt + nLength) replaced by others.
Bytes Spliced(const Bytes& bytes, size_t nAt, size_t nLength, const Bytes& with)
{
    // The replacement may have another length than the part it replaces: 10 bytes with 4 cut at
    // offset 3 and 6 put in give 3 + 6 + 3 = 12.
    Bytes spliced(bytes.begin(), bytes.begin() + (std::ptrdiff_t)nAt);
    spliced.insert(spliced.end(), with.begin(), with.end());
    spliced.insert(spliced.end(), bytes.begin() + (std::ptrdiff_t)(nAt + nLength), bytes.end());
    return spliced;
}

TEST_F(RibbonBarPersistence, ADamagedStoredRibbonIsRefusedWholeAndTheProgramsRibbonKeepsItsDefaults)
{
    const Bytes good = StoredUserRibbon();

    CXTPRibbonBar* pRibbon = AddRibbon(CommandBars());
    pRibbon->GetQuickAccessControls()->Add(new CXTPControlButton, 57600);
    AddTab(pRibbon, _T("Start"))->Select();
    m_pHost->Layout();
    // The program's own layout before any load. Each refused load must leave a layout that saves
    // to exactly these bytes.
    const Bytes stored = SaveLayoutOf(CommandBars());
    const CRect rcRibbon = m_pHost->RectInFrame(pRibbon);

    std::vector<Bytes> cases;
    // One case for each length from 0 to one byte short of the whole, so the data ends once at
    // every possible place.
    for (size_t nCut = 0; nCut < good.size(); ++nCut)
        cases.emplace_back(good.begin(), good.begin() + (std::ptrdiff_t)nCut);
    const std::string strClass = "CXTPControlButton";
    const auto it = std::search(good.begin(), good.end(), strClass.begin(), strClass.end());
    ASSERT_NE(it, good.end());
    Bytes unknown = good;
    // Turns the first stored class name into "CXTPQontrolButton". The length stays the same, so
    // the rest of the data still lines up and only the class is unknown.
    unknown[(size_t)(it - good.begin()) + 4] = 'Q';
    cases.push_back(unknown);

    // Counts far beyond the data: a list's count is a 32-bit value before its sections (a negative
    // one read as a count as well).
    const size_t nQuickCount = FirstDifference(good, StoredUserRibbon(2));
    const size_t nTabCount = FirstDifference(good, StoredUserRibbon(1, TRUE, 1));
    for (const size_t nAt : {nQuickCount, nTabCount})
    {
        ASSERT_LE(nAt + 4, good.size());
        const DWORD nStored = DWORD(good[nAt] | good[nAt + 1] << 8 | good[nAt + 2] << 16 | good[nAt + 3] << 24);
        // Confirms that the offsets really point at counts: the good layout has 1 quick access
        // control and 2 tabs.
        ASSERT_TRUE(nStored == 1 || nStored == 2) << "a count at " << nAt;
        // The largest positive 32-bit value, one that is -2 when read as signed, and a moderate
        // one that is still far more than the data holds.
        for (DWORD nCount : {0x7FFFFFFFu, 0xFFFFFFFEu, 100000u})
            cases.push_back(
                Spliced(good, nAt, 4, {BYTE(nCount), BYTE(nCount >> 8), BYTE(nCount >> 16), BYTE(nCount >> 24)}));
    }
    // A section where a value is expected: the quick access section (its count and its control, what
    // one control more adds to the layout) stands in place of the "ShowQuickAccessBelow" value.
    const Bytes none = StoredUserRibbon(0);
    // One control more adds only its own bytes, as both layouts contain a count; the 4 added here
    // take in that count, so the section runs from nQuickCount to the end of the control.
    const size_t nSection = good.size() - none.size() + 4;
    const Bytes section(good.begin() + (std::ptrdiff_t)nQuickCount,
                        good.begin() + (std::ptrdiff_t)(nQuickCount + nSection));
    const size_t nBelow = FirstDifference(good, StoredUserRibbon(1, FALSE));
    ASSERT_LE(nBelow + 4, good.size());
    // The layouts for TRUE and FALSE must differ at the low byte of the flag; a 1 there shows that
    // the offset is the value to replace.
    ASSERT_EQ(good[nBelow], 1) << "the stored TRUE";
    cases.push_back(Spliced(good, nBelow, 4, section));
    // ...and the same section's bytes in place of the tab count.
    cases.push_back(Spliced(good, nTabCount, 4, section));
    // All cases run against the same ribbon, and the layout is compared after each, so anything a
    // refused load leaves behind shows at the case that caused it. The size in the message tells
    // the truncated cases apart.
    for (const Bytes& bytes : cases)
    {
        int nCause = -1;
        ASSERT_FALSE(LoadLayoutInto(CommandBars(), bytes, &nCause)) << bytes.size();
        ASSERT_EQ(stored, SaveLayoutOf(CommandBars())) << bytes.size();
    }
    // The damaged layouts came from a ribbon that was minimised, shown below and had control
    // 57603, so any part of it applied would show in these checks.
    EXPECT_FALSE(pRibbon->IsRibbonMinimized());
    EXPECT_FALSE(pRibbon->IsQuickAccessBelowRibbon());
    ASSERT_EQ(pRibbon->GetQuickAccessControls()->GetCount(), 1);
    EXPECT_EQ(pRibbon->GetQuickAccessControls()->GetAt(0)->GetID(), 57600);
    m_pHost->Layout();
    EXPECT_EQ(m_pHost->RectInFrame(pRibbon), rcRibbon);

    // The whole layout loads.
    int nCause = -1;
    // The undamaged bytes load into the same ribbon, which shows that the refusals came from the
    // damage. The two stored tabs then stand in place of the single "Start" tab.
    ASSERT_TRUE(LoadLayoutInto(CommandBars(), good, &nCause)) << nCause;
    EXPECT_TRUE(pRibbon->IsRibbonMinimized());
    EXPECT_TRUE(pRibbon->IsQuickAccessBelowRibbon());
    EXPECT_EQ(pRibbon->GetTabCount(), 2);
}

} // namespace
} // namespace ribbontest

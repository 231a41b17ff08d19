// The manager's saved layouts on a frame: a stored layout put on the program's default bars, and
// damaged layouts refused while the default bars stay exactly as they were and keep working.
#include "tests/support/platform/Input.h"
#include "tests/toolkit/commandbars/bars/LayoutTestSupport.h"
#include "toolkit/commandbars/bars/XTPDockBar.h"
#include "toolkit/commandbars/controls/XTPControlButton.h"
#include "toolkit/commandbars/controls/XTPControlPopup.h"
#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/common/images/XTPImageManager.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace cbtest;
using namespace layouttest;

namespace
{

class LayoutManager : public CommandBarsTest
{
};

CXTPControl* AddButton(CXTPCommandBar* pBar, int nId, LPCTSTR lpszCaption)
{
    CXTPControl* pControl = pBar->GetControls()->Add(new CXTPControlButton, nId);
    pControl->SetCaption(lpszCaption);
    return pControl;
}

// The program's default bars: "Standard" (100) and "Format" (101) at the top, with a popup on the
// first, each keeping its controls as originals.
void AddDefaultBars(CXTPCommandBars* pCommandBars)
{
    CXTPToolBar* pStandard = pCommandBars->Add("Standard", xtpBarTop, 100);
    ASSERT_NE(nullptr, pStandard);
    AddButton(pStandard, 1001, "Open");
    AddButton(pStandard, 1002, "Save");
    auto* pPopup = static_cast<CXTPControlPopup*>(pStandard->GetControls()->AddNew(xtpControlPopup, 0));
    pPopup->SetCaption("More");
    AddButton(pPopup->GetCommandBar(), 1003, "Print");
    pStandard->GetControls()->CreateOriginalControls();
    CXTPToolBar* pFormat = pCommandBars->Add("Format", xtpBarTop, 101);
    ASSERT_NE(nullptr, pFormat);
    AddButton(pFormat, 1101, "Bold");
    pFormat->GetControls()->CreateOriginalControls();
}

std::vector<int> IdsOf(CXTPCommandBar* pBar)
{
    std::vector<int> ids;
    for (int i = 0; i < pBar->GetControlCount(); ++i)
    {
        if (!pBar->GetControl(i)->IsTemporary())
            ids.push_back(pBar->GetControl(i)->GetID());
    }
    return ids;
}

// What a user sees of the manager's bars: each bar's title, id, side, dock bar and window
// rectangle, its controls and their popups.
struct BarState
{
    std::string title;
    UINT nBarID;
    XTPBarPosition position;
    CXTPDockBar* pDockBar;
    CRect rcWindow;
    std::vector<int> controls;
    bool operator==(const BarState&) const = default;
};

std::vector<BarState> StateOf(CXTPCommandBars* pCommandBars)
{
    std::vector<BarState> state;
    for (int i = 0; i < pCommandBars->GetCount(); ++i)
    {
        CXTPToolBar* pBar = pCommandBars->GetAt(i);
        CRect rc;
        pBar->GetWindowRect(&rc);
        state.push_back(
            {(LPCTSTR)pBar->GetTitle(), pBar->GetBarID(), pBar->GetPosition(), pBar->GetDockBar(), rc, IdsOf(pBar)});
    }
    return state;
}

TEST_F(LayoutManager, AStoredLayoutGoesOnTheProgramsBarsAndBringsTheUsersOwnBars)
{
    Bytes bytes;
    {
        CFrameHost user;
        AddDefaultBars(user.CommandBars());
        CXTPCommandBars* pCommandBars = user.CommandBars();
        // The user's changes: a button more on "Standard", "Format" docked left, a bar of their own
        // floating, with a custom icon.
        AddButton(pCommandBars->GetToolBar(100), 1004, "Close");
        pCommandBars->DockCommandBarAt(pCommandBars->GetToolBar(101), xtpBarLeft);
        CXTPToolBar* pMine = pCommandBars->Add("Mine", xtpBarFloating, 300);
        ASSERT_NE(nullptr, pMine);
        pMine->SetBuiltIn(FALSE);
        AddButton(pMine, 1001, "Open")->SetCustomIconId(70010);
        AddSolidIcon(70010, RGB(200, 100, 50), pCommandBars->GetImageManager());
        bytes = SaveLayoutOf(*pCommandBars);
    }
    XTPImageManager()->RemoveAll();

    CFrameHost host;
    AddDefaultBars(host.CommandBars());
    CXTPCommandBars* pCommandBars = host.CommandBars();
    // Whether a bar shows is not part of a layout: the program's hidden bar stays hidden.
    pCommandBars->HideCommandBar(pCommandBars->GetToolBar(101));
    int nCause = -1;
    ASSERT_TRUE(LoadLayoutInto(*pCommandBars, bytes, &nCause)) << nCause;
    EXPECT_EQ(CArchiveException::none, nCause);

    ASSERT_EQ(3, pCommandBars->GetCount());
    CXTPToolBar* pStandard = pCommandBars->GetToolBar(100);
    EXPECT_EQ((std::vector<int>{1001, 1002, 0, 1004}), IdsOf(pStandard));
    ASSERT_NE(nullptr, pStandard->GetControl(2)->GetCommandBar());
    EXPECT_EQ((std::vector<int>{1003}), IdsOf(pStandard->GetControl(2)->GetCommandBar()));
    EXPECT_EQ(xtpBarTop, pStandard->GetPosition());

    CXTPToolBar* pFormat = pCommandBars->GetToolBar(101);
    EXPECT_FALSE(pFormat->IsVisible());
    EXPECT_EQ(xtpBarLeft, pFormat->GetPosition());
    EXPECT_EQ(pCommandBars->GetDockBar(xtpBarLeft), pFormat->GetDockBar());
    EXPECT_EQ(pCommandBars->GetDockBar(xtpBarLeft)->GetSafeHwnd(), ::GetParent(pFormat->GetSafeHwnd()));

    CXTPToolBar* pMine = pCommandBars->GetToolBar(300);
    ASSERT_NE(nullptr, pMine);
    EXPECT_EQ("Mine", std::string(pMine->GetTitle()));
    EXPECT_EQ(xtpBarFloating, pMine->GetPosition());
    EXPECT_NE(nullptr, pMine->GetSafeHwnd());
    EXPECT_EQ(pCommandBars, pMine->GetCommandBars());
    EXPECT_NE(nullptr, pCommandBars->GetImageManager()->GetImage(70010, 16));

    // The loaded bars work: a click on a loaded button reaches the frame.
    std::vector<UINT> commands;
    host.Frame()->m_onMessage = [&](UINT message, WPARAM wParam, LPARAM, LRESULT*)
    {
        if (message == WM_COMMAND)
            commands.push_back(LOWORD(wParam));
        return FALSE;
    };
    host.Layout();
    pStandard->OnRecalcLayout();
    const CRect rc = pStandard->GetControl(3)->GetRect();
    vextest::ClickAt(pStandard->GetSafeHwnd(), rc.CenterPoint().x, rc.CenterPoint().y);
    EXPECT_EQ((std::vector<UINT>{1004}), commands);
}

TEST_F(LayoutManager, ADamagedLayoutIsRefusedAndTheDefaultBarsStayAsTheyWereAndWork)
{
    Bytes good;
    {
        CFrameHost user;
        AddDefaultBars(user.CommandBars());
        AddButton(user.CommandBars()->GetToolBar(100), 1004, "Close")->SetCustomIconId(70011);
        AddSolidIcon(70011, RGB(1, 2, 3), user.CommandBars()->GetImageManager());
        user.CommandBars()->DockCommandBarAt(user.CommandBars()->GetToolBar(101), xtpBarBottom);
        good = SaveLayoutOf(*user.CommandBars());
    }
    XTPImageManager()->RemoveAll();

    struct DamageCase
    {
        std::string name;
        Bytes bytes;
        int nCause;
    };
    std::vector<DamageCase> cases;
    for (size_t nCut : {size_t(0), size_t(6), size_t(40), good.size() / 2, good.size() - 1})
        cases.push_back({"cut at " + std::to_string(nCut), Bytes(good.begin(), good.begin() + (std::ptrdiff_t)nCut),
                         CArchiveException::endOfFile});
    Bytes unknown = good;
    std::memcpy(unknown.data() + 18, "CXTPToolBaz", 11);
    cases.push_back({"unknown class", unknown, CArchiveException::badClass});
    Bytes count = good;
    count[8] = 0x7F;
    cases.push_back({"count past the end", count, CArchiveException::endOfFile});
    // The first title's length in its longest form, far past the data.
    Bytes title = good;
    const BYTE longLength[] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F};
    title.erase(title.begin() + 49);
    title.insert(title.begin() + 49, std::begin(longLength), std::end(longLength));
    cases.push_back({"string past the end", title, CArchiveException::endOfFile});
    Bytes schema = good;
    schema[4] = 0x40;
    cases.push_back({"bad schema", schema, CArchiveException::badSchema});
    // The last bar of the stream cut short: every bar before it loaded whole.
    cases.push_back({"the last key missing", Bytes(good.begin(), good.end() - 4), CArchiveException::endOfFile});

    CFrameHost host;
    AddDefaultBars(host.CommandBars());
    CXTPCommandBars* pCommandBars = host.CommandBars();
    host.Layout();
    const std::vector<BarState> before = StateOf(pCommandBars);
    const Bytes stored = SaveLayoutOf(*pCommandBars);
    const CRect rcView = host.RectInFrame(host.View());

    for (const DamageCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        int nCause = -1;
        EXPECT_FALSE(LoadLayoutInto(*pCommandBars, c.bytes, &nCause));
        EXPECT_EQ(c.nCause, nCause);
        EXPECT_TRUE(StateOf(pCommandBars) == before);
        EXPECT_EQ(stored, SaveLayoutOf(*pCommandBars));
        EXPECT_EQ(nullptr, pCommandBars->GetImageManager()->GetIconSet(70011));
    }

    // The frame still lays out as before, and the bars still execute.
    host.Layout();
    EXPECT_EQ(rcView, host.RectInFrame(host.View()));
    std::vector<UINT> commands;
    host.Frame()->m_onMessage = [&](UINT message, WPARAM wParam, LPARAM, LRESULT*)
    {
        if (message == WM_COMMAND)
            commands.push_back(LOWORD(wParam));
        return FALSE;
    };
    CXTPToolBar* pStandard = pCommandBars->GetToolBar(100);
    const CRect rc = pStandard->GetControl(1)->GetRect();
    vextest::ClickAt(pStandard->GetSafeHwnd(), rc.CenterPoint().x, rc.CenterPoint().y);
    EXPECT_EQ((std::vector<UINT>{1002}), commands);
}

namespace
{

// The fuzz target's seeds (fuzz/corpus/commandbars_layout), by name.
std::vector<std::pair<std::string, Bytes>> LayoutSeeds()
{
    std::vector<std::pair<std::string, Bytes>> seeds;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(VEX_SOURCE_DIR) + "/fuzz/corpus/commandbars_layout"))
    {
        std::ifstream in(entry.path(), std::ios::binary);
        seeds.emplace_back(entry.path().filename().string(),
                           Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    }
    std::sort(seeds.begin(), seeds.end());
    return seeds;
}

} // namespace

// Every stored layout of the fuzz corpus, cut after each of its bytes, and one whose second control
// is of a class nobody knows: a refused one leaves the bars in use as they were, and whether refused
// or taken, everything the load made (a combo box's list among them) is released, as the leak check
// of the test run sees.
TEST_F(LayoutManager, LayoutsCutAnywhereOrNamingAnUnknownClassLeaveNothingBehind)
{
    std::unique_ptr<CFrameHost> pHost;
    std::vector<BarState> before;
    Bytes stored;
    auto fresh = [&]
    {
        pHost.reset();
        pHost = std::make_unique<CFrameHost>();
        AddDefaultBars(pHost->CommandBars());
        pHost->Layout();
        before = StateOf(pHost->CommandBars());
        stored = SaveLayoutOf(*pHost->CommandBars());
    };
    // Refused, with nothing changed; or taken (the bytes cut off were keys a schema does not
    // read), after which the test goes on from the default bars again.
    auto load = [&](const Bytes& bytes) -> int
    {
        int nCause = -1;
        if (LoadLayoutInto(*pHost->CommandBars(), bytes, &nCause))
        {
            fresh();
            return CArchiveException::none;
        }
        EXPECT_NE(nCause, CArchiveException::none);
        EXPECT_TRUE(StateOf(pHost->CommandBars()) == before);
        EXPECT_EQ(SaveLayoutOf(*pHost->CommandBars()), stored);
        return nCause;
    };
    fresh();

    const std::vector<std::pair<std::string, Bytes>> seeds = LayoutSeeds();
    ASSERT_GE(seeds.size(), 10u);
    // The combo box's edit control renamed to a class of the same length that does not exist.
    const auto combo =
        std::find_if(seeds.begin(), seeds.end(), [](const auto& seed) { return seed.first == "seed-combo-edit"; });
    ASSERT_NE(combo, seeds.end());
    Bytes unknown = combo->second;
    const std::string strEdit = "CXTPControlEdit";
    const auto at = std::search(unknown.begin(), unknown.end(), strEdit.begin(), strEdit.end());
    ASSERT_NE(at, unknown.end());
    std::memcpy(&*at, "CXTPControlButt", strEdit.size());
    EXPECT_EQ(load(unknown), CArchiveException::badClass);

    for (const auto& [name, bytes] : seeds)
    {
        SCOPED_TRACE(name);
        size_t nTaken = 0;
        for (size_t nLength = 0; nLength < bytes.size() && !HasFailure(); ++nLength)
        {
            SCOPED_TRACE(nLength);
            nTaken += load(Bytes(bytes.begin(), bytes.begin() + (std::ptrdiff_t)nLength)) == CArchiveException::none;
        }
        EXPECT_LT(nTaken, bytes.size() / 4) << "most cuts are refused";
    }
}

TEST_F(LayoutManager, AStoredFloatingBarOfThousandsOfRowsGetsNoWindowBeyondTheWorkArea)
{
    // Each value within its stored bounds; together a window of gigabytes: two thousand buttons of
    // the largest size, one to a row, or all in one row.
    const CRect rcWork(0, 0, 1280, 1000);
    tktest::SetMonitors({{CRect(0, 0, 1280, 1024), rcWork}});
    struct Case
    {
        const char* name;
        int nMRUWidth;
    };
    for (const Case& c : {Case{"one button a row", 1}, Case{"one row", XTP_COMMANDBARS_MAX_WIDTH}})
    {
        SCOPED_TRACE(c.name);
        Bytes bytes;
        {
            CFrameHost user;
            CXTPToolBar* pHuge = user.CommandBars()->Add("Huge", xtpBarFloating, 300);
            ASSERT_NE(nullptr, pHuge);
            pHuge->SetBuiltIn(FALSE);
            pHuge->SetButtonSize(CSize(XTP_COMMANDBARS_MAX_ICON, XTP_COMMANDBARS_MAX_ICON));
            pHuge->SetMRUWidth(c.nMRUWidth);
            for (int i = 0; i < 2000; ++i)
                pHuge->GetControls()->Add(new CXTPControlButton, 5000 + i);
            bytes = SaveLayoutOf(*user.CommandBars());
        }

        CFrameHost host;
        AddDefaultBars(host.CommandBars());
        ASSERT_TRUE(LoadLayoutInto(*host.CommandBars(), bytes));
        CXTPToolBar* pHuge = host.CommandBars()->GetToolBar(300);
        ASSERT_NE(nullptr, pHuge);
        ASSERT_EQ(2000,
                  pHuge->GetControlCount() - (pHuge->GetHideButton() ? 1 : 0) - (pHuge->GetExpandButton() ? 1 : 0));
        for (DWORD dwMode : {DWORD(LM_MRUWIDTH | LM_COMMIT | LM_HORZ), DWORD(LM_COMMIT | LM_LENGTHY | LM_HORZ)})
        {
            const CSize sz = pHuge->CalcDynamicLayout(dwMode & LM_LENGTHY ? 1 : 0, dwMode);
            EXPECT_LE(sz.cx, rcWork.Width()) << dwMode;
            EXPECT_LE(sz.cy, rcWork.Height()) << dwMode;
        }
        pHuge->OnRecalcLayout();
        CRect rc;
        pHuge->GetWindowRect(&rc);
        EXPECT_LE(rc.Width(), rcWork.Width());
        EXPECT_LE(rc.Height(), rcWork.Height());
        EXPECT_GT(rc.Height(), 0);
        // The caption's hide button stays on the window.
        CXTPControl* pHide = pHuge->GetHideButton();
        ASSERT_NE(nullptr, pHide);
        EXPECT_LE(pHide->GetRect().right, rc.Width());
        EXPECT_GE(pHide->GetRect().left, 0);
    }
}

} // namespace

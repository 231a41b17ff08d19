// The path-finding commands: which path-finder each one calls with the frame's switches, their
// parameter prompts, and the walk-map files they load, merge and save.
#include "app/MainFrame.h"
#include "app/VexEditorApp.h"
#include "engine/Engine.h"
#include "platform/win/UserInteraction.h"
#include "resources/resource.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/platform/CaseIsolation.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{

// Drives the frame's menu commands as a user would and compares the engine calls they leave in a
// text transcript with expected lists. The fixture starts an engine, loads a real frame and offers
// one helper that queues answers for the prompts, clears the transcript, sends the command and
// returns the recorded calls. The tests build on that helper: a table run under both path-finders,
// a table of walk-map file cases run under one each, and single tests for toggles, remembered
// prompt values and dialogs. Engine, world and frame are shared by the commands of a test, so
// switches set for one command still hold for the next.
enum Switches
{
    None = 0,
    // The values are separate bits so that a row can ask for both: W | F is 3, and masking with
    // either one still finds it.
    W = 1,
    F = 2
};

// One command and the calls it must cause under each path-finder. The same switches and answers
// serve both runs, so a row describes a single starting state.
struct PathCase
{
    // Also becomes the suffix of the GoogleTest test name, so it must be unique within the table
    // and hold only letters, digits and underscores.
    const char* name;
    UINT id;
    // An int rather than Switches, because W | F on a plain enum gives an int, which does not
    // convert back to the enum by itself.
    int switches;
    const char* answers;            // for the prompts
    // Compared as a whole vector: a missing call, an extra one or a different order fails the case
    // just as a wrong argument does.
    std::vector<std::string> old;   // calls with the old path-finder
    std::vector<std::string> fresh; // calls with the new one
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// PathCase. Without it a failure would print the struct as raw bytes.
void PrintTo(const PathCase& c, std::ostream* os)
{
    *os << c.name;
}

class PathfindingTest : public apptest::EditorFixture
{
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        // UseNewPathfinder writes through GEngine->m_pWorld, so the engine must be running before
        // a test body starts.
        StartEngine();
        // There is no matching delete: an MFC frame window normally deletes itself once its window
        // is destroyed, which TearDown brings about. Do not put the frame on the stack or in a
        // smart pointer.
        frame = new CMainFrame;
        // Set before LoadFrame, so code that asks for the application's main window while the
        // frame is being created already finds it.
        theApp.m_pMainWnd = frame;
        // A fatal failure here makes GoogleTest skip the test body, so no command is sent to a
        // frame without a window. TearDown still runs.
        ASSERT_TRUE(frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, nullptr));
        // Drops whatever was recorded while the frame came up. The dialog test counts on this when
        // it expects exactly two records after one command.
        plat::interaction::ClearRecords();
    }
    // Undoes SetUp in reverse: the window goes while the base fixture is still up, then the
    // application's pointer to it is cleared, and the base cleans up last.
    void TearDown() override
    {
        frame->DestroyWindow();
        theApp.m_pMainWnd = nullptr;
        EditorFixture::TearDown();
    }
    // Runs one menu command to its end and returns the calls it made. The answers must be queued
    // first, because SendMessage returns only when the handler has finished, including the modal
    // boxes it opens; by then the transcript is complete.
    std::vector<std::string> Command(UINT id, const char* answers = nullptr)
    {
        std::string error;
        // An EXPECT, since GoogleTest's ASSERT macros need a function returning void. Answers that
        // cannot be read therefore fail the test, but the command is still sent. A null pointer
        // counts as no answers.
        EXPECT_TRUE(plat::interaction::LoadAnswers(answers ? answers : "", &error)) << error;
        // Cleared just before sending, so the result holds this command's calls and none from an
        // earlier one in the same test.
        engine::Transcript().Clear();
        // The id alone as WPARAM leaves the high word 0, and LPARAM stays 0, which is how Windows
        // reports a menu choice rather than a control's notification.
        frame->SendMessage(WM_COMMAND, id);
        return engine::Transcript().Texts();
    }
    // The choice is held twice, in the frame and in the engine's world, and both must agree.
    // Setting just one would let the frame and the engine disagree about the path-finder in use.
    void UseNewPathfinder(bool on)
    {
        frame->m_bNewPathfinder = on;
        GEngine->m_pWorld->m_bNewPathfinder.SetSilently(on ? 1 : 0);
    }

    CMainFrame* frame = nullptr;
};

// Adds WithParamInterface instead of deriving from TestWithParam, which would bring in a second
// ::testing::Test base beside the fixture's own.
class PathfindingCommandTest : public PathfindingTest, public ::testing::WithParamInterface<PathCase>
{
};

TEST_P(PathfindingCommandTest, CallsThePathfinderTheSwitchChooses)
{
    const PathCase& c = GetParam();
    frame->m_bShowWaypoints = c.switches & W;
    // The mask leaves 0 or 2 here, not 0 or 1, so what matters is zero against nonzero.
    frame->m_bShowFloors = c.switches & F;
    // Nothing selects the old path-finder first: this run relies on a new frame and engine
    // starting with the new one off.
    EXPECT_EQ(Command(c.id, c.answers), c.old) << "old path-finder";
    UseNewPathfinder(true);
    // Runs on the same frame right after the old path-finder's turn, with the answers queued
    // afresh. Values a prompt kept from the first run carry over; the rows here press only Enter
    // or Esc, so both runs see the same numbers.
    EXPECT_EQ(Command(c.id, c.answers), c.fresh) << "new path-finder";
}

// Expected where a command must leave no trace: its switch is off, its prompt was cancelled, or
// the chosen path-finder has no such operation. Log lines are in the transcript too, so even a
// printed message would fail the case.
const std::vector<std::string> kNothing;

// Some rows settle which switch wins: with W | F, Unselect and Delete act on waypoints, and with F
// alone on floors. Rows with equal columns, such as MoveToZone, CleanStructures and
// LevelWithFloors, show commands that call the same path-finder whatever the switch says. Rows
// answered with Enter accept the prompt's starting values, so ConnectInDistance expects (1, 10, 1,
// 1); changing a prompt's default changes its row. PreparePortalNodes passes its 10 only to the
// old path-finder, while the new one generates its automatic structures instead.
INSTANTIATE_TEST_SUITE_P(
    Commands, PathfindingCommandTest,
    ::testing::Values(
        PathCase{"SelectAllWaypoints",
                 ID_SELECT_ALL,
                 W,
                 nullptr,
                 {"Pathfinder::Selection(0, no rectangle, 1)"},
                 {"Pathfinder2::Selection(viewport, 0, no rectangle, true)"}},
        PathCase{"SelectAllFloors",
                 ID_SELECT_ALL,
                 F,
                 nullptr,
                 {"Pathfinder::FloorSelection(no rectangle, 1)"},
                 {"Pathfinder2::FloorSelection(viewport, no rectangle, true)"}},
        PathCase{"SelectAllWithoutSwitches", ID_SELECT_ALL, None, nullptr, kNothing, kNothing},
        PathCase{"UnselectAllWaypoints",
                 ID_UNSELECT_ALL,
                 W | F,
                 nullptr,
                 {"Pathfinder::Selection(0, no rectangle, 0)"},
                 {"Pathfinder2::Selection(viewport, 0, no rectangle, false)"}},
        PathCase{"UnselectAllFloors",
                 ID_UNSELECT_ALL,
                 F,
                 nullptr,
                 {"Pathfinder::FloorSelection(no rectangle, 0)"},
                 {"Pathfinder2::FloorSelection(viewport, no rectangle, false)"}},
        PathCase{"PrepareFloors",
                 ID_PREPARE_FLOORS,
                 None,
                 nullptr,
                 {"Pathfinder::PrepareFloors()"},
                 {"Pathfinder2::PrepareFloors()"}},
        PathCase{"SelectOnSelectedFloors",
                 ID_SELECT_ON_SELECTED_FLOORS,
                 W,
                 nullptr,
                 {"Pathfinder::SelectUnselectWaypointsOnSelectedFloors(1)"},
                 {"Pathfinder2::Select_OnSelectedFloors(true)"}},
        PathCase{"UnselectOnSelectedFloors",
                 ID_UNSELECT_ON_SELECTED_FLOORS,
                 W,
                 nullptr,
                 {"Pathfinder::SelectUnselectWaypointsOnSelectedFloors(0)"},
                 {"Pathfinder2::Select_OnSelectedFloors(false)"}},
        PathCase{"SelectOnSelectedFloorsNeedsWaypoints", ID_SELECT_ON_SELECTED_FLOORS, F, nullptr, kNothing, kNothing},
        PathCase{"ConnectDisconnect",
                 ID_CONNECT_DISCONNECT,
                 W,
                 nullptr,
                 {"Pathfinder::ConnectSelected()"},
                 {"Pathfinder2::Selected_ConnectDisconnect(-0.1, 3.40282e+38, 1, 0)"}},
        PathCase{"Disconnect",
                 ID_DISCONNECT_SELECTED,
                 W,
                 nullptr,
                 {"Pathfinder::DisconnectSelected()"},
                 {"Pathfinder2::Selected_ConnectDisconnect(1, 0, 0, 1)"}},
        PathCase{"Copy",
                 ID_COPY_SELECTED,
                 W,
                 nullptr,
                 {"Pathfinder::CopySelected()"},
                 {"Pathfinder2::Selected_Copy(0.5, 0, 0)"}},
        PathCase{"CopyNeedsWaypoints", ID_COPY_SELECTED, None, nullptr, kNothing, kNothing},
        PathCase{"DeleteWaypoints",
                 ID_DELETE_SELECTED,
                 W | F,
                 nullptr,
                 {"Pathfinder::RemoveSelected()"},
                 {"Pathfinder2::Selected_Remove()"}},
        PathCase{"DeleteFloors",
                 ID_DELETE_SELECTED,
                 F,
                 nullptr,
                 {"Pathfinder::RemoveSelectedFloors()"},
                 {"Pathfinder2::SelectedFloors_Remove()"}},
        PathCase{"MoveToZone",
                 ID_MOVE_SELECTED_TO_ZONE,
                 W,
                 nullptr,
                 {"Pathfinder::MoveSelectedToZoneTheyreIn()"},
                 {"Pathfinder::MoveSelectedToZoneTheyreIn()"}},
        PathCase{"SelectNotConnected",
                 ID_SELECT_NOT_CONNECTED,
                 None,
                 nullptr,
                 {"Pathfinder::SelectWaypointsNotConnectedToAnythingInCurrentRoom()"},
                 {"Pathfinder2::Select_NotConnectedToAnything()"}},
        PathCase{"Invert",
                 ID_INVERT_SELECTION,
                 None,
                 nullptr,
                 {"Pathfinder::InvertSelection()"},
                 {"Pathfinder2::Select_Invert()"}},
        PathCase{"CleanStructures",
                 ID_CLEAN_STRUCTURES,
                 None,
                 nullptr,
                 {"Pathfinder::CleanStructures()"},
                 {"Pathfinder::CleanStructures()"}},
        PathCase{"ForAllMonsters",
                 ID_SET_FOR_ALL_MONSTERS,
                 None,
                 nullptr,
                 {"Pathfinder::SetSelectedAsForAllMonsters()"},
                 kNothing},
        PathCase{"ForSmallMonsters",
                 ID_SET_FOR_SMALL_MONSTERS,
                 None,
                 nullptr,
                 {"Pathfinder::SetSelectedAsForSmallMonstersOnly()"},
                 kNothing},
        PathCase{"ImportOld",
                 ID_IMPORT_OLD_WAYPOINTS,
                 None,
                 nullptr,
                 {"Pathfinder2::ImportFromOldPathfinder()"},
                 {"Pathfinder2::ImportFromOldPathfinder()"}},
        PathCase{"AutomaticStructures",
                 ID_GENERATE_AUTOMATIC_STRUCTURES,
                 None,
                 nullptr,
                 kNothing,
                 {"LogBuffer::Print(Recalculating automatic structures...)", "Pathfinder2::ClearAutomaticStructures()",
                  "Pathfinder2::GenerateAutomaticStructures()", "LogBuffer::Print(done.\n)"}},
        PathCase{
            "SetCurrentSet", ID_SET_CURRENT_SET, None, nullptr, kNothing, {"Pathfinder2::GetCurrentSetFromSelected()"}},
        PathCase{"MakeNewSet", ID_MAKE_NEW_SET, None, nullptr, kNothing, {"Pathfinder2::MakeNewSetFromSelected()"}},
        PathCase{"ExpandSet", ID_EXPAND_CURRENT_SET, None, nullptr, kNothing, {"Pathfinder2::ExpandCurrentSet()"}},
        PathCase{
            "ContractSet", ID_CONTRACT_CURRENT_SET, None, nullptr, kNothing, {"Pathfinder2::ContractCurrentSet()"}},
        PathCase{"ValidateSets", ID_VALIDATE_SETS, None, nullptr, kNothing, {"Pathfinder2::ValidateSets()"}},
        PathCase{"MergeSets", ID_MERGE_SETS, None, nullptr, kNothing, {"Pathfinder2::MergeSetsFromSelected()"}},
        PathCase{"MoveToCurrentSet",
                 ID_MOVE_TO_CURRENT_SET,
                 None,
                 nullptr,
                 kNothing,
                 {"Pathfinder2::Selected_MoveToCurrentSet()"}},
        PathCase{
            "SelectAllInSet", ID_SELECT_ALL_IN_SET, None, nullptr, kNothing, {"Pathfinder2::Select_AllInSet(true, 0)"}},
        PathCase{"UnselectAllInSet",
                 ID_UNSELECT_ALL_IN_SET,
                 None,
                 nullptr,
                 kNothing,
                 {"Pathfinder2::Select_AllInSet(false, 0)"}},
        PathCase{"ViewMore", ID_VIEW_MORE, None, nullptr, kNothing, {"Pathfinder2::ChangeViewLimits(true)"}},
        PathCase{"ViewLess", ID_VIEW_LESS, None, nullptr, kNothing, {"Pathfinder2::ChangeViewLimits(false)"}},
        PathCase{"UndoDisplacement", ID_UNDO_DISPLACEMENT, None, nullptr, kNothing, {"Pathfinder2::ApplyUndo()"}},
        PathCase{"EnableSets", ID_ENABLE_ALL_SETS, None, nullptr, kNothing, {"Pathfinder2::EnableSets(true)"}},
        PathCase{"DisableSets", ID_DISABLE_ALL_SETS, None, nullptr, kNothing, {"Pathfinder2::EnableSets(false)"}},
        PathCase{"RandomizeSets", ID_RANDOMIZE_SETS, None, nullptr, kNothing, {"Pathfinder2::RandomizeSets()"}},
        PathCase{"ConnectInDistance",
                 ID_CONNECT_IN_DISTANCE,
                 W,
                 "loop:Enter; loop:Enter",
                 {"Pathfinder::ConnectDisconnectSelected(1, 10, 1, 1)"},
                 {"Pathfinder2::Selected_ConnectDisconnect(1, 10, 1, 1)"}},
        PathCase{"ConnectInDistanceNeedsWaypoints", ID_CONNECT_IN_DISTANCE, None, nullptr, kNothing, kNothing},
        PathCase{"SelectFloorsByArea",
                 ID_SELECT_FLOORS_HIGHER_LOWER,
                 F,
                 "loop:Enter; loop:Enter",
                 {"Pathfinder::SelectUnselectFloorsOfAreaLowerHigherThan(1, 1, 1)"},
                 {"Pathfinder2::Select_FloorsOfAreaLowerHigherThan(true, true, 1)"}},
        PathCase{"SelectFloorsByAreaCancelled", ID_SELECT_FLOORS_HIGHER_LOWER, F, "loop:Esc; loop:Esc", kNothing,
                 kNothing},
        PathCase{"RemoveCollidingConnections",
                 ID_REMOVE_COLLIDING_CONNECTIONS,
                 W,
                 "loop:Enter",
                 {"Pathfinder::RemoveConnectionsCollidingWithGeometryInSelected()"},
                 {"Pathfinder2::Selected_RemoveConnectionsCollidingWithGeometry(0.3)"}},
        PathCase{"PreparePortalNodes",
                 ID_PREPARE_PORTAL_NODES,
                 None,
                 "loop:Enter",
                 {"Pathfinder::PreparePortalNodes(10)"},
                 {"Pathfinder2::GenerateAutomaticStructures()"}},
        PathCase{"GridFromFloors",
                 ID_GENERATE_FROM_FLOORS,
                 None,
                 "loop:Enter; loop:Enter",
                 {"Pathfinder::AddGridOnSelectedFloors(5)"},
                 {"Pathfinder2::SelectedFloors_AddGrid(5)"}},
        PathCase{"GridFromFloorsCancelled", ID_GENERATE_FROM_FLOORS, None, "loop:Esc; loop:Esc", kNothing, kNothing},
        PathCase{"ScaleContents",
                 ID_SCALE_CONTENTS,
                 None,
                 "loop:Enter; loop:Enter",
                 {"Pathfinder::ScaleContents(1)"},
                 {"Pathfinder2::ScaleContents(1)"}},
        PathCase{"SelectOutsideZone",
                 ID_SELECT_OUTSIDE_ZONE,
                 None,
                 "loop:Enter; loop:Enter",
                 {"Pathfinder::SelectWaypointsOutsideOfCurrentZone(10)"},
                 kNothing},
        PathCase{"LevelWithFloors",
                 ID_LEVEL_WAYPOINTS_WITH_FLOORS,
                 None,
                 "loop:Enter; loop:Enter",
                 {"Pathfinder::LevelWaypointsWithFloors(0.1)"},
                 {"Pathfinder::LevelWaypointsWithFloors(0.1)"}},
        PathCase{"MergeClose",
                 ID_MERGE_CLOSE_WAYPOINTS,
                 None,
                 "loop:Enter",
                 kNothing,
                 {"Pathfinder2::MergeWaypointsBelowDistance(0.01)"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Covers both halves of the menu item: the command that flips the setting and the update handler
// that shows its check mark.
TEST_F(PathfindingTest, DrawDisabledSetsTogglesOnlyWithTheNewPathfinder)
{
    EXPECT_TRUE(Command(ID_DRAW_DISABLED_SETS).empty());
    UseNewPathfinder(true);
    // The setting starts at 0, so the first accepted command turns it to 1. Had the call above
    // already flipped it, this one would report 0.
    EXPECT_EQ(Command(ID_DRAW_DISABLED_SETS), std::vector<std::string>{"Pathfinder2.DrawDisabledSets(1)"});
    CCmdUI probe;
    probe.m_nID = ID_DRAW_DISABLED_SETS;
    // Catches the check state the frame's update handler asks for, so no real menu is needed.
    struct Check : CCmdUI
    {
        // Starts at -1, which no expectation below uses, so a handler that never calls SetCheck
        // cannot pass as unchecked.
        int checked = -1;
        void SetCheck(int c) override { checked = c; }
    } check;
    check.m_nID = ID_DRAW_DISABLED_SETS;
    // Routes the update request to the frame as MFC does before showing a menu. FALSE means the
    // item is not to be disabled merely for lack of a handler.
    check.DoUpdate(frame, FALSE);
    EXPECT_EQ(check.checked, 1);
    // The setting itself is still 1 from the command above, so the 0 expected next shows that the
    // handler looks at the path-finder switch as well.
    UseNewPathfinder(false);
    check.DoUpdate(frame, FALSE);
    EXPECT_EQ(check.checked, 0) << "unchecked while the new path-finder is off";
}

// The prompts keep their values until the program ends: the values this case enters would be offered
// to every later case, so it runs in a process of its own.
TEST_F(PathfindingTest, PromptsKeepTheirLastValue)
{
    vextest::InFreshProcess(
        [this]
        {
            // Connecting within a distance needs the waypoints shown; without this the command
            // would make no call and open the way to a misleading failure.
            frame->m_bShowWaypoints = true;
            // Ctrl+A selects the old text so that typing replaces it. The starting values (1, 10,
            // 1, 1) become 2.5 and 7, and Space on the third control turns its 1 into 0, giving
            // (2.5, 7, 0, 1).
            EXPECT_EQ(Command(ID_CONNECT_IN_DISTANCE, "loop:Ctrl+A \"2.5\" Tab Ctrl+A \"7\" Tab Space Enter"),
                      std::vector<std::string>{"Pathfinder::ConnectDisconnectSelected(2.5, 7, 0, 1)"});
            // Enter alone accepts what the prompt offers. A prompt that had forgotten its values
            // would give (1, 10, 1, 1) again.
            EXPECT_EQ(Command(ID_CONNECT_IN_DISTANCE, "loop:Enter"),
                      std::vector<std::string>{"Pathfinder::ConnectDisconnectSelected(2.5, 7, 0, 1)"});
            EXPECT_EQ(Command(ID_SCALE_CONTENTS, "loop:Ctrl+A \"0.1\" Enter"),
                      std::vector<std::string>{"Pathfinder::ScaleContents(0.1)"});
            EXPECT_EQ(Command(ID_SCALE_CONTENTS, "loop:Enter"),
                      std::vector<std::string>{"Pathfinder::ScaleContents(0.1)"});
        });
}

// One file command under one path-finder. Unlike PathCase it has a single list of calls, since the
// two path-finders use different file types and ask different questions.
struct WalkMapCase
{
    const char* name;
    bool fresh;
    UINT id;
    // Listed in the order the boxes open: saving with the new path-finder asks its yes/no question
    // before the file dialog, while the old one opens the dialog straight away.
    const char* answers;
    // Contents come before floors. Left empty for a cancelled dialog and for a merge with the old
    // path-finder.
    std::vector<std::string> calls;
};

void PrintTo(const WalkMapCase& c, std::ostream* os)
{
    *os << c.name;
}

class WalkMapTest : public PathfindingTest, public ::testing::WithParamInterface<WalkMapCase>
{
protected:
    // The x.wps/keep entry is there for its folder, which one case saves into. No floors file is
    // written, yet the load cases expect a LoadFloors call, so the command makes that call without
    // the file being there.
    void SetUp() override
    {
        PathfindingTest::SetUp();
        // The dialogs refuse what their flags do not allow: loaded files must exist, saved ones
        // need their folder.
        for (const char* file : {"m/a.wps", "MAP.WPS", "a.wpm", "a.wps", "x.wps/keep"})
            WriteFile(file, "");
    }
};

TEST_P(WalkMapTest, FilesAndTheirFloors)
{
    const WalkMapCase& c = GetParam();
    // Must come before the command, because the switch decides which boxes open and which
    // extensions are used.
    UseNewPathfinder(c.fresh);
    EXPECT_EQ(Command(c.id, c.answers), c.calls);
}

// The floors file takes the map's path with only the final extension replaced, whatever its case:
// MAP.WPS gives MAP.fls and map.txt gives map.fls. A name without an extension first gains one, so
// x.wps/b is saved as x.wps/b.wps with floors in x.wps/b.fls; the folder's own .wps must survive.
// The old path-finder pairs a.wpm with a.flm. IDYES arrives as true in the last argument of
// SaveContents and IDNO as false. Merging reads the contents only.
INSTANTIATE_TEST_SUITE_P(
    Files, WalkMapTest,
    ::testing::Values(
        WalkMapCase{"SaveNewFinal",
                    true,
                    ID_SAVE_MAP,
                    "msgbox:IDYES; file:m/a.wps",
                    {"Pathfinder2::SaveContents(m/a.wps, 1, true)", "Pathfinder2::SaveFloors(m/a.fls, 1)"}},
        WalkMapCase{"SaveNewUpperCase",
                    true,
                    ID_SAVE_MAP,
                    "msgbox:IDNO; file:MAP.WPS",
                    {"Pathfinder2::SaveContents(MAP.WPS, 1, false)", "Pathfinder2::SaveFloors(MAP.fls, 1)"}},
        WalkMapCase{"SaveNewOtherExtension",
                    true,
                    ID_SAVE_MAP,
                    "msgbox:IDNO; file:map.txt",
                    {"Pathfinder2::SaveContents(map.txt, 1, false)", "Pathfinder2::SaveFloors(map.fls, 1)"}},
        WalkMapCase{"SaveNewInAFolderNamedLikeAMap",
                    true,
                    ID_SAVE_MAP,
                    "msgbox:IDNO; file:x.wps/b",
                    {"Pathfinder2::SaveContents(x.wps/b.wps, 1, false)", "Pathfinder2::SaveFloors(x.wps/b.fls, 1)"}},
        WalkMapCase{"SaveOld",
                    false,
                    ID_SAVE_MAP,
                    "file:a.wpm",
                    {"Pathfinder::SaveContents(a.wpm, 1)", "Pathfinder::SaveFloors(a.flm, 1)"}},
        WalkMapCase{"SaveCancelled", true, ID_SAVE_MAP, "msgbox:IDYES; file:cancel", {}},
        WalkMapCase{"LoadNewUpperCase",
                    true,
                    ID_LOAD_MAP,
                    "file:MAP.WPS",
                    {"Pathfinder2::LoadContents(MAP.WPS, 1, false)", "Pathfinder2::LoadFloors(MAP.fls, 1)"}},
        WalkMapCase{"LoadOldWithoutPortals",
                    false,
                    ID_LOAD_MAP_WITHOUT_PORTALS,
                    "file:a.wpm",
                    {"Pathfinder::LoadContents(a.wpm, 1, true)", "Pathfinder::LoadFloors(a.flm, 1)"}},
        WalkMapCase{"LoadCancelled", false, ID_LOAD_MAP, "file:cancel", {}},
        WalkMapCase{"MergeNew", true, ID_MERGE_MAP, "file:a.wps", {"Pathfinder2::MergeContents(a.wps, 1)"}},
        WalkMapCase{"MergeOldDoesNothing", false, ID_MERGE_MAP, nullptr, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PathfindingTest, WalkMapDialogsOpenInTheMapsFolderWithTheirFilter)
{
    UseNewPathfinder(true);
    // Cancelling the file dialog saves nothing, but both boxes have been shown and recorded by
    // then.
    Command(ID_SAVE_MAP, "msgbox:IDYES; file:cancel");
    const auto records = plat::interaction::Records();
    // An ASSERT, because the lines below index both records and would read past the end if one
    // were missing.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].text, "Save as Final Build (generate set/portal structures)?");
    // The low four bits of the message box flags hold the button set, so the mask leaves an icon
    // or default button free to change.
    EXPECT_EQ(records[0].flags & 0xF, UINT(MB_YESNO));
    EXPECT_NE(records[1].text.find("New WalkMap Files (*.wps)"), std::string::npos) << records[1].text;
    // Tests just these three flags; others the dialog sets are masked out and do not matter here.
    EXPECT_EQ(records[1].flags & (OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_OVERWRITEPROMPT),
              UINT(OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_OVERWRITEPROMPT));
}

TEST_F(PathfindingTest, SavedMapsLoadAndMergeBack)
{
    UseNewPathfinder(true);
    // The save dialog insists that the folder exists, so it has to be made before the command
    // runs.
    std::filesystem::create_directories("maps");
    Command(ID_SAVE_MAP, "msgbox:IDNO; file:maps/arena.wps");
    EXPECT_TRUE(std::filesystem::exists("maps/arena.wps"));
    // The dialog was given only the .wps name, so this file shows that the floors were really
    // written beside the map.
    EXPECT_TRUE(std::filesystem::exists("maps/arena.fls"));
    engine::Transcript().Clear();
    Command(ID_LOAD_MAP, "file:maps/arena.wps");
    Command(ID_MERGE_MAP, "file:maps/arena.wps");
    // Command clears the transcript but not the log, so this one search covers the save, the load
    // and the merge together.
    EXPECT_EQ(GLog->Text().find("refused"), std::string::npos) << GLog->Text();
}

} // namespace

// The path-finders' model and their walk-map files.
#include "engine/Engine.h"
#include "tests/support/platform/ScratchTree.h"

#include <gtest/gtest.h>

namespace
{

// Leaves flags at the type's default. The set defaults to 0, the value SetUp also gives the way
// points of the old model, which has no sets.
WayPoint At(float x, float y, float z, uint16_t set = 0)
{
    WayPoint w;
    w.pos = {x, y, z};
    w.set = set;
    return w;
}

Floor FloorAt(float x, float y, float z, float sx, float sz)
{
    Floor f;
    f.pos = {x, y, z};
    f.sizeX = sx;
    f.sizeZ = sz;
    return f;
}

// Everything stored, as text, so a round trip compares in one line and prints what differs.
std::string Describe(const WalkMap& m)
{
    std::string s;
    // Lists print in stored order, so two maps with the same contents in another order count as
    // different.
    for (const WaySet& set : m.m_Sets)
        s += engine::Format("set %u %d; ", set.id, set.enabled);
    // The lowest flag bit is masked out, so two maps that differ only in that bit compare equal.
    // %g keeps six significant digits, so finer differences in a coordinate don't show either.
    for (const WayPoint& w : m.m_WayPoints)
        s += engine::Format("wp %g %g %g set %u flags %u; ", w.pos.x, w.pos.y, w.pos.z, w.set, w.flags & ~1u);
    for (const WayConnection& c : m.m_Connections)
        s += engine::Format("c %u-%u; ", c.a, c.b);
    // Floor flags are left out altogether: marking a floor doesn't change the text.
    for (const Floor& f : m.m_Floors)
        s += engine::Format("floor %g %g %g %gx%g; ", f.pos.x, f.pos.y, f.pos.z, f.sizeX, f.sizeZ);
    for (const Portal& p : m.m_Portals)
        s += engine::Format("portal %u-%u; ", p.setA, p.setB);
    return s;
}

class PathfinderTest : public ::testing::Test
{
protected:
    // Builds one small model for both path-finders. Way points 0 and 1 lie in set 1 and way point
    // 2 in set 2, so connection 1-2 is the only one that crosses sets. That crossing is what a
    // final build turns into the portal 1-2.
    void SetUp() override
    {
        WalkMap& m = world.m_pPathfinder2->m_Map;
        m.m_Sets = {{1, true}, {2, false}};
        m.m_WayPoints = {At(0, 0, 0, 1), At(1, 0, 0, 1), At(5, 2, 0, 2)};
        m.m_WayPoints[1].flags = WayPoint::SmallMonstersOnly;
        m.m_Connections = {{0, 1}, {1, 2}};
        m.m_Floors = {FloorAt(0, 0, 0, 4, 4), FloorAt(5, 2, 0, 2, 2)};
        // The old path-finder gets a copy of the same model, then loses the sets and the set
        // numbers, so both kinds of file are tested on the same geometry.
        world.m_pPathfinder->m_Map = m;
        world.m_pPathfinder->m_Map.m_Sets.clear();
        for (WayPoint& w : world.m_pPathfinder->m_Map.m_WayPoints)
            w.set = 0;
        // Cleared last, so the first transcript entry a test sees comes from its own calls.
        engine::Transcript().Clear();
    }

    // Declared before the world, so it is set up first and taken down last; the files a test saves
    // exist for as long as the world does.
    vextest::ScratchTree tree;
    World world;
};

TEST_F(PathfinderTest, NewContentsAndFloorsRoundTripWithPortalsOfAFinalBuild)
{
    Pathfinder2& pf = *world.m_pPathfinder2;
    ASSERT_TRUE(pf.SaveContents("a.wps", 1.0f, true));
    ASSERT_TRUE(pf.SaveFloors("a.fls", 1.0f));
    // Taken after the saves, because a final build also puts its portals into the model in memory;
    // SetUp gave it none.
    std::string saved = Describe(pf.m_Map);
    EXPECT_NE(saved.find("portal 1-2"), std::string::npos) << "a final build stores its structures";

    Pathfinder2 loaded;
    // The file was saved as a.wps. Opening it in capitals checks that file names ignore case, as
    // on Windows.
    ASSERT_TRUE(loaded.LoadContents("A.WPS", 1.0f, false));
    ASSERT_TRUE(loaded.LoadFloors("a.fls", 1.0f));
    EXPECT_EQ(Describe(loaded.m_Map), saved);

    Pathfinder2 withoutPortals;
    // The same file as above, which does hold the portal; only the last argument differs, and with
    // true the portals are left out of the loaded model.
    ASSERT_TRUE(withoutPortals.LoadContents("a.wps", 1.0f, true));
    EXPECT_TRUE(withoutPortals.m_Map.m_Portals.empty());
    EXPECT_TRUE(engine::Transcript().ContainsInOrder(
        {"Pathfinder2::SaveContents(a.wps, 1, true)", "Pathfinder2::SaveFloors(a.fls, 1)"}));
}

TEST_F(PathfinderTest, OldContentsAndFloorsRoundTripAndScale)
{
    Pathfinder& pf = *world.m_pPathfinder;
    ASSERT_TRUE(pf.SaveContents("b.wpm", 1.0f));
    ASSERT_TRUE(pf.SaveFloors("b.flm", 1.0f));
    Pathfinder loaded;
    ASSERT_TRUE(loaded.LoadContents("b.wpm", 2.0f, false));
    ASSERT_TRUE(loaded.LoadFloors("b.flm", 2.0f));
    // Scaled only after both saves, so the files hold the unscaled model. Loading at 2 must then
    // give the same result as loading nothing and scaling in place by 2, for way points and floors
    // alike.
    pf.ScaleContents(2.0f);
    EXPECT_EQ(Describe(loaded.m_Map), Describe(pf.m_Map));
}

// The model is merged with its own saved file, so the result can be counted by hand: 3 way points
// become 6, and the file's indices move up by 3. Its connections 0-1 and 1-2 arrive as 3-4 and
// 4-5, while 2-3 would wrongly tie the old part to the new.
TEST_F(PathfinderTest, MergeAppendsWayPointsConnectionsAndSets)
{
    Pathfinder2& pf = *world.m_pPathfinder2;
    ASSERT_TRUE(pf.SaveContents("m.wps", 1.0f, false));
    ASSERT_TRUE(pf.MergeContents("m.wps", 1.0f));
    EXPECT_EQ(pf.m_Map.m_WayPoints.size(), 6u);
    EXPECT_EQ(pf.m_Map.m_Sets.size(), 2u) << "equal sets join";
    EXPECT_TRUE(pf.m_Map.IsConnected(3, 4));
    EXPECT_TRUE(pf.m_Map.IsConnected(4, 5));
    EXPECT_FALSE(pf.m_Map.IsConnected(2, 3));
}

TEST_F(PathfinderTest, BadFilesAreRefusedWithALogLineAndNothingHalfLoaded)
{
    Pathfinder2& pf = *world.m_pPathfinder2;
    ASSERT_TRUE(pf.SaveContents("good.wps", 1.0f, true));
    ASSERT_TRUE(pf.SaveFloors("good.fls", 1.0f));
    std::string contents = tree.Read("good.wps");
    std::string floors = tree.Read("good.fls");
    // Read after the final save, which adds a portal to the model; read earlier, the text would
    // differ from the later ones without any load having changed something.
    std::string before = Describe(pf.m_Map);

    std::string badIndex = contents;
    // The last connection starts 16 bytes before the end: 8 bytes of its own and 8 that follow it
    // in a final build. Index 9 is out of range, as the model has three way points, numbered 0 to
    // 2.
    badIndex[badIndex.size() - 4 - 4 - 8] = 9; // the first byte of the last connection's first index

    // Each entry breaks one thing: a cut inside the last record, a cut inside the version field (6
    // bytes, where magic and version take 8), one byte too many, an index out of range, the old
    // format, or no data.
    struct Case
    {
        const char* name;
        std::string data;
        bool isFloors;
    } cases[] = {
        {"truncated.wps", contents.substr(0, contents.size() - 3), false},
        {"header.wps", contents.substr(0, 6), false},
        {"trailing.wps", contents + "x", false},
        {"badindex.wps", badIndex, false},
        {"old.wps", world.m_pPathfinder->m_Map.WriteContents(1.0f, WalkMap::Old), false},
        {"truncated.fls", floors.substr(0, floors.size() - 1), true},
        {"oldfloors.fls", world.m_pPathfinder->m_Map.WriteFloors(1.0f, WalkMap::Old), true},
        {"empty.fls", "", true},
    };
    // One path-finder takes all the cases in turn, so whatever a refused file left behind would
    // also fail the cases after it.
    for (const Case& c : cases)
    {
        tree.Write(c.name, c.data);
        bool loaded = c.isFloors ? pf.LoadFloors(c.name, 1.0f) : pf.LoadContents(c.name, 1.0f, false);
        EXPECT_FALSE(loaded) << c.name;
        // Floor files have no merge here, so they pass this check with a plain false.
        EXPECT_FALSE(c.isFloors ? false : pf.MergeContents(c.name, 1.0f)) << c.name;
        // The log keeps growing over the loop, but each case has its own file name, so a line from
        // an earlier case can't match.
        EXPECT_NE(GLog->Text().find(std::string("Pathfinder2: cannot load ") + c.name + ": "), std::string::npos)
            << c.name;
        EXPECT_EQ(Describe(pf.m_Map), before) << c.name;
    }
}

// The log line of a refused file says what is wrong with it, not just that something is.
TEST_F(PathfinderTest, ARefusedFileIsRefusedForWhatIsWrongWithIt)
{
    Pathfinder2& pf = *world.m_pPathfinder2;
    ASSERT_TRUE(pf.SaveContents("good.wps", 1.0f, true));
    ASSERT_TRUE(pf.SaveFloors("good.fls", 1.0f));
    const std::string contents = tree.Read("good.wps");
    const std::string floors = tree.Read("good.fls");
    // Two sets (4 bytes each) after magic, version and count; then the way-point count.
    const size_t firstWayPoint = 4 + 4 + 4 + 2 * 4 + 4;
    // Magic, version and count: a floor file has no set list before its records, so the first
    // floor is at byte 12.
    const size_t firstFloor = 4 + 4 + 4;
    // Overwrites four bytes with a float's bit pattern, lowest byte first: 0x7FC00000 is stored as
    // 00 00 C0 7F. The data comes in by value, so the good file's text stays as it was for the
    // next case.
    auto withFloat = [](std::string data, size_t at, uint32_t bits)
    {
        for (int i = 0; i < 4; ++i)
            data[at + i] = char(bits >> (8 * i) & 0xFF);
        return data;
    };

    // Way-point records are 20 bytes and floor records 24, so nan.wps is hit at byte 24 + 20 + 4 =
    // 48 and nan.fls at 12 + 24 + 12 = 48, both in record 1. The message must name that index.
    // cut.wps ends after 10 of the first record's 20 bytes.
    struct Case
    {
        const char* name;
        std::string data;
        const char* reason;
    } cases[] = {
        {"nan.wps", withFloat(contents, firstWayPoint + 20 + 4, 0x7FC00000),
         "way point 1: a number is not finite (NaN)"},
        {"inf.wps", withFloat(contents, firstWayPoint, 0xFF800000), "way point 0: a number is not finite (-inf)"},
        {"nan.fls", withFloat(floors, firstFloor + 24 + 12, 0x7FC00000), "floor 1: a number is not finite (NaN)"},
        {"cut.wps", contents.substr(0, firstWayPoint + 10), "truncated way-point list"},
        {"missing.wps", "", "cannot open the file: No such file or directory"},
    };
    for (const Case& c : cases)
    {
        // Empty data means that no file is written, so missing.wps tests a file that doesn't
        // exist, not an empty one.
        if (!c.data.empty())
            tree.Write(c.name, c.data);
        const bool isFloors = std::string(c.name).find(".fls") != std::string::npos;
        EXPECT_FALSE(isFloors ? pf.LoadFloors(c.name, 1.0f) : pf.LoadContents(c.name, 1.0f, false)) << c.name;
        // The closing newline is part of the search, so the reason must end the line with nothing
        // after it.
        const std::string line = std::string("Pathfinder2: cannot load ") + c.name + ": " + c.reason + "\n";
        EXPECT_NE(GLog->Text().find(line), std::string::npos) << line << GLog->Text();
    }
}

TEST_F(PathfinderTest, SelectionConnectionAndRemovalEditTheModel)
{
    Pathfinder2& pf = *world.m_pPathfinder2;
    RECT left = {-1, -1, 2, 2}; // covers the first two way points (one pixel per unit)
    Viewport view;
    view.m_Rect = {0, 0, 100, 100};
    pf.Selection(&view, 0.0f, &left, true);
    EXPECT_EQ(pf.m_Map.SelectedCount(), 2u);
    pf.Selected_ConnectDisconnect(1.0f, 0.0f, 0, 1); // disconnect every selected pair
    EXPECT_FALSE(pf.m_Map.IsConnected(0, 1));
    // Works on the selection made above, which disconnecting left in place.
    pf.Selected_ConnectDisconnect(-0.1f, 3.4028235e38f, 1, 0);
    EXPECT_TRUE(pf.m_Map.IsConnected(0, 1));
    // The two selected way points are copied to indices 3 and 4, and the selection passes to the
    // copies. The removal below therefore takes the copies: index 2 is still the way point at x =
    // 5 in the last check, where removing the originals would have put a copy there.
    pf.Selected_Copy({0.5f, 0, 0});
    EXPECT_EQ(pf.m_Map.m_WayPoints.size(), 5u);
    EXPECT_TRUE(pf.m_Map.IsConnected(3, 4)) << "copies keep their connection";
    pf.Selected_Remove();
    EXPECT_EQ(pf.m_Map.m_WayPoints.size(), 3u);
    pf.ApplyUndo();
    EXPECT_EQ(pf.m_Map.m_WayPoints.size(), 3u) << "removal is no displacement";
    // A scale moves the way points, so unlike the removal it can be undone, and x returns to 5.
    pf.ScaleContents(2.0f);
    pf.ApplyUndo();
    EXPECT_FLOAT_EQ(pf.m_Map.m_WayPoints[2].pos.x, 5.0f);
    EXPECT_EQ(engine::Transcript().Texts()[0], "Pathfinder2::Selection(viewport, 0, -1,-1,2,2, true)");
}

TEST_F(PathfinderTest, SetsAreMadeValidatedAndMerged)
{
    Pathfinder2& pf = *world.m_pPathfinder2;
    pf.Select_AllInSet(true, 1);
    pf.MakeNewSetFromSelected();
    // Ids 1 and 2 are taken, so the new set gets 3 and becomes the current one.
    EXPECT_EQ(pf.m_CurrentSet.Get(), 3);
    EXPECT_EQ(pf.m_Map.m_WayPoints[0].set, 3);
    pf.m_Map.m_Connections = {}; // set 3 is now two parts
    pf.ValidateSets();
    // With no connections left, way points 0 and 1 can't reach each other, so validation has to
    // put them in different sets.
    EXPECT_NE(pf.m_Map.m_WayPoints[0].set, pf.m_Map.m_WayPoints[1].set);
    pf.Select_AllInSet(true, pf.m_Map.m_WayPoints[1].set);
    pf.MergeSetsFromSelected();
    EXPECT_EQ(pf.m_Map.m_WayPoints[0].set, pf.m_Map.m_WayPoints[1].set);
    pf.EnableSets(false);
    for (const WaySet& s : pf.m_Map.m_Sets)
        EXPECT_FALSE(s.enabled);
}

TEST_F(PathfinderTest, FloorsSelectByAreaAndGridWayPointsOnThem)
{
    Pathfinder& pf = *world.m_pPathfinder;
    // The limit of 10 lies between the two areas, 4 x 4 = 16 and 2 x 2 = 4.
    pf.SelectUnselectFloorsOfAreaLowerHigherThan(1, 0, 10.0f); // the 4x4 floor only
    ASSERT_TRUE(pf.m_Map.m_Floors[0].flags & Floor::Selected);
    ASSERT_FALSE(pf.m_Map.m_Floors[1].flags & Floor::Selected);
    size_t before = pf.m_Map.m_WayPoints.size();
    pf.AddGridOnSelectedFloors(2.0f);
    // A step of 2 across 4 units gives 0, 2 and 4, both edges included: 3 x 3 = 9 way points. The
    // unselected floor adds none.
    EXPECT_EQ(pf.m_Map.m_WayPoints.size(), before + 9);
    pf.AddGridOnSelectedFloors(0.0f);
    // On a side of 4 units this step would ask for about four million points per row.
    pf.AddGridOnSelectedFloors(1e-6f);
    EXPECT_EQ(pf.m_Map.m_WayPoints.size(), before + 9) << "a step of 0 or a step too small adds nothing";
    pf.RemoveSelectedFloors();
    EXPECT_EQ(pf.m_Map.m_Floors.size(), 1u);
}

} // namespace

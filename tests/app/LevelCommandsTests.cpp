// The level commands of the running editor on the bundled data, chosen from the game's scripts as a
// user would choose them (ENGINE_Command posts the menu command to the main frame).
#include "tests/app/EditorRun.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{

using apptest::ContainsInOrder;
using apptest::EditorRun;

// Runs the commands one a frame from frame 2 on, then dumps the transcript and closes the editor.
std::string CommandsHook(const std::vector<int>& commands)
{
    // Joins the ids into the body of a Lua table: {133, 57602} becomes "133,57602,". Lua accepts
    // the trailing comma, so the last id needs no special case, and no commands at all give an
    // empty table.
    std::string list;
    for (int id : commands)
        list += std::to_string(id) + ",";
    // Lua tables count from 1, so Commands[frame - 1] starts at frame 2: three ids run in frames
    // 2, 3 and 4, and the run is set to end after 3 + 3 = 6. The ENGINE_OnTick found at this point
    // is kept and called last, so the earlier hook still gets its frames. Clearing in frame 1
    // drops the calls of the start-up.
    return apptest::ExitAfterFramesHook(static_cast<int>(commands.size()) + 3) + "local Commands = {" + list +
           "}\n"
           "local OnTick = ENGINE_OnTick\n"
           "function ENGINE_OnTick(frame, ms, inactive)\n"
           "    if frame == 1 then ENGINE_TranscriptClear() end\n"
           "    if Commands[frame - 1] then ENGINE_Command(Commands[frame - 1]) end\n"
           "    OnTick(frame, ms, inactive)\n"
           "end\n";
}

// Takes the third tab-separated field of each message box line. Offset 7 is just past "msgbox\t":
// in "msgbox\tCap\tHi\tOK" the next tab is at 10 and the one after at 13, which gives "Hi".
std::vector<std::string> Boxes(const std::vector<std::string>& asked)
{
    std::vector<std::string> texts;
    for (const std::string& line : asked)
        if (line.rfind("msgbox\t", 0) == 0)
            texts.push_back(
                line.substr(line.find('\t', 7) + 1, line.find('\t', line.find('\t', 7) + 1) - line.find('\t', 7) - 1));
    return texts;
}

// The ids are plain numbers because they are pasted into a script. 57600 and 57602 are the
// framework's own ID_FILE_NEW and ID_FILE_CLOSE.
constexpr int kCreateNewProject = 57600, kSaveAllAs = 32928, kSaveLevelProperties = 32822, kSaveLevelAndObjects = 32929,
              kSaveLights = 192, kLoadLevel = 133, kCloseLevel = 57602;

// Three prompts are answered, one by each "loop:" part. The first takes six tries, since a refused
// name leaves it open.
TEST(LevelCommands, CreateNewProjectChecksTheNameAndSavesAGoodOne)
{
    EditorRun run;
    run.Append("data/LScripts/Main/Definitions.lua",
               CommandsHook({kCreateNewProject, kCreateNewProject, kCreateNewProject}));
    // Ctrl+A selects what the last try left in the field, so the next name replaces it instead of
    // being added to it.
    const std::string tries =
        "loop:Ctrl+A \"9abc\" Enter Ctrl+A \"   \" Enter Ctrl+A \"../../evil\" Enter Ctrl+A \"NoName\" Enter "
        "Ctrl+A \"Arena\" Enter Ctrl+A \"it's\" Enter; "
        "loop:Ctrl+A \"_x\" Enter; loop:Ctrl+A \"[a\" Enter";
    EXPECT_EQ(run.Run({}, tries), 0);

    // In order: "9abc", the blanks, "../../evil" and "NoName" are invalid, and "Arena" is taken.
    // "it's", "_x" and "[a" bring no box.
    EXPECT_EQ(Boxes(run.Asked()), (std::vector<std::string>{"Please enter a valid name.", "Please enter a valid name.",
                                                            "Please enter a valid name.", "Please enter a valid name.",
                                                            "Project already exist! Please change the name."}));
    EXPECT_TRUE(ContainsInOrder(run.Transcript(),
                                {"World.MapName()", "Script::DoString(Game:NewLevel('NoName'))",
                                 "Script::DoString(Game:SaveLevel('it\\'s'))", "Script::DoString(Game:SaveLevel('_x'))",
                                 "Script::DoString(Game:SaveLevel('[a'))"}));
    // The backslash in SaveLevel('it\'s') belongs to the Lua statement only; the folder and the
    // saved text have the bare apostrophe.
    EXPECT_NE(run.Read("data/Levels/it's/Level.lua").find("\"it's\""), std::string::npos)
        << "the name reached Lua intact";
    EXPECT_TRUE(run.Exists("data/Levels/_x/Level.lua"));
    // Seen from data/Levels, "../../evil" would land here, in the root of the run.
    EXPECT_FALSE(run.Exists("evil"));
}

// Six commands ask four things: the first three open the name dialog, which Esc leaves, Save
// Lights shows a box, and the last two ask nothing.
TEST(LevelCommands, SaveCommandsOnAnUnnamedLevelAskForANameOrRefuse)
{
    EditorRun run;
    const std::vector<int> commands = {kSaveAllAs,  kSaveLevelProperties, kSaveLevelAndObjects,
                                       kSaveLights, kLoadLevel,           kCloseLevel};
    run.Append("data/LScripts/Main/Definitions.lua", CommandsHook(commands));
    EXPECT_EQ(run.Run({}, "loop:Esc; loop:Esc; loop:Esc"), 0);
    const auto asked = run.Asked();
    // Stops here on a wrong count, as the loop below indexes the first three entries.
    ASSERT_EQ(asked.size(), 4u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(asked[i].rfind("loop\tCreate Level from Current State:\t", 0), 0u) << asked[i];
    EXPECT_EQ(Boxes(asked), std::vector<std::string>{"You must first create project."});
    ASSERT_TRUE(run.Exists("transcript.txt"));
    // An empty transcript would also contain no "Save", so the commands must first be found in it.
    std::vector<std::string> chosen;
    for (int id : commands)
        chosen.push_back("ENGINE_Command(" + std::to_string(id) + ")");
    ASSERT_TRUE(ContainsInOrder(run.Transcript(), chosen)) << "the transcript was written after the commands";
    for (const std::string& call : run.Transcript())
        EXPECT_EQ(call.find("Save"), std::string::npos) << call;
}

// A number prompt takes only a number its value can hold: "inf", "nan" and overflowing values get
// the framework's message and the prompt stays open, so nothing of them reaches Lua.
TEST(LevelCommands, ANumberPromptRefusesWhatIsNoFiniteNumber)
{
    constexpr int kScaleLights = 191;
    EditorRun run;
    run.Append("data/LScripts/Main/Definitions.lua", CommandsHook({kScaleLights}));
    // 1e39 is finite as a double but beyond the largest float, about 3.4e38. Only the sixth try,
    // 2.5, closes the prompt.
    EXPECT_EQ(run.Run({}, "loop:Ctrl+A \"inf\" Enter Ctrl+A \"-inf\" Enter Ctrl+A \"nan\" Enter Ctrl+A \"1e39\" Enter "
                          "Ctrl+A \"-1e39\" Enter Ctrl+A \"2.5\" Enter"),
              0);
    EXPECT_EQ(Boxes(run.Asked()), std::vector<std::string>(5, "Enter a number."));
    // One accepted value runs two statements, one for each class that the command rescales.
    EXPECT_TRUE(ContainsInOrder(run.Transcript(), {"Script::DoString(GObjects:Rescale(2.500000,'CLight'))",
                                                   "Script::DoString(GObjects:Rescale(2.500000,'CEnvironment'))"}));
    for (const std::string& call : run.Transcript())
        EXPECT_EQ(call.find("inf"), std::string::npos) << call;
    EXPECT_FALSE(run.Exists("Logs/script_error.log"));
}

} // namespace

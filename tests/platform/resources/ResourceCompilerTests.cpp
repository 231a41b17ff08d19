// The resource compiler run as the build runs it, on scripts with faults: each must stop with the
// file, the line and a clear message, and leave no output behind.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "tools/rc/ScriptPrep.h"

namespace fs = std::filesystem;
using namespace std::string_view_literals;

namespace
{

class ResourceCompiler : public testing::Test
{
protected:
    void SetUp() override
    {
        m_dir = fs::temp_directory_path() / ("vexrc-test-" + std::to_string(::getpid()) + "-" +
                                             testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    void Write(const std::string& name, const std::string& text)
    {
        std::ofstream(m_dir / name, std::ios::binary) << text;
    }

    // Compiles script.rc; returns the exit status and leaves the diagnostics in m_log.
    int Compile()
    {
        std::string command = std::string(VEX_BINARY_DIR) + "/bin/vexrc --module test -I " + VEX_SOURCE_DIR +
                              " --output " + Output().string() + " " + (m_dir / "script.rc").string() + " > " +
                              (m_dir / "log").string() + " 2>&1";
        int status = std::system(command.c_str());
        std::ifstream in(m_dir / "log");
        m_log.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return status;
    }

    fs::path Output() const { return m_dir / "out" / "module.cpp"; }

    fs::path m_dir;
    std::string m_log;
};

TEST_F(ResourceCompiler, WritesTheModuleSourceForAGoodScript)
{
    Write("script.rc", "#include \"platform/resources/ResourceDefs.h\"\n1 MENU\nBEGIN\n MENUITEM \"&Go\", 5\nEND\n");
    ASSERT_EQ(Compile(), 0) << m_log;
    ASSERT_TRUE(fs::exists(Output()));
    std::ifstream in(Output());
    std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(source.find("ResourceModuleRegistrar kRegistrar(\"test\", false"), std::string::npos);
    // Nothing but the output is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(Output().parent_path()), fs::directory_iterator()), 1);
}

struct BadScript
{
    const char* name;
    std::string_view script; // may hold NUL bytes
    int line;
    const char* message;
};

void PrintTo(const BadScript& bad, std::ostream* os)
{
    *os << bad.name;
}

class ResourceCompilerErrors : public ResourceCompiler, public testing::WithParamInterface<BadScript>
{
};

TEST_P(ResourceCompilerErrors, StopWithFileLineAndMessageAndLeaveNoOutput)
{
    const BadScript& bad = GetParam();
    Write("not-a-png.png", "plain text");
    Write("script.rc", std::string(bad.script));
    // An output from an earlier good run must not survive a failed one.
    fs::create_directories(Output().parent_path());
    std::ofstream(Output()) << "stale";
    EXPECT_NE(Compile(), 0);
    std::string where = "script.rc:" + std::to_string(bad.line) + ":";
    EXPECT_NE(m_log.find(where), std::string::npos) << m_log;
    EXPECT_NE(m_log.find(bad.message), std::string::npos) << m_log;
    EXPECT_FALSE(fs::exists(Output()));
    EXPECT_EQ(std::distance(fs::directory_iterator(Output().parent_path()), fs::directory_iterator()), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, ResourceCompilerErrors,
    testing::Values(
        BadScript{"MenuItemWithoutComma", "1 MENU\nBEGIN\n  MENUITEM \"x\" 5\nEND\n", 3, "syntax error"},
        BadScript{"UnknownDialogStatement", "1 DIALOGEX 0, 0, 10, 10\nBEGIN\n  PUSHBUTON \"x\", 1, 0, 0, 5, 5\nEND\n",
                  3, "syntax error"},
        BadScript{"MenuWithoutEnd", "1 MENU\nBEGIN\n  MENUITEM \"x\", 5\n", 4, "syntax error"},
        BadScript{"ToolBarStatement", "\n1 TOOLBAR 16, 15\nBEGIN\n  BUTTON 5\n  BUTTONS 6\nEND\n", 5,
                  "unexpected 'BUTTONS' in TOOLBAR"},
        BadScript{"ToolBarWithoutSize", "1 TOOLBAR 16\nBEGIN\nEND\n", 1, "TOOLBAR needs a button width and height"},
        BadScript{"ToolBarWithoutEnd", "1 TOOLBAR 16, 15\nBEGIN\n  BUTTON 5\n", 1, "TOOLBAR without END"},
        BadScript{"MissingImage", "\n\n7 BITMAP \"missing.png\"\n", 3, "cannot find the file 'missing.png'"},
        BadScript{"BrokenPng", "7 ICON \"not-a-png.png\"\n", 1, "is not a valid PNG file"},
        BadScript{"MissingHeader", "#include \"absent.h\"\n", 1, "absent.h"},
        // The preprocessor keeps a NUL byte inside a literal (here a character constant).
        BadScript{"NulByte", "1 MENU\nBEGIN\n  MENUITEM \"x\", 'a\0'\nEND\n"sv, 3, "the script holds a NUL byte"},
        BadScript{"ErrorInsideAnIncludedScriptPartNamesTheScript",
                  "#include \"platform/resources/ResourceDefs.h\"\n1 ACCELERATORS\nBEGIN\n  \"L\", 5, VIRTKEY, "
                  "CONTROL\n  \"M\"\nEND\n",
                  6, "syntax error"}),
    [](const testing::TestParamInfo<BadScript>& info) { return std::string(info.param.name); });

// The rewriting step on preprocessed text, where line markers come from: one the preprocessor
// would never write, and the NUL byte, are refused at the place they stand, without running away.
TEST(ScriptPreparation, RefusesWhatNoPreprocessorWritesWithTheFileAndLine)
{
    struct Case
    {
        const char* what;
        std::string_view text;
        const char* where;
        const char* message;
    };
    const Case cases[] = {
        {"a line marker at the largest long", "# 1 \"a.rc\"\n1 MENU\n# 9223372036854775807 \"a.rc\"\nBEGIN\nEND\n",
         "a.rc:2: error:", "line number 9223372036854775807 is out of range"},
        {"a line marker beyond any long", "# 4 \"b.rc\"\n# 99999999999999999999999 \"b.rc\"\n",
         "b.rc:4: error:", "out of range"},
        {"a NUL byte between words", "# 7 \"c.rc\"\n\n1 MENU x\0y\nBEGIN\nEND\n"sv,
         "c.rc:8: error:", "the script holds a NUL byte"},
    };
    for (const Case& c : cases)
    {
        std::vector<std::string> errors;
        EXPECT_FALSE(vexrc::PrepareScript(std::string(c.text), vexrc::PrepOptions{}, &errors)) << c.what;
        ASSERT_EQ(errors.size(), 1u) << c.what;
        EXPECT_EQ(errors[0].rfind(c.where, 0), 0u) << c.what << ": " << errors[0];
        EXPECT_NE(errors[0].find(c.message), std::string::npos) << c.what << ": " << errors[0];
    }
    // The largest marker the preprocessor writes still counts on.
    std::vector<std::string> errors;
    EXPECT_TRUE(vexrc::PrepareScript("# 4294967295 \"d.rc\"\n1 MENU\nBEGIN\nEND\n", vexrc::PrepOptions{}, &errors));
    EXPECT_TRUE(errors.empty());
}

} // namespace

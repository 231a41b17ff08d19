// The main of every test program: each test process keeps its registry and runtime files in a
// temporary folder of its own, so no test touches the user's configuration or another test's state.
// Run whole (as a developer runs a program), each case still starts as it would alone in its own
// process: with the environment main set up and with fresh registry and runtime folders.
#include "platform/kernel/Clock.h"
#include "platform/kernel/KernelTesting.h"
#include "tests/support/platform/ScratchTree.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace
{

std::vector<std::string> Environment()
{
    std::vector<std::string> vars;
    for (char** p = environ; p && *p; ++p)
        vars.emplace_back(*p);
    return vars;
}

class CaseIsolation : public ::testing::EmptyTestEventListener
{
public:
    explicit CaseIsolation(std::string folder) : m_folder(std::move(folder)), m_environment(Environment()) {}

    void OnTestStart(const ::testing::TestInfo&) override
    {
        // A case may set or remove variables (TMPDIR, XDG_RUNTIME_DIR...) that the next one needs.
        if (Environment() != m_environment)
        {
            clearenv();
            for (const std::string& var : m_environment)
            {
                const size_t eq = var.find('=');
                setenv(var.substr(0, eq).c_str(), var.substr(eq + 1).c_str(), 1);
            }
        }
        const std::string caseFolder = m_folder + "/case-" + std::to_string(++m_nCase);
        std::filesystem::create_directories(caseFolder + "/config");
        std::filesystem::create_directories(caseFolder + "/run");
        plat::SetRegistryFolder(caseFolder + "/config");
        plat::SetRuntimeFolder(caseFolder + "/run");
    }

private:
    std::string m_folder;
    std::vector<std::string> m_environment;
    int m_nCase = 0;
};

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Tests are headless whatever the environment, also when run by hand on a desktop.
    setenv("VEXEDIT_HEADLESS", "1", 1);

    vextest::TempFolder folder("vexedit-test");
    // The program's own folders, for what runs before the first case (the test environments).
    std::filesystem::create_directories(folder / "config");
    std::filesystem::create_directories(folder / "run");
    plat::SetRegistryFolder(folder / "config");
    plat::SetRuntimeFolder(folder / "run");
    plat::RegisterCurrentThread();
    ::testing::UnitTest::GetInstance()->listeners().Append(new CaseIsolation(folder.Path()));

    return RUN_ALL_TESTS();
}

// The main of every test program: each test process keeps its registry and runtime files in a
// temporary folder of its own, so no test touches the user's configuration or another test's state.
// Run whole (as a developer runs a program), each case still starts as it would alone in its own
// process (tests/support/platform/CaseIsolation.h).
#include "platform/kernel/Clock.h"
#include "platform/kernel/KernelTesting.h"
#include "tests/support/platform/CaseIsolation.h"
#include "tests/support/platform/ScratchTree.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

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
    vextest::IsolateCases(folder.Path());

    return RUN_ALL_TESTS();
}

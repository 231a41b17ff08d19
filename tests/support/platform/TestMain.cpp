// The main of every test program: each test process keeps its registry and runtime files in a
// temporary folder of its own, so no test touches the user's configuration or another test's state.
#include "platform/kernel/Clock.h"
#include "platform/kernel/KernelTesting.h"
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
    std::filesystem::create_directories(folder / "config");
    std::filesystem::create_directories(folder / "run");
    plat::SetRegistryFolder(folder / "config");
    plat::SetRuntimeFolder(folder / "run");
    plat::RegisterCurrentThread();

    return RUN_ALL_TESTS();
}

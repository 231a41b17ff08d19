// The main of every test program: each test process keeps its registry and runtime files in a
// temporary folder of its own, so no test touches the user's configuration or another test's state.
#include "platform/kernel/Clock.h"
#include "platform/kernel/KernelTesting.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Tests are headless whatever the environment, also when run by hand on a desktop.
    setenv("VEXEDIT_HEADLESS", "1", 1);

    std::string pattern = (std::filesystem::temp_directory_path() / "vexedit-test-XXXXXX").string();
    const char* folder = mkdtemp(pattern.data());
    if (!folder)
        return 2;
    const std::string config = std::string(folder) + "/config", run = std::string(folder) + "/run";
    std::filesystem::create_directories(config);
    std::filesystem::create_directories(run);
    plat::SetRegistryFolder(config);
    plat::SetRuntimeFolder(run);
    plat::RegisterCurrentThread();

    int result = RUN_ALL_TESTS();

    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return result;
}

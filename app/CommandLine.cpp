/*
 * Looks options up by scanning the argument vector anew on each call, skipping null entries.
 */
#include "app/CommandLine.h"

#include "platform/kernel/Kernel.h"

#include <cstring>

bool HasCommandLineFlag(const char* name)
{
    const int argc = plat::ArgCount();
    char** argv = plat::ArgVector();
    for (int i = 1; i < argc; ++i)
        if (argv[i] && std::strcmp(argv[i], name) == 0)
            return true;
    return false;
}

const char* GetCommandLineOption(const char* name)
{
    const int argc = plat::ArgCount();
    char** argv = plat::ArgVector();
    // Stopping one short of argc keeps argv[i + 1] a real argument.
    for (int i = 1; i < argc - 1; ++i)
        if (argv[i] && std::strcmp(argv[i], name) == 0)
            return argv[i + 1];
    return nullptr;
}

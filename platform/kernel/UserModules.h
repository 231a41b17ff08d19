// The modules the platform provides, behind LoadLibrary/GetModuleHandle/GetProcAddress. Names match
// without regard to case, with ".dll" implied ("user32" finds "USER32.DLL"); a directory part is
// ignored. Other areas register their modules (any time, static initialisers included); tests
// switch one off, so the caller's fallback runs, or shadow it with a recording fake.
#pragma once

#include "platform/kernel/WinTypes.h"

#include <map>
#include <string>

namespace plat
{

struct ModuleFlags
{
    // Answers GetModuleHandle without LoadLibrary, and FreeLibrary never unloads it.
    bool system = false;
    // Holds resources only: GetProcAddress finds nothing in it.
    bool resourceOnly = false;
};

// Procedures by name; an ordinal n is looked up as "#n". Registering a name again replaces the
// module's procedures and flags, keeping its handle.
HMODULE RegisterModule(const char* name, std::map<std::string, void*> procs, ModuleFlags flags = {});
void SetModuleEnabled(const char* name, bool enabled);
// A fake answers for the name (whether or not the platform provides it) until it is removed; a fake
// of a system module is loaded from the start (GetModuleHandle finds it), as the module is.
HMODULE InstallFakeModule(const char* name, std::map<std::string, void*> procs);
void RemoveFakeModule(const char* name);
// GetModuleHandle(NULL): the program itself.
HMODULE ProgramModule();

} // namespace plat

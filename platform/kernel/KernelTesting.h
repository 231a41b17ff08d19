// Hooks through which tests (and only tests) steer or observe the kernel half of the platform.
#pragma once

#include "platform/kernel/WinTypes.h"

#include <functional>
#include <string>
#include <vector>

namespace plat
{

// For test programs that put the system back between their cases: SaveModuleTable keeps the provided
// modules' procedures and flags as they stand; RestoreModuleTable puts those back (a module
// registered since keeps its own), switches every provided module on again and removes every fake.
void SaveModuleTable();
void RestoreModuleTable();

// Named mutexes keep their lock files here instead of the user's runtime folder.
void SetRuntimeFolder(const std::string& path);

// The registry's store lives in this folder from now on; what is in memory is dropped (open keys
// become deleted ones) and the store is read again from the folder's "registry" file on next use.
// Setting the same folder again is how a test "restarts" the program.
void SetRegistryFolder(const std::string& path);

// CreateProcess in record-only mode: while a recorder is set, CreateProcess hands it what it would
// start and starts nothing; the process handle it returns has already exited with code 0.
struct ProcessLaunch
{
    std::string application;      // lpApplicationName, or empty
    std::string commandLine;      // lpCommandLine, or empty
    std::string currentDirectory; // lpCurrentDirectory, or empty
};
using ProcessLaunchRecorder = std::function<void(const ProcessLaunch&)>;
void SetProcessLaunchRecorder(ProcessLaunchRecorder recorder);

// Called by ExitProcess (and TerminateProcess of the current process) before the process ends; a
// test's hook throws to catch the exit.
using ExitProcessHook = std::function<void(UINT exitCode)>;
void SetExitProcessHook(ExitProcessHook hook);

// gethostbyname of the local host's name answers these dotted addresses instead of the machine's
// (an empty list answers no address at all); UseMachineHostAddresses goes back to the machine's.
// A program run takes them from VEXEDIT_HOST_ADDRESSES ("10.0.0.5,192.168.1.2") when it is set.
void SetLocalHostAddresses(std::vector<std::string> addresses);
// The same from a list as VEXEDIT_HOST_ADDRESSES holds it: entries separated by commas.
void SetLocalHostAddressList(const std::string& list);
void UseMachineHostAddresses();
// While set, every gethostbyname fails with WSAHOST_NOT_FOUND.
void SetHostLookupFails(bool fails);

// What Beep, MessageBeep, PlaySound and sndPlaySound were asked; nothing is played.
struct SoundRecord
{
    enum class Kind
    {
        Beep,
        MessageBeep,
        Play
    }; // Play: PlaySound and sndPlaySound
    Kind kind = Kind::Beep;
    DWORD frequency = 0; // Beep
    DWORD duration = 0;  // Beep, milliseconds
    UINT type = 0;       // MessageBeep
    std::string sound;   // PlaySound: the name, "#<id>" for a resource id, empty for memory or none
    DWORD flags = 0;     // PlaySound's SND_ flags
};
std::vector<SoundRecord> SoundRecords();
// The MessageBeep records alone: the sounds a program plays from a thread of its own (menu sounds)
// may arrive at any moment, beeps come from the caller's thread.
size_t MessageBeepCount();
void ClearSoundRecords();
// While holding, a PlaySound or sndPlaySound call that plays a sound (recorded first) waits, as a
// long sound would, until HoldSoundPlays(false) releases every such call. The wait has no time-out,
// so the virtual clock does not jump while a call is held.
void HoldSoundPlays(bool hold);
// How many calls wait now.
int HeldSoundPlays();

} // namespace plat

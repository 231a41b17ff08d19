// What makes a case of a test program start as it would alone in its own process (as CTest runs it)
// when the program runs whole: the process-wide state the platform keeps for the program (the
// environment, the system settings and monitors, the screen's colour depth, the paint hooks and the
// system-parameters extension, the module table, the recorded sounds and win events, the input
// state, the windows left standing, the actions left for later) goes back to what the program
// started with, and the case gets registry and runtime folders of its own. The test main arranges it
// before every case.
#pragma once

#include <functional>
#include <string>

namespace vextest
{

// Takes the state the program starts with and, from then on, puts it back before every case; the
// cases' folders are made under `folder`.
void IsolateCases(const std::string& folder);

// The state the program started with, back at once.
void RestoreStartState();
// Only the system settings, the monitors and the screen's depth: for fixtures that put them back
// while what they made still listens (the toolkit's services hear of the change before they go).
void RestoreStartSystem();

// Runs `body` in a new run of the test program that runs this case alone, and fails the case where
// `body` fails: for what holds only of a process as it starts (registries that only ever grow), which
// an earlier case of a whole run has changed for good.
void InFreshProcess(const std::function<void()>& body);
// InFreshProcess, where a body that passed ends its run as a program ends (exit: the main thread's
// and the static objects' destruction), which must end cleanly too: for what a program leaves standing
// at its end.
void EndsCleanlyInFreshProcess(const std::function<void()>& body);

} // namespace vextest

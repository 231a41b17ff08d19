// The program's command-line options: whole, case-sensitive arguments after the program's name.
#pragma once

// True when some argument after the program's name equals name exactly.
bool HasCommandLineFlag(const char* name);
// The argument after the first argument equal to name. Only arguments 1 to argc-2 are compared,
// so an option in last place yields null.
const char* GetCommandLineOption(const char* name);

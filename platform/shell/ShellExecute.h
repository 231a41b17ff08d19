// ShellExecute: opens a document or address with the desktop's opener. Every call is recorded (for
// tests and scripted runs). Headless nothing is started; with the desktop back end the target goes
// to the opener as one argument of its argument vector, never through a shell, so characters a
// shell would read in it do nothing.
#pragma once

#include "platform/kernel/WinTypes.h"

#include <string>
#include <vector>

// Errors ShellExecute answers (a value of 32 or below); above 32 is success.
#define SE_ERR_FNF 2
#define SE_ERR_NOASSOC 31

HINSTANCE ShellExecute(HWND hwnd, LPCSTR lpOperation, LPCSTR lpFile, LPCSTR lpParameters, LPCSTR lpDirectory,
                       INT nShowCmd);

namespace plat::shellexec
{

struct Call
{
    HWND owner = nullptr;
    std::string verb; // empty for the default verb
    std::string file;
    std::string parameters;
    std::string directory;
    int show = 0;
};

std::vector<Call> Calls();
void ClearCalls();

} // namespace plat::shellexec

// Shared by the dialog tests: the dialog fixture module, and "TestEdit", a small edit-like control
// (typed characters go into its text, Backspace takes the last one off) that records the selection
// and limit it is given.
#pragma once

#include "platform/resources/ResourceStore.h"
#include "platform/win/WinUser.h"

#include <map>
#include <string>
#include <vector>

namespace dialogtest
{

// tests/platform/win/fixtures/DialogFixture.rc, compiled as a resource-only module.
inline HMODULE FixtureModule()
{
    return plat::FindResourceModule("dialog_fixture");
}

struct EditRecord
{
    int selStart = 0, selEnd = 0; // EM_SETSEL
    int limit = 0;                // EM_LIMITTEXT
};
std::map<HWND, EditRecord>& Edits();

// Registers "TestEdit" (once per process).
void RegisterTestEdit();

std::string Text(HWND hwnd);
std::string ItemText(HWND dialog, int id);

// The windows of the thread that became active while it lives (a CBT hook), each with its title and
// its window rectangle at that moment: where a modal dialog shows, read while it runs.
class ActivationRecorder
{
public:
    struct Shown
    {
        HWND hwnd;
        std::string title;
        RECT rect;
    };
    ActivationRecorder();
    ~ActivationRecorder();
    ActivationRecorder(const ActivationRecorder&) = delete;
    ActivationRecorder& operator=(const ActivationRecorder&) = delete;
    const std::vector<Shown>& Seen() const { return m_seen; }

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam);
    HHOOK m_hook = nullptr;
    ActivationRecorder* m_outer = nullptr;
    std::vector<Shown> m_seen;
};

} // namespace dialogtest

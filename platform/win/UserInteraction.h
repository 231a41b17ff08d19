// Headless modal interaction: message boxes, file dialogs, popup menus and modal loops take their
// answers from queues that a test or a script fills, and record what was asked.
//
// VEXEDIT_ANSWERS scripts an end-to-end run: entries separated by ';' or new lines, each
// "kind:value" with kind one of
//   msgbox  a button id (6) or its name (IDYES, IDNO, IDOK, IDCANCEL, IDABORT, IDRETRY, IDIGNORE,
//           IDCLOSE, IDHELP, IDTRYAGAIN, IDCONTINUE)
//   file    a path, or "cancel"
//   menu    a command id, or "none"
//   loop    a modal loop's input script (below)
//   main    an input script for the thread's main message loop (CWinThread::Run), played when the
//           loop has handled everything queued; one entry each time, in order
// Every key name of a script is checked as the answers are read: an entry with a word that is no
// key, or a text without its closing quote, is malformed.
// A value of the whole variable starting with '@' names a file holding the entries.
#pragma once

#include "platform/kernel/WinTypes.h"

#include <functional>
#include <string>
#include <vector>

namespace plat::interaction
{

enum class Kind
{
    MessageBox,
    FileDialog,
    PopupMenu,
    ModalLoop
};

struct FileAnswer
{
    bool cancel = false;
    std::string path;
};

void PushMessageBoxAnswer(int id);
void PushFileDialogAnswer(const std::string& path);
void PushFileDialogCancel();
void PushPopupMenuChoice(UINT id); // 0: the menu closed without a choice
void PushModalLoopInput(const std::string& script);
void PushMainLoopInput(const std::string& script);
void ClearAnswers();

// A message box button's name as answers give it ("IDABORT"); the number for an unknown one.
std::string ButtonName(int id);

// For the areas that ask: false when nothing is queued (the asker then uses its default).
bool TakeMessageBoxAnswer(int* id);
bool TakeFileDialogAnswer(FileAnswer* answer);
bool TakePopupMenuChoice(UINT* id);
bool TakeModalLoopInput(std::string* script);
bool TakeMainLoopInput(std::string* script);

// A modal loop starting for `dialog` takes the next queued modal-loop input, if any, records it and
// plays it as synthetic input: blank-separated key names (Tab, Enter, Esc, Space, arrows, Home, End,
// Delete, Back, F10, PageUp, PageDown, a letter or digit), each with optional "Shift+", "Ctrl+",
// "Alt+" in front, and "quoted text" typed as it stands.
void PlayQueuedModalLoopInput(HWND dialog, HWND owner);
// The main loop's turn: plays the next queued main-loop input as above (recorded as a modal loop's,
// captioned with the active window's title); false when none is queued.
bool PlayQueuedMainLoopInput();

// Message boxes, file dialogs and popup menus show real windows of the platform, used with the
// keyboard and the mouse, while the desktop back end runs; headless they answer from the queues (a
// message box that finds none writes its caption, text and default answer to stderr). An
// answer queued for one is still taken without showing it, so scripted runs go the same on a desktop.
// Tests force the windows headless (ForceRealWindows) to drive them with synthetic input.
bool ShowsRealWindows();
void ForceRealWindows(bool on);
// Called on the modal loop's thread whenever the loop of a modal dialog (DialogBox, message boxes,
// file dialogs) or of a popup menu finds its queue empty, with the dialog or the deepest open menu
// window: where a test gives the next input. Null removes it.
void SetModalIdleHook(std::function<void(HWND window)> hook);
void RunModalIdleHook(HWND window);

struct Record
{
    Kind kind = Kind::MessageBox;
    HWND owner = nullptr;
    std::string caption;       // the box's or dialog's title
    std::string text;          // the message; a file dialog's filter or initial path; a menu's description
    UINT flags = 0;            // MB_ / OFN_ / TPM_ flags
    std::string answer;        // what was answered, as text
    bool answerQueued = false; // false when the default was taken
};
void AddRecord(const Record& record);
// When VEXEDIT_WINDOW_TEXTS names a file, writes every window of the thread's desktop there, depth
// first in z-order: two blanks per level, then "class id text", with backslash, tab, CR and LF in the
// text written as \\, \t, \r, \n (CWinThread::Run calls it as its loop ends, so a scripted run can check
// what its windows showed).
void WriteWindowTextsIfRequested();
std::vector<Record> Records();
void ClearRecords();

// Appends entries in the VEXEDIT_ANSWERS format. On a malformed entry nothing is added and error
// says which entry and why.
bool LoadAnswers(const std::string& text, std::string* error);
// The environment's answers are loaded once, before the first answer is taken (a malformed entry
// is then reported on stderr). The framework's WinMain loads them before the program starts, and a
// malformed entry ends the run there: LoadEnvironmentAnswersOnce is false once, with the report.
bool LoadAnswersFromEnvironment(std::string* error);
bool LoadEnvironmentAnswersOnce(std::string* error);

} // namespace plat::interaction

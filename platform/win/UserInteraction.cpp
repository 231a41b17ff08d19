// The interaction queue, and message boxes answered from it.
#include "platform/kernel/Clock.h"
#include "platform/win/UserInteraction.h"
#include "platform/win/UserInternal.h"
#include "platform/win/UserTesting.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <sstream>

using namespace plat;
using namespace plat::user;

namespace plat::interaction
{

namespace
{

// Answers are taken from the front of each deque and added at the back. The one shared instance
// comes from Q() and is touched under Lock(). LoadAnswers also uses a local Queues as scratch
// space, where the two flags, the records and the hook play no part.
struct Queues
{
    std::deque<int> messageBox;
    std::deque<FileAnswer> file;
    std::deque<UINT> menu;
    std::deque<std::string> loop;
    std::deque<std::string> main;
    std::vector<Record> records;
    // Set before the first load is tried, so a failed load also counts as done.
    bool environmentLoaded = false;
    bool forceRealWindows = false;
    std::function<void(HWND)> idleHook;
};

// The instance is allocated once and not deleted, so static destructors that run late can still
// use the queues and records.
Queues& Q()
{
    static auto* q = new Queues;
    return *q;
}

// Reports a malformed environment on stderr and goes on. The loader returns true on later calls,
// so the message is not repeated with each answer taken.
void LoadEnvironmentOnce()
{
    std::string error;
    if (!LoadEnvironmentAnswersOnce(&error))
        std::fprintf(stderr, "VEXEDIT_ANSWERS: %s\n", error.c_str());
}

// Common body of the Take functions. The load inside takes Lock() again on the same thread, so
// this relies on the lock being reentrant.
template <typename T>
bool TakeFront(std::deque<T>& q, T* out)
{
    Guard g(Lock());
    // Comes before the empty test because it may fill this very queue. Its entries go behind those
    // already pushed: with 6 pushed and "msgbox:7" in the environment, the first take gives 6 and
    // the second 7.
    LoadEnvironmentOnce();
    // With a null `out` the entry stays queued.
    if (q.empty() || !out)
        return false;
    *out = q.front();
    q.pop_front();
    return true;
}

// Strips carriage returns too, so entry files with CRLF line ends parse alike. For " a b\r" the
// bounds are 1 and 3, giving the three characters "a b". Text made up of blanks comes back empty.
std::string Trim(const std::string& s)
{
    size_t a = s.find_first_not_of(" \t\r");
    size_t b = s.find_last_not_of(" \t\r");
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

// Base 0 lets strtol read "0x10" as 16 and "010" as 8. The whole string has to be a number, so
// "6x" is refused. A value too large comes back clamped to the limit of long, which the range
// checks of both callers then reject.
bool ParseNumber(const std::string& s, long* out)
{
    if (s.empty())
        return false;
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 0);
    if (*end)
        return false;
    *out = v;
    return true;
}

// Message box buttons by the names an answer gives them.
const std::pair<const char*, int> kButtonNames[] = {
    {"IDOK", IDOK},
    {"IDCANCEL", IDCANCEL},
    {"IDABORT", IDABORT},
    {"IDRETRY", IDRETRY},
    {"IDIGNORE", IDIGNORE},
    {"IDYES", IDYES},
    {"IDNO", IDNO},
    {"IDCLOSE", IDCLOSE},
    {"IDHELP", IDHELP},
    {"IDTRYAGAIN", IDTRYAGAIN},
    {"IDCONTINUE", IDCONTINUE},
};

// Tries the names first, without regard to case, then a number from IDOK to IDCONTINUE: "idyes"
// and "6" both give IDYES. On failure *id is left alone.
bool ParseButton(const std::string& value, int* id)
{
    for (auto& [name, v] : kButtonNames)
        if (Lower(value) == Lower(name))
        {
            *id = v;
            return true;
        }
    long n;
    if (!ParseNumber(value, &n) || n < IDOK || n > IDCONTINUE)
        return false;
    *id = static_cast<int>(n);
    return true;
}

} // namespace

std::string ButtonName(int id)
{
    for (auto& [name, v] : kButtonNames)
        if (v == id)
            return name;
    return std::to_string(id);
}

// The id is not checked here, since the buttons on offer are known only when a box asks.
// MessageBox compares it with them then.
void PushMessageBoxAnswer(int id)
{
    Guard g(Lock());
    Q().messageBox.push_back(id);
}

void PushFileDialogAnswer(const std::string& path)
{
    Guard g(Lock());
    Q().file.push_back(FileAnswer{false, path});
}

// A cancel is marked by the flag, not by an empty path, so askers have to look at `cancel` first.
void PushFileDialogCancel()
{
    Guard g(Lock());
    Q().file.push_back(FileAnswer{true, {}});
}

void PushPopupMenuChoice(UINT id)
{
    Guard g(Lock());
    Q().menu.push_back(id);
}

// The script is stored unparsed. PlayKeyScript finds a bad word when the entry's turn comes, and
// then plays none of it.
void PushModalLoopInput(const std::string& script)
{
    Guard g(Lock());
    Q().loop.push_back(script);
}

void PushMainLoopInput(const std::string& script)
{
    Guard g(Lock());
    Q().main.push_back(script);
}

// Leaves the records, the idle hook and environmentLoaded as they are. Environment answers loaded
// earlier do not come back by themselves, but if they have not been loaded yet, the next take
// still brings them in after this call.
void ClearAnswers()
{
    Guard g(Lock());
    Queues& q = Q();
    q.main.clear();
    q.messageBox.clear();
    q.file.clear();
    q.menu.clear();
    q.loop.clear();
}

bool TakeMessageBoxAnswer(int* id)
{
    return TakeFront(Q().messageBox, id);
}
bool TakeFileDialogAnswer(FileAnswer* answer)
{
    return TakeFront(Q().file, answer);
}
bool TakePopupMenuChoice(UINT* id)
{
    return TakeFront(Q().menu, id);
}
bool TakeModalLoopInput(std::string* script)
{
    return TakeFront(Q().loop, script);
}
bool TakeMainLoopInput(std::string* script)
{
    return TakeFront(Q().main, script);
}

bool ShowsRealWindows()
{
    {
        Guard g(Lock());
        if (Q().forceRealWindows)
            return true;
    }
    // Asked outside the lock, so the callback does not run while other threads wait for the
    // queues. With no callback set the program counts as headless.
    const auto& headless = GetDisplayNotices().isHeadless;
    return headless && !headless();
}

void ForceRealWindows(bool on)
{
    Guard g(Lock());
    Q().forceRealWindows = on;
}

void SetModalIdleHook(std::function<void(HWND)> hook)
{
    Guard g(Lock());
    Q().idleHook = std::move(hook);
}

// The hook is copied under the lock and called after it is released. It may thus replace or remove
// itself while running, and a long hook does not hold up other threads.
void RunModalIdleHook(HWND window)
{
    std::function<void(HWND)> hook;
    {
        Guard g(Lock());
        hook = Q().idleHook;
    }
    if (hook)
        hook(window);
}

void AddRecord(const Record& record)
{
    // Held to the end of the function, so lines that two threads append to the file do not mix and
    // come in the same order as in `records`.
    Guard g(Lock());
    Q().records.push_back(record);
    // A scripted run can leave what it was asked in a file, one record a line:
    // kind <TAB> caption <TAB> text <TAB> answer, with line breaks and tabs written as \n and \t.
    if (const char* path = std::getenv("VEXEDIT_RECORDS"))
    {
        // Indexed by the value of Kind, so the order must match the enum. A new Kind needs its
        // word here at the same position, or the lookup runs past the array.
        static const char* const kinds[] = {"msgbox", "file", "menu", "loop"};
        auto flat = [](std::string text)
        {
            std::string out;
            for (char c : text)
                out += c == '\n' ? std::string("\\n") : c == '\t' ? std::string("\\t") : std::string(1, c);
            return out;
        };
        // Opened and closed for each record, so the lines written so far are in the file even if
        // the run ends abruptly. If it cannot be opened, the record is still kept in memory.
        if (FILE* f = std::fopen(path, "a"))
        {
            std::fprintf(f, "%s\t%s\t%s\t%s\n", kinds[static_cast<int>(record.kind)], flat(record.caption).c_str(),
                         flat(record.text).c_str(), flat(record.answer).c_str());
            std::fclose(f);
        }
    }
}

namespace
{

// The backslash is doubled as well, so the text can be recovered: a line break becomes one
// backslash and n, while a typed backslash followed by n becomes two backslashes and n.
std::string Escaped(const std::string& text)
{
    std::string out;
    for (char c : text)
        out += c == '\\'   ? std::string("\\\\")
               : c == '\n' ? std::string("\\n")
               : c == '\r' ? std::string("\\r")
               : c == '\t' ? std::string("\\t")
                           : std::string(1, c);
    return out;
}

// Walks `first` and the siblings after it in z-order, and goes down into the children of each
// before moving on. A window without children passes null down, which ends the recursion.
void WriteWindowTexts(FILE* f, HWND first, int depth)
{
    for (HWND w = first; w; w = GetWindow(w, GW_HWNDNEXT))
    {
        char cls[128] = {};
        GetClassName(w, cls, sizeof cls);
        // One more than the length, because GetWindowText also writes a terminating zero. The
        // resize then keeps the count it reports: for "OK" the buffer is 3 long and ends up 2.
        std::string text(static_cast<size_t>(GetWindowTextLength(w)) + 1, '\0');
        text.resize(static_cast<size_t>(GetWindowText(w, text.data(), static_cast<int>(text.size()))));
        // "%*s" with an empty string prints just the padding, so depth 2 gives four blanks and
        // depth 0 none.
        std::fprintf(f, "%*s%s %d %s\n", depth * 2, "", cls, GetDlgCtrlID(w), Escaped(text).c_str());
        WriteWindowTexts(f, GetWindow(w, GW_CHILD), depth + 1);
    }
}

} // namespace

void WriteWindowTextsIfRequested()
{
    const char* path = std::getenv("VEXEDIT_WINDOW_TEXTS");
    if (!path || !*path)
        return;
    if (FILE* f = std::fopen(path, "w"))
    {
        // Starts at the desktop's children, so top-level windows stand at depth 0 and the desktop
        // itself has no line.
        WriteWindowTexts(f, GetWindow(GetDesktopWindow(), GW_CHILD), 0);
        std::fclose(f);
    }
}

// Returns a copy made under the lock, so a caller can go through it while further records are
// added.
std::vector<Record> Records()
{
    Guard g(Lock());
    return Q().records;
}

void ClearRecords()
{
    Guard g(Lock());
    Q().records.clear();
}

// ---------------------------------------------------------------------------------------------
// Key scripts ("loop" and "main" entries): key names and quoted text, separated by blanks
// ("\"abc\" Tab Shift+Tab Alt+S Enter"). They are read whole when the answers are loaded, so a
// script with a word that is no key is refused before anything plays.
// ---------------------------------------------------------------------------------------------

namespace
{

bool KeyOfName(std::string name, UINT* vk)
{
    static const std::pair<const char*, UINT> keys[] = {
        {"tab", VK_TAB},     {"enter", VK_RETURN}, {"return", VK_RETURN}, {"esc", VK_ESCAPE}, {"escape", VK_ESCAPE},
        {"space", VK_SPACE}, {"left", VK_LEFT},    {"right", VK_RIGHT},   {"up", VK_UP},      {"down", VK_DOWN},
        {"home", VK_HOME},   {"end", VK_END},      {"delete", VK_DELETE}, {"back", VK_BACK},  {"backspace", VK_BACK},
        {"f10", VK_F10},     {"pageup", VK_PRIOR}, {"pagedown", VK_NEXT}};
    name = Lower(name);
    for (auto& [n, v] : keys)
        if (name == n)
        {
            *vk = v;
            return true;
        }
    // The virtual-key code of a letter or digit is its upper-case ASCII code, so "s" and "S" both
    // give 0x53. The casts keep negative char values away from the ctype functions, which do not
    // accept them.
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0])))
    {
        *vk = static_cast<UINT>(std::toupper(static_cast<unsigned char>(name[0])));
        return true;
    }
    return false;
}

// One step of a script: a text typed as it stands, or a key with the modifiers held around it.
struct KeyStep
{
    bool isText = false;
    std::string text;
    std::vector<UINT> modifiers;
    UINT vk = 0;
};

// The steps of a script; false at the first word that is no key ("Bogus+Q", "F4") or a text without its
// closing quote, with what is wrong in `error`.
bool ParseKeyScript(const std::string& script, std::vector<KeyStep>* steps, std::string* error)
{
    // A blank script is valid and has no steps. An entry "loop:" therefore uses up one modal
    // loop's turn without typing anything.
    std::istringstream in(script);
    while (in >> std::ws && in.peek() != EOF)
    {
        KeyStep step;
        if (in.peek() == '"')
        {
            in.get();
            step.isText = true;
            // Reads blanks and plus signs as they stand up to the next quote, which it removes.
            // There is no escape, so a text cannot contain a quote. End of input is flagged only
            // if that quote was missing, even when the quote is the script's last character.
            std::getline(in, step.text, '"');
            if (in.eof())
            {
                *error = "text \"" + step.text + " has no closing quote";
                return false;
            }
            steps->push_back(step);
            continue;
        }
        std::string token;
        in >> token;
        bool ok = true;
        // Each piece before a plus must be a modifier, and the last piece is the key. "Shift+Tab"
        // finds the plus at 5, stores VK_SHIFT, continues at 6 and looks up "Tab". "Ctrl+" leaves
        // an empty last piece, which is no key, so the word is refused.
        for (size_t start = 0;;)
        {
            const size_t plus = token.find('+', start);
            const std::string part = token.substr(start, plus == std::string::npos ? std::string::npos : plus - start);
            if (plus == std::string::npos)
            {
                ok = KeyOfName(part, &step.vk);
                break;
            }
            const std::string m = Lower(part);
            if (m == "shift")
                step.modifiers.push_back(VK_SHIFT);
            else if (m == "ctrl")
                step.modifiers.push_back(VK_CONTROL);
            else if (m == "alt")
                step.modifiers.push_back(VK_MENU);
            else
            {
                ok = false; // the key after an unknown modifier does not make the word a key
                break;
            }
            start = plus + 1;
        }
        if (!ok)
        {
            *error = "unknown key \"" + token + "\"";
            return false;
        }
        steps->push_back(step);
    }
    return true;
}

void PlayKeyScript(const std::string& script)
{
    std::vector<KeyStep> steps;
    std::string error;
    if (!ParseKeyScript(script, &steps, &error))
    {
        // Scripts from the answers were checked when they were read; one pushed by a caller was not.
        std::fprintf(stderr, "modal loop input: %s\n", error.c_str());
        return;
    }
    for (const KeyStep& step : steps)
    {
        if (step.isText)
        {
            input::Type(step.text);
            continue;
        }
        // Modifiers go down in the order written and come up in reverse: "Ctrl+Shift+Tab" sends
        // Ctrl down, Shift down, Tab, Shift up, Ctrl up. Without the release they would stay held
        // for the next step.
        for (UINT m : step.modifiers)
            input::KeyDown(m);
        input::Key(step.vk);
        for (auto it = step.modifiers.rbegin(); it != step.modifiers.rend(); ++it)
            input::KeyUp(*it);
    }
}

void PlayAndRecord(const std::string& script, HWND dialog, HWND owner)
{
    Record record;
    record.kind = Kind::ModalLoop;
    record.owner = owner;
    char title[256] = {};
    GetWindowText(dialog, title, sizeof title);
    record.caption = title;
    record.text = script;
    record.answer = script;
    record.answerQueued = true;
    // Recorded before the keys play, so a message box or dialog they open is listed after the
    // script that caused it.
    AddRecord(record);
    PlayKeyScript(script);
}

} // namespace

// Takes at most one entry per call. With none queued it does nothing, and the dialog's loop runs
// on without scripted input.
void PlayQueuedModalLoopInput(HWND dialog, HWND owner)
{
    std::string script;
    if (TakeModalLoopInput(&script))
        PlayAndRecord(script, dialog, owner);
}

bool PlayQueuedMainLoopInput()
{
    std::string script;
    if (!TakeMainLoopInput(&script))
        return false;
    // The main loop has no dialog of its own, so the active window supplies the caption and the
    // owner stays null.
    PlayAndRecord(script, GetActiveWindow(), nullptr);
    return true;
}

bool LoadAnswers(const std::string& text, std::string* error)
{
    // Entries collect here first and reach the shared queues only after the last one has parsed,
    // so an error halfway leaves those untouched.
    Queues parsed;
    std::string all = text;
    std::replace(all.begin(), all.end(), '\n', ';'); // new lines and semicolons both separate entries
    std::istringstream in(all);
    std::string one;
    // Counts entries that are not blank, from 1. In "msgbox:6;;file:" the faulty one is reported
    // as entry 2.
    int index = 0;
    while (std::getline(in, one, ';'))
    {
        one = Trim(one);
        if (one.empty())
            continue;
        ++index;
        // The first colon ends the kind, so "file:C:\a.txt" keeps the drive's colon in its value.
        size_t colon = one.find(':');
        auto fail = [&](const std::string& why)
        {
            if (error)
                *error = "entry " + std::to_string(index) + " \"" + one + "\": " + why;
            return false;
        };
        if (colon == std::string::npos)
            return fail("expected kind:value");
        const std::string kind = Lower(Trim(one.substr(0, colon)));
        const std::string value = Trim(one.substr(colon + 1));
        if (kind == "msgbox")
        {
            int id;
            if (!ParseButton(value, &id))
                return fail("not a message box button");
            parsed.messageBox.push_back(id);
        }
        else if (kind == "file")
        {
            if (value.empty())
                return fail("a path or \"cancel\" is needed");
            // The word is matched without regard to case, so a file really named "cancel" needs a
            // directory in front, as in "./cancel".
            parsed.file.push_back(Lower(value) == "cancel" ? FileAnswer{true, {}} : FileAnswer{false, value});
        }
        else if (kind == "menu")
        {
            // For "none" the number is not parsed and id stays 0, the value that stands for a menu
            // closed without a choice. Otherwise ids up to 0xFFFF are accepted.
            long id = 0;
            if (Lower(value) != "none" && (!ParseNumber(value, &id) || id < 0 || id > 0xFFFF))
                return fail("a command id or \"none\" is needed");
            parsed.menu.push_back(static_cast<UINT>(id));
        }
        else if (kind == "loop" || kind == "main")
        {
            // Parsed just to check it. The steps are dropped and the text is queued, to be parsed
            // again when it is played.
            std::vector<KeyStep> steps;
            std::string why;
            if (!ParseKeyScript(value, &steps, &why))
                return fail(why);
            (kind == "loop" ? parsed.loop : parsed.main).push_back(value);
        }
        else
            return fail("unknown kind \"" + kind + "\"");
    }
    // Parsing worked on local data, so the lock is needed only from here. New entries go behind
    // those still waiting.
    Guard g(Lock());
    Queues& q = Q();
    q.messageBox.insert(q.messageBox.end(), parsed.messageBox.begin(), parsed.messageBox.end());
    q.file.insert(q.file.end(), parsed.file.begin(), parsed.file.end());
    q.menu.insert(q.menu.end(), parsed.menu.begin(), parsed.menu.end());
    q.loop.insert(q.loop.end(), parsed.loop.begin(), parsed.loop.end());
    q.main.insert(q.main.end(), parsed.main.begin(), parsed.main.end());
    return true;
}

bool LoadEnvironmentAnswersOnce(std::string* error)
{
    Guard g(Lock());
    if (Q().environmentLoaded)
        return true;
    // Set before loading, so an error is returned to the first caller alone, who has to report it.
    // Later calls return true and do not try again.
    Q().environmentLoaded = true;
    return LoadAnswersFromEnvironment(error);
}

// Neither reads nor sets environmentLoaded, so each direct call appends the entries again. An
// unset or empty variable is a success with nothing added.
bool LoadAnswersFromEnvironment(std::string* error)
{
    const char* value = std::getenv("VEXEDIT_ANSWERS");
    if (!value || !*value)
        return true;
    std::string text = value;
    if (text[0] == '@')
    {
        std::ifstream file(text.substr(1));
        if (!file)
        {
            if (error)
                *error = "cannot read " + text.substr(1);
            return false;
        }
        // Reads the file in one go. An empty file gives an empty text, which loads as no entries.
        std::stringstream content;
        content << file.rdbuf();
        text = content.str();
    }
    return LoadAnswers(text, error);
}

} // namespace plat::interaction

// ---------------------------------------------------------------------------------------------
// Message boxes
// ---------------------------------------------------------------------------------------------

namespace
{

// The order matters: MessageBox picks the default button by its index in this list. An unknown
// type gives an empty list, which makes MessageBox fail.
std::vector<int> Buttons(UINT type)
{
    std::vector<int> b;
    switch (type & MB_TYPEMASK)
    {
    case MB_OK:
        b = {IDOK};
        break;
    case MB_OKCANCEL:
        b = {IDOK, IDCANCEL};
        break;
    case MB_ABORTRETRYIGNORE:
        b = {IDABORT, IDRETRY, IDIGNORE};
        break;
    case MB_YESNOCANCEL:
        b = {IDYES, IDNO, IDCANCEL};
        break;
    case MB_YESNO:
        b = {IDYES, IDNO};
        break;
    case MB_RETRYCANCEL:
        b = {IDRETRY, IDCANCEL};
        break;
    case MB_CANCELTRYCONTINUE:
        b = {IDCANCEL, IDTRYAGAIN, IDCONTINUE};
        break;
    }
    // Help goes last, so it does not shift the indexes of the others, and it is not added to an
    // unknown type, whose list must stay empty.
    if (!b.empty() && (type & MB_HELP))
        b.push_back(IDHELP);
    return b;
}

} // namespace

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type)
{
    using namespace plat::interaction;
    std::vector<int> buttons = Buttons(type);
    if (buttons.empty() || (owner && !IsWindow(owner)))
    {
        // If both the owner and the style are bad, the error for the owner is the one set.
        SetLastError(owner && !IsWindow(owner) ? kErrorInvalidWindowHandle : 1438); // ERROR_INVALID_MSGBOX_STYLE
        return 0;
    }
    // MB_DEFBUTTON2 is 0x100, so the shift gives index 1, which for MB_YESNO is IDNO. An index
    // beyond the list, such as 3 from MB_DEFBUTTON4 with two buttons, falls back to the first
    // button.
    size_t defIndex = (type & MB_DEFMASK) >> 8;
    const int defaultButton = buttons[defIndex < buttons.size() ? defIndex : 0];

    // The box is modal to its owner's top-level window, or with MB_TASKMODAL and no owner to every
    // top-level window of the thread.
    std::vector<HWND> disabled;
    if (owner)
        owner = GetAncestor(owner, GA_ROOT);
    // Windows already disabled are left out of the list. Otherwise closing this box would enable a
    // window that something else, such as an outer dialog, still keeps disabled.
    if (owner && IsWindowEnabled(owner))
        disabled.push_back(owner);
    else if (!owner && (type & MB_TASKMODAL))
        for (HWND h : TopLevelWindows())
            if (ThreadOf(h) == CurrentThreadId() && IsWindowEnabled(h))
                disabled.push_back(h);
    int queued;
    // `queued` has a value only when this is true. The take comes before the choice of a real
    // window, so a waiting answer keeps the window from being shown.
    const bool haveQueued = TakeMessageBoxAnswer(&queued);
    // A real box's modal loop disables and enables its owner itself, so that the owner is enabled
    // again before the box goes and is the window activated next.
    const bool real = !haveQueued && ShowsRealWindows();
    // Without an owner the list stays, so with MB_TASKMODAL the thread's windows are disabled here
    // for a real box too.
    if (real && owner)
        disabled.clear();
    // Read before windows are disabled or a box is shown, as both can move the focus.
    const HWND focus = GetFocus();
    for (HWND h : disabled)
        EnableWindow(h, FALSE);

    Record record;
    record.kind = Kind::MessageBox;
    record.owner = owner;
    record.caption = caption ? caption : "Error";
    // Null is tested first, since it would pass as a resource id as well. An id is a small number
    // in place of a pointer and must not be read as text, so id 101 is recorded as "#101".
    record.text = !text ? "" : IS_INTRESOURCE(text) ? "#" + std::to_string(reinterpret_cast<uintptr_t>(text)) : text;
    record.flags = type;
    // Stays the answer when no real box function is set, when nothing is queued, or when the
    // queued answer is refused.
    int answer = defaultButton;
    if (real)
    {
        if (const auto& window = GetShellWindows().messageBox)
            answer = window(owner, record.text, record.caption, type, buttons, defaultButton);
    }
    else if (haveQueued)
    {
        // IDHELP does not close a box; an answer the box does not offer is a scripting error.
        if (queued != IDHELP && std::find(buttons.begin(), buttons.end(), queued) != buttons.end())
        {
            answer = queued;
            record.answerQueued = true;
        }
        else
            std::fprintf(stderr, "MessageBox \"%s\": queued answer %d is not one of its buttons; taking %d\n",
                         record.text.c_str(), queued, defaultButton);
    }
    record.answer = std::to_string(answer);
    AddRecord(record);
    // Nobody can see this box: its message goes where someone may read it.
    if (!real && !haveQueued)
        std::fprintf(stderr, "%s: %s\n-> %s (the default: no display, no queued answer)\n", record.caption.c_str(),
                     record.text.c_str(), ButtonName(answer).c_str());

    // A window may have been destroyed while the box was up, hence the test. Enabling comes before
    // the focus is restored because a disabled window cannot take it.
    for (HWND h : disabled)
        if (IsWindow(h))
            EnableWindow(h, TRUE);
    // Closing the box gives the focus back to where it was.
    if (focus && IsWindow(focus) && GetFocus() != focus)
        SetFocus(focus);
    return answer;
}

// The language id is ignored.
int MessageBoxEx(HWND owner, LPCSTR text, LPCSTR caption, UINT type, WORD)
{
    return MessageBox(owner, text, caption, type);
}

// The size must match exactly. Owner, text, caption and style are passed on; the other fields have
// no effect.
int MessageBoxIndirect(const MSGBOXPARAMSA* params)
{
    if (!params || params->cbSize != sizeof(MSGBOXPARAMSA))
    {
        SetLastError(kErrorInvalidParameter);
        return 0;
    }
    return MessageBox(params->hwndOwner, params->lpszText, params->lpszCaption, params->dwStyle);
}

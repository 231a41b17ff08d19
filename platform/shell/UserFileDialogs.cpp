// The file open and save dialogs, answered headless from the interaction queue.
#include "platform/shell/CommDlg.h"
#include "platform/win/UserInteraction.h"
#include "platform/shell/UserFileDialogInternal.h"
#include "platform/win/UserInternal.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

using namespace plat;
using namespace plat::user::filedialog;

namespace plat::user::filedialog
{

// Flattens the filter, a run of zero-terminated strings closed by an empty one, into a single
// line: "Text\0*.txt\0\0" gives "Text|*.txt". A null filter gives an empty string.
std::string DescribeFilter(LPCSTR filter)
{
    std::string out;
    // The step of length plus one lands on the next string; without the closing empty string the
    // walk would run past the list.
    for (const char* p = filter; p && *p; p += std::strlen(p) + 1)
    {
        if (!out.empty())
            out += '|';
        out += p;
    }
    return out;
}

// Index where the file name starts: 7 for "C:\dir\a.txt", 2 for "C:a.txt", 0 without a separator.
// A path ending in a separator gives its own size, which callers test as "no name".
size_t NameOffset(const std::string& path)
{
    const size_t sep = path.find_last_of("\\/:");
    return sep == std::string::npos ? 0 : sep + 1;
}

namespace
{

// A path whose attributes can't be read counts as missing, and a folder never passes for a file or
// the reverse.
bool Exists(const std::string& path, bool folder)
{
    const DWORD attrs = GetFileAttributesA(path.c_str());
    if (attrs == INVALID_FILE_ATTRIBUTES)
        return false;
    return folder ? (attrs & FILE_ATTRIBUTE_DIRECTORY) != 0 : (attrs & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

} // namespace

// Tests run in order and the first failure decides. The path is completed in place, so the later
// tests and the caller both see the added extension.
Check CheckAnswer(const OPENFILENAMEA& ofn, bool save, std::string* path, HWND askOwner, const std::string& caption)
{
    // A name without extension takes the default one.
    const size_t name = NameOffset(*path);
    // The search starts at the name, so dots in folders don't count: "C:\v1.2\notes" with "txt"
    // becomes "C:\v1.2\notes.txt".
    if (ofn.lpstrDefExt && *ofn.lpstrDefExt && path->find('.', name) == std::string::npos)
        *path += std::string(".") + ofn.lpstrDefExt;
    const std::string folder = name ? path->substr(0, name - 1) : std::string(".");
    if (name == path->size())
        return Check::NoName;
    // OFN_NOVALIDATE lifts only this folder test; the file test below still applies.
    if (!(ofn.Flags & OFN_NOVALIDATE) && (ofn.Flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) && !folder.empty() &&
        !Exists(folder, true))
        return Check::NoFolder;
    if (!save && (ofn.Flags & OFN_FILEMUSTEXIST) && !Exists(*path, false))
        return Check::NoFile;
    // Asked last, so the user is questioned only about an answer that passed everything else.
    if (save && (ofn.Flags & OFN_OVERWRITEPROMPT) && Exists(*path, false))
    {
        const std::string question = *path + " already exists.\nDo you want to replace it?";
        if (MessageBox(askOwner, question.c_str(), caption.c_str(), MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
            return Check::NotReplaced;
    }
    return Check::Ok;
}

} // namespace plat::user::filedialog

namespace
{

// Kept per thread and reset by each run, so FALSE with 0 here means cancelled rather than failed.
thread_local DWORD t_lastError = 0;

// Gets a path from the queue or a real window, records the outcome, then fills the caller's
// structure. Cancelling leaves the caller's buffers untouched.
BOOL RunFileDialog(LPOPENFILENAMEA ofn, bool save)
{
    t_lastError = 0;
    if (!ofn || ofn->lStructSize != sizeof(OPENFILENAMEA))
    {
        t_lastError = CDERR_STRUCTSIZE;
        return FALSE;
    }
    if (!ofn->lpstrFile || ofn->nMaxFile == 0)
    {
        t_lastError = FNERR_INVALIDFILENAME;
        return FALSE;
    }
    interaction::Record record;
    record.kind = interaction::Kind::FileDialog;
    record.owner = ofn->hwndOwner;
    record.caption = ofn->lpstrTitle ? ofn->lpstrTitle : (save ? "Save As" : "Open");
    record.text = "filter=" + DescribeFilter(ofn->lpstrFilter) +
                  "; dir=" + (ofn->lpstrInitialDir ? ofn->lpstrInitialDir : "") + "; file=" + ofn->lpstrFile;
    record.flags = ofn->Flags;

    std::string path;
    bool cancelled = false;
    interaction::FileAnswer answer;
    record.answerQueued = interaction::TakeFileDialogAnswer(&answer);
    // The queue is asked first; a window opens only when it had nothing.
    if (!record.answerQueued && interaction::ShowsRealWindows())
    {
        const std::optional<std::string> chosen = RunFileDialogWindow(ofn, save, record.caption);
        cancelled = !chosen;
        path = chosen.value_or("");
    }
    else
    {
        // A queued answer is checked as the dialog would; one the flags refuse counts as cancel.
        cancelled = answer.cancel || !record.answerQueued;
        path = answer.path;
        // Indexed by the numeric value of Check, so the order must follow that enum.
        static const char* const refusals[] = {"", "no file name", "the folder does not exist",
                                               "the file does not exist", "replacing was declined"};
        const Check check = cancelled ? Check::Ok : CheckAnswer(*ofn, save, &path, ofn->hwndOwner, record.caption);
        if (check != Check::Ok)
        {
            std::fprintf(stderr, "%s dialog: answer \"%s\" refused (%s); cancelled\n", record.caption.c_str(),
                         path.c_str(), refusals[static_cast<int>(check)]);
            cancelled = true;
        }
    }
    // Recorded before the size test, so a path too long for the buffer still appears as the
    // answer.
    record.answer = cancelled ? "cancel" : path;
    interaction::AddRecord(record);
    if (cancelled)
        return FALSE;

    if (path.size() + 1 > ofn->nMaxFile)
    {
        // The size needed goes into the buffer's first two bytes.
        t_lastError = FNERR_BUFFERTOOSMALL;
        if (ofn->nMaxFile >= 2)
        {
            // Capped because a needed size of 65536 would otherwise wrap to 0 in a WORD.
            const WORD need = static_cast<WORD>(std::min<size_t>(path.size() + 1, 0xFFFF));
            std::memcpy(ofn->lpstrFile, &need, 2);
        }
        return FALSE;
    }
    std::memcpy(ofn->lpstrFile, path.c_str(), path.size() + 1);
    const size_t name = NameOffset(path);
    ofn->nFileOffset = static_cast<WORD>(name);
    const size_t dot = path.find_last_of('.');
    // One past the dot: 9 for "C:\dir\a.txt". Without a dot in the name it is the offset of the
    // terminator.
    ofn->nFileExtension = static_cast<WORD>(dot != std::string::npos && dot >= name ? dot + 1 : path.size());
    if (ofn->lpstrFileTitle && ofn->nMaxFileTitle)
    {
        // A title longer than its buffer is cut short, still terminated, and the call succeeds.
        std::snprintf(ofn->lpstrFileTitle, ofn->nMaxFileTitle, "%s", path.c_str() + name);
    }
    return TRUE;
}

} // namespace

BOOL GetOpenFileNameA(LPOPENFILENAMEA ofn)
{
    return RunFileDialog(ofn, false);
}

BOOL GetSaveFileNameA(LPOPENFILENAMEA ofn)
{
    return RunFileDialog(ofn, true);
}

DWORD CommDlgExtendedError()
{
    return t_lastError;
}

// Returns 0 when the title was copied, -1 when there is no name, else the size needed with its
// terminator: 6 for "a.txt".
short GetFileTitleA(LPCSTR file, LPSTR title, WORD size)
{
    if (!file || !*file)
        return -1;
    const std::string path = file;
    const size_t name = NameOffset(path);
    if (name == path.size())
        return -1;
    const std::string result = path.substr(name);
    if (!title || size < result.size() + 1)
        return static_cast<short>(std::min<size_t>(result.size() + 1, 0x7FFF));
    std::memcpy(title, result.c_str(), result.size() + 1);
    return 0;
}

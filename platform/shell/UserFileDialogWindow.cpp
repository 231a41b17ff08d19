// The file open and save dialog as a real window: a dialog from a plain template listing the current
// folder's folders and the files its filter matches, a name field, the filter combo box, OK and
// Cancel. Folders open with a double-click, Enter, or their name typed; a typed pattern filters.
#include "platform/win/ButtonApi.h"
#include "platform/controls/standard/ComboBoxApi.h"
#include "platform/win/EditApi.h"
#include "platform/controls/standard/ListBoxApi.h"
#include "platform/controls/standard/StaticApi.h"
#include "platform/gdi/WinGdi.h"
#include "platform/paint/WinPaint.h"
#include "platform/resources/DialogTemplate.h"
#include "platform/shell/UserFileDialogInternal.h"
#include "platform/kernel/KernelUtil.h"
#include "platform/win/UserInternal.h"

#include <algorithm>
#include <cstring>
#include <vector>

using namespace plat;
using namespace plat::user::filedialog;

namespace
{

// The platform's documented ids of the file dialog's controls.
constexpr int kFolderLabel = 0x0443; // stc4: "Look in:"
constexpr int kFolder = 0x0440;      // stc1: the current folder
constexpr int kList = 0x0460;        // lst1
constexpr int kNameLabel = 0x0442;   // stc3
constexpr int kName = 0x0480;        // edt1
constexpr int kTypeLabel = 0x0441;   // stc2
constexpr int kType = 0x0470;        // cmb1

// What a list entry is (its item data).
enum Entry : LPARAM
{
    kFile = 0,
    kSubFolder = 1,
    kParent = 2
};

// The state of one dialog run. It lives on the stack of RunFileDialogWindow, and FileDialogProc
// reaches it through the pointer kept in DWLP_USER; the caller's structure behind ofn is borrowed.
struct DialogState
{
    OPENFILENAMEA* ofn = nullptr;
    bool save = false;
    std::string caption;
    std::string folder;                                       // full path, no separator at the end (but "/" itself)
    std::vector<std::pair<std::string, std::string>> filters; // description, patterns
    // When empty, Fill lists files of every name.
    std::vector<std::string> patterns;                        // of the filter in use
    // Set by Accept just before it ends the dialog with IDOK; meaningful for that outcome only.
    std::string result;
};

// Cuts the text at each separator, trims spaces from the parts and drops empty ones: "*.txt;
// *.doc;" gives "*.txt" and "*.doc".
std::vector<std::string> Split(const std::string& text, char sep)
{
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= text.size())
    {
        size_t end = text.find(sep, start);
        if (end == std::string::npos)
            end = text.size();
        std::string part = text.substr(start, end - start);
        // For a part of spaces alone the search gives npos, so this erases the whole part and the
        // test below drops it.
        part.erase(0, part.find_first_not_of(' '));
        part.erase(part.find_last_not_of(' ') + 1);
        if (!part.empty())
            out.push_back(part);
        start = end + 1;
    }
    return out;
}

// Makes the path absolute and strips trailing separators, but keeps "/" itself, as
// DialogState::folder requires. If the path cannot be resolved it comes back unchanged.
std::string FullPath(const std::string& path)
{
    char full[4096] = {};
    if (!GetFullPathNameA(path.c_str(), sizeof full, full, nullptr))
        return path;
    std::string out = full;
    while (out.size() > 1 && out.back() == '/')
        out.pop_back();
    return out;
}

bool IsFolder(const std::string& path)
{
    const DWORD attrs = GetFileAttributesA(path.c_str());
    // The failure value has all bits set, the directory bit included, so it must be ruled out
    // first.
    return attrs != INVALID_FILE_ATTRIBUTES && (attrs & FILE_ATTRIBUTE_DIRECTORY);
}

// An absolute name replaces the folder, which lets a full path be typed in the name field. The
// root gets no second slash: "/" and "etc" give "/etc", while "/usr" and "lib" give "/usr/lib".
std::string Join(const std::string& folder, const std::string& name)
{
    if (name.empty())
        return folder;
    if (name[0] == '/' || name[0] == '\\')
        return name;
    return folder == "/" ? "/" + name : folder + "/" + name;
}

// The names of the folder's entries that the pattern matches (the platform's own wildcards), hidden
// ones left out.
void FindNames(const std::string& folder, const std::string& pattern, bool folders, std::vector<std::string>* out)
{
    WIN32_FIND_DATAA fd;
    HANDLE find = FindFirstFileA(Join(folder, pattern).c_str(), &fd);
    if (find == INVALID_HANDLE_VALUE)
        return;
    do
    {
        const std::string name = fd.cFileName;
        // Skipping names with a leading dot also drops "." and ".."; Fill adds its own entry for
        // the parent.
        if (!name.empty() && name[0] != '.' && ((fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) == folders)
            out->push_back(name);
    } while (FindNextFileA(find, &fd));
    FindClose(find);
}

// Rebuilds the list from s.folder and s.patterns, so callers change those first and then call
// this. Redrawing is off meanwhile, to avoid painting after each added entry.
void Fill(HWND dialog, DialogState& s)
{
    HWND list = GetDlgItem(dialog, kList);
    SendMessage(list, WM_SETREDRAW, FALSE, 0);
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    auto add = [&](const std::string& text, Entry kind)
    {
        // The kind is attached at the index the list box reports, since a sorting list may not put
        // the entry last. The kind, not the brackets, tells a folder from a file that happens to
        // be named "[x]".
        const LRESULT i = SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        SendMessage(list, LB_SETITEMDATA, static_cast<WPARAM>(i), kind);
    };
    if (s.folder != "/")
        add("[..]", kParent);
    std::vector<std::string> folders, files;
    // Folders ignore the filter; otherwise "*.txt" would hide the way to most of them.
    FindNames(s.folder, "*", true, &folders);
    for (const std::string& pattern : s.patterns.empty() ? std::vector<std::string>{"*"} : s.patterns)
        FindNames(s.folder, pattern, false, &files);
    // Several patterns may find a file twice.
    std::sort(files.begin(), files.end(),
              [](const std::string& a, const std::string& b)
              {
                  // Names that compare equal when folded are ordered by their exact text.
                  // Identical names thus end up side by side, which std::unique needs, and names
                  // that differ in exact text all stay.
                  const int c = CompareFolded(a, b);
                  return c != 0 ? c < 0 : a < b;
              });
    files.erase(std::unique(files.begin(), files.end()), files.end());
    for (const std::string& f : folders)
        add("[" + f + "]", kSubFolder);
    for (const std::string& f : files)
        add(f, kFile);
    SendMessage(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
    SetDlgItemText(dialog, kFolder, s.folder.c_str());
}

// Resolving the path here turns a joined ".." into the real parent, "/a/b/.." into "/a", so the
// stored folder does not grow with each step up. The patterns in use carry over to the new folder.
void EnterFolder(HWND dialog, DialogState& s, const std::string& path)
{
    s.folder = FullPath(path);
    Fill(dialog, s);
}

// The list's selected entry: its kind and its name (folders without their brackets).
bool Selected(HWND dialog, Entry* kind, std::string* name)
{
    HWND list = GetDlgItem(dialog, kList);
    const LRESULT i = SendMessage(list, LB_GETCURSEL, 0, 0);
    // LB_GETCURSEL answers a negative value when nothing is selected; the outputs are then left
    // untouched.
    if (i < 0)
        return false;
    char text[1024] = {};
    // LB_GETTEXT takes no buffer size, so the length is checked beforehand. It excludes the
    // terminator: 1023 characters fit, 1024 are refused.
    if (SendMessage(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0) >= static_cast<LRESULT>(sizeof text))
        return false;
    SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    *kind = static_cast<Entry>(SendMessage(list, LB_GETITEMDATA, static_cast<WPARAM>(i), 0));
    *name = text;
    // "[src]" has 5 characters, so 3 are taken from index 1, giving "src"; the parent entry gives
    // "..".
    if (*kind != kFile)
        *name = name->substr(1, name->size() - 2);
    return true;
}

void OpenEntry(HWND dialog, DialogState& s, Entry kind, const std::string& name)
{
    EnterFolder(dialog, s, kind == kParent ? Join(s.folder, "..") : Join(s.folder, name));
}

// OK, Enter, or a double-click on a file: a folder named opens, a pattern filters, a file name is
// checked as the flags ask and ends the dialog; a refused name leaves it open.
void Accept(HWND dialog, DialogState& s)
{
    Entry kind;
    std::string entry;
    // With the focus in the list, a selected folder wins over whatever the name field holds. A
    // selected file falls through to the name field, which FileDialogProc filled when the
    // selection changed.
    if (GetFocus() == GetDlgItem(dialog, kList) && Selected(dialog, &kind, &entry) && kind != kFile)
    {
        OpenEntry(dialog, s, kind, entry);
        return;
    }
    char typed[1024] = {};
    GetDlgItemText(dialog, kName, typed, sizeof typed);
    std::string name = typed;
    name.erase(0, name.find_first_not_of(' '));
    name.erase(name.find_last_not_of(' ') + 1);
    if (name.empty())
        return;
    if (name.find_first_of("*?") != std::string::npos)
    {
        // The typed patterns, such as "*.cpp;*.h", replace those of the filter until another type
        // is picked; the combo box itself keeps its selection.
        s.patterns = Split(name, ';');
        Fill(dialog, s);
        return;
    }
    std::string path = Join(s.folder, name);
    // Folders are handled before CheckAnswer, so a typed folder name is opened and never returned
    // as the answer.
    if (IsFolder(path))
    {
        EnterFolder(dialog, s, path);
        SetDlgItemText(dialog, kName, "");
        return;
    }
    // CheckAnswer may add the default extension to path, so the name to show is taken only
    // afterwards.
    const Check check = CheckAnswer(*s.ofn, s.save, &path, dialog, s.caption);
    const std::string shown = path.substr(NameOffset(path));
    if (check == Check::NoFolder)
    {
        const std::string text =
            path.substr(0, NameOffset(path)) + "\nPath does not exist.\nCheck the path and try again.";
        MessageBox(dialog, text.c_str(), s.caption.c_str(), MB_OK | MB_ICONEXCLAMATION);
    }
    else if (check == Check::NoFile)
    {
        const std::string text = shown + "\nFile not found.\nCheck the file name and try again.";
        MessageBox(dialog, text.c_str(), s.caption.c_str(), MB_OK | MB_ICONEXCLAMATION);
    }
    // The remaining refusals get no message here: for NotReplaced the person has already answered
    // the overwrite prompt. All of them leave the dialog open.
    if (check != Check::Ok)
    {
        // Back to the name, selected, so that typing replaces it.
        SendMessage(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog, kName)), TRUE);
        return;
    }
    s.result = path;
    // The combo box counts from 0 and nFilterIndex from 1, so the first filter is stored as 1.
    // Without a selection the caller's value stays.
    const LRESULT filter = SendDlgItemMessage(dialog, kType, CB_GETCURSEL, 0, 0);
    if (filter >= 0)
        s.ofn->nFilterIndex = static_cast<DWORD>(filter + 1);
    EndDialog(dialog, IDOK);
}

// Handles the dialog's messages: WM_INITDIALOG stores the state pointer and fills the controls,
// and WM_COMMAND passes the person's actions to Accept, OpenEntry and Fill.
INT_PTR CALLBACK FileDialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Null until WM_INITDIALOG has stored the pointer; messages can arrive before that, hence the
    // test under WM_COMMAND.
    auto* s = reinterpret_cast<DialogState*>(GetWindowLongPtr(dialog, DWLP_USER));
    switch (msg)
    {
    case WM_INITDIALOG:
    {
        SetWindowLongPtr(dialog, DWLP_USER, lParam);
        s = reinterpret_cast<DialogState*>(lParam);
        HWND type = GetDlgItem(dialog, kType);
        for (const auto& [description, patterns] : s->filters)
            SendMessage(type, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(description.c_str()));
        // An index of 2 selects entry 1; 0 or a number beyond the filters falls back to the first.
        int index = static_cast<int>(s->ofn->nFilterIndex) - 1;
        if (index < 0 || index >= static_cast<int>(s->filters.size()))
            index = 0;
        SendMessage(type, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
        if (!s->filters.empty())
            s->patterns = Split(s->filters[static_cast<size_t>(index)].second, ';');
        const std::string initial = s->ofn->lpstrFile;
        // Only the name part is shown, since RunFileDialogWindow has already used the folder part
        // to choose the starting folder.
        SetDlgItemText(dialog, kName, initial.c_str() + NameOffset(initial));
        Fill(dialog, *s);
        SetFocus(GetDlgItem(dialog, kName));
        return FALSE; // the focus is set
    }
    case WM_COMMAND:
    {
        if (!s)
            return FALSE;
        const int id = LOWORD(wParam), code = HIWORD(wParam);
        // Both are set only when Selected succeeds, so the conditions below call it before they
        // read kind.
        Entry kind;
        std::string name;
        if (id == IDOK && code == BN_CLICKED)
            Accept(dialog, *s);
        else if (id == IDCANCEL && code == BN_CLICKED)
            EndDialog(dialog, IDCANCEL);
        else if (id == kList && code == LBN_SELCHANGE && Selected(dialog, &kind, &name) && kind == kFile)
            SetDlgItemText(dialog, kName, name.c_str());
        else if (id == kList && code == LBN_DBLCLK && Selected(dialog, &kind, &name))
        {
            if (kind == kFile)
                Accept(dialog, *s);
            else
                OpenEntry(dialog, *s, kind, name);
        }
        else if (id == kType && code == CBN_SELCHANGE)
        {
            const LRESULT i = SendDlgItemMessage(dialog, kType, CB_GETCURSEL, 0, 0);
            // The range check also covers the negative answer for no selection.
            if (i >= 0 && i < static_cast<LRESULT>(s->filters.size()))
            {
                s->patterns = Split(s->filters[static_cast<size_t>(i)].second, ';');
                Fill(dialog, *s);
            }
        }
        return TRUE;
    }
    }
    return FALSE;
}

// Describes one child control, its window class given by a predefined atom instead of a name.
// Positions and sizes are in dialog units, which scale with the dialog's font.
DialogItemTemplate Item(WORD atom, DWORD style, int id, const std::string& text, SHORT x, SHORT y, SHORT cx, SHORT cy)
{
    DialogItemTemplate item;
    item.style = WS_CHILD | WS_VISIBLE | style;
    item.id = static_cast<DWORD>(id);
    item.windowClass.isOrdinal = true;
    item.windowClass.ordinal = atom;
    item.title.text = text;
    item.x = x;
    item.y = y;
    item.cx = cx;
    item.cy = cy;
    return item;
}

// Builds the dialog in memory. The order of the items matters beyond the tab key: the mnemonic of
// a static label moves the focus to the next control that can take it, so each label stands before
// its field. The combo box's height of 80 includes its dropped list.
std::vector<BYTE> FileDialogTemplate(const DialogState& s)
{
    DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER;
    t.cx = 280;
    t.cy = 166;
    t.title = s.caption;
    t.hasFont = true;
    t.pointSize = 8;
    t.typeface = "MS Shell Dlg";
    // In tab order: the list, the name, the type, OK, Cancel.
    t.items = {
        Item(kStaticAtom, SS_LEFT, kFolderLabel, "Look &in:", 7, 8, 40, 9),
        Item(kStaticAtom, SS_LEFTNOWORDWRAP | SS_NOPREFIX | SS_SUNKEN, kFolder, "", 50, 7, 223, 11),
        Item(kListBoxAtom, LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP | WS_GROUP, kList,
             "", 7, 23, 266, 96),
        Item(kStaticAtom, SS_LEFT, kNameLabel, "File &name:", 7, 128, 50, 9),
        Item(kEditAtom, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_GROUP, kName, "", 60, 126, 150, 12),
        Item(kStaticAtom, SS_LEFT, kTypeLabel, "Files of &type:", 7, 147, 50, 9),
        Item(kComboBoxAtom, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_GROUP, kType, "", 60, 145, 150, 80),
        Item(kButtonAtom, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, IDOK, s.save ? "&Save" : "&Open", 218, 125, 55, 14),
        Item(kButtonAtom, BS_PUSHBUTTON | WS_TABSTOP, IDCANCEL, "Cancel", 218, 144, 55, 14),
    };
    // The list and the name field trade their thin border for a sunken edge.
    for (DialogItemTemplate& item : t.items)
        if (item.id == kList || item.id == kName)
        {
            item.style &= ~WS_BORDER;
            item.exStyle |= WS_EX_CLIENTEDGE;
        }
    return WriteDialogTemplate(t);
}

} // namespace

namespace plat::user::filedialog
{

// Runs the dialog modally. The call returns only once the dialog has ended, so the state and the
// template can be locals here.
std::optional<std::string> RunFileDialogWindow(OPENFILENAMEA* ofn, bool save, const std::string& caption)
{
    DialogState s;
    s.ofn = ofn;
    s.save = save;
    s.caption = caption;
    for (const char* p = ofn->lpstrFilter; p && *p;)
    {
        // The filter "Text\0*.txt\0All\0*\0\0" gives two pairs. A description with no pattern
        // after it ends the reading.
        const char* patterns = p + std::strlen(p) + 1;
        if (!*patterns)
            break;
        s.filters.emplace_back(p, patterns);
        p = patterns + std::strlen(patterns) + 1;
    }
    // The folder of the initial name if it has one, else the initial folder, else the current one.
    const std::string initial = ofn->lpstrFile;
    // The offset is 0 for a bare name. For "/tmp/a.txt" it is 5, and the folder is the 4
    // characters before the separator.
    const size_t name = NameOffset(initial);
    if (name && IsFolder(initial.substr(0, name - 1)))
        s.folder = FullPath(initial.substr(0, name - 1));
    else if (ofn->lpstrInitialDir && *ofn->lpstrInitialDir && IsFolder(ofn->lpstrInitialDir))
        s.folder = FullPath(ofn->lpstrInitialDir);
    else
        s.folder = FullPath(".");

    const std::vector<BYTE> data = FileDialogTemplate(s);
    // A handle that no longer names a window is dropped, and the dialog opens without an owner.
    HWND owner = ofn->hwndOwner && IsWindow(ofn->hwndOwner) ? ofn->hwndOwner : nullptr;
    const INT_PTR result = DialogBoxIndirectParam(nullptr, reinterpret_cast<LPCDLGTEMPLATE>(data.data()), owner,
                                                  FileDialogProc, reinterpret_cast<LPARAM>(&s));
    // A dialog that could not be created also ends up here and counts as cancel.
    if (result != IDOK)
        return std::nullopt;
    // The folder chosen becomes the current one, as on the desktop, unless the caller said not to.
    if (!(ofn->Flags & OFN_NOCHANGEDIR))
        SetCurrentDirectoryA(s.result.substr(0, NameOffset(s.result)).c_str());
    return s.result;
}

} // namespace plat::user::filedialog

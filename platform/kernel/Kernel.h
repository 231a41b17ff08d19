// Platform services of the kernel half that have no Win32 name: how program-style paths reach the
// Linux file system, the program's own path and command line, and UTF-16 conversions for formats
// that store it. Test hooks are in platform/kernel/KernelTesting.h.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat
{

// The OEM code page that GetOEMCP and CP_OEMCP answer (437 unless the system's settings name
// another; the window manager's settings set it).
void SetOemCodePage(unsigned codePage);

// Turns a program-style path ('\\' or '/' separators, any letter case, relative to the current
// directory) into a Linux path: each component that exists is matched exactly, else without regard
// to ASCII letter case (the first match in byte order wins); from the first component that exists
// in no case on, the rest is kept as given, so new files can be created. "." and ".." are resolved
// textually. A relative path stays relative to the current directory. Drive letters mean nothing
// here: "C:" is an ordinary first component.
std::string ResolvePath(const char* path);

// Writing a whole file so that a crash, a full disk or a kill never leaves it half written: the
// result of ReplaceFileContents and WriteNewFile, 0 or the errno of the step that failed, with a
// message naming the file and the system's reason ("cannot write /x/config.ini: No space left on
// device").
struct FileWriteResult
{
    int error = 0;
    std::string message;
    explicit operator bool() const { return error == 0; }
};

// Replaces the file at `path` (a path of this system) with `data`: written to "<file>.tmp.<pid>"
// beside it (made with O_EXCL and O_NOFOLLOW; one left over by a killed process of the same number
// is removed first), flushed to the disk, then renamed over the old file, which stays whole when any
// step fails. Each save also removes the temporaries of the file that saves of processes no longer
// running left behind (killed before their rename), so no copy of the file outlives the next save. A symbolic link
// stays a link: the file it ends at is replaced. A new file gets `mode` (less the umask); a replaced one keeps its
// owner (where the process may set it) and permissions. A path that is a device or a pipe (/dev/null) is written in
// place.
FileWriteResult ReplaceFileContents(const std::string& path, std::string_view data, unsigned mode);

// Writes a file that must not exist yet (EEXIST when it does), made with O_EXCL and O_NOFOLLOW.
FileWriteResult WriteNewFile(const std::string& path, std::string_view data, unsigned mode);

// The program's own file, as GetModuleFileName(NULL) reports it. Read from /proc/self/exe unless set.
void SetProgramPath(const std::string& path);
std::string ProgramPath();

// The program's main passes its arguments here. GetCommandLine() quotes them the platform's way;
// ArgCount()/ArgVector() are the C run-time's __argc/__argv.
void SetCommandLine(int argc, char** argv);
int ArgCount();
char** ArgVector();
// A command line's arguments by the platform's rules (as CommandLineToArgvW and CreateProcess split
// them): the program's name ends at the next quote when quoted, else at the first blank; later
// arguments treat 2n backslashes before a quote as n backslashes and a quote, 2n+1 as n backslashes
// and a literal quote; "" inside quotes is a literal quote.
std::vector<std::string> SplitCommandLine(std::string_view commandLine);
// One argument (not the program's name) quoted so that SplitCommandLine gives it back: in double
// quotes when it is empty or holds blanks or quotes (or always), with the backslashes before a quote
// doubled.
std::string QuoteArgument(const std::string& arg, bool always = false);

// Named objects known across processes (named mutexes) keep lock files in the user's runtime folder:
// XDG_RUNTIME_DIR, else a private folder of the user's own in the temporary folder. When one could
// not be made, this says why, naming the folder or file and the reason (the last such failure).
std::string NamedObjectProblem();

// Wide text is 32-bit wchar_t here; stored formats that hold UTF-16 convert at their boundary.
// Unpaired surrogates become U+FFFD.
std::wstring Utf16ToWide(std::u16string_view text);
std::u16string WideToUtf16(std::wstring_view text);

// Lets a desktop display mirror the clipboard: `publish` gets the clipboard's text (UTF-8) each
// time a program closes the clipboard after changing it; `fetch`, asked when a program opens the
// clipboard, answers the desktop's text, which replaces the clipboard's contents when it differs
// from what was last published or fetched. Either may be empty; an empty mirror removes it.
struct ClipboardMirror
{
    std::function<void(const std::string& utf8)> publish;
    std::function<std::optional<std::string>()> fetch;
};
void SetClipboardMirror(ClipboardMirror mirror);

} // namespace plat

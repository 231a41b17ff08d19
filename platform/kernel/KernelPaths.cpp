// Program-style paths on the Linux file system: case-folded resolution, the current directory,
// full and temporary paths, the program's own path, and the shell's path helpers.
#include "platform/kernel/Kernel.h"
#include "platform/kernel/KernelObjects.h"
#include "platform/kernel/KernelUtil.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

namespace plat
{
namespace
{

// Turns program-style paths into ones the Linux calls accept, and edits path strings in place.
// ResolvePath is the bridge to the disk: it splits the text, normalises it and matches each
// component against real directory entries. CombinePaths shares the splitting and normalising but
// never looks at the disk; it serves GetFullPathNameA, PathCombineA and PathAppendA. Helpers that
// lengthen a caller's string take MAX_PATH as the size of its buffer. The stored program path is
// shared between threads and has its own lock.
std::vector<std::string> SplitComponents(std::string_view path)
{
    std::vector<std::string> parts;
    std::string current;
    for (char c : path)
    {
        if (IsPathSeparator(c))
        {
            if (!current.empty())
                parts.push_back(std::move(current));
            // A moved-from string has no promised contents, so it is cleared. Runs of separators
            // add no empty parts: "a//b/" gives a and b.
            current.clear();
        }
        else
            current += c;
    }
    if (!current.empty())
        parts.push_back(std::move(current));
    return parts;
}

// Resolves "." and ".." textually; leading ".." of a relative path stay.
std::vector<std::string> Normalize(const std::vector<std::string>& parts, bool absolute)
{
    std::vector<std::string> out;
    for (const std::string& p : parts)
    {
        if (p == ".")
            continue;
        if (p == "..")
        {
            // A ".." that was kept cannot be popped by the next one: "a/../../b" gives ".." and
            // "b", while "/../a" gives just "a" because nothing lies above the root.
            if (!out.empty() && out.back() != "..")
                out.pop_back();
            else if (!absolute)
                out.push_back(p);
            continue;
        }
        out.push_back(p);
    }
    return out;
}

bool Exists(const std::string& path)
{
    struct stat st;
    // lstat does not follow links, so a dangling link counts as present and keeps its spelling in
    // ResolvePath.
    return lstat(path.c_str(), &st) == 0;
}

// The entry of dir that matches name without regard to case; empty when none does.
std::string FindFolded(const std::string& dir, const std::string& name)
{
    DIR* d = opendir(dir.empty() ? "." : dir.c_str());
    if (!d)
        return {};
    std::string best;
    while (dirent* e = readdir(d))
    {
        std::string_view entry(e->d_name);
        // readdir promises no order, so the smallest match in byte order wins: with "README" and
        // "Readme" present, "readme" gives "README" each time.
        if (CompareFolded(entry, name) == 0 && (best.empty() || entry < best))
            best = entry;
    }
    closedir(d);
    return best;
}

std::string Join(const std::string& dir, const std::string& name)
{
    if (dir.empty())
        return name;
    if (dir.back() == '/')
        return dir + name;
    return dir + "/" + name;
}

// std::mutex has a constexpr constructor, so this lock is ready before static initialisers run.
std::mutex g_programPathLock;
// Made on first use: module registrations in static initialisers ask for it before this file's
// globals may have been constructed.
std::string& ProgramPathStore()
{
    static auto* path = new std::string;
    return *path;
}

// The last separator in the text decides; text without one gets a backslash.
char PreferredSeparator(std::string_view path)
{
    for (size_t i = path.size(); i-- > 0;)
        if (IsPathSeparator(path[i]))
            return path[i];
    return '\\';
}

bool IsAbsolute(const char* path)
{
    if (IsPathSeparator(path[0]))
        return true;
    return ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z')) && path[1] == ':';
}

// Dir and file joined and normalised textually, in the separators the inputs use.
std::string CombinePaths(std::string_view dir, std::string_view file)
{
    std::string joined(dir);
    if (!file.empty())
    {
        // A file part that starts at the root replaces dir altogether.
        if (file[0] && IsPathSeparator(file[0]))
            joined = std::string(file);
        else
        {
            if (!joined.empty() && !IsPathSeparator(joined.back()))
                joined += PreferredSeparator(joined);
            joined += file;
        }
    }
    // One separator serves the whole result: "/data" and "sub\x" join to "/data/sub\x", whose last
    // separator is a backslash, so the outcome is "\data\sub\x".
    const char sep = PreferredSeparator(joined);
    const bool absolute = !joined.empty() && IsPathSeparator(joined[0]);
    std::vector<std::string> parts = Normalize(SplitComponents(joined), absolute);
    std::string out = absolute ? std::string(1, sep) : std::string();
    for (size_t i = 0; i < parts.size(); ++i)
    {
        if (i)
            out += sep;
        out += parts[i];
    }
    return out;
}

bool StoreMaxPath(LPSTR dest, const std::string& text)
{
    // The terminator must fit too, so the longest text accepted has MAX_PATH - 1 characters.
    if (text.size() >= MAX_PATH)
        return false;
    std::memcpy(dest, text.c_str(), text.size() + 1);
    return true;
}

} // namespace

int CompareFolded(std::string_view a, std::string_view b)
{
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i)
    {
        // Bytes compare as unsigned, so those above 127 sort after ASCII whatever the sign of
        // char.
        const unsigned char ca = FoldAscii(a[i]), cb = FoldAscii(b[i]);
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

DWORD CopyStringOut(const std::string& text, LPSTR buffer, DWORD bufferLength)
{
    // The return value has two meanings: the length without terminator on success, otherwise the
    // size needed with it. "/tmp/" returns 5 for a 6-byte buffer, and 6 with nothing written for a
    // 5-byte one.
    if (!buffer || text.size() + 1 > bufferLength)
        return static_cast<DWORD>(text.size() + 1);
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return static_cast<DWORD>(text.size());
}

// Walks down one component at a time, looking each up in the directory resolved so far; an exact
// match wins over a folded one. If the disk has only "Docs", then "docs\new.txt" becomes
// "Docs/new.txt" even when new.txt does not exist yet, so the result also serves for creating
// files. Null or empty input gives an empty string.
std::string ResolvePath(const char* path)
{
    if (!path || !*path)
        return {};
    const bool absolute = IsPathSeparator(path[0]);
    std::vector<std::string> parts = Normalize(SplitComponents(path), absolute);
    std::string out = absolute ? "/" : "";
    bool lookingUp = true;
    for (const std::string& part : parts)
    {
        std::string name = part;
        if (lookingUp && part != ".." && !Exists(Join(out, part)))
        {
            std::string folded = FindFolded(out, part);
            if (folded.empty())
                lookingUp = false; // nothing below a missing component exists
            else
                name = folded;
        }
        out = Join(out, name);
    }
    // Input such as "a/.." normalises to nothing, which means the current directory.
    if (out.empty())
        return ".";
    return out;
}

void SetProgramPath(const std::string& path)
{
    std::lock_guard<std::mutex> g(g_programPathLock);
    ProgramPathStore() = path;
}

std::string ProgramPath()
{
    std::lock_guard<std::mutex> g(g_programPathLock);
    std::string& programPath = ProgramPathStore();
    if (programPath.empty())
    {
        char buffer[4096];
        // readlink adds no terminator, so the returned length bounds the copy. On failure the path
        // stays empty and the next call tries again.
        ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
        if (n > 0)
            programPath.assign(buffer, static_cast<size_t>(n));
    }
    return programPath;
}

} // namespace plat

using namespace plat;

DWORD GetCurrentDirectoryA(DWORD nBufferLength, LPSTR lpBuffer)
{
    std::vector<char> buffer(4096);
    while (!getcwd(buffer.data(), buffer.size()))
    {
        // ERANGE only says that the buffer is too small, so it is doubled and the call repeated;
        // other errors end the loop.
        if (errno != ERANGE)
        {
            SetLastError(ErrorFromErrno(errno));
            return 0;
        }
        buffer.resize(buffer.size() * 2);
    }
    return CopyStringOut(buffer.data(), lpBuffer, nBufferLength);
}

BOOL SetCurrentDirectoryA(LPCSTR lpPathName)
{
    if (!lpPathName || !*lpPathName)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (chdir(ResolvePath(lpPathName).c_str()) != 0)
    {
        SetLastError(errno == ENOENT ? ERROR_FILE_NOT_FOUND : ErrorFromErrno(errno));
        return FALSE;
    }
    return TRUE;
}

DWORD GetFullPathNameA(LPCSTR lpFileName, DWORD nBufferLength, LPSTR lpBuffer, LPSTR* lpFilePart)
{
    if (!lpFileName || !*lpFileName)
    {
        SetLastError(ERROR_INVALID_NAME);
        return 0;
    }
    std::string base;
    if (!IsPathSeparator(lpFileName[0]))
    {
        char cwd[4096];
        if (!getcwd(cwd, sizeof cwd))
        {
            SetLastError(ErrorFromErrno(errno));
            return 0;
        }
        base = cwd;
    }
    std::string full = CombinePaths(base, lpFileName);
    // CombinePaths may have taken backslashes from lpFileName; they become slashes here, which the
    // strrchr below depends on.
    std::replace(full.begin(), full.end(), '\\', '/');
    if (full.empty())
        full = "/";
    // Normalising drops a final separator, so it is put back when the caller wrote one; such a
    // path has no file part.
    const bool trailingSeparator = IsPathSeparator(lpFileName[std::strlen(lpFileName) - 1]);
    if (trailingSeparator && full.back() != '/')
        full += '/';
    DWORD result = CopyStringOut(full, lpBuffer, nBufferLength);
    // A copied text is shorter than the buffer, while the needed size returned otherwise exceeds
    // it, so lpBuffer is searched only after it was filled.
    if (lpFilePart && result < nBufferLength && lpBuffer)
    {
        char* slash = std::strrchr(lpBuffer, '/');
        *lpFilePart = (slash && slash[1]) ? slash + 1 : nullptr;
    }
    return result;
}

DWORD GetTempPathA(DWORD nBufferLength, LPSTR lpBuffer)
{
    const char* dir = std::getenv("TMPDIR");
    std::string path = (dir && *dir) ? dir : "/tmp";
    if (path.back() != '/')
        path += '/';
    return CopyStringOut(path, lpBuffer, nBufferLength);
}

// Cuts at the last separator: "a\b\c" and "a\b\" both become "a\b" and "a" respectively no deeper
// than one cut, and a bare name is emptied. Roots keep their separator, so "C:\x" becomes "C:\",
// with FALSE returned when nothing followed the root.
BOOL PathRemoveFileSpecA(LPSTR pszPath)
{
    if (!pszPath || !*pszPath)
        return FALSE;
    char* last = nullptr;
    for (char* p = pszPath; *p; ++p)
        if (IsPathSeparator(*p))
            last = p;
    if (!last)
    {
        pszPath[0] = '\0';
        return TRUE;
    }
    if (last == pszPath)
    {
        // The root stays.
        bool changed = last[1] != '\0';
        last[1] = '\0';
        return changed;
    }
    if (last == pszPath + 2 && pszPath[1] == ':')
    {
        bool changed = last[1] != '\0';
        last[1] = '\0';
        return changed;
    }
    *last = '\0';
    return TRUE;
}

BOOL PathFileExistsA(LPCSTR pszPath)
{
    if (!pszPath || !*pszPath)
        return FALSE;
    struct stat st;
    // stat follows links, so unlike in Exists a dangling link counts as missing.
    return stat(ResolvePath(pszPath).c_str(), &st) == 0;
}

BOOL PathIsDirectoryA(LPCSTR pszPath)
{
    if (!pszPath || !*pszPath)
        return FALSE;
    struct stat st;
    return stat(ResolvePath(pszPath).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

LPSTR PathCombineA(LPSTR pszDest, LPCSTR pszDir, LPCSTR pszFile)
{
    if (!pszDest)
        return nullptr;
    if (!pszDir && !pszFile)
    {
        pszDest[0] = '\0';
        return nullptr;
    }
    // The result is built in a string of its own first, so pszDest may be the same buffer as
    // pszDir or pszFile.
    std::string combined = CombinePaths(pszDir ? pszDir : "", pszFile ? pszFile : "");
    if (!StoreMaxPath(pszDest, combined))
    {
        pszDest[0] = '\0';
        return nullptr;
    }
    return pszDest;
}

BOOL PathAppendA(LPSTR pszPath, LPCSTR pszMore)
{
    if (!pszPath || !pszMore)
        return FALSE;
    while (IsPathSeparator(*pszMore))
        ++pszMore; // appended below the path, never at the root
    // pszPath is written only when the joined path fits; on failure it keeps its old text.
    return StoreMaxPath(pszPath, CombinePaths(pszPath, pszMore)) ? TRUE : FALSE;
}

LPSTR PathFindFileNameA(LPCSTR pszPath)
{
    if (!pszPath)
        return nullptr;
    const char* name = pszPath;
    // A separator counts only when a name follows it, so "a\b\" yields "b\".
    for (const char* p = pszPath; *p; ++p)
        if (IsPathSeparator(*p) && p[1] && !IsPathSeparator(p[1]))
            name = p + 1;
    return const_cast<LPSTR>(name);
}

LPSTR PathFindExtensionA(LPCSTR pszPath)
{
    if (!pszPath)
        return nullptr;
    const char* dot = nullptr;
    const char* p = pszPath;
    for (; *p; ++p)
    {
        if (*p == '.')
            dot = p;
        else if (IsPathSeparator(*p) || *p == ' ')
            dot = nullptr; // extensions hold no separator or space
    }
    // Without an extension this points at the terminator, so PathRemoveExtensionA changes nothing
    // and PathRenameExtensionA appends. "x.tar.gz" gives ".gz"; "a.b\c" has none.
    return const_cast<LPSTR>(dot ? dot : p);
}

void PathRemoveExtensionA(LPSTR pszPath)
{
    if (pszPath)
        *PathFindExtensionA(pszPath) = '\0';
}

BOOL PathRenameExtensionA(LPSTR pszPath, LPCSTR pszExt)
{
    if (!pszPath || !pszExt)
        return FALSE;
    char* ext = PathFindExtensionA(pszPath);
    const size_t stem = static_cast<size_t>(ext - pszPath);
    // Checks the length of the result before writing: "report.txt" has a stem of 6, so ".md" makes
    // 9 characters.
    if (stem + std::strlen(pszExt) >= MAX_PATH)
        return FALSE;
    std::strcpy(ext, pszExt);
    return TRUE;
}

BOOL PathIsRelativeA(LPCSTR pszPath)
{
    if (!pszPath || !*pszPath)
        return TRUE;
    return IsAbsolute(pszPath) ? FALSE : TRUE;
}

LPSTR PathAddBackslashA(LPSTR pszPath)
{
    if (!pszPath)
        return nullptr;
    size_t n = std::strlen(pszPath);
    if (n && IsPathSeparator(pszPath[n - 1]))
        return pszPath + n;
    if (n + 1 >= MAX_PATH)
        return nullptr;
    pszPath[n] = PreferredSeparator(pszPath);
    pszPath[n + 1] = '\0';
    return pszPath + n + 1;
}

LPSTR PathRemoveBackslashA(LPSTR pszPath)
{
    if (!pszPath)
        return nullptr;
    size_t n = std::strlen(pszPath);
    if (n == 0)
        return pszPath;
    // A lone separator and a drive root such as "C:\" stay whole. The return value points at the
    // new terminator after a removal, otherwise at the last character.
    const bool root = n == 1 || (n == 3 && pszPath[1] == ':');
    if (IsPathSeparator(pszPath[n - 1]) && !root)
    {
        pszPath[n - 1] = '\0';
        return pszPath + n - 1;
    }
    return pszPath + n - 1;
}

void PathStripPathA(LPSTR pszPath)
{
    if (!pszPath)
        return;
    char* name = PathFindFileNameA(pszPath);
    // The two ranges can overlap, so this has to be memmove; the + 1 carries the terminator.
    if (name != pszPath)
        std::memmove(pszPath, name, std::strlen(name) + 1);
}

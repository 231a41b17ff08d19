// Files and directories: file handles over descriptors, directory searches with the platform's
// wildcards, attributes, copying, moving and deleting, all on case-folded paths.
#include "platform/kernel/Kernel.h"
#include "platform/kernel/KernelObjects.h"
#include "platform/kernel/KernelUtil.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace plat
{
namespace
{

// Closes its descriptor when the last reference goes. File calls hold a shared pointer while they
// work, so removing the handle on another thread does not pull the descriptor away from under
// them.
class FileObject : public KernelObject
{
public:
    FileObject(int fd, bool owned, std::string deleteOnClose = {})
        : fd(fd), owned(owned), deleteOnClose(std::move(deleteOnClose))
    {
    }
    ~FileObject() override
    {
        if (owned)
            close(fd);
        if (!deleteOnClose.empty())
            unlink(deleteOnClose.c_str());
    }
    ObjectType Type() const override { return ObjectType::File; }

    const int fd;
    // False for the standard streams, whose descriptors 0 to 2 must outlive the handle.
    const bool owned;
    // Path to unlink after the close; empty means the file stays.
    const std::string deleteOnClose;
};

struct FoundEntry
{
    std::string name;
    struct stat st;
};

// A snapshot of a search: FindFirstFileA fills and sorts `entries`, and FindNextFileA hands them
// out from `next`. Changes in the folder after that do not show.
class FindObject : public KernelObject
{
public:
    ObjectType Type() const override { return ObjectType::Find; }
    std::vector<FoundEntry> entries;
    size_t next = 0;
};

std::shared_ptr<FileObject> FileOf(HANDLE h)
{
    return LookupHandleAs<FileObject>(h, ObjectType::File);
}

// "name" gives ".", "/name" gives "/" and "/a/b" gives "/a"; without the special case the root's
// children would get an empty parent.
std::string ParentOf(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// ENOENT means "file not found" only when the folder that should hold it exists.
DWORD ErrorForPath(int err, const std::string& path)
{
    if (err == ENOENT)
    {
        struct stat st;
        if (stat(ParentOf(path).c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
            return ERROR_PATH_NOT_FOUND;
        return ERROR_FILE_NOT_FOUND;
    }
    return ErrorFromErrno(err);
}

// The returned false converts to FALSE, so a BOOL function can set the error and leave in one
// statement.
bool FailWith(DWORD error)
{
    SetLastError(error);
    return false;
}

FILETIME FileTimeOf(const struct timespec& ts)
{
    return FileTimeFromUnixNs(static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec);
}

DWORD AttributesOf(const std::string& name, const struct stat& st)
{
    // Devices, pipes and sockets say so: reading one may block or never end.
    DWORD attributes = S_ISDIR(st.st_mode)   ? FILE_ATTRIBUTE_DIRECTORY
                       : S_ISREG(st.st_mode) ? FILE_ATTRIBUTE_ARCHIVE
                                             : FILE_ATTRIBUTE_DEVICE;
    // This looks at the owner's write bit alone, not at whether this process may write.
    if (!(st.st_mode & S_IWUSR))
        attributes |= FILE_ATTRIBUTE_READONLY;
    // "." is kept out by its length and ".." by name, so the two folder entries are not marked
    // hidden.
    if (name.size() > 1 && name[0] == '.' && name != "..")
        attributes |= FILE_ATTRIBUTE_HIDDEN; // the Linux convention for hidden files
    return attributes;
}

// The platform's wildcards, without regard to case: '*' any run, '?' any one character.
bool MatchesPattern(const char* pattern, const char* name)
{
    // The place after the last '*' and the point in the name up to which it has matched. Going
    // back to the last star is enough; earlier ones need no second try.
    const char* starPattern = nullptr;
    const char* starName = nullptr;
    while (*name)
    {
        if (*pattern == '*')
        {
            starPattern = ++pattern;
            starName = name;
        }
        else if (*pattern == '?' || (*pattern && FoldAscii(*pattern) == FoldAscii(*name)))
        {
            ++pattern;
            ++name;
        }
        else if (starPattern)
        {
            // On a mismatch the last star swallows one more character and matching resumes behind
            // it. With "*ab" and "aab", 'b' meets the second 'a', the star takes the first 'a',
            // and "ab" then matches.
            pattern = starPattern;
            name = ++starName;
        }
        else
            return false;
    }
    // Stars left at the end match an empty run.
    while (*pattern == '*')
        ++pattern;
    return *pattern == '\0';
}

bool MatchesSearch(const std::string& pattern, const std::string& name)
{
    if (pattern == "*.*")
        return true; // the classic "every file", names without a dot included
    // A final dot asks for names without an extension: "*." finds "README" but not "a.txt", though
    // the "*" before the dot matches both.
    if (pattern.size() > 1 && pattern.back() == '.' &&
        MatchesPattern(pattern.substr(0, pattern.size() - 1).c_str(), name.c_str()))
        return name == "." || name == ".." || name.find('.') == std::string::npos; // names without an extension
    return MatchesPattern(pattern.c_str(), name.c_str());
}

void FillFindData(const FoundEntry& e, LPWIN32_FIND_DATAA data)
{
    std::memset(data, 0, sizeof *data);
    data->dwFileAttributes = AttributesOf(e.name, e.st);
    // The stat structure has no creation time, so the time of the last status change is reported
    // in its place.
    data->ftCreationTime = FileTimeOf(e.st.st_ctim);
    data->ftLastAccessTime = FileTimeOf(e.st.st_atim);
    data->ftLastWriteTime = FileTimeOf(e.st.st_mtim);
    // Folders report size 0. The 64-bit size is split in halves: 5 GiB, 0x140000000, becomes high
    // 1 and low 0x40000000.
    const uint64_t size = S_ISDIR(e.st.st_mode) ? 0 : static_cast<uint64_t>(e.st.st_size);
    data->nFileSizeHigh = static_cast<DWORD>(size >> 32);
    data->nFileSizeLow = static_cast<DWORD>(size);
    // A name longer than the field is cut, and the result is always terminated.
    std::snprintf(data->cFileName, sizeof data->cFileName, "%s", e.name.c_str());
}

// Copies from the current positions until end of file. On failure errno is left for the caller,
// which must save it before it closes anything.
bool CopyContents(int from, int to)
{
    char buffer[65536];
    for (;;)
    {
        ssize_t n = read(from, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        // A write may take only part of the data, so the rest is offered again from where it
        // stopped.
        for (ssize_t done = 0; done < n;)
        {
            ssize_t w = write(to, buffer + done, static_cast<size_t>(n - done));
            if (w < 0 && errno == EINTR)
                continue;
            if (w < 0)
                return false;
            done += w;
        }
    }
}

} // namespace

FILETIME FileTimeFromUnixNs(int64_t ns)
{
    constexpr int64_t kEpochDelta100ns = 116444736000000000LL; // 1601-01-01 to 1970-01-01
    // Ticks are 100 ns each, so one second is 10,000,000 of them; ns = 0 gives exactly the
    // distance between the two epochs.
    const uint64_t ticks = static_cast<uint64_t>(ns / 100 + kEpochDelta100ns);
    FILETIME ft;
    ft.dwLowDateTime = static_cast<DWORD>(ticks);
    ft.dwHighDateTime = static_cast<DWORD>(ticks >> 32);
    return ft;
}

namespace
{

// The error number is passed as an argument because building the message may change errno.
FileWriteResult WriteFailure(int error, const char* what, const std::string& path)
{
    return FileWriteResult{error, std::string("cannot ") + what + " " + path + ": " + std::strerror(error)};
}

bool WriteAll(int fd, std::string_view data)
{
    for (size_t done = 0; done < data.size();)
    {
        const ssize_t n = write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
        {
            // A write that takes nothing sets no errno. EIO makes sure that a failure never looks
            // like error 0, which would mean success to FinishFile.
            if (n == 0)
                errno = EIO;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// The file a chain of symbolic links starting at `path` ends at (which need not exist). 0 or errno.
int FollowLinks(std::string& path)
{
    // The limit ends a circle of links, which then reports ELOOP.
    for (int hops = 0; hops < 40; ++hops)
    {
        struct stat st;
        // A path that lstat cannot reach counts as the end of the chain, since the file may be yet
        // to be created.
        if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return 0;
        std::string link(4096, '\0');
        const ssize_t n = readlink(path.c_str(), link.data(), link.size());
        if (n < 0)
            return errno;
        link.resize(static_cast<size_t>(n));
        const size_t slash = path.rfind('/');
        // A relative target starts at the link's own folder, not at the working directory:
        // "/a/link" pointing to "b" leads to "/a/b".
        if (!link.empty() && link[0] != '/' && slash != std::string::npos)
            link = path.substr(0, slash + 1) + link;
        path = link;
    }
    return ELOOP;
}

// Writes, flushes and closes a new file's descriptor; 0 or errno. The descriptor is closed either way.
int FinishFile(int fd, std::string_view data, bool flush)
{
    int error = 0;
    // The flush is tried only after a complete write, and errno is taken before close can change
    // it.
    if (!WriteAll(fd, data) || (flush && fsync(fd) != 0))
        error = errno;
    // Some file systems report a failed write only on close, so its result counts, unless an
    // earlier error is already known.
    if (close(fd) != 0 && !error)
        error = errno;
    return error;
}

// Removes the temporaries "<name>.tmp.<pid>" that saves of `name` in `folder` left when their
// process was killed before the rename: those of processes that no longer run. A process that still
// runs may be writing its own; one of this process is its own business.
void RemoveKilledSavesTemporaries(const std::string& folder, const std::string& name)
{
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return;
    const std::string prefix = name + ".tmp.";
    while (const dirent* entry = readdir(dir))
    {
        const char* tail = entry->d_name;
        if (std::strncmp(tail, prefix.c_str(), prefix.size()) != 0)
            continue;
        tail += prefix.size();
        // Accepts only what this code appends: a decimal number without leading zero. Nine digits
        // at most keep it within pid_t, and a file such as "name.tmp.12x" is left alone.
        if (*tail < '1' || *tail > '9' || std::strlen(tail) > 9 || std::strspn(tail, "0123456789") != std::strlen(tail))
            continue;
        const pid_t pid = static_cast<pid_t>(std::atol(tail));
        // Signal 0 delivers nothing and only asks whether the process exists. ESRCH alone proves
        // that it does not; a running process of another user gives EPERM, and its file stays.
        if (pid != getpid() && kill(pid, 0) != 0 && errno == ESRCH)
            unlinkat(dirfd(dir), entry->d_name, 0);
    }
    closedir(dir);
}

} // namespace

// The data goes to a temporary beside the target, is flushed and then renamed over it, so a reader
// finds either the old contents or the new. The temporary shares the folder because rename cannot
// cross file systems.
FileWriteResult ReplaceFileContents(const std::string& path, std::string_view data, unsigned mode)
{
    std::string target = path;
    // The link's final target is replaced; renaming onto `path` itself would put a plain file
    // where the link was.
    if (const int error = FollowLinks(target))
        return WriteFailure(error, "follow the link", path);
    struct stat old;
    const bool exists = stat(target.c_str(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode))
    {
        // Not a file that can be replaced; no wait for a pipe that has no reader.
        const int fd = open(target.c_str(), O_WRONLY | O_TRUNC | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            return WriteFailure(errno, "open", target);
        // Non-blocking mode was wanted only for the open. Left on, a full pipe would fail the
        // write with EAGAIN where it should wait.
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        // No flush here: fsync fails on pipes and terminals, and that would turn a good write into
        // an error.
        if (const int error = FinishFile(fd, data, false))
            return WriteFailure(error, "write", target);
        return {};
    }

    // Leftovers go first: on a full disk their room may be what this save needs.
    const size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
    RemoveKilledSavesTemporaries(folder, slash == std::string::npos ? target : target.substr(slash + 1));
    const std::string temp = target + ".tmp." + std::to_string(getpid());
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    // O_EXCL and O_NOFOLLOW make sure that this call creates the file. When an old file exists,
    // the new one stays private to its owner until the old permissions are applied; `mode` serves
    // only for a file that is new.
    int fd = open(temp.c_str(), flags, exists ? 0600 : mode);
    if (fd < 0 && errno == EEXIST)
    {
        // Left by a killed process that had this number, or planted: never written through.
        unlink(temp.c_str());
        // One retry only: if the name is taken again, the save fails.
        fd = open(temp.c_str(), flags, exists ? 0600 : mode);
    }
    if (fd < 0)
        return WriteFailure(errno, "create", temp);
    if (exists)
    {
        // The new file is the old one's in owner (where this process may say so) and permissions.
        const int owned = fchown(fd, old.st_uid, old.st_gid);
        (void)owned;
        // Comes after fchown, because a change of owner may clear the set-user and set-group bits.
        fchmod(fd, old.st_mode & 07777);
    }
    // The data must be on disk before the rename; otherwise a crash could leave the target's name
    // on an incomplete file.
    if (const int error = FinishFile(fd, data, true))
    {
        unlink(temp.c_str());
        return WriteFailure(error, "write", target);
    }
    if (rename(temp.c_str(), target.c_str()) != 0)
    {
        // Saved first, since unlink may overwrite errno.
        const int error = errno;
        unlink(temp.c_str());
        return WriteFailure(error, "replace", target);
    }
    // The rename itself reaches the disk with the folder.
    const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A failure here is not reported: the new contents are already in place under the target's
    // name.
    if (dir >= 0)
    {
        fsync(dir);
        close(dir);
    }
    return {};
}

// Never replaces anything: O_EXCL fails if the name exists, a symbolic link included. The removal
// after a failed write can therefore only hit the file made here.
FileWriteResult WriteNewFile(const std::string& path, std::string_view data, unsigned mode)
{
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0)
        return WriteFailure(errno, "create", path);
    if (const int error = FinishFile(fd, data, true))
    {
        unlink(path.c_str());
        return WriteFailure(error, "write", path);
    }
    return {};
}

} // namespace plat

using namespace plat;

HANDLE CreateFileA(LPCSTR lpFileName, DWORD dwDesiredAccess, DWORD dwShareMode,
                   LPSECURITY_ATTRIBUTES lpSecurityAttributes, DWORD dwCreationDisposition, DWORD dwFlagsAndAttributes,
                   HANDLE hTemplateFile)
{
    if (!lpFileName || !*lpFileName)
    {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    const bool read = dwDesiredAccess & (GENERIC_READ | GENERIC_ALL | FILE_READ_DATA);
    const bool write = dwDesiredAccess & (GENERIC_WRITE | GENERIC_ALL | FILE_WRITE_DATA | FILE_APPEND_DATA);
    // With neither access asked for, the file is opened for reading, which also serves handles
    // used only for queries.
    int flags = O_CLOEXEC | (write ? (read ? O_RDWR : O_WRONLY) : O_RDONLY);
    switch (dwCreationDisposition)
    {
    case CREATE_NEW:
        flags |= O_CREAT | O_EXCL;
        break;
    case CREATE_ALWAYS:
        flags |= O_CREAT | O_TRUNC;
        break;
    case OPEN_EXISTING:
        break;
    case OPEN_ALWAYS:
        flags |= O_CREAT;
        break;
    case TRUNCATE_EXISTING:
        // Truncation changes the file, so a handle without write access may not ask for it.
        if (!write)
        {
            SetLastError(ERROR_INVALID_PARAMETER);
            return INVALID_HANDLE_VALUE;
        }
        flags |= O_TRUNC;
        break;
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    const std::string path = ResolvePath(lpFileName);
    struct stat st;
    // Asked before the open, as afterwards a file that was just created looks like one that was
    // there. The answer also decides on ERROR_ALREADY_EXISTS below.
    const bool existed = stat(path.c_str(), &st) == 0;
    // A read-only open of a folder would succeed on Linux, so folders are refused here unless the
    // caller asks for them with the backup flag.
    if (existed && S_ISDIR(st.st_mode) && !(dwFlagsAndAttributes & FILE_FLAG_BACKUP_SEMANTICS))
    {
        SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    const mode_t mode = (dwFlagsAndAttributes & FILE_ATTRIBUTE_READONLY) ? 0444 : 0666;
    const int fd = open(path.c_str(), flags, mode);
    if (fd < 0)
    {
        SetLastError(ErrorForPath(errno, path));
        return INVALID_HANDLE_VALUE;
    }
    // The resolved path is kept, so the later unlink does not have to resolve the caller's
    // spelling again.
    std::string deleteOnClose = (dwFlagsAndAttributes & FILE_FLAG_DELETE_ON_CLOSE) ? path : std::string();
    HANDLE h = InsertHandle(std::make_shared<FileObject>(fd, true, std::move(deleteOnClose)));
    const bool reportsExisting = dwCreationDisposition == CREATE_ALWAYS || dwCreationDisposition == OPEN_ALWAYS;
    // The error is set on success too: CREATE_ALWAYS and OPEN_ALWAYS tell the caller through it
    // that the file was already there, while the handle is valid.
    SetLastError(existed && reportsExisting ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return h;
}

BOOL ReadFile(HANDLE hFile, LPVOID lpBuffer, DWORD nNumberOfBytesToRead, LPDWORD lpNumberOfBytesRead,
              LPOVERLAPPED lpOverlapped)
{
    // Cleared before the checks, so an early failure does not leave an old count with the caller.
    if (lpNumberOfBytesRead)
        *lpNumberOfBytesRead = 0;
    auto file = FileOf(hFile);
    if (!file)
        return FALSE;
    if (!lpBuffer && nNumberOfBytesToRead)
        return FailWith(ERROR_INVALID_PARAMETER);
    DWORD done = 0;
    // A single read may return less than asked, so it repeats until the buffer is full or the file
    // ends.
    while (done < nNumberOfBytesToRead)
    {
        ssize_t n = read(file->fd, static_cast<char*>(lpBuffer) + done, nNumberOfBytesToRead - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return FailWith(ErrorFromErrno(errno));
        if (n == 0)
            break; // end of file: success with fewer bytes
        done += static_cast<DWORD>(n);
    }
    if (lpNumberOfBytesRead)
        *lpNumberOfBytesRead = done;
    return TRUE;
}

BOOL WriteFile(HANDLE hFile, LPCVOID lpBuffer, DWORD nNumberOfBytesToWrite, LPDWORD lpNumberOfBytesWritten,
               LPOVERLAPPED lpOverlapped)
{
    if (lpNumberOfBytesWritten)
        *lpNumberOfBytesWritten = 0;
    auto file = FileOf(hFile);
    if (!file)
        return FALSE;
    if (!lpBuffer && nNumberOfBytesToWrite)
        return FailWith(ERROR_INVALID_PARAMETER);
    DWORD done = 0;
    while (done < nNumberOfBytesToWrite)
    {
        ssize_t n = write(file->fd, static_cast<const char*>(lpBuffer) + done, nNumberOfBytesToWrite - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
        {
            // What was written before the error is reported along with the failure, so the caller
            // knows how far the file got.
            if (lpNumberOfBytesWritten)
                *lpNumberOfBytesWritten = done;
            return FailWith(ErrorFromErrno(errno));
        }
        done += static_cast<DWORD>(n);
    }
    if (lpNumberOfBytesWritten)
        *lpNumberOfBytesWritten = done;
    return TRUE;
}

BOOL SetFilePointerEx(HANDLE hFile, LARGE_INTEGER liDistanceToMove, PLARGE_INTEGER lpNewFilePointer, DWORD dwMoveMethod)
{
    auto file = FileOf(hFile);
    if (!file)
        return FALSE;
    int whence;
    switch (dwMoveMethod)
    {
    case FILE_BEGIN:
        whence = SEEK_SET;
        break;
    case FILE_CURRENT:
        whence = SEEK_CUR;
        break;
    case FILE_END:
        whence = SEEK_END;
        break;
    default:
        return FailWith(ERROR_INVALID_PARAMETER);
    }
    // The start of the move is looked up so that the target can be computed and checked here: from
    // position 10, a move of -20 gives -10 and its own error, ERROR_NEGATIVE_SEEK.
    off_t base = 0;
    if (whence != SEEK_SET)
    {
        base = lseek(file->fd, 0, whence);
        if (base < 0)
            return FailWith(ErrorFromErrno(errno));
    }
    const int64_t target = static_cast<int64_t>(base) + liDistanceToMove.QuadPart;
    if (target < 0)
        return FailWith(ERROR_NEGATIVE_SEEK);
    if (lseek(file->fd, static_cast<off_t>(target), SEEK_SET) < 0)
        return FailWith(ErrorFromErrno(errno));
    if (lpNewFilePointer)
        lpNewFilePointer->QuadPart = target;
    return TRUE;
}

DWORD SetFilePointer(HANDLE hFile, LONG lDistanceToMove, PLONG lpDistanceToMoveHigh, DWORD dwMoveMethod)
{
    LARGE_INTEGER distance;
    // With a high part, the low part is taken as unsigned so that its sign does not overwrite the
    // upper half: high -1 and low 0xFFFFFFF0 make -16. Without one, the low part is signed and may
    // move back by itself.
    if (lpDistanceToMoveHigh)
        distance.QuadPart = (static_cast<int64_t>(*lpDistanceToMoveHigh) << 32) | static_cast<DWORD>(lDistanceToMove);
    else
        distance.QuadPart = lDistanceToMove;
    LARGE_INTEGER position;
    if (!SetFilePointerEx(hFile, distance, &position, dwMoveMethod))
        return INVALID_SET_FILE_POINTER;
    if (lpDistanceToMoveHigh)
        *lpDistanceToMoveHigh = position.HighPart;
    SetLastError(ERROR_SUCCESS); // a low part of 0xFFFFFFFF is then told apart from a failure
    return position.LowPart;
}

BOOL GetFileSizeEx(HANDLE hFile, PLARGE_INTEGER lpFileSize)
{
    auto file = FileOf(hFile);
    if (!file)
        return FALSE;
    struct stat st;
    if (fstat(file->fd, &st) != 0)
        return FailWith(ErrorFromErrno(errno));
    if (lpFileSize)
        lpFileSize->QuadPart = st.st_size;
    return TRUE;
}

DWORD GetFileSize(HANDLE hFile, LPDWORD lpFileSizeHigh)
{
    LARGE_INTEGER size;
    if (!GetFileSizeEx(hFile, &size))
        return INVALID_FILE_SIZE;
    if (lpFileSizeHigh)
        *lpFileSizeHigh = static_cast<DWORD>(size.HighPart);
    // INVALID_FILE_SIZE can also be the low half of a real size; the cleared error tells the two
    // apart.
    SetLastError(ERROR_SUCCESS);
    return size.LowPart;
}

BOOL SetEndOfFile(HANDLE hFile)
{
    auto file = FileOf(hFile);
    if (!file)
        return FALSE;
    // The current position becomes the new end. Beyond the old end, ftruncate fills the gap with
    // zeros.
    off_t position = lseek(file->fd, 0, SEEK_CUR);
    if (position < 0 || ftruncate(file->fd, position) != 0)
        return FailWith(ErrorFromErrno(errno));
    return TRUE;
}

BOOL FlushFileBuffers(HANDLE hFile)
{
    auto file = FileOf(hFile);
    if (!file)
        return FALSE;
    // fsync gives EINVAL for descriptors that cannot be synchronized, such as pipes; there is
    // nothing to flush, so that counts as success.
    if (fsync(file->fd) != 0 && errno != EINVAL)
        return FailWith(ErrorFromErrno(errno));
    return TRUE;
}

BOOL GetFileTime(HANDLE hFile, LPFILETIME lpCreationTime, LPFILETIME lpLastAccessTime, LPFILETIME lpLastWriteTime)
{
    auto file = FileOf(hFile);
    if (!file)
        return FALSE;
    struct stat st;
    if (fstat(file->fd, &st) != 0)
        return FailWith(ErrorFromErrno(errno));
    if (lpCreationTime)
        *lpCreationTime = FileTimeOf(st.st_ctim);
    if (lpLastAccessTime)
        *lpLastAccessTime = FileTimeOf(st.st_atim);
    if (lpLastWriteTime)
        *lpLastWriteTime = FileTimeOf(st.st_mtim);
    return TRUE;
}

HANDLE GetStdHandle(DWORD nStdHandle)
{
    // Made once, at the first call, so each stream keeps the same handle value from then on.
    static HANDLE handles[3] = {InsertHandle(std::make_shared<FileObject>(0, false)),
                                InsertHandle(std::make_shared<FileObject>(1, false)),
                                InsertHandle(std::make_shared<FileObject>(2, false))};
    switch (nStdHandle)
    {
    case STD_INPUT_HANDLE:
        return handles[0];
    case STD_OUTPUT_HANDLE:
        return handles[1];
    case STD_ERROR_HANDLE:
        return handles[2];
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
}

BOOL DeleteFileA(LPCSTR lpFileName)
{
    if (!lpFileName || !*lpFileName)
        return FailWith(ERROR_PATH_NOT_FOUND);
    const std::string path = ResolvePath(lpFileName);
    struct stat st;
    // lstat looks at a link itself, so a link to a folder can be deleted like a file, while a real
    // folder is refused.
    if (lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        return FailWith(ERROR_ACCESS_DENIED);
    if (unlink(path.c_str()) != 0)
        return FailWith(ErrorForPath(errno, path));
    return TRUE;
}

BOOL MoveFileExA(LPCSTR lpExistingFileName, LPCSTR lpNewFileName, DWORD dwFlags)
{
    if (!lpExistingFileName || !lpNewFileName)
        return FailWith(ERROR_INVALID_PARAMETER);
    const std::string from = ResolvePath(lpExistingFileName);
    const std::string to = ResolvePath(lpNewFileName);
    struct stat st;
    if (lstat(from.c_str(), &st) != 0)
        return FailWith(ErrorForPath(errno, from));
    struct stat target;
    const bool targetExists = lstat(to.c_str(), &target) == 0;
    // Equal device and inode mean that both names lead to the same file, as when only the case of
    // a name changes on a file system that ignores case. Such a move must not fail because the
    // target exists.
    const bool sameFile = targetExists && target.st_dev == st.st_dev && target.st_ino == st.st_ino;
    if (targetExists && !sameFile && !(dwFlags & MOVEFILE_REPLACE_EXISTING))
        return FailWith(ERROR_ALREADY_EXISTS);
    if (targetExists && !sameFile && S_ISDIR(target.st_mode))
        return FailWith(ERROR_ACCESS_DENIED);
    if (rename(from.c_str(), to.c_str()) == 0)
        return TRUE;
    // rename cannot cross file systems, so a file is copied and the source deleted only once the
    // copy has succeeded. FALSE is right for the copy because the checks above have already
    // settled whether a target may be replaced.
    if (errno == EXDEV && (dwFlags & MOVEFILE_COPY_ALLOWED) && !S_ISDIR(st.st_mode))
        return CopyFileA(lpExistingFileName, lpNewFileName, FALSE) && DeleteFileA(lpExistingFileName);
    return FailWith(ErrorForPath(errno, to));
}

BOOL MoveFileA(LPCSTR lpExistingFileName, LPCSTR lpNewFileName)
{
    return MoveFileExA(lpExistingFileName, lpNewFileName, MOVEFILE_COPY_ALLOWED);
}

BOOL CopyFileA(LPCSTR lpExistingFileName, LPCSTR lpNewFileName, BOOL bFailIfExists)
{
    if (!lpExistingFileName || !lpNewFileName)
        return FailWith(ERROR_INVALID_PARAMETER);
    const std::string from = ResolvePath(lpExistingFileName);
    const std::string to = ResolvePath(lpNewFileName);
    const int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return FailWith(ErrorForPath(errno, from));
    struct stat st;
    if (fstat(in, &st) != 0 || S_ISDIR(st.st_mode))
    {
        close(in);
        return FailWith(ERROR_ACCESS_DENIED);
    }
    // The source's permission bits carry over, less the umask. O_EXCL leaves the test for an
    // existing file to the open itself, with no gap between test and creation.
    const int out =
        open(to.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | (bFailIfExists ? O_EXCL : O_TRUNC), st.st_mode & 0777);
    if (out < 0)
    {
        const int err = errno;
        close(in);
        return FailWith(err == EEXIST ? ERROR_FILE_EXISTS : ErrorForPath(err, to));
    }
    const bool ok = CopyContents(in, out);
    // Saved before the closes, which may change errno.
    const int err = errno;
    close(in);
    // close stands first in the condition so that it runs even after a failed copy. The copy's own
    // error then takes precedence over one from close.
    if (close(out) != 0 || !ok)
        return FailWith(ErrorFromErrno(ok ? errno : err));
    return TRUE;
}

HANDLE FindFirstFileA(LPCSTR lpFileName, LPWIN32_FIND_DATAA lpFindFileData)
{
    if (!lpFileName || !*lpFileName || !lpFindFileData)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    std::string spec(lpFileName);
    size_t split = spec.find_last_of("\\/");
    std::string dirSpec = split == std::string::npos ? std::string(".") : spec.substr(0, split + 1);
    std::string pattern = split == std::string::npos ? spec : spec.substr(split + 1);
    if (pattern.empty())
    {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    const std::string dir = ResolvePath(dirSpec.c_str());
    DIR* d = opendir(dir.c_str());
    if (!d)
    {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    auto find = std::make_shared<FindObject>();
    while (dirent* e = readdir(d))
    {
        FoundEntry entry;
        entry.name = e->d_name;
        if (!MatchesSearch(pattern, entry.name))
            continue;
        std::string full = dir == "/" ? "/" + entry.name : dir + "/" + entry.name;
        // Links are described by their target; a broken link falls back to its own data and is
        // still listed. An entry that has vanished since readdir fails both calls and is left out.
        if (stat(full.c_str(), &entry.st) != 0 && lstat(full.c_str(), &entry.st) != 0)
            continue;
        find->entries.push_back(std::move(entry));
    }
    closedir(d);
    // A fixed order: "." and ".." first, then by name without regard to case.
    std::sort(find->entries.begin(), find->entries.end(),
              [](const FoundEntry& a, const FoundEntry& b)
              {
                  auto rank = [](const std::string& n) { return n == "." ? 0 : n == ".." ? 1 : 2; };
                  if (rank(a.name) != rank(b.name))
                      return rank(a.name) < rank(b.name);
                  int c = CompareFolded(a.name, b.name);
                  // Names that differ only in case are ordered by their exact bytes, so the result
                  // does not depend on the order readdir gives.
                  return c != 0 ? c < 0 : a.name < b.name;
              });
    if (find->entries.empty())
    {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    FillFindData(find->entries[0], lpFindFileData);
    // Entry 0 has just been delivered, so FindNextFileA goes on with 1.
    find->next = 1;
    SetLastError(ERROR_SUCCESS);
    return InsertHandle(std::move(find));
}

BOOL FindNextFileA(HANDLE hFindFile, LPWIN32_FIND_DATAA lpFindFileData)
{
    auto find = LookupHandleAs<FindObject>(hFindFile, ObjectType::Find);
    if (!find)
        return FALSE;
    if (!lpFindFileData)
        return FailWith(ERROR_INVALID_PARAMETER);
    if (find->next >= find->entries.size())
        return FailWith(ERROR_NO_MORE_FILES);
    FillFindData(find->entries[find->next++], lpFindFileData);
    return TRUE;
}

BOOL FindClose(HANDLE hFindFile)
{
    return RemoveHandle(hFindFile, ObjectType::Find) ? TRUE : FALSE;
}

DWORD GetFileAttributesA(LPCSTR lpFileName)
{
    if (!lpFileName || !*lpFileName)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_FILE_ATTRIBUTES;
    }
    const std::string path = ResolvePath(lpFileName);
    struct stat st;
    if (stat(path.c_str(), &st) != 0)
    {
        SetLastError(ErrorForPath(errno, path));
        return INVALID_FILE_ATTRIBUTES;
    }
    size_t slash = path.find_last_of('/');
    // Only the last component is passed on, since the test for a hidden file looks at the first
    // character of the name.
    return AttributesOf(slash == std::string::npos ? path : path.substr(slash + 1), st);
}

BOOL CreateDirectoryA(LPCSTR lpPathName, LPSECURITY_ATTRIBUTES lpSecurityAttributes)
{
    if (!lpPathName || !*lpPathName)
        return FailWith(ERROR_PATH_NOT_FOUND);
    const std::string path = ResolvePath(lpPathName);
    // For mkdir, ENOENT means that a parent folder is missing, so it maps straight to "path not
    // found" without the test in ErrorForPath.
    if (mkdir(path.c_str(), 0777) != 0)
        return FailWith(errno == EEXIST   ? ERROR_ALREADY_EXISTS
                        : errno == ENOENT ? ERROR_PATH_NOT_FOUND
                                          : ErrorFromErrno(errno));
    return TRUE;
}

BOOL RemoveDirectoryA(LPCSTR lpPathName)
{
    if (!lpPathName || !*lpPathName)
        return FailWith(ERROR_PATH_NOT_FOUND);
    const std::string path = ResolvePath(lpPathName);
    if (rmdir(path.c_str()) != 0)
        return FailWith(errno == ENOTDIR ? ERROR_DIRECTORY : ErrorForPath(errno, path));
    return TRUE;
}

UINT GetTempFileNameA(LPCSTR lpPathName, LPCSTR lpPrefixString, UINT uUnique, LPSTR lpTempFileName)
{
    if (!lpPathName || !lpTempFileName)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // Only the first three characters of the prefix are used.
    std::string prefix = lpPrefixString ? std::string(lpPrefixString).substr(0, 3) : std::string();
    std::string dir(lpPathName);
    if (!dir.empty() && !IsPathSeparator(dir.back()))
        dir += '/';
    // With uUnique 0, the first free number from one derived from the clock is taken and created.
    UINT number = uUnique ? (uUnique & 0xFFFF) : static_cast<UINT>(getpid() ^ time(nullptr)) & 0xFFFF;
    // Each 16-bit number gets one try, wrapping from 0xFFFF to 0. Zero is skipped because as a
    // return value it means failure.
    for (int attempt = 0; attempt < 0x10000; ++attempt, number = (number + 1) & 0xFFFF)
    {
        if (number == 0)
            continue;
        char name[32];
        // Prefix "abc" and number 0x1A2B give "abc1A2B.tmp"; at most 3 + 4 + 4 characters, well
        // within the buffer.
        std::snprintf(name, sizeof name, "%s%X.tmp", prefix.c_str(), number);
        const std::string candidate = dir + name;
        // Staying below MAX_PATH leaves room for the terminator, so the caller's buffer must hold
        // MAX_PATH characters for the copies below.
        if (candidate.size() >= MAX_PATH)
        {
            SetLastError(ERROR_BUFFER_OVERFLOW);
            return 0;
        }
        // With a number from the caller only the name is built: no file is created and none is
        // looked for.
        if (uUnique)
        {
            std::strcpy(lpTempFileName, candidate.c_str());
            return number;
        }
        // O_EXCL finds and claims a free name in one step, so two callers cannot get the same one.
        // The empty file stays behind to hold the name.
        const int fd = open(ResolvePath(candidate.c_str()).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0)
        {
            close(fd);
            std::strcpy(lpTempFileName, candidate.c_str());
            return number;
        }
        // Only a taken name is worth another number; a missing folder or a lack of permission
        // would fail the same way each time.
        if (errno != EEXIST)
        {
            SetLastError(ErrorForPath(errno, ResolvePath(candidate.c_str())));
            return 0;
        }
    }
    SetLastError(ERROR_FILE_EXISTS);
    return 0;
}

// Kernel services: threads and synchronisation, time, errors, code pages, files and paths, the
// registry, processes, the clipboard, global memory and sounds.
//
// An 8-bit build: the generic names (CreateFile, WIN32_FIND_DATA...) are the 8-bit "A" forms.
// Platform-side services that have no Win32 name (path resolution, the command line, test hooks)
// are in platform/win/Kernel.h and platform/win/KernelTesting.h; sockets in platform/win/WinSock.h.
#pragma once
#include "platform/win/WinTypes.h"

#include <cstdarg>

// ---------------------------------------------------------------------------------------------
// Errors

#define ERROR_SUCCESS 0L
// The same value as ERROR_SUCCESS, so a result can be compared with either name.
#define NO_ERROR 0L
#define ERROR_INVALID_FUNCTION 1L
#define ERROR_FILE_NOT_FOUND 2L
#define ERROR_PATH_NOT_FOUND 3L
#define ERROR_TOO_MANY_OPEN_FILES 4L
#define ERROR_ACCESS_DENIED 5L
#define ERROR_INVALID_HANDLE 6L
#define ERROR_NOT_ENOUGH_MEMORY 8L
#define ERROR_INVALID_DATA 13L
#define ERROR_OUTOFMEMORY 14L
#define ERROR_NO_MORE_FILES 18L
#define ERROR_WRITE_PROTECT 19L
#define ERROR_GEN_FAILURE 31L
#define ERROR_SHARING_VIOLATION 32L
#define ERROR_HANDLE_EOF 38L
#define ERROR_NOT_SUPPORTED 50L
#define ERROR_FILE_EXISTS 80L
#define ERROR_INVALID_PARAMETER 87L
#define ERROR_BROKEN_PIPE 109L
#define ERROR_DISK_FULL 112L
#define ERROR_BUFFER_OVERFLOW 111L
#define ERROR_CALL_NOT_IMPLEMENTED 120L
#define ERROR_INSUFFICIENT_BUFFER 122L
#define ERROR_INVALID_NAME 123L
#define ERROR_MOD_NOT_FOUND 126L
#define ERROR_PROC_NOT_FOUND 127L
#define ERROR_NEGATIVE_SEEK 131L
#define ERROR_DIR_NOT_EMPTY 145L
#define ERROR_BAD_PATHNAME 161L
#define ERROR_ALREADY_EXISTS 183L
#define ERROR_BAD_EXE_FORMAT 193L
#define ERROR_ENVVAR_NOT_FOUND 203L
#define ERROR_FILENAME_EXCED_RANGE 206L
#define ERROR_MORE_DATA 234L
#define ERROR_NO_MORE_ITEMS 259L
#define ERROR_DIRECTORY 267L
#define ERROR_NOT_OWNER 288L
#define ERROR_TOO_MANY_POSTS 298L
#define ERROR_NOACCESS 998L
#define ERROR_INVALID_FLAGS 1004L
#define ERROR_BADDB 1009L
#define ERROR_BADKEY 1010L
#define ERROR_CANTOPEN 1011L
#define ERROR_CANTREAD 1012L
#define ERROR_CANTWRITE 1013L
#define ERROR_KEY_DELETED 1018L
#define ERROR_NO_UNICODE_TRANSLATION 1113L
#define ERROR_CLIPBOARD_NOT_OPEN 1418L
#define ERROR_TIMEOUT 1460L

// Read it straight after the call that failed: a later call on the same thread may store its own
// code over it.
DWORD GetLastError();
void SetLastError(DWORD dwErrCode);

// ---------------------------------------------------------------------------------------------
// Handles

#define DUPLICATE_CLOSE_SOURCE 0x00000001
// These are option bits and combine: 1 | 2 = 3 closes the source and gives the copy the same
// rights, in effect moving the handle. With this bit set dwDesiredAccess is not used.
#define DUPLICATE_SAME_ACCESS 0x00000002

typedef struct _SECURITY_ATTRIBUTES {
    DWORD nLength;
    LPVOID lpSecurityDescriptor;
    BOOL bInheritHandle;
} SECURITY_ATTRIBUTES, *PSECURITY_ATTRIBUTES, *LPSECURITY_ATTRIBUTES;

// Search handles from FindFirstFileA are the exception: they go to FindClose.
BOOL CloseHandle(HANDLE hObject);
BOOL DuplicateHandle(HANDLE hSourceProcessHandle, HANDLE hSourceHandle, HANDLE hTargetProcessHandle,
                     LPHANDLE lpTargetHandle, DWORD dwDesiredAccess, BOOL bInheritHandle, DWORD dwOptions);

// ---------------------------------------------------------------------------------------------
// Files

#define GENERIC_READ 0x80000000L
// The generic rights are single bits and are joined with |, so reading and writing together is
// 0xC0000000.
#define GENERIC_WRITE 0x40000000L
#define GENERIC_EXECUTE 0x20000000L
#define GENERIC_ALL 0x10000000L
#define FILE_READ_DATA 0x0001
#define FILE_WRITE_DATA 0x0002
#define FILE_APPEND_DATA 0x0004

#define FILE_SHARE_READ 0x00000001
#define FILE_SHARE_WRITE 0x00000002
#define FILE_SHARE_DELETE 0x00000004

// Consecutive numbers, not bits, so exactly one is passed. Joining them picks another case:
// CREATE_NEW | CREATE_ALWAYS is 1 | 2 = 3, which is OPEN_EXISTING.
#define CREATE_NEW 1
#define CREATE_ALWAYS 2
#define OPEN_EXISTING 3
#define OPEN_ALWAYS 4
#define TRUNCATE_EXISTING 5

#define FILE_ATTRIBUTE_READONLY 0x00000001
#define FILE_ATTRIBUTE_HIDDEN 0x00000002
#define FILE_ATTRIBUTE_SYSTEM 0x00000004
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010
#define FILE_ATTRIBUTE_ARCHIVE 0x00000020
#define FILE_ATTRIBUTE_NORMAL 0x00000080
#define FILE_ATTRIBUTE_TEMPORARY 0x00000100
// All 32 bits are set, so every attribute test on it succeeds. Compare with this value first;
// otherwise a path that could not be queried looks like a directory, as 0xFFFFFFFF & 0x10 is
// nonzero.
#define INVALID_FILE_ATTRIBUTES ((DWORD)-1)

// Flags travel in the same CreateFileA parameter as the attributes above. They use the high bits,
// from 0x02000000 up, and the attributes stop at 0x100, so the two sets can be joined without
// clashing.
#define FILE_FLAG_WRITE_THROUGH 0x80000000
#define FILE_FLAG_RANDOM_ACCESS 0x10000000
#define FILE_FLAG_SEQUENTIAL_SCAN 0x08000000
#define FILE_FLAG_DELETE_ON_CLOSE 0x04000000
#define FILE_FLAG_BACKUP_SEMANTICS 0x02000000

#define FILE_BEGIN 0
#define FILE_CURRENT 1
#define FILE_END 2
// Also a possible low half of a real position: 0x1FFFFFFFF has the low half 0xFFFFFFFF. When the
// high half is in use, only GetLastError tells failure from success (NO_ERROR). INVALID_FILE_SIZE
// has the same ambiguity.
#define INVALID_SET_FILE_POINTER ((DWORD)-1)
#define INVALID_FILE_SIZE ((DWORD)0xFFFFFFFF)

#define MOVEFILE_REPLACE_EXISTING 0x00000001
#define MOVEFILE_COPY_ALLOWED 0x00000002

// Selectors for GetStdHandle, not handles themselves; the cast turns -10 into 0xFFFFFFF6.
#define STD_INPUT_HANDLE ((DWORD)-10)
#define STD_OUTPUT_HANDLE ((DWORD)-11)
#define STD_ERROR_HANDLE ((DWORD)-12)

// 100-nanosecond intervals since 1 January 1601 (UTC).
typedef struct _FILETIME {
    // The low half comes first. The full count is high * 2^32 + low, with 10,000,000 units to a
    // second: high 1 and low 0 is 4,294,967,296 units, about 429.5 seconds. Join the halves before
    // doing arithmetic, or a carry between them is lost.
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
} FILETIME, *PFILETIME, *LPFILETIME;

typedef struct _OVERLAPPED OVERLAPPED, *LPOVERLAPPED; // accepted as NULL only

typedef struct _WIN32_FIND_DATAA {
    DWORD dwFileAttributes;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    // Here the high half comes first, unlike in FILETIME. A file of 5,368,709,120 bytes has high 1
    // and low 1,073,741,824; reading the low half alone would report 1 GiB instead of 5.
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
    DWORD dwReserved0;
    DWORD dwReserved1;
    // The bare name without its directory, so the caller must put the searched directory in front
    // before opening the file.
    CHAR cFileName[MAX_PATH];
    CHAR cAlternateFileName[14];
} WIN32_FIND_DATAA, *PWIN32_FIND_DATAA, *LPWIN32_FIND_DATAA;
typedef WIN32_FIND_DATAA WIN32_FIND_DATA;
typedef LPWIN32_FIND_DATAA LPWIN32_FIND_DATA;

// Failure is INVALID_HANDLE_VALUE, not null, so a plain null test misses it.
HANDLE CreateFileA(LPCSTR lpFileName, DWORD dwDesiredAccess, DWORD dwShareMode,
                   LPSECURITY_ATTRIBUTES lpSecurityAttributes, DWORD dwCreationDisposition,
                   DWORD dwFlagsAndAttributes, HANDLE hTemplateFile);
// At the end of a file the call still succeeds, with a count of 0. A read loop therefore has to
// stop on the count as well as on FALSE.
BOOL ReadFile(HANDLE hFile, LPVOID lpBuffer, DWORD nNumberOfBytesToRead, LPDWORD lpNumberOfBytesRead,
              LPOVERLAPPED lpOverlapped);
BOOL WriteFile(HANDLE hFile, LPCVOID lpBuffer, DWORD nNumberOfBytesToWrite, LPDWORD lpNumberOfBytesWritten,
               LPOVERLAPPED lpOverlapped);
// Without lpDistanceToMoveHigh the distance is a signed 32-bit number; with it, the two parameters
// form one 64-bit distance and the new high half is written back. SetFilePointerEx takes the
// distance whole and reports failure apart from the position.
DWORD SetFilePointer(HANDLE hFile, LONG lDistanceToMove, PLONG lpDistanceToMoveHigh, DWORD dwMoveMethod);
BOOL SetFilePointerEx(HANDLE hFile, LARGE_INTEGER liDistanceToMove, PLARGE_INTEGER lpNewFilePointer,
                      DWORD dwMoveMethod);
DWORD GetFileSize(HANDLE hFile, LPDWORD lpFileSizeHigh);
BOOL GetFileSizeEx(HANDLE hFile, PLARGE_INTEGER lpFileSize);
// Cuts or extends the file at the current file pointer, so the pointer has to be moved to the
// wanted length first.
BOOL SetEndOfFile(HANDLE hFile);
BOOL FlushFileBuffers(HANDLE hFile);
BOOL GetFileTime(HANDLE hFile, LPFILETIME lpCreationTime, LPFILETIME lpLastAccessTime, LPFILETIME lpLastWriteTime);
HANDLE GetStdHandle(DWORD nStdHandle);
BOOL DeleteFileA(LPCSTR lpFileName);
BOOL MoveFileA(LPCSTR lpExistingFileName, LPCSTR lpNewFileName);
BOOL MoveFileExA(LPCSTR lpExistingFileName, LPCSTR lpNewFileName, DWORD dwFlags);
BOOL CopyFileA(LPCSTR lpExistingFileName, LPCSTR lpNewFileName, BOOL bFailIfExists);
// The first match is already in lpFindFileData on return, so a loop handles it before calling
// FindNextFileA, or that entry is skipped. Each successful search is ended with FindClose.
HANDLE FindFirstFileA(LPCSTR lpFileName, LPWIN32_FIND_DATAA lpFindFileData);
// FALSE ends the loop; ERROR_NO_MORE_FILES marks a normal end, any other code a real failure.
BOOL FindNextFileA(HANDLE hFindFile, LPWIN32_FIND_DATAA lpFindFileData);
BOOL FindClose(HANDLE hFindFile);
DWORD GetFileAttributesA(LPCSTR lpFileName);
BOOL CreateDirectoryA(LPCSTR lpPathName, LPSECURITY_ATTRIBUTES lpSecurityAttributes);
BOOL RemoveDirectoryA(LPCSTR lpPathName);
// The result is the length without the terminator on success, but the size needed with it when the
// buffer is too small. For a path of 10 characters, a buffer of 11 gives 10 and a buffer of 10
// gives 11, so success means nonzero and less than nBufferLength.
DWORD GetCurrentDirectoryA(DWORD nBufferLength, LPSTR lpBuffer);
BOOL SetCurrentDirectoryA(LPCSTR lpPathName);
// lpFilePart receives a pointer into lpBuffer, so it lives no longer than that buffer.
DWORD GetFullPathNameA(LPCSTR lpFileName, DWORD nBufferLength, LPSTR lpBuffer, LPSTR* lpFilePart);
DWORD GetTempPathA(DWORD nBufferLength, LPSTR lpBuffer);
// With uUnique 0 a free name is found and the empty file created, which the caller must delete; a
// nonzero value only forms the name.
UINT GetTempFileNameA(LPCSTR lpPathName, LPCSTR lpPrefixString, UINT uUnique, LPSTR lpTempFileName);

// Plain macros, so they rename every later use of the word, including a class member called
// CreateFile or CopyFile. Code declaring such a member and code calling it must both see these
// lines, or the names differ at link time.
#define CreateFile CreateFileA
#define DeleteFile DeleteFileA
#define MoveFile MoveFileA
#define MoveFileEx MoveFileExA
#define CopyFile CopyFileA
#define FindFirstFile FindFirstFileA
#define FindNextFile FindNextFileA
#define GetFileAttributes GetFileAttributesA
#define CreateDirectory CreateDirectoryA
#define RemoveDirectory RemoveDirectoryA
#define GetCurrentDirectory GetCurrentDirectoryA
#define SetCurrentDirectory SetCurrentDirectoryA
#define GetFullPathName GetFullPathNameA
#define GetTempPath GetTempPathA
#define GetTempFileName GetTempFileNameA

// Path helpers of the shell's path library. '\\' and '/' are both separators; where a helper adds
// a separator it uses the one the path already uses, else '\\'. Buffers are MAX_PATH characters.
BOOL PathRemoveFileSpecA(LPSTR pszPath);
BOOL PathFileExistsA(LPCSTR pszPath);
BOOL PathIsDirectoryA(LPCSTR pszPath);
BOOL PathAppendA(LPSTR pszPath, LPCSTR pszMore);
LPSTR PathCombineA(LPSTR pszDest, LPCSTR pszDir, LPCSTR pszFile);
// Returns a pointer into pszPath, not a new string: nothing is to be freed, and it is valid only
// while the path is.
LPSTR PathFindFileNameA(LPCSTR pszPath);
// Points at the dot, or at the terminating null when there is no extension: "a.txt" gives ".txt"
// and "a" gives "".
LPSTR PathFindExtensionA(LPCSTR pszPath);
void PathRemoveExtensionA(LPSTR pszPath);
BOOL PathRenameExtensionA(LPSTR pszPath, LPCSTR pszExt);
BOOL PathIsRelativeA(LPCSTR pszPath);
LPSTR PathAddBackslashA(LPSTR pszPath);
LPSTR PathRemoveBackslashA(LPSTR pszPath);
void PathStripPathA(LPSTR pszPath);

#define PathRemoveFileSpec PathRemoveFileSpecA
#define PathFileExists PathFileExistsA
#define PathIsDirectory PathIsDirectoryA
#define PathAppend PathAppendA
#define PathCombine PathCombineA
#define PathFindFileName PathFindFileNameA
#define PathFindExtension PathFindExtensionA
#define PathRemoveExtension PathRemoveExtensionA
#define PathRenameExtension PathRenameExtensionA
#define PathIsRelative PathIsRelativeA
#define PathAddBackslash PathAddBackslashA
#define PathRemoveBackslash PathRemoveBackslashA
#define PathStripPath PathStripPathA

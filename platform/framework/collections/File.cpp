/*
 * Keeps one platform file handle and turns failed calls on it into CFileException. Open translates
 * the open flags into a CreateFileA call and stores the handle with its path; reading, writing,
 * seeking and sizing then work through that handle, whose file pointer is the only position kept.
 * Close and Abort both return the object to its unopened state, from which Open can be called
 * again.
 */
#include "platform/framework/collections/File.h"
#include "platform/kernel/WinBase.h"

#include <algorithm>

namespace
{

void SetError(CFileException* pError, LONG lOsError, LPCTSTR lpszFileName)
{
    if (!pError)
        return;
    pError->m_cause = CFileException::OsErrorToException(lOsError);
    pError->m_lOsError = lOsError;
    pError->m_strFileName = lpszFileName;
}

} // namespace

IMPLEMENT_DYNAMIC(CFile, CObject)

const HANDLE CFile::hFileNull = INVALID_HANDLE_VALUE;

// m_bCloseOnDelete keeps its FALSE default, so the destructor leaves this handle open. An explicit
// Close or Abort, or a later Open, still closes it.
CFile::CFile(HANDLE hFile) : m_hFile(hFile) {}

CFile::CFile(LPCTSTR lpszFileName, UINT nOpenFlags)
{
    CFileException error;
    if (!Open(lpszFileName, nOpenFlags, &error))
        AfxThrowFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
}

CFile::~CFile()
{
    if (m_hFile != hFileNull && m_bCloseOnDelete)
        Abort();
}

BOOL CFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    // Abort also empties m_strFileName, so the new name has to be stored after it. From here on
    // the old file is gone, even if this open fails.
    if (m_hFile != hFileNull)
        Abort();
    m_strFileName = lpszFileName;

    DWORD dwAccess = GENERIC_READ;
    // The two low bits form a number, not flags: 0, 1 and 2 are valid, and 3 fails before
    // CreateFileA is reached.
    switch (nOpenFlags & 3)
    {
    case modeRead:
        dwAccess = GENERIC_READ;
        break;
    case modeWrite:
        dwAccess = GENERIC_WRITE;
        break;
    case modeReadWrite:
        dwAccess = GENERIC_READ | GENERIC_WRITE;
        break;
    default:
        SetError(pError, ERROR_INVALID_PARAMETER, lpszFileName);
        return FALSE;
    }
    DWORD dwShare = FILE_SHARE_READ | FILE_SHARE_WRITE;
    // Compared as a whole field, because shareDenyRead (0x30) contains the bits of both
    // shareExclusive and shareDenyWrite. shareCompat and shareDenyNone fall to the default and
    // share both ways.
    switch (nOpenFlags & 0x70)
    {
    case shareExclusive:
        dwShare = 0;
        break;
    case shareDenyWrite:
        dwShare = FILE_SHARE_READ;
        break;
    case shareDenyRead:
        dwShare = FILE_SHARE_WRITE;
        break;
    default:
        break;
    }
    // modeCreate alone empties an existing file; with modeNoTruncate its content stays.
    // modeNoTruncate without modeCreate changes nothing.
    DWORD dwCreate = OPEN_EXISTING;
    if (nOpenFlags & modeCreate)
        dwCreate = (nOpenFlags & modeNoTruncate) ? OPEN_ALWAYS : CREATE_ALWAYS;

    const HANDLE hFile =
        CreateFileA(lpszFileName, dwAccess, dwShare, nullptr, dwCreate, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
    {
        SetError(pError, (LONG)GetLastError(), lpszFileName);
        return FALSE;
    }
    m_hFile = hFile;
    m_bCloseOnDelete = TRUE;
    return TRUE;
}

void CFile::ThrowLastError() const
{
    const LONG lOsError = (LONG)GetLastError();
    AfxThrowFileException(CFileException::OsErrorToException(lOsError), lOsError, m_strFileName);
}

ULONGLONG CFile::GetPosition() const
{
    LARGE_INTEGER zero{};
    LARGE_INTEGER pos{};
    if (!SetFilePointerEx(m_hFile, zero, &pos, FILE_CURRENT))
        ThrowLastError();
    return (ULONGLONG)pos.QuadPart;
}

ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom)
{
    if (nFrom > end)
        AfxThrowInvalidArgException();
    LARGE_INTEGER distance{};
    distance.QuadPart = lOff;
    LARGE_INTEGER pos{};
    if (!SetFilePointerEx(m_hFile, distance, &pos, nFrom))
        ThrowLastError();
    return (ULONGLONG)pos.QuadPart;
}

void CFile::SetLength(ULONGLONG dwNewLen)
{
    // SetEndOfFile cuts or extends at the file pointer, so the pointer moves first and stays
    // there: after SetLength(40) the position is 40, wherever it was before.
    Seek((LONGLONG)dwNewLen, begin);
    if (!SetEndOfFile(m_hFile))
        ThrowLastError();
}

ULONGLONG CFile::GetLength() const
{
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(m_hFile, &size))
        ThrowLastError();
    return (ULONGLONG)size.QuadPart;
}

UINT CFile::Read(void* lpBuf, UINT nCount)
{
    if (nCount == 0)
        return 0;
    if (!lpBuf)
        AfxThrowInvalidArgException();
    DWORD dwRead = 0;
    if (!ReadFile(m_hFile, lpBuf, nCount, &dwRead, nullptr))
        ThrowLastError();
    return dwRead;
}

void CFile::Write(const void* lpBuf, UINT nCount)
{
    if (nCount == 0)
        return;
    if (!lpBuf)
        AfxThrowInvalidArgException();
    DWORD dwWritten = 0;
    if (!WriteFile(m_hFile, lpBuf, nCount, &dwWritten, nullptr))
        ThrowLastError();
    // A short write that reports no error counts as a full disk; -1 is passed in place of a system
    // error code.
    if (dwWritten != nCount)
        AfxThrowFileException(CFileException::diskFull, -1, m_strFileName);
}

void CFile::Flush()
{
    if (m_hFile != hFileNull && !FlushFileBuffers(m_hFile))
        ThrowLastError();
}

void CFile::Close()
{
    BOOL bError = FALSE;
    if (m_hFile != hFileNull)
        bError = !CloseHandle(m_hFile);
    // Reset before throwing, so that after a failed close the destructor does not close the handle
    // a second time.
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
    m_strFileName.Empty();
    if (bError)
        ThrowLastError();
}

void CFile::Abort()
{
    if (m_hFile != hFileNull)
        CloseHandle(m_hFile);
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
    m_strFileName.Empty();
}

CString CFile::GetFileName() const
{
    // ReverseFind gives -1 when nothing is found, so a bare name starts at 0. For "a/b\c.txt" the
    // larger index is 3 and the result "c.txt".
    const int nSep = std::max(m_strFileName.ReverseFind('\\'), m_strFileName.ReverseFind('/'));
    return m_strFileName.Mid(nSep + 1);
}

CString CFile::GetFileTitle() const
{
    const CString strName = GetFileName();
    // Only the last dot counts: "a.tar.gz" gives "a.tar", and ".cfg" gives an empty title.
    const int nDot = strName.ReverseFind('.');
    return nDot < 0 ? strName : strName.Left(nDot);
}

void PASCAL CFile::Rename(LPCTSTR lpszOldName, LPCTSTR lpszNewName)
{
    if (!MoveFileA(lpszOldName, lpszNewName))
    {
        const LONG lOsError = (LONG)GetLastError();
        AfxThrowFileException(CFileException::OsErrorToException(lOsError), lOsError, lpszOldName);
    }
}

void PASCAL CFile::Remove(LPCTSTR lpszFileName)
{
    if (!DeleteFileA(lpszFileName))
    {
        const LONG lOsError = (LONG)GetLastError();
        AfxThrowFileException(CFileException::OsErrorToException(lOsError), lOsError, lpszFileName);
    }
}

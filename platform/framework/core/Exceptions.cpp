/*
 * Implements the framework's exception classes: throwing them, turning system error numbers into
 * causes, and producing message text. File errors enter through ThrowOsError or ThrowErrno, which
 * map the number to a cause and hand it to AfxThrowFileException together with the original number
 * and file name. The AfxThrow functions throw pointers to heap objects, so a handler catches a
 * pointer and releases it with Delete. GetErrorMessage builds the text on request and copies it
 * out through CopyMessage.
 */
#include "platform/framework/core/Exceptions.h"
#include "platform/kernel/WinBase.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

// Each line names the direct base, which the run-time type checks follow; it must agree with the
// inheritance declared for the class.
IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CSimpleException, CException)
IMPLEMENT_DYNAMIC(CMemoryException, CException)
IMPLEMENT_DYNAMIC(CNotSupportedException, CException)
IMPLEMENT_DYNAMIC(CInvalidArgException, CException)
IMPLEMENT_DYNAMIC(CResourceException, CException)
IMPLEMENT_DYNAMIC(CUserException, CException)
IMPLEMENT_DYNAMIC(CFileException, CException)
IMPLEMENT_DYNAMIC(CArchiveException, CException)

void CException::Delete()
{
    // The flag separates objects that free themselves from those whose lifetime is managed
    // elsewhere. Treat the pointer as dead after this call in either case.
    if (m_bAutoDelete)
        delete this;
}

BOOL CException::CopyMessage(LPCTSTR lpszMessage, LPTSTR lpszError, UINT nMaxError)
{
    // Zero must be turned away here, since nMaxError - 1 below would wrap to a huge unsigned
    // count.
    if (!lpszError || nMaxError == 0)
        return FALSE;
    // One byte is reserved for the terminator, and longer text is cut: "Out of memory." in an
    // 8-byte buffer becomes "Out of " plus the null. The result is still TRUE, so truncation is
    // not reported.
    const size_t nCopy = std::min<size_t>(std::strlen(lpszMessage), nMaxError - 1);
    std::memcpy(lpszError, lpszMessage, nCopy);
    lpszError[nCopy] = '\0';
    return TRUE;
}

BOOL CException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const
{
    if (pnHelpContext)
        *pnHelpContext = 0;
    // Callers that ignore the FALSE result still find a terminated, empty string instead of old
    // buffer contents.
    if (lpszError && nMaxError > 0)
        lpszError[0] = '\0';
    return FALSE;
}

BOOL CMemoryException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const
{
    if (pnHelpContext)
        *pnHelpContext = 0;
    return CopyMessage("Out of memory.", lpszError, nMaxError);
}

BOOL CNotSupportedException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const
{
    if (pnHelpContext)
        *pnHelpContext = 0;
    return CopyMessage("Unsupported operation was attempted.", lpszError, nMaxError);
}

BOOL CInvalidArgException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const
{
    if (pnHelpContext)
        *pnHelpContext = 0;
    return CopyMessage("Encountered an improper argument.", lpszError, nMaxError);
}

BOOL CResourceException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const
{
    if (pnHelpContext)
        *pnHelpContext = 0;
    return CopyMessage("A required resource was unavailable.", lpszError, nMaxError);
}

int PASCAL CFileException::OsErrorToException(LONG lOsError)
{
    // Several system codes share one cause, so the mapping cannot be reversed; code that needs the
    // exact reason must look at the original number. For example, ERROR_FILE_EXISTS and
    // ERROR_WRITE_PROTECT both become accessDenied.
    switch (lOsError)
    {
    case ERROR_SUCCESS:
        return none;
    case ERROR_FILE_NOT_FOUND:
        return fileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_DIRECTORY:
        return badPath;
    case ERROR_TOO_MANY_OPEN_FILES:
        return tooManyOpenFiles;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return accessDenied;
    case ERROR_INVALID_HANDLE:
        return invalidFile;
    case ERROR_NEGATIVE_SEEK:
        return badSeek;
    case ERROR_SHARING_VIOLATION:
        return sharingViolation;
    case ERROR_DISK_FULL:
        return diskFull;
    case ERROR_HANDLE_EOF:
        return endOfFile;
    case ERROR_GEN_FAILURE:
        return hardIO;
    // Codes without a case of their own, ERROR_LOCK_VIOLATION among them, end up as the
    // unspecified error.
    default:
        return genericException;
    }
}

int PASCAL CFileException::ErrnoToException(int nErrno)
{
    // Takes C run-time errno values, which are numbered differently from the system codes above:
    // 13 is EACCES here but ERROR_INVALID_DATA there. Passing a number to the wrong converter
    // yields a misleading cause.
    switch (nErrno)
    {
    case 0:
        return none;
    case ENOENT:
        return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case EISDIR:
        return badPath;
    case EMFILE:
    case ENFILE:
        return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EEXIST:
        return accessDenied;
    case EBADF:
        return invalidFile;
    case ESPIPE:
    // EINVAL is counted as a seek error, so an invalid argument to any other call is also reported
    // as a bad seek.
    case EINVAL:
        return badSeek;
    case ENOSPC:
        return diskFull;
    case EIO:
        return hardIO;
    default:
        return genericException;
    }
}

void PASCAL CFileException::ThrowOsError(LONG lOsError, LPCTSTR lpszFileName)
{
    // Zero means success and returns normally, so a caller can pass a result code without testing
    // it first. Any other value does not return.
    if (lOsError != 0)
        AfxThrowFileException(OsErrorToException(lOsError), lOsError, lpszFileName);
}

void PASCAL CFileException::ThrowErrno(int nErrno, LPCTSTR lpszFileName)
{
    // The errno value travels in the lOsError argument, so that number is not a system code when
    // the exception started here.
    if (nErrno != 0)
        AfxThrowFileException(ErrnoToException(nErrno), nErrno, lpszFileName);
}

BOOL CFileException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const
{
    // Indexed directly by m_cause: the order must match the numeric values of the causes, and a
    // new cause needs its text at the same position.
    static const char* const kCauses[] = {
        "No error occurred.",
        "An unspecified error occurred while accessing %1.",
        "%1 was not found.",
        "%1 contains an incorrect path.",
        "%1 could not be opened because there are too many open files.",
        "Access to %1 was denied.",
        "An incorrect file handle was associated with %1.",
        "%1 could not be removed because it is the current directory.",
        "%1 could not be created because the directory is full.",
        "Seek failed on %1.",
        "A hardware I/O error was reported while accessing %1.",
        "A sharing violation occurred while accessing %1.",
        "A locking violation occurred while accessing %1.",
        "Disk full while accessing %1.",
        "An attempt was made to access %1 past its end.",
    };
    if (pnHelpContext)
        *pnHelpContext = 0;
    // Guards the table index: with 15 entries, a cause of -1 or 15 is replaced by
    // genericException.
    const int cause = m_cause >= 0 && m_cause < (int)_countof(kCauses) ? m_cause : genericException;
    CString strMessage;
    AfxFormatString1(strMessage, kCauses[cause], m_strFileName.IsEmpty() ? "an unnamed file" : m_strFileName);
    return CopyMessage(strMessage, lpszError, nMaxError);
}

BOOL CArchiveException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const
{
    // Archive causes have their own numbering, so this table cannot be shared with CFileException
    // even though some texts look alike.
    static const char* const kCauses[] = {
        "No error occurred.",
        "An unexpected error occurred while reading %1.",
        "An attempt was made to write to %1 while it was being read.",
        "An unexpected end of file was found while reading %1.",
        "An attempt was made to read from %1 while it was being written.",
        "%1 has an incorrect format.",
        "%1 contained an unexpected object.",
        "%1 contains an incorrect schema.",
        "The archive buffer of %1 is full.",
    };
    if (pnHelpContext)
        *pnHelpContext = 0;
    const int cause = m_cause >= 0 && m_cause < (int)_countof(kCauses) ? m_cause : genericException;
    CString strMessage;
    // As with files, an empty name is replaced before formatting, giving for instance "an unnamed
    // file has an incorrect format."
    AfxFormatString1(strMessage, kCauses[cause], m_strFileName.IsEmpty() ? "an unnamed file" : m_strFileName);
    return CopyMessage(strMessage, lpszError, nMaxError);
}

void AFXAPI AfxThrowMemoryException()
{
    // What is thrown is a pointer, so a handler must catch CMemoryException* or a pointer to one
    // of its bases; catching by reference would not match.
    throw new CMemoryException;
}

void AFXAPI AfxThrowNotSupportedException()
{
    throw new CNotSupportedException;
}

void AFXAPI AfxThrowInvalidArgException()
{
    throw new CInvalidArgException;
}

void AFXAPI AfxThrowResourceException()
{
    throw new CResourceException;
}

void AFXAPI AfxThrowUserException()
{
    throw new CUserException;
}

void AFXAPI AfxThrowFileException(int cause, LONG lOsError, LPCTSTR lpszFileName)
{
    // The cause is taken as given; the range check comes only when the message is built.
    throw new CFileException(cause, lOsError, lpszFileName);
}

void AFXAPI AfxThrowArchiveException(int cause, LPCTSTR lpszArchiveName)
{
    throw new CArchiveException(cause, lpszArchiveName);
}

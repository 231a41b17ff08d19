/*
 * Adds line reading and writing on top of CFile's byte operations. Open fixes the mode in m_bText,
 * and the readers use Seek to give back bytes they took beyond a line, so line and plain byte
 * access can be mixed on one position.
 */
#include "platform/framework/collections/StdioFile.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CStdioFile, CFile)

CStdioFile::CStdioFile(LPCTSTR lpszFileName, UINT nOpenFlags)
{
    CFileException error;
    if (!Open(lpszFileName, nOpenFlags, &error))
        AfxThrowFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
}

BOOL CStdioFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    // Text is the default: typeText is not looked at, and typeBinary wins if both are given.
    m_bText = !(nOpenFlags & typeBinary);
    return CFile::Open(lpszFileName, nOpenFlags & ~(UINT)(typeText | typeBinary), pError);
}

BOOL CStdioFile::ReadString(CString& rString)
{
    rString.Empty();
    char buffer[256];
    BOOL bAny = FALSE;
    for (;;)
    {
        const UINT nRead = Read(buffer, sizeof(buffer));
        if (nRead == 0)
            break;
        bAny = TRUE;
        const char* pchEnd = static_cast<const char*>(std::memchr(buffer, '\n', nRead));
        if (!pchEnd)
        {
            rString.Append(buffer, (int)nRead);
            continue;
        }
        // With 256 bytes read and the "\n" at index 10, the seek goes back 245 bytes, to offset 11
        // of this block.
        const UINT nLine = (UINT)(pchEnd - buffer);
        rString.Append(buffer, (int)nLine);
        // Leave the file just past the line end.
        Seek(-(LONGLONG)(nRead - nLine - 1), current);
        break;
    }
    // Done after the loop because "\r" and "\n" may fall into different blocks. bAny separates an
    // empty line (TRUE) from the end of the file (FALSE).
    if (rString.GetLength() > 0 && rString[rString.GetLength() - 1] == '\r')
        rString.Delete(rString.GetLength() - 1);
    return bAny;
}

LPTSTR CStdioFile::ReadString(LPTSTR lpsz, UINT nMax)
{
    if (!lpsz || nMax == 0)
        AfxThrowInvalidArgException();
    UINT nLength = 0;
    // One place is kept for the terminator. With nMax 4, "abcdef\n" comes back as "abc", "def" and
    // "\n" in three calls; with nMax 1 nothing is read and the result is null.
    while (nLength + 1 < nMax)
    {
        char ch;
        if (Read(&ch, 1) == 0)
            break;
        if (ch == '\r' && m_bText)
        {
            // "\r\n" reads as "\n"; a lone "\r" stays.
            char chNext;
            if (Read(&chNext, 1) == 1)
            {
                if (chNext == '\n')
                    ch = '\n';
                else
                    Seek(-1, current);
            }
        }
        lpsz[nLength++] = ch;
        if (ch == '\n')
            break;
    }
    lpsz[nLength] = '\0';
    return nLength == 0 ? nullptr : lpsz;
}

void CStdioFile::WriteString(LPCTSTR lpsz)
{
    if (!lpsz)
        AfxThrowInvalidArgException();
    if (!m_bText)
    {
        Write(lpsz, (UINT)std::strlen(lpsz));
        return;
    }
    // Writes the runs between line ends: "a\nb" goes out as "a", "\r\n", "b". An empty run is
    // harmless, since Write returns at once for 0 bytes. A "\r" already before the "\n" is written
    // as well.
    for (const char* p = lpsz; *p;)
    {
        const char* pchEnd = std::strchr(p, '\n');
        const size_t nRun = pchEnd ? (size_t)(pchEnd - p) : std::strlen(p);
        Write(p, (UINT)nRun);
        if (!pchEnd)
            break;
        Write("\r\n", 2);
        p = pchEnd + 1;
    }
}

/*
 * Implements the CFile operations on a heap block instead of a handle. Reads and writes move
 * m_nPosition through the first m_nFileSize bytes of a buffer that holds m_nBufferSize; the file
 * size never exceeds the buffer size, but the position may lie past both. Write and SetLength call
 * GrowFile before they change anything, so a failed allocation leaves the file as it was.
 */
#include "platform/framework/collections/MemFile.h"

#include <cstdlib>
#include <cstring>

IMPLEMENT_DYNAMIC(CMemFile, CFile)

CMemFile::CMemFile(UINT nGrowBytes) : m_nGrowBytes(nGrowBytes) {}

CMemFile::CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes) : m_nGrowBytes(nGrowBytes)
{
    Attach(lpBuffer, nBufferSize, nGrowBytes);
}

CMemFile::~CMemFile()
{
    Close();
}

void CMemFile::Attach(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes)
{
    if (!lpBuffer && nBufferSize != 0)
        AfxThrowInvalidArgException();
    // Releases a buffer the file owns before the new one replaces it. The arguments are checked
    // first, so a bad call keeps the old content.
    Close();
    m_lpBuffer = lpBuffer;
    m_nBufferSize = nBufferSize;
    m_nGrowBytes = nGrowBytes;
    m_nFileSize = nGrowBytes == 0 ? nBufferSize : 0;
    m_nPosition = 0;
    m_bAutoDelete = FALSE;
}

BYTE* CMemFile::Detach()
{
    BYTE* lpBuffer = m_lpBuffer;
    m_lpBuffer = nullptr;
    m_nBufferSize = m_nFileSize = m_nPosition = 0;
    // Buffers grown from now on belong to the file again. m_nGrowBytes is kept, so a fixed file
    // has no room at all until the next Attach.
    m_bAutoDelete = TRUE;
    return lpBuffer;
}

BOOL CMemFile::Open(LPCTSTR, UINT, CFileException*)
{
    AfxThrowNotSupportedException();
}

void CMemFile::GrowFile(SIZE_T dwNewLen)
{
    if (dwNewLen <= m_nBufferSize)
        return;
    if (m_nGrowBytes == 0)
        AfxThrowMemoryException();
    // Whole steps of nGrowBytes.
    const SIZE_T nSteps = (dwNewLen - m_nBufferSize + m_nGrowBytes - 1) / m_nGrowBytes;
    // With a buffer of 1024 and steps of 1024, a need of 3000 gives (1976 + 1023) / 1024 = 2
    // steps, so 3072 bytes. realloc may move the block, which makes an address passed to Attach
    // stale; Detach returns the current one.
    const SIZE_T dwNewBufferSize = m_nBufferSize + nSteps * m_nGrowBytes;
    auto* lpNew = static_cast<BYTE*>(std::realloc(m_lpBuffer, dwNewBufferSize));
    if (!lpNew)
        AfxThrowMemoryException();
    m_lpBuffer = lpNew;
    m_nBufferSize = dwNewBufferSize;
}

ULONGLONG CMemFile::Seek(LONGLONG lOff, UINT nFrom)
{
    LONGLONG lBase = 0;
    switch (nFrom)
    {
    case begin:
        break;
    case current:
        lBase = (LONGLONG)m_nPosition;
        break;
    case end:
        lBase = (LONGLONG)m_nFileSize;
        break;
    default:
        AfxThrowInvalidArgException();
    }
    LONGLONG lNewPos;
    if (__builtin_add_overflow(lBase, lOff, &lNewPos) || lNewPos < 0)
        AfxThrowFileException(CFileException::badSeek, -1, m_strFileName);
    // Reached only with a valid result, so a failed seek keeps the old position. Positions past
    // the end are allowed; the gap is filled only by a later write.
    m_nPosition = (SIZE_T)lNewPos;
    return m_nPosition;
}

void CMemFile::SetLength(ULONGLONG dwNewLen)
{
    GrowFile((SIZE_T)dwNewLen);
    if (dwNewLen > m_nFileSize)
        std::memset(m_lpBuffer + m_nFileSize, 0, (SIZE_T)dwNewLen - m_nFileSize);
    if (dwNewLen < m_nPosition)
        m_nPosition = (SIZE_T)dwNewLen;
    m_nFileSize = (SIZE_T)dwNewLen;
}

UINT CMemFile::Read(void* lpBuf, UINT nCount)
{
    // Must precede the subtraction below, which is unsigned and would wrap for a position past the
    // end.
    if (nCount == 0 || m_nPosition >= m_nFileSize)
        return 0;
    if (!lpBuf)
        AfxThrowInvalidArgException();
    const SIZE_T nRead = std::min<SIZE_T>(nCount, m_nFileSize - m_nPosition);
    std::memcpy(lpBuf, m_lpBuffer + m_nPosition, nRead);
    m_nPosition += nRead;
    return (UINT)nRead;
}

void CMemFile::Write(const void* lpBuf, UINT nCount)
{
    if (nCount == 0)
        return;
    if (!lpBuf)
        AfxThrowInvalidArgException();
    const SIZE_T nEnd = m_nPosition + nCount;
    if (nEnd < m_nPosition)
        AfxThrowMemoryException();
    GrowFile(nEnd);
    // A write after a seek past the end leaves zeros in the gap.
    if (m_nPosition > m_nFileSize)
        std::memset(m_lpBuffer + m_nFileSize, 0, m_nPosition - m_nFileSize);
    // With size 10 and position 15, writing 4 bytes zeroes bytes 10 to 14, fills 15 to 18 and
    // makes the size 19.
    std::memcpy(m_lpBuffer + m_nPosition, lpBuf, nCount);
    m_nPosition = nEnd;
    if (m_nPosition > m_nFileSize)
        m_nFileSize = m_nPosition;
}

void CMemFile::Close()
{
    if (m_bAutoDelete)
        std::free(m_lpBuffer);
    m_lpBuffer = nullptr;
    m_nBufferSize = m_nFileSize = m_nPosition = 0;
    m_bAutoDelete = TRUE;
}

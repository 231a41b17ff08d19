// CMemFile: a file in memory. It grows by nGrowBytes at a time; with nGrowBytes 0 its buffer is
// fixed, and a write past its end throws CMemoryException. An attached buffer belongs to the caller
// (Attach with nGrowBytes 0 makes its whole content the file, to be read); Detach hands the buffer
// back. Buffers the file grows come from realloc, so a buffer attached with nGrowBytes > 0 must
// come from malloc, and a detached one is released with free.
#pragma once
#include "platform/framework/collections/File.h"

class CMemFile : public CFile
{
    DECLARE_DYNAMIC(CMemFile)

public:
    explicit CMemFile(UINT nGrowBytes = 1024);
    CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes = 0);
    ~CMemFile() override;

    void Attach(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes = 0);
    BYTE* Detach();

    BOOL Open(LPCTSTR, UINT, CFileException* = nullptr) override; // not supported
    ULONGLONG GetPosition() const override { return m_nPosition; }
    ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
    void SetLength(ULONGLONG dwNewLen) override;
    ULONGLONG GetLength() const override { return m_nFileSize; }
    UINT Read(void* lpBuf, UINT nCount) override;
    void Write(const void* lpBuf, UINT nCount) override;
    void Flush() override {}
    void Close() override;
    void Abort() override { Close(); }

protected:
    // Makes the buffer at least dwNewLen bytes long.
    void GrowFile(SIZE_T dwNewLen);

    UINT m_nGrowBytes;
    SIZE_T m_nPosition = 0;
    SIZE_T m_nBufferSize = 0;
    SIZE_T m_nFileSize = 0;
    BYTE* m_lpBuffer = nullptr;
    BOOL m_bAutoDelete = TRUE;
};

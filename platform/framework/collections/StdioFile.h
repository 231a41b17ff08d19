// CStdioFile: a CFile with line-oriented text access. In text mode (unless opened with typeBinary)
// WriteString writes each "\n" as "\r\n" and ReadString reads "\r\n" as a line end; either reads
// a plain "\n" as a line end too.
#pragma once
#include "platform/framework/collections/File.h"

class CStdioFile : public CFile
{
    DECLARE_DYNAMIC(CStdioFile)

public:
    CStdioFile() = default;
    // Opens or throws CFileException.
    CStdioFile(LPCTSTR lpszFileName, UINT nOpenFlags);

    BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr) override;

    // The next line without its line end; FALSE at the end of the file.
    virtual BOOL ReadString(CString& rString);
    // The next line with its "\n" (at most nMax - 1 bytes); null at the end of the file.
    virtual LPTSTR ReadString(LPTSTR lpsz, UINT nMax);
    virtual void WriteString(LPCTSTR lpsz);

protected:
    BOOL m_bText = TRUE;
};

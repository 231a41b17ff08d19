// CString: the framework's 8-bit string (UTF-8 text), with value semantics.
//
// Positions and counts are in bytes. Mid/Left/Right clamp out-of-range arguments instead of failing:
// a negative start or count counts as 0, and a count past the end stops at the end. A string may
// hold embedded NUL bytes; the C-string view (operator LPCTSTR) then ends at the first one.
//
// GetBuffer(n) hands out a writable buffer of at least n+1 bytes; after writing, ReleaseBuffer(len)
// sets the length (-1: up to the first NUL). No other member may be called in between.
#pragma once
#include "platform/kernel/WinTypes.h"

#include <cstdarg>
#include <string>

#define AFXAPI

class CString
{
public:
    CString() = default;
    CString(const CString&) = default;
    CString(CString&&) noexcept = default;
    CString(LPCTSTR lpsz) : m_str(lpsz ? lpsz : "") {}
    CString(LPCTSTR lpch, int nLength) : m_str(lpch ? lpch : "", lpch && nLength > 0 ? nLength : 0) {}
    // Wide text is converted to UTF-8.
    CString(const wchar_t* lpsz);
    CString(TCHAR ch, int nRepeat = 1) : m_str(nRepeat > 0 ? nRepeat : 0, ch) {}
    CString(const std::string& str) : m_str(str) {}

    CString& operator=(const CString&) = default;
    CString& operator=(CString&&) noexcept = default;
    CString& operator=(LPCTSTR lpsz)
    {
        SetString(lpsz);
        return *this;
    }
    CString& operator=(const wchar_t* lpsz) { return *this = CString(lpsz); }
    CString& operator=(TCHAR ch)
    {
        m_str.assign(1, ch);
        return *this;
    }

    // --- access
    int GetLength() const { return (int)m_str.size(); }
    BOOL IsEmpty() const { return m_str.empty(); }
    void Empty() { m_str.clear(); }
    LPCTSTR GetString() const { return m_str.c_str(); }
    operator LPCTSTR() const { return m_str.c_str(); }
    const std::string& str() const { return m_str; }
    // Out-of-range indexes throw CInvalidArgException.
    TCHAR GetAt(int nIndex) const;
    void SetAt(int nIndex, TCHAR ch);
    TCHAR operator[](int nIndex) const { return GetAt(nIndex); }

    void SetString(LPCTSTR lpsz) { m_str.assign(lpsz ? lpsz : ""); }
    void SetString(LPCTSTR lpch, int nLength) { m_str.assign(lpch ? lpch : "", lpch && nLength > 0 ? nLength : 0); }

    // --- concatenation
    CString& operator+=(const CString& str)
    {
        m_str += str.m_str;
        return *this;
    }
    CString& operator+=(LPCTSTR lpsz)
    {
        if (lpsz)
            m_str += lpsz;
        return *this;
    }
    CString& operator+=(TCHAR ch)
    {
        m_str += ch;
        return *this;
    }
    void Append(LPCTSTR lpsz) { *this += lpsz; }
    void Append(LPCTSTR lpch, int nLength)
    {
        if (lpch && nLength > 0)
            m_str.append(lpch, nLength);
    }
    void Append(const CString& str) { *this += str; }
    void AppendChar(TCHAR ch) { m_str += ch; }

    friend CString operator+(const CString& a, const CString& b) { return CString(a.m_str + b.m_str); }
    friend CString operator+(const CString& a, LPCTSTR b) { return CString(a) += b; }
    friend CString operator+(LPCTSTR a, const CString& b) { return CString(a) += b; }
    friend CString operator+(const CString& a, TCHAR b) { return CString(a) += b; }
    friend CString operator+(TCHAR a, const CString& b) { return CString(a) += b; }

    // --- comparison (byte-wise; the no-case forms fold ASCII letters only)
    int Compare(LPCTSTR lpsz) const;
    int CompareNoCase(LPCTSTR lpsz) const;
    int Collate(LPCTSTR lpsz) const;
    int CollateNoCase(LPCTSTR lpsz) const;

    friend bool operator==(const CString& a, const CString& b) { return a.m_str == b.m_str; }
    friend bool operator==(const CString& a, LPCTSTR b) { return a.Compare(b) == 0; }
    friend bool operator==(LPCTSTR a, const CString& b) { return b.Compare(a) == 0; }
    friend bool operator!=(const CString& a, const CString& b) { return !(a == b); }
    friend bool operator!=(const CString& a, LPCTSTR b) { return !(a == b); }
    friend bool operator!=(LPCTSTR a, const CString& b) { return !(a == b); }
    friend bool operator<(const CString& a, const CString& b) { return a.Compare(b) < 0; }
    friend bool operator<(const CString& a, LPCTSTR b) { return a.Compare(b) < 0; }
    friend bool operator>(const CString& a, const CString& b) { return a.Compare(b) > 0; }
    friend bool operator>(const CString& a, LPCTSTR b) { return a.Compare(b) > 0; }
    friend bool operator<=(const CString& a, const CString& b) { return a.Compare(b) <= 0; }
    friend bool operator>=(const CString& a, const CString& b) { return a.Compare(b) >= 0; }

    // --- extraction
    CString Mid(int nFirst, int nCount) const;
    CString Mid(int nFirst) const;
    CString Left(int nCount) const;
    CString Right(int nCount) const;
    CString SpanIncluding(LPCTSTR lpszCharSet) const;
    CString SpanExcluding(LPCTSTR lpszCharSet) const;
    // The next token after iStart, skipping leading delimiters; iStart moves past it, or becomes -1
    // (with an empty result) when no token is left.
    CString Tokenize(LPCTSTR pszTokens, int& iStart) const;

    // --- searching (-1 when not found, or when nStart is out of range)
    int Find(TCHAR ch, int nStart = 0) const;
    int Find(LPCTSTR lpszSub, int nStart = 0) const;
    int ReverseFind(TCHAR ch) const;
    int FindOneOf(LPCTSTR lpszCharSet) const;

    // --- editing (the counting ones return how many characters were replaced or removed, or the
    // new length)
    int Replace(TCHAR chOld, TCHAR chNew);
    int Replace(LPCTSTR lpszOld, LPCTSTR lpszNew);
    int Remove(TCHAR chRemove);
    int Insert(int nIndex, TCHAR ch);
    int Insert(int nIndex, LPCTSTR psz);
    int Delete(int nIndex, int nCount = 1);

    CString& Trim();
    CString& Trim(TCHAR chTarget);
    CString& Trim(LPCTSTR lpszTargets);
    CString& TrimLeft();
    CString& TrimLeft(TCHAR chTarget);
    CString& TrimLeft(LPCTSTR lpszTargets);
    CString& TrimRight();
    CString& TrimRight(TCHAR chTarget);
    CString& TrimRight(LPCTSTR lpszTargets);

    CString& MakeUpper();
    CString& MakeLower();
    CString& MakeReverse();

    // --- formatting (printf rules)
    void Format(LPCTSTR lpszFormat, ...) __attribute__((format(printf, 2, 3)));
    void Format(UINT nFormatID, ...);
    void FormatV(LPCTSTR lpszFormat, va_list argList);
    void AppendFormat(LPCTSTR lpszFormat, ...) __attribute__((format(printf, 2, 3)));
    void AppendFormatV(LPCTSTR lpszFormat, va_list argList);

    // --- buffer access
    LPTSTR GetBuffer(int nMinBufLength);
    LPTSTR GetBuffer() { return GetBuffer(0); }
    LPTSTR GetBufferSetLength(int nNewLength);
    void ReleaseBuffer(int nNewLength = -1);
    void ReleaseBufferSetLength(int nNewLength) { ReleaseBuffer(nNewLength); }
    LPTSTR LockBuffer() { return GetBuffer(0); }
    void UnlockBuffer() {}
    void FreeExtra() { m_str.shrink_to_fit(); }
    void Preallocate(int nLength) { m_str.reserve(nLength > 0 ? nLength : 0); }
    int GetAllocLength() const { return (int)m_str.capacity(); }

    // The string resource nID of the program's resources; FALSE (and the string left as it was)
    // when there is none.
    BOOL LoadString(UINT nID);

private:
    std::string m_str;
};

// The nSubString-th field of lpszFullString, fields separated by chSep; FALSE past the last one.
BOOL AFXAPI AfxExtractSubString(CString& rString, LPCTSTR lpszFullString, int iSubString, TCHAR chSep = '\n');
// rString = lpszFormat with %1 (and %2) replaced by the arguments.
void AFXAPI AfxFormatString1(CString& rString, LPCTSTR lpszFormat, LPCTSTR lpsz1);
void AFXAPI AfxFormatString2(CString& rString, LPCTSTR lpszFormat, LPCTSTR lpsz1, LPCTSTR lpsz2);
// The same with the format taken from the string resource nIDS.
void AFXAPI AfxFormatString1(CString& rString, UINT nIDS, LPCTSTR lpsz1);
void AFXAPI AfxFormatString2(CString& rString, UINT nIDS, LPCTSTR lpsz1, LPCTSTR lpsz2);

/*
 * Implements CString on a std::string, so lengths and indexes count bytes, and wide text is
 * converted to UTF-8 on the way in. Substring methods mostly end in Mid, which clamps its range
 * instead of failing, and the formatting methods all end in AppendFormatV. GetBuffer lends out the
 * string's own storage, and ReleaseBuffer then sets the length again. The free functions at the
 * end cut out separated fields and fill numbered placeholders, writing into a CString the caller
 * passes.
 */
#include "platform/framework/core/String.h"
#include "platform/framework/core/Exceptions.h"
#include "platform/framework/core/Resources.h"
#include "platform/resources/WinRes.h"
#include "platform/kernel/WinBase.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <strings.h>

namespace
{

bool IsWhitespace(char ch)
{
    // The cast matters: std::isspace is undefined for negative values, which bytes above 127 have
    // where char is signed.
    return std::isspace((unsigned char)ch) != 0;
}

// Clamps [nFirst, nFirst + nCount) into [0, nLength].
void ClampRange(int nLength, int& nFirst, int& nCount)
{
    // A negative start moves to 0 without shortening the count: start -2 and count 5 in a string
    // of 10 become 0 and 5.
    if (nFirst < 0)
        nFirst = 0;
    if (nCount < 0)
        nCount = 0;
    if (nFirst > nLength)
        nFirst = nLength;
    // Needs nFirst already clamped. Subtracting instead of adding nFirst + nCount keeps a huge
    // count from overflowing: length 5, start 3 and count INT_MAX give 2.
    if (nCount > nLength - nFirst)
        nCount = nLength - nFirst;
}

} // namespace

CString::CString(const wchar_t* lpsz)
{
    if (!lpsz || !*lpsz)
        return;
    const int nWide = (int)std::wcslen(lpsz);
    // The first call only measures. nWide leaves out the terminator, so nBytes does too, and
    // std::string supplies its own. If the conversion fails the string stays empty.
    const int nBytes = WideCharToMultiByte(CP_UTF8, 0, lpsz, nWide, nullptr, 0, nullptr, nullptr);
    if (nBytes <= 0)
        return;
    m_str.resize(nBytes);
    WideCharToMultiByte(CP_UTF8, 0, lpsz, nWide, m_str.data(), nBytes, nullptr, nullptr);
}

TCHAR CString::GetAt(int nIndex) const
{
    // The terminator's position, GetLength(), is refused as well.
    if (nIndex < 0 || nIndex >= GetLength())
        AfxThrowInvalidArgException();
    return m_str[nIndex];
}

void CString::SetAt(int nIndex, TCHAR ch)
{
    if (nIndex < 0 || nIndex >= GetLength())
        AfxThrowInvalidArgException();
    m_str[nIndex] = ch;
}

int CString::Compare(LPCTSTR lpsz) const
{
    return std::strcmp(m_str.c_str(), lpsz ? lpsz : "");
}

int CString::CompareNoCase(LPCTSTR lpsz) const
{
    return strcasecmp(m_str.c_str(), lpsz ? lpsz : "");
}

int CString::Collate(LPCTSTR lpsz) const
{
    return std::strcoll(m_str.c_str(), lpsz ? lpsz : "");
}

int CString::CollateNoCase(LPCTSTR lpsz) const
{
    // Both sides are lower-cased as copies, so neither this string nor the argument changes.
    return CString(*this).MakeLower().Collate(CString(lpsz).MakeLower());
}

CString CString::Mid(int nFirst, int nCount) const
{
    ClampRange(GetLength(), nFirst, nCount);
    return CString(m_str.substr(nFirst, nCount));
}

CString CString::Mid(int nFirst) const
{
    // The full length is at least as large as any remainder; ClampRange cuts it down to what
    // follows nFirst.
    return Mid(nFirst, GetLength());
}

CString CString::Left(int nCount) const
{
    return Mid(0, nCount);
}

CString CString::Right(int nCount) const
{
    // Clamped before the subtraction below: Right(10) of "abc" starts at 0 and gives the whole
    // string, Right(-1) gives an empty one.
    nCount = std::clamp(nCount, 0, GetLength());
    return CString(m_str.substr(GetLength() - nCount));
}

CString CString::SpanIncluding(LPCTSTR lpszCharSet) const
{
    return Left((int)std::strspn(m_str.c_str(), lpszCharSet ? lpszCharSet : ""));
}

CString CString::SpanExcluding(LPCTSTR lpszCharSet) const
{
    return Left((int)std::strcspn(m_str.c_str(), lpszCharSet ? lpszCharSet : ""));
}

// Returns the next token and moves iStart behind the delimiter that ends it; callers repeat with
// the same iStart until it becomes -1. Runs of delimiters are skipped, so empty tokens are not
// returned: "a,,b" split at "," gives "a" with iStart 2, then "b" with iStart 5, then -1.
CString CString::Tokenize(LPCTSTR pszTokens, int& iStart) const
{
    if (iStart >= 0 && iStart < GetLength())
    {
        if (!pszTokens || !*pszTokens)
        {
            // Without delimiters the rest is one token, and iStart at the end makes the next call
            // answer -1.
            const int iFrom = iStart;
            iStart = GetLength();
            return Mid(iFrom);
        }
        const char* pszPlace = m_str.c_str() + iStart;
        const int nIncluding = (int)std::strspn(pszPlace, pszTokens);
        if (iStart + nIncluding < GetLength())
        {
            const int iFrom = iStart + nIncluding;
            const int nUntil = (int)std::strcspn(m_str.c_str() + iFrom, pszTokens);
            // For the last token this lands one past the length, which the range check at the top
            // turns into -1 on the next call.
            iStart = iFrom + nUntil + 1;
            return Mid(iFrom, nUntil);
        }
    }
    iStart = -1;
    return CString();
}

int CString::Find(TCHAR ch, int nStart) const
{
    if (nStart < 0 || nStart >= GetLength())
        return -1;
    const size_t pos = m_str.find(ch, nStart);
    return pos == std::string::npos ? -1 : (int)pos;
}

int CString::Find(LPCTSTR lpszSub, int nStart) const
{
    // Unlike the search for a character, a start equal to the length is allowed, so an empty
    // lpszSub is found there.
    if (!lpszSub || nStart < 0 || nStart > GetLength())
        return -1;
    const size_t pos = m_str.find(lpszSub, nStart);
    return pos == std::string::npos ? -1 : (int)pos;
}

int CString::ReverseFind(TCHAR ch) const
{
    const size_t pos = m_str.rfind(ch);
    return pos == std::string::npos ? -1 : (int)pos;
}

int CString::FindOneOf(LPCTSTR lpszCharSet) const
{
    if (!lpszCharSet || !*lpszCharSet)
        return -1;
    const size_t pos = m_str.find_first_of(lpszCharSet);
    return pos == std::string::npos ? -1 : (int)pos;
}

int CString::Replace(TCHAR chOld, TCHAR chNew)
{
    int nCount = 0;
    for (char& ch : m_str)
        if (ch == chOld)
        {
            ch = chNew;
            ++nCount;
        }
    return nCount;
}

int CString::Replace(LPCTSTR lpszOld, LPCTSTR lpszNew)
{
    if (!lpszOld || !*lpszOld)
        return 0;
    const size_t nOldLen = std::strlen(lpszOld);
    const std::string strNew = lpszNew ? lpszNew : "";
    std::string result;
    int nCount = 0;
    size_t pos = 0;
    // Each search resumes behind the hit in the old text, so replacement text is not searched
    // again: replacing "a" by "aa" in "aba" gives "aabaa" and returns 2.
    for (size_t hit; (hit = m_str.find(lpszOld, pos)) != std::string::npos; pos = hit + nOldLen)
    {
        result.append(m_str, pos, hit - pos);
        result += strNew;
        ++nCount;
    }
    if (nCount)
    {
        // Appends the tail behind the last hit. Without a hit the string is left untouched.
        result.append(m_str, pos, std::string::npos);
        m_str.swap(result);
    }
    return nCount;
}

int CString::Remove(TCHAR chRemove)
{
    const size_t nOld = m_str.size();
    // std::remove moves the kept characters forward and returns their new end; erase cuts off what
    // is left behind it.
    m_str.erase(std::remove(m_str.begin(), m_str.end(), chRemove), m_str.end());
    return (int)(nOld - m_str.size());
}

int CString::Insert(int nIndex, TCHAR ch)
{
    // An index out of range inserts at the nearer end instead of failing.
    nIndex = std::clamp(nIndex, 0, GetLength());
    m_str.insert(m_str.begin() + nIndex, ch);
    return GetLength();
}

int CString::Insert(int nIndex, LPCTSTR psz)
{
    nIndex = std::clamp(nIndex, 0, GetLength());
    if (psz)
        m_str.insert(nIndex, psz);
    return GetLength();
}

int CString::Delete(int nIndex, int nCount)
{
    // An index at or past the end deletes nothing. A negative one counts as 0 with the full
    // nCount: Delete(-2, 3) on "abcdef" leaves "def".
    if (nIndex < GetLength())
    {
        ClampRange(GetLength(), nIndex, nCount);
        m_str.erase(nIndex, nCount);
    }
    return GetLength();
}

CString& CString::TrimLeft()
{
    m_str.erase(m_str.begin(), std::find_if_not(m_str.begin(), m_str.end(), IsWhitespace));
    return *this;
}

CString& CString::TrimLeft(TCHAR chTarget)
{
    // When every character is chTarget the search gives npos, and erasing npos characters empties
    // the string.
    m_str.erase(0, m_str.find_first_not_of(chTarget));
    return *this;
}

CString& CString::TrimLeft(LPCTSTR lpszTargets)
{
    if (lpszTargets && *lpszTargets)
        m_str.erase(0, m_str.find_first_not_of(lpszTargets));
    return *this;
}

CString& CString::TrimRight()
{
    // base() turns the reverse iterator into the position just behind the last character kept,
    // which is where the erase starts.
    m_str.erase(std::find_if_not(m_str.rbegin(), m_str.rend(), IsWhitespace).base(), m_str.end());
    return *this;
}

CString& CString::TrimRight(TCHAR chTarget)
{
    const size_t pos = m_str.find_last_not_of(chTarget);
    // With nothing but chTarget in the string, erasing from 0 empties it.
    m_str.erase(pos == std::string::npos ? 0 : pos + 1);
    return *this;
}

CString& CString::TrimRight(LPCTSTR lpszTargets)
{
    if (lpszTargets && *lpszTargets)
    {
        const size_t pos = m_str.find_last_not_of(lpszTargets);
        m_str.erase(pos == std::string::npos ? 0 : pos + 1);
    }
    return *this;
}

CString& CString::Trim()
{
    // Trimming the right end first leaves no trailing blanks for the left erase to move.
    return TrimRight().TrimLeft();
}

CString& CString::Trim(TCHAR chTarget)
{
    return TrimRight(chTarget).TrimLeft(chTarget);
}

CString& CString::Trim(LPCTSTR lpszTargets)
{
    return TrimRight(lpszTargets).TrimLeft(lpszTargets);
}

CString& CString::MakeUpper()
{
    for (char& ch : m_str)
        ch = (char)std::toupper((unsigned char)ch);
    return *this;
}

CString& CString::MakeLower()
{
    for (char& ch : m_str)
        ch = (char)std::tolower((unsigned char)ch);
    return *this;
}

CString& CString::MakeReverse()
{
    std::reverse(m_str.begin(), m_str.end());
    return *this;
}

void CString::Format(LPCTSTR lpszFormat, ...)
{
    va_list args;
    va_start(args, lpszFormat);
    FormatV(lpszFormat, args);
    va_end(args);
}

void CString::Format(UINT nFormatID, ...)
{
    CString strFormat;
    // If the resource can't be loaded, strFormat stays empty and so does the result.
    strFormat.LoadString(nFormatID);
    va_list args;
    va_start(args, nFormatID);
    FormatV(strFormat, args);
    va_end(args);
}

void CString::FormatV(LPCTSTR lpszFormat, va_list argList)
{
    // The format and its arguments must not point into this string, as its text is cleared before
    // they are read.
    m_str.clear();
    AppendFormatV(lpszFormat, argList);
}

void CString::AppendFormat(LPCTSTR lpszFormat, ...)
{
    va_list args;
    va_start(args, lpszFormat);
    AppendFormatV(lpszFormat, args);
    va_end(args);
}

void CString::AppendFormatV(LPCTSTR lpszFormat, va_list argList)
{
    if (!lpszFormat)
        AfxThrowInvalidArgException();
    va_list measure;
    // vsnprintf uses up the va_list it is given, so the measuring pass works on a copy and argList
    // stays fresh for the writing pass.
    va_copy(measure, argList);
    const int nLength = std::vsnprintf(nullptr, 0, lpszFormat, measure);
    va_end(measure);
    if (nLength < 0)
        AfxThrowInvalidArgException();
    const size_t nOld = m_str.size();
    // The extra byte takes the terminator vsnprintf writes and is cut off again below. Appending
    // "%d" with 42 to "ab" sizes the string to 5, then to 4.
    m_str.resize(nOld + nLength + 1);
    std::vsnprintf(m_str.data() + nOld, nLength + 1, lpszFormat, argList);
    m_str.resize(nOld + nLength);
}

LPTSTR CString::GetBuffer(int nMinBufLength)
{
    // Grows but does not shrink. The added NULs count towards the length until ReleaseBuffer sets
    // it.
    if (nMinBufLength > GetLength())
        m_str.resize(nMinBufLength);
    return m_str.data();
}

LPTSTR CString::GetBufferSetLength(int nNewLength)
{
    m_str.resize(nNewLength > 0 ? nNewLength : 0);
    return m_str.data();
}

void CString::ReleaseBuffer(int nNewLength)
{
    // The buffer is the string's own storage, NUL-terminated at its current size.
    if (nNewLength < 0)
        nNewLength = (int)std::strlen(m_str.c_str());
    // A negative length has been measured up to the first NUL: after GetBuffer(100) and writing
    // "abc" it is 3. The minimum keeps a length that is too large from growing the string.
    m_str.resize(std::min(nNewLength, GetLength()));
}

BOOL CString::LoadString(UINT nID)
{
    // String resources may be long: grow until the loader no longer fills the buffer.
    std::string buffer;
    for (int nSize = 256;; nSize *= 2)
    {
        buffer.resize(nSize);
        const int nLength = LoadStringA(AfxGetResourceHandle(), nID, buffer.data(), nSize);
        if (nLength <= 0)
            return FALSE;
        // A count of nSize - 1 may mean truncated text, so 255 in a buffer of 256 leads to another
        // try with 512. At 0x10000 bytes the result is taken as it is, which ends the loop.
        if (nLength < nSize - 1 || nSize >= 0x10000)
        {
            SetString(buffer.data(), nLength);
            return TRUE;
        }
    }
}

// iSubString counts from 0. An empty field still succeeds: in "a;b;" field 2 is empty with TRUE,
// while field 3 gives FALSE. On FALSE rString is left empty. lpszFullString must not point into
// rString, which is emptied first.
BOOL AFXAPI AfxExtractSubString(CString& rString, LPCTSTR lpszFullString, int iSubString, TCHAR chSep)
{
    rString.Empty();
    if (!lpszFullString || iSubString < 0)
        return FALSE;
    while (iSubString--)
    {
        lpszFullString = std::strchr(lpszFullString, chSep);
        if (!lpszFullString)
            return FALSE;
        ++lpszFullString;
    }
    const char* pchEnd = std::strchr(lpszFullString, chSep);
    const int nLength = pchEnd ? (int)(pchEnd - lpszFullString) : (int)std::strlen(lpszFullString);
    rString.SetString(lpszFullString, nLength);
    return TRUE;
}

namespace
{

// %1..%9 are replaced by the arguments; other characters, and a %n past the arguments, stay.
void FormatStrings(CString& rString, LPCTSTR lpszFormat, const LPCTSTR* rglpsz, int nString)
{
    rString.Empty();
    for (const char* p = lpszFormat ? lpszFormat : ""; *p; ++p)
    {
        // "%12" reads as %1 followed by a plain 2. The bound on nString keeps the index inside
        // rglpsz. Inserted arguments are not scanned for placeholders.
        if (p[0] == '%' && p[1] >= '1' && p[1] <= '9' && p[1] - '1' < nString)
        {
            rString += rglpsz[p[1] - '1'];
            // Skips the digit; the loop's own step moves on from there.
            ++p;
        }
        else
            rString += *p;
    }
}

} // namespace

void AFXAPI AfxFormatString1(CString& rString, LPCTSTR lpszFormat, LPCTSTR lpsz1)
{
    // The address of the single parameter serves as an array of one.
    FormatStrings(rString, lpszFormat, &lpsz1, 1);
}

void AFXAPI AfxFormatString2(CString& rString, LPCTSTR lpszFormat, LPCTSTR lpsz1, LPCTSTR lpsz2)
{
    const LPCTSTR args[2] = {lpsz1, lpsz2};
    FormatStrings(rString, lpszFormat, args, 2);
}

void AFXAPI AfxFormatString1(CString& rString, UINT nIDS, LPCTSTR lpsz1)
{
    CString strFormat;
    // A failed load leaves the format empty, so rString ends up empty too.
    strFormat.LoadString(nIDS);
    AfxFormatString1(rString, strFormat, lpsz1);
}

void AFXAPI AfxFormatString2(CString& rString, UINT nIDS, LPCTSTR lpsz1, LPCTSTR lpsz2)
{
    CString strFormat;
    strFormat.LoadString(nIDS);
    AfxFormatString2(rString, strFormat, lpsz1, lpsz2);
}

/*
 * Turns values, strings and object graphs into little-endian bytes in a CFile and back, through
 * one buffer. While storing, m_nBufCur counts the bytes not yet written; while loading, the unread
 * bytes lie between m_nBufCur and m_nBufMax. Classes and objects share one numbering, kept in
 * m_storeMap by the writer and in m_loadMap by the reader. Both sides must number them in the same
 * order, because a repeated class or object is stored only as its index. The last bytes reach the
 * file through Flush, which Close calls.
 */
#include "platform/framework/collections/Archive.h"
#include "platform/framework/collections/File.h"
#include "platform/kernel/Kernel.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace
{

// A tag word is 0 for null, 0xFFFF before a class written in full and 0x7FFF before an index that
// follows as a DWORD. Otherwise it is the index itself, with 0x8000 added for a class: class 5 is
// 0x8005, object 5 is 0x0005.
constexpr WORD wNullTag = 0;
constexpr WORD wNewClassTag = 0xFFFF;
constexpr WORD wClassTag = 0x8000;
constexpr DWORD dwBigClassTag = 0x80000000;
constexpr WORD wBigObjectTag = 0x7FFF;
// Keeps indexes clear of the top bit, which marks a class in the DWORD form.
constexpr DWORD nMaxMapCount = 0x3FFFFFFE;
constexpr UINT nMinBufSize = 128;
// Strings and raw reads grow by this much at a time, so a corrupt length fails at the end of the
// data instead of allocating for it.
constexpr UINT nReadChunk = 64 * 1024;

} // namespace

CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize, void*) : m_pFile(pFile), m_nMode(nMode)
{
    if (!pFile)
        AfxThrowInvalidArgException();
    // The buffer must hold the eight bytes GetLE can ask for at once, or TryFillBuffer could not
    // gather them. A size of zero or less gives the minimum.
    m_buffer.resize(std::max<UINT>(nMinBufSize, nBufSize > 0 ? (UINT)nBufSize : 0));
}

CArchive::~CArchive()
{
    if (m_pFile && !(m_nMode & bNoFlushOnDelete))
    {
        // Close can throw when the file fails, and a destructor must not let that out. A caller
        // who needs to know about the failure calls Close itself.
        try
        {
            Close();
        }
        catch (CException* e)
        {
            e->Delete();
        }
    }
    Abort();
    // Objects read successfully belong to whoever received them.
}

void CArchive::Throw(int cause) const
{
    AfxThrowArchiveException(cause, m_pFile ? (LPCTSTR)m_pFile->GetFilePath() : nullptr);
}

void CArchive::CheckLoading() const
{
    // Close and Abort clear the file pointer, so using the archive afterwards ends here in an
    // exception.
    if (!m_pFile)
        Throw(CArchiveException::genericException);
    if (!IsLoading())
        Throw(CArchiveException::writeOnly);
}

void CArchive::CheckStoring() const
{
    if (!m_pFile)
        Throw(CArchiveException::genericException);
    if (IsLoading())
        Throw(CArchiveException::readOnly);
}

UINT CArchive::GetObjectSchema()
{
    // Reading the schema uses it up: a second call answers (UINT)-1.
    const UINT nResult = m_nObjectSchema;
    m_nObjectSchema = (UINT)-1;
    return nResult;
}

// --- buffer ----------------------------------------------------------------------------------

void CArchive::FillBuffer(UINT nBytes)
{
    if (!TryFillBuffer(nBytes))
        Throw(CArchiveException::endOfFile);
}

bool CArchive::TryFillBuffer(UINT nBytes)
{
    CheckLoading();
    // nBytes must not exceed the buffer's size.
    if (m_nBufMax - m_nBufCur >= nBytes)
        return true;
    // Keep what is left, then read as much as fits.
    const UINT nLeft = m_nBufMax - m_nBufCur;
    // The two ranges can overlap, hence memmove. With 3 bytes left in a 128-byte buffer and 4
    // wanted, the 3 move to the front and up to 125 are read in behind them.
    std::memmove(m_buffer.data(), m_buffer.data() + m_nBufCur, nLeft);
    m_nBufCur = 0;
    m_nBufMax = nLeft;
    while (m_nBufMax < nBytes)
    {
        const UINT nRead = m_pFile->Read(m_buffer.data() + m_nBufMax, (UINT)m_buffer.size() - m_nBufMax);
        // The leftover bytes stay in the buffer, so Read can still deliver them after a PeekDWORD
        // that failed.
        if (nRead == 0)
            return false;
        m_nBufMax += nRead;
    }
    return true;
}

ULONGLONG CArchive::GetBytesLeft()
{
    CheckLoading();
    const ULONGLONG nLength = m_pFile->GetLength(), nPosition = m_pFile->GetPosition();
    // A position beyond the file's length counts as nothing left, where the unsigned difference
    // would wrap.
    return (m_nBufMax - m_nBufCur) + (nLength > nPosition ? nLength - nPosition : 0);
}

BOOL CArchive::PeekDWORD(DWORD& dwValue)
{
    if (!TryFillBuffer(4))
        return FALSE;
    // m_nBufCur stays where it is, so the next read gets the same four bytes.
    dwValue = 0;
    for (UINT i = 0; i < 4; ++i)
        dwValue |= (DWORD)m_buffer[m_nBufCur + i] << (8 * i);
    return TRUE;
}

UINT CArchive::Read(void* lpBuf, UINT nMax)
{
    CheckLoading();
    if (nMax == 0)
        return 0;
    if (!lpBuf)
        AfxThrowInvalidArgException();
    auto* pOut = static_cast<BYTE*>(lpBuf);
    UINT nDone = 0;
    while (nDone < nMax)
    {
        if (m_nBufCur == m_nBufMax)
        {
            m_nBufCur = m_nBufMax = 0;
            const UINT nRead = m_pFile->Read(m_buffer.data(), (UINT)m_buffer.size());
            // Running out of data is no error here: the caller gets a short count, which
            // EnsureRead turns into an exception.
            if (nRead == 0)
                break;
            m_nBufMax = nRead;
        }
        const UINT nCopy = std::min(nMax - nDone, m_nBufMax - m_nBufCur);
        std::memcpy(pOut + nDone, m_buffer.data() + m_nBufCur, nCopy);
        m_nBufCur += nCopy;
        nDone += nCopy;
    }
    return nDone;
}

void CArchive::EnsureRead(void* lpBuf, UINT nCount)
{
    if (Read(lpBuf, nCount) != nCount)
        Throw(CArchiveException::endOfFile);
}

void CArchive::Write(const void* lpBuf, UINT nMax)
{
    CheckStoring();
    if (nMax == 0)
        return;
    if (!lpBuf)
        AfxThrowInvalidArgException();
    const auto* pIn = static_cast<const BYTE*>(lpBuf);
    while (nMax > 0)
    {
        // A full buffer is written only when more bytes arrive, so one filled exactly waits for
        // the next Write or Flush.
        if (m_nBufCur == m_buffer.size())
        {
            m_pFile->Write(m_buffer.data(), m_nBufCur);
            m_nBufCur = 0;
        }
        const UINT nCopy = std::min(nMax, (UINT)m_buffer.size() - m_nBufCur);
        std::memcpy(m_buffer.data() + m_nBufCur, pIn, nCopy);
        m_nBufCur += nCopy;
        pIn += nCopy;
        nMax -= nCopy;
    }
}

void CArchive::Flush()
{
    if (!m_pFile)
        return;
    if (IsLoading())
    {
        // Give back what was read ahead, so the file stands where the archive's reader stopped.
        if (m_nBufMax != m_nBufCur)
            m_pFile->Seek(-(LONGLONG)(m_nBufMax - m_nBufCur), CFile::current);
        m_nBufCur = m_nBufMax = 0;
        return;
    }
    if (m_nBufCur != 0)
    {
        // The count is cleared before writing, so if the write throws, the Close in the destructor
        // does not send these bytes again.
        const UINT nPending = m_nBufCur;
        m_nBufCur = 0;
        m_pFile->Write(m_buffer.data(), nPending);
    }
}

void CArchive::Close()
{
    // If Flush throws, the file pointer stays set and the destructor tries Close once more.
    Flush();
    m_pFile = nullptr;
}

void CArchive::Abort()
{
    // Unwritten bytes are dropped, and a file being loaded stays where the read-ahead left it.
    m_pFile = nullptr;
    m_nBufCur = m_nBufMax = 0;
}

// --- primitives ------------------------------------------------------------------------------

CArchive& CArchive::PutLE(ULONGLONG value, UINT nBytes)
{
    // nBytes is at most 8. The lowest byte goes first whatever the machine's own order: 0x1234 in
    // two bytes is 34 12.
    BYTE bytes[8];
    for (UINT i = 0; i < nBytes; ++i)
        bytes[i] = (BYTE)(value >> (8 * i));
    Write(bytes, nBytes);
    return *this;
}

ULONGLONG CArchive::GetLE(UINT nBytes)
{
    FillBuffer(nBytes);
    ULONGLONG value = 0;
    for (UINT i = 0; i < nBytes; ++i)
        value |= (ULONGLONG)m_buffer[m_nBufCur + i] << (8 * i);
    m_nBufCur += nBytes;
    return value;
}

CArchive& CArchive::operator<<(float f)
{
    DWORD bits;
    // Copies the bit pattern, so the value comes back exactly, with no numeric conversion.
    std::memcpy(&bits, &f, sizeof(bits));
    return PutLE(bits, 4);
}

CArchive& CArchive::operator<<(double d)
{
    ULONGLONG bits;
    std::memcpy(&bits, &d, sizeof(bits));
    return PutLE(bits, 8);
}

CArchive& CArchive::operator>>(float& f)
{
    const DWORD bits = (DWORD)GetLE(4);
    std::memcpy(&f, &bits, sizeof(f));
    return *this;
}

CArchive& CArchive::operator>>(double& d)
{
    const ULONGLONG bits = GetLE(8);
    std::memcpy(&d, &bits, sizeof(d));
    return *this;
}

DWORD_PTR CArchive::ReadCount()
{
    WORD wCount;
    *this >> wCount;
    // The highest value of each width means that the next wider one follows.
    if (wCount != 0xFFFF)
        return wCount;
    DWORD dwCount;
    *this >> dwCount;
    if (dwCount != 0xFFFFFFFF)
        return dwCount;
    ULONGLONG qwCount;
    *this >> qwCount;
    return (DWORD_PTR)qwCount;
}

void CArchive::WriteCount(DWORD_PTR dwCount)
{
    // 65534 still fits the WORD. 65535 is the marker itself, so it goes out as 0xFFFF followed by
    // a DWORD of 65535.
    if (dwCount < 0xFFFF)
    {
        *this << (WORD)dwCount;
        return;
    }
    *this << (WORD)0xFFFF;
    if (dwCount < 0xFFFFFFFF)
    {
        *this << (DWORD)dwCount;
        return;
    }
    *this << (DWORD)0xFFFFFFFF;
    *this << (ULONGLONG)dwCount;
}

// --- strings ---------------------------------------------------------------------------------

namespace
{

// The length prefix of a string; bWide is set by the UTF-16 marker.
ULONGLONG ReadStringLength(CArchive& ar, bool& bWide)
{
    bWide = false;
    BYTE bLength;
    ar >> bLength;
    if (bLength < 0xFF)
        return bLength;
    WORD wLength;
    ar >> wLength;
    // This value marks UTF-16 text, and the length starts over from a BYTE: FF FE FF 05 announces
    // five UTF-16 units.
    if (wLength == 0xFFFE)
    {
        bWide = true;
        ar >> bLength;
        if (bLength < 0xFF)
            return bLength;
        // After the marker, 0xFFFE has no special meaning and is a length of 65534.
        ar >> wLength;
    }
    if (wLength < 0xFFFF)
        return wLength;
    DWORD dwLength;
    ar >> dwLength;
    if (dwLength < 0xFFFFFFFF)
        return dwLength;
    ULONGLONG qwLength;
    ar >> qwLength;
    return qwLength;
}

void WriteStringLength(CArchive& ar, ULONGLONG nLength)
{
    if (nLength < 0xFF)
    {
        ar << (BYTE)nLength;
        return;
    }
    ar << (BYTE)0xFF;
    // Stops one short of 0xFFFE, which the reader would take for the UTF-16 marker. A length of
    // 65534 therefore uses the DWORD form, while 255 is FF and a WORD.
    if (nLength < 0xFFFE)
    {
        ar << (WORD)nLength;
        return;
    }
    ar << (WORD)0xFFFF;
    if (nLength < 0xFFFFFFFF)
    {
        ar << (DWORD)nLength;
        return;
    }
    ar << (DWORD)0xFFFFFFFF;
    ar << (ULONGLONG)nLength;
}

} // namespace

CArchive& AFXAPI operator<<(CArchive& ar, const CString& string)
{
    // No marker is written, so the text reads back as single bytes. The length comes from the
    // string object, so embedded null characters survive.
    WriteStringLength(ar, (ULONGLONG)string.GetLength());
    ar.Write(string.GetString(), (UINT)string.GetLength());
    return ar;
}

CArchive& AFXAPI operator>>(CArchive& ar, CString& string)
{
    bool bWide;
    const ULONGLONG nLength = ReadStringLength(ar, bWide);
    const ULONGLONG nBytes = bWide ? nLength * 2 : nLength;
    // nLength is tested as well because doubling can wrap: 0x8000000000000000 units would give 0
    // bytes and pass the second test.
    if (nLength > 0x7FFFFFFF || nBytes > 0x7FFFFFFF)
        AfxThrowArchiveException(CArchiveException::genericException,
                                 ar.GetFile() ? (LPCTSTR)ar.GetFile()->GetFilePath() : nullptr);
    // Refuses a length beyond the remaining data before any memory is taken for it.
    if (nBytes > ar.GetBytesLeft())
        AfxThrowArchiveException(CArchiveException::endOfFile,
                                 ar.GetFile() ? (LPCTSTR)ar.GetFile()->GetFilePath() : nullptr);
    std::string bytes;
    while (bytes.size() < nBytes)
    {
        const size_t nOld = bytes.size();
        // 150000 bytes arrive as 65536, 65536 and 18928.
        const UINT nStep = (UINT)std::min<ULONGLONG>(nBytes - nOld, nReadChunk);
        bytes.resize(nOld + nStep);
        ar.EnsureRead(bytes.data() + nOld, nStep);
    }
    if (!bWide)
    {
        string = CString(bytes);
        return ar;
    }
    // nBytes was doubled from the unit count, so it is even and no odd byte is left over.
    std::u16string utf16(bytes.size() / 2, u'\0');
    for (size_t i = 0; i < utf16.size(); ++i)
        utf16[i] = (char16_t)((BYTE)bytes[2 * i] | ((BYTE)bytes[2 * i + 1] << 8));
    string = CString(plat::Utf16ToWide(utf16).c_str());
    return ar;
}

void CArchive::WriteString(LPCTSTR lpsz)
{
    if (!lpsz)
        AfxThrowInvalidArgException();
    // Neither length nor terminator is stored; ReadString finds the end only by a line feed that
    // the caller writes.
    Write(lpsz, (UINT)std::strlen(lpsz));
}

BOOL CArchive::ReadString(CString& rString)
{
    rString.Empty();
    char ch;
    // FALSE means that no byte was left. An empty line still answers TRUE, with an empty string.
    if (Read(&ch, 1) == 0)
        return FALSE;
    do
    {
        if (ch == '\n')
            break;
        rString += ch;
    } while (Read(&ch, 1) == 1);
    // Drops one carriage return, so lines ending in CR LF and in LF read alike.
    if (rString.GetLength() > 0 && rString[rString.GetLength() - 1] == '\r')
        rString.Delete(rString.GetLength() - 1);
    return TRUE;
}

LPTSTR CArchive::ReadString(LPTSTR lpsz, UINT nMax)
{
    if (!lpsz || nMax == 0)
        AfxThrowInvalidArgException();
    UINT nLength = 0;
    char ch;
    // One place is kept for the terminator. A line of nMax characters or more is split, and the
    // next call goes on with the rest.
    while (nLength + 1 < nMax && Read(&ch, 1) == 1)
    {
        if (ch == '\n')
            break;
        lpsz[nLength++] = ch;
    }
    if (nLength > 0 && lpsz[nLength - 1] == '\r')
        --nLength;
    lpsz[nLength] = '\0';
    return lpsz;
}

CArchive& AFXAPI operator<<(CArchive& ar, const COleDateTime& dateSrc)
{
    return ar << (LONG)dateSrc.m_status << dateSrc.m_dt;
}

CArchive& AFXAPI operator>>(CArchive& ar, COleDateTime& dateSrc)
{
    // Read into locals first, so dateSrc keeps its old value if the data ends early.
    LONG nStatus;
    double dt;
    ar >> nStatus >> dt;
    dateSrc.m_status = (COleDateTime::DateTimeStatus)nStatus;
    dateSrc.m_dt = dt;
    return ar;
}

CArchive& AFXAPI operator<<(CArchive& ar, const CY& cySrc)
{
    // Low half first, which gives the same bytes as the whole 64-bit value in little-endian order.
    return ar << (DWORD)cySrc.Lo << (LONG)cySrc.Hi;
}

CArchive& AFXAPI operator>>(CArchive& ar, CY& cySrc)
{
    DWORD dwLo;
    LONG nHi;
    ar >> dwLo >> nHi;
    cySrc.Lo = dwLo;
    cySrc.Hi = nHi;
    return ar;
}

CArchive& AFXAPI operator<<(CArchive& ar, const POINT& point)
{
    // The order of the fields is the format, so a change here needs the same change in the reader.
    return ar << point.x << point.y;
}

CArchive& AFXAPI operator>>(CArchive& ar, POINT& point)
{
    return ar >> point.x >> point.y;
}

CArchive& AFXAPI operator<<(CArchive& ar, const SIZE& size)
{
    return ar << size.cx << size.cy;
}

CArchive& AFXAPI operator>>(CArchive& ar, SIZE& size)
{
    return ar >> size.cx >> size.cy;
}

CArchive& AFXAPI operator<<(CArchive& ar, const RECT& rect)
{
    return ar << rect.left << rect.top << rect.right << rect.bottom;
}

CArchive& AFXAPI operator>>(CArchive& ar, RECT& rect)
{
    return ar >> rect.left >> rect.top >> rect.right >> rect.bottom;
}

// --- classes and objects ---------------------------------------------------------------------

void CRuntimeClass::Store(CArchive& ar) const
{
    // The record is schema, name length and name without a terminator. The cast to WORD keeps only
    // the low 16 bits of the schema.
    const WORD nLength = (WORD)std::strlen(m_lpszClassName);
    ar << (WORD)m_wSchema << nLength;
    ar.Write(m_lpszClassName, nLength);
}

CRuntimeClass* PASCAL CRuntimeClass::Load(CArchive& ar, UINT* pwSchemaNum)
{
    WORD wSchema;
    WORD nLength;
    ar >> wSchema >> nLength;
    *pwSchemaNum = wSchema;
    // Class names are short; a longer one is not a class record.
    char szClassName[64];
    // At most 63 characters leave room for the terminator. ReadClass turns the null answer into a
    // badClass exception.
    if (nLength >= sizeof(szClassName))
        return nullptr;
    ar.EnsureRead(szClassName, nLength);
    szClassName[nLength] = '\0';
    return FromName(szClassName);
}

void CArchive::WriteTag(DWORD nIndex, DWORD dwBigFlag, WORD wSmallFlag)
{
    // 0x7FFE is the last index that fits a word; as a class it gives 0xFFFE, just below the
    // new-class tag. Class index 0x7FFF goes out as 0x7FFF and then the DWORD 0x80007FFF.
    if (nIndex < wBigObjectTag)
        *this << (WORD)(wSmallFlag | nIndex);
    else
        *this << wBigObjectTag << (DWORD)(dwBigFlag | nIndex);
}

void CArchive::WriteClass(const CRuntimeClass* pClassRef)
{
    CheckStoring();
    if (!pClassRef || pClassRef->m_wSchema == 0xFFFF)
        AfxThrowNotSupportedException(); // not a serialisable class
    const auto it = m_storeMap.find(pClassRef);
    if (it != m_storeMap.end())
    {
        WriteTag(it->second, dwBigClassTag, wClassTag);
        return;
    }
    *this << wNewClassTag;
    pClassRef->Store(*this);
    if (m_nMapCount >= nMaxMapCount)
        Throw(CArchiveException::badIndex);
    // The class takes an index of its own, as it does in ReadClass, so an object of a new class
    // uses up two.
    m_storeMap[pClassRef] = m_nMapCount++;
}

void CArchive::WriteObject(const CObject* pOb)
{
    CheckStoring();
    if (!pOb)
    {
        *this << wNullTag;
        return;
    }
    // Objects are known by address, so they must stay alive while the archive is storing. A new
    // object at a freed address would be written as a reference to the old one.
    const auto it = m_storeMap.find(pOb);
    if (it != m_storeMap.end())
    {
        WriteTag(it->second, 0, 0);
        return;
    }
    WriteClass(pOb->GetRuntimeClass());
    if (m_nMapCount >= nMaxMapCount)
        Throw(CArchiveException::badIndex);
    // Numbered before Serialize, so a member that points back here is written as a reference and
    // the recursion ends.
    m_storeMap[pOb] = m_nMapCount++;
    // Serialize writes through a non-const object, as the framework always has.
    const_cast<CObject*>(pOb)->Serialize(*this);
}

void CArchive::AddMapSlot(const LoadSlot& slot)
{
    // The first class read thus gets slot 1, its object slot 2 and a second object of that class
    // slot 3.
    if (m_loadMap.empty())
        m_loadMap.push_back({nullptr, nullptr}); // index 0: the null object
    if (m_nMapCount >= nMaxMapCount)
        Throw(CArchiveException::badIndex);
    m_loadMap.push_back(slot);
    ++m_nMapCount;
}

// Gives an index to an object that does not pass through WriteObject or ReadObject, so later
// references can find it. Storing and loading code must call it at the same point, or the indexes
// after it no longer match.
void CArchive::MapObject(const CObject* pOb)
{
    if (IsStoring())
    {
        if (pOb)
        {
            if (m_nMapCount >= nMaxMapCount)
                Throw(CArchiveException::badIndex);
            m_storeMap[pOb] = m_nMapCount++;
        }
        return;
    }
    AddMapSlot({nullptr, const_cast<CObject*>(pOb)});
}

// Answers the class of the next record, or null with the index in pObTag when the record refers to
// an object or to null.
CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* pClassRefRequested, UINT* pSchema, DWORD* pObTag)
{
    CheckLoading();
    if (pClassRefRequested && pClassRefRequested->m_wSchema == 0xFFFF)
        AfxThrowNotSupportedException();
    if (m_loadMap.empty())
        m_loadMap.push_back({nullptr, nullptr});

    WORD wTag;
    *this >> wTag;
    // Both forms of a tag end up in the DWORD layout: 0x8005 becomes 0x80000005 and 0x0005 stays
    // 5.
    DWORD obTag;
    if (wTag == wBigObjectTag)
        *this >> obTag;
    else
        obTag = ((DWORD)(wTag & wClassTag) << 16) | (wTag & ~wClassTag);

    if (!(obTag & dwBigClassTag))
    {
        // An object reference where a class was asked for.
        if (!pObTag)
            Throw(CArchiveException::badIndex);
        *pObTag = obTag;
        return nullptr;
    }

    CRuntimeClass* pClassRef;
    UINT nSchema;
    // The word itself has to be tested, because obTag is 0x80007FFF both for a new class and for a
    // reference to class index 0x7FFF.
    if (wTag == wNewClassTag)
    {
        pClassRef = CRuntimeClass::Load(*this, &nSchema);
        // Only serialisable classes may be made from an archive.
        if (!pClassRef || pClassRef->m_wSchema == 0xFFFF)
            Throw(CArchiveException::badClass);
        if ((pClassRef->m_wSchema & ~VERSIONABLE_SCHEMA) != nSchema)
        {
            if (!(pClassRef->m_wSchema & VERSIONABLE_SCHEMA))
                Throw(CArchiveException::badSchema);
            // Later tags of this class carry only its index, so the schema from the data is
            // remembered for them.
            m_versionedSchemas[pClassRef] = nSchema;
        }
        AddMapSlot({pClassRef, nullptr});
    }
    else
    {
        const DWORD nClassIndex = obTag & ~dwBigClassTag;
        // The index comes from the data, so it must be in range and name a slot that holds a
        // class, not an object.
        if (nClassIndex == 0 || nClassIndex >= m_loadMap.size() || !m_loadMap[nClassIndex].pClass)
            Throw(CArchiveException::badIndex);
        pClassRef = m_loadMap[nClassIndex].pClass;
        const auto it = m_versionedSchemas.find(pClassRef);
        nSchema = it != m_versionedSchemas.end() ? it->second : (pClassRef->m_wSchema & ~VERSIONABLE_SCHEMA);
    }

    if (pClassRefRequested && !pClassRef->IsDerivedFrom(pClassRefRequested))
        Throw(CArchiveException::badClass);
    // Without pSchema the number waits in m_nObjectSchema for GetObjectSchema.
    if (pSchema)
        *pSchema = nSchema;
    else
        m_nObjectSchema = nSchema;
    if (pObTag)
        *pObTag = obTag;
    return pClassRef;
}

// Loading passes no pObTag, so an object reference at this place throws badIndex.
void CArchive::SerializeClass(const CRuntimeClass* pClassRef)
{
    if (IsStoring())
        WriteClass(pClassRef);
    else
        ReadClass(pClassRef);
}

CObject* CArchive::ReadObject(const CRuntimeClass* pClassRefRequested)
{
    UINT nSchema;
    DWORD obTag;
    CRuntimeClass* pClassRef = ReadClass(pClassRefRequested, &nSchema, &obTag);
    if (!pClassRef)
    {
        // A reference to an object read before (0: null). A slot that holds a class is no object.
        if (obTag >= m_loadMap.size() || (obTag != 0 && m_loadMap[obTag].pClass))
            Throw(CArchiveException::badIndex);
        // Slot 0 holds a null object, so a null tag needs no case of its own.
        CObject* pOb = m_loadMap[obTag].pObject;
        if (pOb && pClassRefRequested && !pOb->IsKindOf(pClassRefRequested))
            Throw(CArchiveException::badClass);
        return pOb;
    }

    CObject* pOb = pClassRef->CreateObject();
    if (!pOb)
        Throw(CArchiveException::badClass); // a class that cannot be made by name
    // Deletes the object if mapping or reading it throws; on success the caller takes it over.
    std::unique_ptr<CObject> guard(pOb);
    // Mapped before it is read, so that its own members can refer back to it.
    const size_t nSlot = m_loadMap.size();
    AddMapSlot({nullptr, pOb});
    // Objects nested in this one set the schema for themselves, so the outer object's value is put
    // back after each of them, on failure too.
    const UINT nSchemaSave = m_nObjectSchema;
    m_nObjectSchema = nSchema;
    try
    {
        pOb->Serialize(*this);
    }
    catch (...)
    {
        m_loadMap[nSlot].pObject = nullptr; // no later reference may reach the deleted object
        m_nObjectSchema = nSchemaSave;
        throw;
    }
    m_nObjectSchema = nSchemaSave;
    return guard.release();
}

// The archive back end of property exchange: values in call order, without keys.
#include "toolkit/common/persistence/XTPPropExchange.h"

#include <algorithm>
#include <cstdlib>

IMPLEMENT_DYNAMIC(CXTPPropExchangeArchive, CXTPPropExchange)

namespace
{

// Stores *pValue, or loads into it only once the whole value has arrived.
template <class T, class Stored = T>
void Exchange(CArchive& ar, void* pvProp)
{
    // The cast is unchecked, so pvProp must really point at a T. Stored is the form the value
    // takes in the stream, which may differ from T.
    T& value = *static_cast<T*>(pvProp);
    if (ar.IsStoring())
    {
        ar << (Stored)value;
        return;
    }
    Stored read;
    ar >> read;
    value = (T)read;
}

} // namespace

CXTPPropExchangeArchive::CXTPPropExchangeArchive(CArchive& ar) : m_pArchive(&ar)
{
    // The blob, class and schema methods branch on this copy of the direction, while Exchange asks
    // the archive itself.
    m_bLoading = ar.IsLoading();
}

// Throws endOfFile when fewer than nBytes remain, so that a count read from the stream can be
// tested before anything is allocated or skipped on its account.
void CXTPPropExchangeArchive::CheckBytesLeft(ULONGLONG nBytes)
{
    if (nBytes > m_pArchive->GetBytesLeft())
    {
        CFile* pFile = m_pArchive->GetFile();
        AfxThrowArchiveException(CArchiveException::endOfFile, pFile ? (LPCTSTR)pFile->GetFilePath() : nullptr);
    }
}

BOOL CXTPPropExchangeArchive::ExchangeProp(LPCTSTR, VARTYPE vtProp, void* pvProp, const void*)
{
    if (!OnBeforeExchange() || !pvProp)
        return FALSE;
    CArchive& ar = *m_pArchive;
    switch (vtProp)
    {
    case VT_I2:
        Exchange<SHORT>(ar, pvProp);
        return TRUE;
    case VT_I4:
        Exchange<LONG>(ar, pvProp);
        return TRUE;
    case VT_R4:
        Exchange<float>(ar, pvProp);
        return TRUE;
    case VT_R8:
        Exchange<double>(ar, pvProp);
        return TRUE;
    case VT_CY:
        Exchange<CY>(ar, pvProp);
        return TRUE;
    case VT_DATE:
        Exchange<COleDateTime>(ar, pvProp);
        return TRUE;
    case VT_BOOL:
        // BOOL travels as a LONG and its number is kept: a value of 5 loads as 5, not as TRUE.
        Exchange<BOOL, LONG>(ar, pvProp);
        return TRUE;
    case VT_UI1:
        Exchange<BYTE>(ar, pvProp);
        return TRUE;
    case VT_LPSTR:
        Exchange<CString>(ar, pvProp);
        return TRUE;
    case XTP_VT_RECT:
        Exchange<RECT>(ar, pvProp);
        return TRUE;
    case XTP_VT_SIZE:
        Exchange<SIZE>(ar, pvProp);
        return TRUE;
    default:
        // Variants included: the stream has no encoding for them.
        return FALSE;
    }
}

// The stream holds a count, then that many bytes. When loading, a null pData asks for a malloc'd
// buffer, which the caller must release with free. Otherwise nBytes gives the capacity of the
// caller's buffer on entry and the loaded size on success.
BOOL CXTPPropExchangeArchive::ExchangeBlobProp(LPCTSTR, BYTE*& pData, DWORD& nBytes)
{
    if (!OnBeforeExchange())
        return FALSE;
    CArchive& ar = *m_pArchive;
    if (!m_bLoading)
    {
        // Refused before the count goes out, since a count without its bytes would misalign every
        // later value.
        if (!pData && nBytes != 0)
            return FALSE;
        WriteCount(nBytes);
        ar.Write(pData, nBytes);
        return TRUE;
    }

    const DWORD nCount = ReadCount();
    // Must precede malloc: a damaged count of 3,000,000,000 with 100 bytes left throws here
    // instead of requesting that much memory.
    CheckBytesLeft(nCount);
    if (!pData)
    {
        // An empty blob still gets one byte, because malloc(0) may return null and would then pass
        // for a lack of memory.
        auto* pNew = static_cast<BYTE*>(std::malloc(nCount ? nCount : 1));
        if (!pNew)
            AfxThrowMemoryException();
        if (ar.Read(pNew, nCount) != nCount)
        {
            std::free(pNew);
            return FALSE;
        }
        pData = pNew;
        nBytes = nCount;
        return TRUE;
    }
    if (nBytes < nCount)
    {
        // Refused, but read past, so the values after it still line up.
        BYTE skip[512];
        for (DWORD nLeft = nCount; nLeft > 0;)
        {
            // A refused blob of 1200 bytes is skipped in steps of 512, 512 and 176.
            const UINT nStep = std::min<DWORD>(nLeft, sizeof(skip));
            ar.EnsureRead(skip, nStep);
            nLeft -= nStep;
        }
        return FALSE;
    }
    if (ar.Read(pData, nCount) != nCount)
        return FALSE;
    nBytes = nCount;
    return TRUE;
}

// When loading, pClass and m_nSchema change only after a class was read; m_nSchema then holds the
// schema number stored with that class.
BOOL CXTPPropExchangeArchive::ExchangeRuntimeClass(LPCTSTR, CRuntimeClass*& pClass, CRuntimeClass* pDefaultClass)
{
    if (!OnBeforeExchange())
        return FALSE;
    if (!m_bLoading)
    {
        if (!pClass)
            return FALSE;
        m_pArchive->WriteClass(pClass);
        return TRUE;
    }
    // An unknown class, or one that is not a pDefaultClass, throws badClass.
    UINT nSchema = 0;
    CRuntimeClass* pRead = m_pArchive->ReadClass(pDefaultClass, &nSchema);
    if (!pRead)
        return FALSE;
    pClass = pRead;
    m_nSchema = nSchema;
    return TRUE;
}

BOOL CXTPPropExchangeArchive::ExchangeObjectInstance(CObject*& pObject, CRuntimeClass* pObjectRuntime)
{
    if (!CXTPPropExchange::ExchangeObjectInstance(pObject, pObjectRuntime))
        return FALSE;
    // As the archive maps the objects it serialises itself, so later references to this one resolve.
    m_pArchive->MapObject(pObject);
    return TRUE;
}

CArchive* CXTPPropExchangeArchive::GetArchive(LPCTSTR)
{
    return OnBeforeExchange() ? m_pArchive : nullptr;
}

void CXTPPropExchangeArchive::ReleaseArchive(LPCTSTR, CArchive*)
{
    // The archive is the caller's.
}

// The new exchanger wraps the same CArchive, so it shares the stream position with this one.
// Section values must therefore be loaded at the same point in the sequence at which they were
// stored. No pointer to the section is kept here.
CXTPPropExchange* CXTPPropExchangeArchive::GetSection(LPCTSTR)
{
    // Nothing is written for a section: its values follow in the stream.
    auto* pSection = new CXTPPropExchangeArchive(*m_pArchive);
    pSection->InheritFrom(this);
    return pSection;
}

// Counts below 0xFFFF take one WORD. Larger ones take the WORD 0xFFFF and then a DWORD, so 500
// uses two bytes and 70000 uses six. The count 65535 itself needs the long form, because as a WORD
// it would read back as the marker.
void CXTPPropExchangeArchive::WriteCount(DWORD dwCount)
{
    if (!OnBeforeExchange())
        return;
    if (dwCount < 0xFFFF)
    {
        *m_pArchive << (WORD)dwCount;
        return;
    }
    *m_pArchive << (WORD)0xFFFF << dwCount;
}

// Reverses WriteCount. A refused exchange also gives 0, which the caller can't tell from a stored
// count of zero.
DWORD CXTPPropExchangeArchive::ReadCount()
{
    if (!OnBeforeExchange())
        return 0;
    WORD wCount;
    *m_pArchive >> wCount;
    if (wCount != 0xFFFF)
        return wCount;
    DWORD dwCount;
    *m_pArchive >> dwCount;
    return dwCount;
}

// Writes the bytes with no count before them, so the reader must know nCount from elsewhere.
void CXTPPropExchangeArchive::Write(LPCTSTR, const void* lpBuf, UINT nCount)
{
    if (OnBeforeExchange())
        m_pArchive->Write(lpBuf, nCount);
}

UINT CXTPPropExchangeArchive::Read(LPCTSTR, void* lpBuf, UINT nCount)
{
    return OnBeforeExchange() ? m_pArchive->Read(lpBuf, nCount) : 0;
}

// Without keys, a value left out would make the loader take the next one in its place.
BOOL CXTPPropExchangeArchive::CanOmitDefaults() const
{
    return FALSE;
}

BOOL CXTPPropExchangeArchive::IsPositional() const
{
    return TRUE;
}

void CXTPPropExchangeArchive::ExchangeSchema()
{
    if (!OnBeforeExchange())
        return;
    CArchive& ar = *m_pArchive;
    if (!m_bLoading)
    {
        ar << XTP_SCHEMA_MARKER << (DWORD)m_nSchema;
        return;
    }
    DWORD dwMarker;
    // The marker is only peeked at, because a stream without one has its first value in these
    // bytes.
    if (!ar.PeekDWORD(dwMarker) || dwMarker != XTP_SCHEMA_MARKER)
    {
        m_nSchema = XTP_SCHEMA_NOMARKER; // nothing consumed: that word is the first value
        return;
    }
    DWORD dwSchema;
    // Reads the marker a second time to move past it, as peeking left the position unchanged.
    ar >> dwMarker >> dwSchema;
    m_nSchema = dwSchema;
}

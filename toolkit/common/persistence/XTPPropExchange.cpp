// The exchange's key-based default behaviours, the enumerator and the one-property functions.
#include "toolkit/common/persistence/XTPPropExchange.h"

#include <cstdlib>
#include <memory>

IMPLEMENT_DYNAMIC(CXTPPropExchange, CCmdTarget)

namespace
{

// A blob stored as text: each byte as two letters 'A' to 'P', the low half first.
CString EncodeBlob(const BYTE* pData, DWORD nBytes)
{
    CString str;
    LPSTR p = str.GetBuffer((int)nBytes * 2);
    for (DWORD i = 0; i < nBytes; ++i)
    {
        // The byte 0x2F becomes "PC": the low half 15 gives 'P', the high half 2 gives 'C'.
        p[2 * i] = (char)('A' + (pData[i] & 15));
        p[2 * i + 1] = (char)('A' + (pData[i] >> 4));
    }
    str.ReleaseBuffer((int)nBytes * 2);
    return str;
}

// Whether the text is a stored blob: pairs of letters 'A' to 'P'.
bool IsBlobText(const CString& str)
{
    // An empty text passes both tests and stands for a blob of no bytes.
    if (str.GetLength() % 2 != 0)
        return false;
    for (int i = 0; i < str.GetLength(); ++i)
        if (str[i] < 'A' || str[i] > 'P')
            return false;
    return true;
}

// The text must have passed IsBlobText, and pData must have room for half its length. "PC" gives
// 15 | (2 << 4), which is 0x2F again.
void DecodeBlob(const CString& str, BYTE* pData)
{
    for (int i = 0; i < str.GetLength() / 2; ++i)
        pData[i] = (BYTE)((str[2 * i] - 'A') | ((str[2 * i + 1] - 'A') << 4));
}

// The memory file under an archive that GetArchive made.
CMemFile* MemFileOf(CArchive* pArchive)
{
    // The cast is unchecked, so the archive must be one whose file is a CMemFile.
    return static_cast<CMemFile*>(pArchive->GetFile());
}

} // namespace

CXTPPropExchange::CXTPPropExchange() = default;

void CXTPPropExchange::InheritFrom(const CXTPPropExchange* pParent)
{
    // m_pContext and m_bExchanged are left out on purpose of the copy: a section starts with its
    // own values for both.
    m_pOwner = pParent->m_pOwner;
    m_bLoading = pParent->m_bLoading;
    m_nSchema = pParent->m_nSchema;
    m_bInheritedFlag = pParent->m_bInheritedFlag;
    m_bInheritedOption1 = pParent->m_bInheritedOption1;
    m_bInheritedOption2 = pParent->m_bInheritedOption2;
    m_bChildSection = TRUE;
}

BOOL CXTPPropExchange::ExchangeProp(LPCTSTR, VARTYPE, void*, const void*)
{
    return FALSE;
}

BOOL CXTPPropExchange::ExchangeBlobProp(LPCTSTR pszPropName, BYTE*& pData, DWORD& nBytes)
{
    if (!OnBeforeExchange())
        return FALSE;
    if (!m_bLoading)
    {
        // A null pointer is accepted only with a size of zero, which is stored as an empty text.
        if (!pData && nBytes != 0)
            return FALSE;
        CString str = EncodeBlob(pData, nBytes);
        return ExchangeProp(pszPropName, VT_LPSTR, &str);
    }

    CString str;
    if (!ExchangeProp(pszPropName, VT_LPSTR, &str) || !IsBlobText(str))
        return FALSE;
    const DWORD nCount = (DWORD)str.GetLength() / 2;
    if (!pData)
    {
        // malloc(0) may return null, so at least one byte is requested; null then always means
        // that memory ran out.
        auto* pNew = static_cast<BYTE*>(std::malloc(nCount ? nCount : 1));
        if (!pNew)
            AfxThrowMemoryException();
        DecodeBlob(str, pNew);
        // The caller's pointer is set only once the bytes are decoded, and from here the caller
        // has to free them.
        pData = pNew;
    }
    else if (nBytes < nCount)
    {
        // Both the buffer and nBytes stay as they were, so nBytes does not tell the caller the
        // size needed.
        return FALSE;
    }
    else
    {
        DecodeBlob(str, pData);
    }
    // A larger buffer is fine: with 10 bytes offered and 4 stored, the first 4 are filled and
    // nBytes becomes 4.
    nBytes = nCount;
    return TRUE;
}

BOOL CXTPPropExchange::ExchangeRuntimeClass(LPCTSTR pszPropName, CRuntimeClass*& pClass, CRuntimeClass* pDefaultClass)
{
    if (!OnBeforeExchange())
        return FALSE;
    // The default travels as a class name, since the property itself is exchanged as text.
    LPCTSTR pszDefault = pDefaultClass ? pDefaultClass->m_lpszClassName : nullptr;
    if (!m_bLoading)
    {
        if (!pClass)
            return FALSE;
        CString strName = pClass->m_lpszClassName;
        return ExchangeProp(pszPropName, VT_LPSTR, &strName, pszDefault);
    }

    CString strName;
    if (!ExchangeProp(pszPropName, VT_LPSTR, &strName, pszDefault))
        return FALSE;
    // A missing key gives the default class's name, hence the default class.
    CRuntimeClass* pFound =
        pDefaultClass && strName == pDefaultClass->m_lpszClassName ? pDefaultClass : CRuntimeClass::FromName(strName);
    // Without a default class there is nothing to check against, and whatever class FromName finds
    // is accepted.
    if (!pFound || (pDefaultClass && !pFound->IsDerivedFrom(pDefaultClass)))
        return FALSE;
    pClass = pFound;
    return TRUE;
}

BOOL CXTPPropExchange::ExchangeObjectInstance(CObject*& pObject, CRuntimeClass* pObjectRuntime)
{
    if (!OnBeforeExchange())
        return FALSE;
    if (!m_bLoading)
    {
        if (!pObject)
            return FALSE;
        CRuntimeClass* pClass = pObject->GetRuntimeClass();
        // Only the class is stored here; the object's own data has to be exchanged separately.
        return ExchangeRuntimeClass(_T("Class"), pClass, pObjectRuntime);
    }

    CRuntimeClass* pClass = nullptr;
    if (!ExchangeRuntimeClass(_T("Class"), pClass, pObjectRuntime) || !pClass)
        return FALSE;
    std::unique_ptr<CObject> pNew(pClass->CreateObject());
    // The object is checked again because an overriding ExchangeRuntimeClass may be unable to
    // check the class. On failure unique_ptr deletes it and pObject keeps its old value.
    if (!pNew || (pObjectRuntime && !pNew->IsKindOf(pObjectRuntime)))
        return FALSE;
    pObject = pNew.release();
    return TRUE;
}

CArchive* CXTPPropExchange::GetArchive(LPCTSTR pszPropName)
{
    if (!OnBeforeExchange())
        return nullptr;
    if (!m_bLoading)
    {
        // When storing, the archive writes to a growing memory file; nothing reaches the exchange
        // under pszPropName until ReleaseArchive.
        auto pFile = std::make_unique<CMemFile>(1024);
        auto* pArchive = new CArchive(pFile.get(), CArchive::store, 4096);
        // The unique_ptr frees the file if making the archive throws. After that the file belongs
        // with the archive, and ReleaseArchive deletes both.
        pFile.release();
        return pArchive;
    }

    // Starting from null makes ExchangeBlobProp allocate with malloc, which matches the free used
    // here and in ReleaseArchive.
    BYTE* pData = nullptr;
    DWORD nBytes = 0;
    if (!ExchangeBlobProp(pszPropName, pData, nBytes))
        return nullptr;
    // The file reads the blob in place; ReleaseArchive frees it.
    std::unique_ptr<BYTE, decltype(&std::free)> data(pData, &std::free);
    auto pFile = std::make_unique<CMemFile>(pData, (UINT)nBytes);
    auto* pArchive = new CArchive(pFile.get(), CArchive::load, 4096);
    pFile.release();
    data.release();
    return pArchive;
}

// Undoes GetArchive in both directions and, when storing, passes the collected bytes to
// ExchangeBlobProp. The archive, its file and the buffer are gone afterwards, so the caller must
// not touch the archive again.
void CXTPPropExchange::ReleaseArchive(LPCTSTR pszPropName, CArchive* pArchive)
{
    if (!pArchive)
        return;
    std::unique_ptr<CArchive> archive(pArchive);
    std::unique_ptr<CMemFile> file(MemFileOf(pArchive));
    // The archive holds back up to 4096 bytes in its own buffer; without the flush the length and
    // the detached data would lack them.
    if (!m_bLoading)
        archive->Flush();
    DWORD nBytes = (DWORD)file->GetLength();
    // Detach takes the buffer from the file, so it is freed here once: the written bytes when
    // storing, the blob from GetArchive when loading.
    std::unique_ptr<BYTE, decltype(&std::free)> data(file->Detach(), &std::free);
    // Locals are destroyed in reverse order, so the file goes before the archive. Abort cuts the
    // archive off from the file first, and its destructor then has no file to close.
    archive->Abort();
    if (!m_bLoading)
    {
        BYTE* pData = data.get();
        ExchangeBlobProp(pszPropName, pData, nBytes);
    }
}

CXTPPropExchange* CXTPPropExchange::GetSection(LPCTSTR)
{
    // With no sections here, an enumerator over this exchange gives null for its items unless a
    // back end overrides this.
    return nullptr;
}

void CXTPPropExchange::SetInheritedFlag()
{
    m_bInheritedFlag = TRUE;
}

void CXTPPropExchange::WriteCount(DWORD dwCount)
{
    // The count travels as a signed 32-bit value; ReadCount casts it back, so large counts keep
    // their bits.
    LONG nCount = (LONG)dwCount;
    XTPPropExchangeLong(this, _T("Count"), &nCount, 0);
}

DWORD CXTPPropExchange::ReadCount()
{
    // Zero is both the default for a missing key and what remains when the exchange fails, so
    // either reads as an empty list.
    LONG nCount = 0;
    XTPPropExchangeLong(this, _T("Count"), &nCount, 0);
    return (DWORD)nCount;
}

// The direction comes from m_bLoading, not from the method called, so this is for a storing
// exchange.
void CXTPPropExchange::Write(LPCTSTR pszPropName, const void* lpBuf, UINT nCount)
{
    // Storing only reads the buffer.
    BYTE* pData = static_cast<BYTE*>(const_cast<void*>(lpBuf));
    DWORD nBytes = nCount;
    ExchangeBlobProp(pszPropName, pData, nBytes);
}

UINT CXTPPropExchange::Read(LPCTSTR pszPropName, void* lpBuf, UINT nCount)
{
    // A null pointer would make ExchangeBlobProp allocate a buffer that the caller never learns
    // of.
    if (!lpBuf)
        return 0;
    BYTE* pData = static_cast<BYTE*>(lpBuf);
    DWORD nBytes = nCount;
    return ExchangeBlobProp(pszPropName, pData, nBytes) ? nBytes : 0;
}

BOOL CXTPPropExchange::CanOmitDefaults() const
{
    return TRUE;
}

BOOL CXTPPropExchange::IsPositional() const
{
    return FALSE;
}

BOOL CXTPPropExchange::OnBeforeExchange()
{
    // One operation may come here more than once: ExchangeObjectInstance calls it, then again
    // through ExchangeRuntimeClass. An override has to bear repeated calls.
    m_bExchanged = TRUE;
    return TRUE;
}

CXTPPropExchangeEnumerator* CXTPPropExchange::GetEnumerator(LPCTSTR lpszSection)
{
    return new CXTPPropExchangeEnumerator(this, lpszSection);
}

void CXTPPropExchange::ExchangeSchema()
{
    LONG nSchema = (LONG)m_nSchema;
    // Loading data that has no "Schema" key gives 32, not the 33 that m_nSchema starts with. If
    // the exchange answers FALSE, m_nSchema is unchanged.
    if (XTPPropExchangeLong(this, _T("Schema"), &nSchema, (LONG)XTP_SCHEMA_KEYED_DEFAULT))
        m_nSchema = (UINT)nSchema;
}

// --- enumerator ------------------------------------------------------------------------------

CXTPPropExchangeEnumerator::CXTPPropExchangeEnumerator(CXTPPropExchange* pContainer, LPCTSTR lpszSection)
    : m_pContainer(pContainer), m_strSectionName(lpszSection)
{
}

// The position is no pointer but the item's number counted from 1, cast to POSITION, so that null
// can mean the end. The count kept here is what GetNext compares against, hence this call comes
// first.
POSITION CXTPPropExchangeEnumerator::GetPosition(DWORD dwCount, BOOL bCompactMode)
{
    m_nCount = dwCount;
    if (!m_pContainer)
        return nullptr;
    if (!bCompactMode)
    {
        // Starting from dwCount serves both directions: storing writes it, loading replaces it.
        LONG nCount = (LONG)m_nCount;
        XTPPropExchangeLong(m_pContainer, _T("Count"), &nCount, 0);
        m_nCount = (DWORD)nCount;
    }
    else if (m_pContainer->IsLoading())
    {
        m_nCount = m_pContainer->ReadCount();
    }
    else
    {
        m_pContainer->WriteCount(m_nCount);
    }
    return m_nCount ? reinterpret_cast<POSITION>(1) : nullptr;
}

// With a count of 2, position 1 gives the section prefix0 and moves to 2; position 2 gives prefix1
// and, as 3 exceeds 2, sets pos to null. pos must not be null on entry, as the item index would
// become -1.
CXTPPropExchange* CXTPPropExchangeEnumerator::GetNext(POSITION& pos)
{
    const DWORD nItem = (DWORD) reinterpret_cast<UINT_PTR>(pos);
    CString strSection;
    strSection.Format(_T("%s%i"), (LPCTSTR)m_strSectionName, (int)(nItem - 1));
    // The section may be null while pos still moves on, so a loop has to test each section before
    // using it.
    CXTPPropExchange* pSection = m_pContainer ? m_pContainer->GetSection(strSection) : nullptr;
    pos = nItem + 1 > m_nCount ? nullptr : reinterpret_cast<POSITION>((UINT_PTR)nItem + 1);
    return pSection;
}

// --- one property at a time ------------------------------------------------------------------

BOOL XTPPropExchangeLong(CXTPPropExchange* pPX, LPCTSTR pszPropName, LONG* pValue, LONG nDefault)
{
    // The default is passed by the address of a parameter, which is valid only during the call.
    return pPX ? pPX->ExchangeProp(pszPropName, VT_I4, pValue, &nDefault) : FALSE;
}

BOOL XTPPropExchangeLongNoDefault(CXTPPropExchange* pPX, LPCTSTR pszPropName, LONG* pValue)
{
    // No default is passed, so what a missing key does is up to the back end.
    return pPX ? pPX->ExchangeProp(pszPropName, VT_I4, pValue) : FALSE;
}

BOOL XTPPropExchangeBool(CXTPPropExchange* pPX, LPCTSTR pszPropName, BOOL* pValue, BOOL bDefault)
{
    // The value behind VT_BOOL is a 32-bit BOOL here, not the 16-bit VARIANT_BOOL of a VARIANT.
    return pPX ? pPX->ExchangeProp(pszPropName, VT_BOOL, pValue, &bDefault) : FALSE;
}

BOOL XTPPropExchangeString(CXTPPropExchange* pPX, LPCTSTR pszPropName, CString* pValue, LPCTSTR pszDefault)
{
    // The two pointers differ in kind: pValue is a CString object, while the default is plain
    // characters.
    return pPX ? pPX->ExchangeProp(pszPropName, VT_LPSTR, pValue, pszDefault) : FALSE;
}

BOOL XTPPropExchangeStringNoDefault(CXTPPropExchange* pPX, LPCTSTR pszPropName, CString* pValue)
{
    return pPX ? pPX->ExchangeProp(pszPropName, VT_LPSTR, pValue) : FALSE;
}

BOOL XTPPropExchangeRect(CXTPPropExchange* pPX, LPCTSTR pszPropName, RECT* pValue, const RECT& rcDefault)
{
    return pPX ? pPX->ExchangeProp(pszPropName, XTP_VT_RECT, pValue, &rcDefault) : FALSE;
}

BOOL XTPPropExchangeSize(CXTPPropExchange* pPX, LPCTSTR pszPropName, SIZE* pValue, const SIZE& szDefault)
{
    return pPX ? pPX->ExchangeProp(pszPropName, XTP_VT_SIZE, pValue, &szDefault) : FALSE;
}

BOOL XTPPropExchangeRuntimeClass(CXTPPropExchange* pPX, LPCTSTR pszPropName, CRuntimeClass*& pClass,
                                 CRuntimeClass* pDefaultClass)
{
    return pPX ? pPX->ExchangeRuntimeClass(pszPropName, pClass, pDefaultClass) : FALSE;
}

BOOL XTPPropExchangeBlob(CXTPPropExchange* pPX, LPCTSTR pszPropName, BYTE*& pData, DWORD& nBytes)
{
    return pPX ? pPX->ExchangeBlobProp(pszPropName, pData, nBytes) : FALSE;
}

BOOL XTPPropExchangeSerialize(CXTPPropExchange* pPX, LPCTSTR pszPropName, CObject* pObject)
{
    if (!pPX || !pObject)
        return FALSE;
    CArchive* pArchive = pPX->GetArchive(pszPropName);
    // Null covers a missing key when loading; the object is then left untouched.
    if (!pArchive)
        return FALSE;
    try
    {
        pObject->Serialize(*pArchive);
    }
    catch (...)
    {
        // The archive is given back on an exception too, since nothing else frees it and its file;
        // the exception then goes on to the caller.
        pPX->ReleaseArchive(pszPropName, pArchive);
        throw;
    }
    pPX->ReleaseArchive(pszPropName, pArchive);
    return TRUE;
}

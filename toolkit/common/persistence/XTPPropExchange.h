// Property exchange: the toolkit's one persistence mechanism. An object's DoPropExchange makes one
// typed call per property, each with a key and a default, on a CXTPPropExchange; the same code
// stores and loads. Nested objects and lists go into sections; every exchange carries a schema that
// the exchanging code tests before it touches properties added in later versions.
//
// CXTPPropExchange has key-based default behaviours for back ends that store by key.
// CXTPPropExchangeArchive, the one back end, writes the values to a framework archive in call order
// without keys, after a marker and the schema; that stream is the stored format of command-bar
// layouts and icon sets:
//
//   VT_I2 2 bytes, VT_I4 4, VT_R4 4, VT_R8 8, VT_CY two 32-bit words (low first), VT_DATE a 32-bit
//   status and the date as a double, VT_BOOL 4 (a 32-bit BOOL), VT_UI1 1, VT_LPSTR the archive's
//   string (length prefix: a byte below 255; else 0xFF and a 16-bit length below 0xFFFE; else 0xFF,
//   0xFFFF and a 32-bit length; then the characters), XTP_VT_RECT 16 (left, top, right, bottom),
//   XTP_VT_SIZE 8 (cx, cy). Other types, VT_VARIANT among them, are not exchanged (FALSE, nothing
//   moves).
//   Counts: a 16-bit word below 0xFFFF, else 0xFFFF and the count as 32 bits.
//   Blobs: the size as a count, then the bytes.
//   Schema: the marker 0x0FF0ADBF and the schema as 32 bits; data without the marker loads with
//   schema 17 (written before the marker existed).
//   Classes: the archive's class records; objects made from them enter the archive's object map.
//
// A truncated or corrupt stream ends in CArchiveException, never in a wrong value: a value whose
// read fails is left as it was, and a size or length from the stream larger than the data left is
// refused before anything is allocated for it.
#pragma once

#include "platform/framework/Afx.h"
#include "platform/framework/core/OleDateTime.h"

// The exchange's own types beside the variant types.
#define XTP_VT_RECT 100
#define XTP_VT_SIZE 101

// The schema this program writes; the toolkit's run-time classes carry it too.
constexpr UINT XTP_SCHEMA_CURRENT = 33;
// Data written before the archive carried a schema.
constexpr UINT XTP_SCHEMA_NOMARKER = 17;
// What a keyed back end assumes when its data names no schema.
constexpr UINT XTP_SCHEMA_KEYED_DEFAULT = 32;
constexpr DWORD XTP_SCHEMA_MARKER = 0x0FF0ADBF;

class CXTPPropExchangeEnumerator;

class CXTPPropExchange : public CCmdTarget
{
    DECLARE_DYNAMIC(CXTPPropExchange)

public:
    CXTPPropExchange();

    BOOL IsLoading() const { return m_bLoading; }

    // Exchanges one value of type vtProp (a VARENUM type, XTP_VT_RECT or XTP_VT_SIZE) at pvProp;
    // pvDefault (of the same type; a string for VT_LPSTR) is what loading gives a missing key. None
    // here: a back end answers.
    virtual BOOL ExchangeProp(LPCTSTR pszPropName, VARTYPE vtProp, void* pvProp, const void* pvDefault = nullptr);
    // Bytes. Loading into a null pData allocates nBytes with malloc for the caller, who frees them;
    // a buffer smaller than the stored bytes gets nothing (FALSE). nBytes becomes the stored size.
    virtual BOOL ExchangeBlobProp(LPCTSTR pszPropName, BYTE*& pData, DWORD& nBytes);
    // A run-time class; loading refuses one that does not derive from pDefaultClass where the back
    // end can tell, and leaves pClass as it was on failure.
    virtual BOOL ExchangeRuntimeClass(LPCTSTR pszPropName, CRuntimeClass*& pClass, CRuntimeClass* pDefaultClass);
    // Storing: the object's class under "Class". Loading: an object of the class read, which must
    // derive from pObjectRuntime; pObject is set only when one was made.
    virtual BOOL ExchangeObjectInstance(CObject*& pObject, CRuntimeClass* pObjectRuntime);
    // An archive for an object's own Serialize; give it back with ReleaseArchive. Null when loading
    // a key that is not there.
    virtual CArchive* GetArchive(LPCTSTR pszPropName);
    virtual void ReleaseArchive(LPCTSTR pszPropName, CArchive* pArchive);
    // A nested exchange the caller releases (InternalRelease); null when the back end has none.
    virtual CXTPPropExchange* GetSection(LPCTSTR pszSection);
    virtual void SetInheritedFlag();
    virtual void WriteCount(DWORD dwCount);
    virtual DWORD ReadCount();
    virtual void Write(LPCTSTR pszPropName, const void* lpBuf, UINT nCount);
    // The bytes read, 0 when the key is missing or its data does not fit.
    virtual UINT Read(LPCTSTR pszPropName, void* lpBuf, UINT nCount);
    // Whether storing may leave out what equals its default (an empty list, say).
    virtual BOOL CanOmitDefaults() const;
    // Whether values go by position rather than by key.
    virtual BOOL IsPositional() const;
    // Marks the exchange as used; an operation that moves data does nothing when this answers FALSE.
    virtual BOOL OnBeforeExchange();
    // A new enumerator over this exchange's sections prefix0, prefix1, ...; the caller deletes it.
    virtual CXTPPropExchangeEnumerator* GetEnumerator(LPCTSTR lpszSection);
    // Stores the schema, or loads it into m_nSchema.
    virtual void ExchangeSchema();

    // Set by whoever starts an exchange and inherited by every section: the command-bar data the
    // exchanging code needs.
    void* m_pOwner = nullptr;
    // Not inherited; nothing sets it yet.
    void* m_pContext = nullptr;
    BOOL m_bLoading = FALSE;
    UINT m_nSchema = XTP_SCHEMA_CURRENT;
    BOOL m_bChildSection = FALSE;
    // Inherited by sections; nothing in this program reads them.
    BOOL m_bInheritedFlag = FALSE;
    BOOL m_bExchanged = FALSE;
    BOOL m_bInheritedOption1 = TRUE;
    BOOL m_bInheritedOption2 = TRUE;

protected:
    // Copies what a section inherits from its parent.
    void InheritFrom(const CXTPPropExchange* pParent);
};

// The archive back end: values in call order, without keys. The archive is not owned and outlives
// the exchange; storing or loading follows its direction.
class CXTPPropExchangeArchive : public CXTPPropExchange
{
    DECLARE_DYNAMIC(CXTPPropExchangeArchive)

public:
    explicit CXTPPropExchangeArchive(CArchive& ar);

    BOOL ExchangeProp(LPCTSTR pszPropName, VARTYPE vtProp, void* pvProp, const void* pvDefault = nullptr) override;
    BOOL ExchangeBlobProp(LPCTSTR pszPropName, BYTE*& pData, DWORD& nBytes) override;
    BOOL ExchangeRuntimeClass(LPCTSTR pszPropName, CRuntimeClass*& pClass, CRuntimeClass* pDefaultClass) override;
    BOOL ExchangeObjectInstance(CObject*& pObject, CRuntimeClass* pObjectRuntime) override;
    CArchive* GetArchive(LPCTSTR pszPropName) override;
    void ReleaseArchive(LPCTSTR pszPropName, CArchive* pArchive) override;
    CXTPPropExchange* GetSection(LPCTSTR pszSection) override;
    void WriteCount(DWORD dwCount) override;
    DWORD ReadCount() override;
    void Write(LPCTSTR pszPropName, const void* lpBuf, UINT nCount) override;
    UINT Read(LPCTSTR pszPropName, void* lpBuf, UINT nCount) override;
    BOOL CanOmitDefaults() const override;
    BOOL IsPositional() const override;
    void ExchangeSchema() override;

protected:
    // Loading: throws the archive's end-of-file exception when fewer than nBytes are left.
    void CheckBytesLeft(ULONGLONG nBytes);

    CArchive* m_pArchive;
};

// Walks the numbered sections of a list: prefix0, prefix1, ...
class CXTPPropExchangeEnumerator
{
public:
    CXTPPropExchangeEnumerator(CXTPPropExchange* pContainer, LPCTSTR lpszSection);
    virtual ~CXTPPropExchangeEnumerator() = default;

    // Storing: stores dwCount. Loading: loads the stored count. Compact counts go through
    // ReadCount/WriteCount, plain ones as the 32-bit "Count". Non-zero while there are items.
    virtual POSITION GetPosition(DWORD dwCount = 0, BOOL bCompactMode = FALSE);
    // The next item's section (the caller releases it), moving pos on; pos becomes 0 after the last.
    virtual CXTPPropExchange* GetNext(POSITION& pos);

protected:
    CXTPPropExchange* m_pContainer;
    CString m_strSectionName;
    DWORD m_nCount = 0;
};

// One property each; FALSE for a null exchange. The default is what loading gives a missing key.
BOOL XTPPropExchangeLong(CXTPPropExchange* pPX, LPCTSTR pszPropName, LONG* pValue, LONG nDefault);
BOOL XTPPropExchangeLongNoDefault(CXTPPropExchange* pPX, LPCTSTR pszPropName, LONG* pValue);
BOOL XTPPropExchangeBool(CXTPPropExchange* pPX, LPCTSTR pszPropName, BOOL* pValue, BOOL bDefault);
BOOL XTPPropExchangeString(CXTPPropExchange* pPX, LPCTSTR pszPropName, CString* pValue, LPCTSTR pszDefault);
BOOL XTPPropExchangeStringNoDefault(CXTPPropExchange* pPX, LPCTSTR pszPropName, CString* pValue);
BOOL XTPPropExchangeRect(CXTPPropExchange* pPX, LPCTSTR pszPropName, RECT* pValue, const RECT& rcDefault);
BOOL XTPPropExchangeSize(CXTPPropExchange* pPX, LPCTSTR pszPropName, SIZE* pValue, const SIZE& szDefault);
BOOL XTPPropExchangeRuntimeClass(CXTPPropExchange* pPX, LPCTSTR pszPropName, CRuntimeClass*& pClass,
                                 CRuntimeClass* pDefaultClass);
BOOL XTPPropExchangeBlob(CXTPPropExchange* pPX, LPCTSTR pszPropName, BYTE*& pData, DWORD& nBytes);
// The object's own Serialize through the exchange's archive for the key.
BOOL XTPPropExchangeSerialize(CXTPPropExchange* pPX, LPCTSTR pszPropName, CObject* pObject);

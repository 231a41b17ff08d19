// CArchive: the framework's binary serialisation over a CFile, buffered.
//
// Every value is written little-endian with a fixed width: BYTE/char/bool 1 byte, WORD/short 2,
// LONG/DWORD/int/UINT/float 4 (BOOL is an int), LONGLONG/ULONGLONG/double 8. Counts are a WORD, or
// 0xFFFF and a DWORD (then 0xFFFFFFFF and a 64-bit value). Strings are their length and bytes:
// a BYTE below 0xFF, else 0xFF and a WORD below 0xFFFE, else 0xFFFF and a DWORD (then 0xFFFFFFFF and
// a 64-bit value); a UTF-16 string starts with 0xFF 0xFFFE before its length in characters and is
// converted to UTF-8 when read.
//
// Objects are written as class records and object records with back-references: a null object is
// WORD 0; the first object of a class writes 0xFFFF, then the class (schema WORD, name length WORD,
// name); a later object of a known class writes 0x8000 | the class's index; an object already
// written writes its index. Indexes count classes and objects together from 1, in the order they
// were first written; from 0x7FFF on they are written as 0x7FFF and a DWORD (with 0x80000000 for a
// class).
//
// Reading a truncated or corrupted archive throws CArchiveException (endOfFile, badIndex, badClass,
// badSchema...); it never reads out of bounds, and a stored length larger than the data left is
// refused (endOfFile) before anything is allocated for it. Objects made while reading are deleted
// again when their own Serialize throws.
//
// Dates (COleDateTime) are their status as a 32-bit value, then the date as a double; currency (CY)
// is two 32-bit words, the low one first.
#pragma once
#include "platform/framework/core/Exceptions.h"
#include "platform/framework/core/Object.h"
#include "platform/framework/core/OleDateTime.h"
#include "platform/framework/core/String.h"
#include "platform/framework/core/Types.h"

#include <type_traits>
#include <unordered_map>
#include <vector>

class CFile;
class CDocument;

class CArchive
{
public:
    enum Mode
    {
        store = 0,
        load = 1,
        bNoFlushOnDelete = 2,
        bNoByteSwap = 4
    };

    // The archive keeps its own buffer of nBufSize bytes (lpBuf is accepted and not used).
    CArchive(CFile* pFile, UINT nMode, int nBufSize = 4096, void* lpBuf = nullptr);
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;
    // Flushes a storing archive unless made with bNoFlushOnDelete; errors are dropped here (call
    // Close to see them).
    ~CArchive();

    BOOL IsLoading() const { return (m_nMode & load) != 0; }
    BOOL IsStoring() const { return (m_nMode & load) == 0; }
    BOOL IsByteSwapping() const { return FALSE; }
    // Loading: nothing left in the buffer (the file may hold more).
    BOOL IsBufferEmpty() const { return m_nBufCur == m_nBufMax; }
    CFile* GetFile() const { return m_pFile; }

    // The schema of the object being read (once; then -1 again).
    UINT GetObjectSchema();
    void SetObjectSchema(UINT nSchema) { m_nObjectSchema = nSchema; }

    // Loading: what is left to read, the buffer's bytes and the file's beyond its position. Readers
    // check a length or count from the data against it before they allocate for it.
    ULONGLONG GetBytesLeft();
    // Loading: the next 32-bit value without consuming it; FALSE (nothing read) when fewer than 4
    // bytes are left.
    BOOL PeekDWORD(DWORD& dwValue);

    // Raw bytes. Read returns fewer at the end of the data; EnsureRead throws endOfFile instead.
    UINT Read(void* lpBuf, UINT nMax);
    void EnsureRead(void* lpBuf, UINT nCount);
    void Write(const void* lpBuf, UINT nMax);

    void Flush();
    void Close();
    void Abort();

    // Text lines: WriteString writes the text as is; ReadString reads up to and without "\n" (and a
    // "\r" before it).
    void WriteString(LPCTSTR lpsz);
    BOOL ReadString(CString& rString);
    LPTSTR ReadString(LPTSTR lpsz, UINT nMax);

    DWORD_PTR ReadCount();
    void WriteCount(DWORD_PTR dwCount);

    // Object graphs.
    CObject* ReadObject(const CRuntimeClass* pClass);
    void WriteObject(const CObject* pOb);
    CRuntimeClass* ReadClass(const CRuntimeClass* pClassRefRequested = nullptr, UINT* pSchema = nullptr,
                             DWORD* pObTag = nullptr);
    void WriteClass(const CRuntimeClass* pClassRef);
    void SerializeClass(const CRuntimeClass* pClassRef);
    // Gives an object an index without writing it, so later records can refer to it.
    void MapObject(const CObject* pOb);

    // Primitive values.
    CArchive& operator<<(BYTE by) { return PutLE(by, 1); }
    CArchive& operator<<(char ch) { return PutLE((BYTE)ch, 1); }
    CArchive& operator<<(bool b) { return PutLE(b ? 1u : 0u, 1); }
    CArchive& operator<<(WORD w) { return PutLE(w, 2); }
    CArchive& operator<<(short n) { return PutLE((WORD)n, 2); }
    CArchive& operator<<(LONG l) { return PutLE((DWORD)l, 4); }
    CArchive& operator<<(DWORD dw) { return PutLE(dw, 4); }
    CArchive& operator<<(LONGLONG ll) { return PutLE((ULONGLONG)ll, 8); }
    CArchive& operator<<(ULONGLONG ull) { return PutLE(ull, 8); }
    CArchive& operator<<(float f);
    CArchive& operator<<(double d);

    CArchive& operator>>(BYTE& by)
    {
        by = (BYTE)GetLE(1);
        return *this;
    }
    CArchive& operator>>(char& ch)
    {
        ch = (char)GetLE(1);
        return *this;
    }
    CArchive& operator>>(bool& b)
    {
        b = GetLE(1) != 0;
        return *this;
    }
    CArchive& operator>>(WORD& w)
    {
        w = (WORD)GetLE(2);
        return *this;
    }
    CArchive& operator>>(short& n)
    {
        n = (short)GetLE(2);
        return *this;
    }
    CArchive& operator>>(LONG& l)
    {
        l = (LONG)(DWORD)GetLE(4);
        return *this;
    }
    CArchive& operator>>(DWORD& dw)
    {
        dw = (DWORD)GetLE(4);
        return *this;
    }
    CArchive& operator>>(LONGLONG& ll)
    {
        ll = (LONGLONG)GetLE(8);
        return *this;
    }
    CArchive& operator>>(ULONGLONG& ull)
    {
        ull = GetLE(8);
        return *this;
    }
    CArchive& operator>>(float& f);
    CArchive& operator>>(double& d);

    // A pointer to anything but an object would otherwise be written as a bool.
    template <class T>
    requires(!std::is_base_of_v<CObject, T>) CArchive& operator<<(const T*) = delete;

    CArchive& operator<<(const CObject* pOb)
    {
        WriteObject(pOb);
        return *this;
    }
    CArchive& operator>>(CObject*& pOb)
    {
        pOb = ReadObject(nullptr);
        return *this;
    }
    CArchive& operator>>(const CObject*& pOb)
    {
        pOb = ReadObject(nullptr);
        return *this;
    }

    CDocument* m_pDocument = nullptr;

private:
    CArchive& PutLE(ULONGLONG value, UINT nBytes);
    ULONGLONG GetLE(UINT nBytes);
    // Loading: makes nBytes available in the buffer or throws endOfFile.
    void FillBuffer(UINT nBytes);
    // The same, answering false instead of throwing; what was read stays in the buffer.
    bool TryFillBuffer(UINT nBytes);
    [[noreturn]] void Throw(int cause) const;
    void CheckLoading() const;
    void CheckStoring() const;

    // One slot of the load map: a class or an object (null for a mapped null object).
    struct LoadSlot
    {
        CRuntimeClass* pClass;
        CObject* pObject;
    };
    void AddMapSlot(const LoadSlot& slot);
    void WriteTag(DWORD nIndex, DWORD dwBigFlag, WORD wSmallFlag);

    CFile* m_pFile;
    UINT m_nMode;
    std::vector<BYTE> m_buffer;
    UINT m_nBufCur = 0; // loading: next byte; storing: bytes waiting
    UINT m_nBufMax = 0; // loading: end of the valid bytes
    UINT m_nObjectSchema = (UINT)-1;
    DWORD m_nMapCount = 1;
    std::unordered_map<const void*, DWORD> m_storeMap;                 // storing: classes and objects
    std::vector<LoadSlot> m_loadMap;                                   // loading: by index
    std::unordered_map<const CRuntimeClass*, UINT> m_versionedSchemas; // loading: stored schemas
};

CArchive& AFXAPI operator<<(CArchive& ar, const CString& string);
CArchive& AFXAPI operator>>(CArchive& ar, CString& string);

CArchive& AFXAPI operator<<(CArchive& ar, const COleDateTime& dateSrc);
CArchive& AFXAPI operator>>(CArchive& ar, COleDateTime& dateSrc);
CArchive& AFXAPI operator<<(CArchive& ar, const CY& cySrc);
CArchive& AFXAPI operator>>(CArchive& ar, CY& cySrc);

// Platform structures as 32-bit fields.
CArchive& AFXAPI operator<<(CArchive& ar, const POINT& point);
CArchive& AFXAPI operator>>(CArchive& ar, POINT& point);
CArchive& AFXAPI operator<<(CArchive& ar, const SIZE& size);
CArchive& AFXAPI operator>>(CArchive& ar, SIZE& size);
CArchive& AFXAPI operator<<(CArchive& ar, const RECT& rect);
CArchive& AFXAPI operator>>(CArchive& ar, RECT& rect);

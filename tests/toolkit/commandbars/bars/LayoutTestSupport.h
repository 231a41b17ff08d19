// What the saved-layout tests share: streams written by hand, stores and loads through memory
// archives, and a manager whose tool-bar list the test fills directly.
#pragma once

#include "tests/support/commandbars/CommandBarsTestSupport.h"
#include "toolkit/commandbars/bars/XTPCommandBars.h"
#include "toolkit/commandbars/bars/XTPCommandBarsLayout.h"
#include "toolkit/commandbars/bars/XTPToolBar.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace layouttest
{

using Bytes = std::vector<BYTE>;

// A stream in the archive back end's encoding, value by value.
class CStream
{
public:
    CStream& Long(LONG n) { return Raw(&n, 4); }
    CStream& Bool(BOOL b) { return Long(b); }
    CStream& Word(WORD w) { return Raw(&w, 2); }
    // Lengths below 255 only: one byte, then the characters.
    CStream& Str(const char* psz)
    {
        const BYTE n = (BYTE)std::strlen(psz);
        Raw(&n, 1);
        return Raw(psz, n);
    }
    CStream& Size(LONG cx, LONG cy) { return Long(cx).Long(cy); }
    CStream& Rect(LONG l, LONG t, LONG r, LONG b) { return Long(l).Long(t).Long(r).Long(b); }
    CStream& Header(LONG nSchema) { return Long(0x0FF0ADBF).Long(nSchema); }
    // A new class record: the tag, the class's schema, its name.
    CStream& NewClass(const char* pszName, WORD nSchema)
    {
        Word(0xFFFF).Word(nSchema).Word((WORD)std::strlen(pszName));
        return Raw(pszName, std::strlen(pszName));
    }
    // A reference to the class record at that index of the archive's map.
    CStream& ClassRef(WORD nIndex) { return Word((WORD)(0x8000 | nIndex)); }
    CStream& Raw(const void* p, size_t n)
    {
        const BYTE* pb = static_cast<const BYTE*>(p);
        bytes.insert(bytes.end(), pb, pb + n);
        return *this;
    }
    CStream& Append(const Bytes& more)
    {
        bytes.insert(bytes.end(), more.begin(), more.end());
        return *this;
    }

    Bytes bytes;
};

// The bytes an exchange writes; pOwner becomes the exchange's parameter record.
Bytes StoreWith(const std::function<void(CXTPPropExchange*)>& fn, XTP_COMMANDBARS_PROPEXCHANGE_PARAM* pParam);
// Runs fn on a loading exchange over the bytes (its schema read first); the archive exception's
// cause, or CArchiveException::none.
int LoadWith(const Bytes& bytes, const std::function<void(CXTPPropExchange*)>& fn,
             XTP_COMMANDBARS_PROPEXCHANGE_PARAM* pParam);

// SaveLayout into bytes; LoadLayout and ReadLayout over them.
Bytes SaveLayoutOf(CXTPCommandBars& commandBars, BOOL bSaveOriginalControls = TRUE);
BOOL LoadLayoutInto(CXTPCommandBars& commandBars, const Bytes& bytes, int* pnCause = nullptr, BOOL bSilent = FALSE);
BOOL ReadLayoutOf(CXTPCommandBars& commandBars, const Bytes& bytes, CXTPCommandBarList& list, int* pnCause = nullptr,
                  CXTPImageManager* pIcons = nullptr);

// A manager whose tool-bar list the test fills; it gives back its bars before it goes.
class CTestCommandBars : public CXTPCommandBars
{
public:
    ~CTestCommandBars() override;
    // Takes a reference.
    void Append(CXTPToolBar* pToolBar);
    Bytes Save(BOOL bSaveOriginalControls = TRUE) { return SaveLayoutOf(*this, bSaveOriginalControls); }
    BOOL Read(const Bytes& bytes, CXTPCommandBarList& list, int* pnCause = nullptr, CXTPImageManager* pIcons = nullptr)
    {
        return ReadLayoutOf(*this, bytes, list, pnCause, pIcons);
    }
};

// A new tool bar (one reference, the caller's) with a title and an id.
CXTPToolBar* NewToolBar(LPCTSTR lpszTitle, UINT nBarID);

} // namespace layouttest

/*
 * Serves the images, colours and strings of a skin held in a module's resources. SetHandle
 * switches the module: it finds the INI text, drops the loaded images and cached parts, and then
 * notifies the connection. Lookups scan that text in place each time, while LoadImage turns a name
 * into a resource name through the Images section and keeps the loaded image until RemoveAll. The
 * images draw through the set's one scratch buffer and part cache, guarded by its critical
 * section.
 */
#include "toolkit/common/images/XTPOffice2007Images.h"

#include "toolkit/common/images/XTPImageManager.h"
#include "toolkit/common/system/XTPNotificationConnection.h"
#include "toolkit/common/images/XTPOffice2007Image.h"
#include "toolkit/common/system/XTPSystemHelpers.h"

#include <cstdlib>
#include <cstring>

namespace
{

// Must stay equal to kMaxSide in XTPOffice2007Image.cpp, which the images use as the row length
// when they write into this buffer.
constexpr int kScratchSide = 512;

// A run of the INI text.
struct Span
{
    // Points into the resource text itself, which is neither copied nor ended by a null, so
    // readers must stop at end, one past the last character.
    const char* begin;
    const char* end;

    bool Empty() const { return begin >= end; }
};

bool IsBlank(char c)
{
    // A CR always ends a line, so it never stands inside one.
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f';
}

Span Trim(Span s)
{
    while (s.begin < s.end && IsBlank(*s.begin))
        ++s.begin;
    while (s.end > s.begin && IsBlank(s.end[-1]))
        --s.end;
    return s;
}

char Upper(char c)
{
    // Folds a to z only, whatever the locale; other bytes must match exactly.
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

bool EqualNoCase(Span s, LPCTSTR psz)
{
    for (const char* p = s.begin; p < s.end; ++p, ++psz)
    {
        if (*psz == '\0' || Upper(*p) != Upper(*psz))
            return false;
    }
    // The span must use up the whole name: "Blue" fails here against "BlueTop", and in the loop
    // against "Blu".
    return *psz == '\0';
}

const char* Find(Span s, char c)
{
    const void* p = std::memchr(s.begin, c, size_t(s.end - s.begin));
    // Answers the end and not null when c is missing, so the result can serve directly as the end
    // of a span.
    return p ? static_cast<const char*>(p) : s.end;
}

// The value of key in the first section of that name; false when there is none.
bool FindValue(const char* pBegin, const char* pEnd, LPCTSTR lpszSection, LPCTSTR lpszKey, Span& value)
{
    bool bInSection = false;
    const char* p = pBegin;
    while (p < pEnd)
    {
        // Lines end in CR or CR LF.
        Span line{p, Find(Span{p, pEnd}, '\r')};
        p = line.end;
        if (p < pEnd)
        {
            // A lone LF does not end a line; it counts as a blank within one.
            ++p;
            if (p < pEnd && *p == '\n')
                ++p;
        }
        // A semicolon starts a comment anywhere in the line, so "Text=1 2 3 ; note" gives "1 2 3"
        // and a value cannot contain one.
        line.end = Find(line, ';');
        line = Trim(line);
        if (line.Empty())
            continue;
        if (*line.begin == '[')
        {
            // The next header after the wanted section ends the search, so a later section of the
            // same name is not read.
            if (bInSection)
                return false;
            Span name{line.begin + 1, line.end};
            name.end = Find(name, ']');
            bInSection = EqualNoCase(Trim(name), lpszSection);
            continue;
        }
        if (!bInSection)
            continue;
        // The first equals sign splits the line; later ones belong to the value. A line without
        // one is skipped.
        const char* pEqual = Find(line, '=');
        if (pEqual == line.end)
            continue;
        if (EqualNoCase(Trim(Span{line.begin, pEqual}), lpszKey))
        {
            // The first matching key wins. An empty value still counts as found.
            value = Trim(Span{pEqual + 1, line.end});
            return true;
        }
    }
    return false;
}

// One number as "%i" reads it (sign, then decimal, octal or "0x" hex); false when none starts here.
bool ReadNumber(const char*& p, long& nValue)
{
    char* pEnd = nullptr;
    // strtol skips leading blanks but no commas, so "1 2 3" reads as three numbers while "1,2,3"
    // stops after the first.
    nValue = std::strtol(p, &pEnd, 0);
    if (pEnd == p)
        return false;
    p = pEnd;
    return true;
}

} // namespace

// ---- the scratch DC ----------------------------------------------------------------------------

CXTPOffice2007Images::CBitmapDC::~CBitmapDC()
{
    Release();
}

BOOL CXTPOffice2007Images::CBitmapDC::Create(HBITMAP hBitmap)
{
    Release();
    m_hDC = ::CreateCompatibleDC(NULL);
    if (!m_hDC)
        return FALSE;
    // The bitmap stays the caller's, who must call Release before deleting it.
    m_hOldBitmap = ::SelectObject(m_hDC, hBitmap);
    return TRUE;
}

void CXTPOffice2007Images::CBitmapDC::Release()
{
    // Makes a second call do nothing, as when the destructor runs after an explicit Release.
    if (!m_hDC)
        return;
    ::SelectObject(m_hDC, m_hOldBitmap);
    ::DeleteDC(m_hDC);
    m_hDC = NULL;
    m_hOldBitmap = NULL;
}

// ---- the set -----------------------------------------------------------------------------------

CXTPOffice2007Images::CXTPOffice2007Images()
{
    ::InitializeCriticalSection(&m_cs);
    m_mapImages.InitHashTable(199);
    // Needs the critical section made above, since SetHandle locks it.
    SetHandle(AfxGetResourceHandle());
}

CXTPOffice2007Images::~CXTPOffice2007Images()
{
    // Takes the lock, which is why the critical section is deleted last.
    RemoveAll();
    if (m_bFreeOnRelease && m_hResource)
        ::FreeLibrary(m_hResource);
    if (m_pConnection)
        m_pConnection->InternalRelease();
    // The DC lets go of the buffer before the buffer goes.
    m_dcScratch.Release();
    if (m_hScratch)
        ::DeleteObject(m_hScratch);
    ::DeleteCriticalSection(&m_cs);
}

namespace
{
// The holder is never destroyed: a theme released during static destruction, after this file's
// statics, still asks it for the set. The set itself goes with the framework's exit handlers.
CProcessLocal<CXTPOffice2007Images>& ImagesHolder()
{
    static auto* pHolder = new CProcessLocal<CXTPOffice2007Images>;
    return *pHolder;
}
} // namespace

CXTPOffice2007Images* XTPOffice2007Images()
{
    return ImagesHolder().GetData();
}

CXTPOffice2007Images* XTPOffice2007ImagesIfMade()
{
    return ImagesHolder().GetDataNA();
}

BOOL CXTPOffice2007Images::SetHandle(HMODULE hResource, LPCTSTR lpszIniFileName, BOOL bFreeOnRelease)
{
    if (m_bFreeOnRelease && m_hResource)
        ::FreeLibrary(m_hResource);

    // Resource names here have underscores for dots: "Blue.ini" is looked up as "Blue_ini".
    CString strIniName = lpszIniFileName ? lpszIniFileName : _T("OFFICE2007BLUE_INI");
    strIniName.Replace(_T('.'), _T('_'));

    {
        CXTPLockGuard lock(m_cs);
        m_hResource = hResource;
        m_bFreeOnRelease = bFreeOnRelease;
        // The old text lies in the previous module. Null pointers make lookups answer empty
        // strings until a new text is found.
        m_pIniBegin = m_pIniEnd = nullptr;
    }
    RemoveAll();

    // A set without a module has no text either (a null handle would name the program's module).
    HRSRC hIni = hResource ? ::FindResource(hResource, strIniName, _T("TEXTFILE")) : NULL;
    // Any text will do only when the caller named none; a named text that is missing leaves the
    // set without one.
    if (!hIni && hResource && !lpszIniFileName)
        hIni = FindResourceIniFile(hResource);
    if (hIni)
    {
        // The text is the module's own memory and is not freed here, so it can be read only as
        // long as the module stays loaded.
        HGLOBAL hGlobal = ::LoadResource(hResource, hIni);
        const char* pText = hGlobal ? static_cast<const char*>(::LockResource(hGlobal)) : nullptr;
        if (pText)
        {
            CXTPLockGuard lock(m_cs);
            m_pIniBegin = pText;
            m_pIniEnd = pText + ::SizeofResource(hResource, hIni);
        }
    }

    // Sent with the lock released and the new text in place, so a listener that asks for images at
    // once gets the new ones.
    if (m_pConnection)
        m_pConnection->NotifySendEvent(XTP_NC_COMMON_OFFICE2007IMAGES_CHANGED, 0, 0, 0);
    return IsValid();
}

HRSRC CXTPOffice2007Images::FindResourceIniFile(HMODULE hResource)
{
    struct Search
    {
        HMODULE hModule;
        HRSRC hFound;
    } search = {hResource, NULL};
    ::EnumResourceNames(
        hResource, _T("TEXTFILE"),
        [](HMODULE, LPCSTR lpszType, LPSTR lpszName, LONG_PTR lParam) -> BOOL
        {
            auto* pSearch = reinterpret_cast<Search*>(lParam);
            pSearch->hFound = ::FindResource(pSearch->hModule, lpszName, lpszType);
            return pSearch->hFound == NULL; // the first one found ends the search
        },
        reinterpret_cast<LONG_PTR>(&search));
    // Read from the struct and not from the enumeration's result, which is also FALSE when the
    // callback stops it on a find.
    return search.hFound;
}

CString CXTPOffice2007Images::GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszKey) const
{
    if (!lpszSection || !lpszKey || !m_pIniBegin)
        return CString();
    Span value{nullptr, nullptr};
    if (!FindValue(m_pIniBegin, m_pIniEnd, lpszSection, lpszKey, value))
        return CString();
    // Copied out of the module. A missing key and an empty value both come back as an empty
    // string.
    return CString(value.begin, int(value.end - value.begin));
}

COLORREF CXTPOffice2007Images::GetImageColor(LPCTSTR lpszSection, LPCTSTR lpszKey) const
{
    const CString strValue = GetProfileString(lpszSection, lpszKey);
    // Three numbers, or no colour: a value of two would leave a channel undefined.
    const char* p = strValue;
    long nRGB[3] = {};
    for (long& n : nRGB)
    {
        if (!ReadNumber(p, n))
            return (COLORREF)-1;
    }
    // Each number keeps its low 8 bits, so 256 becomes 0, and text after the third is ignored. The
    // result never equals the -1 for "no colour", as its top byte is 0.
    return RGB((BYTE)nRGB[0], (BYTE)nRGB[1], (BYTE)nRGB[2]);
}

CString CXTPOffice2007Images::GetImageFile(LPCTSTR lpszImageFile) const
{
    if (!lpszImageFile)
        return CString();
    CString strFile = GetProfileString(_T("Images"), lpszImageFile);
    // A name without an entry stands for itself. Either way "Blue\Button.png" becomes
    // "Blue_Button_png".
    if (strFile.IsEmpty())
        strFile = lpszImageFile;
    strFile.Replace(_T('.'), _T('_'));
    strFile.Replace(_T('\\'), _T('_'));
    return strFile;
}

CXTPOffice2007Image* CXTPOffice2007Images::LoadImage(LPCTSTR lpszImageFile)
{
    if (!lpszImageFile)
        return nullptr;
    // Held from lookup to insertion, so two threads cannot both load the same name.
    CXTPLockGuard lock(m_cs);
    if (!m_hResource)
        return nullptr;
    CXTPOffice2007Image* pImage = nullptr;
    if (m_mapImages.Lookup(lpszImageFile, pImage))
        return pImage;
    pImage = new CXTPOffice2007Image(this);
    if (!pImage->LoadFromResource(m_hResource, GetImageFile(lpszImageFile)))
    {
        // A failure is not remembered, so the next call for this name tries again.
        pImage->InternalRelease();
        return nullptr;
    }
    // The map keeps the reference from new, and the caller gets the pointer without one of its
    // own: RemoveAll or SetHandle may end the image unless the caller holds a reference.
    m_mapImages.SetAt(lpszImageFile, pImage);
    return pImage;
}

void CXTPOffice2007Images::RemoveAll()
{
    CXTPLockGuard lock(m_cs);
    XTPForEachAssoc(m_mapImages, [](const CString&, CXTPOffice2007Image* pImage) { pImage->InternalRelease(); });
    m_mapImages.RemoveAll();
    // Newly loaded images get new pixel ids, so the old parts would just take up room. An image
    // still referenced elsewhere composes its parts again.
    m_partCache.RemoveAll();
}

void CXTPOffice2007Images::SetPartCacheLimit(size_t nBytes)
{
    // Keeps the change from falling between a drawing's cache lookup and its blit.
    CXTPLockGuard lock(m_cs);
    m_partCache.SetLimit(nBytes);
}

int CXTPOffice2007Images::GetCachedPartCount() const
{
    CXTPLockGuard lock(m_cs);
    return m_partCache.GetCount();
}

size_t CXTPOffice2007Images::GetCachedPartBytes() const
{
    CXTPLockGuard lock(m_cs);
    return m_partCache.GetSize();
}

int CXTPOffice2007Images::GetCachedCount() const
{
    CXTPLockGuard lock(m_cs);
    return int(m_mapImages.GetCount());
}

CXTPNotificationConnection* CXTPOffice2007Images::GetConnection()
{
    // Made on first request and released by the destructor; until then SetHandle has nobody to
    // notify.
    if (!m_pConnection)
        m_pConnection = new CXTPNotificationConnection();
    return m_pConnection;
}

HDC CXTPOffice2007Images::GetScratchDC(LPDWORD* ppBits)
{
    // Made once and then shared by the set's images, each overwriting what the last one left. Call
    // it under the lock and use the pixels only while holding it.
    if (!m_hScratch)
    {
        LPBYTE pBits = nullptr;
        m_hScratch = CXTPImageManager::Create32BPPDIBSection(NULL, kScratchSide, kScratchSide, &pBits);
        if (!m_hScratch || !m_dcScratch.Create(m_hScratch))
        {
            if (m_hScratch)
                ::DeleteObject(m_hScratch);
            // Back to NULL so that the next call tries again from the start; *ppBits is not
            // written on failure.
            m_hScratch = NULL;
            return NULL;
        }
        m_pScratchBits = reinterpret_cast<LPDWORD>(pBits);
    }
    *ppBits = m_pScratchBits;
    return m_dcScratch.GetSafeHdc();
}

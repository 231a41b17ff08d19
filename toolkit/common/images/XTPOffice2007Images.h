// The process-wide image set of the skinned themes: a resource module holding an INI text (type
// "TEXTFILE") of named colours and an [Images] section that maps image names to bitmap resources,
// a cache of the images loaded from it, and the scratch buffer their nine-part drawing goes
// through. XTPOffice2007Images() starts with the application's resource module and
// "OFFICE2007BLUE_INI" (the build draws that set into the program's module).
//
// INI text: read in place from the locked resource (there is no terminating zero), lines end in CR
// or CR LF (a lone LF ends nothing), ";" starts a comment to the end of its line, "[name]" opens a
// section, "key=value" inside one holds a key; sections and keys match without regard to case and
// keys and values are trimmed. A lookup reads only the first section of that name: it stops at the
// next section. A colour value is three numbers "%i %i %i" (red green blue), each taken as a byte;
// anything that does not start with three numbers is no colour (-1).
//
// Drawn parts are kept at their destination size (XTPOffice2007PartCache.h) within a limit of bytes.
//
// Threads: the caches and the scratch buffer are guarded by the set's critical section, so images
// may be loaded and drawn from any thread; changing the module is for the UI thread.
#pragma once

#include "platform/framework/Afx.h"
#include "toolkit/common/images/XTPOffice2007PartCache.h"

class CXTPOffice2007Image;
class CXTPNotificationConnection;

// Sent to the set's notification connection whenever its module changes.
constexpr DWORD XTP_NC_COMMON_OFFICE2007IMAGES_CHANGED = 10575;

class CXTPOffice2007Images : public CCmdTarget
{
public:
    // A memory DC that keeps one bitmap selected for its life.
    class CBitmapDC
    {
    public:
        CBitmapDC() = default;
        ~CBitmapDC();
        CBitmapDC(const CBitmapDC&) = delete;
        CBitmapDC& operator=(const CBitmapDC&) = delete;

        // Selects the bitmap into a new memory DC (the previous one is put back and freed).
        BOOL Create(HBITMAP hBitmap);
        // Puts the bitmap back and frees the DC.
        void Release();
        HDC GetSafeHdc() const { return m_hDC; }

    private:
        HDC m_hDC = NULL;
        HGDIOBJ m_hOldBitmap = NULL;
    };

    CXTPOffice2007Images();
    ~CXTPOffice2007Images() override;

    // Takes a module and its INI text: the resource named lpszIniFileName (or "OFFICE2007BLUE_INI")
    // with "." turned into "_", or, when that is missing and no name was given, the module's first
    // "TEXTFILE" resource. A module owned before is freed; bFreeOnRelease makes the set free this
    // one when it is replaced or the set dies. Empties the cache and tells the connection. TRUE when
    // an INI text was found.
    BOOL SetHandle(HMODULE hResource, LPCTSTR lpszIniFileName = NULL, BOOL bFreeOnRelease = FALSE);
    HMODULE GetHandle() const { return m_hResource; }
    // TRUE while an INI text is present.
    BOOL IsValid() const { return m_pIniBegin != nullptr; }

    // The value of a key, or an empty string.
    CString GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszKey) const;
    // RGB of the key's three numbers; (COLORREF)-1 when the key is missing or not three numbers.
    COLORREF GetImageColor(LPCTSTR lpszSection, LPCTSTR lpszKey) const;
    // The resource name of an image: its [Images] value, or the name itself, with "." and "\"
    // turned into "_".
    CString GetImageFile(LPCTSTR lpszImageFile) const;

    // The cached image of that name, else loaded from the module and cached. Null for a null name,
    // a set without a module, or an image that does not load (nothing is cached for it then). The
    // set owns the image until RemoveAll, SetHandle or its own end.
    CXTPOffice2007Image* LoadImage(LPCTSTR lpszImageFile);
    void RemoveAll();
    // Images in the cache.
    int GetCachedCount() const;

    // The drawn parts kept: at most nBytes of pixels (0 keeps none); their count and bytes.
    void SetPartCacheLimit(size_t nBytes);
    int GetCachedPartCount() const;
    size_t GetCachedPartBytes() const;

    // The connection told of module changes, made on first use.
    CXTPNotificationConnection* GetConnection();

protected:
    // The module's first "TEXTFILE" resource, or null.
    static HRSRC FindResourceIniFile(HMODULE hResource);

private:
    friend class CXTPOffice2007Image;

    // The scratch DC with the 512 x 512 buffer selected; made on first use. Call under m_cs.
    HDC GetScratchDC(LPDWORD* ppBits);

    HMODULE m_hResource = NULL;
    BOOL m_bFreeOnRelease = FALSE;
    // The INI text: bytes of the locked resource, not copied.
    const char* m_pIniBegin = nullptr;
    const char* m_pIniEnd = nullptr;

    mutable CRITICAL_SECTION m_cs;
    CMap<CString, LPCTSTR, CXTPOffice2007Image*, CXTPOffice2007Image*> m_mapImages;
    CXTPOffice2007PartCache m_partCache;
    CBitmapDC m_dcScratch;
    HBITMAP m_hScratch = NULL;
    LPDWORD m_pScratchBits = nullptr;

    CXTPNotificationConnection* m_pConnection = nullptr;
};

// The process-wide set, made on first use with the application's resource module and destroyed by
// the framework's exit handlers.
CXTPOffice2007Images* XTPOffice2007Images();
// The set when it exists, else null: for releasing its images without making it again.
CXTPOffice2007Images* XTPOffice2007ImagesIfMade();

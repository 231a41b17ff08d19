// Drawn parts of the image set's images kept at their destination size: the nine pieces of a part
// composed once into a 32-bit buffer of the destination's size, which later drawings of the same
// part blend in one go. A skinned bar redraws the same parts at the same sizes on every paint, and
// stretching the pieces anew each time is most of its drawing.
//
// An entry is keyed by what decides its pixels: the image's pixels (an id that changes whenever an
// image loads), the source rectangle, the margins as the pieces use them, the destination size and,
// for the buffers an image without alpha is drawn through, the colour under it and the buffer's kind.
// Loaded pixels never change in place (mirroring stores them the other way but shows the same
// picture to a left-to-right DC, the only kind the cache serves), so an entry stays right for as
// long as it is kept. The entries' bytes stay within a limit: the least recently drawn go first, and
// a part larger than a quarter of the limit is not kept at all.
//
// The cache is the set's and is used under its lock.
#pragma once

#include "platform/framework/Afx.h"

#include <cstddef>
#include <list>
#include <unordered_map>

class CXTPOffice2007PartCache
{
public:
    struct Key
    {
        ULONGLONG nPixels; // the image's pixels' id
        CRect rcSrc;
        CRect rcMargins;
        CSize szDest;
        COLORREF clrKey; // what a buffered part is drawn over
        int nKind;
        bool operator==(const Key& other) const;
    };
    // What an entry holds: an alpha image's part; an image without alpha drawn over its
    // transparent colour; the same turned opaque but for that colour, which becomes transparent.
    static constexpr int kAlphaPart = 0;
    static constexpr int kKeyed = 1;
    static constexpr int kOpaqueAlpha = 2;

    // 8 MiB: a maximised bar's background and every part its controls draw, several times over.
    static constexpr size_t kDefaultLimit = size_t(8) << 20;

    CXTPOffice2007PartCache() = default;
    ~CXTPOffice2007PartCache();
    CXTPOffice2007PartCache(const CXTPOffice2007PartCache&) = delete;
    CXTPOffice2007PartCache& operator=(const CXTPOffice2007PartCache&) = delete;

    // The cache's DC with the entry's buffer selected (it becomes the most recent), or NULL.
    HDC Find(const Key& key);
    // A new entry, transparent black, selected into the cache's DC, with its top-down pixels in
    // *ppBits; older entries go first as the limit needs. NULL (nothing kept) for a part larger than
    // a quarter of the limit, or when the buffer cannot be made.
    HDC Add(const Key& key, LPDWORD* ppBits);
    void Remove(const Key& key);
    void RemoveAll();

    // Entries beyond a new limit go at once; 0 keeps nothing.
    void SetLimit(size_t nBytes);
    size_t GetLimit() const { return m_nLimit; }
    // The bytes of the entries' pixels.
    size_t GetSize() const { return m_nSize; }
    int GetCount() const { return int(m_lstEntries.size()); }

private:
    struct KeyHash
    {
        size_t operator()(const Key& key) const;
    };
    struct Entry
    {
        Key key;
        HBITMAP hBitmap;
        size_t nBytes;
    };
    using Entries = std::list<Entry>;

    void Select(HBITMAP hBitmap);
    void Evict(Entries::iterator it);
    // Drops the least recent entries until nBytes more fit.
    void MakeRoom(size_t nBytes);

    Entries m_lstEntries; // the most recent first
    std::unordered_map<Key, Entries::iterator, KeyHash> m_mapEntries;
    size_t m_nSize = 0;
    size_t m_nLimit = kDefaultLimit;
    HDC m_hDC = NULL;
    HGDIOBJ m_hOldBitmap = NULL; // the DC's own bitmap, put back before it goes
    HBITMAP m_hSelected = NULL;
};

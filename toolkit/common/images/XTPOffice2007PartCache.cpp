/*
 * Keeps drawn parts as 32-bit bitmaps, in a list ordered by last use with a hash map from key to
 * list position. Find and Add bring an entry to the front and leave its bitmap selected into the
 * one shared DC, so a DC they return shows that entry just until another call changes the
 * selection. Entries leave through Evict, which keeps the list, the map, the byte total and the
 * selection in step.
 */
#include "toolkit/common/images/XTPOffice2007PartCache.h"

#include "toolkit/common/images/XTPImageManager.h"

#include <cstring>
#include <functional>

bool CXTPOffice2007PartCache::Key::operator==(const Key& other) const
{
    return nPixels == other.nPixels && rcSrc == other.rcSrc && rcMargins == other.rcMargins && szDest == other.szDest &&
           clrKey == other.clrKey && nKind == other.nKind;
}

size_t CXTPOffice2007PartCache::KeyHash::operator()(const Key& key) const
{
    const LONG values[] = {key.rcSrc.left,     key.rcSrc.top,     key.rcSrc.right,     key.rcSrc.bottom,
                           key.rcMargins.left, key.rcMargins.top, key.rcMargins.right, key.rcMargins.bottom,
                           key.szDest.cx,      key.szDest.cy,     LONG(key.clrKey),    LONG(key.nKind)};
    size_t h = std::hash<ULONGLONG>()(key.nPixels);
    for (LONG v : values)
        h = h * 1000003u ^ std::hash<LONG>()(v);
    return h;
}

CXTPOffice2007PartCache::~CXTPOffice2007PartCache()
{
    RemoveAll();
    if (m_hDC)
        ::DeleteDC(m_hDC);
}

void CXTPOffice2007PartCache::Select(HBITMAP hBitmap)
{
    if (m_hSelected == hBitmap)
        return;
    // The DC's own bitmap is remembered only when no entry was selected before; otherwise hOld is
    // merely the previous entry's bitmap.
    HGDIOBJ hOld = ::SelectObject(m_hDC, hBitmap ? (HGDIOBJ)hBitmap : m_hOldBitmap);
    if (!m_hSelected)
        m_hOldBitmap = hOld;
    m_hSelected = hBitmap;
}

HDC CXTPOffice2007PartCache::Find(const Key& key)
{
    auto it = m_mapEntries.find(key);
    if (it == m_mapEntries.end())
        return NULL;
    // splice relinks the node without copying it, so the iterator held by the map stays valid.
    m_lstEntries.splice(m_lstEntries.begin(), m_lstEntries, it->second);
    Select(it->second->hBitmap);
    return m_hDC;
}

HDC CXTPOffice2007PartCache::Add(const Key& key, LPDWORD* ppBits)
{
    if (key.szDest.cx <= 0 || key.szDest.cy <= 0)
        return NULL;
    const size_t nBytes = size_t(key.szDest.cx) * size_t(key.szDest.cy) * 4;
    // With the default 8 MiB a part may take 2 MiB: 1024 x 512 pixels just fit, one more row does
    // not.
    if (nBytes > m_nLimit / 4)
        return NULL;
    // A second entry under the same key would leave the older one in the list with no map entry of
    // its own.
    Remove(key);
    MakeRoom(nBytes);
    if (!m_hDC)
    {
        m_hDC = ::CreateCompatibleDC(NULL);
        if (!m_hDC)
            return NULL;
    }
    LPBYTE pBits = nullptr;
    HBITMAP hBitmap = CXTPImageManager::Create32BPPDIBSection(m_hDC, key.szDest.cx, key.szDest.cy, &pBits);
    if (!hBitmap || !pBits)
    {
        if (hBitmap)
            ::DeleteObject(hBitmap);
        return NULL;
    }
    std::memset(pBits, 0, nBytes);
    m_lstEntries.push_front(Entry{key, hBitmap, nBytes});
    m_mapEntries[key] = m_lstEntries.begin();
    m_nSize += nBytes;
    Select(hBitmap);
    *ppBits = reinterpret_cast<LPDWORD>(pBits);
    return m_hDC;
}

void CXTPOffice2007PartCache::Evict(Entries::iterator it)
{
    // GDI does not delete a bitmap properly while it is selected into a DC, so it is taken out
    // first.
    if (it->hBitmap == m_hSelected)
        Select(NULL);
    ::DeleteObject(it->hBitmap);
    m_nSize -= it->nBytes;
    // The map goes first because the key it is given lives in the list node.
    m_mapEntries.erase(it->key);
    m_lstEntries.erase(it);
}

void CXTPOffice2007PartCache::Remove(const Key& key)
{
    auto it = m_mapEntries.find(key);
    if (it != m_mapEntries.end())
        Evict(it->second);
}

void CXTPOffice2007PartCache::RemoveAll()
{
    while (!m_lstEntries.empty())
        Evict(std::prev(m_lstEntries.end()));
}

void CXTPOffice2007PartCache::MakeRoom(size_t nBytes)
{
    while (!m_lstEntries.empty() && m_nSize + nBytes > m_nLimit)
        Evict(std::prev(m_lstEntries.end()));
}

void CXTPOffice2007PartCache::SetLimit(size_t nBytes)
{
    m_nLimit = nBytes;
    MakeRoom(0);
}

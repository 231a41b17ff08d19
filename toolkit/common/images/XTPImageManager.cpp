/*
 * Finds an icon for a command in two stores: icon sets, which hold one icon per width for a single
 * command, and image lists, which serve a run of consecutive commands. A lookup tries the
 * command's icon set first and falls back to the image lists in the order they were added. Both
 * stores hold a reference to their icons and give it up with InternalRelease. Changes to the
 * stores are reported through OnIconsChanged, and GetMeasureStamp also checks the image lists for
 * outside changes before it answers. Shared bitmaps are kept per icon size in a third map.
 */
#include "toolkit/common/images/XTPImageManager.h"

#include "toolkit/common/drawing/XTPDrawHelpers.h"
#include "toolkit/common/images/XTPGraphicBitmapPng.h"
#include "toolkit/common/images/XTPImageManagerPixels.h"

// ---- icon sets -------------------------------------------------------------------------------

CXTPImageManagerIconSet::CXTPImageManagerIconSet(UINT nID, CXTPImageManager* pImageManager)
    : m_nID(nID), m_pImageManager(pImageManager)
{
    m_mapIcons.InitHashTable(17);
}

CXTPImageManagerIconSet::~CXTPImageManagerIconSet()
{
    RemoveAll();
}

// Gives up the set's reference to each icon before the map forgets the pointers. The destructor
// comes through here too, so a set with a manager calls it back while dying; the manager must
// still exist then.
void CXTPImageManagerIconSet::RemoveAll()
{
    ForEachIcon([](UINT, CXTPImageManagerIcon* pIcon) { pIcon->InternalRelease(); });
    m_mapIcons.RemoveAll();
    if (m_pImageManager)
        m_pImageManager->OnIconsChanged();
}

void CXTPImageManagerIconSet::RefreshAll()
{
    ForEachIcon([](UINT, CXTPImageManagerIcon* pIcon) { pIcon->Refresh(); });
}

// Width 0 asks for the smallest icon and 1 for the largest, whatever bScaled says. Other widths
// need an exact match, or with bScaled take the nearest: with icons of 16 and 32, a request for 20
// gets 16 (distance 4 against 12). An empty set gives null.
CXTPImageManagerIcon* CXTPImageManagerIconSet::GetIcon(UINT nWidth, BOOL bScaled)
{
    CXTPImageManagerIcon* pFound = nullptr;
    if (nWidth == 0 || nWidth == 1)
    {
        // Strict comparisons: the first icon met wins a tie.
        UINT nFoundWidth = 0;
        ForEachIcon(
            [&](UINT nIconWidth, CXTPImageManagerIcon* pIcon)
            {
                // The null test lets the first icon in: nFoundWidth starts at 0, and no unsigned
                // width is below that.
                if (!pFound || (nWidth == 0 ? nIconWidth < nFoundWidth : nIconWidth > nFoundWidth))
                {
                    pFound = pIcon;
                    nFoundWidth = nIconWidth;
                }
            });
        return pFound;
    }
    if (m_mapIcons.Lookup(nWidth, pFound))
        return pFound;
    if (!bScaled)
        return nullptr;
    ULONGLONG nBest = 0;
    ForEachIcon(
        [&](UINT nIconWidth, CXTPImageManagerIcon* pIcon)
        {
            // The smaller width is taken from the larger because both are unsigned: 16 - 24 would
            // wrap to a huge distance.
            const ULONGLONG nDistance = nIconWidth > nWidth ? nIconWidth - nWidth : nWidth - nIconWidth;
            if (!pFound || nDistance < nBest)
            {
                pFound = pIcon;
                nBest = nDistance;
            }
        });
    return pFound;
}

// Returns the icon already standing at that width, or adds a new one whose reference the map
// keeps. The new icon has no image yet; SetIcon supplies it, or takes the icon out again on
// failure.
CXTPImageManagerIcon* CXTPImageManagerIconSet::CreateIcon(UINT nWidth)
{
    CXTPImageManagerIcon* pIcon = nullptr;
    if (m_mapIcons.Lookup(nWidth, pIcon))
        return pIcon;
    pIcon = new CXTPImageManagerIcon(m_nID, (int)nWidth, 15, this);
    m_mapIcons.SetAt(nWidth, pIcon);
    if (m_pImageManager)
        m_pImageManager->OnIconsChanged();
    return pIcon;
}

// ---- image lists -----------------------------------------------------------------------------

CXTPImageManagerImageList::CXTPImageManagerImageList(CXTPImageManager* pImageManager, HIMAGELIST hImageList,
                                                     UINT nBaseCommand, BOOL bDestroyImageList)
    : m_hImageList(hImageList), m_bDestroyImageList(bDestroyImageList), m_nBaseCommand(nBaseCommand),
      m_pImageManager(pImageManager)
{
}

// Icons go before the image list they were made from. The list itself is destroyed only when it
// was handed over with bDestroyImageList.
CXTPImageManagerImageList::~CXTPImageManagerImageList()
{
    XTPForEachAssoc(m_mapIcons, [](UINT, CXTPImageManagerIcon* pIcon) { pIcon->InternalRelease(); });
    m_mapIcons.RemoveAll();
    if (m_bDestroyImageList && m_hImageList)
        ::ImageList_Destroy(m_hImageList);
}

BOOL CXTPImageManagerImageList::Lookup(UINT nCommand) const
{
    // A list with base 100 and 5 images serves commands 100 to 104. The first test keeps the
    // subtraction from wrapping for commands below the base. The count is read anew each time, so
    // a list that has grown serves more commands.
    return nCommand >= m_nBaseCommand &&
           (ULONGLONG)nCommand - m_nBaseCommand < (ULONGLONG)::ImageList_GetImageCount(m_hImageList);
}

CSize CXTPImageManagerImageList::GetIconSize() const
{
    int cx = 0, cy = 0;
    ::ImageList_GetIconSize(m_hImageList, &cx, &cy);
    return CSize(cx, cy);
}

// Icons are made on first request and cached by command. The range is checked before the cache, so
// a command that a shrunken list no longer covers gets null even if its icon is cached.
CXTPImageManagerIcon* CXTPImageManagerImageList::GetIcon(UINT nCommand)
{
    if (!Lookup(nCommand))
        return nullptr;
    CXTPImageManagerIcon* pIcon = nullptr;
    if (m_mapIcons.Lookup(nCommand, pIcon))
        return pIcon;
    const CSize sz = GetIconSize();
    pIcon = new CXTPImageManagerIcon(nCommand, sz.cx, sz.cy, nullptr, this);
    m_mapIcons.SetAt(nCommand, pIcon);
    return pIcon;
}

void CXTPImageManagerImageList::RefreshAll()
{
    XTPForEachAssoc(m_mapIcons, [](UINT, CXTPImageManagerIcon* pIcon) { pIcon->Refresh(); });
}

// ---- the manager -----------------------------------------------------------------------------

CXTPImageManager::CXTPImageManager()
{
    m_mapImages.InitHashTable(127);
}

CXTPImageManager::~CXTPImageManager()
{
    RemoveAll();
}

// One manager serves the whole process, created at the first call.
CXTPImageManager* XTPImageManager()
{
    static CProcessLocal<CXTPImageManager> instance;
    return instance.GetData();
}

CXTPImageManagerIconSet* CXTPImageManager::GetIconSet(UINT nCommand) const
{
    CXTPImageManagerIconSet* pIconSet = nullptr;
    return m_mapImages.Lookup(nCommand, pIconSet) ? pIconSet : nullptr;
}

// Where the ranges of two lists overlap, the one added first wins.
CXTPImageManagerImageList* CXTPImageManager::FindImageList(UINT nCommand) const
{
    for (const auto& pImageList : m_arrImageList)
        if (pImageList->Lookup(nCommand))
            return pImageList.get();
    return nullptr;
}

// A command with an icon set never reaches the image lists, even if the set is empty. A set
// answers with its nearest width, while a list has one size and ignores nWidth.
CXTPImageManagerIcon* CXTPImageManager::GetImage(UINT nCommand, int nWidth)
{
    if (CXTPImageManagerIconSet* pIconSet = GetIconSet(nCommand))
        return pIconSet->GetIcon((UINT)nWidth, TRUE);
    if (CXTPImageManagerImageList* pImageList = FindImageList(nCommand))
        return pImageList->GetIcon(nCommand);
    return nullptr;
}

// Unlike GetImage this does not accept a nearest width: a set holding just a 16 pixel icon answers
// FALSE for 24, though GetImage would return that icon.
BOOL CXTPImageManager::HasIcon(UINT nCommand, int nWidth)
{
    if (CXTPImageManagerIconSet* pIconSet = GetIconSet(nCommand))
    {
        if (nWidth == 0 || nWidth == 1)
            return pIconSet->GetCount() > 0;
        return pIconSet->GetIcon((UINT)nWidth, FALSE) != nullptr;
    }
    if (CXTPImageManagerImageList* pImageList = FindImageList(nCommand))
        return nWidth == 0 || nWidth == pImageList->GetIconSize().cx;
    return FALSE;
}

// A size of 0 x 0 stands for the image's own extent. Icons are keyed by width alone, so 16 x 16
// and 16 x 15 address the same icon.
BOOL CXTPImageManager::SetIcon(const CXTPImageManagerIconHandle& hIcon, UINT nCommand, CSize szIcon,
                               XTPImageState imageState)
{
    if (hIcon.IsEmpty())
        return FALSE;
    if (szIcon.cx == 0 && szIcon.cy == 0)
        szIcon = hIcon.GetExtent();
    // An image without width or height can be neither drawn nor scaled.
    if (szIcon.cx <= 0 || szIcon.cy <= 0 || hIcon.GetExtent().cx <= 0 || hIcon.GetExtent().cy <= 0)
        return FALSE;

    OnIconsChanged();
    CXTPImageManagerIconSet* pIconSet = GetIconSet(nCommand);
    const BOOL bNewSet = pIconSet == nullptr;
    if (bNewSet)
    {
        // A command's first image must be the normal one; other states need a set that already
        // exists.
        if (imageState != xtpImageNormal)
            return FALSE;
        pIconSet = new CXTPImageManagerIconSet(nCommand, this);
        m_mapImages.SetAt(nCommand, pIconSet);
    }
    CXTPImageManagerIcon* pExisting = nullptr;
    // Must be asked before CreateIcon, after which the width is always found; the undo below
    // depends on the answer.
    const BOOL bNewIcon = !pIconSet->m_mapIcons.Lookup((UINT)szIcon.cx, pExisting);
    CXTPImageManagerIcon* pIcon = pIconSet->CreateIcon((UINT)szIcon.cx);
    if (!pIcon->SetIcon(hIcon, imageState))
    {
        // Nothing half made is left behind.
        if (bNewIcon)
        {
            pIconSet->m_mapIcons.RemoveKey((UINT)szIcon.cx);
            pIcon->InternalRelease();
        }
        if (bNewSet)
        {
            m_mapImages.RemoveKey(nCommand);
            pIconSet->InternalRelease();
        }
        return FALSE;
    }
    if (imageState == xtpImageNormal)
    {
        pIconSet->ForEachIcon(
            [pIcon](UINT, CXTPImageManagerIcon* pOther)
            {
                if (pOther != pIcon)
                    pOther->Refresh();
            });
    }
    return TRUE;
}

COLORREF CXTPImageManager::SetMaskColor(COLORREF clrMask)
{
    const COLORREF clrOld = m_clrMask;
    m_clrMask = clrMask;
    return clrOld;
}

// With bDestroyImageList the list now belongs to the manager. Otherwise the caller must keep it
// alive while it is registered, since lookups query the handle directly.
BOOL CXTPImageManager::AddImageList(HIMAGELIST hImageList, UINT nBaseCommand, BOOL bDestroyImageList)
{
    if (!hImageList)
        return FALSE;
    OnIconsChanged();
    m_arrImageList.push_back(
        std::make_unique<CXTPImageManagerImageList>(this, hImageList, nBaseCommand, bDestroyImageList));
    return TRUE;
}

void CXTPImageManager::RefreshAll()
{
    XTPForEachAssoc(m_mapImages, [](UINT, CXTPImageManagerIconSet* pIconSet) { pIconSet->RefreshAll(); });
    for (const auto& pImageList : m_arrImageList)
        pImageList->RefreshAll();
}

void CXTPImageManager::RemoveIconSets(CIconSetMap& map)
{
    XTPForEachAssoc(map, [](UINT, CXTPImageManagerIconSet* pIconSet) { pIconSet->InternalRelease(); });
    map.RemoveAll();
}

// The destructor relies on this as well. It runs in the destructor's body, while the members still
// exist, because dying icon sets call back into the manager.
void CXTPImageManager::RemoveAll()
{
    OnIconsChanged();
    // Icons first: their images return their slots to the shared bitmaps.
    RemoveIconSets(m_mapImages);
    m_arrImageList.clear();
    XTPForEachAssoc(m_mapResources, [](UINT, CXTPImageManagerResource* pResource) { delete pResource; });
    m_mapResources.RemoveAll();
}

// Each list is reduced to a pair of image count and icon width. If a 16 pixel list grows from 5 to
// 6 images, (5, 16) becomes (6, 16), and the change is reported before the stamp is read.
ULONGLONG CXTPImageManager::GetMeasureStamp()
{
    // An image list is the caller's: it may grow or change its icon size without the manager knowing.
    std::vector<CSize> arrShapes;
    arrShapes.reserve(m_arrImageList.size());
    for (const auto& pImageList : m_arrImageList)
        arrShapes.emplace_back(::ImageList_GetImageCount(pImageList->m_hImageList), pImageList->GetIconSize().cx);
    if (arrShapes != m_arrImageListShapes)
    {
        m_arrImageListShapes = std::move(arrShapes);
        OnIconsChanged();
    }
    return m_nMeasureStamp;
}

// Looks up without creating. The key has the height in its upper 16 bits and the width in the
// lower: 16 wide by 24 high gives 24 * 65536 + 16 = 1572880. The range check keeps a width from
// spilling into the height's bits.
CXTPImageManagerResource* CXTPImageManager::FindResource(CSize szIcon) const
{
    if (szIcon.cx <= 0 || szIcon.cy <= 0 || szIcon.cx > 0xFFFF || szIcon.cy > 0xFFFF)
        return nullptr;
    CXTPImageManagerResource* pResource = nullptr;
    return m_mapResources.Lookup((UINT)(szIcon.cy << 16 | szIcon.cx), pResource) ? pResource : nullptr;
}

CXTPImageManagerResource* CXTPImageManager::GetResource(CSize szIcon)
{
    // The key holds 16 bits of each side; a larger image is never shared.
    if (szIcon.cx <= 0 || szIcon.cy <= 0 || szIcon.cx > 0xFFFF || szIcon.cy > 0xFFFF)
        return nullptr;
    if (CXTPImageManagerResource* pResource = FindResource(szIcon))
        return pResource;
    // The map owns the new resource until RemoveAll deletes it.
    auto* pResource = new CXTPImageManagerResource(this, szIcon);
    m_mapResources.SetAt((UINT)(szIcon.cy << 16 | szIcon.cx), pResource);
    return pResource;
}

// The device context matters in mode 2 alone, where its own layout decides.
BOOL CXTPImageManager::IsMirrored(HDC hDC) const
{
    switch (m_nMirrorMode)
    {
    case 1:
        return TRUE;
    case 2:
        return XTPDrawHelpers()->IsContextRTL(hDC);
    default:
        return FALSE;
    }
}

// The mark only rises: after 500, a call with 300 leaves it at 500.
void CXTPImageManager::RaiseCustomID(UINT nCommand)
{
    if (nCommand > m_nCustomID)
        m_nCustomID = nCommand;
}

// The size limits are those of the PNG loader: 4096 x 4096 is exactly the 16 M pixels allowed, and
// 4097 x 4096 is refused. The caller's bits pointer is cleared first, so it is null after a
// refusal.
HBITMAP CXTPImageManager::Create32BPPDIBSection(HDC hDC, int nWidth, int nHeight, LPBYTE* lpBits)
{
    if (lpBits)
        *lpBits = nullptr;
    if (!CXTPGraphicBitmapPng::IsWithinPixelLimit(nWidth, nHeight))
        return NULL;
    return XTPImagePixels::CreateTopDownDib(hDC, nWidth, nHeight, lpBits);
}

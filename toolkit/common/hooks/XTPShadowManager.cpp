/*
 * Draws drop shadows as separate popup windows laid along the right and bottom edges of an owner
 * window. CreateShadow takes a hidden spare or makes a window, fits it to the shadows already
 * shown, places it and hooks it onto the owner, whose show and destroy messages then come back
 * through OnHookMessage. A shadow in use holds one reference on the manager and a spare holds
 * none, so giving up a shadow can be the manager's end. Layered shadows come from a small cache of
 * images keyed by side, size, strength and colour; the others are painted solid in OnPaint.
 */
#include "toolkit/common/hooks/XTPShadowManager.h"

#include "toolkit/common/drawing/XTPColorManager.h"
#include "toolkit/common/system/XTPSystemHelpers.h"

#include <algorithm>
#include <vector>

namespace
{

constexpr int kLayeredDepth = 4;
constexpr int kOpaqueDepth = 2;
constexpr UINT kShadowClassStyles = CS_SAVEBITS | CS_OWNDC; // 0x820

} // namespace

// --- the manager ---------------------------------------------------------------------------------

CXTPShadowManager::CXTPShadowManager()
{
    if (HMODULE hUser32 = ::GetModuleHandle("USER32"))
    {
        m_pfnUpdateLayeredWindow =
            XTPProcCast<PFNUPDATELAYEREDWINDOW>(::GetProcAddress(hUser32, "UpdateLayeredWindow"));
    }
    m_bAlphaShadow = m_pfnUpdateLayeredWindow != nullptr && !CXTPColorManager::IsLowColorDepth();
}

CXTPShadowManager::~CXTPShadowManager()
{
    // Every shadow holds a reference, so none should be left; one that is goes without this manager.
    while (!m_lstShadow.IsEmpty())
    {
        CShadowWnd* pShadow = m_lstShadow.RemoveHead();
        if (pShadow->m_pShadowOwner)
            XTPHookManager()->RemoveHook(pShadow->m_pShadowOwner->GetSafeHwnd(), pShadow);
        // The owner is cleared after the unhooking that needs it. Without a manager pointer, the
        // destructor reached through DestroyWindow does not release a manager that is already
        // being destroyed.
        pShadow->m_pShadowOwner = nullptr;
        pShadow->m_pManager = nullptr;
        pShadow->DestroyWindow();
    }
    while (!m_lstSpare.IsEmpty())
    {
        CShadowWnd* pShadow = m_lstSpare.RemoveHead();
        pShadow->m_pManager = nullptr; // a spare holds no reference
        pShadow->DestroyWindow();
    }
    // A bitmap cannot be deleted while it is selected into a DC, so the DC's first bitmap goes
    // back before anything is deleted.
    for (const LayeredImageEntry& image : m_arrLayeredImages)
    {
        ::SelectObject(image.hDC, image.hOldBitmap);
        ::DeleteObject(image.hBitmap);
        ::DeleteDC(image.hDC);
    }
}

void CXTPShadowManager::SetShadow(CWnd* pShadowOwner, const CRect& rcExclude)
{
    if (!pShadowOwner || !::IsWindow(pShadowOwner->GetSafeHwnd()))
        return;
    if (!(m_nShadowOptions & xtpShadowForced))
    {
        // The system's drop-shadow setting counts only where layered shadows can be drawn.
        BOOL bDropShadow = FALSE;
        if (!m_bAlphaShadow || !::SystemParametersInfo(SPI_GETDROPSHADOW, 0, &bDropShadow, 0) || !bDropShadow)
            return;
    }
    CRect rcOwner;
    pShadowOwner->GetWindowRect(&rcOwner);
    CreateShadow(sideRight, rcOwner, rcExclude, pShadowOwner, FALSE);
    CreateShadow(sideBottom, rcOwner, rcExclude, pShadowOwner, FALSE);

    // GetWindowRgn copies into a region that must exist already. An owner with no region, or with
    // a plain rectangle, gets just the two strips.
    HRGN hRgn = ::CreateRectRgn(0, 0, 0, 0);
    if (::GetWindowRgn(pShadowOwner->GetSafeHwnd(), hRgn) == COMPLEXREGION)
        CreateShadow(sideRegion, rcOwner, rcExclude, pShadowOwner, FALSE);
    ::DeleteObject(hRgn);
}

// Shadows one control inside an owner; rcControl has to be in screen coordinates, like the window
// rectangle SetShadow passes to CreateShadow. Both option bits are needed: either one alone makes
// the comparison fail and nothing is drawn.
void CXTPShadowManager::SetShadowRect(const CRect& rcControl, CWnd* pShadowOwner)
{
    if ((m_nShadowOptions & (xtpShadowForced | xtpShadowExcludeOwners)) != (xtpShadowForced | xtpShadowExcludeOwners) ||
        !pShadowOwner || !::IsWindow(pShadowOwner->GetSafeHwnd()))
        return;
    const CRect rcNone(0, 0, 0, 0);
    CreateShadow(sideRight, rcControl, rcNone, pShadowOwner, TRUE);
    CreateShadow(sideBottom, rcControl, rcNone, pShadowOwner, TRUE);
}

void CXTPShadowManager::CreateShadow(int nSide, const CRect& rcOwner, const CRect& rcExclude, CWnd* pShadowOwner,
                                     BOOL bControlShadow)
{
    // A spare is reused only under the parent a new shadow would get, because the parent is
    // settled in Create.
    CShadowWnd* pShadow = TakeSpare(::GetParent(pShadowOwner->GetSafeHwnd()), nSide);
    if (!pShadow)
    {
        pShadow = new CShadowWnd(this);
        pShadow->m_pShadowOwner = pShadowOwner;
        if (!pShadow->Create(m_bAlphaShadow, m_bUseSaveBits))
        {
            delete pShadow;
            return;
        }
    }
    pShadow->m_nSide = nSide;
    pShadow->m_pShadowOwner = pShadowOwner;
    pShadow->m_bControlShadow = bControlShadow;

    const int d = m_bAlphaShadow ? kLayeredDepth : kOpaqueDepth;
    CRect rcShadow;
    switch (nSide)
    {
    // An owner from (100,100) to (300,200) with d = 4 gets a right strip (300,104)-(304,200) and a
    // bottom strip (104,200)-(304,204): the corner belongs to the bottom strip alone.
    case sideRight:
        rcShadow.SetRect(rcOwner.right, rcOwner.top + d, rcOwner.right + d, rcOwner.bottom);
        break;
    case sideBottom:
        rcShadow.SetRect(rcOwner.left + d, rcOwner.bottom, rcOwner.right + d, rcOwner.bottom + d);
        break;
    default:
        rcShadow.SetRect(rcOwner.right - 1, rcOwner.bottom - 1, rcOwner.right, rcOwner.bottom);
        break;
    }
    JoinShadow(pShadow, rcShadow);
    // Listed before CutShadowRegion, whose walk cuts out the owners of listed shadows: a first
    // strip not yet listed would keep any part lying on its own owner.
    m_lstShadow.AddTail(pShadow);

    // The region is the window's own (window coordinates), so it is set before the one placement
    // that sizes, stacks and shows the shadow.
    if (m_nShadowOptions & xtpShadowExcludeOwners)
        CutShadowRegion(pShadow, rcShadow, rcExclude);

    const BOOL bTopMost = (pShadowOwner->GetExStyle() & WS_EX_TOPMOST) != 0;
    pShadow->SetWindowPos(bTopMost ? &CWnd::wndTopMost : &CWnd::wndTop, rcShadow.left, rcShadow.top, rcShadow.Width(),
                          rcShadow.Height(), SWP_NOACTIVATE | SWP_SHOWWINDOW | SWP_NOOWNERZORDER);
    // A spare that kept its size heard of no new size, and may show another side or colour.
    if (m_bAlphaShadow)
        pShadow->UpdateLayeredBitmap(rcShadow.Width(), rcShadow.Height());
    XTPHookManager()->SetHook(pShadowOwner->GetSafeHwnd(), pShadow);
}

void CXTPShadowManager::JoinShadow(CShadowWnd* pShadow, CRect& rcShadow) const
{
    POSITION pos = m_lstShadow.GetHeadPosition();
    while (pos)
    {
        const CShadowWnd* pOther = m_lstShadow.GetNext(pos);
        if (pOther->m_pShadowOwner == pShadow->m_pShadowOwner)
            continue;
        CRect rcOther;
        pOther->GetWindowRect(&rcOther);
        if (pShadow->m_nSide == sideBottom && pOther->m_nSide == sideRight)
        {
            // A popup's bottom shadow starting inside its parent's right shadow runs on under it.
            if (rcShadow.left == rcOther.right - 1 && rcOther.top < rcShadow.top && rcShadow.bottom < rcOther.bottom)
            {
                // With strips 4 wide, a parent strip from 300 to 304 and a new left edge at 303:
                // it moves back 9 to 294, so the fading pixels 294 to 297 lie left of the parent's
                // edge at 300 and the part beyond that edge has its full strength.
                rcShadow.left -= 2 * rcOther.Width() + 1;
            }
        }
        else if (pShadow->m_nSide == sideRight && pOther->m_nSide != sideRight)
        {
            // A popup's right shadow starting inside its parent's bottom shadow continues it upwards.
            if (rcShadow.top == rcOther.bottom - 1 && rcOther.left < rcShadow.right && rcShadow.right < rcOther.right)
            {
                rcShadow.top -= 2 * rcOther.Height();
            }
        }
    }
}

void CXTPShadowManager::CutShadowRegion(CShadowWnd* pShadow, const CRect& rcShadow, const CRect& rcExclude) const
{
    HRGN hRgn = ::CreateRectRgn(0, 0, rcShadow.Width(), rcShadow.Height());
    auto cut = [&](CRect rc)
    {
        if (rc.IsRectEmpty())
            return;
        rc.OffsetRect(-rcShadow.TopLeft());
        HRGN hCut = ::CreateRectRgnIndirect(&rc);
        ::CombineRgn(hRgn, hRgn, hCut, RGN_DIFF);
        ::DeleteObject(hCut);
    };
    cut(rcExclude);
    POSITION pos = m_lstShadow.GetHeadPosition();
    while (pos)
    {
        const CShadowWnd* pOther = m_lstShadow.GetNext(pos);
        CWnd* pOwner = pOther->m_pShadowOwner;
        if (!pOwner || !::IsWindow(pOwner->GetSafeHwnd()))
            continue;
        // A region shadow, and a control's shadow, lie on their own owner.
        if (pOwner == pShadow->m_pShadowOwner && (pShadow->m_nSide == sideRegion || pShadow->m_bControlShadow))
            continue;
        CRect rcOwner;
        pOwner->GetWindowRect(&rcOwner);
        cut(rcOwner);
    }
    // The system owns the region from here on, so unlike hCut it is not deleted.
    pShadow->SetWindowRgn(hRgn, FALSE);
    pShadow->m_bRegionSet = TRUE;
}

void CXTPShadowManager::DestroyShadow(CShadowWnd* pShadow)
{
    // Unhooking comes first, while the owner pointer that names the window is still set.
    if (pShadow->m_pShadowOwner)
        XTPHookManager()->RemoveHook(pShadow->m_pShadowOwner->GetSafeHwnd(), pShadow);
    pShadow->ShowWindow(SW_HIDE);
    pShadow->m_pShadowOwner = nullptr;
    if (POSITION pos = m_lstShadow.Find(pShadow))
        m_lstShadow.RemoveAt(pos);
    // A few stay, hidden, for the next popups: making a window costs more than showing one.
    constexpr INT_PTR kKeptSpares = 4;
    if (m_lstSpare.GetCount() < kKeptSpares && ::IsWindow(pShadow->GetSafeHwnd()))
    {
        // On the list before the release: if that ends the manager, its destructor finds and
        // destroys this window as well.
        m_lstSpare.AddTail(pShadow);
        // A spare holds no reference: the manager's end destroys it, and this may be that end.
        InternalRelease();
        return;
    }
    // The window's end deletes the shadow, which releases this manager: nothing of it after this.
    pShadow->DestroyWindow();
}

CXTPShadowManager::CShadowWnd* CXTPShadowManager::TakeSpare(HWND hWndParent, int nSide)
{
    // One of the same side first: it may have the size and image wanted already.
    POSITION posTaken = nullptr;
    POSITION pos = m_lstSpare.GetHeadPosition();
    while (pos)
    {
        const POSITION posThis = pos;
        const CShadowWnd* pShadow = m_lstSpare.GetNext(pos);
        if (pShadow->m_bLayered != m_bAlphaShadow || pShadow->m_bSaveBits != m_bUseSaveBits ||
            ::GetParent(pShadow->GetSafeHwnd()) != hWndParent)
            continue;
        // The first usable spare is kept as a fallback and one of the wanted side replaces it:
        // with spares bottom, right and a right shadow wanted, bottom is noted, then right is
        // taken and the search ends.
        if (!posTaken || pShadow->m_nSide == nSide)
            posTaken = posThis;
        if (pShadow->m_nSide == nSide)
            break;
    }
    if (!posTaken)
        return nullptr;
    CShadowWnd* pShadow = m_lstSpare.GetAt(posTaken);
    m_lstSpare.RemoveAt(posTaken);
    // Takes again the reference DestroyShadow gave up when the shadow became a spare.
    InternalAddRef();
    if (pShadow->m_bRegionSet)
    {
        pShadow->SetWindowRgn(NULL, FALSE);
        pShadow->m_bRegionSet = FALSE;
    }
    return pShadow;
}

void CXTPShadowManager::RemoveShadow(CWnd* pShadowOwner)
{
    // DestroyShadow may release the last other reference; this one keeps the manager alive until
    // the loop is done.
    InternalAddRef();
    // Collected first, because DestroyShadow takes entries out of the list being walked.
    std::vector<CShadowWnd*> arrShadows;
    POSITION pos = m_lstShadow.GetHeadPosition();
    while (pos)
    {
        CShadowWnd* pShadow = m_lstShadow.GetNext(pos);
        if (pShadow->m_pShadowOwner == pShadowOwner)
            arrShadows.push_back(pShadow);
    }
    for (CShadowWnd* pShadow : arrShadows)
        DestroyShadow(pShadow);
    InternalRelease();
}

void CXTPShadowManager::OffsetShadow(CWnd* pShadowOwner, int dx, int dy)
{
    // In a right-to-left owner x grows to the left, so the offset is turned round for the screen.
    if (pShadowOwner && (pShadowOwner->GetExStyle() & WS_EX_LAYOUTRTL))
        dx = -dx;
    POSITION pos = m_lstShadow.GetHeadPosition();
    while (pos)
    {
        CShadowWnd* pShadow = m_lstShadow.GetNext(pos);
        if (pShadow->m_pShadowOwner != pShadowOwner)
            continue;
        CRect rc;
        pShadow->GetWindowRect(&rc);
        pShadow->SetWindowPos(nullptr, rc.left + dx, rc.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        // The cut-outs were made for the old position, so the region is dropped and the strip
        // shows whole.
        pShadow->SetWindowRgn(NULL, TRUE);
        pShadow->m_bRegionSet = FALSE;
    }
}

// --- the shadow window ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CXTPShadowManager::CShadowWnd, CWnd)
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
END_MESSAGE_MAP()

CXTPShadowManager::CShadowWnd::CShadowWnd(CXTPShadowManager* pManager) : m_pManager(pManager)
{
    m_pManager->InternalAddRef();
}

CXTPShadowManager::CShadowWnd::~CShadowWnd()
{
    // Null for a spare destroyed from outside and for shadows the manager's destructor drops:
    // neither may release.
    if (m_pManager)
        m_pManager->InternalRelease();
}

BOOL CXTPShadowManager::CShadowWnd::Create(BOOL bLayered, BOOL bUseSaveBits)
{
    if (GetSafeHwnd())
        return TRUE;
    LPCTSTR lpszClass = AfxRegisterWndClass(bUseSaveBits ? kShadowClassStyles : 0, ::LoadCursor(NULL, IDC_ARROW));
    // The popup hangs on the owner's parent, so it ends with that window rather than with its
    // owner, whose end OnHookMessage watches.
    const HWND hWndParent = m_pShadowOwner ? ::GetParent(m_pShadowOwner->GetSafeHwnd()) : NULL;
    m_bLayered = bLayered;
    m_bSaveBits = bUseSaveBits;
    return CreateEx(WS_EX_TOOLWINDOW | (bLayered ? WS_EX_LAYERED : 0), lpszClass, nullptr, WS_POPUP, 0, 0, 0, 0,
                    hWndParent, 0);
}

void CXTPShadowManager::CShadowWnd::PostNcDestroy()
{
    // A spare destroyed from outside (with the window it belongs to) leaves the spares; it held no
    // reference.
    if (m_pManager && !m_pShadowOwner)
    {
        // A shadow sent here by DestroyShadow has no owner either but is not among the spares; it
        // keeps its manager pointer so that the destructor releases its reference.
        if (POSITION pos = m_pManager->m_lstSpare.Find(this))
        {
            m_pManager->m_lstSpare.RemoveAt(pos);
            m_pManager = nullptr;
        }
    }
    delete this;
}

int CXTPShadowManager::CShadowWnd::OnHookMessage(HWND, UINT nMessage, WPARAM& wParam, LPARAM&, LRESULT&)
{
    if (nMessage == WM_SHOWWINDOW)
    {
        ShowWindow(wParam ? SW_SHOWNA : SW_HIDE);
    }
    else if (nMessage == WM_DESTROY && m_pManager)
    {
        // Deletes this shadow: nothing of it is touched afterwards.
        m_pManager->DestroyShadow(this);
    }
    // 0 lets the owner's other shadows and its own procedure have the message as well.
    return 0;
}

void CXTPShadowManager::CShadowWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // A spare has no owner and is not drawn; an empty size, as at creation, can have no image.
    if (m_pShadowOwner && m_pManager && m_pManager->m_bAlphaShadow && cx > 0 && cy > 0)
        UpdateLayeredBitmap(cx, cy);
}

BOOL CXTPShadowManager::CShadowWnd::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CXTPShadowManager::CShadowWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    dc.FillSolidRect(rc, XTPColorManager()->GetColor(COLOR_BTNSHADOW));
}

// pRow0 is the top row and nStride counts pixels, not bytes; it is negative for a bottom-up
// bitmap. The alpha has to fit 8 bits: its peak is 60 * nFactor, so 4 (240) is the largest factor.
void CXTPShadowManager::CShadowWnd::ComputeLayeredPixels(int nSide, int cx, int cy, COLORREF clrShadow, int nFactor,
                                                         DWORD* pRow0, ptrdiff_t nStride)
{
    // Premultiplied: alpha, then the colour scaled by num / den.
    auto pixel = [clrShadow](int nAlpha, int nNum, int nDen) -> DWORD
    {
        const DWORD r = GetRValue(clrShadow) * nNum / nDen;
        const DWORD g = GetGValue(clrShadow) * nNum / nDen;
        const DWORD b = GetBValue(clrShadow) * nNum / nDen;
        return (DWORD)nAlpha << 24 | r << 16 | g << 8 | b;
    };
    const int m = nFactor;
    if (nSide == sideRegion)
    {
        for (int y = 0; y < cy; ++y)
            std::fill_n(pRow0 + y * nStride, cx, pixel(60 * m, 1, 1));
        return;
    }
    // Every pixel is one of a few values: i is the row across the shadow (1 at its outer edge), j
    // the place along it (1 at an end that fades: a right shadow's top, both ends of a bottom
    // shadow); away from the ends (j 0 here) the row has its steady value.
    DWORD values[kLayeredDepth + 1][kLayeredDepth + 1] = {};
    for (int i = 1; i <= kLayeredDepth; ++i)
    {
        // For m = 1 the steady rows go from alpha 15 with a quarter of the colour to 60 with all
        // of it. The fading values keep the same ratio: i = j = 4 gives 48 and 16/20, i = j = 1
        // gives 3 and 1/20.
        values[i][0] = pixel(15 * i * m, i, 4);
        for (int j = 1; j <= kLayeredDepth; ++j)
            values[i][j] = pixel(3 * i * j * m, i * j, 20);
    }
    auto place = [](int n) { return n <= kLayeredDepth ? n : 0; };
    for (int y = 0; y < cy; ++y)
    {
        DWORD* pRow = pRow0 + y * nStride;
        if (nSide == sideRight)
        {
            const int j = place(y + 1);
            // The outer edge is on the right: in a strip 4 wide, x = 3 takes row 1 and x = 0, next
            // to the owner, takes row 4.
            for (int x = 0; x < cx; ++x)
                pRow[x] = values[std::min(kLayeredDepth, cx - x)][j];
            continue;
        }
        const DWORD* pValues = values[std::min(kLayeredDepth, cy - y)];
        const int nEnd = std::min(cx, kLayeredDepth);
        for (int x = 0; x < nEnd; ++x)
        {
            // Both ends are filled inwards together, each pixel by its distance to the nearer end,
            // so short strips work as well: cx = 6 gives places 1, 2, 3, 3, 2, 1.
            pRow[x] = pValues[place(std::min(x + 1, cx - x))];
            pRow[cx - 1 - x] = pValues[place(std::min(cx - x, x + 1))];
        }
        if (cx > 2 * kLayeredDepth)
            std::fill(pRow + kLayeredDepth, pRow + cx - kLayeredDepth, pValues[0]);
    }
}

// Returns a memory DC holding the image, drawn on first need. The cache owns the DC: the caller
// must not delete it, nor keep it past the next call, which may evict it.
HDC CXTPShadowManager::LayeredImage(const LayeredImageKey& key)
{
    auto it = std::find_if(m_arrLayeredImages.begin(), m_arrLayeredImages.end(),
                           [&](const LayeredImageEntry& e) { return e.key == key; });
    if (it != m_arrLayeredImages.end())
    {
        // Moves the hit to the back, so the front stays the least recently used: a, b, c with a
        // hit on a becomes b, c, a.
        std::rotate(it, it + 1, m_arrLayeredImages.end());
        return m_arrLayeredImages.back().hDC;
    }
    const int cx = key.cx, cy = key.cy;

    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = cx;
    bmi.bmiHeader.biHeight = cy; // bottom-up
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    HDC hMemDC = ::CreateCompatibleDC(NULL);
    if (!hMemDC)
        return NULL;
    void* pvBits = nullptr;
    HBITMAP hBitmap = ::CreateDIBSection(hMemDC, &bmi, DIB_RGB_COLORS, &pvBits, NULL, 0);
    HGDIOBJ hOld = hBitmap && pvBits ? ::SelectObject(hMemDC, hBitmap) : NULL;
    if (!hOld)
    {
        if (hBitmap)
            ::DeleteObject(hBitmap);
        ::DeleteDC(hMemDC);
        return NULL;
    }
    // Bottom-up: the top row is the bitmap's last.
    CShadowWnd::ComputeLayeredPixels(key.nSide, cx, cy, key.clr, key.nFactor,
                                     static_cast<DWORD*>(pvBits) + (ptrdiff_t)(cy - 1) * cx, -(ptrdiff_t)cx);

    constexpr size_t kKeptImages = 8;
    if (m_arrLayeredImages.size() == kKeptImages)
    {
        const LayeredImageEntry& oldest = m_arrLayeredImages.front();
        ::SelectObject(oldest.hDC, oldest.hOldBitmap);
        ::DeleteObject(oldest.hBitmap);
        ::DeleteDC(oldest.hDC);
        m_arrLayeredImages.erase(m_arrLayeredImages.begin());
    }
    m_arrLayeredImages.push_back(LayeredImageEntry{key, hMemDC, hBitmap, hOld});
    return hMemDC;
}

void CXTPShadowManager::CShadowWnd::UpdateLayeredBitmap(int cx, int cy)
{
    if (!m_pManager->m_pfnUpdateLayeredWindow)
        return;
    // Factor 2 gives a peak alpha of 120; a forced shadow gets half that, 60.
    const LayeredImageKey key = {m_nSide, cx, cy, (m_pManager->m_nShadowOptions & xtpShadowForced) ? 1 : 2,
                                 m_pManager->m_clrShadow};
    // Saves the second update when OnSize has already drawn this image, and any update for a spare
    // that still shows it.
    if (key == m_imageShown)
        return;
    if (HDC hMemDC = m_pManager->LayeredImage(key))
    {
        m_imageShown = key;
        SIZE size = {cx, cy};
        POINT ptSource = {0, 0};
        BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        // The destination DC only names the screen's palette: none is needed.
        m_pManager->m_pfnUpdateLayeredWindow(m_hWnd, NULL, nullptr, &size, hMemDC, &ptSource, 0, &blend, ULW_ALPHA);
    }
}

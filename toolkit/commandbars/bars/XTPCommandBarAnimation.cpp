/*
 * Keeps a bar's pixels in m_bmpBar and decides, for a redraw or a paint, whether to copy them,
 * draw afresh or start a cross-fade. RedrawRect draws the new look into a scratch bitmap, saves
 * the old look from m_bmpBar and updates m_bmpBar at once, so the bitmap is ahead of the screen
 * while a fade runs. OnAnimationTimer then moves the fades on through DrawStep. When RedrawRect
 * merely invalidates, it sets m_bDirty, which makes OnPaint draw instead of copying the kept
 * bitmap. A fade needs an earlier OnPaint that made the bitmap, since that holds its old look.
 */
#include "toolkit/commandbars/bars/XTPCommandBarAnimation.h"

#include "toolkit/commandbars/XTPCommandBarsDefines.h"
#include "toolkit/commandbars/bars/XTPCommandBar.h"
#include "toolkit/commandbars/paintmanager/XTPPaintManager.h"
#include "toolkit/common/drawing/XTPBufferDC.h"
#include "toolkit/common/images/XTPImageManager.h"

#include "platform/paint/PaintServices.h"

#include <cstring>

namespace
{

constexpr int kLastStep = 6;
constexpr UINT kStepTime = 50; // ms

// A memory DC with a bitmap selected for its lifetime.
class CBitmapDC : public CDC
{
public:
    // GDI lets a bitmap be selected into one DC at a time, so an object of this class must end
    // before the same bitmap is selected elsewhere.
    CBitmapDC(CDC* pDC, HBITMAP hBitmap)
    {
        CreateCompatibleDC(pDC);
        m_hOld = ::SelectObject(GetSafeHdc(), hBitmap);
    }
    // Puts the previous bitmap back before the base class deletes the DC; the caller still owns
    // hBitmap and can then delete it.
    ~CBitmapDC() override { ::SelectObject(GetSafeHdc(), m_hOld); }

private:
    HGDIOBJ m_hOld = NULL;
};

// The pixels belong to the bitmap and go with its DeleteObject, so they are not freed separately.
// On failure the result is NULL and *ppBits is null.
HBITMAP CreateImage(const CRect& rc, LPDWORD* ppBits)
{
    LPBYTE pBits = nullptr;
    HBITMAP hBitmap = CXTPImageManager::Create32BPPDIBSection(NULL, rc.Width(), rc.Height(), &pBits);
    *ppBits = hBitmap ? reinterpret_cast<LPDWORD>(pBits) : nullptr;
    return hBitmap;
}

} // namespace

// ---- CAnimateInfo ----

CXTPCommandBarAnimation::CAnimateInfo::CAnimateInfo(const CRect& rc) : m_rc(rc)
{
    m_hbmNew = CreateImage(rc, &m_pNewBits);
    m_hbmOld = CreateImage(rc, &m_pOldBits);
}

CXTPCommandBarAnimation::CAnimateInfo::~CAnimateInfo()
{
    if (m_hbmNew)
        ::DeleteObject(m_hbmNew);
    if (m_hbmOld)
        ::DeleteObject(m_hbmOld);
}

// Call it after IsValid, as null pixels are not checked here. Rows of 32-bit pixels have no
// padding, so the image is one run: 100 x 20 pixels compare 8000 bytes.
BOOL CXTPCommandBarAnimation::CAnimateInfo::IsUnchanged() const
{
    return memcmp(m_pNewBits, m_pOldBits, (size_t)m_rc.Width() * m_rc.Height() * 4) == 0;
}

// ---- the animation ----

CXTPCommandBarAnimation::CXTPCommandBarAnimation(CXTPCommandBar* pCommandBar) : m_pCommandBar(pCommandBar) {}

CXTPCommandBarAnimation::~CXTPCommandBarAnimation()
{
    Reset();
}

BOOL CXTPCommandBarAnimation::IsAnimationEnabled() const
{
    if (m_pCommandBar->IsAnimationEnabled())
        return TRUE;
    CXTPPaintManager* pPaintManager = m_pCommandBar->GetPaintManager();
    return pPaintManager && pPaintManager->m_bEnableAnimation;
}

CRect CXTPCommandBarAnimation::GetClientRect() const
{
    CRect rc;
    m_pCommandBar->GetClientRect(&rc);
    return rc;
}

void CXTPCommandBarAnimation::Reset()
{
    m_arrAnimations.clear();
    if (m_nTimer)
    {
        // A destroyed window has lost its timers already, so then clearing m_nTimer is enough.
        if (m_pCommandBar->GetSafeHwnd())
            m_pCommandBar->KillTimer(XTP_TID_ANIMATION);
        m_nTimer = 0;
    }
}

void CXTPCommandBarAnimation::ResetBitmap()
{
    Reset();
    m_bmpBar.DeleteObject();
}

// With a fade at x 10 to 50 and equal heights, an rc of 0 to 60 erases it, while 30 to 60 leaves
// it running and, with bLeaveOut, is noted in it.
void CXTPCommandBarAnimation::RemoveAnimations(const CRect& rc, BOOL bLeaveOut)
{
    for (auto it = m_arrAnimations.begin(); it != m_arrAnimations.end();)
    {
        CAnimateInfo* pInfo = it->get();
        CRect rcIntersect;
        if (rcIntersect.IntersectRect(pInfo->m_rc, rc))
        {
            if (rcIntersect == pInfo->m_rc)
            {
                it = m_arrAnimations.erase(it);
                continue;
            }
            if (bLeaveOut)
                pInfo->m_arrLeaveOut.push_back(rc);
        }
        ++it;
    }
}

// The bitmap has the client size although just rc is drawn, so the bar draws at its usual
// coordinates and the caller copies from rc.left, rc.top. Pixels outside rc are not the bar's look
// and must not be used.
BOOL CXTPCommandBarAnimation::DrawBar(CDC* pDC, const CRect& rc, CBitmap& bitmap) const
{
    const CRect rcClient = GetClientRect();
    if (!bitmap.CreateCompatibleBitmap(pDC, rcClient.Width(), rcClient.Height()))
        return FALSE;
    CBitmapDC dc(pDC, bitmap);
    dc.IntersectClipRect(rc);
    m_pCommandBar->DrawCommandBar(&dc, rc);
    return TRUE;
}

// The two weights add up to 255 but the shift divides by 256, so results come out slightly low:
// new 200 over old 100 at alpha 127 gives 38200 >> 8 = 149, and 255 over 255 gives 254 at most.
// The exact colours return with the last step, which copies instead of blending.
void CXTPCommandBarAnimation::BlendBytes(LPDWORD pDest, const DWORD* pOld, int nWidth, int nHeight, const DWORD* pNew,
                                         int nAlpha)
{
    LPBYTE pDestBytes = reinterpret_cast<LPBYTE>(pDest);
    const BYTE* pOldBytes = reinterpret_cast<const BYTE*>(pOld);
    const BYTE* pNewBytes = reinterpret_cast<const BYTE*>(pNew);
    const UINT nWeight = (UINT)nAlpha & 255;
    const UINT nInverse = ~(UINT)nAlpha & 255;
    const size_t nBytes = (size_t)nWidth * nHeight * 4;
    for (size_t i = 0; i < nBytes; ++i)
        pDestBytes[i] = (BYTE)((pNewBytes[i] * nWeight + pOldBytes[i] * nInverse) >> 8);
}

void CXTPCommandBarAnimation::DrawStep(CDC* pDC, CAnimateInfo* pInfo)
{
    const CRect& rc = pInfo->m_rc;
    if (pInfo->m_nStep != kLastStep)
    {
        LPDWORD pBits = nullptr;
        HBITMAP hBlend = CreateImage(rc, &pBits);
        if (hBlend)
        {
            // Steps 1 to 5 give the alphas 42, 85, 127, 170 and 212.
            BlendBytes(pBits, pInfo->m_pOldBits, rc.Width(), rc.Height(), pInfo->m_pNewBits,
                       pInfo->m_nStep * 255 / kLastStep);
            {
                // The inner scope deselects the bitmap before DeleteObject, which fails on a
                // bitmap still selected into a DC.
                CBitmapDC dcBlend(pDC, hBlend);
                pDC->BitBlt(rc.left, rc.top, rc.Width(), rc.Height(), &dcBlend, 0, 0, SRCCOPY);
            }
            ::DeleteObject(hBlend);
        }
    }
    else if (HasBarBitmap())
    {
        // Taken from m_bmpBar and not from m_pNewBits, so it includes what later redraws have put
        // into this rectangle.
        CBitmapDC dcBar(pDC, m_bmpBar);
        pDC->BitBlt(rc.left, rc.top, rc.Width(), rc.Height(), &dcBar, rc.left, rc.top, SRCCOPY);
    }
    else
    {
        // The bitmap went with a full redraw: the paint that follows draws the final look.
        m_pCommandBar->InvalidateRect(rc, FALSE);
    }
    // Moves on even when no blend bitmap could be made, so a fade still ends. After step 6 the
    // value is 7, which OnAnimationTimer takes as finished.
    ++pInfo->m_nStep;
}

void CXTPCommandBarAnimation::RedrawRect(LPCRECT lpRect, BOOL bAnimate)
{
    if (!m_pCommandBar->GetSafeHwnd())
        return;
    if (!lpRect)
    {
        // The whole bar is drawn again: neither the bitmap nor a running cross-fade still holds
        // its look.
        ResetBitmap();
        m_bDirty = TRUE;
        m_pCommandBar->InvalidateRect(nullptr, FALSE);
        return;
    }
    // Without a bitmap there is no old look to fade from, so the drawing is left to OnPaint.
    if (!HasBarBitmap() || !IsAnimationEnabled())
    {
        m_bDirty = TRUE;
        m_pCommandBar->InvalidateRect(lpRect, FALSE);
        return;
    }

    // Only what lies in the client area is drawn and kept.
    CRect rc;
    if (!rc.IntersectRect(lpRect, GetClientRect()))
        return;

    CClientDC dcWindow(m_pCommandBar);
    CBitmap bmpNew;
    if (!DrawBar(&dcWindow, rc, bmpNew))
    {
        m_bDirty = TRUE;
        m_pCommandBar->InvalidateRect(rc, FALSE);
        return;
    }
    // The order of declaration matters: dcNew is destroyed before bmpNew, so the bitmap is
    // deselected by the time it is deleted.
    CBitmapDC dcNew(&dcWindow, bmpNew);
    CBitmapDC dcBar(&dcWindow, m_bmpBar);

    std::unique_ptr<CAnimateInfo> pInfo;
    if (bAnimate)
    {
        pInfo = std::make_unique<CAnimateInfo>(rc);
        if (!pInfo->IsValid())
            pInfo.reset();
    }
    // Also taken when the images for a fade could not be made: the new look then appears in one
    // go.
    if (!pInfo)
    {
        RemoveAnimations(rc, TRUE);
        dcBar.BitBlt(rc.left, rc.top, rc.Width(), rc.Height(), &dcNew, rc.left, rc.top, SRCCOPY);
        dcWindow.BitBlt(rc.left, rc.top, rc.Width(), rc.Height(), &dcNew, rc.left, rc.top, SRCCOPY);
        return;
    }

    {
        CBitmapDC dcImageNew(&dcWindow, pInfo->m_hbmNew);
        dcImageNew.BitBlt(0, 0, rc.Width(), rc.Height(), &dcNew, rc.left, rc.top, SRCCOPY);
        // The old look must be saved before the copy into dcBar below overwrites it.
        CBitmapDC dcImageOld(&dcWindow, pInfo->m_hbmOld);
        dcImageOld.BitBlt(0, 0, rc.Width(), rc.Height(), &dcBar, rc.left, rc.top, SRCCOPY);
    }
    dcBar.BitBlt(rc.left, rc.top, rc.Width(), rc.Height(), &dcNew, rc.left, rc.top, SRCCOPY);
    // Fades already running here go on, since m_bmpBar held this same look before.
    if (pInfo->IsUnchanged())
        return;

    // Overlapped older fades get no part left out: the new one is appended behind them, so each
    // tick draws it later and on top.
    RemoveAnimations(rc, FALSE);
    CAnimateInfo* pStarted = pInfo.get();
    m_arrAnimations.push_back(std::move(pInfo));
    if (!m_nTimer)
        m_nTimer = m_pCommandBar->SetTimer(XTP_TID_ANIMATION, kStepTime, nullptr);
    // Step 1 is a blend and does not touch m_bmpBar, which dcBar still holds selected here.
    DrawStep(&dcWindow, pStarted);
}

void CXTPCommandBarAnimation::OnAnimationTimer()
{
    if (m_pCommandBar->GetSafeHwnd() && !m_arrAnimations.empty())
    {
        CClientDC dc(m_pCommandBar);
        for (auto it = m_arrAnimations.begin(); it != m_arrAnimations.end();)
        {
            CAnimateInfo* pInfo = it->get();
            CRgn rgn;
            rgn.CreateRectRgnIndirect(pInfo->m_rc);
            for (const CRect& rcLeaveOut : pInfo->m_arrLeaveOut)
            {
                CRgn rgnLeaveOut;
                rgnLeaveOut.CreateRectRgnIndirect(rcLeaveOut);
                rgn.CombineRgn(&rgn, &rgnLeaveOut, RGN_DIFF);
            }
            // DrawStep knows nothing of the parts left out; the clip region alone keeps them. A
            // fade at x 0 to 100 with 40 to 100 left out paints just 0 to 40.
            dc.SelectClipRgn(&rgn);
            DrawStep(&dc, pInfo);
            if (pInfo->m_nStep > kLastStep)
                it = m_arrAnimations.erase(it);
            else
                ++it;
        }
        dc.SelectClipRgn(nullptr);
    }
    if (m_arrAnimations.empty())
        Reset();
}

void CXTPCommandBarAnimation::OnPaint(CDC* pDC, const CRect& rcPaint)
{
    const CRect rcClient = GetClientRect();
    if (HasBarBitmap())
    {
        BITMAP bm{};
        m_bmpBar.GetBitmap(&bm);
        // After a resize the old bitmap no longer fits; dropping it makes the code below build one
        // of the new size.
        if (bm.bmWidth != rcClient.Width() || bm.bmHeight != rcClient.Height())
            m_bmpBar.DeleteObject();
    }

    if (!m_nKeepBitmap && !IsAnimationEnabled())
    {
        // Drawn past the bitmap, which then no longer follows the bar's look.
        CRect rcClip;
        pDC->GetClipBox(&rcClip);
        if (plat::DrawsIntoWindowImage(pDC->GetSafeHdc()))
        {
            // The window's image is a buffer already, shown once the paint ends: a copy would add
            // nothing. What the bar leaves undrawn is black, as in a new buffer: a top-level bar's
            // image starts so; a child's lies in its parent's image and is filled.
            const int nSaved = pDC->SaveDC();
            if (m_pCommandBar->GetStyle() & WS_CHILD)
                pDC->FillSolidRect(rcClip, RGB(0, 0, 0));
            m_pCommandBar->DrawCommandBar(pDC, rcClip);
            pDC->RestoreDC(nSaved);
        }
        else
        {
            CXTPBufferDC dc(pDC->GetSafeHdc(), rcClip);
            m_pCommandBar->DrawCommandBar(&dc, rcClip);
        }
        ResetBitmap();
        m_bDirty = FALSE;
        return;
    }

    if (m_bDirty || !HasBarBitmap())
    {
        CRect rc = rcPaint;
        if (!HasBarBitmap())
        {
            if (!m_bmpBar.CreateCompatibleBitmap(pDC, rcClient.Width(), rcClient.Height()))
            {
                // No bitmap to keep: draw as without animation.
                CXTPBufferDC dc(pDC->GetSafeHdc(), rcPaint);
                m_pCommandBar->DrawCommandBar(&dc, rcPaint);
                Reset();
                return;
            }
            // A new bitmap has no content yet, so the whole client area must be drawn, not just
            // rcPaint: later paints copy from it without drawing.
            rc = rcClient;
        }
        {
            CBitmapDC dcBar(pDC, m_bmpBar);
            dcBar.IntersectClipRect(rc);
            m_pCommandBar->DrawCommandBar(&dcBar, rc);
            dcBar.SelectClipRgn(nullptr);
            pDC->BitBlt(rc.left, rc.top, rc.Width(), rc.Height(), &dcBar, rc.left, rc.top, SRCCOPY);
        }
        // The fades hold looks from before this drawing, and their next step would paint those
        // over it.
        Reset();
    }
    else
    {
        CBitmapDC dcBar(pDC, m_bmpBar);
        pDC->BitBlt(0, 0, rcClient.Width(), rcClient.Height(), &dcBar, 0, 0, SRCCOPY);
    }
    m_bDirty = FALSE;
}

/*
 * Draws a progress bar either with the visual style's chunks or as a plain filled rectangle.
 * DrawProgress reads range and position from the control and turns them into pixels with
 * GetFillLength in both branches. The themed branch needs the handle that RefreshMetrics opens;
 * without it the plain one is used.
 */
#include "toolkit/commandbars/paintmanager/XTPProgressPaintManager.h"

#include "toolkit/commandbars/controls/XTPProgressBase.h"

#include <algorithm>

namespace
{
// Parts and properties of the "PROGRESS" visual style.
constexpr int kPartBar = 1;
constexpr int kPartChunk = 3;
constexpr int kPropChunkSize = 2411;
constexpr int kPropSpaceSize = 2412;
} // namespace

void CXTPProgressPaintManager::RefreshMetrics()
{
    m_themeProgress.CloseThemeData();
    m_themeProgress.OpenThemeData(NULL, L"PROGRESS");
}

int CXTPProgressPaintManager::GetFillLength(int nLower, int nUpper, int nPos, int nWidth)
{
    if (nUpper <= nLower || nWidth <= 0)
        return 0;
    // MulDiv's rounding, in 64 bits: a range of the whole int span must not overflow.
    const long long nNumerator = ((long long)nPos - nLower) * nWidth;
    const long long nDenominator = (long long)nUpper - nLower;
    const long long nHalf = nDenominator / 2;
    // Adding or subtracting half the divisor rounds to nearest. Position 50 of 0 to 100 over 33
    // pixels gives (1650 + 50) / 100 = 17.
    const long long nFill = nNumerator >= 0 ? (nNumerator + nHalf) / nDenominator : (nNumerator - nHalf) / nDenominator;
    return (int)std::clamp<long long>(nFill, 0, nWidth);
}

void CXTPProgressPaintManager::DrawProgress(CDC* pDC, CXTPProgressBase* pProgress)
{
    if (!pDC || !pProgress)
        return;
    CRect rc;
    pProgress->GetProgressRect(rc);
    if (rc.IsRectEmpty())
        return;
    int nLower = 0;
    int nUpper = 0;
    pProgress->GetRange(nLower, nUpper);
    const int nPos = pProgress->GetPos();

    if (m_themeProgress.IsAppThemed() && m_themeProgress.GetThemeHandle())
    {
        const HDC hDC = pDC->GetSafeHdc();
        m_themeProgress.DrawThemeBackground(hDC, kPartBar, 1, rc, nullptr);
        CRect rcInner(rc);
        rcInner.DeflateRect(4, 3);
        if (rcInner.IsRectEmpty())
            return;
        const int nFill = GetFillLength(nLower, nUpper, nPos, rcInner.Width());
        int nChunk = 0;
        // The fallback is at least 1, which keeps the divisor below positive.
        if (FAILED(m_themeProgress.GetThemeInt(kPartChunk, 1, kPropChunkSize, &nChunk)) || nChunk <= 0)
            nChunk = std::max(rcInner.Height() / 2, 1);
        int nSpace = 2;
        if (FAILED(m_themeProgress.GetThemeInt(kPartChunk, 1, kPropSpaceSize, &nSpace)) || nSpace < 0)
            nSpace = 2;
        // Rounds up, so a chunk that has only begun is counted. With chunks of 8 and gaps of 2, a
        // fill of 50 gives 5 and a fill of 51 gives 6.
        const int nChunks = (nFill + nSpace + nChunk - 1) / (nChunk + nSpace);
        const int nFillEnd = rcInner.left + nFill;
        for (int i = 0; i < nChunks; i++)
        {
            CRect rcChunk(rcInner.left + i * (nChunk + nSpace), rcInner.top, 0, rcInner.bottom);
            // Cuts the last chunk at the fill's end; one starting beyond it is skipped.
            rcChunk.right = std::min(rcChunk.left + nChunk, nFillEnd);
            if (rcChunk.right > rcChunk.left)
                m_themeProgress.DrawThemeBackground(hDC, kPartChunk, 1, rcChunk, nullptr);
        }
        return;
    }

    CRect rcInner(rc);
    rcInner.DeflateRect(2, 2);
    if (rcInner.IsRectEmpty())
        return;
    pDC->FillSolidRect(rcInner, ::GetSysColor(COLOR_3DFACE));
    pDC->Draw3dRect(rcInner, ::GetSysColor(COLOR_3DSHADOW), ::GetSysColor(COLOR_3DSHADOW));
    const int nFill = GetFillLength(nLower, nUpper, nPos, rcInner.Width());
    // Drawn after the frame and over it; a fill of one pixel is left out.
    if (nFill >= 2)
        pDC->FillSolidRect(rcInner.left, rcInner.top, nFill, rcInner.Height(), ::GetSysColor(COLOR_HIGHLIGHT));
}

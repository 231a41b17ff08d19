// The redraw object every command bar owns. The bar's redraws, WM_PAINT and animation timer go
// through it.
//
// With animation on (the bar's own switch or its paint manager's), the object keeps a bitmap of the
// bar's whole client area. A redraw of a rectangle draws the bar's new look of it at once; when it
// is animated and the look changed, the old and the new look are cross-faded in six steps on the
// bar's timer XTP_TID_ANIMATION (50 ms): five blends, then the final look from the bitmap. A redraw
// that is not animated stops running cross-fades from painting over what it drew. Without animation
// a redraw only invalidates and WM_PAINT draws the bar through an off-screen buffer.
#pragma once

#include "platform/framework/Afx.h"

#include <memory>
#include <vector>

class CXTPCommandBar;

class CXTPCommandBarAnimation
{
public:
    // One rectangle in motion: its old and new look as 32-bit top-down pixels, the step (1 to 6)
    // it shows next and the parts a later, plain redraw has covered.
    class CAnimateInfo
    {
    public:
        CAnimateInfo(const CRect& rc);
        ~CAnimateInfo();

        CAnimateInfo(const CAnimateInfo&) = delete;
        CAnimateInfo& operator=(const CAnimateInfo&) = delete;

        // Both images made (FALSE when a bitmap could not be made).
        BOOL IsValid() const { return m_pNewBits && m_pOldBits; }
        // The two looks are the same, byte for byte.
        BOOL IsUnchanged() const;

        HBITMAP m_hbmNew = NULL;
        LPDWORD m_pNewBits = nullptr;
        HBITMAP m_hbmOld = NULL;
        LPDWORD m_pOldBits = nullptr;
        CRect m_rc;
        int m_nStep = 1;
        std::vector<CRect> m_arrLeaveOut;
    };

    explicit CXTPCommandBarAnimation(CXTPCommandBar* pCommandBar);
    virtual ~CXTPCommandBarAnimation();

    CXTPCommandBarAnimation(const CXTPCommandBarAnimation&) = delete;
    CXTPCommandBarAnimation& operator=(const CXTPCommandBarAnimation&) = delete;

    // The entry of the bar's redraw: the whole bar without a rectangle.
    virtual void RedrawRect(LPCRECT lpRect = nullptr, BOOL bAnimate = TRUE);
    // Paints the bar's client area for WM_PAINT; rcPaint is the paint's rectangle.
    virtual void OnPaint(CDC* pDC, const CRect& rcPaint);
    // One step of every running cross-fade; the timer stops when none is left.
    virtual void OnAnimationTimer();
    // Drops the cross-fades that rc covers; those it only overlaps get rc as a part left out when
    // bLeaveOut is set.
    void RemoveAnimations(const CRect& rc, BOOL bLeaveOut);
    // Drops every cross-fade and stops the timer.
    void Reset();
    // The same, and drops the bitmap of the bar too.
    void ResetBitmap();

    // Animation is on with the bar's switch or its paint manager's.
    BOOL IsAnimationEnabled() const;
    // Painting goes through the bar's bitmap even without animation while this is non-zero.
    void SetKeepBitmap(int nKeepBitmap) { m_nKeepBitmap = nKeepBitmap; }
    int GetKeepBitmap() const { return m_nKeepBitmap; }

    CXTPCommandBar* GetCommandBar() const { return m_pCommandBar; }
    int GetAnimationCount() const { return (int)m_arrAnimations.size(); }
    const CAnimateInfo* GetAnimation(int nIndex) const { return m_arrAnimations.at(nIndex).get(); }
    BOOL IsTimerRunning() const { return m_nTimer != 0; }
    BOOL HasBarBitmap() const { return m_bmpBar.GetSafeHandle() != NULL; }

    // Per byte of nWidth x nHeight 32-bit pixels: dest = (new x nAlpha + old x (255 - nAlpha)) >> 8.
    static void BlendBytes(LPDWORD pDest, const DWORD* pOld, int nWidth, int nHeight, const DWORD* pNew, int nAlpha);

private:
    // The bar's look of rc drawn into a bitmap of the client size (clipped to rc).
    BOOL DrawBar(CDC* pDC, const CRect& rc, CBitmap& bitmap) const;
    // Draws the info's current step onto the DC (the window's) and moves it on.
    void DrawStep(CDC* pDC, CAnimateInfo* pInfo);
    CRect GetClientRect() const;

    CXTPCommandBar* m_pCommandBar; // the owner
    CBitmap m_bmpBar;              // the last complete image of the client area
    BOOL m_bDirty = FALSE;
    UINT_PTR m_nTimer = 0;
    int m_nKeepBitmap = 0;
    std::vector<std::unique_ptr<CAnimateInfo>> m_arrAnimations;
};

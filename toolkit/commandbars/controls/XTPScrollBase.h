// CXTPScrollBase: the logic of a scroll bar drawn inside another control (the gallery's): its
// geometry from a SCROLLINFO, hit testing, and the modal loop that follows the mouse with
// auto-repeat and thumb dragging, sending the scroll commands (SB_ values) to DoScroll. The
// embedding control supplies the bar's rectangle, its range and the window it lives in; a scroll-bar
// paint manager draws it.
//
// A range shorter than the page (content that fits) is laid out as if the page were the range: the
// thumb fills the space between the arrows and only the arrows respond.
#pragma once

#include "platform/framework/Afx.h"

#include <vector>

class CXTPScrollBarPaintManager;

// Hit codes of a scroll bar's parts.
enum XTPScrollBarHit
{
    XTP_HTNONE = 0,
    XTP_HTSCROLLUP = 60,       // first arrow (up or left)
    XTP_HTSCROLLDOWN = 61,     // second arrow (down or right)
    XTP_HTSCROLLUPPAGE = 62,   // track before the thumb
    XTP_HTSCROLLDOWNPAGE = 63, // track after the thumb
    XTP_HTSCROLLTHUMB = 64,    // the thumb
    XTP_HTSCROLLPOPUP = 65,    // beyond the end limit (the gallery's open button)
};

// Timers of the tracking loop on the host window.
constexpr UINT_PTR XTP_TID_SCROLLREPEAT = 23345;
constexpr UINT_PTR XTP_TID_SCROLLANIMATION = 23346;

// Scroll styles (GetScrollBarStyle).
enum XTPScrollBarStyle
{
    xtpScrollStyleDefault = 0,
    xtpScrollStyleFlat = 2,
    xtpScrollStyleSystem = 3,
    xtpScrollStyleOffice2007 = 5,
};

// The bar's geometry. "Along" is the scroll axis (top/bottom of a vertical bar), "across" the other.
struct SCROLLBARPOSINFO
{
    int posMin = 0;
    int posMax = 0;
    int page = 0;
    int pos = 0;
    int pxTop = 0;         // along: bar start
    int pxBottom = 0;      // along: bar end
    int pxLeft = 0;        // across: start
    int pxRight = 0;       // across: end
    int cpxThumb = 0;      // thumb length
    int pxUpArrow = 0;     // end of the first arrow
    int pxDownArrow = 0;   // start of the second arrow
    int pxThumbBottom = 0; // thumb end
    int pxThumbTop = 0;    // thumb start
    int pxStart = 0;       // track start
    int cpx = 0;           // track length for the thumb
    int ht = 0;            // the pressed hit code
    int fVert = 1;         // vertical (1) or horizontal (0)
    int pxPopup = 0;       // end limit beyond which the popup button lies (0: none)
    CRect rc;              // the bar's rectangle
};

class CXTPScrollBase
{
public:
    CXTPScrollBase();
    virtual ~CXTPScrollBase();

    CXTPScrollBase(const CXTPScrollBase&) = delete;
    CXTPScrollBase& operator=(const CXTPScrollBase&) = delete;

    // ---- supplied by the embedding control ----

    virtual BOOL IsScrollBarEnabled() const = 0;
    virtual CWnd* GetParentWindow() const = 0;
    virtual void OnAnimationTimer() {}
    virtual void GetScrollBarRect(CRect& rc) = 0;
    virtual void GetScrollInfo(SCROLLINFO* psi) = 0;
    virtual void DoScroll(int cmd, int pos) = 0;
    virtual void RedrawScrollBar() = 0;
    virtual void CalcScrollBarInfo(LPRECT lprc, SCROLLBARPOSINFO* pSBInfo, SCROLLINFO* pSI);
    virtual CXTPScrollBarPaintManager* GetScrollBarPaintManager() const = 0;
    // The tick marks a slider shows, as positions of its range; none by default.
    virtual std::vector<int> GetTickMarks() const { return {}; }

    // ---- geometry and hits ----

    // Fills the geometry record from the bar's rectangle and range.
    void CalcScrollBar();
    // The part under the point (window coordinates), 0 outside the bar.
    int HitTest(CPoint pt) const;
    // Whether the range is longer than the page, so that track and thumb respond.
    BOOL CanScroll() const;

    // ---- tracking ----

    // The modal loop: pSBInfo the bar's geometry, point the press. With bClickMovesThumb a press on
    // the track grabs the thumb at its middle.
    void TrackScrollBar(CWnd* pWnd, CPoint point, SCROLLBARPOSINFO* pSBInfo, BOOL bClickMovesThumb = FALSE);
    BOOL IsTracking() const { return m_pTracking != nullptr; }

    // The style override, else the owning paint manager's theme: 0 gives flat (2), the Office 2007
    // and ribbon themes 5, any other the visual styles (3).
    int GetScrollBarStyle() const;
    void SetScrollBarStyle(int nStyle) { m_nScrollBarStyle = nStyle; }
    BOOL IsVertical() const { return m_spi.fVert; }
    void SetVertical(BOOL bVertical) { m_spi.fVert = bVertical ? 1 : 0; }

    SCROLLBARPOSINFO* GetScrollBarPosInfo() { return &m_spi; }
    const SCROLLBARPOSINFO& GetPosInfo() const { return m_spi; }
    int GetHotHit() const { return m_nHotHit; }
    void SetHotHit(int nHit) { m_nHotHit = nHit; }
    // The pressed part of the running tracking loop (0 when none).
    int GetPressedHit() const { return m_spi.ht; }
    // The auto-repeat interval now in force (the double-click time's 4/5 or 1/10).
    UINT GetRepeatDelay() const { return m_nRepeatDelay; }
    BOOL IsAnimating() const { return m_bAnimation; }

protected:
    struct TRACKINFO;

    // Mouse messages of the loop.
    void OnTrackMessage(TRACKINFO& ti, UINT message, WPARAM wParam, CPoint pt);
    void ButtonTrack(TRACKINFO& ti, UINT message, CPoint pt);
    void ThumbTrack(TRACKINFO& ti, UINT message, WPARAM wParam, CPoint pt);
    void ContinueRepeat(TRACKINFO& ti);
    void EndTracking(TRACKINFO& ti);
    int PosFromPixel(const SCROLLBARPOSINFO& spi, int px) const;

    SCROLLBARPOSINFO m_spi;
    int m_nHotHit = 0;
    int m_nScrollBarStyle = 0;
    BOOL m_bAnimation = FALSE;
    TRACKINFO* m_pTracking = nullptr;
    UINT m_nRepeatDelay = 0;
};

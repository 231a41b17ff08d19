// The paint managers of scroll bars drawn inside controls (the gallery's) and of sliders. Each keeps
// the metrics its drawing reads, refreshed with its owning paint manager.
#pragma once

#include "platform/framework/Afx.h"
#include "toolkit/common/drawing/XTPWinThemeWrapper.h"

class CXTPPaintManager;
class CXTPScrollBase;
struct SCROLLBARPOSINFO;

// Parts and states of the "SCROLLBAR" visual style.
enum XTPScrollBarThemePart
{
    XTP_SBP_ARROWBTN = 1,
    XTP_SBP_THUMBBTNHORZ = 2,
    XTP_SBP_THUMBBTNVERT = 3,
    XTP_SBP_LOWERTRACKHORZ = 4,
    XTP_SBP_UPPERTRACKHORZ = 5,
    XTP_SBP_LOWERTRACKVERT = 6,
    XTP_SBP_UPPERTRACKVERT = 7,
    XTP_SBP_GRIPPERHORZ = 8,
    XTP_SBP_GRIPPERVERT = 9,
};
// The first state of each arrow (normal; +1 hot, +2 pressed, +3 disabled).
enum XTPScrollBarArrowState
{
    XTP_ABS_UPNORMAL = 1,
    XTP_ABS_DOWNNORMAL = 5,
    XTP_ABS_LEFTNORMAL = 9,
    XTP_ABS_RIGHTNORMAL = 13,
};

class CXTPScrollBarPaintManager
{
public:
    explicit CXTPScrollBarPaintManager(CXTPPaintManager* pPaintManager);
    virtual ~CXTPScrollBarPaintManager();

    CXTPScrollBarPaintManager(const CXTPScrollBarPaintManager&) = delete;
    CXTPScrollBarPaintManager& operator=(const CXTPScrollBarPaintManager&) = delete;

    // Draws the bar of pScroll in its style (GetScrollBarStyle): visual styles, flat or classic.
    virtual void DrawScrollBar(CDC* pDC, CXTPScrollBase* pScroll);
    // Reads the four scroll-bar metrics again and reopens the "SCROLLBAR" visual style.
    virtual void RefreshMetrics();

    CXTPPaintManager* GetPaintManager() const { return m_pPaintManager; }

    int m_cxHScroll = 0;   // arrow width of a horizontal bar (SM_CXHSCROLL)
    int m_cyHScroll = 0;   // height of a horizontal bar (SM_CYHSCROLL)
    int m_cyVScroll = 0;   // arrow height of a vertical bar (SM_CYVSCROLL)
    int m_cxVScroll = 0;   // width of a vertical bar (SM_CXVSCROLL)
    int m_nThumbWidth = 0; // fixed thumb length; 0 = in proportion to the page
    CXTPWinThemeWrapper m_themeScrollBar;

protected:
    void DrawThemedScrollBar(CDC* pDC, CXTPScrollBase* pScroll, const SCROLLBARPOSINFO& spi);
    void DrawFlatScrollBar(CDC* pDC, CXTPScrollBase* pScroll, const SCROLLBARPOSINFO& spi, BOOL bClassic);
    // The Marlett glyph of an arrow box of the flat style.
    void DrawArrowGlyph(CDC* pDC, CRect rc, TCHAR chGlyph, BOOL bEnabled);

    CXTPPaintManager* m_pPaintManager; // the owner, not owned
};

// A scroll bar drawn as a slider: minus and plus buttons, a track and a thumb.
class CXTPSliderPaintManager : public CXTPScrollBarPaintManager
{
public:
    explicit CXTPSliderPaintManager(CXTPPaintManager* pPaintManager) : CXTPScrollBarPaintManager(pPaintManager) {}

    // Minus and plus buttons, a track line pair with a tick at the middle, a six-point thumb.
    void DrawScrollBar(CDC* pDC, CXTPScrollBase* pScroll) override;
    // After the scroll bar's metrics: 16-pixel buttons and bar height, an 11-pixel thumb.
    void RefreshMetrics() override;
};

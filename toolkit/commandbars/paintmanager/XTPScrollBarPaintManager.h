// The paint managers of scroll bars drawn inside controls (the gallery's) and of sliders. Each keeps
// the metrics its drawing reads, refreshed with its owning paint manager.
#pragma once

#include "platform/framework/Afx.h"
#include "toolkit/common/drawing/XTPWinThemeWrapper.h"

class CXTPPaintManager;

class CXTPScrollBarPaintManager
{
public:
    explicit CXTPScrollBarPaintManager(CXTPPaintManager* pPaintManager);
    virtual ~CXTPScrollBarPaintManager();

    CXTPScrollBarPaintManager(const CXTPScrollBarPaintManager&) = delete;
    CXTPScrollBarPaintManager& operator=(const CXTPScrollBarPaintManager&) = delete;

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
    CXTPPaintManager* m_pPaintManager; // the owner, not owned
};

// A scroll bar drawn as a slider: minus and plus buttons, a track and a thumb.
class CXTPSliderPaintManager : public CXTPScrollBarPaintManager
{
public:
    explicit CXTPSliderPaintManager(CXTPPaintManager* pPaintManager) : CXTPScrollBarPaintManager(pPaintManager) {}

    // After the scroll bar's metrics: 16-pixel buttons and bar height, an 11-pixel thumb.
    void RefreshMetrics() override;
};

// The painter of frame windows whose caption and borders the skinned themes draw themselves. The
// paint-manager base makes it on first request; its colours come from the image set's "Window"
// section.
#pragma once

#include "platform/framework/Afx.h"
#include "toolkit/commandbars/paintmanager/XTPPaintManagerFont.h"

class CXTPPaintManager;

class CXTPFramePaintManager
{
public:
    explicit CXTPFramePaintManager(CXTPPaintManager* pPaintManager) : m_pPaintManager(pPaintManager) {}
    virtual ~CXTPFramePaintManager() = default;

    CXTPFramePaintManager(const CXTPFramePaintManager&) = delete;
    CXTPFramePaintManager& operator=(const CXTPFramePaintManager&) = delete;

    // The caption height (SM_CYCAPTION, at least 17) and the frame colours: from the loaded image
    // set, else -1 each.
    void RefreshMetrics();

    CXTPPaintManager* GetPaintManager() const { return m_pPaintManager; }

    BOOL m_bFrameStatusBar = FALSE; // a skinned status bar joins the frame
    CXTPPaintManagerFont m_fntFrameCaption;
    int m_nFrameCaptionHeight = 0;
    COLORREF m_clrFrameBorderActive[4] = {};
    COLORREF m_clrFrameBorderInactive[4] = {};
    COLORREF m_clrFrameCaptionTextActive = 0;
    COLORREF m_clrFrameCaptionTextInActive = 0;
    COLORREF m_clrFrameCaptionTextActiveTitle = 0;

private:
    CXTPPaintManager* m_pPaintManager; // the owner, not owned
};

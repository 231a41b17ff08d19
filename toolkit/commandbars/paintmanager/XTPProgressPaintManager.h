// The paint manager of progress bars shown as controls: the "PROGRESS" visual style and the bar's
// default height.
#pragma once

#include "platform/framework/Afx.h"
#include "toolkit/common/drawing/XTPWinThemeWrapper.h"

class CXTPPaintManager;

class CXTPProgressPaintManager
{
public:
    explicit CXTPProgressPaintManager(CXTPPaintManager* pPaintManager) : m_pPaintManager(pPaintManager) {}
    virtual ~CXTPProgressPaintManager() = default;

    CXTPProgressPaintManager(const CXTPProgressPaintManager&) = delete;
    CXTPProgressPaintManager& operator=(const CXTPProgressPaintManager&) = delete;

    // Reopens the "PROGRESS" visual style.
    virtual void RefreshMetrics();

    CXTPPaintManager* GetPaintManager() const { return m_pPaintManager; }

    CXTPWinThemeWrapper m_themeProgress;
    int m_cyProgress = 16; // height of a progress control that sets none

protected:
    CXTPPaintManager* m_pPaintManager; // the owner, not owned
};

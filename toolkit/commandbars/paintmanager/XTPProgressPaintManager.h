// The paint manager of progress bars shown as controls: the "PROGRESS" visual style and the bar's
// default height.
#pragma once

#include "platform/framework/Afx.h"
#include "toolkit/common/drawing/XTPWinThemeWrapper.h"

class CXTPPaintManager;
class CXTPProgressBase;

class CXTPProgressPaintManager
{
public:
    explicit CXTPProgressPaintManager(CXTPPaintManager* pPaintManager) : m_pPaintManager(pPaintManager) {}
    virtual ~CXTPProgressPaintManager() = default;

    CXTPProgressPaintManager(const CXTPProgressPaintManager&) = delete;
    CXTPProgressPaintManager& operator=(const CXTPProgressPaintManager&) = delete;

    // The bar with the visual style's chunks, or the classic fill. The fill is the position's share
    // of the inner width, never below nothing nor beyond the whole, whatever range it is given.
    virtual void DrawProgress(CDC* pDC, CXTPProgressBase* pProgress);
    // Reopens the "PROGRESS" visual style.
    virtual void RefreshMetrics();

    CXTPPaintManager* GetPaintManager() const { return m_pPaintManager; }

    CXTPWinThemeWrapper m_themeProgress;
    int m_cyProgress = 16; // height of a progress control that sets none

    // The filled length of an inner width: 0 for an empty or reversed range, else the position's share
    // limited to 0 ... nWidth.
    static int GetFillLength(int nLower, int nUpper, int nPos, int nWidth);

protected:
    CXTPPaintManager* m_pPaintManager; // the owner, not owned
};

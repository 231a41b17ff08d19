// CXTPProgressBase: the range and position of a progress bar embedded in a control. Values are kept
// as given (a reversed range or a position outside it included); drawing copes with them.
#pragma once

#include "platform/framework/Afx.h"

class CXTPProgressPaintManager;

class CXTPProgressBase
{
public:
    CXTPProgressBase() = default;
    virtual ~CXTPProgressBase() = default;

    virtual void GetProgressRect(CRect& rc) = 0;
    virtual void RedrawProgress() = 0;
    virtual CXTPProgressPaintManager* GetProgressPaintManager() const = 0;

    // Store, and redraw only when something changed.
    void SetRange(int nLower, int nUpper);
    void SetPos(int nPos);
    void GetRange(int& nLower, int& nUpper) const
    {
        nLower = m_nLower;
        nUpper = m_nUpper;
    }
    int GetPos() const { return m_nPos; }

protected:
    int m_nLower = 0;
    int m_nUpper = 100;
    int m_nPos = 0;
};

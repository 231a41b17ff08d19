// CXTPDockBar: the window along one side of a frame's client area that tool bars dock into. It holds
// its bars in rows, takes its share of the frame's client area in the frame's bar layout
// (WM_SIZEPARENT) and paints its background through the paint manager.
//
// Bars: entry 0 is always null; the rest is a sequence of rows, each a run of bars ended by a null.
// The bars are not owned.
#pragma once

#include "platform/framework/Afx.h"
#include "toolkit/commandbars/XTPCommandBarsDefines.h"

class CXTPCommandBars;
class CXTPPaintManager;
class CXTPToolBar;

class CXTPDockBar : public CWnd
{
    DECLARE_DYNCREATE(CXTPDockBar)

public:
    CXTPDockBar();
    ~CXTPDockBar() override;

    // The dock bar's window, a child of the frame with the side's alignment style and control id.
    BOOL Create(CWnd* pParentWnd, DWORD dwAlignStyle, UINT nID, CXTPCommandBars* pCommandBars);

    // The side, from the CBRS_ALIGN_ bits of the style: 0 top, 1 bottom, 2 left, 3 right.
    XTPBarPosition GetPosition() const;
    BOOL IsHorizontal() const { return GetPosition() == xtpBarTop || GetPosition() == xtpBarBottom; }
    CXTPCommandBars* GetCommandBars() const { return m_pCommandBars; }
    // The manager's, else the process-wide one.
    CXTPPaintManager* GetPaintManager() const;

    // The entry at an index (null marks a row's end); null out of range.
    CXTPToolBar* GetAt(int nIndex) const;
    int GetCount() const { return (int)m_arrBars.GetSize(); }
    // The bar's index, passing over the entry at nSkipIndex (-1 passes over none); -1 when absent.
    int FindBar(CXTPToolBar* pBar, int nSkipIndex = -1) const;
    // The number of rows.
    int GetRowCount() const;

    // Docks the bar in a new last row. lpRect (screen) is kept as the bar's preferred rectangle;
    // nothing changes when the bar is here already and no rectangle, or its current one, is given.
    void DockCommandBar(CXTPToolBar* pBar, LPCRECT lpRect = nullptr);
    // Takes the bar out (a row it leaves empty goes too); FALSE when it is not here.
    BOOL RemoveCommandBar(CXTPToolBar* pBar, int nSkipIndex = -1);
    // Lays the rows out (and, with bCommit, moves the bars); the dock bar's size.
    CSize CalcDockBarLayout(int nLength, DWORD dwMode, BOOL bCommit);
    // Asks the frame for a new layout at its next idle pass.
    void DelayRecalcFrame();

    DWORD m_dwStyle = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSizeParent(AFX_SIZEPARENTPARAMS* lpLayout);
    // Lays out one row (its bars from nFirst to the next null) at the offset; the row's thickness.
    int CalcRowLayout(int nFirst, int nOffset, int nLength, BOOL bCommit);
    static void RegisterWindowClass();

    CArray<CXTPToolBar*, CXTPToolBar*> m_arrBars;
    CXTPCommandBars* m_pCommandBars = nullptr;
};

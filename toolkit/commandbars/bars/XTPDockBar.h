// CXTPDockBar: the window along one side of a frame's client area that tool bars dock into. It holds
// its bars in rows, takes its share of the frame's client area in the frame's bar layout
// (WM_SIZEPARENT) and paints its background through the paint manager.
//
// Bars: entry 0 is always null; the rest is a sequence of rows, each a run of bars ended by a null.
// The bars are not owned.
#pragma once

#include "platform/framework/Afx.h"
#include "toolkit/commandbars/XTPCommandBarsDefines.h"

#include <vector>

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

    // Docks the bar: with lpRect (screen) where that rectangle's centre falls (InsertBarAtPoint),
    // keeping the rectangle as the bar's preferred one; without, in a new last row. Nothing changes
    // when the bar is here already and no rectangle, or its current one, is given. Stretched bars
    // then get rows of their own.
    void DockCommandBar(CXTPToolBar* pBar, LPCRECT lpRect = nullptr);
    // Puts the bar (docked here) at the start of a new first row.
    void MoveToFirstRow(CXTPToolBar* pBar);
    // Takes the bar out (a row it leaves empty goes too); FALSE when it is not here.
    BOOL RemoveCommandBar(CXTPToolBar* pBar, int nSkipIndex = -1);
    // Lays the rows out (and, with bCommit, moves the bars); the dock bar's size.
    CSize CalcDockBarLayout(int nLength, DWORD dwMode, BOOL bCommit);
    // Asks the frame for a new layout at its next idle pass.
    void DelayRecalcFrame();

    DWORD m_dwStyle = 0;

    // One bar while a row is laid out; rectangles run along x (x and y exchanged on vertical dock
    // bars).
    struct DOCK_INFO
    {
        CXTPToolBar* pBar = nullptr;
        CRect rcBar;
        CRect rcPreferred;
        int nIndex = 0;      // in the row's array order
        int nMinWidth = 0;   // the least length it may be given
        int nTotalWidth = 0; // the least lengths of the bars before it
    };
    using CDockInfoArray = std::vector<DOCK_INFO>;

    // Where a bar whose rectangle (client coordinates) centres on ptCenter goes: at the start of the
    // row under the centre, in a new row between two rows or before the first, else in a new last
    // row. A ribbon docked here keeps the first row to itself. The index the bar was put at.
    int InsertBarAtPoint(CXTPToolBar* pBar, CRect rcBar, CPoint ptCenter);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSizeParent(AFX_SIZEPARENTPARAMS* lpLayout);
    // Lays out the bars of a row, and those that do not fit in further rows, at the offset; the
    // thickness of the rows.
    int CalcRowGroupLayout(std::vector<CXTPToolBar*> row, int nOffset, int nLength, BOOL bCommit);
    // Lays out one row at the offset: its thickness, or -1 with *ppFail the bar that does not fit.
    int CalcRowLayout(const std::vector<CXTPToolBar*>& row, int nOffset, int nLength, BOOL bCommit,
                      CXTPToolBar** ppFail);
    // The layout mode of a bar in this dock bar.
    DWORD GetBarMode(CXTPToolBar* pBar) const;
    // Every stretched bar alone on its row.
    void AdjustStretchedRows();
    // The ribbon docked here when the manager's menu bar is one; else null.
    BOOL HasRibbon() const;
    static void RegisterWindowClass();

    CArray<CXTPToolBar*, CXTPToolBar*> m_arrBars;
    CXTPCommandBars* m_pCommandBars = nullptr;
};

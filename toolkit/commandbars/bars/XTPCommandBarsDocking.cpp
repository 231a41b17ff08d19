// The manager's tool bars and docking: its attachment to a frame, the tool-bar list and the
// operations that dock, float and hide its bars.
#include "toolkit/commandbars/bars/XTPCommandBars.h"

#include "toolkit/commandbars/bars/XTPDockBar.h"
#include "toolkit/commandbars/bars/XTPDockContext.h"
#include "toolkit/commandbars/bars/XTPMenuBar.h"
#include "toolkit/commandbars/bars/XTPToolBar.h"
#include "toolkit/commandbars/controls/lists/XTPControlToolbars.h"
#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/commandbars/popups/XTPPopupBar.h"

#include "platform/framework/controlbars/ControlBar.h"
#include "platform/framework/docview/DocTemplate.h"
#include "platform/framework/docview/Document.h"
#include "platform/framework/docview/FrameWnd.h"
#include "platform/framework/docview/MDIChildWnd.h"
#include "platform/framework/docview/MDIFrameWnd.h"
#include "platform/framework/windows/WinApp.h"

namespace
{

// The four dock bars in the order of their sides: top, bottom, left, right.
struct DockBarSide
{
    DWORD dwStyle;
    UINT nID;
};
// Row i describes m_pDocks[i], and DockCommandBarAt passes a bar position straight to GetDockBar
// as that index, so moving a row would send docked bars to another side. Each border lies on the
// edge that faces the middle of the frame: the top dock bar has its border at the bottom.
constexpr DockBarSide kDockBarSides[4] = {
    {CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM, AFX_IDW_DOCKBAR_TOP},
    {CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP, AFX_IDW_DOCKBAR_BOTTOM},
    {CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT, AFX_IDW_DOCKBAR_LEFT},
    {CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT, AFX_IDW_DOCKBAR_RIGHT},
};

} // namespace

// Because it detaches first, tool bars already in the list are destroyed too; attach the frame
// before calling Add. The dock bars come as a set of four: if one cannot be created, those made
// before it are deleted as well.
BOOL CXTPCommandBars::AttachFrame(CFrameWnd* pFrame)
{
    if (!pFrame || !pFrame->GetSafeHwnd())
        return FALSE;
    DetachFrame();
    m_pFrame = pFrame;
    for (int i = 0; i < 4; ++i)
    {
        // Stored in its slot before Create runs, so that DetachFrame can delete it when Create
        // fails.
        m_pDocks[i] = new CXTPDockBar;
        if (!m_pDocks[i]->Create(pFrame, kDockBarSides[i].dwStyle, kDockBarSides[i].nID, this))
        {
            DetachFrame();
            return FALSE;
        }
    }
    pFrame->DelayRecalcLayout();
    return TRUE;
}

// The tool bars must go before the dock bars, since Remove still asks each bar for its dock bar
// and calls it. The slots are set to null, so a second call does nothing and GetDockBar returns
// null afterwards. m_pFrame is left as it was.
void CXTPCommandBars::DetachFrame()
{
    RemoveAll();
    for (CXTPDockBar*& pDockBar : m_pDocks)
    {
        delete pDockBar;
        pDockBar = nullptr;
    }
}

// Creates the object from its run-time class, puts it in the list, then docks or floats it, which
// is the step that makes its window. A failure there is undone through Remove, so the caller gets
// either a placed bar or null with the list as before. The returned pointer carries no reference
// for the caller.
CXTPToolBar* CXTPCommandBars::Add(LPCTSTR lpszName, XTPBarPosition barPosition, UINT nBarID,
                                  CRuntimeClass* pToolBarClass)
{
    if (!pToolBarClass)
        pToolBarClass = RUNTIME_CLASS(CXTPToolBar);
    // The class check is what makes the static_cast below valid. Dock positions and floating need
    // a frame window as parent, hence the test of m_pFrame.
    if (!pToolBarClass->IsDerivedFrom(RUNTIME_CLASS(CXTPToolBar)) || barPosition > xtpBarFloating || !m_pFrame ||
        !m_pFrame->GetSafeHwnd())
        return nullptr;
    auto* pToolBar = static_cast<CXTPToolBar*>(pToolBarClass->CreateObject());
    if (!pToolBar)
        return nullptr;
    pToolBar->SetCommandBars(this);
    pToolBar->SetTitle(lpszName);
    pToolBar->SetBarID(nBarID);
    // Listed before it is placed, because Remove ignores a bar it does not find in the list. The
    // list takes over the reference from CreateObject.
    AddToolBar(pToolBar);

    const BOOL bPlaced =
        barPosition == xtpBarFloating ? FloatCommandBar(pToolBar) : DockCommandBarAt(pToolBar, barPosition);
    if (!bPlaced)
    {
        Remove(pToolBar);
        return nullptr;
    }
    if (barPosition == xtpBarFloating)
    {
        // A new floating bar starts near the frame's top-left corner.
        CRect rcFrame;
        m_pFrame->GetWindowRect(&rcFrame);
        const CSize sz = pToolBar->CalcDynamicLayout(0, LM_MRUWIDTH | LM_COMMIT | LM_HORZ);
        // With the frame's corner at (100, 80) on the screen, the bar opens at (150, 130).
        pToolBar->SetWindowPos(nullptr, rcFrame.left + 50, rcFrame.top + 50, sz.cx, sz.cy,
                               SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return pToolBar;
}

// A bar already listed is ignored and no reference is taken for it; a second entry would make
// RemoveAll destroy and release the same bar twice.
void CXTPCommandBars::AddToolBar(CXTPToolBar* pToolBar)
{
    if (!pToolBar || FindIndex(pToolBar) != -1)
        return;
    pToolBar->SetCommandBars(this);
    m_arrBars.Add(pToolBar);
}

void CXTPCommandBars::Remove(CXTPToolBar* pToolBar)
{
    const int nIndex = FindIndex(pToolBar);
    if (nIndex == -1)
        return;
    m_arrBars.RemoveAt(nIndex);
    if (CXTPDockBar* pDockBar = pToolBar->GetDockBar())
        pDockBar->RemoveCommandBar(pToolBar);
    pToolBar->DestroyBar();
    // The list's reference is given up last, as it keeps the object alive through the calls above.
    pToolBar->InternalRelease();
}

void CXTPCommandBars::RemoveAll()
{
    // The count is read again on every pass, since each Remove shortens the list by one. Taking
    // the last bar moves no other entry.
    while (GetCount() > 0)
        Remove(GetAt(GetCount() - 1));
}

CXTPToolBar* CXTPCommandBars::GetAt(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_arrBars[nIndex] : nullptr;
}

CXTPToolBar* CXTPCommandBars::GetToolBar(UINT nBarID) const
{
    // Add uses 0 when no id is given, so several bars may carry it and it identifies none of them.
    if (nBarID == 0)
        return nullptr;
    for (int i = 0; i < GetCount(); ++i)
    {
        if (m_arrBars[i]->GetBarID() == nBarID)
            return m_arrBars[i];
    }
    return nullptr;
}

int CXTPCommandBars::FindIndex(CXTPToolBar* pToolBar) const
{
    for (int i = 0; i < GetCount(); ++i)
    {
        if (m_arrBars[i] == pToolBar)
            return i;
    }
    return -1;
}

int CXTPCommandBars::GetNextToolBar(int nIndex, int nDirection) const
{
    // As the controls' search, over the visible bars.
    if (nDirection == 0)
        return -1;
    // Bars that are hidden or have no window are passed over: with bars 0, 1 and 2 and bar 1
    // hidden, going forward from 0 gives 2.
    return XTPNextWrapping(nIndex, nDirection, GetCount(),
                           [this](int i)
                           {
                               CXTPToolBar* pToolBar = m_arrBars[i];
                               return pToolBar->IsVisible() && pToolBar->GetSafeHwnd();
                           });
}

CXTPDockBar* CXTPCommandBars::GetDockBar(int nSide) const
{
    // The floating position, 4, gives null here, which makes DockCommandBarAt return FALSE for it.
    return nSide >= 0 && nSide < 4 ? m_pDocks[nSide] : nullptr;
}

BOOL CXTPCommandBars::IsLayoutRTL() const
{
    // The window style is read on each call and wins over the stored switch: SetLayoutRTL(FALSE)
    // does not turn a mirrored frame back.
    if (m_pFrame && m_pFrame->GetSafeHwnd() && (m_pFrame->GetExStyle() & WS_EX_LAYOUTRTL))
        return TRUE;
    return m_bRightToLeft;
}

void CXTPCommandBars::RedrawCommandBars()
{
    for (int i = 0; i < GetCount(); ++i)
    {
        CXTPToolBar* pToolBar = m_arrBars[i];
        if (pToolBar->IsVisible() && pToolBar->GetSafeHwnd())
            pToolBar->Redraw();
    }
}

// The bar stays in the list with its window and its reference; only Remove ends its life.
void CXTPCommandBars::HideCommandBar(CXTPToolBar* pToolBar)
{
    if (!pToolBar || FindIndex(pToolBar) == -1)
        return;
    if (pToolBar->GetSafeHwnd())
        pToolBar->ShowWindow(SW_HIDE);
    pToolBar->m_bVisible = FALSE;
    if (CXTPDockBar* pDockBar = pToolBar->GetDockBar())
        pDockBar->RemoveCommandBar(pToolBar);
    RecalcFrameLayout();
}

// The window is made as a docked one first; if that fails, the function returns before the dock
// bar, the position or the dirty flag changes. A null lpRect, as DockCommandBarAt passes, means no
// preferred place.
BOOL CXTPCommandBars::DockCommandBar(CXTPToolBar* pToolBar, LPCRECT lpRect, CXTPDockBar* pDockBar)
{
    if (!pToolBar || !pDockBar)
        return FALSE;
    if (!pToolBar->CreateToolBarWindow(m_pFrame, FALSE))
        return FALSE;
    pDockBar->DockCommandBar(pToolBar, lpRect);
    pToolBar->SetPosition(pDockBar->GetPosition());
    m_pOptions->bDirty = TRUE;
    return TRUE;
}

BOOL CXTPCommandBars::DockCommandBarAt(CXTPToolBar* pToolBar, XTPBarPosition barPosition)
{
    return DockCommandBar(pToolBar, nullptr, GetDockBar(barPosition));
}

BOOL CXTPCommandBars::FloatCommandBar(CXTPToolBar* pToolBar)
{
    if (!pToolBar)
        return FALSE;
    if (!pToolBar->CreateToolBarWindow(m_pFrame, TRUE))
        return FALSE;
    // Only after the floating window exists does the bar leave its dock bar, so a failed creation
    // returns with the docking records untouched.
    if (CXTPDockBar* pDockBar = pToolBar->GetDockBar())
        pDockBar->RemoveCommandBar(pToolBar);
    pToolBar->SetPosition(xtpBarFloating);
    m_pOptions->bDirty = TRUE;
    return TRUE;
}

void CXTPCommandBars::RecalcFrameLayout(BOOL bDelay)
{
    // SetSite accepts any CWnd, so IsFrameWnd has to confirm the type before the cast below.
    if (!m_pFrame || !m_pFrame->GetSafeHwnd() || !m_pFrame->IsFrameWnd())
        return;
    auto* pFrame = static_cast<CFrameWnd*>(m_pFrame);
    if (bDelay)
        pFrame->DelayRecalcLayout();
    else if (pFrame->m_nIdleFlags & CFrameWnd::idleLayout)
        pFrame->RecalcLayout(FALSE);
}

void CXTPCommandBars::ToggleVisible(int nIndex)
{
    CXTPToolBar* pToolBar = GetAt(nIndex);
    if (!pToolBar)
        return;
    pToolBar->SetVisible(!pToolBar->IsVisible());
    m_pOptions->bDirty = TRUE;
}

void CXTPCommandBars::TrackBarByKeyboard(CXTPToolBar* pToolBar, int nDirection)
{
    ActivateToolBar(pToolBar, nDirection);
}

BOOL CXTPCommandBars::OnFrameAccel(UINT nChar)
{
    return ProcessAccessKey(nChar);
}

void CXTPCommandBars::ContextMenu(CXTPToolBar* pToolBar, CPoint ptScreen)
{
    if (!m_pFrame || !m_pFrame->GetSafeHwnd())
        return;
    CXTPPopupBar* pPopupBar = CreateToolbarsPopup();
    // SendMessage returns only when the site has handled the message, so its changes to the popup
    // are complete before the menu opens. TrackPopupMenu then runs until the menu closes, which is
    // why the reference can be released right after it.
    m_pFrame->SendMessage(WM_XTP_TOOLBARCONTEXTMENU, (WPARAM)pToolBar, (LPARAM)pPopupBar);
    TrackPopupMenu(pPopupBar, 0, ptScreen.x, ptScreen.y, m_pFrame);
    pPopupBar->InternalRelease();
}

CXTPPopupBar* CXTPCommandBars::CreateToolbarsPopup()
{
    CXTPPopupBar* pPopupBar = CXTPPopupBar::CreatePopupBar(this);
    pPopupBar->GetControls()->Add(new CXTPControlToolbars, XTP_ID_TOOLBARLIST);
    return pPopupBar;
}

CXTPMenuBar* CXTPCommandBars::SetMenu(LPCTSTR lpszName, UINT nID)
{
    // An existing menu bar is loaded again in place and lpszName is not used. If that load fails
    // the bar stays in the list, whereas a newly made one is removed.
    if (CXTPMenuBar* pMenuBar = GetMenuBar())
        return pMenuBar->LoadMenuBar(nID) ? pMenuBar : nullptr;
    auto* pMenuBar = static_cast<CXTPMenuBar*>(Add(lpszName, xtpBarTop, 0, RUNTIME_CLASS(CXTPMenuBar)));
    if (!pMenuBar)
        return nullptr;
    pMenuBar->SetBarID(1);
    if (!pMenuBar->LoadMenuBar(nID))
    {
        Remove(pMenuBar);
        return nullptr;
    }
    // The menu bar heads the top dock bar: the first bar of its first row.
    if (CXTPDockBar* pDockBar = pMenuBar->GetDockBar())
        pDockBar->MoveToFirstRow(pMenuBar);
    return pMenuBar;
}

CXTPMenuBar* CXTPCommandBars::GetMenuBar() const
{
    for (int i = 0; i < GetCount(); ++i)
    {
        if (auto* pMenuBar = DYNAMIC_DOWNCAST(CXTPMenuBar, GetAt(i)))
            return pMenuBar;
    }
    return nullptr;
}

// Tries the active child's document first, then the menu the child shares with a template, and
// last the value set by SetActiveDocTemplate, which also serves frames that are not MDI frames.
UINT CXTPCommandBars::GetActiveDocTemplate() const
{
    auto* pMDIFrame = DYNAMIC_DOWNCAST(CMDIFrameWnd, m_pFrame);
    if (!pMDIFrame || !pMDIFrame->GetSafeHwnd() || !pMDIFrame->m_hWndMDIClient)
        return m_nActiveDocTemplate;
    // Asked of the client itself: the child may still be hidden while it is being activated.
    HWND hWndChild = (HWND)::SendMessage(pMDIFrame->m_hWndMDIClient, WM_MDIGETACTIVE, 0, 0);
    auto* pChild = DYNAMIC_DOWNCAST(CMDIChildWnd, CWnd::FromHandlePermanent(hWndChild));
    if (!pChild)
        return m_nActiveDocTemplate;
    CDocument* pDocument = pChild->GetActiveDocument();
    if (CDocTemplate* pTemplate = pDocument ? pDocument->GetDocTemplate() : nullptr)
        return pTemplate->GetResourceID();
    // Before its view is active, the child is known by the menu its template shares with it.
    if (CWinApp* pApp = AfxGetApp(); pApp && pChild->m_hMenuShared)
    {
        POSITION pos = pApp->GetFirstDocTemplatePosition();
        while (pos)
        {
            CDocTemplate* pTemplate = pApp->GetNextDocTemplate(pos);
            if (pTemplate && pTemplate->m_hMenuShared == pChild->m_hMenuShared)
                return pTemplate->GetResourceID();
        }
    }
    return m_nActiveDocTemplate;
}

// The current dock bar is tested first, so a drag does not jump to another one while the point is
// in both enlarged rectangles. Its test leaves out all four edges, while PtInRect counts the left
// and top ones. For a dock bar from (0, 0) to (600, 30), enlarged to (-20, -20) and (620, 50), the
// point (300, -20) fails as current but passes in the loop.
CXTPDockBar* CXTPCommandBars::FindDockBar(CPoint pt, CXTPDockBar* pCurrent) const
{
    auto within = [pt](CXTPDockBar* pDockBar, BOOL bStrict)
    {
        if (!pDockBar || !pDockBar->GetSafeHwnd())
            return FALSE;
        CRect rc;
        pDockBar->GetWindowRect(&rc);
        rc.InflateRect(CXTPDockContext::kDockMargin, CXTPDockContext::kDockMargin);
        if (bStrict)
            return pt.x > rc.left && pt.x < rc.right && pt.y > rc.top && pt.y < rc.bottom ? TRUE : FALSE;
        return rc.PtInRect(pt);
    };
    if (within(pCurrent, TRUE))
        return pCurrent;
    // Where enlarged rectangles overlap, as near a corner, the order of the sides decides: top is
    // found before left.
    for (CXTPDockBar* pDockBar : m_pDocks)
    {
        if (within(pDockBar, FALSE))
            return pDockBar;
    }
    return nullptr;
}

// CXTPTabClientWnd: shows the MDI child windows of a frame as tabs. It subclasses the frame's MDI
// client and keeps one tab per child (the tab's data is the child's window handle). With tab
// groups enabled the tabs may be split into several groups (workspaces), lying side by side or
// stacked, each a tab row over the area its children fill; a tab is dragged from one group to
// another, or out of its group into a new one.
//
// The children are followed through the MDI client's own messages (create, destroy, activate) and
// at idle time (WM_IDLEUPDATECMDUI): a new child joins the active group, a destroyed one leaves its
// group, a renamed one renames its tab, the active child's tab is selected. A group that loses its
// last tab goes (there is always one group); it is freed only once no loop of it can be running.
#pragma once

#include "platform/framework/Afx.h"
#include "toolkit/commandbars/controls/lists/XTPControlWorkspaceActions.h"
#include "toolkit/tabs/manager/XTPTabManager.h"

class CXTPTabPaintManager;
class CXTPMarkupContext;
class CXTPPopupBar;

// What a tab dragged out of its row would do on release.
enum XTPTabClientDropTarget
{
    xtpTabClientDropNone = 0,          // outside the client area
    xtpTabClientDropClient = 1,        // inside it: the group menu
    xtpTabClientDropGroup = 2,         // onto a group's tab row
    xtpTabClientDropNewHorizontal = 3, // split off a new group below
    xtpTabClientDropNewVertical = 4,   // split off a new group to the right
};

class CXTPTabClientWnd : public CWnd, public CXTPWorkspaceActionsHost
{
public:
    class CWorkspace;

    // Splitters between groups are this thick.
    static constexpr int kSplitterSize = 4;
    // A drop closer than this to a group's bottom or right edge splits the group.
    static constexpr int kSplitMargin = 30;
    // Posted to itself: frees the groups that went, once no loop of theirs can run.
    static constexpr UINT kFreeWorkspacesMessage = WM_APP + 0x3F10;

    CXTPTabClientWnd();
    ~CXTPTabClientWnd() override;

    CXTPTabClientWnd(const CXTPTabClientWnd&) = delete;
    CXTPTabClientWnd& operator=(const CXTPTabClientWnd&) = delete;

    // Subclasses the frame's MDI client and takes its children as tabs.
    BOOL Attach(CMDIFrameWnd* pParentFrame, BOOL bEnableGroups = FALSE);
    BOOL Attach(HWND hWndMDIClient, BOOL bEnableGroups = FALSE);
    // Gives the MDI client back: tabs and groups go, the children stay where they are.
    void Detach();

    BOOL IsGroupsEnabled() const { return m_bEnableGroups; }
    void EnableGroups(BOOL bEnable = TRUE) { m_bEnableGroups = bEnable; }
    // Groups stacked one above the other (TRUE) or side by side.
    BOOL IsHorizSplitting() const { return m_bHorizSplitting; }
    BOOL IsAllowReorder() const { return m_bAllowReorder; }
    void SetAllowReorder(BOOL bAllowReorder) { m_bAllowReorder = bAllowReorder; }
    // Hides the frame the paint manager would draw around each group's client area.
    BOOL IsFrameHidden() const { return m_bFrameHidden; }
    void HideFrame(BOOL bHide = TRUE);
    void EnableMarkup(BOOL bEnable = TRUE);
    CXTPMarkupContext* GetMarkupContext() const { return m_pMarkupContext; }

    CXTPTabPaintManager* GetPaintManager() const { return m_pPaintManager; }

    int GetWorkspaceCount() const { return (int)m_arrWorkspace.GetSize(); }
    CWorkspace* GetWorkspace(int nIndex) const;
    CWorkspace* GetActiveWorkspace() const { return m_pActiveWorkspace; }
    // The group's place in the list, -1 when it is not (or no longer) there.
    int IndexOf(const CWorkspace* pWorkspace) const;
    // The group holding the tab, else null.
    CWorkspace* FindWorkspace(const CXTPTabManagerItem* pItem) const;
    // The tab of an MDI child, else null.
    CXTPTabManagerItem* FindItem(HWND hWndChild) const;
    const CArray<CRect, const CRect&>& GetSplitters() const { return m_arrRectSplitters; }

    // Brings the tabs in line with the MDI children: new ones, gone ones, captions, the active one.
    void UpdateContents();
    // Lays the groups out by their shares and places the children; while the layout is locked
    // only marks it pending.
    virtual void RecalcLayout();
    void LockLayout() { ++m_nLockUpdate; }
    void UnlockLayout();
    BOOL IsLayoutLocked() const { return m_nLockUpdate > 0; }
    BOOL IsLayoutPending() const { return m_bLayoutPending; }

    // The group commands (XTP_ID_WORKSPACE_*) for the active child's tab.
    BOOL IsWorkspaceCommandEnabled(UINT nID) const override;
    void OnWorkspaceCommand(UINT nID);
    // Moves the tab as a drop of that code on the target group would (codes 2 to 4).
    void MoveToWorkspace(CXTPTabManagerItem* pItem, CWorkspace* pTarget, XTPTabClientDropTarget target);

    // What the tabs show of their children; a subclass may answer differently.
    virtual HICON GetItemIcon(const CXTPTabManagerItem* pItem) const;
    // xtpTabColorBlue.. for one of the automatic colours, -1 for the tab's own.
    virtual COLORREF GetItemColor(const CXTPTabManagerItem* pItem) const;
    virtual CString GetItemTooltip(const CXTPTabManagerItem* pItem) const;
    virtual BOOL OnBeforeItemClick(CXTPTabManagerItem* pItem);

    // The drag of a tab out of its row: what a drop at the client point would do (the last test's
    // result while dragging) and the feedback rectangle drawn for it (client coordinates).
    XTPTabClientDropTarget GetDropTarget() const { return m_nDropTarget; }
    CWorkspace* GetDropTargetWorkspace() const { return m_pDropTargetWorkspace; }
    CRect GetDropFeedbackRect() const { return m_rcDropFeedback; }
    BOOL IsDragFeedbackShown() const { return m_pDesktopDC != nullptr; }
    // How many times the feedback was drawn anew.
    int GetFeedbackRedrawCount() const { return m_nFeedbackRedraws; }
    // Decides the drop target for a client point, redrawing the feedback when it changed.
    void UpdateDropTarget(CWorkspace* pSource, CXTPTabManagerItem* pItem, CPoint point);
    // The group menu the last drop inside the client area opened (null before any).
    CXTPPopupBar* GetGroupMenu() const { return m_pGroupMenu; }

protected:
    // The drag loop of the group version: see CWorkspace::TrackItemDrag.
    void TrackItemDrag(CWorkspace* pWorkspace, HWND hWnd, CPoint point, CXTPTabManagerItem* pItem);
    void StartDragFeedback();
    // Erases the rectangle drawn last and draws this one (client coordinates; empty: none).
    virtual void DrawDragFeedback(const CRect& rcFeedback);
    void EndDragFeedback();
    // The group menu: the workspace actions, a separator and Cancel, at the cursor.
    virtual void ShowGroupMenu(CPoint ptScreen);
    // A new tab for the child in the active group.
    CXTPTabManagerItem* AddChild(HWND hWndChild);
    // Takes the tab out of its group (the caller holds a reference); a group left empty goes.
    void DetachItem(CXTPTabManagerItem* pItem);
    // The group leaves the list; it is freed later, since a loop of it may still run.
    void RemoveWorkspace(CWorkspace* pWorkspace);
    void FreeRemovedWorkspaces();
    // Each group's share becomes its extent along the arrangement.
    void UpdateShares();
    void PlaceChildren(CWorkspace* pWorkspace);
    // The group's tab of the child standing highest in the MDI z-order.
    CXTPTabManagerItem* TopmostItem(CWorkspace* pWorkspace) const;
    CWorkspace* HitTestWorkspace(CPoint point) const;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
    void OnPaintClient();
    // The groups' tab rows and the splitters between them, painted or printed.
    void DrawClient(CDC* pDC);

    CArray<CWorkspace*, CWorkspace*> m_arrWorkspace;
    CArray<CWorkspace*, CWorkspace*> m_arrRemovedWorkspace;
    CWorkspace* m_pActiveWorkspace = nullptr;
    CArray<CRect, const CRect&> m_arrRectSplitters;
    BOOL m_bHorizSplitting = FALSE;
    int m_nLockUpdate = 0;
    BOOL m_bLayoutPending = FALSE;
    CXTPTabPaintManager* m_pPaintManager = nullptr;
    BOOL m_bAllowReorder = TRUE;
    BOOL m_bFrameHidden = FALSE;
    BOOL m_bEnableGroups = FALSE;
    BOOL m_bInUpdate = FALSE;
    CXTPMarkupContext* m_pMarkupContext = nullptr;
    HCURSOR m_hCursorNew = nullptr;
    HCURSOR m_hCursorNormal = nullptr;

    // The drag of a tab out of its row.
    CRect m_rcDropFeedback;
    XTPTabClientDropTarget m_nDropTarget = xtpTabClientDropNone;
    CWorkspace* m_pDropTargetWorkspace = nullptr;
    CRect m_rcFeedbackDrawn; // screen coordinates
    CSize m_szFeedbackBorder;
    CDC* m_pDesktopDC = nullptr;
    int m_nFeedbackRedraws = 0;
    CXTPPopupBar* m_pGroupMenu = nullptr;

    friend class CWorkspace;
};

// One group: a tab row and the area its children fill. Its share of the client area is laid out
// in proportion to the other groups'.
class CXTPTabClientWnd::CWorkspace : public CXTPTabManager
{
public:
    CWorkspace();
    ~CWorkspace() override;

    void Reposition() override;
    HICON GetItemIcon(const CXTPTabManagerItem* pItem) const override;
    COLORREF GetItemColor(const CXTPTabManagerItem* pItem) const override;
    CString GetItemTooltip(const CXTPTabManagerItem* pItem) const override;
    CXTPTabPaintManager* GetPaintManager() const override;
    void RedrawControl(LPCRECT lpRect, BOOL bAnimate) override;
    BOOL IsAllowReorder() const override;
    void SetAllowReorder(BOOL bAllowReorder) override;
    BOOL IsFrameDrawn() const override;
    BOOL DrawIcon(CDC* pDC, CPoint pt, CXTPTabManagerItem* pItem, BOOL bDraw, CSize& szIcon) const override;
    CXTPMarkupContext* GetMarkupContext() const override;
    // Activates the child: restored when minimised, focused unless the focus already lies in it.
    void ActivateItem(CXTPTabManagerItem* pItem) override;
    BOOL OnBeforeItemClick(CXTPTabManagerItem* pItem) override;
    void TrackItemDrag(HWND hWnd, CPoint point, CXTPTabManagerItem* pItem) override;
    // The close button closes its tab's child (or the selected tab's).
    void OnNavigateButtonClick(CXTPTabManagerNavigateButton* pButton) override;
    BOOL IsMouseLocked() const override;
    // The window the strip lives in.
    virtual CWnd* GetHostWindow() const;
    // The host's layout changed (a strip inside a bar lays the bar out again).
    virtual void OnHostLayoutChanged() {}

    CXTPTabClientWnd* GetTabClientWnd() const { return m_pTabClientWnd; }
    void SetTabClientWnd(CXTPTabClientWnd* pTabClientWnd) { m_pTabClientWnd = pTabClientWnd; }
    double GetShare() const { return m_dHeight; }
    void SetShare(double dShare) { m_dHeight = dShare; }

    using CXTPTabManager::LoopStep;
    using CXTPTabManager::m_arrItems;
    using CXTPTabManager::NextLoopMessage;

protected:
    CXTPTabClientWnd* m_pTabClientWnd = nullptr;
    double m_dHeight = 100.0;

    friend class CXTPTabClientWnd;
};

// The window-less model of a strip of tabs: its tabs, the selected, hot and pressed tab, the
// navigate buttons, the scroll offset and the rectangles of the control, its header and its
// client area. A host derives from it, supplies the window, the paint manager and the icons,
// forwards input and repaints when asked; the paint manager does all layout and drawing.
#pragma once

#include "platform/framework/Afx.h"
#include "toolkit/common/drawing/XTPWinThemeWrapper.h"
#include "toolkit/tabs/manager/XTPTabManagerAtom.h"
#include "toolkit/tabs/manager/XTPTabManagerItem.h"
#include "toolkit/tabs/manager/XTPTabManagerNavigateButton.h"

class CXTPTabPaintManager;
class CXTPMarkupContext;

// Where the row of tabs sits.
enum XTPTabPosition
{
    xtpTabPositionTop = 0,
    xtpTabPositionLeft = 1,
    xtpTabPositionBottom = 2,
    xtpTabPositionRight = 3,
};

// How the tabs share the row.
enum XTPTabLayoutStyle
{
    xtpTabLayoutAutoSize = 0, // each as long as its content
    xtpTabLayoutSizeToFit = 1,
    xtpTabLayoutFixed = 2,
    xtpTabLayoutCompressed = 3, // only the selected tab shows its caption
    xtpTabLayoutMultiRow = 4,
    xtpTabLayoutRotated = 5, // each tab turned across the row
};

// The automatic colours tabs get as they are added; GetItemColor turns them into RGB.
constexpr COLORREF xtpTabColorBlue = 0x1000000;
constexpr int xtpTabAutomaticColorCount = 8;

class CXTPTabManager : public CXTPTabManagerAtom
{
public:
    class CNavigateButtonArrow;
    class CNavigateButtonArrowLeft;
    class CNavigateButtonArrowRight;
    class CNavigateButtonClose;
    class CNavigateButtonTabClose;

    // The first and last tab of every row of a multi-row layout.
    class CRowIndexer
    {
    public:
        struct ROW_ITEMS
        {
            int nFirstItem = 0;
            int nLastItem = -1;
        };

        explicit CRowIndexer(CXTPTabManager* pManager);
        // Makes nRowCount empty rows; one row holding every tab for 1.
        ROW_ITEMS* CreateIndexer(int nRowCount);
        ROW_ITEMS* GetRowItems() { return m_arrRows.GetData(); }
        int GetRowCount() const { return (int)m_arrRows.GetSize(); }

    private:
        CXTPTabManager* m_pManager;
        CArray<ROW_ITEMS, const ROW_ITEMS&> m_arrRows;
    };

    CXTPTabManager();
    ~CXTPTabManager() override;

    CXTPTabManager(const CXTPTabManager&) = delete;
    CXTPTabManager& operator=(const CXTPTabManager&) = delete;

    void Reposition() override = 0;

    virtual CString GetItemCaption(const CXTPTabManagerItem* pItem) const;
    virtual HICON GetItemIcon(const CXTPTabManagerItem* pItem) const;
    virtual COLORREF GetItemColor(const CXTPTabManagerItem* pItem) const;
    // One of the automatic colours (xtpTabColorBlue onwards) as RGB; any other colour as it is.
    static COLORREF TranslateAutomaticColor(COLORREF clr);
    virtual CString GetItemTooltip(const CXTPTabManagerItem* pItem) const;
    virtual void OnItemsChanged();
    virtual void SetSelectedItem(CXTPTabManagerItem* pItem);
    virtual BOOL OnItemClick(CXTPTabManagerItem* pItem);
    virtual void GetItemMetrics(CSize* lpszNormal, CSize* lpszMin, CSize* lpszMax) const;
    virtual int GetItemsLength() const;
    virtual CXTPTabPaintManager* GetPaintManager() const = 0;
    // Redraws a rectangle of the control (null: all of it).
    virtual void RedrawControl(LPCRECT lpRect, BOOL bAnimate) = 0;
    virtual BOOL IsAllowReorder() const { return m_bAllowReorder; }
    virtual void SetAllowReorder(BOOL bAllowReorder) { m_bAllowReorder = bAllowReorder; }
    virtual BOOL IsFrameDrawn() const;
    // Draws the tab's icon at point (bDraw), or only says whether it has one and how large.
    virtual BOOL DrawIcon(CDC* pDC, CPoint pt, CXTPTabManagerItem* pItem, BOOL bDraw, CSize& szIcon) const = 0;
    virtual XTPTabPosition GetPosition() const;
    virtual void ScrollTabs(BOOL bTowardEnd);
    virtual INT_PTR PerformToolHitTest(HWND hWnd, CPoint point, TOOLINFO* pTI);
    virtual BOOL PerformKeyDown(HWND hWnd, UINT nChar);
    virtual BOOL DrawParentBackground(CDC* pDC, CRect rc);
    virtual CXTPMarkupContext* GetMarkupContext() const { return m_pMarkupContext; }
    // Captions are read as mark-up (through the mark-up engine's entry) while enabled; without the
    // engine, or for a caption that does not parse, a tab shows its plain text.
    void EnableMarkup(BOOL bEnable = TRUE);
    virtual BOOL IsNavigateButtonNeeded(CXTPTabManagerNavigateButton* pButton);
    virtual void ActivateItem(CXTPTabManagerItem* pItem);
    virtual BOOL OnBeforeItemClick(CXTPTabManagerItem* pItem);
    virtual void TrackItemDrag(HWND hWnd, CPoint point, CXTPTabManagerItem* pItem);
    virtual BOOL OnItemMoved(CXTPTabManagerItem* pItem, CXTPTabManagerItem* pOther);
    virtual void OnNavigateButtonCommand(UINT nID);
    virtual void OnNavigateButtonClick(CXTPTabManagerNavigateButton* pButton);
    virtual BOOL IsMouseLocked() const { return FALSE; }
    virtual BOOL IsActive() const { return FALSE; }

    BOOL IsManagerActive() const { return m_bActive; }
    void SetActive(BOOL bActive);

    CXTPTabManagerItem* AddItem(int nItem, CXTPTabManagerItem* pItem = nullptr);
    BOOL DeleteItem(int nItem);
    void DeleteAllItems();
    int GetItemCount() const { return (int)m_arrItems.GetSize(); }
    CXTPTabManagerItem* GetItem(int nIndex) const;
    BOOL HasItem(const CXTPTabManagerItem* pItem) const;
    int GetCurSel() const;
    void SetCurSel(int nIndex);
    CXTPTabManagerItem* GetSelectedItem() const { return m_pSelected; }
    CXTPTabManagerItem* GetHighlightedItem() const { return m_pHighlighted; }
    CXTPTabManagerItem* GetPressedItem() const { return m_pPressed; }
    CXTPTabManagerNavigateButton* GetHighlightedButton() const { return m_pHighlightedNavigateButton; }
    void ClearHighlightedButton(const CXTPTabManagerNavigateButton* pButton);

    int GetNavigateButtonCount() const { return (int)m_arrNavigateButtons.GetSize(); }
    CXTPTabManagerNavigateButton* GetNavigateButton(int nIndex) const;
    CXTPTabManagerNavigateButton* FindNavigateButton(UINT nID) const;
    int GetCloseButtonMode() const { return m_nCloseItemMode; }
    // Every tab added from now on gets its own close button in this mode (0: none).
    void SetCloseButtonMode(int nMode) { m_nCloseItemMode = nMode; }

    CXTPTabManagerItem* HitTest(CPoint point) const;
    CXTPTabManagerNavigateButton* HitTestNavigateButton(CPoint point, BOOL bButtonsOnly, int* pnIndex = nullptr) const;
    CXTPTabManagerItem* FindNextVisibleEnabledItem(int nIndex, int nDirection) const;
    BOOL PerformClick(HWND hWnd, CPoint point, BOOL bButtonsOnly = FALSE);
    void PerformMouseMove(HWND hWnd, CPoint point);
    void TrackClick(HWND hWnd, CPoint point, CXTPTabManagerItem* pItem);

    int GetScrollOffset() const { return m_nScrollDelta; }
    void SetScrollOffset(int nScrollOffset);
    void EnsureVisible(CXTPTabManagerItem* pItem);
    XTPTabLayoutStyle GetLayout() const;
    BOOL IsHorizontalPosition() const;

    CRect GetHeaderRect() const { return m_rcHeaderRect; }
    CRect GetControlRect() const { return m_rcControl; }
    CRect GetClientRect() const { return m_rcClient; }
    CRowIndexer* GetRowIndexer() const { return m_pRowIndexer; }
    CXTPWinThemeWrapper* GetThemeWrapper() { return &m_themeTabs; }

protected:
    // Redraws one rectangle as the appearance set paints it (a tab or a button), when it is set.
    void RedrawItem(const CXTPTabManagerItem* pItem);
    void RedrawButton(const CXTPTabManagerNavigateButton* pButton);
    void SetHighlighted(CXTPTabManagerItem* pItem, HWND hWnd);
    void SetHighlightedButton(CXTPTabManagerNavigateButton* pButton, HWND hWnd);
    void ReleaseMarkupContext();
    // The capture loops' messages: FALSE ends the loop (a release, a cancel, Esc, a lost capture);
    // other key-downs are dropped and everything else is dispatched.
    enum class LoopStep
    {
        End,
        Release,
        Move,
        Other,
    };
    static LoopStep NextLoopMessage(HWND hWnd, CPoint& point);

    CXTPTabManagerItem* m_pSelected = nullptr;
    CXTPTabManagerItem* m_pHighlighted = nullptr;
    CXTPTabManagerItem* m_pPressed = nullptr;
    CXTPTabManagerNavigateButton* m_pHighlightedNavigateButton = nullptr;
    int m_nScrollDelta = 0;
    BOOL m_bAllowReorder = TRUE;
    BOOL m_bActive = TRUE;
    int m_nCloseItemMode = 0;
    CRect m_rcHeaderRect;
    CRect m_rcControl;
    CRect m_rcClient;
    CArray<CXTPTabManagerItem*, CXTPTabManagerItem*> m_arrItems;
    CArray<CXTPTabManagerNavigateButton*, CXTPTabManagerNavigateButton*> m_arrNavigateButtons;
    CXTPWinThemeWrapper m_themeTabs;
    CRowIndexer* m_pRowIndexer;
    int m_nScrollStep = 20;
    CXTPMarkupContext* m_pMarkupContext = nullptr;

    friend class CXTPTabPaintManager;
    friend class CXTPTabManagerItem;
};

class CXTPTabManager::CNavigateButtonArrow : public CXTPTabManagerNavigateButton
{
public:
    using CXTPTabManagerNavigateButton::CXTPTabManagerNavigateButton;

protected:
    // The arrows' own visibility rule; shows and places them.
    void RepositionArrow(CRect& rc);
};

class CXTPTabManager::CNavigateButtonArrowLeft : public CXTPTabManager::CNavigateButtonArrow
{
public:
    CNavigateButtonArrowLeft(CXTPTabManager* pManager, XTPTabNavigateButtonFlags dwFlags);
    void Reposition(CRect& rcNavigateButtons) override;
    void DrawEntry(CDC* pDC, CRect rc) override;
    void Execute(BOOL bTick) override;
};

class CXTPTabManager::CNavigateButtonArrowRight : public CXTPTabManager::CNavigateButtonArrow
{
public:
    CNavigateButtonArrowRight(CXTPTabManager* pManager, XTPTabNavigateButtonFlags dwFlags);
    void Reposition(CRect& rcNavigateButtons) override;
    void DrawEntry(CDC* pDC, CRect rc) override;
    void Execute(BOOL bTick) override;
};

class CXTPTabManager::CNavigateButtonClose : public CXTPTabManagerNavigateButton
{
public:
    CNavigateButtonClose(CXTPTabManager* pManager, XTPTabNavigateButtonFlags dwFlags);
    void DrawEntry(CDC* pDC, CRect rc) override;
};

// A tab's own close button.
class CXTPTabManager::CNavigateButtonTabClose : public CXTPTabManager::CNavigateButtonClose
{
public:
    CNavigateButtonTabClose(CXTPTabManagerItem* pItem, XTPTabNavigateButtonFlags dwFlags);
};

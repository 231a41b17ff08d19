// CXTPControlGallery: a control showing a grid of items in rows, with group labels, a scroll bar or
// (inside a bar, with a drop-down) three side buttons, live preview while the pointer rests on an
// item, keyboard navigation and a drop-down form of itself. Its items come from the action of its
// command (CXTPControlGalleryItems); without an action it has none. Shown with button style 2 or 4 it
// is an ordinary button that drops the gallery down.
//
// Notifications to the site: 4112 preview starts, 4113 preview cancelled, 4114 preview applied,
// 4115 the previewed item changed, 4116 an item is dragged, 4117 the selection changed.
#pragma once

#include "toolkit/commandbars/controls/XTPControlPopup.h"
#include "toolkit/commandbars/controls/XTPScrollBase.h"

class CXTPControlGalleryItem;
class CXTPControlGalleryItems;
class CXTPControlGalleryPaintManager;

enum XTPGalleryNotification
{
    XTP_GN_PREVIEWSTART = 4112,
    XTP_GN_PREVIEWCANCEL = 4113,
    XTP_GN_PREVIEWAPPLY = 4114,
    XTP_GN_PREVIEWCHANGE = 4115,
    XTP_GN_STARTDRAG = 4116,
    XTP_GN_SELCHANGE = 4117,
};

class CXTPControlGallery : public CXTPControlPopup, public CXTPScrollBase
{
    DECLARE_SERIAL(CXTPControlGallery)

public:
    // Label rows: 19 pixels and a 1-pixel gap.
    static constexpr int kLabelHeight = 19;
    // The hover time before preview starts on the parent bar's hover timer.
    static constexpr UINT kHoverDelay = 200;
    // The animation tick of animated scrolling.
    static constexpr UINT kAnimationTick = 40;

    CXTPControlGallery();
    ~CXTPControlGallery() override;

    // ---- items and their layout ----

    CXTPControlGalleryItems* GetItems() const;
    int GetItemCount() const;
    CXTPControlGalleryItem* GetItem(int nIndex) const;
    BOOL IsShowAsButton() const;
    BOOL HasDropDown() const { return m_pCommandBar != nullptr; }
    BOOL HasControlBelow() const;
    virtual CRect GetBorders() const;
    CRect GetItemsRect() const;
    void RepositionItems();
    // The item under the point (-1: none or a label); pRect receives its rectangle (a label's too).
    int HitTestItem(CPoint point, LPRECT pRect = nullptr) const;
    // Moved up by the scroll position and clipped to the item area; empty out of range.
    CRect GetItemRect(int nIndex) const;
    // The item's top from the item area's top, before scrolling; -1 for an index out of range or a
    // hidden label.
    int GetItemTop(int nIndex) const;
    int GetTotalHeight() const { return m_nTotalHeight; }
    int GetScrollPos() const { return m_nScrollPos; }
    BOOL IsItemBeginRow(int nIndex) const;

    // ---- scrolling ----

    void ScrollTo(int nPos);
    void ScrollToAnimated(int nPos);
    void EnsureVisible(int nIndex);
    BOOL IsScrollButtonEnabled(int ht) const;
    BOOL IsAnimationRunning() const { return m_bAnimation; }
    int GetAnimationTarget() const { return m_nScrollPosTarget; }

    // ---- selection ----

    int GetSelectedItem() const { return m_nSelected; }
    void SetSelectedItem(int nIndex);
    BOOL IsSelectionHidden() const { return m_bHideSelection; }
    BOOL IsItemSelected() const { return !m_bHideSelection && GetItem(m_nSelected) != nullptr; }
    BOOL IsPreviewing() const { return m_bPreview; }
    int GetCheckedItem() const { return m_nChecked; }
    void SetCheckedItem(int nId);
    // The next item that is not a label from nIndex in nDirection, wrapping once; -1 when none.
    int GetNextItem(int nIndex, int nDirection) const;
    // Search from nStart + 1, wrapping once, for a caption equal to (bExact) or beginning with the
    // text, case-insensitive; -1 when none.
    int FindItem(int nStart, LPCTSTR lpszText, BOOL bExact) const;

    // ---- options ----

    BOOL IsShowLabels() const { return m_bShowLabels; }
    void ShowLabels(BOOL bShow);
    BOOL IsShowBorders() const { return m_bShowBorders; }
    void ShowBorders(BOOL bShow);
    BOOL IsShowScrollBar() const { return m_bShowScrollBar; }
    void ShowScrollBar(BOOL bShow);
    CRect GetMargin() const { return m_rcMargin; }
    void SetMargin(CRect rcMargin);
    BOOL IsResizable() const { return m_bResizable; }
    void SetResizable(BOOL bResizable) { m_bResizable = bResizable; }

    CXTPControlGalleryPaintManager* GetGalleryPaintManager() const;

    // ---- the control's operations ----

    BOOL IsFocused() const override;
    BOOL IsFocusable() const override { return !IsShowAsButton(); }
    void SetRect(CRect rcControl) override;
    void OnExecute() override;
    CSize GetSize(CDC* pDC) override;
    void Draw(CDC* pDC) override;
    void DoPropExchange(CXTPPropExchange* pPX) override;
    void SetAction(CXTPControlAction* pAction) override;
    void Copy(CXTPControl* pControl, BOOL bRecursive = FALSE) override;
    void OnClick(BOOL bKeyboard = FALSE, CPoint pt = CPoint(0, 0)) override;
    void OnKeyboardActivate() override;
    BOOL OnHookKeyDown(UINT nChar, LPARAM lParam) override;
    BOOL OnHookMouseWheel(UINT nFlags, short zDelta, CPoint pt) override;
    BOOL OnSetPopup(BOOL bPopup) override;
    void OnLButtonUp(CPoint point) override;
    void OnMouseMove(CPoint point) override;
    void OnMouseHover() override;
    void OnSetSelected(int bSelected) override;
    BOOL IsCustomizeResizeAllowed() const override;
    int GetCustomizeMinWidth() const override;
    int GetCustomizeMinHeight() const override;
    void AdjustExcludeRect(CRect& rc, BOOL bVertical) override;
    void OnActionChanged(int nProperty) override;
    // The tool under the point: the item's rectangle, index + 1 as id, its tooltip and description.
    INT_PTR OnToolHitTest(CPoint point, CRect* pRect, CString* pText, CString* pDescription) const;

    // ---- the gallery's own slots ----

    virtual void OnSelectedItemChanged();
    virtual void FillControl(CDC* pDC, CRect rcControl);
    virtual void UpdateScrollBar();

    // ---- the scroll base ----

    BOOL IsScrollBarEnabled() const override { return GetEnabled(); }
    CWnd* GetParentWindow() const override;
    void OnAnimationTimer() override;
    void GetScrollBarRect(CRect& rc) override;
    void GetScrollInfo(SCROLLINFO* psi) override;
    void DoScroll(int cmd, int pos) override;
    void RedrawScrollBar() override;
    void CalcScrollBarInfo(LPRECT lprc, SCROLLBARPOSINFO* pSBInfo, SCROLLINFO* pSI) override;
    CXTPScrollBarPaintManager* GetScrollBarPaintManager() const override;

    // ---- accessibility ----

    HRESULT GetAccessibleChildCount(LONG* pcountChildren) override;
    HRESULT GetAccessibleChild(VARIANT varChild, IDispatch** ppdispChild) override;
    HRESULT GetAccessibleName(VARIANT varChild, BSTR* pszName) override;
    HRESULT GetAccessibleRole(VARIANT varChild, VARIANT* pvarRole) override;
    HRESULT GetAccessibleState(VARIANT varChild, VARIANT* pvarState) override;
    HRESULT GetAccessibleDefaultAction(VARIANT varChild, BSTR* pszDefaultAction) override;
    HRESULT AccessibleSelect(LONG flagsSelect, VARIANT varChild) override;
    HRESULT AccessibleLocation(LONG* pxLeft, LONG* pyTop, LONG* pcxWidth, LONG* pcyHeight, VARIANT varChild) override;
    HRESULT AccessibleHitTest(LONG xLeft, LONG yTop, VARIANT* pvarChild) override;
    HRESULT AccessibleDoDefaultAction(VARIANT varChild) override;

protected:
    struct GALLERYITEM_POSITION
    {
        CRect rcItem;
        CXTPControlGalleryItem* pItem = nullptr;
        BOOL bBeginRow = FALSE;
    };

    // Redraws an item's rectangle, or the whole gallery without per-item redraw.
    void InvalidateItems(int nOld, int nNew);
    void RedrawGallery();
    void StartPreview();
    void StopPreview(BOOL bNotifyChange);
    int GetPageItem(int nIndex, int nDirection) const;
    int GetRowItem(int nIndex, int nDirection) const;
    int GetColumnItem(int nIndex, int nDirection) const;
    void SetScrollPos(int nPos);
    void KillAnimation();
    // The child id of an accessibility request (0 the gallery itself); E_INVALIDARG out of range.
    HRESULT CheckGalleryChild(VARIANT varChild, int& nIndex) const;

    int m_nChecked = -1;
    int m_nSelected = -1;
    BOOL m_bHideSelection = FALSE;
    BOOL m_bItemPressed = FALSE;
    CPoint m_ptPressed = CPoint(0, 0);
    int m_nScrollPos = 0;
    int m_nScrollPosTarget = 0;
    double m_dAnimationStep = 0.0;
    BOOL m_bKeyboardSelected = FALSE;
    int m_nTotalHeight = 0;
    BOOL m_bShowLabels = TRUE;
    BOOL m_bShowScrollBar = TRUE;
    BOOL m_bShowBorders = FALSE;
    CRect m_rcMargin = CRect(0, 0, 0, 0);
    BOOL m_bPreview = FALSE;
    BOOL m_bResizable = FALSE;
    CArray<GALLERYITEM_POSITION, const GALLERYITEM_POSITION&> m_arrRects;
};

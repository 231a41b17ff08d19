// CXTPRibbonControlTab: the strip of ribbon tabs. A control of the ribbon bar (a popup control, so
// that a minimised ribbon's tab can open its groups in a popup) and at the same time the tab manager
// whose items are the ribbon's tabs. It selects tabs (asking the ribbon bar first), takes the keys
// while it has the focus, stores and copies the tabs, and answers accessibility clients for itself
// (child 0) and each tab (child n is tab n - 1).
//
// Its tabs know the bar it lies on: the strip tells every tab whenever its tabs or its bar change.
// It lays the tabs out with the ribbon bar's tab paint manager; under a theme without one, with a
// plain tab paint manager of its own.
#pragma once

#include <memory>

#include "toolkit/commandbars/controls/XTPControlPopup.h"
#include "toolkit/tabs/manager/XTPTabManager.h"

class CXTPRibbonBar;
class CXTPRibbonTab;

class CXTPRibbonControlTab : public CXTPControlPopup, public CXTPTabManager
{
    DECLARE_SERIAL(CXTPRibbonControlTab)

public:
    CXTPRibbonControlTab();
    ~CXTPRibbonControlTab() override;

    // The bar the strip lies on when it is a ribbon bar, else null.
    CXTPRibbonBar* GetRibbonBar() const;
    // The tab at the index (null out of range or for an item that is no ribbon tab), the selected one.
    CXTPRibbonTab* GetTab(int nIndex) const;
    CXTPRibbonTab* GetSelectedTab() const;

    // ---- the control ----

    // The bar draws the strip as its tab row: as a control it has no face of its own to draw over
    // the tabs.
    void Draw(CDC* /*pDC*/) override {}
    BOOL IsFocused() const override { return m_bFocused; }
    // Gaining the focus with no tab selected selects the first visible, enabled one.
    void SetFocused(BOOL bFocused) override;
    void OnKeyboardActivate() override;
    void OnSetSelected(int bSelected) override;
    // While focused: Left and Right move to the tab before or after (falling through at either end;
    // swapped right to left), Down selects the bar's next control, Enter is consumed, and Space
    // too on a minimised ribbon, where both open the selected tab's popup.
    BOOL OnHookKeyDown(UINT nChar, LPARAM lParam) override;
    // Opening works only on a minimised ribbon with a selected tab: a new popup showing that tab's
    // groups replaces the one before.
    BOOL OnSetPopup(BOOL bPopup) override;
    void AdjustExcludeRect(CRect& rc, BOOL bVertical) override;
    // The control's settings, then copies of the source's tabs.
    void Copy(CXTPControl* pControl, BOOL bRecursive = FALSE) override;
    // The enumerator "Tab": each tab as its run-time class and its keys. Loading replaces the tabs;
    // an entry whose class cannot be made raises the archive's bad-class exception.
    void DoPropExchange(CXTPPropExchange* pPX) override;
    void SetParent(CXTPCommandBar* pParent) override;

    // ---- the tab manager ----

    // On a bar with a window: closes the popups (a click from outside the strip), asks the ribbon bar
    // (TCN_SELCHANGING), shows the new tab's groups under the bar's update lock, then tells the
    // ribbon bar (TCN_SELCHANGE), the site (code 100) and accessibility clients. Elsewhere only the
    // selection changes.
    void SetSelectedItem(CXTPTabManagerItem* pItem) override;
    CXTPTabPaintManager* GetPaintManager() const override;
    void RedrawControl(LPCRECT lpRect, BOOL bAnimate) override;
    // Renumbers the tabs, tells them their bar, and lays the bar out again.
    void OnItemsChanged() override;
    // Without a tab: whether tabs show icons at all.
    BOOL DrawIcon(CDC* pDC, CPoint pt, CXTPTabManagerItem* pItem, BOOL bDraw, CSize& szIcon) const override;
    // The tab's tooltip, else its caption.
    CString GetItemTooltip(const CXTPTabManagerItem* pItem) const override;
    BOOL IsMouseLocked() const override;
    // Focused while the bar tracks.
    BOOL IsActive() const override;
    // The tab row is placed by the bar's layout: asks the bar for one.
    void Reposition() override;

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
    // The tab a child id names (nIndex -1 for the strip itself); E_INVALIDARG for any other id.
    HRESULT CheckTabChild(VARIANT varChild, int& nIndex) const;
    BOOL IsRibbonMinimized() const;
    // The selected tab's popup, opened anew with keyboard selection (minimised ribbon only).
    void OpenPopupFromKeyboard();
    // Tells every tab the ribbon bar and the bar the strip lies on.
    void AttachTabs();
    // The selected tab's focus event for accessibility clients.
    void NotifyTabFocus();

    BOOL m_bFocused = FALSE;
    // Lays the tabs out where the theme has no tab paint manager; made on first use.
    mutable std::unique_ptr<CXTPTabPaintManager> m_pFallbackPaintManager;
};

// One button of a tab row that is not a tab: the two scroll arrows, the close button of the row,
// and the close button a tab may carry of its own.
#pragma once

#include "platform/framework/Afx.h"

class CXTPTabManager;
class CXTPTabManagerItem;

// When a navigate button shows.
enum XTPTabNavigateButtonFlags
{
    xtpTabNavigateButtonNone = 0,      // never
    xtpTabNavigateButtonAutomatic = 1, // when it is needed
    xtpTabNavigateButtonAlways = 2,
};

// Which button it is.
enum XTPTabNavigateButton
{
    xtpTabNavigateButtonLeft = 0,
    xtpTabNavigateButtonRight = 1,
    xtpTabNavigateButtonClose = 2,
};

class CXTPTabManagerNavigateButton
{
public:
    CXTPTabManagerNavigateButton(CXTPTabManager* pManager, UINT nID, XTPTabNavigateButtonFlags dwFlags);
    virtual ~CXTPTabManagerNavigateButton();

    CXTPTabManagerNavigateButton(const CXTPTabManagerNavigateButton&) = delete;
    CXTPTabManagerNavigateButton& operator=(const CXTPTabManagerNavigateButton&) = delete;

    // Takes the button's extent off the length the shrink-to-fit layout may give the tabs.
    virtual void AdjustWidth(int& nWidth);
    virtual CSize GetSize() const;
    // The press loop: runs until the button is released (or the press is cancelled).
    virtual void PerformClick(HWND hWnd, CPoint pt);
    // Decides whether the button shows and places it at the far end of rc, taking its extent off.
    virtual void Reposition(CRect& rcNavigateButtons);
    // The glyph, in the pen and brush the paint manager selected.
    virtual void DrawEntry(CDC* pDC, CRect rc);
    // bTick: a repeat while held; FALSE: released over the button.
    virtual void Execute(BOOL bTick);

    void SetRect(CRect rc) { m_rcButton = rc; }
    CRect GetRect() const { return m_rcButton; }
    void Draw(CDC* pDC);

    UINT GetID() const { return m_nID; }
    XTPTabNavigateButtonFlags GetFlags() const { return m_dwFlags; }
    void SetFlags(XTPTabNavigateButtonFlags dwFlags) { m_dwFlags = dwFlags; }
    CXTPTabManager* GetManager() const { return m_pManager; }
    // The tab the button belongs to (a tab's own close button), else null.
    CXTPTabManagerItem* GetItem() const { return m_pItem; }
    void SetItem(CXTPTabManagerItem* pItem) { m_pItem = pItem; }

    BOOL IsEnabled() const { return m_bEnabled; }
    void SetEnabled(BOOL bEnabled) { m_bEnabled = bEnabled; }
    BOOL IsPressed() const { return m_bPressed; }
    BOOL IsHot() const;
    BOOL IsVisible() const { return !m_rcButton.IsRectEmpty(); }
    // Whether the mode lets the button show: never, always, or when the manager needs it.
    BOOL IsShownByMode() const;

    CString GetTooltip() const { return m_strToolTip; }
    void SetTooltip(LPCTSTR lpszTooltip) { m_strToolTip = lpszTooltip; }

protected:
    // Places a shown button at the far end of rc (centred across the row) and shortens rc.
    void Place(CRect& rc, BOOL bShow);
    // Whether the button still exists: the press loop's dispatching may close the tab it belongs to.
    static BOOL IsAlive(CXTPTabManager* pManager, CXTPTabManagerItem* pItem,
                        const CXTPTabManagerNavigateButton* pButton);

    UINT m_nID;
    XTPTabNavigateButtonFlags m_dwFlags;
    CXTPTabManager* m_pManager;
    CXTPTabManagerItem* m_pItem = nullptr;
    CRect m_rcButton;
    BOOL m_bEnabled = TRUE;
    BOOL m_bPressed = FALSE;
    CString m_strToolTip;
};

// CXTPControlPopup: the control that opens a popup bar (a menu title, a sub-menu item, a drop-down
// or split button). It holds one reference on its popup bar; without one it behaves as a button.
// Types 2 (popup), 3 (button popup) and 4 (split-button popup) are this class with another type.
#pragma once

#include "toolkit/commandbars/controls/XTPControlButton.h"

class CXTPControlPopup : public CXTPControlButton
{
    DECLARE_SERIAL(CXTPControlPopup)

public:
    CXTPControlPopup();
    ~CXTPControlPopup() override;

    // Releases the old bar, keeps a reference on the new one (null allowed).
    void SetCommandBar(CXTPCommandBar* pBar);
    CXTPCommandBar* GetCommandBar() const override { return m_pCommandBar; }

    BOOL GetPopuped() const override { return m_bPopup; }

    // With bRecursive the copy gets a clone of the source's popup bar, else shares it.
    void Copy(CXTPControl* pControl, BOOL bRecursive = FALSE) override;
    // Equal controls whose popup bars (when both have one) hold equal controls.
    BOOL Compare(CXTPControl* pOther) override;
    // Whether pControl's popup bar is this control's or lies somewhere below it.
    BOOL IsAncestorOf(CXTPControl* pControl) const;

    // ---- layout persistence ----

    // The control's keys (not the button's "Style"), "CommandBarId", then "Style" for schema 5 to
    // 17. A loaded id waits in GetPendingBarID until the bars resolve.
    void DoPropExchange(CXTPPropExchange* pPX) override;
    void CollectCommandBars(UINT& nNextID, CXTPCommandBarList& list,
                            XTP_COMMANDBARS_PROPEXCHANGE_PARAM* pParam) override;
    // The bar of the pending id, unless its sub-tree already reaches pOwnBar (the link would close a
    // cycle): then, as for an id no bar has, the control stays without a sub-bar.
    CXTPCommandBar* ResolveCommandBars(CXTPCommandBarList& list, CXTPCommandBar* pOwnBar) override;
    UINT GetPendingBarID() const { return m_nPendingBarID; }

    // ---- opening and closing ----

    // The only place that opens (TRUE) and closes (FALSE) the popup bar.
    BOOL OnSetPopup(BOOL bPopup) override;
    void OnKeyboardActivate() override;
    void OnClick(BOOL bKeyboard = FALSE, CPoint pt = CPoint(0, 0)) override;
    void OnLButtonUp(CPoint point) override;
    BOOL OnLButtonDblClk(CPoint point) override;
    void OnMouseMove(CPoint point) override;
    void OnMouseHover() override;
    void OnSetSelected(int bSelected) override;
    void ExpandPopupBar() override;

    // ---- customisation ----

    // A control dragged over the title opens the popup, unless the dragged control is a popup this
    // one lies below (the menus would open inside themselves).
    void OnCustomizeDragOver(CXTPControl* pDataObject, CPoint point) override;
    // A popup is never dropped into its own popup bar or a bar below it.
    BOOL CanCustomizeDrop(CXTPCommandBar* pTargetBar) const override;
    // Narrows or widens the rectangle the popup leaves uncovered (the theme decides).
    virtual void AdjustExcludeRect(CRect& rc, BOOL bVertical);
    // Casts the control's share of the popup's shadow.
    virtual void UpdateShadow();

    BOOL GetShowShadow() const { return m_bShowShadow; }
    void SetShowShadow(BOOL bShow) { m_bShowShadow = bShow; }

protected:
    BOOL m_bPopup = FALSE;
    CXTPCommandBar* m_pCommandBar = nullptr;
    BOOL m_bShowShadow = TRUE;
    UINT m_nPendingBarID = 0;
};

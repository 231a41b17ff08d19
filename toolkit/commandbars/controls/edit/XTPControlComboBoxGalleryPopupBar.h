// CXTPControlComboBoxGalleryPopupBar: the drop-down of a combo box whose list is a gallery (the bar's
// first control). The combo box's list operations go to the gallery: the selection is the gallery's
// selected item, finding is the gallery's caption search, the top index scrolls to an item and the
// text of an index is the item's caption. A click on an item hands the choice to the combo box.
#pragma once

#include "toolkit/commandbars/controls/edit/XTPControlComboBox.h"

class CXTPControlGallery;

class CXTPControlComboBoxGalleryPopupBar : public CXTPControlComboBoxPopupBar
{
    DECLARE_SERIAL(CXTPControlComboBoxGalleryPopupBar)

public:
    CXTPControlComboBoxGalleryPopupBar();

    // The bar's first control when it is a gallery, else null.
    CXTPControlGallery* GetGalleryItem() const;

    int GetCurSel() const override;
    int FindString(int nStartAfter, LPCTSTR lpszText) const override;
    int FindStringExact(int nStartAfter, LPCTSTR lpszText) const override;
    // Scrolls to the item's top; -1 or an index past the count does nothing.
    int SetTopIndex(int nIndex) override;
    void SetCurSel(int nIndex) override;
    void GetText(int nIndex, CString& strText) const override;

    // Opens for the combo box: the gallery selected by keyboard, the list following the combo's text,
    // CBN_DROPDOWN; closing tells CBN_CLOSEUP.
    BOOL Popup(CXTPControlPopup* pControlPopup, BOOL bSelectFirst = FALSE) override;
    BOOL SetTrackingMode(int bMode, BOOL bSelectFirst = TRUE, BOOL bKeyboard = FALSE) override;
    // Esc goes to the bar unless the gallery is focused; Tab is ignored; Enter on the gallery
    // executes it; other keys go to the combo box's key handling.
    int OnHookKeyDown(UINT nChar, LPARAM lParam) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// CXTPControlListBase: the placeholder of a list in a menu (open windows, tool bars, recent files and
// the like). Each time its bar lays out, it takes away the temporary controls it inserted last time
// right after itself, then inserts the list anew and hides itself; in customise mode it inserts
// nothing and stays visible, one control the user can move. Lists drop only on popup bars.
#pragma once

#include "toolkit/commandbars/controls/XTPControlButton.h"

class CXTPControlListBase : public CXTPControlButton
{
    DECLARE_DYNAMIC(CXTPControlListBase)

public:
    void OnBeforeLayout(DWORD dwMode) override;
    BOOL CanCustomizeDrop(CXTPCommandBar* pTargetBar) const override;

protected:
    // Whether a control following the placeholder is one this list inserted.
    virtual BOOL IsListItem(CXTPControl* pControl) const = 0;
    // Inserts the list's controls (through InsertItem) while the placeholder is hidden.
    virtual void InsertItems() = 0;
    // Whether the first inserted control begins a group: as the placeholder does.
    virtual BOOL IsFirstItemBeginGroup() const { return GetBeginGroup(); }

    // Inserts pControl (the caller's reference) after the items inserted so far: temporary, with
    // manual update, the first one grouped like the placeholder and marked 0x80 when it is.
    CXTPControl* InsertItem(CXTPControl* pControl, int nId, LPCTSTR lpszParameter = nullptr);

private:
    int m_nInserted = 0;
};

// CXTPControlToolbars: the list of the manager's tool bars in a menu, each checked while its bar
// shows; choosing one shows or hides that bar. Only bars with a context-menu entry that may be
// closed are listed.
#pragma once

#include "toolkit/commandbars/controls/lists/XTPControlListBase.h"

// One tool bar of the list. Known as CXTPControlToolbars::CXTPControlToolbar.
class CXTPControlToolbarsItem : public CXTPControlButton
{
    DECLARE_DYNCREATE(CXTPControlToolbarsItem)

public:
    explicit CXTPControlToolbarsItem(int nIndex = -1) : m_nIndex(nIndex) {}
    int GetBarIndex() const { return m_nIndex; }
    // Closes the popups and shows or hides the bar.
    void OnExecute() override;
    void Copy(CXTPControl* pControl, BOOL bRecursive = FALSE) override;

protected:
    int m_nIndex;
};

class CXTPControlToolbars : public CXTPControlListBase
{
    DECLARE_SERIAL(CXTPControlToolbars)

public:
    using CXTPControlToolbar = CXTPControlToolbarsItem;

protected:
    BOOL IsListItem(CXTPControl* pControl) const override;
    void InsertItems() override;
};

// CXTPControlRecentFileList: the placeholder of the most recently used files in a menu. Each layout
// lists the application's recent files after it, numbered, their names relative to the current
// folder; an empty list shows the placeholder greyed instead.
#pragma once

#include "toolkit/commandbars/controls/lists/XTPControlListBase.h"

class CRecentFileList;

class CXTPControlRecentFileList : public CXTPControlListBase
{
    DECLARE_SERIAL(CXTPControlRecentFileList)

public:
    // The caption of the nth entry of a list (0: no number): "&1 name" to "&9 name", "1&0 name",
    // "11 name" and above; an ampersand of the name shows as one.
    static CString FormatCaption(LPCTSTR lpszName, int nIndex);

    void OnBeforeLayout(DWORD dwMode) override;

    // The application's list (null when it keeps none).
    virtual CRecentFileList* GetRecentFileList();
    // The command of the first entry.
    virtual int GetFirstMruID();

protected:
    BOOL IsListItem(CXTPControl* pControl) const override;
    void InsertItems() override;
    // The placeholder begins no group when it is the bar's first control.
    BOOL IsFirstItemBeginGroup() const override;
};

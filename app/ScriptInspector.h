// A tabbed pane that shows the engine's Lua state as trees with a "Name" and a "Value" column:
// "Main" with the game's central objects, "Globals" with the whole global table (read again
// whenever its tab is chosen), and "Locals" and "Watch", which nothing fills. Tables are read when
// their item is opened.
//
// Every item keeps the key it stands for (a global's name, or the key as the table iterator gave it,
// of whatever type), and the path from the global table down to an item is walked by those keys,
// never by reading the item texts back. A table's functions are gathered under one "Functions"
// item, which is known by a mark of its own, so a real key named "Functions" is a key like any other.
#pragma once

#include "app/controls/TLFrame.h"
#include "engine/Script.h"
#include "toolkit/tabs/classic/XTScrollTabStrip.h"

#include <map>
#include <string>

class CScriptInspector : public CXTScrollTabStrip
{
    DECLARE_DYNAMIC(CScriptInspector)

public:
    enum
    {
        IDC_SHEET_MAIN = 1211,
        IDC_SHEET_GLOBALS = 1212,
        IDC_SHEET_LOCALS = 1213,
        IDC_SHEET_WATCH = 1214
    };
    enum
    {
        sheetMain,
        sheetGlobals,
        sheetLocals,
        sheetWatch,
        sheetCount
    };

    CScriptInspector() = default;
    ~CScriptInspector() override;

    CTLFrame& GetSheet(int nSheet) { return m_sheets[nSheet]; }

    BOOL CreateSheet(CTLFrame& frame, UINT nID);
    // A root item of the Main sheet for the global of that name, with one empty child.
    HTREEITEM AddRootItem(LPCTSTR lpszName, LPCTSTR lpszValue);
    // One item per entry of the table under hParent (nothing for a value that is no table).
    void ExpandScriptValue(CNewTreeListCtrl* pTree, HTREEITEM hParent, const ScriptObject& value);
    // The sheets' open/close callback: reads the item's children again from Lua.
    static void RefreshBranch(CNewTreeListCtrl* pTree, HTREEITEM hItem);

    // The texts the items show.
    static CString ValueText(const ScriptObject& value);
    static CString KeyText(const ScriptTableIterator& it);

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSelChangeTab(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    // What an item stands for.
    struct ItemKey
    {
        enum Kind
        {
            kindName,     // a global by its name (the Main sheet's root items)
            kindKey,      // an entry of its parent's table, by the iterator's key
            kindFunctions // the group of a table's functions
        };
        Kind kind = kindKey;
        std::string name;
        ScriptObject key;
    };
    using ItemKeys = std::map<HTREEITEM, ItemKey>;

    ItemKeys& KeysOf(CNewTreeListCtrl* pTree) { return m_keys[pTree->GetSafeHwnd()]; }
    HTREEITEM InsertEntry(CNewTreeListCtrl* pTree, HTREEITEM hParent, const CString& key, const CString& value,
                          ItemKey itemKey);
    // The value an item stands for, walked down from the global table; nil when the way is gone.
    ScriptObject ValueOf(CNewTreeListCtrl* pTree, HTREEITEM hItem);
    void ExpandFunctions(CNewTreeListCtrl* pTree, HTREEITEM hGroup, const ScriptObject& table);
    void Refresh(CNewTreeListCtrl* pTree, HTREEITEM hItem);
    void RefillGlobals();

    // Before the sheets: the sheets' trees report their items' deletion here while they go.
    std::map<HWND, ItemKeys> m_keys;
    CTLFrame m_sheets[sheetCount];
};

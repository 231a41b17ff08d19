/*
 * Shows live Lua tables as trees that are filled one level at a time. An item that holds a table
 * gets only an empty child; toggling it runs RefreshBranch, which finds the inspector, walks the
 * stored keys down from the globals in ValueOf, deletes the children and inserts the current
 * entries. The walk depends on m_keys, one map per tree window, which InsertEntry fills and
 * OnNotify empties as items are deleted. GScript must be initialised before a branch is opened or
 * the Globals tab is chosen, as both start from its global table.
 */
#include "app/ScriptInspector.h"

#include "engine/Engine.h"

#include <cmath>
#include <vector>

namespace
{

const char* const kSheetLabels[] = {"Main", "Globals", "Locals", "Watch"};

// One item text carries both columns, the name first and the value after the separator.
CString Joined(const CString& key, const CString& value)
{
    return key + TreeListItemRecord::kSeparator + value;
}

// The table's string field, "..." when it has none.
CString FieldOr(const ScriptObject& table, const char* field)
{
    const ScriptObject value = table[field];
    // Only a real string counts, so a table whose _Name is a number shows "..." as if it had none.
    const char* text = value.GetType() == LUA_TSTRING ? value.GetString() : nullptr;
    return text ? CString(text) : CString("...");
}

} // namespace

IMPLEMENT_DYNAMIC(CScriptInspector, CXTScrollTabStrip)

BEGIN_MESSAGE_MAP(CScriptInspector, CXTScrollTabStrip)
    ON_WM_CREATE()
    ON_NOTIFY_REFLECT(TCN_SELCHANGE, &CScriptInspector::OnSelChangeTab)
END_MESSAGE_MAP()

CScriptInspector::~CScriptInspector()
{
    // The sheets report their items' deletion while the whole object is still here.
    if (m_hWnd)
        DestroyWindow();
}

int CScriptInspector::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CXTScrollTabStrip::OnCreate(lpCreateStruct) == -1)
        return -1;
    // CreateSheet makes its windows by class name, so the class is registered first.
    RegisterTreeListClass();
    const UINT ids[sheetCount] = {IDC_SHEET_MAIN, IDC_SHEET_GLOBALS, IDC_SHEET_LOCALS, IDC_SHEET_WATCH};
    for (int i = 0; i < sheetCount; ++i)
    {
        CreateSheet(m_sheets[i], ids[i]);
        AddTab(kSheetLabels[i], &m_sheets[i]);
    }
    // The value texts are fixed labels. Lua is not read here; the globals are looked up by name
    // when an item is opened.
    AddRootItem("EntityToObject", "{...}");
    AddRootItem("Game", "{...}");
    AddRootItem("GObjects", "{Collection}");
    AddRootItem("Lev", "{CLevel}");
    AddRootItem("Player", "{CActor}");
    SelectTab(sheetMain);
    return 0;
}

BOOL CScriptInspector::CreateSheet(CTLFrame& frame, UINT nID)
{
    CString caption;
    caption.Format("Sheet %d", static_cast<int>(nID));
    if (!frame.Create(TREELIST_CLASSNAME, caption, WS_CHILD, CRect(0, 0, 0, 0), this, nID) || !frame.Initialize())
        return FALSE;
    CNewTreeListCtrl& tree = frame.GetTree();
    tree.InsertColumn(0, "Name", 0, 150);
    tree.InsertColumn(1, "Value", 0, 300);
    // The callback is a static function without an object, so RefreshBranch has to find its
    // inspector through the parent windows.
    tree.SetToggleCallback(&CScriptInspector::RefreshBranch);
    return TRUE;
}

// The item is inserted first because its handle is the index of its key. The empty children that
// make tables openable bypass this method and have no key, so ValueOf gives nil for them.
HTREEITEM CScriptInspector::InsertEntry(CNewTreeListCtrl* pTree, HTREEITEM hParent, const CString& key,
                                        const CString& value, ItemKey itemKey)
{
    HTREEITEM hItem = pTree->InsertItem(Joined(key, value), hParent);
    if (hItem)
        KeysOf(pTree)[hItem] = std::move(itemKey);
    return hItem;
}

HTREEITEM CScriptInspector::AddRootItem(LPCTSTR lpszName, LPCTSTR lpszValue)
{
    CNewTreeListCtrl* pTree = &m_sheets[sheetMain].GetTree();
    ItemKey key;
    key.kind = ItemKey::kindName;
    key.name = lpszName;
    HTREEITEM hItem = InsertEntry(pTree, TVI_ROOT, lpszName, lpszValue, std::move(key));
    // The empty child lets the item be opened before its table has been read; Refresh deletes it
    // and inserts the real entries.
    if (hItem)
        pTree->InsertItem("", hItem);
    return hItem;
}

CString CScriptInspector::ValueText(const ScriptObject& value)
{
    CString text;
    switch (value.GetType())
    {
    case LUA_TNUMBER:
        // CString grows as it needs: 1e300 takes more than 300 characters.
        text.Format("%f", value.GetDouble());
        return text;
    case LUA_TBOOLEAN:
        return value.GetBool() ? "true" : "false";
    case LUA_TSTRING:
        return value.GetString();
    case LUA_TTABLE:
        // A table with _Class "Door" and no _Name shows as "{Door-...}".
        return "{" + FieldOr(value, "_Class") + "-" + FieldOr(value, "_Name") + "}";
    case LUA_TFUNCTION:
        return "function";
    default:
        // Nil, userdata and threads end up here.
        return "???";
    }
}

CString CScriptInspector::KeyText(const ScriptTableIterator& it)
{
    CString text;
    switch (it.GetKeyKind())
    {
    case ScriptTableIterator::KeyPointer:
        return "ptr";
    case ScriptTableIterator::KeyString:
        return it.GetKeyString();
    case ScriptTableIterator::KeyNumber:
    {
        // Whole numbers as integers; others as the values show numbers.
        const double number = it.GetKeyNumber();
        // The limit lies below 2^63 (about 9.22e18), so the cast cannot overflow, and it sends
        // infinities to the other branch; NaN fails the first test. A key 3.0 shows as "3", 2.5 as
        // "2.500000".
        if (number == std::floor(number) && std::fabs(number) < 9.0e18)
            text.Format("%lld", static_cast<long long>(number));
        else
            text.Format("%f", number);
        return text;
    }
    default:
        return ValueText(it.Key());
    }
}

void CScriptInspector::ExpandScriptValue(CNewTreeListCtrl* pTree, HTREEITEM hParent, const ScriptObject& value)
{
    if (!value.IsTable())
        return;
    // Made at the first function found, so a table without functions shows no empty group.
    HTREEITEM hFunctions = nullptr;
    ScriptTableIterator it(value);
    while (it.Next())
    {
        ItemKey key;
        key.key = it.Key();
        const CString keyText = KeyText(it);
        // This test comes before the one for functions, so a function under a pointer key is
        // listed in the table itself and not in the group. ExpandFunctions leaves such keys out to
        // match.
        if (it.GetKeyKind() == ScriptTableIterator::KeyPointer)
        {
            InsertEntry(pTree, hParent, keyText, "???", std::move(key));
            continue;
        }
        if (it.GetValueKind() == ScriptTableIterator::ValueFunction)
        {
            if (!hFunctions)
            {
                ItemKey group;
                group.kind = ItemKey::kindFunctions;
                hFunctions = InsertEntry(pTree, hParent, "Functions", "{...}", std::move(group));
            }
            InsertEntry(pTree, hFunctions, keyText, "function", std::move(key));
            continue;
        }
        HTREEITEM hItem = InsertEntry(pTree, hParent, keyText, ValueText(it.Value()), std::move(key));
        // Only one level is read, so tables that contain themselves cause no endless descent.
        if (hItem && it.GetValueKind() == ScriptTableIterator::ValueTable)
            pTree->InsertItem("", hItem);
    }
}

void CScriptInspector::ExpandFunctions(CNewTreeListCtrl* pTree, HTREEITEM hGroup, const ScriptObject& table)
{
    if (!table.IsTable())
        return;
    ScriptTableIterator it(table);
    while (it.Next())
        if (it.GetValueKind() == ScriptTableIterator::ValueFunction &&
            it.GetKeyKind() != ScriptTableIterator::KeyPointer)
        {
            ItemKey key;
            key.key = it.Key();
            InsertEntry(pTree, hGroup, KeyText(it), "function", std::move(key));
        }
}

// Collects the keys from the item up to the root, then applies them in reverse from the global
// table. A "Functions" group adds no step, because it stands for the same table as its parent: the
// group under "Lev" yields the value of Lev, and one at the root of the Globals sheet has an empty
// path and yields the global table itself.
ScriptObject CScriptInspector::ValueOf(CNewTreeListCtrl* pTree, HTREEITEM hItem)
{
    const ItemKeys& keys = KeysOf(pTree);
    std::vector<const ItemKey*> path;
    for (HTREEITEM h = hItem; h; h = pTree->GetParentItem(h))
    {
        auto found = keys.find(h);
        if (found == keys.end())
            return ScriptObject(); // an item the inspector did not make stands for nothing
        if (found->second.kind != ItemKey::kindFunctions)
            path.push_back(&found->second);
    }
    ScriptObject value = GScript->Globals();
    for (auto step = path.rbegin(); step != path.rend(); ++step)
        value = (*step)->kind == ItemKey::kindName ? value[(*step)->name.c_str()] : value[(*step)->key];
    return value;
}

// The value is looked up anew on each toggle, so changes made by scripts show up. If it is no
// longer a table, the old children go and none replace them.
void CScriptInspector::Refresh(CNewTreeListCtrl* pTree, HTREEITEM hItem)
{
    const ScriptObject value = ValueOf(pTree, hItem);
    pTree->DeleteChildren(hItem);
    const ItemKeys& keys = KeysOf(pTree);
    auto found = keys.find(hItem);
    if (found != keys.end() && found->second.kind == ItemKey::kindFunctions)
        ExpandFunctions(pTree, hItem, value);
    else
        ExpandScriptValue(pTree, hItem, value);
}

void CScriptInspector::RefreshBranch(CNewTreeListCtrl* pTree, HTREEITEM hItem)
{
    CTLFrame* pFrame = pTree ? pTree->GetFrame() : nullptr;
    // A window without a permanent CWnd gives null, and the downcast gives null for a parent of
    // another class; in both cases the toggle does nothing.
    CWnd* pParent = pFrame ? CWnd::FromHandlePermanent(::GetParent(pFrame->m_hWnd)) : nullptr;
    if (auto* pInspector = DYNAMIC_DOWNCAST(CScriptInspector, pParent))
        pInspector->Refresh(pTree, hItem);
}

void CScriptInspector::RefillGlobals()
{
    CTLFrame& sheet = m_sheets[sheetGlobals];
    CNewTreeListCtrl* pTree = &sheet.GetTree();
    // Branches opened earlier are lost here: the sheet comes back with its top level only.
    pTree->DeleteAllItems();
    ExpandScriptValue(pTree, TVI_ROOT, GScript->Globals());
    // Sorted by the Name column once all entries are in, since a Lua table has no useful order of
    // its own.
    sheet.SortTree(0, TRUE);
    pTree->Invalidate();
    pTree->UpdateWindow();
}

void CScriptInspector::OnSelChangeTab(NMHDR*, LRESULT* pResult)
{
    if (GetSelectedTab() == sheetGlobals)
        RefillGlobals();
    *pResult = 0;
}

BOOL CScriptInspector::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // The sheets pass their trees' notifications on; a deleted item's key goes with it.
    const auto* pNMHDR = reinterpret_cast<const NMHDR*>(lParam);
    if (pNMHDR->code == TVN_DELETEITEM)
    {
        // Uses find and not KeysOf, so a notification from an unknown window does not create an
        // empty map for it.
        auto sheet = m_keys.find(pNMHDR->hwndFrom);
        if (sheet != m_keys.end())
            sheet->second.erase(reinterpret_cast<const NMTREEVIEW*>(lParam)->itemOld.hItem);
    }
    return CXTScrollTabStrip::OnNotify(wParam, lParam, pResult);
}

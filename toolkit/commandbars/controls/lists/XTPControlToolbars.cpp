/*
 * Lists the manager's closeable tool bars as checkable buttons. InsertItems stores in each button
 * the bar's index in the manager, and OnExecute hands that index back to toggle the bar, so a
 * button fits only the bar order it was built from.
 */
#include "toolkit/commandbars/controls/lists/XTPControlToolbars.h"

#include "toolkit/commandbars/bars/XTPCommandBars.h"
#include "toolkit/commandbars/bars/XTPToolBar.h"
#include "toolkit/common/persistence/XTPPropExchange.h"

IMPLEMENT_DYNCREATE(CXTPControlToolbarsItem, CXTPControlButton)
IMPLEMENT_SERIAL(CXTPControlToolbars, CXTPControlListBase, VERSIONABLE_SCHEMA | XTP_SCHEMA_CURRENT)

namespace
{

constexpr LPCTSTR kItemParameter = _T("CXTPControlToolbar");

} // namespace

void CXTPControlToolbarsItem::OnExecute()
{
    CXTPCommandBars* pCommandBars = GetParent() ? GetParent()->GetCommandBars() : nullptr;
    if (!pCommandBars)
        return;
    pCommandBars->ClosePopups();
    pCommandBars->ToggleVisible(m_nIndex);
}

void CXTPControlToolbarsItem::Copy(CXTPControl* pControl, BOOL bRecursive)
{
    CXTPControlButton::Copy(pControl, bRecursive);
    // The base copy knows nothing of the index; without this line a copy would keep the default -1
    // and stand for no bar.
    if (auto* pItem = DYNAMIC_DOWNCAST(CXTPControlToolbarsItem, pControl))
        m_nIndex = pItem->m_nIndex;
}

BOOL CXTPControlToolbars::IsListItem(CXTPControl* pControl) const
{
    // The buttons carry the placeholder's own id, so the parameter is what tells them from it.
    return pControl->GetParameter() == kItemParameter;
}

void CXTPControlToolbars::InsertItems()
{
    CXTPCommandBars* pCommandBars = GetParent() ? GetParent()->GetCommandBars() : nullptr;
    if (!pCommandBars)
        return;
    for (int i = 0; i < pCommandBars->GetCount(); ++i)
    {
        CXTPToolBar* pToolBar = pCommandBars->GetAt(i);
        if (!pToolBar->IsContextMenuPresent() || !pToolBar->IsCloseable())
            continue;
        CString strCaption = pToolBar->GetTitle();
        strCaption.Replace(_T("&"), _T("&&"));
        // The index counts skipped bars too: if bar 0 is not listed, the first button holds 1.
        CXTPControl* pItem = InsertItem(new CXTPControlToolbarsItem(i), GetID(), kItemParameter);
        pItem->SetCaption(strCaption);
        pItem->SetChecked(pToolBar->IsVisible());
    }
}

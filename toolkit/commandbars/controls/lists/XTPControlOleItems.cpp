/*
 * Fills the list with the verbs of the OLE object selected in the active view, as one popup. The
 * path runs from the bar's site through the active frame and its view to the document, and a
 * missing link at any step leaves the list empty. A temporary Windows menu, filled by the
 * framework, is then turned into a popup bar.
 */
#include "toolkit/commandbars/controls/lists/XTPControlOleItems.h"

#include "toolkit/commandbars/bars/XTPCommandBar.h"
#include "toolkit/commandbars/controls/XTPControlPopup.h"
#include "toolkit/commandbars/popups/XTPPopupBar.h"
#include "toolkit/common/persistence/XTPPropExchange.h"

#include "platform/framework/docview/FrameWnd.h"
#include "platform/framework/docview/OleDocument.h"
#include "platform/framework/docview/View.h"

IMPLEMENT_SERIAL(CXTPControlOleItems, CXTPControlListBase, VERSIONABLE_SCHEMA | XTP_SCHEMA_CURRENT)

namespace
{

constexpr LPCTSTR kItemParameter = _T("OLEMENUPOPUP");

} // namespace

BOOL CXTPControlOleItems::IsListItem(CXTPControl* pControl) const
{
    return pControl->GetParameter() == kItemParameter;
}

void CXTPControlOleItems::InsertItems()
{
    auto* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, GetParent() ? GetParent()->GetSite() : nullptr);
    CFrameWnd* pActiveFrame = pFrame ? pFrame->GetActiveFrame() : nullptr;
    CView* pView = pActiveFrame ? pActiveFrame->GetActiveView() : nullptr;
    auto* pDocument = DYNAMIC_DOWNCAST(COleDocument, pView ? pView->GetDocument() : nullptr);
    if (!pDocument)
        return;
    COleClientItem* pItem = pDocument->GetPrimarySelectedItem(pView);
    if (!pItem || pItem->GetItemState() == COleClientItem::activeUIState)
        return;

    CMenu menu;
    if (!menu.CreatePopupMenu())
        return;
    AfxOleSetEditMenu(pItem, &menu, 0, kFirstVerbId, kLastVerbId);
    // Goes on only when position 0 holds a submenu; a plain command there inserts nothing.
    CMenu* pVerbs = menu.GetMenuItemCount() == 1 ? menu.GetSubMenu(0) : nullptr;
    if (pVerbs && pVerbs->GetSafeHmenu())
    {
        CXTPPopupBar* pPopupBar = CXTPPopupBar::CreatePopupBar(GetCommandBars());
        pPopupBar->LoadMenu(pVerbs);
        auto* pPopup = new CXTPControlPopup;
        pPopup->SetType(xtpControlPopup);
        pPopup->SetCommandBar(pPopupBar);
        // Drops the creation reference, leaving the bar to pPopup.
        pPopupBar->InternalRelease();
        InsertItem(pPopup, 0, kItemParameter);
        CString strCaption;
        menu.GetMenuString(0, strCaption, MF_BYPOSITION);
        pPopup->SetCaption(strCaption);
    }
    // This also destroys the submenu pVerbs, so loading the bar and reading the caption have to
    // come first.
    menu.DestroyMenu();
}

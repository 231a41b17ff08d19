/*
 * Links client items to the document that holds them, and builds the menu entry for an item's
 * verbs. The document's list and each item's back pointer change together in AddItem and
 * RemoveItem, and destroying either side undoes the link. The document deletes the items it still
 * holds, so those must come from new.
 */
#include "platform/framework/docview/OleDocument.h"

#include "platform/framework/docview/View.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(COleClientItem, CObject)
IMPLEMENT_DYNAMIC(COleDocument, CDocument)

COleClientItem::COleClientItem(COleDocument* pContainerDoc)
{
    if (pContainerDoc)
        pContainerDoc->AddItem(this);
}

COleClientItem::~COleClientItem()
{
    if (m_pDocument)
        m_pDocument->RemoveItem(this);
}

COleDocument::~COleDocument()
{
    // Each deleted item takes itself out of m_items through RemoveItem, which is what ends the
    // loop.
    while (!m_items.empty())
        delete m_items.back();
}

COleClientItem* COleDocument::GetItem(int nIndex) const
{
    return nIndex >= 0 && nIndex < (int)m_items.size() ? m_items[(size_t)nIndex] : nullptr;
}

void COleDocument::AddItem(COleClientItem* pItem)
{
    if (!pItem || pItem->m_pDocument == this)
        return;
    // An item left in two lists would be deleted by both documents.
    if (pItem->m_pDocument)
        pItem->m_pDocument->RemoveItem(pItem);
    m_items.push_back(pItem);
    pItem->m_pDocument = this;
}

// Only unlinks: the item is not deleted, and from here on the caller owns it. An item of another
// document is left as it is.
void COleDocument::RemoveItem(COleClientItem* pItem)
{
    auto it = std::find(m_items.begin(), m_items.end(), pItem);
    if (it == m_items.end())
        return;
    m_items.erase(it);
    pItem->m_pDocument = nullptr;
}

COleClientItem* COleDocument::GetPrimarySelectedItem(CView* pView) const
{
    if (!pView)
        return nullptr;
    for (COleClientItem* pItem : m_items)
    {
        if (pView->IsSelected(pItem))
            return pItem;
    }
    return nullptr;
}

BOOL AFXAPI AfxOleSetEditMenu(COleClientItem* pClient, CMenu* pMenu, UINT iMenuItem, UINT nIDVerbMin, UINT nIDVerbMax,
                              UINT nIDConvert)
{
    if (!pMenu || !::IsMenu(pMenu->GetSafeHmenu()))
        return FALSE;
    if (iMenuItem < pMenu->GetMenuItemCount())
        pMenu->DeleteMenu(iMenuItem, MF_BYPOSITION);

    std::vector<CString> verbs;
    if (pClient)
        verbs = pClient->GetVerbs();
    // IDs 100 to 102 leave room for three verbs, so a list of five loses its last two; a maximum
    // of 0 sets no limit.
    if (nIDVerbMax >= nIDVerbMin && nIDVerbMax != 0 && verbs.size() > nIDVerbMax - nIDVerbMin + 1)
        verbs.resize(nIDVerbMax - nIDVerbMin + 1);
    const CString strType = pClient ? pClient->GetUserType() : CString();
    if (verbs.empty())
        return pMenu->InsertMenu(iMenuItem, MF_BYPOSITION | MF_STRING | MF_GRAYED, nIDVerbMin, "&Object");
    if (verbs.size() == 1 && !nIDConvert)
    {
        // The verb's own mnemonic goes so that only "&Object" has one: "&Edit" and "Picture" give
        // "Edit Picture &Object".
        CString strVerb = verbs[0];
        strVerb.Remove('&');
        return pMenu->InsertMenu(iMenuItem, MF_BYPOSITION | MF_STRING, nIDVerbMin,
                                 strVerb + " " + strType + " &Object");
    }
    CMenu popup;
    if (!popup.CreatePopupMenu())
        return FALSE;
    for (size_t i = 0; i < verbs.size(); ++i)
        popup.AppendMenu(MF_STRING, nIDVerbMin + (UINT)i, verbs[i]);
    if (nIDConvert)
    {
        popup.AppendMenu(MF_SEPARATOR);
        popup.AppendMenu(MF_STRING, nIDConvert, "Con&vert...");
    }
    // Detached because popup's destructor would otherwise destroy the menu just inserted.
    const HMENU hPopup = popup.Detach();
    return pMenu->InsertMenu(iMenuItem, MF_BYPOSITION | MF_STRING | MF_POPUP, (UINT_PTR)hPopup, strType + " &Object");
}

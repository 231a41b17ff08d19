// The least of a compound document the command bars read: a COleDocument holding client items, a
// COleClientItem with its state, type name and verbs, the primary selected item of a view, and
// AfxOleSetEditMenu, which puts an item's verbs into a menu. No object servers exist here: items
// are only what the program (or a test) makes them; nothing embeds or runs a real object.
#pragma once
#include "platform/framework/docview/Document.h"
#include "platform/framework/gdi/Menu.h"

#include <vector>

class COleDocument;
class CView;

class COleClientItem : public CObject
{
    DECLARE_DYNAMIC(COleClientItem)

public:
    enum ItemState
    {
        emptyState = 0,
        loadedState = 1,
        openState = 2,
        activeUIState = 3, // active in place with its own user interface
    };

    // Joins the document's items (none without one).
    explicit COleClientItem(COleDocument* pContainerDoc = nullptr);
    ~COleClientItem() override;
    COleClientItem(const COleClientItem&) = delete;
    COleClientItem& operator=(const COleClientItem&) = delete;

    COleDocument* GetDocument() const { return m_pDocument; }
    UINT GetItemState() const { return m_nItemState; }
    void SetItemState(UINT nState) { m_nItemState = nState; }
    // The object's type as menus name it ("Picture"), and its verbs in order ("&Edit", "&Open").
    CString GetUserType() const { return m_strUserType; }
    void SetUserType(LPCTSTR lpszUserType) { m_strUserType = lpszUserType; }
    const std::vector<CString>& GetVerbs() const { return m_verbs; }
    void SetVerbs(const std::vector<CString>& verbs) { m_verbs = verbs; }

private:
    COleDocument* m_pDocument = nullptr;
    UINT m_nItemState = loadedState;
    CString m_strUserType;
    std::vector<CString> m_verbs;

    friend class COleDocument;
};

class COleDocument : public CDocument
{
    DECLARE_DYNAMIC(COleDocument)

public:
    COleDocument() = default;
    // Its items go with it.
    ~COleDocument() override;

    int GetItemCount() const { return (int)m_items.size(); }
    COleClientItem* GetItem(int nIndex) const;
    void AddItem(COleClientItem* pItem);
    void RemoveItem(COleClientItem* pItem);
    // The first item the view says is selected (CView::IsSelected); null when none is.
    COleClientItem* GetPrimarySelectedItem(CView* pView) const;

private:
    std::vector<COleClientItem*> m_items;
};

// Puts the item's verbs at position iMenuItem of the menu, replacing the item there: no item or no
// verbs give a disabled "&Object"; one verb the command nIDVerbMin "<verb> <type> &Object"; several
// the popup "<type> &Object" of commands from nIDVerbMin (at most up to nIDVerbMax when it is set).
// A convert command (nIDConvert) follows the verbs of the popup. FALSE without a menu.
BOOL AFXAPI AfxOleSetEditMenu(COleClientItem* pClient, CMenu* pMenu, UINT iMenuItem, UINT nIDVerbMin,
                              UINT nIDVerbMax = 0, UINT nIDConvert = 0);

// The items a gallery shows. CXTPControlGalleryItems is the list, held (one reference) by the
// action of the gallery's command so that every gallery bound to the command shares it; the program
// adds and removes items, and the galleries bound to it lay out again when it changes.
// CXTPControlGalleryItem is one entry: a swatch, a picture or a group heading (a label).
#pragma once

#include "platform/framework/Afx.h"

class CXTPControlAction;
class CXTPControlGallery;
class CXTPControlGalleryItems;
class CXTPImageManager;
class CXTPToolTipContext;

class CXTPControlGalleryItem : public CCmdTarget
{
public:
    CXTPControlGalleryItem() = default;

    // Its own size where set (not negative), else the list's default item size; a label takes the
    // whole row. A width of 0 means the full row.
    virtual CSize GetSize() const;
    void SetSize(CSize szItem) { m_szItem = szItem; }

    int GetID() const { return m_nId; }
    void SetID(int nId) { m_nId = nId; }
    int GetIndex() const;
    CString GetCaption() const { return m_strCaption; }
    void SetCaption(LPCTSTR lpszCaption) { m_strCaption = lpszCaption; }
    CString GetToolTip() const { return m_strToolTip; }
    void SetToolTip(LPCTSTR lpszToolTip) { m_strToolTip = lpszToolTip; }
    CString GetDescription() const { return m_strDescription; }
    void SetDescription(LPCTSTR lpszDescription) { m_strDescription = lpszDescription; }
    BOOL IsLabel() const { return m_bLabel; }
    void SetLabel(BOOL bLabel) { m_bLabel = bLabel; }
    DWORD_PTR GetData() const { return m_dwData; }
    void SetData(DWORD_PTR dwData) { m_dwData = dwData; }

    CXTPControlGalleryItems* GetItems() const { return m_pItems; }

    // Draws the item in rc: a label through the gallery paint manager; else the control face of its
    // state, then the icon of its id (when the image manager has one) or its caption, centred.
    virtual void Draw(CDC* pDC, CXTPControlGallery* pGallery, CRect rc, BOOL bEnabled, BOOL bSelected, BOOL bPressed,
                      BOOL bChecked);

private:
    friend class CXTPControlGalleryItems;

    CXTPControlGalleryItems* m_pItems = nullptr; // the list it belongs to, not owned
    CSize m_szItem = CSize(-1, -1);              // -1: the list's default
    int m_nId = 0;
    CString m_strCaption;
    CString m_strToolTip;
    CString m_strDescription;
    BOOL m_bLabel = FALSE;
    DWORD_PTR m_dwData = 0;
};

class CXTPControlGalleryItems : public CCmdTarget
{
public:
    // A new list for the action (which takes the one reference) or, without one, owned by the caller.
    static CXTPControlGalleryItems* CreateItems(CXTPControlAction* pAction = nullptr);

    CXTPControlGalleryItems();
    ~CXTPControlGalleryItems() override;

    int GetItemCount() const { return (int)m_arrItems.GetSize(); }
    // Null outside 0 ... count - 1.
    CXTPControlGalleryItem* GetItem(int nIndex) const;
    int IndexOf(const CXTPControlGalleryItem* pItem) const;

    // Takes over the caller's reference; nBefore -1 (or out of range) appends. Returns the item.
    CXTPControlGalleryItem* InsertItem(int nBefore, CXTPControlGalleryItem* pItem);
    CXTPControlGalleryItem* AddItem(CXTPControlGalleryItem* pItem) { return InsertItem(-1, pItem); }
    CXTPControlGalleryItem* AddItem(int nId, LPCTSTR lpszCaption = nullptr);
    CXTPControlGalleryItem* AddLabel(LPCTSTR lpszCaption);
    void Remove(int nIndex);
    void RemoveAll();

    CSize GetItemSize() const { return m_szItem; }
    void SetItemSize(CSize szItem);

    // When set, a change of selection redraws only the two items concerned, else the whole gallery.
    BOOL IsRedrawItemsOnly() const { return m_bRedrawItemsOnly; }
    void SetRedrawItemsOnly(BOOL bRedrawItemsOnly) { m_bRedrawItemsOnly = bRedrawItemsOnly; }

    // The tooltips of the items (not owned); null leaves them to the bar's.
    CXTPToolTipContext* GetToolTipContext() const { return m_pToolTipContext; }
    void SetToolTipContext(CXTPToolTipContext* pContext) { m_pToolTipContext = pContext; }

    // Icons of the items' ids; null uses the gallery's.
    CXTPImageManager* GetImageManager() const { return m_pImageManager; }
    void SetImageManager(CXTPImageManager* pImageManager) { m_pImageManager = pImageManager; }

    // Offered each item before it draws itself; TRUE when it drew it.
    virtual BOOL PreDrawItem(CDC* pDC, CXTPControlGallery* pGallery, CXTPControlGalleryItem* pItem, CRect rc,
                             BOOL bEnabled, BOOL bSelected, BOOL bPressed, BOOL bChecked);

    // The actions that hold the list (their galleries hear of changes).
    void AttachAction(CXTPControlAction* pAction);
    void DetachAction(CXTPControlAction* pAction);
    // Lays out and redraws every gallery bound to the actions holding the list.
    void OnItemsChanged();

private:
    CArray<CXTPControlGalleryItem*, CXTPControlGalleryItem*> m_arrItems; // one reference each
    CArray<CXTPControlAction*, CXTPControlAction*> m_arrActions;         // not owned
    CSize m_szItem = CSize(20, 20);
    BOOL m_bRedrawItemsOnly = FALSE;
    CXTPToolTipContext* m_pToolTipContext = nullptr;
    CXTPImageManager* m_pImageManager = nullptr;
};

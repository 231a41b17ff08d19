// Actions: one shared record per command id (enabled and checked state, texts, icon) that every
// control bound to it shows. CXTPControlActions keeps a manager's actions sorted by command id.
#pragma once

#include "platform/framework/Afx.h"

class CXTPCommandBars;
class CXTPControl;
class CXTPControlActions;
class CXTPControlGalleryItems;

class CXTPControlAction : public CCmdTarget
{
public:
    CXTPControlAction(CXTPControlActions* pActions, int nId);
    // Unbinds every control still bound.
    ~CXTPControlAction() override;

    int GetID() const { return m_nId; }
    CXTPControlActions* GetActions() const { return m_pActions; }
    CXTPCommandBars* GetCommandBars() const;

    // TRUE whatever its own value while the manager is in customise mode.
    BOOL GetEnabled() const;
    void SetEnabled(BOOL bEnabled);
    BOOL GetChecked() const { return m_bChecked; }
    void SetChecked(BOOL bChecked);
    BOOL IsVisible() const { return m_bVisible; }
    void SetVisible(BOOL bVisible);
    int GetIconId() const { return m_nIconId; }
    void SetIconId(int nIconId);
    int GetHelpId() const { return m_nHelpId; }
    void SetHelpId(int nHelpId);

    CString GetCaption() const { return m_strCaption; }
    // The text is cut at its first TAB.
    void SetCaption(LPCTSTR lpszCaption);
    // Shown by controls while the caption is empty.
    CString GetEditCaption() const { return m_strEditCaption; }
    void SetEditCaption(LPCTSTR lpszCaption);
    CString GetShortcutText() const { return m_strShortcutText; }
    void SetShortcutText(LPCTSTR lpszText);
    CString GetTooltip() const { return m_strTooltipText; }
    void SetTooltip(LPCTSTR lpszText);
    CString GetDescription() const { return m_strDescriptionText; }
    void SetDescription(LPCTSTR lpszText);
    CString GetCategory() const { return m_strCategory; }
    void SetCategory(LPCTSTR lpszCategory) { m_strCategory = lpszCategory; }
    CString GetKeyboardTip() const { return m_strKeyboardTip; }
    void SetKeyboardTip(LPCTSTR lpszText);

    int GetCount() const { return (int)m_arrControls.GetSize(); }
    CXTPControl* GetControl(int nIndex) const;

    // The items the galleries of the command show (one reference held; null for none).
    CXTPControlGalleryItems* GetGalleryItems() const { return m_pGalleryItems; }
    void SetGalleryItems(CXTPControlGalleryItems* pItems);

    // A 32-bit value and a string kept with the action for its users.
    DWORD_PTR m_dwData = 0;
    CString m_strData;

private:
    friend class CXTPControl;
    friend class CXTPControlActions;

    // Tells every bound control: OnActionChanging, then OnActionChanged(nProperty).
    void OnChanged(int nProperty);
    void AddControl(CXTPControl* pControl);
    void RemoveControl(CXTPControl* pControl);
    template <class T>
    void Change(T& member, const T& value, int nProperty);

    int m_nId;
    int m_nIconId = 0;
    int m_nHelpId = 0;
    BOOL m_bEnabled = TRUE;
    BOOL m_bChecked = FALSE;
    BOOL m_bVisible = TRUE;
    CString m_strCaption;
    CString m_strEditCaption;
    CString m_strShortcutText;
    CString m_strTooltipText;
    CString m_strDescriptionText;
    CString m_strCategory;
    CString m_strKeyboardTip;
    CArray<CXTPControl*, CXTPControl*> m_arrControls; // bound, not owned
    CXTPControlActions* m_pActions;
    CXTPControlGalleryItems* m_pGalleryItems = nullptr;
};

class CXTPControlActions : public CCmdTarget
{
public:
    // Ids outside this range have no action.
    static constexpr int kFirstId = 1;
    static constexpr int kLastId = 0x0FFFFFFE;

    explicit CXTPControlActions(CXTPCommandBars* pCommandBars) : m_pCommandBars(pCommandBars) {}
    ~CXTPControlActions() override;

    int GetCount() const { return (int)m_arrActions.GetSize(); }
    CXTPControlAction* GetAt(int nIndex) const;
    CXTPCommandBars* GetCommandBars() const { return m_pCommandBars; }

    // Binary search; null for an id without an action.
    CXTPControlAction* FindAction(int nId) const;
    // The action of the id, made and inserted in id order when missing; null for an id outside
    // kFirstId to kLastId.
    CXTPControlAction* Add(int nId);
    void RemoveAll();

private:
    // Where the id is, or would be inserted: the first action whose id is not smaller.
    int LowerBound(int nId) const;

    CArray<CXTPControlAction*, CXTPControlAction*> m_arrActions; // one reference each
    CXTPCommandBars* m_pCommandBars;
};

// CXTPControls: the ordered controls of one command bar, each held through its reference count.
// Inserting numbers the controls and ties them to the collection and its bar; removing unties them
// (OnControlRemoved, the control's OnRemoved) and gives the reference back.
//
// Beside the list it creates controls by type, binds them to the manager's actions, steps through
// them for keyboard navigation, converts menus into controls (XTPControlsMenu.cpp) and lays out
// tool-bar rows and popup columns (XTPControlsLayout.cpp).
//
// CXTPOriginalControls is the same list kept as the copy of a bar's controls as first made.
#pragma once

#include "platform/framework/Afx.h"
#include "toolkit/commandbars/XTPCommandBarsDefines.h"
#include "toolkit/commandbars/controls/XTPMeasureContext.h"

#include <vector>

class CXTPCommandBar;
class CXTPCommandBarList;
class CXTPCommandBars;
class CXTPControl;
class CXTPOriginalControls;
class CXTPPropExchange;
struct XTP_COMMANDBARS_PROPEXCHANGE_PARAM;

class CXTPControls : public CCmdTarget
{
    DECLARE_DYNCREATE(CXTPControls)

public:
    CXTPControls();
    ~CXTPControls() override;

    int GetCount() const { return (int)m_arrControls.GetSize(); }
    // Null out of range.
    CXTPControl* GetAt(int nIndex) const;
    BOOL Contains(const CXTPControl* pControl) const;

    // Takes over the caller's reference (null: nothing). Stores the parameter and the temporary
    // mark; a control without an action is bound to the manager's action of the id, made when
    // actions are on and the id is no toolkit command (9100-9299) nor list placeholder
    // (35000-35003), else it only takes the id. Inserted before nBefore (at the end when out of
    // range).
    CXTPControl* Add(CXTPControl* pControl, int nId, LPCTSTR lpszParameter = nullptr, int nBefore = -1,
                     BOOL bTemporary = FALSE);
    // A new control of the type (1-11), added as above; null for other types and for a type whose
    // class the program does not have. Popups (2-4) get a popup bar: the site's answer to
    // WM_XTP_CREATECOMMANDBAR, else one of the configured class, filled from the first sub-menu of
    // the menu resource of the id when one loads.
    CXTPControl* AddNew(XTPControlType type, int nId, LPCTSTR lpszParameter = nullptr, int nBefore = -1,
                        BOOL bTemporary = FALSE);
    // At the end / before nBefore (at the end when out of range); no binding.
    CXTPControl* AddControl(CXTPControl* pControl);
    CXTPControl* InsertAt(CXTPControl* pControl, int nBefore);
    // A copy of pControl (same run-time class) inserted before nBefore.
    CXTPControl* AddClone(CXTPControl* pControl, int nBefore = -1, BOOL bRecursive = FALSE);
    // Only a control of this collection that is not protected.
    virtual void Remove(CXTPControl* pControl);
    void Remove(int nIndex) { Remove(GetAt(nIndex)); }
    // Every control that is not protected, last first.
    void RemoveAll();

    // Renumbers the controls and ties them to this collection and its bar.
    virtual void RefreshIndexes();
    // Stores the bar and, when there are controls, refreshes them.
    void SetParent(CXTPCommandBar* pParent);
    CXTPCommandBar* GetParent() const { return m_pParent; }
    // The manager used when the collection has no bar.
    void SetCommandBars(CXTPCommandBars* pCommandBars) { m_pCommandBars = pCommandBars; }
    CXTPCommandBars* GetCommandBars() const;

    // ---- finding ----

    // The first control of the type (0: any) and id (-1: any), visible when asked; with bRecursive
    // the sub-bars are searched too, depth first.
    CXTPControl* FindControl(XTPControlType type, int nId, BOOL bVisible, BOOL bRecursive) const;
    CXTPControl* FindControlById(int nId) const { return FindControl(xtpControlError, nId, FALSE, FALSE); }
    // The first visible control whose rectangle holds the point.
    CXTPControl* HitTest(CPoint point) const;

    // The next control for keyboard navigation from nIndex in nDirection (+1 or -1), wrapping once;
    // -1 when none qualifies. Rarely used controls (hidden by usage) qualify only without
    // bSkipCollapsed; bKeyboard passes over controls that skip focus.
    int GetNext(int nIndex, int nDirection, BOOL bKeyboard = TRUE, BOOL bSkipTemporary = FALSE,
                BOOL bSkipCollapsed = TRUE) const;
    // Visible controls; bIncludeWrapped counts those hidden only because the bar ran out of room.
    int GetVisibleCount(BOOL bIncludeWrapped = TRUE) const;
    CXTPControl* GetVisibleAt(int nIndex, BOOL bIncludeWrapped = TRUE) const;

    // ---- changing, copying, comparing ----

    // Between the popup types only the type changes; otherwise a control of the new type replaces
    // it in place, copied from it. Null (nothing changed) for a type outside 1-11 or one whose
    // class the program does not have.
    CXTPControl* SetControlType(CXTPControl* pControl, XTPControlType type);
    CXTPControl* SetControlTypeAt(int nIndex, XTPControlType type);
    // Removes all, then copies the other collection's controls that are not temporary.
    virtual void Copy(CXTPControls* pControls, BOOL bRecursive = FALSE);
    // A new collection of this class with copies of the controls that are not temporary.
    CXTPControls* Duplicate(BOOL bRecursive = FALSE);
    // Equal controls in the same order, temporary ones passed over.
    BOOL Compare(const CXTPControls* pOther) const;
    // Keeps a copy of the controls as the original ones, replacing an older copy.
    void CreateOriginalControls();
    CXTPOriginalControls* GetOriginalControls() const { return m_pOriginalControls; }
    // Takes a reference (null drops the copy).
    void SetOriginalControls(CXTPOriginalControls* pOriginalControls);
    BOOL IsOriginalControls() const { return m_bOriginalControls; }
    // TRUE when there are no original controls or the controls differ from them.
    BOOL IsChanged() const;
    // Set while the collection is being rebuilt: controls that host windows leave them alone.
    BOOL IsTemporaryState() const { return m_bTemporaryState; }
    void SetTemporaryState(BOOL bTemporaryState) { m_bTemporaryState = bTemporaryState; }

    // ---- menus ----

    // Appends a control for every item of the menu (see XTPControlsMenu.cpp); FALSE for no menu.
    BOOL LoadMenu(CMenu* pMenu);
    BOOL LoadMenuItems(CMenu* pMenu) { return LoadMenu(pMenu); }
    // Appends the control for the one item at nIndex, converted as LoadMenu does.
    void LoadMenu(CMenu* pMenu, int nIndex);

    // ---- layout ----

    // Moves the visible controls with indexes in [nFirst, nLast) by nOffset along x.
    void OffsetControls(int nFirst, int nLast, int nOffset);
    // Lays out the controls as tool-bar rows (dwMode: LM_ bits, 0x80 hides what does not fit, 0x100
    // asks for a square bar); returns the bar's size with the borders. With LM_COMMIT the controls
    // take their rectangles.
    CSize CalcBarLayout(CDC* pDC, int nLength, DWORD dwMode, CRect rcBorder, CSize szMin = CSize(0, 0));
    // Lays out the controls as popup columns; nWidth from 1 to 29999 fixes the width, nMaxHeight
    // (0: the work area's) starts a new column. Returns the bar's size with its borders.
    CSize CalcPopupLayout(CDC* pDC, int nWidth, int nMaxHeight = 0);

    // ---- layout persistence (bars/XTPCommandBarsLayout.h) ----

    // The "Control" enumerator over the controls ShouldSerializeControl takes, each as its run-time
    // class and its keys; then "OriginalControls" and "CustomizedControls". Loading replaces the
    // controls; a class that cannot be made raises the archive's bad-class exception and keeps the
    // controls loaded before it.
    virtual void DoPropExchange(CXTPPropExchange* pPX);
    // TRUE unless the control is temporary.
    virtual BOOL ShouldSerializeControl(CXTPControl* pControl) const;
    // The sub-bars of the controls that are not temporary, then of the original controls when the
    // record asks for them.
    void CollectCommandBars(UINT& nNextID, CXTPCommandBarList& list, XTP_COMMANDBARS_PROPEXCHANGE_PARAM* pParam);

    virtual void OnControlAdded(CXTPControl* /*pControl*/) {}
    virtual void OnControlRemoved(CXTPControl* pControl);
    virtual BOOL IsProtectedControl(CXTPControl* /*pControl*/) const { return FALSE; }

protected:
    // The window told of conversions and asked for popup bars.
    CWnd* GetOwnerSite() const;
    // A control of the type, not added: null for a type outside 1-11 or a class not there.
    CXTPControl* CreateControl(XTPControlType type, int nId, BOOL bFromMenu, const CString& strCaption) const;
    // Fills pBar from the first sub-menu of the menu resource nId (nothing when none loads or the
    // resource is being converted already up the chain).
    void LoadMenuResource(CXTPCommandBar* pBar, UINT nId, std::vector<UINT>& chain, CString* pCaption = nullptr);
    BOOL LoadMenu(HMENU hMenu, std::vector<UINT>& chain);
    void AddMenuItem(HMENU hMenu, int nIndex, std::vector<UINT>& chain);

    CXTPCommandBar* m_pParent = nullptr;
    CArray<CXTPControl*, CXTPControl*> m_arrControls;
    CXTPCommandBars* m_pCommandBars = nullptr;
    CXTPOriginalControls* m_pOriginalControls = nullptr;
    BOOL m_bOriginalControls = FALSE;
    BOOL m_bTemporaryState = FALSE;

private:
    // Leaves the array; the control is untied and released.
    void RemoveAt(int nIndex);
    // The control's size in a popup layout: kept from an earlier layout while the control's measure
    // stamp, its style and the bar's measure context are the same, else measured (and kept).
    CSize GetPopupSize(CDC* pDC, int nIndex, CXTPControl* pControl);

    // What a popup layout keeps of a control (by its place) between layouts.
    struct KEPT_SIZE
    {
        ULONGLONG nStamp = 0; // 0: nothing kept
        XTPButtonStyle style = xtpButtonAutomatic;
        CSize size;
    };
    XTP_MEASURE_CONTEXT m_keptContext; // what the kept sizes were measured under
    std::vector<KEPT_SIZE> m_arrKeptSizes;
};

class CXTPOriginalControls : public CXTPControls
{
    DECLARE_DYNCREATE(CXTPOriginalControls)

public:
    CXTPOriginalControls() { m_bOriginalControls = TRUE; }
};

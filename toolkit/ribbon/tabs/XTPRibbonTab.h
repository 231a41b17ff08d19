// CXTPRibbonTab: one tab of the ribbon, an item of the ribbon's tab strip that owns the groups shown
// while it is selected. A context tab carries a context colour (1 to 7) and a context caption;
// neighbouring context tabs of one colour and caption are headed in the caption row by one context
// header, which the ribbon bar builds and the tab only points to between two rebuilds.
//
// Reference counted (as every tab item): the tab strip holds one reference.
#pragma once

#include "toolkit/tabs/manager/XTPTabManagerItem.h"
#include "toolkit/themes/XTPRibbonPaintTargets.h"

class CXTPCommandBar;
class CXTPPropExchange;
class CXTPRibbonBar;
class CXTPRibbonControlTab;
class CXTPRibbonGroup;
class CXTPRibbonGroups;
class CXTPRibbonTabContextHeader;

class CXTPRibbonTab : public CXTPTabManagerItem, public IXTPRibbonTabPaint
{
    DECLARE_SERIAL(CXTPRibbonTab)

public:
    CXTPRibbonTab();
    ~CXTPRibbonTab() override;

    CXTPRibbonGroups* GetGroups() const { return m_pGroups; }
    CXTPRibbonBar* GetRibbonBar() const { return m_pRibbonBar; }
    // The bar the tab lies on: the ribbon bar, or a popup that shows a copy of the tab.
    CXTPCommandBar* GetParent() const { return m_pParent; }
    // Sets both (the tab strip does, for its tabs).
    void SetRibbonBar(CXTPRibbonBar* pRibbonBar, CXTPCommandBar* pParent);
    // The first group of the tab with that id, else null.
    CXTPRibbonGroup* FindGroup(int nId) const;

    int GetID() const { return m_nId; }
    void SetID(int nId) { m_nId = nId; }
    int GetContextColor() const override { return m_nContextColor; }
    void SetContextColor(int nColor) { m_nContextColor = nColor; }
    CString GetContextCaption() const { return m_strContextCaption; }
    void SetContextCaption(LPCTSTR lpszCaption) { m_strContextCaption = lpszCaption; }
    // Replaces the caption's letter in the tab's keyboard tip when not empty (nothing sets it).
    CString GetKeyboardTip() const { return m_strKeyboardTip; }
    // The header that heads the tab since the last header rebuild (null for none).
    CXTPRibbonTabContextHeader* GetContextHeader() const { return m_pContextHeader; }
    void SetContextHeader(CXTPRibbonTabContextHeader* pHeader) { m_pContextHeader = pHeader; }

    // Hiding the selected tab selects the first visible, enabled tab when there is one.
    void SetVisible(BOOL bVisible) override;
    // The tab left its strip: its groups go.
    void OnRemoved() override;

    // Caption, context colour and caption, id, visible flag and tooltip of the source, its
    // selection, and copies of its groups.
    virtual void Copy(CXTPRibbonTab* pSource);
    // Keys "Caption", "ToolTip", "ContextColor", "ContextCaption", "Id", "Visible", "Selected",
    // then the section "Groups". A tab loaded as the selected one is selected once it is in its
    // strip (SelectIfLoadedSelected).
    virtual void DoPropExchange(CXTPPropExchange* pPX);
    // The strip added a loaded tab: one stored as selected selects itself now.
    void SelectIfLoadedSelected();

    // ---- drawn by the ribbon theme ----

    BOOL IsFirstInContextGroup() const override;
    BOOL IsLastInContextGroup() const override;
    BOOL IsRibbonMinimized() const override;
    // The tab strip's popup is open and this is its selected tab.
    BOOL IsPopupOpen() const override;
    BOOL IsTabControlSelected() const override;

protected:
    friend class CXTPRibbonControlTab;

    CXTPRibbonGroups* m_pGroups; // one reference held
    CXTPRibbonBar* m_pRibbonBar = nullptr;
    CXTPCommandBar* m_pParent = nullptr;
    int m_nId = 0;
    int m_nContextColor = 0;
    CString m_strContextCaption;
    CXTPRibbonTabContextHeader* m_pContextHeader = nullptr;
    CString m_strKeyboardTip;
    // Loaded as the selected tab while not yet in its strip.
    BOOL m_bLoadedSelected = FALSE;
};

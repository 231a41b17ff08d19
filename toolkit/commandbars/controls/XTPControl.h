// CXTPControl: an item a command bar shows (a button, a popup entry, a combo box, an edit, a label,
// a gallery). It holds its command id, texts, icon, style and state, measures and draws itself
// through its bar's paint manager and executes its command. It lives in one controls collection,
// which belongs to one bar; it may be bound to an action, a shared record per command id from which
// it takes enabled and checked state, texts and icon.
//
// Reference counted: the collection holds one reference; whatever keeps a control across a call
// that may remove it (a command, a modal loop) holds another.
//
// Executing (OnExecute): the "MenuCommand" sound, the command recorded as used, the menus closed as
// the control and its root bar ask, then the control notification (WM_XTP_COMMAND with
// CBN_XTP_EXECUTE, then the same record routed as a WM_NOTIFY-type command through the site) and,
// when nobody handled it, WM_COMMAND to the site.
//
// The press loop of a button clicked with the mouse holds the capture on the bar's window, follows
// the mouse in and out of the button, repeats the command on timer XTP_TID_EXECUTEONPRESS while a
// repeat interval is set, and executes on the release inside. A command that destroys the bar, or
// removes the control from it, ends the loop without executing; the loop then touches the bar no
// more.
#pragma once

#include "platform/framework/Afx.h"
#include "toolkit/commandbars/XTPCommandBarsDefines.h"
#include "toolkit/common/drawing/XTPMeasureStamp.h"
#include "toolkit/common/system/XTPAccessible.h"

class CXTPCommandBar;
class CXTPCommandBarList;
class CXTPCommandBars;
class CXTPControlAction;
class CXTPControls;
class CXTPImageManager;
class CXTPImageManagerIcon;
class CXTPPaintManager;
class CXTPPropExchange;
class CXTPRibbonGroup;
struct XTP_COMMANDBARS_PROPEXCHANGE_PARAM;

// Codes of an action's change notices (OnActionChanged).
enum XTPActionChanged
{
    xtpActionChangedEnabled = 1,
    xtpActionChangedChecked = 2,
    xtpActionChangedCaption = 3,
    xtpActionChangedTooltip = 4,
    xtpActionChangedDescription = 5,
    xtpActionChangedVisible = 6,
    xtpActionChangedIconId = 7,
    xtpActionChangedHelpId = 8,
    xtpActionChangedShortcutText = 9,
    xtpActionChangedKeyboardTip = 10,
};

class CXTPControl : public CCmdTarget, public CXTPAccessible
{
    DECLARE_SERIAL(CXTPControl)

public:
    // Document-template resource ids for which a control is shown (or hidden).
    class CDocTemplateMap : public CMap<UINT, UINT, BOOL, BOOL>
    {
    public:
        CDocTemplateMap();
        void Copy(const CDocTemplateMap& other);
        // The entry count in the archive's count encoding, then each entry's 32-bit id and 32-bit
        // value in the map's order; loading replaces the entries.
        void Serialize(CArchive& ar) override;
    };

    CXTPControl();
    ~CXTPControl() override;

    // ---- texts ----

    virtual CString GetCaption() const;
    virtual CString GetDescription() const;
    virtual CString GetTooltip() const;
    CString GetKeyboardTip() const;
    CString GetShortcutText() const;
    // The shortcut text the bar found for the command itself (shown when none is set).
    void SetShortcutTextAuto(LPCTSTR lpszText)
    {
        // Set again on every popup layout: only a new text changes what the control measures.
        if (m_strShortcutTextAuto == lpszText)
            return;
        m_strShortcutTextAuto = lpszText;
        OnMeasuresChanged();
    }
    CString GetParameter() const { return m_strParameter; }
    CString GetCategory() const { return m_strCategory; }
    CString GetCustomCaption() const { return m_strCustomCaption; }

    // A TAB splits off the shortcut text; a changed caption reaches OnCaptionChanged and asks the bar
    // for a new layout.
    void SetCaption(LPCTSTR lpszCaption);
    void SetCaptionFromResource(UINT nIDResource);
    void SetCustomCaption(LPCTSTR lpszCaption);
    void SetShortcutText(LPCTSTR lpszShortcutText);
    void SetTooltip(LPCTSTR lpszTooltip) { m_strTooltipText = lpszTooltip; }
    void SetDescription(LPCTSTR lpszDescription) { m_strDescriptionText = lpszDescription; }
    void SetParameter(LPCTSTR lpszParameter) { m_strParameter = lpszParameter; }
    void SetCategory(LPCTSTR lpszCategory) { m_strCategory = lpszCategory; }
    void SetKeyboardTip(LPCTSTR lpszKeyboardTip) { m_strKeyboardTip = lpszKeyboardTip; }
    // A changed id loads the id's string resource as the control's prompt first.
    void SetID(int nId);
    // A prompt: description, a line feed, tooltip, then optionally a caption and a keyboard tip.
    void SetPrompt(LPCTSTR lpszPrompt);

    // ---- identity and state ----

    int GetID() const { return m_nId; }
    int GetIndex() const { return m_nIndex; }
    XTPControlType GetType() const { return m_controlType; }
    void SetType(XTPControlType type)
    {
        m_controlType = type;
        OnMeasuresChanged();
    }
    DWORD_PTR GetTag() const { return m_nTag; }
    void SetTag(DWORD_PTR nTag) { m_nTag = nTag; }
    int GetIconId() const { return m_nIconId; }
    void SetIconId(int nId)
    {
        m_nIconId = nId;
        OnMeasuresChanged();
    }
    int GetCustomIconId() const { return m_nCustomIconId; }
    void SetCustomIconId(int nId)
    {
        m_nCustomIconId = nId;
        OnMeasuresChanged();
    }
    int GetHelpId() const { return m_nHelpId; }
    void SetHelpId(int nId) { m_nHelpId = nId; }
    BOOL IsTemporary() const { return m_bTemporary; }
    void SetTemporary(BOOL bTemporary) { m_bTemporary = bTemporary; }
    BOOL GetItemDefault() const { return m_bDefaultItem; }
    void SetItemDefault(BOOL bDefault)
    {
        m_bDefaultItem = bDefault;
        OnMeasuresChanged();
    }
    BOOL GetCloseSubMenuOnClick() const { return m_bCloseSubMenuOnClick; }
    void SetCloseSubMenuOnClick(BOOL bClose) { m_bCloseSubMenuOnClick = bClose; }
    int GetExecuteOnPressInterval() const { return m_nExecuteOnPressInterval; }
    void SetExecuteOnPressInterval(int nInterval) { m_nExecuteOnPressInterval = nInterval; }
    BOOL GetBeginGroup() const { return m_bBeginGroup; }
    virtual void SetBeginGroup(BOOL bBeginGroup);

    // Own value, else the action's, else -1.
    BOOL GetEnabled() const;
    virtual void SetEnabled(BOOL bEnabled);
    BOOL GetChecked() const;
    void SetChecked(BOOL bChecked);
    virtual int GetSelected() const { return m_bSelected; }
    virtual int GetPressed() const { return m_bPressed; }
    void SetPressed(int nPressed) { m_bPressed = nPressed; }
    virtual BOOL GetPopuped() const { return FALSE; }
    virtual void SetFocused(BOOL /*bFocused*/) {}
    virtual BOOL IsFocused() const { return FALSE; }
    virtual BOOL IsFocusable() const { return FALSE; }

    XTPButtonStyle GetStyle() const;
    void SetStyle(XTPButtonStyle style);
    // The style set on the control itself (automatic when none), without what GetStyle falls back to.
    XTPButtonStyle GetOwnStyle() const { return m_buttonStyle; }
    XTPButtonStyle GetCustomStyle() const { return m_buttonCustomStyle; }
    void SetCustomStyle(XTPButtonStyle style)
    {
        m_buttonCustomStyle = style;
        OnMeasuresChanged();
    }
    // The style used when neither the custom nor the own style is set (the ribbon's own choice).
    void SetFallbackStyle(XTPButtonStyle style) { m_buttonFallbackStyle = style; }

    DWORD GetFlags() const { return m_dwFlags; }
    void SetFlags(DWORD dwFlags)
    {
        m_dwFlags = dwFlags;
        OnMeasuresChanged();
    }
    DWORD GetHideFlags() const { return m_dwHideFlags; }
    // TRUE when the flags changed.
    virtual BOOL SetHideFlags(DWORD dwFlags);
    BOOL SetHideFlag(DWORD dwFlag, BOOL bSet);
    void SetVisible(BOOL bVisible);
    // FALSE when the action is invisible, else whether no hide flag outside dwSkipFlags is set.
    virtual BOOL IsVisible(DWORD dwSkipFlags = 0) const;
    virtual BOOL IsCaptionVisible() const;
    BOOL GetExpanded() const { return m_bExpanded; }
    void SetExpanded(BOOL bExpanded);

    // ---- place and size ----

    CRect GetRect() const { return m_rcControl; }
    virtual void SetRect(CRect rcControl);
    CRect GetRowRect() const { return m_rcRow; }
    void SetRowRect(CRect rcRow) { m_rcRow = rcRow; }
    int GetWidth() const { return m_nWidth; }
    virtual void SetWidth(int nWidth);
    int GetHeight() const { return m_nHeight; }
    virtual void SetHeight(int nHeight);
    virtual CSize GetButtonSize() const;
    // Its own icon size, else its bar's.
    virtual CSize GetIconSize() const;
    void SetIconSize(CSize szIcon)
    {
        m_szIcon = szIcon;
        OnMeasuresChanged();
    }
    virtual CSize GetSize(CDC* pDC);
    // A measure stamp (toolkit/common/drawing/XTPMeasureStamp.h) that changes whenever the control
    // changes in a way its measured size may follow: texts, style, type, icon, flags, its own sizes,
    // its bar, its action or the action's properties, a copy or a load. What it is measured with
    // (the bar's sizes, the paint manager's fonts and metrics, the image manager) has stamps or
    // states of its own. The fallback style the ribbon writes is left out: a cache keys on GetStyle.
    ULONGLONG GetMeasureStamp() const { return m_nMeasureStamp; }
    virtual void Draw(CDC* pDC);
    virtual void OnBeforeLayout(DWORD /*dwMode*/) {}
    // The caption label before an edit or combo field and a combo's drop-down button, as the paint
    // manager measured them; controls without a field keep none.
    virtual int GetLabelWidth() const { return 0; }
    virtual void SetLabelWidth(int /*nLabelWidth*/) {}
    virtual int GetThumbWidth() const { return 0; }
    virtual void SetThumbWidth(int /*nThumbWidth*/) {}
    virtual void MarkWindowPosDirty() {}

    // ---- owners ----

    CXTPCommandBar* GetParent() const { return m_pParent; }
    virtual void SetParent(CXTPCommandBar* pParent)
    {
        m_pParent = pParent;
        OnMeasuresChanged();
    }
    CXTPControls* GetControls() const { return m_pControls; }
    void SetControls(CXTPControls* pControls) { m_pControls = pControls; }
    // The ribbon group that lays the control out (null for a control of no group).
    CXTPRibbonGroup* GetRibbonGroup() const { return m_pRibbonGroup; }
    void SetRibbonGroup(CXTPRibbonGroup* pRibbonGroup) { m_pRibbonGroup = pRibbonGroup; }
    // The control begins a new row of its ribbon group's layout.
    BOOL GetWrap() const { return m_bWrap; }
    void SetWrap(BOOL bWrap) { m_bWrap = bWrap; }
    void SetIndex(int nIndex) { m_nIndex = nIndex; }
    // The sub-bar the control opens; none for plain controls.
    virtual CXTPCommandBar* GetCommandBar() const { return nullptr; }
    CXTPCommandBars* GetCommandBars() const;
    CXTPPaintManager* GetPaintManager() const;
    CXTPImageManager* GetImageManager() const;
    // The icon of the control's icon id at that width; null when the id is 0 or there is none.
    virtual CXTPImageManagerIcon* GetImage(int nWidth = 16) const;
    // The id GetImage looks up: custom icon, own icon, the action's icon (or its id), the own id.
    int GetResolvedIconId() const;

    CXTPControlAction* GetAction() const { return m_pAction; }
    // Unbinds from the current action and binds to pAction (none allowed).
    virtual void SetAction(CXTPControlAction* pAction);

    CDocTemplateMap& GetDocTemplatesAssigned() { return m_mapDocTemplatesAssigned; }
    CDocTemplateMap& GetDocTemplatesExcluded() { return m_mapDocTemplatesExcluded; }

    // ---- redrawing and layout of the bar ----

    void RedrawParent(BOOL bAnimate = TRUE);
    void DelayLayoutParent();
    void DelayRedrawParent();

    // ---- behaviour ----

    virtual BOOL HasOwnButtonFace() const { return FALSE; }
    virtual void OnExecute();
    virtual void OnKeyboardActivate() { OnExecute(); }
    virtual void OnClick(BOOL /*bKeyboard*/ = FALSE, CPoint /*pt*/ = CPoint(0, 0)) {}
    virtual BOOL OnHookKeyDown(UINT /*nChar*/, LPARAM /*lParam*/) { return FALSE; }
    virtual BOOL OnHookMouseWheel(UINT /*nFlags*/, short /*zDelta*/, CPoint /*pt*/) { return FALSE; }
    virtual BOOL OnSetPopup(BOOL /*bPopup*/) { return FALSE; }
    // Shows the hidden items of the control's open popup (popup controls only).
    virtual void ExpandPopupBar() {}
    virtual void OnLButtonUp(CPoint /*point*/) {}
    virtual BOOL OnRButtonDown(CPoint /*point*/) { return FALSE; }
    virtual BOOL OnRButtonUp(CPoint /*point*/) { return FALSE; }
    virtual BOOL OnLButtonDblClk(CPoint point);
    virtual void OnMouseMove(CPoint /*point*/) {}
    virtual void OnMouseHover();
    virtual void OnSetSelected(int bSelected);
    virtual void OnIdleUpdate() {}
    virtual void OnRemoved() {}

    // The notification record goes to pSite, else to the parent bar's owner site (nothing without a
    // parent bar); the answer of the site or of the handler routed to, else 0.
    LRESULT NotifySite(CWnd* pSite, UINT code, NMXTPCONTROL* pNM);
    LRESULT NotifySite(UINT code);

    // ---- customising ----

    virtual BOOL IsCustomizeMode() const;
    virtual void CustomizeStartDrag(CPoint pt);
    virtual void CustomizeStartResize(CPoint /*point*/) {}
    virtual void OnCustomizeDragOver(CXTPControl* pDataObject, CPoint point);
    // Whether the control may be dropped on pTargetBar.
    virtual BOOL CanCustomizeDrop(CXTPCommandBar* /*pTargetBar*/) const { return TRUE; }
    virtual BOOL IsCustomizeResizeAllowed() const { return FALSE; }
    virtual int GetCustomizeMinWidth() const { return 0; }
    virtual int GetCustomizeMinHeight() const { return 0; }

    // ---- actions ----

    virtual void OnActionChanging(int /*nProperty*/) {}
    virtual void OnActionChanged(int nProperty);
    // The caption (own or the action's) changed; the bar lays out again.
    virtual void OnCaptionChanged();

    // ---- copies ----

    // Equal for layouts: style, type, id, flags, group, resolved icon, the texts a user edits,
    // custom style, parameter and width.
    virtual BOOL Compare(CXTPControl* pOther);
    virtual void Copy(CXTPControl* pControl, BOOL bRecursive = FALSE);
    // A new control of the same run-time class, copied from this one (one reference, the caller's).
    virtual CXTPControl* Clone(BOOL bRecursive = FALSE);

    // ---- layout persistence (bars/XTPCommandBarsLayout.h) ----

    // The control's keys in their stored order. Loading binds the control to its manager's action
    // of the id and ends in OnCaptionChanged.
    virtual void DoPropExchange(CXTPPropExchange* pPX);
    // Adds the sub-bar the control opens (with everything below it) to the list.
    virtual void CollectCommandBars(UINT& nNextID, CXTPCommandBarList& list,
                                    XTP_COMMANDBARS_PROPEXCHANGE_PARAM* pParam);
    // Attaches the sub-bar a loaded control names; the bar attached, else null. pOwnBar is the bar
    // whose controls or original controls hold this one.
    virtual CXTPCommandBar* ResolveCommandBars(CXTPCommandBarList& /*list*/, CXTPCommandBar* /*pOwnBar*/)
    {
        return nullptr;
    }

    // ---- accessibility ----

    CCmdTarget* GetCmdTarget() override { return this; }
    IUnknown* GetInterface(const void* iid) override;
    HRESULT GetAccessibleParent(IDispatch** ppdispParent) override;
    HRESULT GetAccessibleChildCount(LONG* pcountChildren) override;
    HRESULT GetAccessibleChild(VARIANT varChild, IDispatch** ppdispChild) override;
    HRESULT GetAccessibleName(VARIANT varChild, BSTR* pszName) override;
    HRESULT GetAccessibleDescription(VARIANT varChild, BSTR* pszDescription) override;
    HRESULT GetAccessibleRole(VARIANT varChild, VARIANT* pvarRole) override;
    HRESULT GetAccessibleDefaultAction(VARIANT varChild, BSTR* pszDefaultAction) override;
    HRESULT AccessibleSelect(LONG flagsSelect, VARIANT varChild) override;
    HRESULT AccessibleLocation(LONG* pxLeft, LONG* pyTop, LONG* pcxWidth, LONG* pcyHeight, VARIANT varChild) override;
    HRESULT AccessibleHitTest(LONG xLeft, LONG yTop, VARIANT* pvarChild) override;
    HRESULT AccessibleDoDefaultAction(VARIANT varChild) override;

protected:
    // Something GetSize reads changed.
    void OnMeasuresChanged() { m_nMeasureStamp = XTPNewMeasureStamp(); }
    // The press loop of a button clicked with the mouse (rcPressed empty: the control's rectangle).
    void PressLoop(CRect rcPressed = CRect(0, 0, 0, 0));
    // Sends the command: the control notification, then WM_COMMAND when nobody handled it.
    void ExecuteCommand();
    // Closes the open menus: the root bar's tracking when it tracks, else the manager's popups.
    void CloseMenus(CXTPCommandBar* pRoot);
    // Whether a press at pt lies on the control's left or right edge.
    BOOL IsPointAtEdge(CPoint pt) const;

    DWORD_PTR m_nTag = 0;
    ULONGLONG m_nMeasureStamp = XTPNewMeasureStamp();
    int m_nIndex = 0;
    int m_nId = 0;
    int m_nIconId = 0;
    int m_nHelpId = 0;
    int m_nCustomIconId = 0;
    BOOL m_bBeginGroup = FALSE;
    BOOL m_bEnabled = TRUE;
    BOOL m_bChecked = FALSE;
    int m_bSelected = 0;
    int m_bPressed = 0;
    BOOL m_bTemporary = FALSE;
    CRect m_rcRow;
    CRect m_rcControl;
    DWORD m_dwHideFlags = xtpNoHide;
    DWORD m_dwFlags = 0;
    CString m_strCaption;
    CString m_strCustomCaption;
    CString m_strShortcutText;
    CString m_strShortcutTextAuto;
    CString m_strTooltipText;
    CString m_strDescriptionText;
    CString m_strParameter;
    CString m_strKeyboardTip;
    CXTPControls* m_pControls = nullptr;
    XTPControlType m_controlType = xtpControlError;
    CXTPCommandBar* m_pParent = nullptr;
    BOOL m_bExpanded = FALSE;
    CString m_strCategory;
    BOOL m_bDefaultItem = FALSE;
    CDocTemplateMap m_mapDocTemplatesAssigned;
    CDocTemplateMap m_mapDocTemplatesExcluded;
    XTPButtonStyle m_buttonStyle = xtpButtonAutomatic;
    XTPButtonStyle m_buttonCustomStyle = (XTPButtonStyle)-1;
    XTPButtonStyle m_buttonFallbackStyle = xtpButtonAutomatic;
    BOOL m_bCloseSubMenuOnClick = TRUE;
    CXTPControlAction* m_pAction = nullptr;
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nExecuteOnPressInterval = 0;
    CSize m_szIcon;
    CXTPRibbonGroup* m_pRibbonGroup = nullptr;
    BOOL m_bWrap = FALSE;

private:
    friend class CXTPControlAction;
    friend class CXTPControls;

    void BindAction(CXTPControlAction* pAction);
    void UnbindAction();
    HRESULT CheckChild(VARIANT varChild) const;
};

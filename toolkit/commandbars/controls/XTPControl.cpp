// The control's model: texts, state, style, visibility, icon, owners, actions and copies.
#include "toolkit/commandbars/controls/XTPControl.h"

#include "toolkit/commandbars/bars/XTPCommandBar.h"
#include "toolkit/commandbars/bars/XTPCommandBars.h"
#include "toolkit/commandbars/controls/XTPControlAction.h"
#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/commandbars/paintmanager/XTPPaintManager.h"
#include "toolkit/common/images/XTPImageManager.h"
#include "toolkit/common/persistence/XTPPropExchange.h"
#include "toolkit/common/system/XTPResourceManager.h"

#include <algorithm>

// Holds a control's own values and works out the effective ones on demand. The getters go from the
// most specific source to the most general: a custom value, the control's own, the bound action's,
// then for style, size and managers the parent bar's. Binding an action empties the control's own
// texts and sets its states to -1, so those lookups fall through to the action. Setters that can
// change the size end in DelayLayoutParent, and the enabled and checked setters just redraw. Copy
// and Clone carry the model over, but not the place or the owners.
IMPLEMENT_SERIAL(CXTPControl, CCmdTarget, VERSIONABLE_SCHEMA | XTP_SCHEMA_CURRENT)

namespace
{

// The line-feed separated part n of a prompt; empty when it has fewer parts.
CString PromptPart(const CString& strPrompt, int nPart)
{
    // After the loop nStart is the first character of the wanted part. For "Opens a file\nOpen"
    // and part 1, the feed is at 12, so the part starts at 13 and runs to the end. Part 2 finds no
    // second feed and gives an empty string.
    int nStart = 0;
    for (int i = 0; i < nPart; ++i)
    {
        const int nFeed = strPrompt.Find('\n', nStart);
        if (nFeed < 0)
            return CString();
        nStart = nFeed + 1;
    }
    const int nEnd = strPrompt.Find('\n', nStart);
    return nEnd < 0 ? strPrompt.Mid(nStart) : strPrompt.Mid(nStart, nEnd - nStart);
}

} // namespace

CXTPControl::CDocTemplateMap::CDocTemplateMap() : CMap<UINT, UINT, BOOL, BOOL>(10)
{
    // FALSE puts off allocating the 17 buckets until the first entry is set, so a control with no
    // template entries carries no table.
    InitHashTable(17, FALSE);
}

void CXTPControl::CDocTemplateMap::Copy(const CDocTemplateMap& other)
{
    // Entries the other map lacks must go too, so this replaces and does not merge. Passing the
    // map itself would empty it before the loop reads it; CXTPControl::Copy returns early for the
    // same control.
    RemoveAll();
    XTPForEachAssoc(other, [this](UINT nId, BOOL bValue) { SetAt(nId, bValue); });
}

CXTPControl::CXTPControl() = default;

CXTPControl::~CXTPControl()
{
    // The action was told of this control in BindAction, so it has to be told again before the
    // object goes away.
    UnbindAction();
}

// ---- texts ----

CString CXTPControl::GetCaption() const
{
    if (!m_strCustomCaption.IsEmpty())
        return m_strCustomCaption;
    if (!m_strCaption.IsEmpty())
        return m_strCaption;
    // The action's edit caption stands in when its normal caption is empty.
    if (m_pAction)
        return !m_pAction->GetCaption().IsEmpty() ? m_pAction->GetCaption() : m_pAction->GetEditCaption();
    return CString();
}

CString CXTPControl::GetDescription() const
{
    if (!m_strDescriptionText.IsEmpty() || !m_pAction)
        return m_strDescriptionText;
    return m_pAction->GetDescription();
}

CString CXTPControl::GetTooltip() const
{
    if (!m_strTooltipText.IsEmpty() || !m_pAction)
        return m_strTooltipText;
    return m_pAction->GetTooltip();
}

CString CXTPControl::GetKeyboardTip() const
{
    if (!m_strKeyboardTip.IsEmpty() || !m_pAction)
        return m_strKeyboardTip;
    return m_pAction->GetKeyboardTip();
}

// The text cut from a caption after its tab ranks last, so a shortcut set by hand or supplied by
// the action wins over it.
CString CXTPControl::GetShortcutText() const
{
    if (!m_strShortcutText.IsEmpty())
        return m_strShortcutText;
    if (m_pAction && !m_pAction->GetShortcutText().IsEmpty())
        return m_pAction->GetShortcutText();
    return m_strShortcutTextAuto;
}

void CXTPControl::SetCaption(LPCTSTR lpszCaption)
{
    CString strCaption(lpszCaption);
    // Starts from the present value, so a caption without a tab leaves the earlier shortcut text
    // alone.
    CString strShortcutAuto = m_strShortcutTextAuto;
    const int nTab = strCaption.Find('\t');
    if (nTab >= 0)
    {
        // "Open\tCtrl+O" becomes caption "Open" and shortcut "Ctrl+O". A tab with nothing behind
        // it clears the shortcut.
        strShortcutAuto = strCaption.Mid(nTab + 1);
        strCaption = strCaption.Left(nTab);
    }
    const BOOL bShortcutChanged = strShortcutAuto != m_strShortcutTextAuto;
    m_strShortcutTextAuto = strShortcutAuto;
    if (strCaption != m_strCaption)
    {
        m_strCaption = strCaption;
        OnCaptionChanged();
        DelayLayoutParent();
    }
    else if (bShortcutChanged)
    {
        // With the same caption but a new shortcut, the bar still needs a layout, while
        // OnCaptionChanged is not called.
        DelayLayoutParent();
    }
}

void CXTPControl::SetCaptionFromResource(UINT nIDResource)
{
    CString strCaption;
    if (XTPResourceManager()->LoadString(&strCaption, nIDResource))
        SetCaption(strCaption);
}

void CXTPControl::SetCustomCaption(LPCTSTR lpszCaption)
{
    const CString strCaption(lpszCaption);
    if (strCaption == m_strCustomCaption)
        return;
    m_strCustomCaption = strCaption;
    OnCaptionChanged();
    DelayLayoutParent();
}

void CXTPControl::SetShortcutText(LPCTSTR lpszShortcutText)
{
    const CString strText(lpszShortcutText);
    if (strText == m_strShortcutText)
        return;
    m_strShortcutText = strText;
    DelayLayoutParent();
}

void CXTPControl::SetID(int nId)
{
    if (nId == m_nId)
        return;
    OnMeasuresChanged(); // the icon follows the id
    CString strPrompt;
    // Zero and negative ids have no prompt to load. When nothing is loaded, the texts of the
    // former id stay.
    if (nId > 0 && XTPResourceManager()->LoadString(&strPrompt, (UINT)nId) && !strPrompt.IsEmpty())
        SetPrompt(strPrompt);
    m_nId = nId;
}

// Splits a prompt into description, tooltip, caption and keyboard tip, in that order. Tooltip and
// description are overwritten each time; caption and keyboard tip are filled just when empty, so
// values set earlier survive a change of id.
void CXTPControl::SetPrompt(LPCTSTR lpszPrompt)
{
    OnMeasuresChanged();
    const CString strPrompt(lpszPrompt);
    if (strPrompt.Find('\n') >= 0)
    {
        m_strTooltipText = PromptPart(strPrompt, 1);
        m_strDescriptionText = PromptPart(strPrompt, 0);
    }
    else
    {
        // Without a line feed the one text serves as both, and as the caption too when that is
        // empty, since part 2 does not exist.
        m_strTooltipText = strPrompt;
        m_strDescriptionText = strPrompt;
    }
    if (m_strCaption.IsEmpty())
    {
        const CString strCaption = PromptPart(strPrompt, 2);
        m_strCaption = strCaption.IsEmpty() ? m_strTooltipText : strCaption;
        OnCaptionChanged();
    }
    if (m_strKeyboardTip.IsEmpty())
        m_strKeyboardTip = PromptPart(strPrompt, 3);
}

// ---- state ----

void CXTPControl::SetBeginGroup(BOOL bBeginGroup)
{
    if (bBeginGroup == m_bBeginGroup)
        return;
    m_bBeginGroup = bBeginGroup;
    DelayLayoutParent();
}

BOOL CXTPControl::GetEnabled() const
{
    // -1 means the control has no state of its own and asks the action. Without an action, -1
    // itself is returned, so callers must expect three values.
    if (m_bEnabled != -1)
        return m_bEnabled;
    return m_pAction ? m_pAction->GetEnabled() : -1;
}

void CXTPControl::SetEnabled(BOOL bEnabled)
{
    if (bEnabled == m_bEnabled)
        return;
    // Any value other than -1 overrides the action's state until an action is bound or unbound
    // again.
    m_bEnabled = bEnabled;
    RedrawParent();
}

BOOL CXTPControl::GetChecked() const
{
    if (m_bChecked != -1)
        return m_bChecked;
    return m_pAction ? m_pAction->GetChecked() : -1;
}

void CXTPControl::SetChecked(BOOL bChecked)
{
    if (bChecked == m_bChecked)
        return;
    m_bChecked = bChecked;
    RedrawParent();
}

// The custom style uses -1 for "not set", so a custom xtpButtonAutomatic is a real choice and ends
// the search. In the next two fields xtpButtonAutomatic itself means "not set".
XTPButtonStyle CXTPControl::GetStyle() const
{
    if (m_buttonCustomStyle != (XTPButtonStyle)-1)
        return m_buttonCustomStyle;
    if (m_buttonStyle != xtpButtonAutomatic)
        return m_buttonStyle;
    if (m_buttonFallbackStyle != xtpButtonAutomatic)
        return m_buttonFallbackStyle;
    return m_pParent ? m_pParent->GetDefaultButtonStyle() : xtpButtonAutomatic;
}

void CXTPControl::SetStyle(XTPButtonStyle style)
{
    if (style == m_buttonStyle)
        return;
    m_buttonStyle = style;
    DelayLayoutParent();
}

// Reports whether the flags changed and leaves the layout to the caller, as SetVisible does.
BOOL CXTPControl::SetHideFlags(DWORD dwFlags)
{
    if (dwFlags == m_dwHideFlags)
        return FALSE;
    m_dwHideFlags = dwFlags;
    return TRUE;
}

BOOL CXTPControl::SetHideFlag(DWORD dwFlag, BOOL bSet)
{
    return SetHideFlags(bSet ? m_dwHideFlags | dwFlag : m_dwHideFlags & ~dwFlag);
}

void CXTPControl::SetVisible(BOOL bVisible)
{
    // Clears or sets one reason for hiding. A control that also carries xtpHideExpand stays hidden
    // after SetVisible(TRUE).
    if (SetHideFlag(xtpHideGeneric, !bVisible))
        DelayLayoutParent();
}

BOOL CXTPControl::IsVisible(DWORD dwSkipFlags) const
{
    // An action that is not visible hides its controls whatever flags the caller skips.
    if (m_pAction && !m_pAction->IsVisible())
        return FALSE;
    return (m_dwHideFlags & ~dwSkipFlags) == 0;
}

BOOL CXTPControl::IsCaptionVisible() const
{
    // Controls on a popup bar count as showing a caption even when it is empty, so this comes
    // before the empty test.
    if (m_pParent && m_pParent->GetType() == xtpBarTypePopup)
        return TRUE;
    if (GetCaption().IsEmpty())
        return FALSE;
    switch (GetStyle())
    {
    case xtpButtonCaption:
    case xtpButtonIconAndCaption:
    case xtpButtonIconAndCaptionBelow:
        return TRUE;
    case xtpButtonIcon:
        return FALSE;
    default:
        break;
    }
    // No explicit style is left here, so the control type decides. Button types show the caption
    // when no image is found at the current icon width, which keeps them from being blank.
    switch (m_controlType)
    {
    case xtpControlButton:
    case xtpControlButtonPopup:
    case xtpControlSplitButtonPopup:
        return GetImage(GetIconSize().cx) == nullptr;
    case xtpControlPopup:
    case xtpControlLabel:
    case xtpControlCheckBox:
    case xtpControlRadioButton:
        return TRUE;
    default:
        return FALSE;
    }
}

void CXTPControl::SetExpanded(BOOL bExpanded)
{
    m_bExpanded = bExpanded;
    // Collapsing removes the flag, while expanding leaves it as it was.
    if (!bExpanded)
        SetHideFlag(xtpHideExpand, FALSE);
}

// ---- place and size ----

void CXTPControl::SetRect(CRect rcControl)
{
    // RedrawParent uses this rectangle as the area to repaint.
    m_rcControl = rcControl;
}

void CXTPControl::SetWidth(int nWidth)
{
    if (nWidth == m_nWidth)
        return;
    m_nWidth = nWidth;
    DelayLayoutParent();
}

void CXTPControl::SetHeight(int nHeight)
{
    if (nHeight == m_nHeight)
        return;
    m_nHeight = nHeight;
    DelayLayoutParent();
}

CSize CXTPControl::GetIconSize() const
{
    if (m_szIcon != CSize(0, 0))
        return m_szIcon;
    return m_pParent ? m_pParent->GetIconSize() : CSize(16, 16);
}

CSize CXTPControl::GetButtonSize() const
{
    // A control with its own icon size gets 6 more each way: 32 x 32 gives 38 x 38. The default
    // pair, 16 and 22, follows the same rule.
    if (m_szIcon != CSize(0, 0))
        return CSize(m_szIcon.cx + 6, m_szIcon.cy + 6);
    return m_pParent ? m_pParent->GetButtonSize() : CSize(22, 22);
}

CSize CXTPControl::GetSize(CDC* pDC)
{
    // FALSE measures and TRUE in Draw paints, both through the same routine, so a change there
    // affects size and picture together.
    return GetPaintManager()->DrawControl(pDC, this, FALSE);
}

void CXTPControl::Draw(CDC* pDC)
{
    GetPaintManager()->DrawControl(pDC, this, TRUE);
}

// ---- owners ----

CXTPCommandBars* CXTPControl::GetCommandBars() const
{
    if (m_pParent)
        return m_pParent->GetCommandBars();
    return m_pControls ? m_pControls->GetCommandBars() : nullptr;
}

CXTPPaintManager* CXTPControl::GetPaintManager() const
{
    if (m_pParent)
        return m_pParent->GetPaintManager();
    if (CXTPCommandBars* pCommandBars = GetCommandBars())
        return pCommandBars->GetPaintManager();
    // Reached when the control has neither a bar nor command bars through its collection.
    return XTPPaintManager();
}

CXTPImageManager* CXTPControl::GetImageManager() const
{
    if (m_pParent)
        return m_pParent->GetImageManager();
    if (CXTPCommandBars* pCommandBars = GetCommandBars())
        return pCommandBars->GetImageManager();
    return XTPImageManager();
}

int CXTPControl::GetResolvedIconId() const
{
    // Any nonzero custom id wins, while the other icon ids count from 1 up. With no icon id set
    // anywhere, an action with id 100 gives icon 100.
    if (m_nCustomIconId != 0)
        return m_nCustomIconId;
    if (m_nIconId >= 1)
        return m_nIconId;
    if (m_pAction)
        return m_pAction->GetIconId() >= 1 ? m_pAction->GetIconId() : m_pAction->GetID();
    return m_nId;
}

CXTPImageManagerIcon* CXTPControl::GetImage(int nWidth) const
{
    const int nIconId = GetResolvedIconId();
    if (nIconId == 0)
        return nullptr;
    return GetImageManager()->GetImage((UINT)nIconId, nWidth);
}

// ---- actions ----

void CXTPControl::SetAction(CXTPControlAction* pAction)
{
    // The old action must lose this control before a new one is stored. Passing null just
    // detaches.
    UnbindAction();
    if (pAction)
        BindAction(pAction);
}

void CXTPControl::BindAction(CXTPControlAction* pAction)
{
    OnMeasuresChanged();
    m_pAction = pAction;
    pAction->AddControl(this);
    // Together with the emptied texts below, -1 makes the getters defer to the action. The custom
    // caption, the shortcut text from a tab and the control's icon ids are kept and still apply.
    m_bEnabled = -1;
    m_bChecked = -1;
    m_nId = pAction->GetID();
    m_strCaption.Empty();
    m_strTooltipText.Empty();
    m_strDescriptionText.Empty();
    m_strCategory.Empty();
    m_strShortcutText.Empty();
    m_strKeyboardTip.Empty();
}

void CXTPControl::UnbindAction()
{
    if (!m_pAction)
        return;
    OnMeasuresChanged();
    m_pAction->RemoveControl(this);
    m_pAction = nullptr;
    // With no action to ask, -1 would resolve to nothing, so plain states are set. The id and the
    // texts emptied by the binding are not restored.
    m_bEnabled = TRUE;
    m_bChecked = FALSE;
}

void CXTPControl::OnActionChanged(int nProperty)
{
    // Any property may affect the measured size, but just a caption change asks for a new layout
    // here.
    OnMeasuresChanged();
    if (nProperty == xtpActionChangedCaption)
        OnCaptionChanged();
}

void CXTPControl::OnCaptionChanged()
{
    DelayLayoutParent();
}

// ---- redrawing and layout of the bar ----

void CXTPControl::RedrawParent(BOOL bAnimate)
{
    if (m_pParent)
        m_pParent->Redraw(m_rcControl, bAnimate);
}

void CXTPControl::DelayLayoutParent()
{
    // Whatever lays the bar out again may have changed a size.
    OnMeasuresChanged();
    if (m_pParent)
        m_pParent->DelayLayout();
}

void CXTPControl::DelayRedrawParent()
{
    if (m_pParent)
        m_pParent->DelayRedraw();
}

// ---- copies ----

BOOL CXTPControl::Compare(CXTPControl* pOther)
{
    // Compares what defines the control, not its momentary state: enabled, checked and hide flags
    // may differ. The resolved style and icon depend on bar and action as well, and the custom
    // style is compared separately, so the same look reached by a custom style still counts as
    // different.
    return pOther && GetStyle() == pOther->GetStyle() && m_controlType == pOther->m_controlType &&
           m_nId == pOther->m_nId && m_dwFlags == pOther->m_dwFlags && m_bBeginGroup == pOther->m_bBeginGroup &&
           GetResolvedIconId() == pOther->GetResolvedIconId() && m_strCaption == pOther->m_strCaption &&
           m_strTooltipText == pOther->m_strTooltipText && m_strDescriptionText == pOther->m_strDescriptionText &&
           m_strCustomCaption == pOther->m_strCustomCaption && m_buttonCustomStyle == pOther->m_buttonCustomStyle &&
           m_strParameter == pOther->m_strParameter && m_nWidth == pOther->m_nWidth;
}

void CXTPControl::Copy(CXTPControl* pControl, BOOL /*bRecursive*/)
{
    OnMeasuresChanged();
    if (!pControl || pControl == this)
        return;
    m_nId = pControl->m_nId;
    // Must come before the texts and states are copied, because binding empties the former and
    // sets the latter to -1, and unbinding resets the states. With an action, the id becomes the
    // action's.
    SetAction(pControl->m_pAction);
    m_nTag = pControl->m_nTag;
    m_dwFlags = pControl->m_dwFlags;
    m_controlType = pControl->m_controlType;
    m_strCaption = pControl->m_strCaption;
    m_strShortcutText = pControl->m_strShortcutText;
    m_strShortcutTextAuto = pControl->m_strShortcutTextAuto;
    m_strTooltipText = pControl->m_strTooltipText;
    m_strDescriptionText = pControl->m_strDescriptionText;
    m_strParameter = pControl->m_strParameter;
    m_strKeyboardTip = pControl->m_strKeyboardTip;
    m_nCustomIconId = pControl->m_nCustomIconId;
    m_nIconId = pControl->m_nIconId;
    m_nHelpId = pControl->m_nHelpId;
    m_bTemporary = pControl->m_bTemporary;
    m_strCustomCaption = pControl->m_strCustomCaption;
    m_strCategory = pControl->m_strCategory;
    m_dwHideFlags = pControl->m_dwHideFlags;
    m_bDefaultItem = pControl->m_bDefaultItem;
    m_bEnabled = pControl->m_bEnabled;
    m_bChecked = pControl->m_bChecked;
    m_buttonCustomStyle = pControl->m_buttonCustomStyle;
    m_buttonStyle = pControl->m_buttonStyle;
    // The copy is never narrower than this control allows: a source width of 40 with a minimum of
    // 60 gives 60.
    m_nWidth = std::max(pControl->m_nWidth, GetCustomizeMinWidth());
    m_nHeight = pControl->m_nHeight;
    m_szIcon = pControl->m_szIcon;
    m_bBeginGroup = pControl->m_bBeginGroup;
    m_bCloseSubMenuOnClick = pControl->m_bCloseSubMenuOnClick;
    m_nExecuteOnPressInterval = pControl->m_nExecuteOnPressInterval;
    m_mapDocTemplatesAssigned.Copy(pControl->m_mapDocTemplatesAssigned);
    m_mapDocTemplatesExcluded.Copy(pControl->m_mapDocTemplatesExcluded);
    OnCaptionChanged();
}

CXTPControl* CXTPControl::Clone(BOOL bRecursive)
{
    // Creates the object's actual runtime class, so a derived control clones as its own type. The
    // result is null when that class does not support dynamic creation, and callers must check for
    // it.
    CXTPControl* pClone = static_cast<CXTPControl*>(GetRuntimeClass()->CreateObject());
    if (pClone)
        pClone->Copy(this, bRecursive);
    return pClone;
}

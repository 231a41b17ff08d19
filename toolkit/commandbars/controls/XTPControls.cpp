/*
 * Keeps a bar's controls in order, owning one reference to each entry, and creates, binds, finds,
 * copies and compares them. Add and AddNew prepare a control and end in InsertAt, which renumbers
 * the list, ties the controls to the collection and tells the bar; removal goes through RemoveAt,
 * which unties the control before releasing it. A collection without a bar, such as a duplicate or
 * the original controls, reaches the manager through its own m_pCommandBars. The original controls
 * are a recursive copy that IsChanged later compares with the current list.
 */
#include "toolkit/commandbars/controls/XTPControls.h"

#include "toolkit/commandbars/bars/XTPCommandBar.h"
#include "toolkit/commandbars/bars/XTPCommandBars.h"
#include "toolkit/commandbars/controls/XTPControl.h"
#include "toolkit/commandbars/controls/XTPControlAction.h"
#include "toolkit/commandbars/controls/XTPControlPopup.h"
#include "toolkit/commandbars/popups/XTPPopupBar.h"

#include <algorithm>

// Duplicate makes its copy through the run-time class, so a derived collection needs dynamic
// creation too if it is to be duplicated as itself.
IMPLEMENT_DYNCREATE(CXTPControls, CCmdTarget)
IMPLEMENT_DYNCREATE(CXTPOriginalControls, CXTPControls)

namespace
{

// Commands of the toolkit's own and the list placeholders get no action from Add.
BOOL IsActionlessId(int nId)
{
    return (nId >= 9100 && nId <= 9299) || (nId >= 35000 && nId <= 35003);
}

BOOL IsPopupType(XTPControlType type)
{
    return type == xtpControlPopup || type == xtpControlButtonPopup || type == xtpControlSplitButtonPopup;
}

// A control of a class the program may not have; null when it has not.
CXTPControl* CreateByName(LPCSTR lpszClass)
{
    CRuntimeClass* pClass = CRuntimeClass::FromName(lpszClass);
    // The derivation test is what makes the static_cast below valid, since the lookup goes by name
    // alone.
    if (!pClass || !pClass->IsDerivedFrom(RUNTIME_CLASS(CXTPControl)))
        return nullptr;
    return static_cast<CXTPControl*>(pClass->CreateObject());
}

} // namespace

CXTPControls::CXTPControls() = default;

CXTPControls::~CXTPControls()
{
    // Whatever still holds a control must not find this collection or its bar through it.
    for (INT_PTR i = m_arrControls.GetSize() - 1; i >= 0; --i)
    {
        // Protected controls are released here too, unlike in RemoveAll, and neither
        // OnControlRemoved nor OnRemoved is called.
        CXTPControl* pControl = m_arrControls[i];
        pControl->SetControls(nullptr);
        pControl->SetParent(nullptr);
        pControl->InternalRelease();
    }
    m_arrControls.RemoveAll();
    SetOriginalControls(nullptr);
}

CXTPControl* CXTPControls::GetAt(int nIndex) const
{
    return nIndex >= 0 && nIndex < m_arrControls.GetSize() ? m_arrControls[nIndex] : nullptr;
}

BOOL CXTPControls::Contains(const CXTPControl* pControl) const
{
    for (INT_PTR i = 0; i < m_arrControls.GetSize(); ++i)
    {
        if (m_arrControls[i] == pControl)
            return TRUE;
    }
    return FALSE;
}

CXTPControl* CXTPControls::AddControl(CXTPControl* pControl)
{
    return InsertAt(pControl, GetCount());
}

CXTPControl* CXTPControls::InsertAt(CXTPControl* pControl, int nBefore)
{
    if (!pControl)
        return nullptr;
    if (nBefore < 0 || nBefore > GetCount())
        nBefore = GetCount();
    // The array takes over the caller's reference without adding one, so a control must not be
    // inserted while another entry relies on the same reference.
    m_arrControls.InsertAt(nBefore, pControl);
    // Runs before OnControlAdded, so that the hook finds the control already numbered and tied to
    // its bar.
    RefreshIndexes();
    OnControlAdded(pControl);
    if (m_pParent)
        m_pParent->OnControlsChanged();
    return pControl;
}

void CXTPControls::Remove(CXTPControl* pControl)
{
    int nIndex = -1;
    for (INT_PTR i = 0; i < m_arrControls.GetSize(); ++i)
    {
        if (m_arrControls[i] == pControl)
            nIndex = (int)i;
    }
    if (nIndex < 0)
        return;
    // The selection is dropped while the control is still in the list and its index still names
    // it.
    if (m_pParent && pControl->GetSelected())
        m_pParent->SetSelected(-1);
    if (IsProtectedControl(pControl))
        return;
    RemoveAt(nIndex);
    if (m_pParent)
        m_pParent->OnControlsChanged();
}

void CXTPControls::RemoveAll()
{
    BOOL bRemoved = FALSE;
    // Going backwards keeps the indexes still to be visited valid after each removal; the bar is
    // told once, after the loop.
    for (int i = GetCount() - 1; i >= 0; --i)
    {
        CXTPControl* pControl = m_arrControls[i];
        if (m_pParent && pControl->GetSelected())
            m_pParent->SetSelected(-1);
        if (IsProtectedControl(pControl))
            continue;
        RemoveAt(i);
        bRemoved = TRUE;
    }
    if (bRemoved && m_pParent)
        m_pParent->OnControlsChanged();
}

void CXTPControls::RemoveAt(int nIndex)
{
    CXTPControl* pControl = m_arrControls[nIndex];
    // The control must leave the array before OnControlRemoved, whose RefreshIndexes would
    // otherwise tie it to this collection again.
    m_arrControls.RemoveAt(nIndex);
    OnControlRemoved(pControl);
    pControl->SetParent(nullptr);
    // Comes last because it may destroy the control; callers must not use the pointer afterwards
    // unless they hold a reference of their own.
    pControl->InternalRelease();
}

void CXTPControls::OnControlRemoved(CXTPControl* pControl)
{
    pControl->SetControls(nullptr);
    pControl->SetParent(nullptr);
    pControl->OnRemoved();
    RefreshIndexes();
}

void CXTPControls::RefreshIndexes()
{
    for (INT_PTR i = 0; i < m_arrControls.GetSize(); ++i)
    {
        CXTPControl* pControl = m_arrControls[i];
        pControl->SetIndex((int)i);
        pControl->SetControls(this);
        pControl->SetParent(m_pParent);
    }
}

void CXTPControls::SetParent(CXTPCommandBar* pParent)
{
    m_pParent = pParent;
    if (GetCount() > 0)
        RefreshIndexes();
}

CXTPCommandBars* CXTPControls::GetCommandBars() const
{
    // The bar's manager takes precedence; m_pCommandBars counts only while there is no bar.
    if (m_pParent)
        return m_pParent->GetCommandBars();
    return m_pCommandBars;
}

// ---- adding ----

CXTPControl* CXTPControls::Add(CXTPControl* pControl, int nId, LPCTSTR lpszParameter, int nBefore, BOOL bTemporary)
{
    if (!pControl)
        return nullptr;
    pControl->SetParameter(lpszParameter ? lpszParameter : "");
    pControl->SetTemporary(bTemporary);
    // A control that brings its own action keeps it, and nId is then not used at all.
    if (!pControl->GetAction())
    {
        CXTPCommandBars* pCommandBars = GetCommandBars();
        CXTPControlAction* pAction = pCommandBars ? pCommandBars->FindAction(nId) : nullptr;
        // An action that already exists is used whatever the id; the tests only limit making a new
        // one. With no action found, id 35002 falls in the placeholder range and is merely stored
        // by SetID, as are zero and negative ids.
        if (!pAction && pCommandBars && pCommandBars->IsActionsEnabled() && nId >= 1 && nId <= 0x0FFFFFFE &&
            !IsActionlessId(nId))
            pAction = pCommandBars->CreateAction(nId);
        if (pAction)
            pControl->SetAction(pAction);
        else
            pControl->SetID(nId);
    }
    // The binding is done by now, so OnControlAdded and the bar see the control with its id or
    // action.
    return InsertAt(pControl, nBefore);
}

CXTPControl* CXTPControls::AddNew(XTPControlType type, int nId, LPCTSTR lpszParameter, int nBefore, BOOL bTemporary)
{
    CXTPControl* pControl = CreateControl(type, nId, FALSE, CString());
    if (!pControl)
        return nullptr;
    if (auto* pPopup = DYNAMIC_DOWNCAST(CXTPControlPopup, pControl))
    {
        // The popup's bar is filled before the control joins the list. The chain starts empty here
        // and collects the resources being converted, so that one that leads back to itself is not
        // loaded without end.
        if (nId > 0)
        {
            std::vector<UINT> chain;
            CString strCaption;
            LoadMenuResource(pPopup->GetCommandBar(), (UINT)nId, chain, &strCaption);
            if (!strCaption.IsEmpty())
                pPopup->SetCaption(strCaption);
        }
    }
    return Add(pControl, nId, lpszParameter, nBefore, bTemporary);
}

CXTPControl* CXTPControls::CreateControl(XTPControlType type, int nId, BOOL bFromMenu, const CString& strCaption) const
{
    CXTPControl* pControl = nullptr;
    switch (type)
    {
    case xtpControlButton:
    {
        // The list placeholders expand into controls of their own; while their classes are not in
        // the program a plain button stands in, so that every menu converts.
        LPCSTR lpszClass = nullptr;
        // The same list can have a different id by origin: 57616 gives the recent file list only
        // when converting a menu, while in code 35003 does and 57616 gives a plain button. Id
        // 57872 also needs the exact caption.
        if (nId == 35000)
            lpszClass = "CXTPControlWindowList";
        else if (nId == 35002)
            lpszClass = "CXTPControlWorkspaceActions";
        else if (nId == 59392)
            lpszClass = "CXTPControlToolbars";
        else if (!bFromMenu && nId == 35003)
            lpszClass = "CXTPControlRecentFileList";
        else if (bFromMenu && nId == 57616)
            lpszClass = "CXTPControlRecentFileList";
        else if (bFromMenu && nId == 57872 && strCaption == "<<OLE VERBS GO HERE>>")
            lpszClass = "CXTPControlOleItems";
        if (lpszClass)
            pControl = CreateByName(lpszClass);
        // Covers both an ordinary id, for which no class was named, and a named class that could
        // not be made.
        if (!pControl)
            pControl = new CXTPControlButton;
        break;
    }
    case xtpControlPopup:
    case xtpControlButtonPopup:
    case xtpControlSplitButtonPopup:
    {
        auto* pPopup = new CXTPControlPopup;
        pPopup->SetType(type);
        CXTPCommandBar* pBar = nullptr;
        if (CWnd* pSite = GetOwnerSite(); pSite && pSite->GetSafeHwnd())
        {
            XTP_COMMANDBARS_CREATEBAR cs = {1, (UINT)nId, nullptr};
            auto* pAnswer = reinterpret_cast<CObject*>(pSite->SendMessage(WM_XTP_CREATECOMMANDBAR, 0, (LPARAM)&cs));
            // The answer is a bare message result, so its class is checked before the cast;
            // anything but a popup bar counts as no answer.
            pBar = pAnswer && pAnswer->IsKindOf(RUNTIME_CLASS(CXTPPopupBar)) ? static_cast<CXTPPopupBar*>(pAnswer)
                                                                             : nullptr;
            if (pBar)
                pBar->InternalAddRef(); // the site keeps its own reference
        }
        // Without a usable answer a new bar is made, which arrives with a reference of its own.
        // Either way one reference is held here, and it is given back once the popup has the bar.
        if (!pBar)
            pBar = CXTPPopupBar::CreatePopupBar(GetCommandBars());
        pPopup->SetCommandBar(pBar);
        pBar->InternalRelease();
        pControl = pPopup;
        break;
    }
    case xtpControlComboBox:
        pControl = CreateByName("CXTPControlComboBox");
        break;
    case xtpControlEdit:
        pControl = CreateByName("CXTPControlEdit");
        break;
    case xtpControlCustom:
        // A custom control hosts a window of the program's; menus never make one.
        pControl = bFromMenu ? nullptr : CreateByName("CXTPControlCustom");
        break;
    case xtpControlLabel:
        pControl = CreateByName("CXTPControlLabel");
        break;
    case xtpControlCheckBox:
        pControl = CreateByName("CXTPControlCheckBox");
        break;
    case xtpControlGallery:
        pControl = CreateByName("CXTPControlGallery");
        break;
    case xtpControlRadioButton:
        pControl = CreateByName("CXTPControlRadioButton");
        break;
    default:
        break;
    }
    // Its popup bar reaches the bar's site and manager while it loads, before the control is added.
    if (pControl)
        pControl->SetParent(m_pParent);
    return pControl;
}

CXTPControl* CXTPControls::AddClone(CXTPControl* pControl, int nBefore, BOOL bRecursive)
{
    if (!pControl)
        return nullptr;
    // The clone's reference passes to the list. Add is not involved, so the clone keeps whatever
    // id and action Clone gave it.
    return InsertAt(pControl->Clone(bRecursive), nBefore);
}

CWnd* CXTPControls::GetOwnerSite() const
{
    if (m_pParent)
        return m_pParent->GetOwnerSite();
    CXTPCommandBars* pCommandBars = GetCommandBars();
    return pCommandBars ? pCommandBars->GetSite() : nullptr;
}

// ---- finding ----

CXTPControl* CXTPControls::FindControl(XTPControlType type, int nId, BOOL bVisible, BOOL bRecursive) const
{
    for (INT_PTR i = 0; i < m_arrControls.GetSize(); ++i)
    {
        CXTPControl* pControl = m_arrControls[i];
        // The control itself is tested before its sub-bar, so a match at this level wins over one
        // inside the same control.
        if ((type == xtpControlError || pControl->GetType() == type) && (nId == -1 || pControl->GetID() == nId) &&
            (!bVisible || pControl->IsVisible()))
            return pControl;
        if (!bRecursive)
            continue;
        CXTPCommandBar* pBar = pControl->GetCommandBar();
        // A control whose bar owns this very collection would make the search call itself forever.
        // The sub-bar of a hidden control is still searched, even when bVisible is set.
        if (pBar && pBar->GetControls() != this)
        {
            if (CXTPControl* pFound = pBar->GetControls()->FindControl(type, nId, bVisible, TRUE))
                return pFound;
        }
    }
    return nullptr;
}

CXTPControl* CXTPControls::HitTest(CPoint point) const
{
    for (INT_PTR i = 0; i < m_arrControls.GetSize(); ++i)
    {
        CXTPControl* pControl = m_arrControls[i];
        if (pControl->IsVisible() && pControl->GetRect().PtInRect(point))
            return pControl;
    }
    return nullptr;
}

int CXTPControls::GetNext(int nIndex, int nDirection, BOOL bKeyboard, BOOL bSkipTemporary, BOOL bSkipCollapsed) const
{
    // The bits name reasons for being hidden that IsVisible is to overlook, so adding
    // xtpHideExpand lets rarely used controls qualify.
    const DWORD dwSkip = bSkipCollapsed ? xtpHidePopup : xtpHidePopup | xtpHideExpand;
    return XTPNextWrapping(nIndex, nDirection, GetCount(),
                           [&](int i)
                           {
                               CXTPControl* pControl = m_arrControls[i];
                               return pControl->IsVisible(dwSkip) &&
                                      !(bKeyboard && (pControl->GetFlags() & xtpFlagSkipFocus)) &&
                                      !(bSkipTemporary && pControl->IsTemporary());
                           });
}

int CXTPControls::GetVisibleCount(BOOL bIncludeWrapped) const
{
    int nVisible = 0;
    for (INT_PTR i = 0; i < m_arrControls.GetSize(); ++i)
    {
        if (m_arrControls[i]->IsVisible(bIncludeWrapped ? xtpHideWrap : 0))
            ++nVisible;
    }
    return nVisible;
}

CXTPControl* CXTPControls::GetVisibleAt(int nIndex, BOOL bIncludeWrapped) const
{
    for (INT_PTR i = 0; i < m_arrControls.GetSize(); ++i)
    {
        // The index counts down only on visible controls, because && stops before it on hidden
        // ones. With the second of three controls hidden, index 1 drops to 0 at the first and
        // matches the third; a negative index matches nothing.
        if (m_arrControls[i]->IsVisible(bIncludeWrapped ? xtpHideWrap : 0) && nIndex-- == 0)
            return m_arrControls[i];
    }
    return nullptr;
}

// ---- changing, copying, comparing ----

CXTPControl* CXTPControls::SetControlType(CXTPControl* pControl, XTPControlType type)
{
    if (!pControl || !Contains(pControl))
        return nullptr;
    // The object stays the same here, with its popup bar and place; in the other case callers must
    // go on with the returned pointer, as the old control is released.
    if (IsPopupType(pControl->GetType()) && IsPopupType(type))
    {
        pControl->SetType(type);
        pControl->DelayLayoutParent();
        return pControl;
    }
    // Made before anything is touched, so that a type that cannot be created leaves the list as it
    // was.
    CXTPControl* pNew = CreateControl(type, pControl->GetID(), FALSE, CString());
    if (!pNew)
        return nullptr;
    // A popup made from a plain control keeps the popup bar it was made with.
    pNew->Copy(pControl, FALSE);
    // Set after Copy, so that the requested type stands whatever was copied from the old control.
    pNew->SetType(type);
    // The new control goes in behind the old one and moves up when that leaves: for index 2 it
    // enters at 3 and ends at 2. The old control must stay until its index has been read.
    InsertAt(pNew, pControl->GetIndex() + 1);
    Remove(pControl);
    return pNew;
}

CXTPControl* CXTPControls::SetControlTypeAt(int nIndex, XTPControlType type)
{
    return SetControlType(GetAt(nIndex), type);
}

void CXTPControls::Copy(CXTPControls* pControls, BOOL bRecursive)
{
    // Copying from itself has to stop here, since RemoveAll would empty the source first.
    if (!pControls || pControls == this)
        return;
    RemoveAll();
    for (int i = 0; i < pControls->GetCount(); ++i)
    {
        CXTPControl* pControl = pControls->GetAt(i);
        // Index -1 appends, which keeps the source's order; protected controls that survived
        // RemoveAll stay in front of the copies.
        if (!pControl->IsTemporary())
            AddClone(pControl, -1, bRecursive);
    }
}

CXTPControls* CXTPControls::Duplicate(BOOL bRecursive)
{
    auto* pControls = static_cast<CXTPControls*>(GetRuntimeClass()->CreateObject());
    // The copy has no bar, so it is given the manager before its controls arrive. The caller owns
    // the returned collection's reference.
    pControls->m_pCommandBars = GetCommandBars();
    pControls->Copy(this, bRecursive);
    return pControls;
}

BOOL CXTPControls::Compare(const CXTPControls* pOther) const
{
    if (!pOther)
        return FALSE;
    int i = 0;
    int j = 0;
    for (;;)
    {
        // Temporary controls are passed over on both sides before each comparison, so A,
        // temporary, B equals A, B, and trailing temporary ones make no difference.
        while (i < GetCount() && GetAt(i)->IsTemporary())
            ++i;
        while (j < pOther->GetCount() && pOther->GetAt(j)->IsTemporary())
            ++j;
        // When one list ends, they are equal only if the other has ended too.
        if (i == GetCount() || j == pOther->GetCount())
            return i == GetCount() && j == pOther->GetCount();
        if (!GetAt(i)->Compare(pOther->GetAt(j)))
            return FALSE;
        ++i;
        ++j;
    }
}

void CXTPControls::CreateOriginalControls()
{
    auto* pOriginal = new CXTPOriginalControls;
    pOriginal->m_pCommandBars = GetCommandBars();
    // The copy is recursive, so that the controls of sub-bars are kept as well.
    pOriginal->Copy(this, TRUE);
    SetOriginalControls(pOriginal);
    // SetOriginalControls has taken its own reference, so the one from creation is given back and
    // the collection remains the owner.
    pOriginal->InternalRelease();
}

void CXTPControls::SetOriginalControls(CXTPOriginalControls* pOriginalControls)
{
    // The new reference is taken before the old one is released, so that setting the same
    // collection again cannot destroy it in between.
    if (pOriginalControls)
        pOriginalControls->InternalAddRef();
    if (m_pOriginalControls)
        m_pOriginalControls->InternalRelease();
    m_pOriginalControls = pOriginalControls;
}

void CXTPControls::OffsetControls(int nFirst, int nLast, int nOffset)
{
    // The range is clipped to the list: with four controls, 2 to 6 moves those at 2 and 3. Hidden
    // controls inside it keep their rectangles.
    for (int i = std::max(nFirst, 0); i < std::min(nLast, GetCount()); ++i)
    {
        CXTPControl* pControl = m_arrControls[i];
        if (pControl->IsVisible())
            pControl->SetRect(pControl->GetRect() + CPoint(nOffset, 0));
    }
}

BOOL CXTPControls::IsChanged() const
{
    return !m_pOriginalControls || !Compare(m_pOriginalControls);
}

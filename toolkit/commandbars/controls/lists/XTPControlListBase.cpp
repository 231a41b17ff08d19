/*
 * Rebuilds a menu's list in place at each layout: the old entries go out, then the derived class's
 * InsertItems puts new ones in, calling InsertItem here for each control.
 */
#include "toolkit/commandbars/controls/lists/XTPControlListBase.h"

#include "toolkit/commandbars/bars/XTPCommandBar.h"
#include "toolkit/commandbars/controls/XTPControls.h"

IMPLEMENT_DYNAMIC(CXTPControlListBase, CXTPControlButton)

namespace
{

// The placeholder's flag that its inserted controls take over (a forced row break).
constexpr DWORD kFlagInherited = 0x80;

} // namespace

void CXTPControlListBase::OnBeforeLayout(DWORD /*dwMode*/)
{
    CXTPControls* pControls = GetControls();
    if (!pControls)
        return;
    // A removal moves the following control into the same index, so the loop rereads that one
    // position until it meets a control that is not this list's.
    for (;;)
    {
        CXTPControl* pNext = pControls->GetAt(GetIndex() + 1);
        if (!pNext || !pNext->IsTemporary() || !IsListItem(pNext))
            break;
        pControls->Remove(pNext);
    }
    if (IsCustomizeMode())
    {
        SetHideFlags(GetHideFlags() & ~(DWORD)xtpHideGeneric);
        return;
    }
    SetHideFlags(GetHideFlags() | xtpHideGeneric);
    // Must be reset before InsertItems, as it sets the positions: with the placeholder at index 4,
    // the controls go to 5, 6 and 7.
    m_nInserted = 0;
    InsertItems();
}

CXTPControl* CXTPControlListBase::InsertItem(CXTPControl* pControl, int nId, LPCTSTR lpszParameter)
{
    CXTPControls* pControls = GetControls();
    pControls->Add(pControl, nId, lpszParameter, GetIndex() + 1 + m_nInserted, TRUE);
    pControl->SetFlags(pControl->GetFlags() | xtpFlagManualUpdate);
    if (m_nInserted == 0)
    {
        pControl->SetBeginGroup(IsFirstItemBeginGroup());
        if (GetFlags() & kFlagInherited)
            pControl->SetFlags(pControl->GetFlags() | kFlagInherited);
    }
    ++m_nInserted;
    return pControl;
}

BOOL CXTPControlListBase::CanCustomizeDrop(CXTPCommandBar* pTargetBar) const
{
    return pTargetBar && pTargetBar->GetType() == xtpBarTypePopup;
}

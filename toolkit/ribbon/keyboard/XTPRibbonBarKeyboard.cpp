// The ribbon bar's keyboard access: Alt, digits and tab mnemonics, its key tips at two levels, what a
// typed tip does, and the arrow keys.
#include "toolkit/ribbon/XTPRibbonBar.h"

#include "toolkit/commandbars/bars/XTPCommandBarKeyboardTip.h"
#include "toolkit/commandbars/bars/XTPCommandBars.h"
#include "toolkit/commandbars/controls/XTPControl.h"
#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/common/system/XTPAccelKeys.h"
#include "toolkit/ribbon/groups/XTPRibbonGroups.h"
#include "toolkit/ribbon/keyboard/XTPRibbonKeyboard.h"
#include "toolkit/ribbon/quickaccess/XTPRibbonQuickAccessControls.h"
#include "toolkit/ribbon/tabs/XTPRibbonControlTab.h"
#include "toolkit/ribbon/tabs/XTPRibbonTab.h"

namespace
{

// Quick access controls past this many get no tip.
constexpr int kMaxQuickAccessTips = 18;
// Level-1 tips stand this far above the bottom of a quick access control, of a tab.
constexpr int kQuickAccessTipRise = 11;
constexpr int kTabTipRise = 9;

// The n-th (from 1) visible quick access control.
CXTPControl* VisibleQuickAccessControl(CXTPRibbonQuickAccessControls* pControls, int n)
{
    for (int i = 0; i < pControls->GetCount(); ++i)
    {
        CXTPControl* pControl = pControls->GetAt(i);
        // The count drops only for visible controls, so with the second control hidden, 2 finds
        // the third one.
        if (pControl->IsVisible() && --n == 0)
            return pControl;
    }
    return nullptr;
}

// The tab whose mnemonic (the character after the first single "&") the key types.
BOOL TabMatchesKey(CXTPRibbonTab* pTab, UINT nVirtKey)
{
    if (!pTab->IsVisible() || !pTab->IsEnabled())
        return FALSE;
    const CString strCaption = pTab->GetCaption();
    const int nPos = XTPFindAccelPos(strCaption);
    // For "H&ome" the position is 1 and the character compared is "o". The length test rejects a
    // caption that ends in "&".
    return nPos >= 0 && nPos + 1 < strCaption.GetLength() && XTPKeyMatchesChar((char)strCaption[nPos + 1], nVirtKey);
}

} // namespace

BOOL CXTPRibbonBar::PreviewKeyboardTip(UINT nVirtKey)
{
    // Tries Alt, then the digits, then the tab mnemonics, and returns TRUE once a key is used.
    // With Ctrl down nothing is taken, which also lets through characters typed with AltGr, since
    // Windows reports that key as Ctrl with Alt.
    CXTPCommandBars* pCommandBars = GetCommandBars();
    if (!pCommandBars || !m_pControlTab || ::GetKeyState(VK_CONTROL) < 0)
        return FALSE;
    const int nStrip = m_pControlTab->GetIndex();

    if (nVirtKey == VK_MENU)
    {
        if (GetTabCount() == 0)
            return FALSE;
        pCommandBars->ClosePopups();
        pCommandBars->ShowKeyboardCues(TRUE);
        SetTrackingMode(TRUE, FALSE, TRUE);
        // A minimised ribbon tracks with nothing selected: the strip would open its tab's popup.
        if (!m_bMinimized)
        {
            SetSelected(nStrip, TRUE);
            m_pControlTab->SetFocused(TRUE);
        }
        pCommandBars->ShowKeyboardTips(this, 1);
        return TRUE;
    }

    if (nVirtKey >= '1' && nVirtKey <= '9')
    {
        // The virtual key codes of the digits equal their characters, so "3" gives 3. When no such
        // control is visible, or it is disabled, the key goes on to the tabs, where a caption such
        // as "&3D" may still take it.
        CXTPControl* pControl = VisibleQuickAccessControl(m_pQuickAccessControls, (int)(nVirtKey - '0'));
        if (pControl && pControl->GetEnabled())
        {
            pCommandBars->ClosePopups();
            pCommandBars->ShowKeyboardCues(TRUE);
            SetTrackingMode(TRUE, FALSE, TRUE);
            SetSelected(pControl->GetIndex(), 2);
            pControl->OnKeyboardActivate();
            return TRUE;
        }
    }

    // When several tabs share a mnemonic, the first visible and enabled one wins.
    for (int i = 0; i < GetTabCount(); ++i)
    {
        CXTPRibbonTab* pTab = GetTab(i);
        if (!TabMatchesKey(pTab, nVirtKey))
            continue;
        // Popups are closed only when keyboard tracking starts; a bar that is already tracking
        // leaves them as they are.
        if (!m_nTrackingMode)
            pCommandBars->ClosePopups();
        pCommandBars->ShowKeyboardCues(TRUE);
        OpenTabFromKeyboard(pTab);
        return TRUE;
    }
    return FALSE;
}

void CXTPRibbonBar::OpenTabFromKeyboard(CXTPRibbonTab* pTab)
{
    CXTPCommandBars* pCommandBars = GetCommandBars();
    if (!pCommandBars || !m_pControlTab)
        return;
    pCommandBars->HideKeyboardTips();
    // The tab becomes current before the tips are requested, because the level 2 tips are built
    // from the selected tab.
    SetCurSel(pTab->GetIndex());
    const int nStrip = m_pControlTab->GetIndex();
    SetTrackingMode(TRUE, FALSE, TRUE);
    SetSelected(nStrip, TRUE);
    m_pControlTab->SetFocused(TRUE);
    // An open ribbon shows the groups on the bar itself, so the bar gets the level 2 tips. A
    // minimised one has to open the tab's popup first, and the tips then belong to that popup; if
    // it does not open, no tips are shown.
    if (!m_bMinimized)
    {
        pCommandBars->ShowKeyboardTips(this, 2);
        return;
    }
    // The popup shows its tips as the first level of its own, so that Escape leads back here.
    if (SetPopuped(nStrip, TRUE))
        pCommandBars->ShowKeyboardTips(m_pControlTab->GetCommandBar(), 1);
}

void CXTPRibbonBar::CreateKeyboardTips()
{
    CXTPCommandBars* pCommandBars = GetCommandBars();
    if (!pCommandBars || !m_hWnd)
        return;

    // Above level 1 only the selected tab's groups get tips. Level 1 covers the quick access
    // controls, the tabs and the system button.
    if (GetKeyboardTipsLevel() > 1)
    {
        if (CXTPRibbonTab* pTab = GetSelectedTab())
            XTPRibbonCreateGroupsKeyboardTips(pCommandBars, pTab->GetGroups());
        return;
    }

    int nNumber = 0;
    for (int i = 0; i < m_pQuickAccessControls->GetCount() && nNumber < kMaxQuickAccessTips; ++i)
    {
        CXTPControl* pControl = m_pQuickAccessControls->GetAt(i);
        if (!pControl->IsVisible())
            continue;
        // Hidden controls use up no number but disabled ones do, the same count as
        // VisibleQuickAccessControl makes, so tip 2 and Alt+2 mean the same control.
        ++nNumber;
        CString strTip;
        // The first nine are "1" to "9" and the next nine "01" to "09": the twelfth control gets
        // 12 - 9 = 3, hence "03". The limit of 18 keeps the second part to one digit.
        strTip.Format(nNumber <= 9 ? _T("%i") : _T("0%i"), nNumber <= 9 ? nNumber : nNumber - 9);
        const CRect rc = pControl->GetRect();
        CPoint pt(rc.CenterPoint().x, rc.bottom - kQuickAccessTipRise);
        ClientToScreen(&pt);
        auto* pTip = new CXTPCommandBarKeyboardTip(pCommandBars, pControl, pControl->GetCaption(), pt, DT_CENTER,
                                                   pControl->GetEnabled());
        pTip->m_strTip = strTip;
        pCommandBars->AddKeyboardTip(pTip);
    }

    // A tab rectangle is of use only while the tab row shows, so a hidden row gets no tab tips.
    if (IsTabRowVisible())
    {
        for (int i = 0; i < GetTabCount(); ++i)
        {
            CXTPRibbonTab* pTab = GetTab(i);
            const CString strCaption = pTab->GetCaption();
            // The same visible and enabled test as in TabMatchesKey, so a tab that its mnemonic
            // cannot open offers no tip either; this is why the tip below is created as enabled.
            if (!pTab->IsVisible() || !pTab->IsEnabled() || strCaption.IsEmpty())
                continue;
            const CRect rc = pTab->GetRect();
            CPoint pt(rc.CenterPoint().x, rc.bottom - kTabTipRise);
            ClientToScreen(&pt);
            auto* pTip = new CXTPCommandBarKeyboardTip(pCommandBars, pTab, strCaption, pt, DT_CENTER, TRUE);
            pTip->m_strTip = pTab->GetKeyboardTip();
            pCommandBars->AddKeyboardTip(pTip);
        }
    }

    if (CXTPControl* pSystem = m_pControlSystemButton; pSystem && pSystem->IsVisible())
    {
        CPoint pt = pSystem->GetRect().CenterPoint();
        ClientToScreen(&pt);
        auto* pTip = new CXTPCommandBarKeyboardTip(pCommandBars, pSystem, pSystem->GetCaption(), pt,
                                                   DT_CENTER | DT_VCENTER, pSystem->GetEnabled());
        pTip->m_strTip = pSystem->GetKeyboardTip();
        pCommandBars->AddKeyboardTip(pTip);
    }
}

void CXTPRibbonBar::OnKeyboardTip(CXTPCommandBarKeyboardTip* pTip)
{
    if (!pTip)
        return;
    // The order matters: a tab is not a control to activate but a page to open, and a control
    // hidden by its group's reduction has to be reached through the group's popup. What neither
    // case takes goes to the menu bar's own handling.
    if (auto* pTab = DYNAMIC_DOWNCAST(CXTPRibbonTab, pTip->m_pTarget))
    {
        OpenTabFromKeyboard(pTab);
        return;
    }
    if (XTPRibbonActivateReducedControl(this, pTip))
        return;
    CXTPMenuBar::OnKeyboardTip(pTip);
}

BOOL CXTPRibbonBar::ProcessSpecialKey(XTPSpecialKey key)
{
    // The menu bar sees a key only when the navigation declines it, as it does for Escape or when
    // nothing is selected.
    return XTPRibbonProcessNavigationKey(this, key) || CXTPMenuBar::ProcessSpecialKey(key);
}

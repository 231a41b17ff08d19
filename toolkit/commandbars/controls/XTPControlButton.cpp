/*
 * Decides when a click becomes a command. A mouse press on a popup-type bar does nothing in
 * OnClick and waits for OnLButtonUp, while on other bars PressLoop takes the press and its release
 * together.
 */
#include "toolkit/commandbars/controls/XTPControlButton.h"

#include "toolkit/commandbars/bars/XTPCommandBar.h"
#include "toolkit/commandbars/bars/XTPCommandBars.h"
#include "toolkit/common/persistence/XTPPropExchange.h"

IMPLEMENT_SERIAL(CXTPControlButton, CXTPControl, VERSIONABLE_SCHEMA | XTP_SCHEMA_CURRENT)

CXTPControlButton::CXTPControlButton()
{
    m_controlType = xtpControlButton;
}

void CXTPControlButton::OnClick(BOOL bKeyboard, CPoint pt)
{
    if (!GetEnabled())
        return;

    CXTPCommandBars* pCommandBars = GetCommandBars();
    if (pCommandBars && pCommandBars->IsCustomizeMode())
    {
        // An open popup and the selection are dropped first, because the drag may take this
        // control off the bar.
        if (m_pParent)
        {
            m_pParent->SetPopuped(-1);
            m_pParent->SetSelected(-1);
        }
        CustomizeStartDrag(pt);
        return;
    }

    if (bKeyboard)
        OnExecute();
    else if (m_pParent && m_pParent->GetType() != xtpBarTypePopup)
        PressLoop();
}

void CXTPControlButton::OnLButtonUp(CPoint /*point*/)
{
    if (!GetEnabled() || !m_pParent)
        return;
    if (m_pParent->GetType() == xtpBarTypePopup || m_pParent->GetPosition() == xtpBarPopup)
        OnExecute();
}

#include "toolkit/ribbon/quickaccess/XTPRibbonQuickAccessCommand.h"

#include "toolkit/commandbars/bars/XTPCommandBar.h"
#include "toolkit/common/system/XTPSystemHelpers.h"
#include "toolkit/ribbon/XTPRibbonBar.h"
#include "toolkit/ribbon/quickaccess/XTPRibbonQuickAccessControls.h"

IMPLEMENT_DYNAMIC(CXTPRibbonBarControlQuickAccessCommand, CXTPControlButton)

namespace
{

// Set on a command the program keeps off the quick access toolbar until the user adds it.
constexpr DWORD kHideQuickAccessCommand = 16;

} // namespace

CXTPRibbonBarControlQuickAccessCommand::CXTPRibbonBarControlQuickAccessCommand(
    CXTPRibbonQuickAccessControls* pQuickAccessControls, CXTPControl* pCommand)
    : m_pQuickAccessControls(pQuickAccessControls), m_pCommand(pCommand)
{
    if (m_pCommand)
        m_pCommand->InternalAddRef();
}

CXTPRibbonBarControlQuickAccessCommand::~CXTPRibbonBarControlQuickAccessCommand()
{
    if (m_pCommand)
        m_pCommand->InternalRelease();
}

void CXTPRibbonBarControlQuickAccessCommand::SetQuickAccessControl(CXTPControl* pQuickAccessControl)
{
    m_pQuickAccessControl = pQuickAccessControl;
    SetChecked(pQuickAccessControl != nullptr);
    RedrawParent();
}

void CXTPRibbonBarControlQuickAccessCommand::OnExecute()
{
    CXTPRefGuard hold(this);
    // The entry stands for a command: it changes the toolbar, and runs no command of its own.
    CloseMenus(m_pParent ? m_pParent->GetRootParent() : nullptr);
    if (!m_pQuickAccessControls || !m_pCommand)
        return;
    if (!m_pQuickAccessControl)
    {
        if (CXTPControl* pCopy = m_pQuickAccessControls->AddClone(m_pCommand, -1, TRUE))
            pCopy->SetHideFlag(kHideQuickAccessCommand, FALSE);
    }
    else
    {
        m_pQuickAccessControls->Remove(m_pQuickAccessControl);
        m_pQuickAccessControl = nullptr;
    }
    if (CXTPRibbonBar* pRibbonBar = m_pQuickAccessControls->GetRibbonBar())
        pRibbonBar->OnRecalcLayout();
}

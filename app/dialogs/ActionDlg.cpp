/*
 * Shows a description for the action selected in a list box. Opening the dialog selects the entry
 * that matches m_strAction, then runs the same handler that a user's selection triggers. That
 * handler copies the entry's text into m_strAction, looks up its description in the Lua globals
 * and writes the members back to the controls.
 */
#include "app/dialogs/ActionDlg.h"

#include "engine/Engine.h"
#include "resources/resource.h"

BEGIN_MESSAGE_MAP(CActionDlg, CDialog)
    ON_LBN_SELCHANGE(IDC_ACTIONS, &CActionDlg::OnSelChangeActions)
END_MESSAGE_MAP()

CActionDlg::CActionDlg(CWnd* pParent) : CDialog(IDD_ACTION_EDITOR, pParent) {}

void CActionDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ACTIONS, m_lstActions);
    DDX_Control(pDX, IDC_ACTION_FILTER, m_cmbFilter);
    DDX_Text(pDX, IDC_ACTION_ARGUMENTS, m_strArguments);
    DDX_Text(pDX, IDC_ACTION_DESCRIPTION, m_strDescription);
}

BOOL CActionDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The actions' class, looked up as the game defines it; its value is not used further.
    const ScriptObject actionClass = GScript->Globals()["CAction"];
    (void)actionClass;
    m_lstActions.SelectString(-1, m_strAction);
    // Selecting from code sends no LBN_SELCHANGE, so the handler is called by hand.
    OnSelChangeActions();
    return TRUE;
}

void CActionDlg::OnSelChangeActions()
{
    m_strDescription.Empty();
    const int sel = m_lstActions.GetCurSel();
    if (sel != LB_ERR)
    {
        m_lstActions.GetText(sel, m_strAction);
        const ScriptObject description = GScript->Globals()["TXT"]["Actions"][m_strAction.GetString()];
        if (!description.IsNil())
            m_strDescription = description.GetString();
    }
    UpdateData(FALSE);
}

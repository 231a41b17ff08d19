/*
 * Applies display settings to the running engine as soon as a control changes, without waiting for
 * OK. The resolution goes through the Lua table Cfg, while mouse inversion and shadows are changed
 * directly on the engine's input and graphics objects, each handler doing nothing when its object
 * is absent.
 */
#include "app/dialogs/InfoDlg.h"

#include "app/LuaText.h"
#include "engine/Engine.h"
#include "resources/resource.h"

BEGIN_MESSAGE_MAP(CInfoDlg, CDialog)
    ON_CBN_SELCHANGE(IDC_RESOLUTION, &CInfoDlg::OnSelChangeResolution)
    ON_BN_CLICKED(IDC_INVERSE_MOUSE, &CInfoDlg::OnInverseMouse)
    ON_BN_CLICKED(IDC_SHADOWS, &CInfoDlg::OnShadows)
END_MESSAGE_MAP()

CInfoDlg::CInfoDlg(CWnd* pParent) : CDialog(IDD_INFO, pParent) {}

void CInfoDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_INFO_TEXT, m_strInfo);
    DDX_Control(pDX, IDC_RESOLUTION, m_cmbResolution);
}

BOOL CInfoDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (const char* resolution : {"640x480", "800x600", "1024x768", "1280x1024", "1600x1200"})
        m_cmbResolution.AddString(resolution);

    const char* stored = GScript->Globals()["Cfg"]["Resolution"].GetString();
    CString resolution = stored ? stored : "";
    resolution.Replace('X', 'x');
    // A stored "800X600" is looked up as "800x600". An empty setting, or one not in the list,
    // leaves nothing selected.
    m_cmbResolution.SetCurSel(resolution.IsEmpty() ? -1 : m_cmbResolution.FindStringExact(-1, resolution));

    // Opening the dialog sets the shadows bit whatever it was before; OnShadows flips it from
    // there.
    if (GEngine && GEngine->m_pGraphics)
        GEngine->m_pGraphics->m_Flags = GEngine->m_pGraphics->m_Flags | GraphicsDevice::FlagShadows;
    return TRUE;
}

void CInfoDlg::OnSelChangeResolution()
{
    const int sel = m_cmbResolution.GetCurSel();
    if (sel < 0)
        return;
    CString resolution;
    m_cmbResolution.GetLBText(sel, resolution);
    resolution.Replace('x', 'X');
    // Stored with a capital X, so "1024x768" becomes "1024X768"; the text is escaped because it
    // lands inside a quoted Lua string.
    GScript->DoString("Cfg.Resolution = '%s'", LuaEscape(resolution).c_str());
}

void CInfoDlg::OnInverseMouse()
{
    if (GEngine && GEngine->m_pInput)
        GEngine->m_pInput->m_bInvertMouse = GEngine->m_pInput->m_bInvertMouse ? 0 : 1;
}

void CInfoDlg::OnShadows()
{
    if (GEngine && GEngine->m_pGraphics)
        GEngine->m_pGraphics->m_Flags = GEngine->m_pGraphics->m_Flags ^ GraphicsDevice::FlagShadows;
}

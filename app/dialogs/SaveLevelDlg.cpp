/*
 * Asks for a level name and has the game's Lua code save under it. OnOK trims the name, checks its
 * characters, looks for an existing folder and checks the first character; a failure shows a
 * message and keeps the dialog open.
 */
#include "app/dialogs/SaveLevelDlg.h"

#include "app/LuaText.h"
#include "engine/Engine.h"
#include "resources/resource.h"

#include <cstring>

CSaveLevelDlg::CSaveLevelDlg(CWnd* pParent, CString title) : CDialog(IDD_SAVE_LEVEL, pParent), m_strTitle(title) {}

BOOL CSaveLevelDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (!m_strTitle.IsEmpty())
        SetWindowText(m_strTitle);
    // A missing or non-string name proposes nothing.
    const ScriptObject name = GScript->Globals()["Lev"]["_Name"];
    m_strName = name.GetString() ? name.GetString() : "";
    // The base call has already filled the control, so the proposed name needs a second transfer.
    UpdateData(FALSE);
    return TRUE;
}

void CSaveLevelDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_VALUE, m_strName);
}

bool IsValidLevelFolderName(const CString& name)
{
    if (name.IsEmpty() || name == "." || name == ".." || name == "NoName")
        return false;
    for (int i = 0; i < name.GetLength(); ++i)
    {
        // Unsigned, so that bytes from 0x80 up don't turn negative and fail as control characters.
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (c < 0x20 || c == 0x7F || std::strchr("/\\:*?\"<>|", c))
            return false;
    }
    return true;
}

void CSaveLevelDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    m_strName.TrimRight();
    m_strName.TrimLeft();

    if (!IsValidLevelFolderName(m_strName))
    {
        AfxMessageBox("Please enter a valid name.", MB_OK);
        return;
    }

    GFileManager files;
    DynamicArray<String> found;
    files.FindFiles(CString("../Data/Levels/") + m_strName, found, GFileManager::FindFolders);
    if (!found.IsEmpty())
    {
        AfxMessageBox("Project already exist! Please change the name.", MB_OK);
        return;
    }

    // "Map1" and "_map" pass, "1map" does not; bytes from 0x80 up are negative here and are
    // refused too.
    const signed char first = static_cast<signed char>(m_strName[0]);
    if (first >= 'A' && first <= 'z')
    {
        GScript->DoString("Game:SaveLevel('%s')", LuaEscape(m_strName).c_str());
        // Closes directly, since CDialog::OnOK would read the untrimmed text into m_strName again.
        EndDialog(IDOK);
        return;
    }
    AfxMessageBox("Please enter a valid name.", MB_OK);
}

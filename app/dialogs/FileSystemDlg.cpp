/*
 * Fills a list and a tree once, when the dialog opens, from the engine's file manager. The list
 * follows the file table, while the tree walks each pack's own chain of entries. Names pass
 * through Cut on their way into the controls.
 */
#include "app/dialogs/FileSystemDlg.h"

#include "engine/Engine.h"
#include "resources/resource.h"

#include <cstdio>

namespace
{

// Every text goes through a buffer of 1000 characters, so a longer one is cut at 999.
CString Cut(const char* format, const char* text)
{
    char buffer[1000];
    // The format must take exactly one string; snprintf ends the text within the buffer. With "[d]
    // %s" the prefix uses 4 of the 999 characters, leaving 995 for the name.
    std::snprintf(buffer, sizeof buffer, format, text);
    return buffer;
}

} // namespace

FileSystemDlg::FileSystemDlg(CWnd* pParent) : CDialog(IDD_FILE_SYSTEM, pParent) {}

void FileSystemDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_FILE_LIST, m_FileList);
    DDX_Control(pDX, IDC_PACK_TREE, m_PackTree);
}

BOOL FileSystemDlg::OnInitDialog()
{
    CDialog::OnInitDialog();

    m_FileList.InsertColumn(0, "Nr", LVCFMT_LEFT, 40);
    m_FileList.InsertColumn(1, "File", LVCFMT_LEFT, 400);
    m_FileList.InsertColumn(2, "Pack", LVCFMT_LEFT, 120);

    if (const std::vector<GFileEntry*>* files = GFileMan->GetFileTable())
    {
        int row = 0;
        for (const GFileEntry* file : *files)
        {
            char number[16];
            std::snprintf(number, sizeof number, "%d", row);
            m_FileList.InsertItem(row, number);
            // A file without a pack is marked: "a.txt" shows as "[d] a.txt" and its pack column
            // stays empty.
            m_FileList.SetItemText(row, 1, Cut(file->m_pPack ? "%s" : "[d] %s", file->m_Name.c_str()));
            if (file->m_pPack)
                m_FileList.SetItemText(row, 2, Cut("%s", file->m_pPack->GetName()));
            ++row;
        }
        // After the loop row equals the number of files: rows 0 to 2 give "Files: 3".
        char count[32];
        std::snprintf(count, sizeof count, "Files: %d", row);
        SetDlgItemText(IDC_FILE_COUNT, count);
    }

    for (int i = 0; i < GFileMan->GetPackCount(); ++i)
    {
        const GPack* pack = GFileMan->GetPack(i);
        // Packs without files get no node in the tree.
        if (!pack || !pack->GetFirstFile())
            continue;
        HTREEITEM root = m_PackTree.InsertItem(Cut("%s", pack->GetName()), TVI_ROOT, TVI_LAST);
        for (const GFileEntry* file = pack->GetFirstFile(); file; file = file->m_pNextInPack)
            m_PackTree.InsertItem(Cut("%s", file->m_Name.c_str()), root, TVI_LAST);
    }
    return TRUE;
}

// The file-system monitor shows the engine's file table and pack table as they are.
#include "app/dialogs/FileSystemDlg.h"
#include "engine/Engine.h"
#include "resources/resource.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/engine/EngineTestSupport.h"

#include <gtest/gtest.h>

namespace
{

// Checks that the monitor dialog copies the file manager's tables into its list and tree when it
// is created. The first test prepares packs and a loose file, creates the dialog and reads the
// controls back as plain strings, so a whole table is compared at once. The second prepares
// nothing and looks at what the dialog shows then.
class FileSystemDlgTest : public apptest::EditorFixture
{
protected:
    // The rows of the file list, each as "Nr|File|Pack".
    static std::vector<std::string> Rows(CListCtrl& list)
    {
        std::vector<std::string> rows;
        for (int i = 0; i < list.GetItemCount(); ++i)
            rows.push_back(std::string(list.GetItemText(i, 0)) + "|" + std::string(list.GetItemText(i, 1)) + "|" +
                           std::string(list.GetItemText(i, 2)));
        return rows;
    }
    // The tree as "pack: file, file" lines.
    static std::vector<std::string> Packs(CTreeCtrl& tree)
    {
        std::vector<std::string> packs;
        for (HTREEITEM pack = tree.GetRootItem(); pack; pack = tree.GetNextSiblingItem(pack))
        {
            std::string line = std::string(tree.GetItemText(pack)) + ":";
            // Two levels are read: packs are the root items and files their children. Without
            // children the line would be just the pack's name and a colon.
            for (HTREEITEM file = tree.GetChildItem(pack); file; file = tree.GetNextSiblingItem(file))
                line += " " + std::string(tree.GetItemText(file));
            packs.push_back(line);
        }
        return packs;
    }
};

TEST_F(FileSystemDlgTest, ListsEveryFileWithItsPackAndEveryPackWithItsFiles)
{
    WriteFile("../data/.keep", "");
    enginetest::WriteZip("../data/one.pak", {{"a.lua", "x"}, {"sub/b.lua", "y"}});
    enginetest::WriteZip("../data/two.pak", {{"empty/", ""}});
    WriteFile("loose.txt", "z");
    // The third argument is put before the names in the packs, so sub/b.lua in one.pak is listed
    // as ../data/scripts/sub/b.lua.
    GFileMan->RegisterPacks("../data/", "*.pak", "../data/scripts/");
    std::string data;
    // Reading the loose file enters it in the file table, after the two packed ones; this has to
    // happen before the dialog is created.
    ASSERT_TRUE(GFileMan->ReadFile("loose.txt", data));

    FileSystemDlg dialog;
    ASSERT_TRUE(dialog.Create(IDD_FILE_SYSTEM));
    EXPECT_EQ(Rows(dialog.m_FileList),
              (std::vector<std::string>{"0|../data/scripts/a.lua|../data/one.pak",
                                        "1|../data/scripts/sub/b.lua|../data/one.pak", "2|[d] loose.txt|"}));
    CString count;
    dialog.GetDlgItemText(IDC_FILE_COUNT, count);
    EXPECT_STREQ(count, "Files: 3");
    EXPECT_EQ(Packs(dialog.m_PackTree),
              std::vector<std::string>{"../data/one.pak: ../data/scripts/a.lua ../data/scripts/sub/b.lua"})
        << "an empty pack has no item";

    // Selecting changes nothing.
    dialog.m_PackTree.SelectItem(dialog.m_PackTree.GetRootItem());
    EXPECT_EQ(dialog.m_FileList.GetItemCount(), 3);
    dialog.DestroyWindow();
}

TEST_F(FileSystemDlgTest, WithoutAFileTableTheListStaysEmpty)
{
    FileSystemDlg dialog;
    ASSERT_TRUE(dialog.Create(IDD_FILE_SYSTEM));
    EXPECT_EQ(dialog.m_FileList.GetItemCount(), 0);
    CString count;
    dialog.GetDlgItemText(IDC_FILE_COUNT, count);
    // Without a table no number is put into the count, not even a 0.
    EXPECT_STREQ(count, "Files: XXXXX");
    LVCOLUMN column{};
    char text[16];
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.pszText = text;
    column.cchTextMax = sizeof text;
    std::vector<std::string> columns;
    // GetColumn fails past the last column and so ends the loop; text is filled anew on each pass,
    // and cx is the width in pixels.
    for (int i = 0; dialog.m_FileList.GetColumn(i, &column); ++i)
        columns.push_back(std::string(text) + "/" + std::to_string(column.cx));
    EXPECT_EQ(columns, (std::vector<std::string>{"Nr/40", "File/400", "Pack/120"}));
    dialog.DestroyWindow();
}

} // namespace

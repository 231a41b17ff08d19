// Documents, views and templates; the application's template list; the recent-file list.
#include "tests/support/platform/FrameTestSupport.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

using namespace frametest;

namespace
{

// Each test starts with a main frame and one template registered with the application. The
// application object, the main frame pointer and the event log used below are not declared here
// and come from FrameTest.
struct Documents : FrameTest
{
    CMultiDocTemplate* m_pTemplate = nullptr;

    void SetUp() override
    {
        // The base set-up runs before the main frame is made, because the members used below
        // belong to the base.
        FrameTest::SetUp();
        // A fatal failure here leaves SetUp at once with m_pTemplate still null, and GoogleTest
        // then skips the test body, so no test runs with a null template.
        ASSERT_NE(MakeMainFrame(), nullptr);
        m_pTemplate = new CMultiDocTemplate(IDR_SHEETTYPE, RUNTIME_CLASS(CSheetDoc), RUNTIME_CLASS(CTestChild),
                                            RUNTIME_CLASS(CSheetView));
        m_app.AddDocTemplate(m_pTemplate);
    }

    // Returns null for a document without views. GetNextView moves pos on by reference, but only
    // the first step is wanted. The cast is unchecked and holds because this template creates
    // CSheetView views only.
    static CSheetView* FirstView(CDocument* pDoc)
    {
        POSITION pos = pDoc->GetFirstViewPosition();
        return pos ? static_cast<CSheetView*>(pDoc->GetNextView(pos)) : nullptr;
    }

    std::string TempFile(const char* name, const std::string& bytes)
    {
        const std::string path = (std::filesystem::temp_directory_path() / name).string();
        // Binary mode keeps the bytes exactly as given. The stream is an unnamed temporary, so it
        // is flushed and closed at the end of this statement, before the caller opens the path.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
};

} // namespace

TEST_F(Documents, GetDocStringReadsEachPartOfTheTemplateString)
{
    const struct
    {
        CDocTemplate::DocStringIndex index;
        const char* expected;
    } cases[] = {
        {CDocTemplate::windowTitle, ""},
        {CDocTemplate::docName, "Sheet"},
        {CDocTemplate::fileNewName, "Spreadsheet"},
        {CDocTemplate::filterName, "Sheet Files (*.sht)"},
        {CDocTemplate::filterExt, ".sht"},
        {CDocTemplate::regFileTypeId, "Sheet.Document"},
        {CDocTemplate::regFileTypeName, "Sheet Document"},
    };
    for (const auto& c : cases)
    {
        // The string starts out filled so that a call which fails to clear it for an empty part
        // shows up in the comparison below.
        CString str = "stale";
        // The result says whether the part has any text: windowTitle yields FALSE with an empty
        // string, while docName yields TRUE with "Sheet".
        EXPECT_EQ(m_pTemplate->GetDocString(str, c.index), *c.expected != 0) << c.index;
        EXPECT_EQ(str, c.expected) << c.index;
    }
    CString str = "stale";
    // An index beyond the known parts behaves like an empty part: the result is FALSE and the old
    // text is cleared, not kept.
    EXPECT_FALSE(m_pTemplate->GetDocString(str, (CDocTemplate::DocStringIndex)42));
    EXPECT_EQ(str, "");
    // The template list holds it, once.
    m_app.AddDocTemplate(m_pTemplate);
    // SetUp had already added this template. GetNextDocTemplate advances pos, so a null pos after
    // a single step proves that the second add made no second entry.
    POSITION pos = m_app.GetFirstDocTemplatePosition();
    EXPECT_EQ(m_app.GetNextDocTemplate(pos), m_pTemplate);
    EXPECT_EQ(pos, nullptr);
    // No document has been opened yet, so the shared menu and the accelerator table do not depend
    // on a first document.
    EXPECT_NE(m_pTemplate->m_hMenuShared, nullptr);
    EXPECT_NE(m_pTemplate->m_hAccelTable, nullptr);
}

TEST_F(Documents, NewDocumentsGetNumberedTitlesAFrameAndAnInitialisedView)
{
    // A null path asks for a new, untitled document. Its title is the docName part, "Sheet",
    // followed by a running number.
    CDocument* pFirst = m_pTemplate->OpenDocumentFile(nullptr);
    CDocument* pSecond = m_pTemplate->OpenDocumentFile(nullptr);
    ASSERT_TRUE(pFirst && pSecond);
    EXPECT_EQ(pFirst->GetTitle(), "Sheet1");
    EXPECT_EQ(pSecond->GetTitle(), "Sheet2");
    EXPECT_EQ(pFirst->GetDocTemplate(), m_pTemplate);
    CSheetView* pView = FirstView(pSecond);
    ASSERT_NE(pView, nullptr);
    EXPECT_EQ(pView->GetDocument(), pSecond);
    EXPECT_EQ(pView->m_nUpdates, 1); // WM_INITIALUPDATE ran OnInitialUpdate, which runs OnUpdate
    CFrameWnd* pFrame = pView->GetParentFrame();
    ASSERT_NE(pFrame, nullptr);
    EXPECT_EQ(pFrame->GetActiveView(), pView);
    EXPECT_EQ(pFrame->GetActiveDocument(), pSecond);
    EXPECT_EQ(TextOf(pFrame->m_hWnd), "Sheet2");
    EXPECT_EQ(pView->GetTopLevelFrame(), m_pFrame);
    // The second document was opened last, so its child frame is the active one.
    EXPECT_EQ(m_pFrame->GetActiveFrame(), pFrame);
    EXPECT_EQ(m_pFrame->GetActiveDocument(), nullptr); // the MDI frame has no view of its own
    // Frame layout finds the main pane by this control ID, so a view with another ID would not be
    // stretched over the client area.
    EXPECT_EQ(::GetDlgCtrlID(pView->m_hWnd), AFX_IDW_PANE_FIRST);
    // The view fills its frame's client area, its edge inside.
    CRect client, view;
    // The client rectangle is in client coordinates and the window rectangle in screen
    // coordinates, so only the sizes can be compared, not the positions.
    pFrame->GetClientRect(&client);
    ::GetWindowRect(pView->m_hWnd, &view);
    EXPECT_EQ(view.Size(), client.Size());
}

TEST_F(Documents, UpdateAllViewsReachesEveryViewButTheSenderAndFramesAreNumbered)
{
    CDocument* pDoc = m_pTemplate->OpenDocumentFile(nullptr);
    ASSERT_NE(pDoc, nullptr);
    // A second frame on the same document (Window New).
    m_pFrame->SendMessage(WM_COMMAND, ID_WINDOW_NEW, 0);
    std::vector<CSheetView*> views;
    // GetNextView returns the view at pos and advances pos, which becomes null after the last view
    // and ends the loop.
    for (POSITION pos = pDoc->GetFirstViewPosition(); pos;)
        views.push_back(static_cast<CSheetView*>(pDoc->GetNextView(pos)));
    ASSERT_EQ(views.size(), 2u);
    EXPECT_EQ(TextOf(views[0]->GetParentFrame()->m_hWnd), "Sheet1:1");
    EXPECT_EQ(TextOf(views[1]->GetParentFrame()->m_hWnd), "Sheet1:2");
    // Both counters are already above zero from the initial updates, so the test compares against
    // these readings and not against fixed numbers.
    const int nBefore0 = views[0]->m_nUpdates, nBefore1 = views[1]->m_nUpdates;
    // The argument names the sender, which is taken to be up to date already: views[0] keeps its
    // count while views[1] gains exactly one.
    pDoc->UpdateAllViews(views[0]);
    EXPECT_EQ(views[0]->m_nUpdates, nBefore0);
    EXPECT_EQ(views[1]->m_nUpdates, nBefore1 + 1);
    // Closing one frame keeps the document; the other frame loses its number.
    views[1]->GetParentFrame()->SendMessage(WM_CLOSE);
    EXPECT_NE(m_pTemplate->GetFirstDocPosition(), nullptr);
    EXPECT_EQ(TextOf(views[0]->GetParentFrame()->m_hWnd), "Sheet1");
}

TEST_F(Documents, ClosingAModifiedDocumentAsksAndCancelKeepsItOpen)
{
    CDocument* pDoc = m_pTemplate->OpenDocumentFile(nullptr);
    ASSERT_NE(pDoc, nullptr);
    CFrameWnd* pFrame = FirstView(pDoc)->GetParentFrame();
    // The handle is kept apart from the frame object, because the object cannot be used once the
    // window is gone, while IsWindow can still be asked about the handle.
    const HWND hFrame = pFrame->m_hWnd;
    pDoc->SetModifiedFlag();
    EXPECT_TRUE(pDoc->IsModified());

    // The answer must be queued before WM_CLOSE is sent: SendMessage returns only after the close
    // has been handled, message box included.
    plat::interaction::PushMessageBoxAnswer(IDCANCEL);
    pFrame->SendMessage(WM_CLOSE);
    EXPECT_TRUE(::IsWindow(hFrame));
    auto records = plat::interaction::Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].text, "Save changes to Sheet1?");
    // The mask leaves just the button set, so an icon or default-button flag in the same value
    // does not affect the check.
    EXPECT_EQ(records[0].flags & MB_TYPEMASK, (UINT)MB_YESNOCANCEL);

    // Yes without a file name has nowhere to save: the document stays, modified.
    plat::interaction::PushMessageBoxAnswer(IDYES);
    pFrame->SendMessage(WM_CLOSE);
    EXPECT_TRUE(::IsWindow(hFrame));
    EXPECT_TRUE(pDoc->IsModified());

    // No closes the frame and deletes the document.
    Log().clear();
    // The log is emptied first so that the exact comparison below sees this close alone.
    plat::interaction::PushMessageBoxAnswer(IDNO);
    pFrame->SendMessage(WM_CLOSE);
    EXPECT_FALSE(::IsWindow(hFrame));
    // The order matters: deactivation and destruction come first and the document is deleted last,
    // so it outlives both. From here on pDoc and pFrame must not be used, which is why the last
    // checks go through the handle and the template.
    EXPECT_EQ(Log(), (std::vector<std::string>{"Sheet1: deactivate (to none, from Sheet1)", "Sheet1: destroy",
                                               "doc: deleted"}));
    EXPECT_EQ(m_pTemplate->GetFirstDocPosition(), nullptr);
}

TEST_F(Documents, ClosingTheMainFrameAsksForEveryModifiedDocument)
{
    CDocument* pFirst = m_pTemplate->OpenDocumentFile(nullptr);
    CDocument* pSecond = m_pTemplate->OpenDocumentFile(nullptr);
    ASSERT_TRUE(pFirst && pSecond);
    pFirst->SetModifiedFlag();
    pSecond->SetModifiedFlag();
    // Answers are taken in the order queued: No for the first document, then Cancel for the
    // second. A single Cancel is enough to keep the main frame open, even after an earlier No.
    plat::interaction::PushMessageBoxAnswer(IDNO);
    plat::interaction::PushMessageBoxAnswer(IDCANCEL);
    m_pFrame->SendMessage(WM_CLOSE);
    EXPECT_TRUE(::IsWindow(m_hFrame)); // the second answer cancelled
    // The cancelled close used up both earlier answers and left both documents modified, so two
    // new ones are needed.
    plat::interaction::PushMessageBoxAnswer(IDNO);
    plat::interaction::PushMessageBoxAnswer(IDNO);
    m_pFrame->SendMessage(WM_CLOSE);
    EXPECT_FALSE(::IsWindow(m_hFrame));
    // The frame's window has been destroyed, so the shared pointer is cleared for whatever runs
    // after the test body.
    m_pFrame = nullptr;
}

TEST_F(Documents, OpeningAFileReadsItAndABadFileOpensNothing)
{
    // A file the document wrote itself.
    CSheetDoc source;
    // This document lives on the stack, so the framework must not delete it when it is closed.
    source.m_bAutoDelete = FALSE;
    source.m_nValue = 42;
    const std::string path = (std::filesystem::temp_directory_path() / "frames_test_good.sht").string();
    ASSERT_TRUE(source.OnSaveDocument(path.c_str()));
    // This creates the recent-file list with room for four names. It has to come before the open
    // below, or there would be no list to record the path in.
    m_app.LoadStdProfileSettings(4);
    // Opening through the application picks the template by matching the file and also records the
    // path. The cast is valid because the one registered template makes CSheetDoc documents.
    auto* pDoc = static_cast<CSheetDoc*>(m_app.OpenDocumentFile(path.c_str()));
    ASSERT_NE(pDoc, nullptr);
    EXPECT_EQ(pDoc->m_nValue, 42);
    EXPECT_EQ(pDoc->GetTitle(), "frames_test_good.sht");
    EXPECT_FALSE(pDoc->IsModified());
    ASSERT_EQ(m_app.m_pRecentFileList->GetSize(), 4) << "the most entries kept";
    EXPECT_EQ((*m_app.m_pRecentFileList)[0], CString(path.c_str()));
    EXPECT_TRUE((*m_app.m_pRecentFileList)[1].IsEmpty());
    // Opening it again shows the same document.
    EXPECT_EQ(m_app.OpenDocumentFile(path.c_str()), pDoc);

    // Corrupt and missing files: a message, no document, no frame left behind.
    for (const std::string& bad : {TempFile("frames_test_bad.sht", "JUNK"), std::string("/nonexistent/x.sht")})
    {
        // Records are cleared in each round so that the count of one below belongs to this file
        // and not to the previous one.
        plat::interaction::ClearRecords();
        EXPECT_EQ(m_pTemplate->OpenDocumentFile(bad.c_str()), nullptr) << bad;
        ASSERT_EQ(plat::interaction::Records().size(), 1u) << bad;
        // The one document still counted is the good file opened above; a failed open adds nothing
        // to it.
        EXPECT_EQ(m_app.m_pDocManager->GetOpenDocumentCount(), 1) << bad;
    }
    std::remove(path.c_str());
}

TEST_F(FrameTest, RecentFileListKeepsTheNewestFirstWithoutDuplicates)
{
    // The last argument is the capacity. GetSize reports this 3 throughout, while m_arrNames holds
    // only the names actually present.
    CRecentFileList list(0, "Recent File List", "File%d", 3);
    list.Add("/data/one.sht");
    list.Add("/data/two.sht");
    // Names are matched without regard to case, and the newer spelling replaces the old one. The
    // list goes from two, one to ONE, two.
    list.Add("/data/ONE.sht"); // the same file: it moves up
    EXPECT_EQ(list.GetSize(), 3) << "the most entries kept, whatever it holds";
    EXPECT_EQ(list[0], "/data/ONE.sht");
    EXPECT_EQ(list[1], "/data/two.sht");
    EXPECT_EQ(list[2], "") << "an entry not yet used is empty";
    list.Add("/data/three.sht");
    // Before this call the list is three, ONE, two. Adding a fourth name to a capacity of three
    // pushes out two, the least recently used.
    list.Add("/data/four.sht"); // the oldest drops off
    ASSERT_EQ(list.m_arrNames.size(), 3u);
    EXPECT_EQ(list[0], "/data/four.sht");
    EXPECT_EQ(list[1], "/data/three.sht");
    EXPECT_EQ(list[2], "/data/ONE.sht");
    list.Remove(0);
    EXPECT_EQ(list[0], "/data/three.sht");
    list.Remove(7); // out of range: nothing
    EXPECT_EQ(list.m_arrNames.size(), 2u);
    EXPECT_EQ(list[2], "") << "the rest moved up";
    // Reading past the capacity is allowed and gives an empty string, just as for an unused slot.
    EXPECT_EQ(list[9], "");
}

TEST_F(FrameTest, RecentFileDisplayNamesAreShortenedFromTheFirstFolder)
{
    // The limits sit on the exact lengths. "c:\...\three\file.sht" has 21 characters, so it fits
    // 21, but at 20 another folder must go. The remaining "c:\...\file.sht" has 15, so a limit of
    // 14 leaves the bare file name. A bare name is never cut, even when it exceeds the limit. A
    // file in the current directory is shown by name alone, whatever the limit.
    const struct
    {
        const char* path;
        const char* curDir;
        int maxLen;
        const char* expected;
    } cases[] = {
        {"c:\\short\\a.sht", nullptr, 30, "c:\\short\\a.sht"},
        {"c:\\one\\two\\three\\file.sht", nullptr, 21, "c:\\...\\three\\file.sht"},
        {"c:\\one\\two\\three\\file.sht", nullptr, 20, "c:\\...\\file.sht"},
        {"c:\\one\\two\\three\\file.sht", nullptr, 14, "file.sht"},
        {"c:\\one\\two\\three\\averyveryverylongname.sht", nullptr, 10, "averyveryverylongname.sht"},
        {"/home/user/projects/level.sht", nullptr, 23, "/.../projects/level.sht"},
        {"/home/user/projects/level.sht", nullptr, 20, "/.../level.sht"},
        {"/home/user/projects/level.sht", "/home/user/projects", 10, "level.sht"},
    };
    for (const auto& c : cases)
    {
        CRecentFileList list(0, "Recent File List", "File%d", 4, c.maxLen);
        // The path goes straight into the array so that Add cannot alter its text before it is
        // shortened.
        list.m_arrNames.push_back(c.path);
        CString strName;
        // The directory length is passed separately, and strlen must not be given the null used
        // for "no current directory", hence the zero.
        ASSERT_TRUE(list.GetDisplayName(strName, 0, c.curDir, c.curDir ? (int)std::strlen(c.curDir) : 0)) << c.path;
        EXPECT_EQ(strName, c.expected) << c.path << " " << c.maxLen;
    }
}

TEST_F(FrameTest, RecentFilesPersistInTheProfileAndFillTheFileMenu)
{
    // The key is set before the first profile access, so that writing and reading use the same
    // place.
    m_app.SetRegistryKey("Vex Tests");
    {
        CRecentFileList list(0, "Recent File List", "File%d", 4);
        list.m_arrNames = {"/data/a.sht", "/data/b & c.sht"};
        list.WriteList();
    }
    // Entry names count from one while the array counts from zero: index 0 is stored as File1.
    EXPECT_EQ(m_app.GetProfileString("Recent File List", "File1"), "/data/a.sht");
    EXPECT_EQ(m_app.GetProfileString("Recent File List", "File2"), "/data/b & c.sht");
    // Unused slots are not written, so the default comes back.
    EXPECT_EQ(m_app.GetProfileString("Recent File List", "File3", "none"), "none");
    m_app.LoadStdProfileSettings(4);
    ASSERT_NE(m_app.m_pRecentFileList, nullptr);
    ASSERT_EQ(m_app.m_pRecentFileList->m_arrNames.size(), 2u);

    // The File menu's placeholder becomes the list.
    ASSERT_NE(MakeMainFrame(), nullptr);
    HMENU hFile = ::GetSubMenu(::GetMenu(m_hFrame), 0);
    // The placeholder is one item and the list has two names, so filling it in adds one item net.
    const int nBefore = ::GetMenuItemCount(hFile);
    m_pFrame->SendMessage(WM_INITMENUPOPUP, (WPARAM)hFile, MAKELPARAM(0, FALSE));
    ASSERT_EQ(::GetMenuItemCount(hFile), nBefore + 1);
    EXPECT_EQ(MenuText(hFile, 2), "&1 /data/a.sht");
    // The single ampersand marks the digit as the access key. The one inside the file name is
    // doubled so that the menu shows it as a plain character.
    EXPECT_EQ(MenuText(hFile, 3), "&2 /data/b && c.sht");
    // Command IDs follow the array index, so the second name answers to the base ID plus one.
    EXPECT_EQ(::GetMenuItemID(hFile, 3), (UINT)ID_FILE_MRU_FILE1 + 1);
    EXPECT_FALSE(::GetMenuState(hFile, ID_FILE_MRU_FILE1 + 1, MF_BYCOMMAND) & MF_GRAYED);
    // Choosing an entry that cannot be opened drops it from the list.
    m_pFrame->SendMessage(WM_COMMAND, ID_FILE_MRU_FILE1 + 1, 0);
    // The path /data/b & c.sht was only ever written to the profile, not created on disk, so
    // opening it fails and just the first name is left.
    EXPECT_EQ(m_app.m_pRecentFileList->m_arrNames.size(), 1u);
    EXPECT_TRUE((*m_app.m_pRecentFileList)[1].IsEmpty());
    // Exit (57665) is the application's: it closes the main window.
    m_pFrame->SendMessage(WM_COMMAND, ID_APP_EXIT, 0);
    EXPECT_FALSE(::IsWindow(m_hFrame));
    // Exit destroyed the main window, so the pointer may not be used after this.
    m_pFrame = nullptr;
    // Leaving the application writes the list back.
    m_app.ExitInstance();
    // The profile held a File2 entry from the start of the test. Writing the shortened list must
    // also remove it, or the dropped name would return at the next start.
    EXPECT_EQ(m_app.GetProfileString("Recent File List", "File2", "gone"), "gone");
}

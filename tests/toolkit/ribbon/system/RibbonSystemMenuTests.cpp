// The ribbon's application menu: the system button, the menu with its columns, bottom buttons and
// recent files, the pages opened from it, and how they look.
#include "tests/toolkit/ribbon/RibbonTestSupport.h"

#include "platform/framework/docview/RecentFileList.h"
#include "platform/win/UserTesting.h"
#include "tests/support/platform/GdiTestSupport.h"
#include "tests/support/platform/ReferenceImages.h"
#include "tests/support/toolkit/ImageSetTestSupport.h"
#include "toolkit/commandbars/controls/XTPControlPopup.h"
#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/common/XTPToolkitStartup.h"
#include "toolkit/common/images/XTPOffice2007Images.h"
#include "toolkit/ribbon/system/XTPRibbonSystemButton.h"
#include "toolkit/ribbon/system/XTPRibbonSystemPopupBarControls.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace ribbontest
{
namespace
{

// Builds application menus in real popup bars, lays them out, opens them or draws them on memory
// canvases, and compares control order, rectangles, hit tests and single pixels with worked-out
// values. The fixture makes the menus, pages and system button, and keeps the bars in one list
// that its teardown destroys and releases. Recent files become controls when a menu is laid out,
// so a test fills the name list first and reads the controls afterwards. The last part renders the
// whole open menu for comparison with a stored picture.
constexpr int kFirstFile = 0xE110;

// The recent-file list whose list the test gives.
class CTestRecentFileList : public CXTPRibbonControlSystemRecentFileList
{
public:
    // The pointer is kept, not owned: the list has to live as long as a menu holding this control
    // is still being laid out, because the names are read again at each opening.
    explicit CTestRecentFileList(CRecentFileList* pList) : m_pList(pList) {}
    CRecentFileList* GetRecentFileList() override { return m_pList; }

    CRecentFileList* m_pList;
};

// A bottom button of a fixed width.
class CFixedBottomButton : public CXTPRibbonControlSystemPopupBarButton
{
public:
    // The device context is ignored, so the width comes from the test and not from a font. The
    // height of 22 is what puts the expected rectangles between 25 and 3 pixels above the menu's
    // lower edge.
    explicit CFixedBottomButton(int cx) : m_cx(cx) {}
    CSize GetSize(CDC* /*pDC*/) override { return CSize(m_cx, 22); }

    int m_cx;
};

// "caption id temporary flags tooltip" of every control after the first nSkip, in order.
std::vector<std::string> Describe(CXTPCommandBar* pBar, int nSkip)
{
    // Ids are written relative to kFirstFile, so the first file reads as 0: "&1 x.lvl 0 temp 72
    // C:\a\x.lvl". A control without a tooltip still gets the separator, which is why expected
    // strings such as "Past 4 kept 0 " end in a space.
    std::vector<std::string> result;
    for (int i = nSkip; i < pBar->GetControlCount(); ++i)
    {
        CXTPControl* pControl = pBar->GetControl(i);
        result.push_back(std::string(pControl->GetCaption()) + " " + std::to_string(pControl->GetID() - kFirstFile) +
                         (pControl->IsTemporary() ? " temp " : " kept ") + std::to_string(pControl->GetFlags()) + " " +
                         std::string(pControl->GetTooltip()));
    }
    return result;
}

// The runs of ink (pixels of clr) along row y: [start, end) each.
std::vector<std::pair<int, int>> InkRuns(const gditest::Canvas& canvas, int y, COLORREF clr)
{
    // A pixel extends the last run if that run ends exactly at x, otherwise it starts a new one.
    // Ink at 7 to 11 and at 13 gives {7, 12} and {13, 14}. The colour has to match exactly, so
    // blended edge pixels would not count as ink.
    std::vector<std::pair<int, int>> runs;
    for (int x = 0; x < canvas.width(); ++x)
    {
        if (canvas.At(x, y) != clr)
            continue;
        if (!runs.empty() && runs.back().second == x)
            runs.back().second = x + 1;
        else
            runs.push_back({x, x + 1});
    }
    return runs;
}

// Fixture for menus with or without a ribbon: the ribbon is made when a test first asks for a
// system button. RenderOpenMenu is public because the registration at the end takes its address
// from outside the class.
class SystemMenu : public RibbonTest
{
public:
    // The reference picture: the open menu under the ribbon's corner, over the look image set in
    // the program's own fonts.
    HBITMAP RenderOpenMenu(const vextest::ReferenceCase& c);

protected:
    // The theme's font the fixed-metric face at -11: every character 6 wide, a solid block over
    // its first 5 columns and the rows 1 to 8 of its 11-pixel cell.
    static void UseFixedFace()
    {
        // Antialiasing is switched off because InkRuns compares whole colours. Text starting at x
        // = 7 then gives ink at [7, 12) for its first character and [13, 18) for its second, the
        // numbers the drawing tests are built on.
        LOGFONT lf = {};
        lf.lfHeight = -11;
        lf.lfQuality = NONANTIALIASED_QUALITY;
        lstrcpyn(lf.lfFaceName, _T("Vex Fixed Test"), LF_FACESIZE);
        XTPPaintManager()->SetFontIndirect(&lf);
    }

    void TearDown() override
    {
        // A menu that was laid out but not opened may have no window, hence the check before
        // destroying it. The window goes before the reference is given up, and the bars go before
        // the base teardown because they still refer to the command bars it set up.
        for (CXTPCommandBar* pBar : m_bars)
        {
            if (pBar->GetSafeHwnd())
                pBar->DestroyWindow();
            pBar->InternalRelease();
        }
        m_bars.clear();
        RibbonTest::TearDown();
    }

    // An empty application menu of the manager.
    CXTPRibbonSystemPopupBar* MakeMenu()
    {
        auto* pMenu = new CXTPRibbonSystemPopupBar;
        pMenu->SetCommandBars(CommandBars());
        // The list takes over the reference that new created, so a test must not release the menu
        // itself.
        m_bars.push_back(pMenu);
        return pMenu;
    }
    // Opens the menu at a point and closes it again: one layout as a user's opening makes it.
    static void OpenAndClose(CXTPPopupBar* pMenu)
    {
        // The tests that use this look at the controls after closing, so the file items made by
        // the opening have to outlast it.
        EXPECT_TRUE(pMenu->PopupWithExcludeRect(300, 300));
        pMenu->SetTrackingMode(FALSE);
    }
    static CXTPControl* AddCommand(CXTPCommandBar* pBar, int nId, LPCTSTR lpszCaption)
    {
        CXTPControl* pControl = pBar->GetControls()->Add(new CXTPControlButton, nId);
        pControl->SetCaption(lpszCaption);
        return pControl;
    }
    // The ribbon with a system button (box (0, 0, 46, 44)) that opens pMenu.
    CXTPRibbonControlSystemButton* MakeSystemButton(CXTPPopupBar* pMenu)
    {
        // A test that calls this several times gets the same ribbon each time. The button goes to
        // position 0 and is also stored as the ribbon's system button, which GetSystemButton and
        // the menu's drawing rely on. Its box is set by hand, so no ribbon layout is needed to
        // know where the menu will open.
        if (!m_pRibbon)
            MakeRibbon();
        auto* pButton = new CXTPRibbonControlSystemButton;
        m_pRibbon->GetControls()->Add(pButton, 9612, nullptr, 0);
        m_pRibbon->m_pControlSystemButton = pButton;
        pButton->SetCommandBar(pMenu);
        pButton->SetRect(CRect(0, 0, 46, 44));
        return pButton;
    }
    // The menu as it looks opened from a system button: three commands, a page, the recent files
    // and two bottom buttons.
    CXTPRibbonSystemPopupBar* OpenFullMenu()
    {
        // The order of the additions matters: Print must stay at index 2, where the page test
        // fetches it, and the list comes after Close so that the four commands form the first
        // column. The page is attached to its popup before the menu opens.
        CXTPRibbonSystemPopupBar* pMenu = MakeMenu();
        AddCommand(pMenu, 100, _T("&New"));
        AddCommand(pMenu, 101, _T("&Open..."));
        auto* pPrint = static_cast<CXTPControlPopup*>(pMenu->GetControls()->Add(new CXTPControlPopup, 102));
        pPrint->SetCaption(_T("&Print"));
        pPrint->SetCommandBar(MakePage());
        AddCommand(pMenu, 103, _T("&Close"));
        CXTPControl* pList = pMenu->GetControls()->Add(new CTestRecentFileList(&m_files), 0);
        pList->SetCaption(_T("Recent Levels"));
        // The names are set before the menu opens, since the opening turns them into items. The
        // ampersand in the second one must show as a character and not underline the letter after
        // it.
        m_files.m_arrNames = {_T("C:\\levels\\canyon.lvl"), _T("C:\\levels\\b&c.lvl"), _T("D:\\work\\docks.lvl")};
        for (LPCTSTR lpszCaption : {_T("Edit&or Options"), _T("E&xit Editor")})
        {
            CXTPControl* pButton = pMenu->GetControls()->Add(new CXTPRibbonControlSystemPopupBarButton, 110);
            pButton->SetCaption(lpszCaption);
            pButton->SetStyle(xtpButtonCaption);
        }
        // No handler enables them: they keep their own state.
        for (int i = 0; i < pMenu->GetControlCount(); ++i)
            pMenu->GetControl(i)->SetFlags(pMenu->GetControl(i)->GetFlags() | xtpFlagManualUpdate);
        CXTPRibbonControlSystemButton* pButton = MakeSystemButton(pMenu);
        // The menu stays open when this returns: callers read its window rectangle and hit-test
        // it. TearDown destroys the window.
        EXPECT_TRUE(pMenu->Popup(pButton));
        return pMenu;
    }
    CXTPRibbonSystemPopupBarPage* MakePage()
    {
        // The page goes into m_bars like the menus, so it is destroyed and released with them
        // although a popup control opens it.
        auto* pPage = new CXTPRibbonSystemPopupBarPage;
        pPage->SetCommandBars(CommandBars());
        AddCommand(pPage, 120, _T("Print &Preview"));
        m_bars.push_back(pPage);
        return pPage;
    }

    // Bars whose reference the fixture holds. One made with CXTPPopupBar::CreatePopupBar has to be
    // added by the test itself, or nothing here destroys and releases it.
    std::vector<CXTPCommandBar*> m_bars;
    // A member and not a local, so it outlives the menus that point to it. Its size of 4 sets the
    // id range of the file items, first to first + 3, however many names are filled in.
    CRecentFileList m_files{0, _T("Recent File List"), _T("File%d"), 4};
};

TEST_F(SystemMenu, ItsClassesAreInTheTableCreatableAndCloneIntoTheirOwnClass)
{
    int nCount = 0;
    const LPCSTR* pNames = XTPToolkitClassNames(&nCount);
    const std::vector<std::string> table(pNames, pNames + nCount);
    for (const char* name : {"CXTPRibbonControlSystemButton", "CXTPRibbonSystemPopupBar",
                             "CXTPRibbonControlSystemPopupBarButton", "CXTPRibbonControlSystemPopupBarListItem",
                             "CXTPRibbonControlSystemPopupBarListCaption", "CXTPRibbonControlSystemRecentFileList",
                             "CXTPRibbonSystemPopupBarPage", "CXTPRibbonControlSystemRecentFileListControlFileItem"})
    {
        SCOPED_TRACE(name);
        const bool bInTable = std::find(table.begin(), table.end(), name) != table.end();
        // The file item is created by the list only: it has a class but no place in the table.
        EXPECT_EQ(bInTable, std::string(name) != "CXTPRibbonControlSystemRecentFileListControlFileItem");
        // The lookup is by name among the registered runtime classes, so it must also find the
        // file item, which the table leaves out.
        CRuntimeClass* pClass = CRuntimeClass::FromName(name);
        ASSERT_NE(pClass, nullptr);
        if (bInTable)
        {
            EXPECT_EQ(pClass->m_wSchema, VERSIONABLE_SCHEMA | XTP_SCHEMA_CURRENT);
        }
        CObject* pObject = pClass->CreateObject();
        ASSERT_NE(pObject, nullptr);
        CCmdTarget* pClone = nullptr;
        // Controls and bars have no common Clone to call, so the object is sorted by a cast first.
        // For a control the caption and flags must carry over, for a bar the borders.
        if (auto* pControl = dynamic_cast<CXTPControl*>(pObject))
        {
            pControl->SetCaption(_T("&1 level.lvl"));
            pClone = pControl->Clone();
            EXPECT_EQ(static_cast<CXTPControl*>(pClone)->GetCaption(), CString(_T("&1 level.lvl")));
            EXPECT_EQ(static_cast<CXTPControl*>(pClone)->GetFlags(), pControl->GetFlags());
        }
        else
        {
            pClone = static_cast<CXTPCommandBar*>(pObject)->Clone();
            EXPECT_EQ(static_cast<CXTPCommandBar*>(pClone)->GetBorders(),
                      static_cast<CXTPCommandBar*>(pObject)->GetBorders());
        }
        ASSERT_NE(pClone, nullptr);
        // A class that inherited Clone without making its own kind would return a base object.
        // Comparing the runtime classes catches that, where caption and flags alone would still
        // agree.
        EXPECT_EQ(pClone->GetRuntimeClass(), pClass);
        pClone->InternalRelease();
        static_cast<CCmdTarget*>(pObject)->InternalRelease();
    }

    // What the classes are made with, and a list item's own fields in its copy.
    EXPECT_EQ(CXTPRibbonSystemPopupBar().GetBorders(), CRect(6, 18, 6, 29));
    EXPECT_FALSE(CXTPRibbonSystemPopupBar().GetShowGripper());
    EXPECT_EQ(CXTPRibbonControlSystemButton().GetFlags(), 24u);
    EXPECT_EQ(CXTPRibbonControlSystemPopupBarListCaption().GetFlags(), 0x9Au);
    EXPECT_EQ(CXTPRibbonControlSystemRecentFileList().GetSize(nullptr), CSize(300, 27));
    // A size of 280 by 24 differs from the list item's default of 300 by 21, so a copy that lost
    // the field and fell back to the default would be noticed.
    CXTPRibbonControlSystemRecentFileList::CControlFileItem file;
    file.SetItemSize(CSize(280, 24));
    EXPECT_TRUE(file.IsFileItem());
    EXPECT_FALSE(CXTPRibbonControlSystemPopupBarListItem().IsFileItem());
    EXPECT_EQ(CXTPRibbonControlSystemPopupBarListItem().GetSize(nullptr), CSize(300, 21));
    CXTPControl* pFileClone = file.Clone();
    EXPECT_EQ(pFileClone->GetSize(nullptr), CSize(280, 24));
    EXPECT_TRUE(static_cast<CXTPRibbonControlSystemPopupBarListItem*>(pFileClone)->IsFileItem());
    pFileClone->InternalRelease();
}

TEST_F(SystemMenu, RecentFilesAreListedAfterTheListUntilTheFirstEmptyName)
{
    struct Case
    {
        const char* name;
        std::vector<CString> files;
        int nSize;
        std::vector<std::string> items; // "caption id-from-first temp|kept flags tooltip"
    };
    // In the first case the fourth name fits the list's size of 4 but comes after an empty one, so
    // two items are expected. The caption shows the file name with its ampersand doubled,
    // "b&&c.lvl", while the tooltip keeps the full path unchanged. In "&10" the ampersand stands
    // before the 1.
    const Case cases[] = {
        {"two files, then an empty name",
         {_T("C:\\a\\x.lvl"), _T("C:\\b&c.lvl"), _T(""), _T("C:\\d\\y.lvl")},
         4,
         {"&1 x.lvl 0 temp 72 C:\\a\\x.lvl", "&2 b&&c.lvl 1 temp 72 C:\\b&c.lvl"}},
        {"no files: the list caption alone", {}, 4, {}},
        {"the tenth file is numbered &10",
         {_T("/l/1.lvl"), _T("/l/2.lvl"), _T("/l/3.lvl"), _T("/l/4.lvl"), _T("/l/5.lvl"), _T("/l/6.lvl"),
          _T("/l/7.lvl"), _T("/l/8.lvl"), _T("/l/9.lvl"), _T("/l/ten.lvl")},
         10,
         {"&1 1.lvl 0 temp 72 /l/1.lvl", "&2 2.lvl 1 temp 72 /l/2.lvl", "&3 3.lvl 2 temp 72 /l/3.lvl",
          "&4 4.lvl 3 temp 72 /l/4.lvl", "&5 5.lvl 4 temp 72 /l/5.lvl", "&6 6.lvl 5 temp 72 /l/6.lvl",
          "&7 7.lvl 6 temp 72 /l/7.lvl", "&8 8.lvl 7 temp 72 /l/8.lvl", "&9 9.lvl 8 temp 72 /l/9.lvl",
          "&10 ten.lvl 9 temp 72 /l/ten.lvl"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CRecentFileList files(0, _T("Recent File List"), _T("File%d"), c.nSize);
        files.m_arrNames = c.files;
        CXTPRibbonSystemPopupBar* pMenu = MakeMenu();
        AddCommand(pMenu, 100, _T("&New"));
        // The menu now holds the command and the list at indexes 0 and 1, hence the skip of 2
        // below: everything after them comes from the file names.
        pMenu->GetControls()->Add(new CTestRecentFileList(&files), 0);
        OpenAndClose(pMenu);
        EXPECT_EQ(Describe(pMenu, 2), c.items);
        // Each opening replaces them.
        OpenAndClose(pMenu);
        EXPECT_EQ(Describe(pMenu, 2), c.items);
        // The downcast gives null for another class, so a plain button with the right caption and
        // id would still fail.
        for (int i = 2; i < pMenu->GetControlCount(); ++i)
            EXPECT_TRUE(DYNAMIC_DOWNCAST(CXTPRibbonControlSystemRecentFileListControlFileItem, pMenu->GetControl(i)));
    }
}

TEST_F(SystemMenu, OnlyTheListsOwnItemsAreReplacedAndCustomisingShowsNone)
{
    struct After
    {
        // With a list of four the file items own offsets 0 to 3. Offset 4 lies just outside and
        // offset 1 inside, so the cases separate the two conditions for removal: a temporary
        // control outside the range stays, and so does a lasting one inside it.
        int nId; // from the first file's
        BOOL bTemporary;
        LPCTSTR lpszCaption;
    };
    struct Case
    {
        const char* name;
        std::vector<After> after; // placed after the list before the first layout
        std::vector<std::string> items;
    };
    // One file of a list of four: its ids are first to first + 3.
    const Case cases[] = {
        {"a user's command one past the list's ids",
         {{4, FALSE, _T("Past")}},
         {"&1 x.lvl 0 temp 72 C:\\a\\x.lvl", "Past 4 kept 0 "}},
        {"a temporary control one past the list's ids",
         {{4, TRUE, _T("Past")}, {9, FALSE, _T("Other")}},
         {"&1 x.lvl 0 temp 72 C:\\a\\x.lvl", "Past 4 temp 0 ", "Other 9 kept 0 "}},
        {"a user's command of a file's id",
         {{1, FALSE, _T("Own")}},
         {"&1 x.lvl 0 temp 72 C:\\a\\x.lvl", "Own 1 kept 0 "}},
    };
    m_files.m_arrNames = {_T("C:\\a\\x.lvl")};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CXTPRibbonSystemPopupBar* pMenu = MakeMenu();
        CXTPControl* pList = pMenu->GetControls()->Add(new CTestRecentFileList(&m_files), 0);
        for (const After& a : c.after)
            pMenu->GetControls()
                ->Add(new CXTPControlButton, kFirstFile + a.nId, nullptr, -1, a.bTemporary)
                ->SetCaption(a.lpszCaption);
        // Three openings, because a wrong removal or a leftover item may show only once items from
        // an earlier opening exist. The file item must also stay directly after the list, ahead of
        // the test's own controls.
        for (int nOpening = 0; nOpening < 3; ++nOpening)
            OpenAndClose(pMenu);
        EXPECT_EQ(Describe(pMenu, 1), c.items);

        // Customising: the list shows, enabled, without items.
        pList->SetVisible(FALSE);
        // Hidden and disabled beforehand, so that the checks below prove that the opening itself
        // brought the list back.
        pList->SetEnabled(FALSE);
        // The list stays in place (flag 0x10): it is customised in the designer only.
        CommandBars()->SetDesignerMode(TRUE);
        OpenAndClose(pMenu);
        // The mode is switched off before the checks, so the next case starts with normal openings
        // again.
        CommandBars()->SetDesignerMode(FALSE);
        EXPECT_EQ(pList->GetHideFlags(), (DWORD)xtpNoHide);
        EXPECT_TRUE(pList->GetEnabled());
        // The first expected string is the file's item, so the rest, from begin() + 1, is what
        // must remain: the test's own controls, the temporary one among them.
        EXPECT_EQ(Describe(pMenu, 1), std::vector<std::string>(c.items.begin() + 1, c.items.end()));
    }
}

TEST_F(SystemMenu, TheListStartsASecondColumnMarkedWrappedAndFilledWithTheListBackground)
{
    CXTPRibbonSystemPopupBar* pMenu = MakeMenu();
    for (int i = 0; i < 3; ++i)
        AddCommand(pMenu, 100 + i, _T("Command"));
    m_files.m_arrNames = {_T("C:\\a\\x.lvl"), _T("C:\\a\\y.lvl")};
    pMenu->GetControls()->Add(new CTestRecentFileList(&m_files), 0);
    // The layout adds the two file items, which makes six controls: three commands, the list at
    // index 3 and the files at 4 and 5. The wrap mark is expected on the list alone.
    const CSize sz = pMenu->CalcDynamicLayout(0, 0);
    std::vector<int> wrapped;
    for (int i = 0; i < pMenu->GetControlCount(); ++i)
        wrapped.push_back(pMenu->GetControl(i)->GetWrap());
    EXPECT_EQ(wrapped, (std::vector<int>{0, 0, 0, 1, 0, 0}));
    const CRect rcFirst = pMenu->GetControl(0)->GetRowRect();
    // The second column's row holds the list caption and its files: 27 + 2 * 21 = 69 pixels from
    // the top border of 18 down to 87. With the bottom border of 29 the menu is 116 high.
    const CRect rcSecond = pMenu->GetControl(3)->GetRowRect();
    EXPECT_EQ(rcFirst.left, 6);
    EXPECT_EQ(rcSecond.left, rcFirst.right);
    EXPECT_EQ(rcSecond.right, rcFirst.right + 300);
    EXPECT_EQ(rcSecond.top, 18);
    EXPECT_EQ(rcSecond.bottom, 18 + 27 + 2 * 21);
    EXPECT_EQ(sz, CSize(rcSecond.right + 6, rcSecond.bottom + 29));

    // A one-column layout clears the mark again.
    pMenu->GetControl(3)->SetFlags(0);
    pMenu->CalcDynamicLayout(0, 0);
    EXPECT_FALSE(pMenu->GetControl(3)->GetWrap());
    // This brings the second column back after the one-column check. The rectangles taken from the
    // first layout are used again below, so the controls must end up where they were.
    pMenu->GetControl(3)->SetFlags(0x9A);
    pMenu->CalcDynamicLayout(0, 0);

    // The fill: the menu's picture, the second column's row in the list background.
    ASSERT_TRUE(cbtest::CreateBarWindow(*pMenu, CRect(CPoint(300, 300), sz)));
    CXTPRibbonTheme* pTheme = dynamic_cast<CXTPRibbonTheme*>(XTPPaintManager());
    ASSERT_NE(pTheme, nullptr);
    // The fill paints the background without the controls, so even the middle of the command
    // column shows the bare picture.
    gditest::Canvas canvas(sz.cx, sz.cy);
    pMenu->FillCommandBar(CDC::FromHandle(canvas.dc()));
    using imageset::Piece;
    const COLORREF clrList = pTheme->GetImageColor(_T("Ribbon"), _T("RecentFileListBackground"));
    ASSERT_NE(clrList, (COLORREF)-1);
    EXPECT_EQ(canvas.At(rcSecond.left, rcSecond.top), clrList);
    // The right and bottom edges of a CRect lie outside it, so the last pixel of the row is one
    // less in each direction. Testing two opposite corners shows that the fill covers the whole
    // row.
    EXPECT_EQ(canvas.At(rcSecond.right - 1, rcSecond.bottom - 1), clrList);
    EXPECT_EQ(canvas.At(rcFirst.CenterPoint().x, rcFirst.CenterPoint().y),
              tktest::CodedPiece("RIBBONSYSTEMMENU", 0, Piece::Centre));
    // The samples are taken inside the borders: 10 pixels up from the lower edge lies in the
    // bottom border of 29, and row 5 lies in the top border of 18.
    EXPECT_EQ(canvas.At(sz.cx / 2, sz.cy - 10), tktest::CodedPiece("RIBBONSYSTEMMENU", 0, Piece::Bottom));
    EXPECT_EQ(canvas.At(sz.cx / 2, 5), tktest::CodedPiece("RIBBONSYSTEMMENU", 0, Piece::Top));
}

TEST_F(SystemMenu, BottomButtonsLieInTheBottomBorderFromTheRight)
{
    struct Case
    {
        const char* name;
        std::vector<int> widths;
        std::vector<CRect> rects; // relative to the menu's size: (x - W, y - H)
    };
    // The last button ends 5 pixels from the right edge, and there are 6 pixels between
    // neighbours. For widths 60 and 40 the second spans -45 to -5; the first ends at -45 - 6 = -51
    // and starts at -51 - 60 = -111. So the order of adding is the order from left to right.
    const Case cases[] = {
        {"60 then 40 wide", {60, 40}, {CRect(-111, -25, -51, -3), CRect(-45, -25, -5, -3)}},
        {"one", {30}, {CRect(-35, -25, -5, -3)}},
        {"three", {10, 20, 30}, {CRect(-77, -25, -67, -3), CRect(-61, -25, -41, -3), CRect(-35, -25, -5, -3)}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CXTPRibbonSystemPopupBar* pMenu = MakeMenu();
        AddCommand(pMenu, 100, _T("&New"));
        // Measured before any bottom button exists, as the size to compare with once they are
        // added.
        const CSize szAlone = pMenu->CalcDynamicLayout(0, 0);
        std::vector<CXTPControl*> buttons;
        for (int cx : c.widths)
            buttons.push_back(pMenu->GetControls()->Add(new CFixedBottomButton(cx), 110));
        const CSize sz = pMenu->CalcDynamicLayout(0, 0);
        // They take no room in the columns.
        EXPECT_EQ(sz, szAlone);
        for (size_t i = 0; i < buttons.size(); ++i)
        {
            EXPECT_EQ(buttons[i]->GetRect(), c.rects[i] + CPoint(sz.cx, sz.cy)) << i;
            EXPECT_TRUE(buttons[i]->IsVisible()) << i;
        }
    }

    // A real one measures as a tool-bar button and has its own face on the menu only.
    CXTPRibbonSystemPopupBar* pMenu = MakeMenu();
    auto* pButton = static_cast<CXTPRibbonControlSystemPopupBarButton*>(
        pMenu->GetControls()->Add(new CXTPRibbonControlSystemPopupBarButton, 110));
    pButton->SetCaption(_T("E&xit"));
    pButton->SetStyle(xtpButtonCaption);
    EXPECT_TRUE(pButton->HasOwnButtonFace());
    EXPECT_EQ(pButton->GetButtonSize(), CSize(22, 22));
    EXPECT_EQ(pButton->GetIconSize(), CSize(16, 16));
    gditest::Canvas canvas(4, 4);
    CDC* pDC = CDC::FromHandle(canvas.dc());
    EXPECT_EQ(pButton->GetSize(pDC), XTPPaintManager()->DrawToolBarControl(pDC, pButton, FALSE));
    // The same button class on an ordinary popup bar: the answer must depend on the bar that holds
    // the button, not on its class.
    CXTPPopupBar* pPlain = CXTPPopupBar::CreatePopupBar(CommandBars());
    m_bars.push_back(pPlain);
    CXTPControl* pElsewhere = pPlain->GetControls()->Add(new CXTPRibbonControlSystemPopupBarButton, 110);
    EXPECT_FALSE(pElsewhere->HasOwnButtonFace());
}

TEST_F(SystemMenu, TheMenuOpensOverTheSystemButtonOnlyWhenTheRibbonShowsItsCaption)
{
    struct Case
    {
        const char* name;
        BOOL bShowCaption;
        BOOL bSystemMenu; // the button opens a CXTPRibbonSystemPopupBar (else a plain popup bar)
        CRect rcExpected;
    };
    // With a caption the box given to the menu ends at 44 - 18 = 26, so the menu's top border lies
    // over the lower 18 rows of the button. Without a caption, or for an ordinary popup, the box
    // is left as it is and the popup keeps clear of the whole button.
    const Case cases[] = {
        {"caption shown", TRUE, TRUE, CRect(0, 0, 46, 26)},
        {"no caption", FALSE, TRUE, CRect(0, 0, 46, 44)},
        {"a plain popup", TRUE, FALSE, CRect(0, 0, 46, 44)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CXTPPopupBar* pBar = c.bSystemMenu ? MakeMenu() : CXTPPopupBar::CreatePopupBar(CommandBars());
        if (!c.bSystemMenu)
            m_bars.push_back(pBar);
        CXTPRibbonControlSystemButton* pButton = MakeSystemButton(pBar);
        m_pRibbon->m_bShowCaption = c.bShowCaption;
        // The rectangle is changed in place, so each case starts from a fresh copy of the button's
        // box.
        CRect rc = pButton->GetRect();
        pButton->AdjustExcludeRect(rc, FALSE);
        EXPECT_EQ(rc, c.rcExpected);
        // The ribbon is shared by the cases, so each button is taken off before the next one is
        // put in its place.
        m_pRibbon->GetControls()->Remove(pButton);
    }
}

TEST_F(SystemMenu, TheButtonDrawnOverTheMenuTakesTheClicksThere)
{
    CXTPRibbonSystemPopupBar* pMenu = OpenFullMenu();
    CRect rcMenu;
    pMenu->GetWindowRect(&rcMenu);
    // The ribbon's window is at (10, 20): the button's bottom 44 less the 18 of overlap.
    EXPECT_EQ(rcMenu.TopLeft(), CPoint(10, 20 + 44 - 18));
    // On the screen the button spans x 10 to 55 and y 20 to 63, and the menu starts at y 46. The
    // shared area is therefore x 10 to 55, y 46 to 63, and the points lie inside it, on its last
    // row and corner, and one pixel beyond it to the right and below.
    struct Case
    {
        CPoint pt; // on the screen
        LRESULT nHit;
        bool bRibbonWindow;
    };
    const Case cases[] = {
        {CPoint(30, 50), HTTRANSPARENT, true},  // over the button
        {CPoint(45, 63), HTTRANSPARENT, true},  // its bottom row (left of the frame behind)
        {CPoint(55, 63), HTTRANSPARENT, false}, // its bottom-right pixel, over the frame
        {CPoint(56, 50), HTCLIENT, false},      // right of it
        {CPoint(30, 64), HTCLIENT, false},      // below it
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.pt.x << "," << c.pt.y);
        // HTTRANSPARENT makes Windows go on to the window beneath in the same thread. The message
        // checks the menu's own answer, and WindowFromPoint then checks which window really
        // receives the point.
        EXPECT_EQ(pMenu->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(c.pt.x, c.pt.y)), c.nHit);
        EXPECT_EQ(::WindowFromPoint(c.pt) == m_pRibbon->GetSafeHwnd(), c.bRibbonWindow);
    }

    // What shows there is the button, drawn as on the ribbon.
    CXTPRibbonTheme* pTheme = dynamic_cast<CXTPRibbonTheme*>(XTPPaintManager());
    gditest::Canvas menu(rcMenu.Width(), rcMenu.Height());
    pMenu->FillCommandBar(CDC::FromHandle(menu.dc()));
    gditest::Canvas ribbon(60, 60);
    pTheme->DrawRibbonSystemButton(CDC::FromHandle(ribbon.dc()), m_pRibbon->GetSystemButton());
    for (const CPoint pt : {CPoint(23, 30), CPoint(10, 40), CPoint(30, 41)})
    {
        SCOPED_TRACE(testing::Message() << pt.x << "," << pt.y);
        // The menu's top lies 44 - 18 = 26 rows below the ribbon's, and their left edges agree, so
        // (23, 30) on the ribbon is (23, 4) on the menu. All three points fall in the top border.
        // The second comparison rules out that the menu's own picture happened to match.
        EXPECT_EQ(menu.At(pt.x, pt.y - 26), ribbon.At(pt.x, pt.y));
        EXPECT_NE(menu.At(pt.x, pt.y - 26), tktest::CodedPiece("RIBBONSYSTEMMENU", 0, imageset::Piece::Top));
    }
}

TEST_F(SystemMenu, APageCoversTheSecondColumnInsideTheMenusContent)
{
    CXTPRibbonSystemPopupBar* pMenu = OpenFullMenu();
    CRect rcMenu;
    pMenu->GetWindowRect(&rcMenu);
    auto* pPrint = static_cast<CXTPControlPopup*>(pMenu->GetControl(2));
    auto* pPage = static_cast<CXTPRibbonSystemPopupBarPage*>(pPrint->GetCommandBar());
    // The page finds the bar it was opened from through this control, so it must be set before the
    // rectangle is adjusted. The end of the test changes it to a control on another bar and gets a
    // different result.
    pPage->SetControlPopup(pPrint);
    CRect rc = pPrint->GetRect();
    const CRect rcControl = rc;
    // The top moves to one pixel below the menu's top border and the right edge moves out by one;
    // left and bottom stay. The page thus opens beside the command but level with the start of the
    // columns, not with the command's own row.
    pPage->AdjustExcludeRect(rc, TRUE);
    EXPECT_EQ(rc, CRect(rcControl.left, 18 + 1, rcControl.right + 1, rcControl.bottom));

    ASSERT_TRUE(pPrint->OnSetPopup(TRUE));
    CRect rcPage;
    pPage->GetWindowRect(&rcPage);
    EXPECT_EQ(rcPage.TopLeft(), rcMenu.TopLeft() + CPoint(rcControl.right + 1, 19));
    // The page starts 19 pixels down and is 18 + 29 + 2 = 49 shorter than the menu, so it ends 30
    // pixels above the menu's lower edge: one pixel inside the content at top and bottom.
    EXPECT_EQ(rcPage.Height(), rcMenu.Height() - 18 - 29 - 2);
    pPrint->OnSetPopup(FALSE);

    // Opened from another bar it places itself as any popup.
    CXTPPopupBar* pPlain = CXTPPopupBar::CreatePopupBar(CommandBars());
    m_bars.push_back(pPlain);
    auto* pOther = static_cast<CXTPControlPopup*>(pPlain->GetControls()->Add(new CXTPControlPopup, 130));
    pOther->SetCommandBar(pPage);
    pPage->SetControlPopup(pOther);
    rc = CRect(0, 40, 100, 62);
    pPage->AdjustExcludeRect(rc, TRUE);
    EXPECT_EQ(rc, CRect(0, 40, 100, 62));
}

TEST_F(SystemMenu, ADoubleClickClosesTheFrameOrRunsTheCommandInAChildFrame)
{
    // A top-level frame: the popups close and the frame is asked to close.
    CXTPRibbonSystemPopupBar* pMenu = OpenFullMenu();
    std::vector<WPARAM> sysCommands;
    // The hook records the system command and reports it as handled, so the frame is not really
    // closed and the test can go on using it. Other messages return FALSE and take their normal
    // course.
    m_pHost->Frame()->m_onMessage = [&](UINT message, WPARAM wParam, LPARAM, LRESULT* pResult)
    {
        if (message != WM_SYSCOMMAND)
            return FALSE;
        sysCommands.push_back(wParam);
        *pResult = 0;
        return TRUE;
    };
    CXTPControl* pButton = m_pRibbon->GetSystemButton();
    EXPECT_TRUE(pButton->OnLButtonDblClk(CPoint(20, 20)));
    // The queue is emptied before the checks, so a command that was posted rather than sent has
    // arrived.
    plat::PumpMessages();
    EXPECT_EQ(sysCommands, std::vector<WPARAM>{0xF063});
    EXPECT_FALSE(pMenu->IsTrackingMode());
    // The hook holds a reference to a local vector, so it is removed before that vector goes out
    // of scope and before the second half sends the frame more messages.
    m_pHost->Frame()->m_onMessage = nullptr;

    // A ribbon in a child window: the button's command runs.
    cbtest::CRecordingSite child;
    ASSERT_TRUE(child.CreateEx(0, AfxRegisterWndClass(0), "child", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200),
                               m_pHost->Frame(), 1));
    auto* pChildRibbon = new CTestRibbonBar;
    pChildRibbon->SetSite(&child);
    ASSERT_TRUE(cbtest::CreateBarWindow(*pChildRibbon, CRect(700, 20, 1000, 170)));
    CXTPControl* pChildButton = pChildRibbon->GetControls()->Add(new CXTPRibbonControlSystemButton, 9612, nullptr, 0);
    pChildButton->OnLButtonDblClk(CPoint(5, 5));
    plat::PumpMessages();
    // The log may hold other entries as well, so the command is searched for and not expected at a
    // fixed place.
    EXPECT_NE(std::find(child.m_log.begin(), child.m_log.end(), "command 9612"), child.m_log.end());
    // The ribbon has the child window as its site, so it is destroyed and released while that
    // window still exists.
    pChildRibbon->DestroyBar();
    pChildRibbon->InternalRelease();
    child.DestroyWindow();
}

TEST_F(SystemMenu, AListItemShowsItsNumberInAColumnOfItsOwn)
{
    UseFixedFace();
    struct Case
    {
        const char* name;
        LPCTSTR lpszCaption;
        std::vector<std::pair<int, int>> runs; // of ink along the middle row
    };
    // The 60 blanks leave no ink, and the y would start at 20 + 61 * 6 = 386, far past the item's
    // width of 300. What shows after the x is therefore the ellipsis alone. The strings are named
    // locals because the cases keep pointers into them.
    const std::string strFar = "&1 x" + std::string(60, ' ') + "y";
    const std::string strFarTen = "&10 x" + std::string(60, ' ') + "y";
    // Text starts at 7. In the split form the name starts at 7 + 6 + 7 = 20: one digit cell and
    // the gap. With "&10 ab" the caption is drawn in one piece, so the a follows two digits and a
    // blank at 7 + 3 * 6 = 25.
    const Case cases[] = {
        {"split: the digit, then the name after a column of \"0\" + 7", _T("&1 ab"), {{7, 12}, {20, 25}, {26, 31}}},
        {"whole past 9", _T("&10 ab"), {{7, 12}, {13, 18}, {25, 30}, {31, 36}}},
        {"no number", _T("ab"), {{7, 12}, {13, 18}}},
        {"a long name ends in an ellipsis", strFar.c_str(), {{7, 12}, {20, 25}, {278, 283}, {284, 289}, {290, 295}}},
        {"a long whole caption too",
         strFarTen.c_str(),
         {{7, 12}, {13, 18}, {25, 30}, {277, 282}, {283, 288}, {289, 294}}},
    };
    CXTPRibbonControlSystemPopupBarListItem item;
    item.SetRect(CRect(0, 0, 300, 21));
    // The theme is asked for the colour it uses for this very item, so the ink is recognised
    // whatever the theme's value is.
    const COLORREF clrText = XTPPaintManager()->GetControlTextColor(&item);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        item.SetCaption(c.lpszCaption);
        gditest::Canvas canvas(320, 21, RGB(1, 2, 3));
        item.Draw(CDC::FromHandle(canvas.dc()));
        EXPECT_EQ(InkRuns(canvas, 10, clrText), c.runs);
    }
}

TEST_F(SystemMenu, AListCaptionHasItsTextAndTwoEdgeLines)
{
    UseFixedFace();
    CXTPRibbonControlSystemPopupBarListCaption caption;
    caption.SetCaption(_T("ab"));
    caption.SetRect(CRect(0, 0, 300, 27));
    CXTPRibbonTheme* pTheme = dynamic_cast<CXTPRibbonTheme*>(XTPPaintManager());
    const COLORREF clrText = pTheme->GetControlTextColor(&caption);
    gditest::Canvas canvas(320, 27, RGB(1, 2, 3));
    caption.Draw(CDC::FromHandle(canvas.dc()));
    // The text from (7, 4): the face's cell is 11 high, its blocks from its second row.
    EXPECT_EQ(InkRuns(canvas, 8, clrText), (std::vector<std::pair<int, int>>{{7, 12}, {13, 18}}));
    EXPECT_EQ(canvas.At(7, 4), RGB(1, 2, 3));
    EXPECT_EQ(canvas.At(7, 5), clrText);
    // The lines take the last two of the 27 rows. The samples at 0, 150 and 299 show that they run
    // the full width, and the one at 300 that they stop at the caption's edge.
    for (int x : {0, 150, 299})
    {
        EXPECT_EQ(canvas.At(x, 25), pTheme->GetImageColor(_T("Ribbon"), _T("RecentFileListEdgeShadow")));
        EXPECT_EQ(canvas.At(x, 26), pTheme->GetImageColor(_T("Ribbon"), _T("RecentFileListEdgeHighLight")));
    }
    EXPECT_EQ(canvas.At(300, 25), RGB(1, 2, 3));
}

HBITMAP SystemMenu::RenderOpenMenu(const vextest::ReferenceCase& /*c*/)
{
    // Fonts, pictures and metrics come before the menu is made, because its layout is measured
    // with them. Changing them afterwards would leave the old sizes in the picture.
    tktest::UseProgramFonts();
    XTPOffice2007Images()->SetHandle(tktest::LookSetModule());
    XTPPaintManager()->RefreshMetrics();
    CXTPRibbonSystemPopupBar* pMenu = OpenFullMenu();
    CRect rcMenu;
    pMenu->GetWindowRect(&rcMenu);
    // The menu at (10, 40), the ribbon's corner above it as the screen has it (its button's bottom
    // 18 pixels into the menu).
    gditest::Canvas canvas(rcMenu.Width() + 20, rcMenu.Height() + 50, RGB(255, 255, 255));
    CDC* pDC = CDC::FromHandle(canvas.dc());
    // The button's origin is at 40 - 26 = 14, so its bottom is at 14 + 44 = 58, which is 18 rows
    // into the menu drawn from 40. The button is drawn first and the menu over it, as on the
    // screen.
    pDC->SetViewportOrg(10, 40 - (44 - 18));
    m_pRibbon->GetSystemButton()->Draw(pDC);
    pDC->SetViewportOrg(10, 40);
    pMenu->DrawCommandBar(pDC, CRect());
    pDC->SetViewportOrg(0, 0);
    // Detach hands the bitmap to the caller, so it outlives the canvas.
    return canvas.Detach();
}

// The registration runs while this constant is initialised, so no test body has to call it. There
// is a single case, which is why RenderOpenMenu ignores its argument.
const int kMenuCases = vextest::RegisterReferenceImageTests<SystemMenu>(
    "RibbonSystemMenuLooksAsBefore", {"tests/toolkit/ribbon/fixtures", 2, "", {"application_menu"}},
    &SystemMenu::RenderOpenMenu);

} // namespace
} // namespace ribbontest

// The menu bar on an MDI frame: loading from a menu resource, the document menus that follow the
// active child's template, the maximised child's buttons and system menu, ALT alone, reset and
// copies.
#include "tests/support/commandbars/CommandBarsTestSupport.h"
#include "tests/support/platform/FrameTestSupport.h"
#include "tests/support/platform/Input.h"
#include "tests/toolkit/commandbars/TestIds.h"
#include "tests/toolkit/commandbars/bars/LayoutTestSupport.h"
#include "toolkit/commandbars/bars/XTPCommandBars.h"
#include "toolkit/commandbars/bars/XTPDockBar.h"
#include "toolkit/commandbars/bars/XTPMenuBar.h"
#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/common/XTPResource.h"
#include "toolkit/common/hooks/XTPHookManager.h"
#include "toolkit/common/images/XTPImageManager.h"
#include "toolkit/common/persistence/XTPPropExchange.h"

#include "platform/framework/docview/MultiDocTemplate.h"
#include "platform/win/UserInteraction.h"
#include "platform/win/UserTesting.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace cbtest;
using frametest::CSheetDoc;
using frametest::CSheetView;
using frametest::CTestChild;

namespace
{

// The MDI frame: logs the toolkit messages and the system commands that reach its own procedure.
class CMenuBarTestFrame : public CMDIFrameWnd
{
public:
    std::vector<std::string> m_log;

protected:
    // Logging comes before the base call and every message still goes on to it. A system command
    // that is taken before it reaches this procedure leaves no entry, and that is how the ALT and
    // access-key tests tell a consumed command from one passed on.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The system uses the low four bits of a WM_SYSCOMMAND wParam for itself, so they are
        // masked off before the comparison with SC_KEYMENU.
        if (message == WM_XTP_CUSTOMIZATION_RESETTOOLBAR)
            m_log.push_back("reset");
        else if (message == WM_XTP_TOOLBARCONTEXTMENU)
            m_log.push_back("contextmenu");
        else if (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_KEYMENU)
            m_log.push_back("keymenu");
        return CMDIFrameWnd::WindowProc(message, wParam, lParam);
    }
};

// A child that answers the icon questions as the test says.
class CIconChild : public CMDIChildWnd
{
    DECLARE_DYNCREATE(CIconChild)

public:
    // Shared by every CIconChild and kept between queries, so a test sets all three before it
    // asks. NULL is returned as it is and stands for "no icon from this source".
    static inline HICON s_hToolkitIcon = NULL;
    static inline HICON s_hSmallIcon = NULL;
    static inline HICON s_hBigIcon = NULL;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_XTP_GETWINDOWICON)
            return (LRESULT)s_hToolkitIcon;
        // Any icon type other than ICON_SMALL gets the big icon.
        if (message == WM_GETICON)
            return (LRESULT)(wParam == ICON_SMALL ? s_hSmallIcon : s_hBigIcon);
        return CMDIChildWnd::WindowProc(message, wParam, lParam);
    }
};
IMPLEMENT_DYNCREATE(CIconChild, CMDIChildWnd)

// A menu bar whose keyboard tips take ALT when the test says so.
class CTipMenuBar : public CXTPMenuBar
{
    DECLARE_DYNCREATE(CTipMenuBar)

public:
    // Static, so the setting holds for every bar of this class and outlasts the bar; a test that
    // sets it must put it back to FALSE.
    static inline BOOL s_bTipsTakeAlt = FALSE;
    BOOL PreviewKeyboardTip(UINT nVirtKey) override { return nVirtKey == VK_MENU && s_bTipsTakeAlt; }
};
IMPLEMENT_DYNCREATE(CTipMenuBar, CXTPMenuBar)

// A menu bar whose background shows whether it tracks: it asks for the whole bar to be redrawn
// when tracking starts or ends.
class CTrackTintMenuBar : public CXTPMenuBar
{
    DECLARE_DYNCREATE(CTrackTintMenuBar)

protected:
    // The 6 x 6 patch puts the tracking state into the bar's pixels. If a redraw is left out when
    // tracking starts or ends, the patch is stale and the comparison with a whole redraw shows it.
    void FillCommandBar(CDC* pDC) override
    {
        CXTPMenuBar::FillCommandBar(pDC);
        if (IsTrackingMode())
            pDC->FillSolidRect(0, 0, 6, 6, RGB(0xC0, 0x20, 0x40));
    }
    // The patch belongs to no control, so redrawing single controls could not be relied on to
    // bring it up to date.
    void RedrawTrackingChange() override { Redraw(); }
};
IMPLEMENT_DYNCREATE(CTrackTintMenuBar, CXTPMenuBar)

// An opaque 16 x 16 icon of one colour (the caller destroys it).
HICON SolidIcon(COLORREF clr)
{
    HDC hdc = ::GetDC(NULL);
    HBITMAP hColor = ::CreateCompatibleBitmap(hdc, 16, 16);
    // One bit per pixel: a 0 bit in an icon's mask means opaque, so filling the mask with
    // BLACKNESS makes all 16 x 16 colour pixels show.
    HBITMAP hMask = ::CreateBitmap(16, 16, 1, 1, nullptr);
    HDC hMem = ::CreateCompatibleDC(hdc);
    // One memory DC serves both bitmaps in turn: hColor for the fill, then hMask. The DC's first
    // bitmap goes back last, because the icon must be made from bitmaps that are selected into no
    // DC.
    HGDIOBJ hOld = ::SelectObject(hMem, hColor);
    HBRUSH hBrush = ::CreateSolidBrush(clr);
    RECT rc = {0, 0, 16, 16};
    ::FillRect(hMem, &rc, hBrush);
    ::SelectObject(hMem, hMask);
    ::PatBlt(hMem, 0, 0, 16, 16, BLACKNESS);
    ::SelectObject(hMem, hOld);
    ::DeleteObject(hBrush);
    ::DeleteDC(hMem);
    ::ReleaseDC(NULL, hdc);
    ICONINFO ii = {TRUE, 0, 0, hMask, hColor};
    // CreateIconIndirect copies both bitmaps, so they are deleted straight afterwards, whether or
    // not it succeeded.
    HICON hIcon = ::CreateIconIndirect(&ii);
    ::DeleteObject(hColor);
    ::DeleteObject(hMask);
    return hIcon;
}

// The colour at the centre of an icon drawn on white.
COLORREF IconCentre(HICON hIcon)
{
    CWindowDC screen(nullptr);
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    CBitmap bmp;
    // Made compatible with the screen and not with the memory DC, whose initial bitmap is
    // monochrome; a monochrome bitmap would lose the colour that the callers compare.
    bmp.CreateCompatibleBitmap(&screen, 16, 16);
    CBitmap* pOld = dc.SelectObject(&bmp);
    dc.FillSolidRect(0, 0, 16, 16, RGB(255, 255, 255));
    ::DrawIconEx(dc.m_hDC, 0, 0, hIcon, 16, 16, 0, NULL, DI_NORMAL);
    // White here means that the icon left its centre uncovered, since the background was filled
    // with white first.
    const COLORREF clr = dc.GetPixel(8, 8);
    dc.SelectObject(pOld);
    return clr;
}

// Every test starts with a shown 640 x 480 frame, command bars attached to it and two document
// templates, but without a menu bar or an open document; MakeMenuBar and OpenDocument add those.
// The templates share their document, child and view classes, so what differs between their
// children comes from the resource id.
class MenuBarTest : public CommandBarsTest
{
protected:
    void SetUp() override
    {
        CommandBarsTest::SetUp();
        plat::Clock::UseVirtual();
        // The reset test counts message-box records from zero, so answers and records left by an
        // earlier test must go first.
        plat::interaction::ClearAnswers();
        plat::interaction::ClearRecords();
        tktest::SetMonitors({{CRect(0, 0, 1280, 1024), CRect(0, 0, 1280, 1000)}});
        m_pFrame = new CMenuBarTestFrame;
        ASSERT_TRUE(m_pFrame->LoadFrame(IDR_TEST_MDIFRAME, WS_OVERLAPPEDWINDOW));
        m_hFrame = m_pFrame->m_hWnd;
        m_app.m_pMainWnd = m_pFrame;
        m_pFrame->SetWindowPos(nullptr, 0, 0, 640, 480, SWP_NOZORDER);
        m_pFrame->ShowWindow(SW_SHOW);
        m_pCommandBars = new CXTPCommandBars;
        ASSERT_TRUE(m_pCommandBars->AttachFrame(m_pFrame));
        m_pSheet = new CMultiDocTemplate(IDR_TEST_SHEETTYPE, RUNTIME_CLASS(CSheetDoc), RUNTIME_CLASS(CTestChild),
                                         RUNTIME_CLASS(CSheetView));
        m_pText = new CMultiDocTemplate(IDR_TEST_TEXTTYPE, RUNTIME_CLASS(CSheetDoc), RUNTIME_CLASS(CTestChild),
                                        RUNTIME_CLASS(CSheetView));
        m_app.AddDocTemplate(m_pSheet);
        m_app.AddDocTemplate(m_pText);
    }
    void TearDown() override
    {
        // SetUp can stop at a failed ASSERT before the command bars exist, hence the null test.
        // They are detached while the frame's window is still there, and only then is the
        // reference taken by new given back.
        if (m_pCommandBars)
        {
            m_pCommandBars->DetachFrame();
            m_pCommandBars->InternalRelease();
        }
        // The saved handle is tested, not m_pFrame: a frame deletes its own C++ object when its
        // window is destroyed, so the pointer may already dangle.
        if (::IsWindow(m_hFrame))
            m_pFrame->DestroyWindow();
        plat::PumpMessages();
        // Destroying the application's main window can post WM_QUIT. One left in the queue would
        // end the message loop of a later test, so they are all taken out.
        MSG msg;
        while (::PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE))
        {
        }
        // Temporary wrappers are keyed by handle value. They are dropped here so that a later test
        // which gets the same handle value again does not meet an old wrapper.
        CWnd::DeleteTempMap();
        CMenu::DeleteTempMap();
        CommandBarsTest::TearDown();
    }

    CXTPMenuBar* MakeMenuBar()
    {
        // Uses the frame's own resource id, so the bar's own menu is the frame's. EXPECT records a
        // failure but does not leave the function, so callers stop on a null result with an ASSERT
        // of their own.
        CXTPMenuBar* pMenuBar = m_pCommandBars->SetMenu(_T("Menu Bar"), IDR_TEST_MDIFRAME);
        EXPECT_NE(pMenuBar, nullptr);
        plat::PumpMessages();
        return pMenuBar;
    }
    // The captions of the bar's controls that are not temporary.
    static std::vector<std::string> Captions(CXTPCommandBar* pBar)
    {
        // Temporary controls are left out so that the maximised child's buttons never count as
        // part of the menu; a test can compare the result with a menu's captions in any state of
        // the child.
        std::vector<std::string> captions;
        for (int i = 0; i < pBar->GetControlCount(); ++i)
        {
            if (!pBar->GetControl(i)->IsTemporary())
                captions.push_back((LPCTSTR)pBar->GetControl(i)->GetCaption());
        }
        return captions;
    }
    // The ids of the bar's temporary controls but its expand button, in order.
    static std::vector<int> TemporaryIds(CXTPCommandBar* pBar)
    {
        std::vector<int> ids;
        for (int i = 0; i < pBar->GetControlCount(); ++i)
        {
            if (pBar->GetControl(i)->IsTemporary() && pBar->GetControl(i)->GetID() != XTP_ID_TOOLBAR_EXPAND)
                ids.push_back(pBar->GetControl(i)->GetID());
        }
        return ids;
    }
    CMDIChildWnd* OpenDocument(CMultiDocTemplate* pTemplate)
    {
        // A null path makes a new, empty document. The queue is run before returning, so work that
        // the activation posted is done when the caller looks at the bar; the result is whichever
        // child is active then.
        CDocument* pDoc = pTemplate->OpenDocumentFile(nullptr);
        EXPECT_NE(pDoc, nullptr);
        plat::PumpMessages();
        return m_pFrame->MDIGetActive();
    }

    CWinApp m_app{_T("Menu Bar Test")};
    CMenuBarTestFrame* m_pFrame = nullptr;
    HWND m_hFrame = NULL;
    CXTPCommandBars* m_pCommandBars = nullptr;
    CMultiDocTemplate* m_pSheet = nullptr;
    CMultiDocTemplate* m_pText = nullptr;
};

// Top-level captions of the three test menus, in bar order. A customised menu is expected as one
// of these lists with "Added" at its end.
const std::vector<std::string> kFrameMenu = {"&File", "&Help"};
const std::vector<std::string> kSheetMenu = {"&File", "&Sheet", "&Window"};
const std::vector<std::string> kTextMenu = {"&File", "&Text"};

} // namespace

TEST_F(MenuBarTest, LoadMenuBarBuildsTheControlsTakesTheFramesMenuAndRegistersTheSystemIcons)
{
    // Checked first so that the null found after loading means the bar took the menu away, and not
    // that the frame never had one.
    ASSERT_NE(::GetMenu(m_hFrame), nullptr);
    CXTPMenuBar* pMenuBar = MakeMenuBar();
    ASSERT_NE(pMenuBar, nullptr);
    EXPECT_EQ(m_pCommandBars->GetMenuBar(), pMenuBar);
    EXPECT_EQ(Captions(pMenuBar), kFrameMenu);
    EXPECT_EQ(::GetMenu(m_hFrame), nullptr) << "the frame lost its own menu";
    EXPECT_EQ(pMenuBar->GetType(), xtpBarTypeMenuBar);
    EXPECT_EQ(pMenuBar->GetBarID(), 1u);
    EXPECT_EQ(pMenuBar->GetFlags(), 0x5Fu);
    EXPECT_FALSE(pMenuBar->IsCloseable());
    EXPECT_EQ(pMenuBar->GetResourceId(), (UINT)IDR_TEST_MDIFRAME);
    EXPECT_EQ(pMenuBar->GetCurrentMenuId(), (UINT)IDR_TEST_MDIFRAME);
    for (UINT nCommand : {SC_RESTORE, SC_MINIMIZE, SC_MAXIMIZE, SC_CLOSE})
        EXPECT_NE(m_pCommandBars->GetImageManager()->GetImage(nCommand, 16), nullptr) << nCommand;

    // The first bar of the top dock bar's first row, alone there (it stretches over its row).
    m_pCommandBars->Add(_T("Standard"), xtpBarTop);
    CXTPDockBar* pTop = m_pCommandBars->GetDockBar(xtpBarTop);
    EXPECT_EQ(pTop->GetAt(1), pMenuBar);
    // A null entry ends a row of the dock bar, so a null right behind the menu bar shows that
    // "Standard", added to the same side, did not join its row.
    EXPECT_EQ(pTop->GetAt(2), nullptr);

    // The frame keeps the menu it was loaded with: it destroys it itself, the bar does not.
    const HMENU hFrameMenu = m_pFrame->m_hMenuDefault;
    ASSERT_TRUE(::IsMenu(hFrameMenu));
    // The copy is not added to a dock bar, so its command bars and its site are set by hand before
    // it loads anything.
    auto* pCopy = DYNAMIC_DOWNCAST(CXTPMenuBar, pMenuBar->Clone());
    pCopy->SetCommandBars(m_pCommandBars);
    pCopy->SetSite(m_pFrame);
    ::SetMenu(m_hFrame, hFrameMenu);
    // Id 0 names no resource: the copy loads from the menu that the frame has at that moment. That
    // is why the default menu was put back on the frame just before, the first load having taken
    // it off.
    ASSERT_TRUE(pCopy->LoadMenuBar(0));
    EXPECT_EQ(::GetMenu(m_hFrame), nullptr);
    pCopy->InternalRelease();
    EXPECT_TRUE(::IsMenu(hFrameMenu));

    // A resource that is not there: FALSE, nothing changed.
    EXPECT_FALSE(pMenuBar->LoadMenuBar(ID_TEST_NO_MENU));
    EXPECT_EQ(pMenuBar->GetResourceId(), (UINT)IDR_TEST_MDIFRAME);
    EXPECT_EQ(pMenuBar->GetCurrentMenuId(), (UINT)IDR_TEST_MDIFRAME);
    EXPECT_EQ(Captions(pMenuBar), kFrameMenu);
}

TEST_F(MenuBarTest, ChildrenOfEachTemplateSwitchTheControlsAndCustomisedMenusSurvive)
{
    CXTPMenuBar* pMenuBar = MakeMenuBar();
    ASSERT_NE(pMenuBar, nullptr);

    CMDIChildWnd* pSheetChild = OpenDocument(m_pSheet);
    EXPECT_EQ(m_pCommandBars->GetActiveDocTemplate(), (UINT)IDR_TEST_SHEETTYPE);
    EXPECT_EQ(Captions(pMenuBar), kSheetMenu);
    EXPECT_EQ(pMenuBar->GetCurrentMenuId(), (UINT)IDR_TEST_SHEETTYPE);
    EXPECT_EQ(::GetMenu(m_hFrame), nullptr);
    // The user adds a control to the sheet's menu.
    pMenuBar->GetControls()->Add(new CXTPControlButton, ID_TEST_ADDED_CMD)->SetCaption(_T("Added"));
    // Kept for a test of identity. When the sheet is active again, this very collection must
    // return; one built anew from the resource would have another address and would lack "Added".
    CXTPControls* pSheetControls = pMenuBar->GetControls();

    CMDIChildWnd* pTextChild = OpenDocument(m_pText);
    EXPECT_EQ(Captions(pMenuBar), kTextMenu);
    // A collection that is not shown has no parent bar, yet the object lives on because its entry
    // in the table holds a reference.
    EXPECT_EQ(pSheetControls->GetParent(), nullptr) << "the sheet's controls left the bar";

    m_pFrame->MDIActivate(pSheetChild);
    plat::PumpMessages();
    EXPECT_EQ(pMenuBar->GetControls(), pSheetControls) << "the kept collection comes back";
    EXPECT_EQ(Captions(pMenuBar), (std::vector<std::string>{"&File", "&Sheet", "&Window", "Added"}));
    EXPECT_TRUE(pSheetControls->IsChanged());
    EXPECT_EQ(pMenuBar->GetMDIMenus()->GetCount(), 3) << "frame, sheet and text menus";

    // Switching to the bar's own menu takes its entry out of the table: the bar holds it alone.
    m_pFrame->MDIActivate(pTextChild);
    plat::PumpMessages();
    pMenuBar->SwitchMDIMenu(IDR_TEST_MDIFRAME);
    EXPECT_EQ(Captions(pMenuBar), kFrameMenu);
    EXPECT_EQ(pMenuBar->GetMDIMenus()->Lookup(IDR_TEST_MDIFRAME), nullptr);
    EXPECT_NE(pMenuBar->GetMDIMenus()->Lookup(IDR_TEST_SHEETTYPE), nullptr);
    // A shown document menu counts two references, the bar's and its table entry's. The bar's own
    // menu has lost its entry by now, so one is left.
    EXPECT_EQ(pMenuBar->GetControls()->m_dwRef, 1) << "only the bar holds its own controls";

    // Nothing happens for id 0, the id shown, or an id without menu or entry.
    pMenuBar->SwitchMDIMenu(0);
    pMenuBar->SwitchMDIMenu(IDR_TEST_MDIFRAME);
    pMenuBar->SwitchMDIMenu(ID_TEST_NO_MENU);
    EXPECT_EQ(pMenuBar->GetCurrentMenuId(), (UINT)IDR_TEST_MDIFRAME);
}

TEST_F(MenuBarTest, IgnoringTheMenuChangeOrNotKeepingMenusChangesWhatSwitchingDoes)
{
    CXTPMenuBar* pMenuBar = MakeMenuBar();
    ASSERT_NE(pMenuBar, nullptr);

    // Flag 0x400: the bar keeps its controls whatever the MDI client shows.
    pMenuBar->SetFlags(xtpFlagIgnoreSetMenuMessage);
    OpenDocument(m_pSheet);
    EXPECT_EQ(Captions(pMenuBar), kFrameMenu);
    // No entry for the frame's menu either: the table is filled by switching, and no switch took
    // place.
    EXPECT_EQ(pMenuBar->GetMDIMenus()->GetCount(), 0);
    // SetFlags adds the flags in its first argument and removes those in its second, so this call
    // only takes the ignore flag away again.
    pMenuBar->SetFlags(0, xtpFlagIgnoreSetMenuMessage);

    // Keep-menus off: each switch builds the controls again from the new menu, no table.
    m_pCommandBars->SetKeepMenus(FALSE);
    // Taken before the switch, so that an equal pointer afterwards proves the collection was
    // refilled and not replaced. With menus kept, each document type has a collection of its own
    // instead.
    CXTPControls* pControls = pMenuBar->GetControls();
    OpenDocument(m_pText);
    EXPECT_EQ(Captions(pMenuBar), kTextMenu);
    EXPECT_EQ(pMenuBar->GetControls(), pControls) << "rebuilt in place";
    pMenuBar->GetControls()->Add(new CXTPControlButton, ID_TEST_ADDED_CMD)->SetCaption(_T("Added"));
    OpenDocument(m_pSheet);
    EXPECT_EQ(Captions(pMenuBar), kSheetMenu);
    OpenDocument(m_pText);
    EXPECT_EQ(Captions(pMenuBar), kTextMenu) << "the added control is gone";
    EXPECT_EQ(pMenuBar->GetMDIMenus()->GetCount(), 0);
}

TEST_F(MenuBarTest, CopiesShareTheDocumentMenusAndEveryReferenceIsGivenBack)
{
    CXTPMenuBar* pMenuBar = MakeMenuBar();
    ASSERT_NE(pMenuBar, nullptr);
    // Opening the sheet and then the text document leaves the sheet's menu only in the table and
    // the text menu on the bar, so both reference counts can be seen: 1 for a menu at rest and 2
    // for the one shown.
    OpenDocument(m_pSheet);
    OpenDocument(m_pText);
    CXTPMenuBarMDIMenuInfo* pSheetInfo = pMenuBar->GetMDIMenus()->Lookup(IDR_TEST_SHEETTYPE);
    ASSERT_NE(pSheetInfo, nullptr);
    EXPECT_EQ(pSheetInfo->m_strTitle, "Sheet");
    EXPECT_EQ(pSheetInfo->m_strFileType, "Sheet Document");
    CXTPControls* pSheetControls = pSheetInfo->m_pControls;
    EXPECT_EQ(pSheetControls->m_dwRef, 1);
    EXPECT_EQ(pMenuBar->GetControls()->m_dwRef, 2) << "the text menu: the bar and its entry";

    auto* pClone = DYNAMIC_DOWNCAST(CXTPMenuBar, pMenuBar->Clone(TRUE));
    ASSERT_NE(pClone, nullptr);
    EXPECT_EQ(pClone->GetResourceId(), (UINT)IDR_TEST_MDIFRAME);
    EXPECT_EQ(pClone->GetMDIMenus()->Lookup(IDR_TEST_SHEETTYPE), pSheetInfo) << "the entry is shared";
    // The clone adds a reference to the entry, not to the collection inside it. The collection
    // still counts 1, which is why the copy further down brings it to 2.
    EXPECT_EQ(pSheetInfo->m_dwRef, 2);

    // A bar that has an entry of its own for the id takes the source's controls into it.
    auto* pOther = new CXTPMenuBar;
    // Only pOwn's collection has original controls, because the source's are removed before the
    // copy. The originals found on the source's collection afterwards can therefore only have come
    // from pOwn, whose entry object stays in pOther's table while its m_pControls is replaced.
    auto* pOwn = new CXTPMenuBarMDIMenuInfo(nullptr, IDR_TEST_SHEETTYPE);
    pOwn->m_pControls->CreateOriginalControls();
    CXTPOriginalControls* pOwnOriginals = pOwn->m_pControls->GetOriginalControls();
    pOther->GetMDIMenus()->SetAt(IDR_TEST_SHEETTYPE, pOwn);
    pSheetControls->SetOriginalControls(nullptr);
    pOther->Copy(pMenuBar, TRUE);
    EXPECT_EQ(pOwn->m_pControls, pSheetControls);
    EXPECT_EQ(pSheetControls->GetOriginalControls(), pOwnOriginals) << "the originals go to the user's controls";
    EXPECT_EQ(pSheetControls->m_dwRef, 2);

    // The releases are checked one at a time: pOther gives back the collection, 2 to 1, and then
    // the clone gives back the shared entry, 2 to 1. What remains belongs to the program's bar.
    pOther->InternalRelease();
    EXPECT_EQ(pSheetControls->m_dwRef, 1);
    pClone->InternalRelease();
    EXPECT_EQ(pSheetInfo->m_dwRef, 1);
}

TEST_F(MenuBarTest, TheMaximisedChildsButtonsFollowItsStyleAndTheBarsFlags)
{
    CXTPMenuBar* pMenuBar = MakeMenuBar();
    ASSERT_NE(pMenuBar, nullptr);
    CMDIChildWnd* pChild = OpenDocument(m_pSheet);
    ASSERT_NE(pChild, nullptr);
    // The style bits that a case may change. They are cleared and set again for each case, and the
    // child's other style bits stay as they are.
    const DWORD dwAll = WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
    struct Case
    {
        const char* name;
        DWORD dwStyle;
        DWORD dwFlags;
        std::vector<int> ids;
    };
    const int kMin = XTP_ID_MENUBAR_MINIMIZE, kRestore = XTP_ID_MENUBAR_RESTORE, kClose = XTP_ID_MENUBAR_CLOSE;
    const int kSys = XTP_ID_MENUBAR_SYSMENU;
    // Without WS_SYSMENU there are no buttons and no popup, whatever the flags say. With it, close
    // appears unless its flag hides it, and minimise and restore each need their box as well:
    // restore goes by WS_MAXIMIZEBOX. The order of the ids is the order on the bar.
    const Case cases[] = {
        {"every box", dwAll, 0, {kMin, kRestore, kClose}},
        {"with the system-menu popup", dwAll, xtpFlagAddMDISysPopup, {kSys, kMin, kRestore, kClose}},
        {"no maximise box", WS_SYSMENU | WS_MINIMIZEBOX, 0, {kMin, kClose}},
        {"no minimise box", WS_SYSMENU | WS_MAXIMIZEBOX, 0, {kRestore, kClose}},
        {"no system menu", WS_MINIMIZEBOX | WS_MAXIMIZEBOX, 0, {}},
        {"no system menu, so no popup either", WS_MINIMIZEBOX | WS_MAXIMIZEBOX, xtpFlagAddMDISysPopup, {}},
        {"0x100 hides minimise", dwAll, xtpFlagNoMDIMinimizeButton, {kRestore, kClose}},
        {"0x200 hides restore", dwAll, xtpFlagNoMDIRestoreButton, {kMin, kClose}},
        {"0x1000 hides close", dwAll, xtpFlagNoMDICloseButton, {kMin, kRestore}},
    };
    m_pFrame->MDIMaximize(pChild);
    plat::PumpMessages();
    // Read once, before any case adds flags, so that each case can return to the same starting
    // point.
    const DWORD dwBaseFlags = pMenuBar->GetFlags();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Clears every flag outside the base set, so nothing is left from the case before. With
        // base flags of 0x5F the removal mask is 0xFFFFFFA0, which takes out a 0x100 or 0x200 and
        // keeps the base bits.
        pMenuBar->SetFlags(0, 0xFFFFFFFF & ~dwBaseFlags);
        pMenuBar->SetFlags(c.dwFlags);
        ::SetWindowLong(pChild->m_hWnd, GWL_STYLE,
                        (::GetWindowLong(pChild->m_hWnd, GWL_STYLE) & ~(LONG)dwAll) | (LONG)c.dwStyle);
        // The buttons go when the child is restored, and come back by the new rules.
        m_pFrame->MDIRestore(pChild);
        // The bar refreshes its buttons from a posted timer, so the queue must run after restoring
        // and again after maximising before the controls are looked at.
        plat::PumpMessages();
        EXPECT_EQ(TemporaryIds(pMenuBar), std::vector<int>{}) << "restored: none";
        m_pFrame->MDIMaximize(pChild);
        plat::PumpMessages();
        EXPECT_EQ(TemporaryIds(pMenuBar), c.ids);
        // front() needs a list that is not empty, and the cases without a system menu expect no
        // ids at all.
        if (!c.ids.empty() && c.ids.front() == kSys)
        {
            EXPECT_EQ(pMenuBar->GetControl(0)->GetID(), kSys) << "at the bar's start";
        }
    }
}

TEST_F(MenuBarTest, EachButtonSendsItsSystemCommandToTheActiveChild)
{
    CXTPMenuBar* pMenuBar = MakeMenuBar();
    ASSERT_NE(pMenuBar, nullptr);
    struct Case
    {
        int nId;
        // The character that draws the button's symbol in the Marlett font; the control carries it
        // as its parameter.
        const char* glyph;
    };
    for (const Case& c :
         {Case{XTP_ID_MENUBAR_MINIMIZE, "0"}, Case{XTP_ID_MENUBAR_RESTORE, "2"}, Case{XTP_ID_MENUBAR_CLOSE, "r"}})
    {
        SCOPED_TRACE(c.nId);
        // Every case opens a child of its own, because the command under test leaves the child
        // closed, restored or minimised.
        CMDIChildWnd* pChild = OpenDocument(m_pSheet);
        // The handle is kept because the close case destroys the child, and its C++ object goes
        // with the window; pChild must not be used after that.
        const HWND hChild = pChild->m_hWnd;
        m_pFrame->MDIMaximize(pChild);
        plat::PumpMessages();
        CXTPControl* pButton = pMenuBar->GetControls()->FindControlById(c.nId);
        ASSERT_NE(pButton, nullptr);
        EXPECT_EQ(pButton->GetParameter(), c.glyph);
        // 0x1B stands for the bits 0x01, 0x02, 0x08 and 0x10. All four must be set, and any others
        // may be.
        EXPECT_EQ(pButton->GetFlags() & 0x1Bu, 0x1Bu);
        // Executed directly, without a mouse click; what the child does with the command is looked
        // at only after the queue has run.
        pButton->OnExecute();
        plat::PumpMessages();
        if (c.nId == XTP_ID_MENUBAR_CLOSE)
        {
            EXPECT_FALSE(::IsWindow(hChild));
            continue;
        }
        // Starts as TRUE so that the FALSE expected below has to come from the call.
        BOOL bMaximized = TRUE;
        m_pFrame->MDIGetActive(&bMaximized);
        EXPECT_FALSE(bMaximized);
        // Minimise and restore both end the maximised state, but only minimise leaves the child
        // iconic, so one comparison serves both cases.
        EXPECT_EQ(::IsIconic(hChild) != FALSE, c.nId == XTP_ID_MENUBAR_MINIMIZE);
        EXPECT_EQ(pMenuBar->GetControls()->FindControlById(c.nId), nullptr) << "the buttons went";
        ::SendMessage(m_pFrame->m_hWndMDIClient, WM_MDIDESTROY, (WPARAM)hChild, 0);
        plat::PumpMessages();
    }
}

TEST_F(MenuBarTest, TheSystemMenuPopupIsBuiltFromTheChildsSystemMenu)
{
    CXTPMenuBar* pMenuBar = MakeMenuBar();
    ASSERT_NE(pMenuBar, nullptr);
    pMenuBar->SetFlags(xtpFlagAddMDISysPopup);
    CMDIChildWnd* pChild = OpenDocument(m_pSheet);
    m_pFrame->MDIMaximize(pChild);
    plat::PumpMessages();
    // With the popup flag set before the child is maximised, the popup takes index 0, in front of
    // "&File".
    auto* pPopup = DYNAMIC_DOWNCAST(CXTPMenuBarControlMDISysMenuPopup, pMenuBar->GetControl(0));
    ASSERT_NE(pPopup, nullptr);
    EXPECT_EQ(pPopup->GetType(), xtpControlPopup);
    EXPECT_EQ(pPopup->GetCaption(), "-");
    EXPECT_EQ(pPopup->GetSize(nullptr), CSize(16, 16));
    // FALSE asks for the menu the child is using now; TRUE would set it back to the system's
    // default menu.
    HMENU hSysMenu = ::GetSystemMenu(pChild->m_hWnd, FALSE);
    EXPECT_EQ(pPopup->GetSysMenu(), hSysMenu);

    CXTPControls* pItems = pPopup->GetCommandBar()->GetControls();
    const int nItems = ::GetMenuItemCount(hSysMenu);
    int nSeparators = 0;
    BOOL bNextGroup = FALSE;
    // The menu and the controls are walked with separate counters. A separator uses up a menu
    // position but has no control; it marks the next control as the beginning of a group instead.
    // With five commands, a separator and Close, i is 6 at Close while nControl is 5.
    for (int i = 0, nControl = 0; i < nItems; ++i)
    {
        const UINT nID = ::GetMenuItemID(hSysMenu, i);
        // GetMenuItemID gives 0 for a separator.
        if (nID == 0)
        {
            ++nSeparators;
            bNextGroup = TRUE;
            continue;
        }
        SCOPED_TRACE(nID);
        CXTPControl* pItem = pItems->GetAt(nControl++);
        ASSERT_NE(pItem, nullptr);
        EXPECT_EQ(pItem->GetID(), (int)nID);
        EXPECT_EQ(pItem->GetBeginGroup(), bNextGroup);
        bNextGroup = FALSE;
        EXPECT_EQ(pItem->GetItemDefault(), nID == SC_CLOSE);
        // The state is asked by position, since i is a place in the menu and not a command id.
        // Both sides are reduced to plain truth values before they are compared.
        EXPECT_EQ(pItem->GetEnabled() != FALSE, !(::GetMenuState(hSysMenu, i, MF_BYPOSITION) & MF_GRAYED));
        CString strPrompt;
        // Prompt strings start at 0xEF00, one for each step of 0x10 in the system command ids from
        // 0xF000 on. SC_CLOSE is 0xF060: 0x60 shifted right by 4 is 6, so its prompt is string
        // 0xEF06.
        strPrompt.LoadString(((nID - 0xF000) >> 4) + 0xEF00);
        EXPECT_EQ(pItem->GetDescription(), strPrompt);
    }
    EXPECT_EQ(pItems->GetCount(), nItems - nSeparators);
    CXTPControl* pClose = pItems->FindControlById(SC_CLOSE);
    ASSERT_NE(pClose, nullptr);
    EXPECT_EQ(pClose->GetDescription(), "Close the active window, offering to save its documents");
    EXPECT_FALSE(pClose->GetShortcutText().IsEmpty()) << "the text after the TAB";
    EXPECT_FALSE(pItems->FindControlById(SC_MAXIMIZE)->GetEnabled()) << "greyed while maximised";
}

TEST_F(MenuBarTest, TheSystemMenuIconComesThroughEachFallbackInTurn)
{
    CXTPMenuBar* pMenuBar = MakeMenuBar();
    ASSERT_NE(pMenuBar, nullptr);
    // One colour for each source, so that the centre pixel tells which source supplied the icon.
    HICON hToolkit = SolidIcon(RGB(255, 0, 0));
    HICON hSmall = SolidIcon(RGB(0, 255, 0));
    HICON hBig = SolidIcon(RGB(0, 0, 255));
    HICON hClass = SolidIcon(RGB(255, 255, 0));
    // Created directly and not through a template, whose children are of another class, so that
    // this child gives the answers set in the statics.
    CMDIChildWnd* pChild = new CIconChild;
    ASSERT_TRUE(pChild->Create(nullptr, _T("Icons"), WS_CHILD | WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 200, 150),
                               m_pFrame));
    // The small class icon belongs to the window class and so to every window of it. The old value
    // is kept here and put back before the test ends.
    const LONG_PTR nOldClassIcon = ::SetClassLongPtr(pChild->m_hWnd, GCLP_HICONSM, (LONG_PTR)hClass);
    struct Case
    {
        const char* name;
        HICON hToolkit, hSmall, hBig;
        COLORREF clr;
    };
    // Each row takes away one more source from the top, while the class icon stays set throughout.
    // A source further down must therefore not win while one above it still answers.
    const Case cases[] = {
        {"the toolkit's question", hToolkit, hSmall, hBig, RGB(255, 0, 0)},
        {"the small icon", NULL, hSmall, hBig, RGB(0, 255, 0)},
        {"the big icon", NULL, NULL, hBig, RGB(0, 0, 255)},
        {"the class's small icon", NULL, NULL, NULL, RGB(255, 255, 0)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CIconChild::s_hToolkitIcon = c.hToolkit;
        CIconChild::s_hSmallIcon = c.hSmall;
        CIconChild::s_hBigIcon = c.hBig;
        HICON hIcon = CXTPMenuBarControlMDISysMenuPopup::GetChildIcon(pChild->m_hWnd);
        EXPECT_EQ(IconCentre(hIcon), c.clr);
    }
    ::SetClassLongPtr(pChild->m_hWnd, GCLP_HICONSM, 0);
    // The last case left all three statics NULL and the class icon has just been cleared, so none
    // of the sources set up here answers and the stock logo icon is what remains.
    EXPECT_EQ(CXTPMenuBarControlMDISysMenuPopup::GetChildIcon(pChild->m_hWnd), ::LoadIcon(NULL, IDI_WINLOGO));

    // The popup keeps its own 16-pixel copy and draws it at its top-left.
    CIconChild::s_hToolkitIcon = hToolkit;
    CXTPMenuBarControlMDISysMenuPopup popup;
    popup.SetMDISysMenu(pChild->m_hWnd, ::GetSystemMenu(pChild->m_hWnd, FALSE));
    ASSERT_NE(popup.GetIcon(), nullptr);
    // Another handle with the same picture shows that the popup holds a copy, so it does not
    // depend on how long the child's icon lives.
    EXPECT_NE(popup.GetIcon(), hToolkit);
    EXPECT_EQ(IconCentre(popup.GetIcon()), RGB(255, 0, 0));
    // hToolkit is destroyed below. The other two statics are already NULL from the last case, so
    // no static is left with a dead handle.
    CIconChild::s_hToolkitIcon = NULL;

    ::SetClassLongPtr(pChild->m_hWnd, GCLP_HICONSM, nOldClassIcon);
    pChild->DestroyWindow();
    for (HICON h : {hToolkit, hSmall, hBig, hClass})
        ::DestroyIcon(h);
}

TEST_F(MenuBarTest, AltAloneOpensTheBarOnlyWhenNothingElseHasTheKeyboard)
{
    // Added by runtime class and not through SetMenu, so that the bar is a CTipMenuBar whose tips
    // the cases can switch. The cast relies on Add creating exactly the class it is given.
    auto* pMenuBar =
        static_cast<CXTPMenuBar*>(m_pCommandBars->Add(_T("Menu Bar"), xtpBarTop, 0, RUNTIME_CLASS(CTipMenuBar)));
    ASSERT_NE(pMenuBar, nullptr);
    ASSERT_TRUE(pMenuBar->LoadMenuBar(IDR_TEST_MDIFRAME));
    m_pCommandBars->RecalcFrameLayout();
    plat::PumpMessages();
    // A second bar with a control of its own, so that one case can have a bar other than the menu
    // bar tracking when ALT arrives.
    CXTPToolBar* pOther = m_pCommandBars->Add(_T("Other"), xtpBarTop);
    pOther->GetControls()->AddNew(xtpControlButton, ID_TEST_FRAME_CMD);
    m_pCommandBars->RecalcFrameLayout();
    plat::PumpMessages();

    struct Case
    {
        const char* name;
        BOOL bShift, bOtherTracking, bCustomize, bHidden, bTipsTakeAlt;
        // The two differ in one case: tips that take ALT leave the bar closed and still use the
        // command up.
        BOOL bOpens, bConsumed;
    };
    // The last row settles the order of the checks: with Shift held the tips are not given ALT,
    // although they would take it, and the command goes on to the frame.
    const Case cases[] = {
        {"alone", FALSE, FALSE, FALSE, FALSE, FALSE, TRUE, TRUE},
        {"the tips take it", FALSE, FALSE, FALSE, FALSE, TRUE, FALSE, TRUE},
        {"Shift held", TRUE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE},
        {"a bar tracking", FALSE, TRUE, FALSE, FALSE, FALSE, FALSE, FALSE},
        {"customise mode", FALSE, FALSE, TRUE, FALSE, FALSE, FALSE, FALSE},
        {"the bar hidden", FALSE, FALSE, FALSE, TRUE, FALSE, FALSE, FALSE},
        {"Shift held, tips would take it", TRUE, FALSE, FALSE, FALSE, TRUE, FALSE, FALSE},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_pFrame->m_log.clear();
        CTipMenuBar::s_bTipsTakeAlt = c.bTipsTakeAlt;
        if (c.bShift)
            plat::input::KeyDown(VK_SHIFT);
        if (c.bOtherTracking)
            pOther->SetTrackingMode(TRUE, FALSE);
        m_pCommandBars->SetCustomizeMode(c.bCustomize);
        if (c.bHidden)
            pMenuBar->SetVisible(FALSE);
        plat::PumpMessages();

        ::SendMessage(m_hFrame, WM_SYSCOMMAND, SC_KEYMENU, 0);
        EXPECT_EQ(pMenuBar->IsTrackingMode(), c.bOpens);
        if (c.bOpens)
        {
            EXPECT_EQ(pMenuBar->GetSelectedIndex(), 0) << "the first control selected";
        }
        // An empty log means that the command was stopped before the frame's own procedure; a
        // single "keymenu" means that it went through once.
        EXPECT_EQ(m_pFrame->m_log, c.bConsumed ? std::vector<std::string>{} : std::vector<std::string>{"keymenu"});

        // Popups, tracking and customise mode are ended in every case, whether or not the case
        // started them, so the next row begins with both bars at rest.
        m_pCommandBars->ClosePopups();
        pMenuBar->SetTrackingMode(FALSE);
        pOther->SetTrackingMode(FALSE);
        m_pCommandBars->SetCustomizeMode(FALSE);
        if (c.bHidden)
            pMenuBar->SetVisible(TRUE);
        if (c.bShift)
            plat::input::KeyUp(VK_SHIFT);
        plat::PumpMessages();
    }
    CTipMenuBar::s_bTipsTakeAlt = FALSE;
}

TEST_F(MenuBarTest, ResetAsksAndRebuildsFromTheResourceOrKeepsTheControls)
{
    CXTPMenuBar* pMenuBar = MakeMenuBar();
    ASSERT_NE(pMenuBar, nullptr);
    pMenuBar->GetControls()->Add(new CXTPControlButton, ID_TEST_ADDED_CMD)->SetCaption(_T("Added"));
    const std::vector<std::string> changed = {"&File", "&Help", "Added"};

    // The answer is queued before the call, because Reset shows the message box and uses its
    // result before it returns.
    plat::interaction::PushMessageBoxAnswer(IDCANCEL);
    pMenuBar->Reset(TRUE);
    EXPECT_EQ(Captions(pMenuBar), changed) << "cancelled";
    const auto records = plat::interaction::Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].text, "Are you sure you want to reset the changes made to the 'Menu Bar' toolbar?");
    // The low byte holds the button set and the icon, here 0x01 and 0x30, so 0x31. The mask leaves
    // default-button and modality bits out of the comparison.
    EXPECT_EQ(records[0].flags & 0xFFu, (UINT)(MB_OKCANCEL | MB_ICONEXCLAMATION));
    // A cancelled reset must not reach the frame: the reset message is expected only once the box
    // was answered with OK.
    EXPECT_EQ(m_pFrame->m_log, std::vector<std::string>{});

    plat::interaction::PushMessageBoxAnswer(IDOK);
    pMenuBar->Reset(TRUE);
    EXPECT_EQ(Captions(pMenuBar), kFrameMenu);
    EXPECT_EQ(m_pFrame->m_log, std::vector<std::string>{"reset"});

    // Without asking: at once.
    pMenuBar->GetControls()->Add(new CXTPControlButton, ID_TEST_ADDED_CMD)->SetCaption(_T("Added"));
    pMenuBar->Reset(FALSE);
    EXPECT_EQ(Captions(pMenuBar), kFrameMenu);
    // Two boxes, one for each Reset(TRUE). The count has not grown, so Reset(FALSE) asked nothing;
    // had it asked, there would be a third record.
    EXPECT_EQ(plat::interaction::Records().size(), 2u);
}

TEST_F(MenuBarTest, TheHookSeesTheChildsMessagesInTheWindowManagersOrder)
{
    // The order in which the child hears of its activation and maximising; whichever comes last,
    // each posts the refresh timer, so the buttons follow once the queue runs.
    CXTPMenuBar* pMenuBar = MakeMenuBar();
    ASSERT_NE(pMenuBar, nullptr);
    // The second document is opened last and is therefore active, so pFirst has to go through both
    // activation and maximising below.
    CMDIChildWnd* pFirst = OpenDocument(m_pSheet);
    CMDIChildWnd* pSecond = OpenDocument(m_pText);
    EXPECT_EQ(pMenuBar->GetHookedChild(), pSecond->m_hWnd);

    // Records only the three messages whose order matters. Whatever else the child receives on the
    // way is left out, so the expected list can be exact.
    struct CLogHook : CXTPHookManagerHookAble
    {
        std::vector<UINT> messages;
        int OnHookMessage(HWND, UINT nMessage, WPARAM&, LPARAM&, LRESULT&) override
        {
            if (nMessage == WM_SIZE || nMessage == WM_WINDOWPOSCHANGED || nMessage == WM_MDIACTIVATE)
                messages.push_back(nMessage);
            return 0;
        }
    } hook;
    XTPHookManager()->SetHook(pFirst->m_hWnd, &hook);
    m_pFrame->MDIActivate(pFirst);
    m_pFrame->MDIMaximize(pFirst);
    // Removed before the queue runs: the list then holds just what arrived inside the two calls,
    // and the hook manager keeps no pointer to this local object.
    XTPHookManager()->RemoveHook(pFirst->m_hWnd, &hook);
    // Activation brings the child to the top first; maximising then moves and sizes it.
    EXPECT_EQ(hook.messages, (std::vector<UINT>{WM_WINDOWPOSCHANGED, WM_MDIACTIVATE, WM_WINDOWPOSCHANGED, WM_SIZE}));
    plat::PumpMessages();
    EXPECT_EQ(pMenuBar->GetHookedChild(), pFirst->m_hWnd) << "the posted timer moved the hook";
    EXPECT_NE(pMenuBar->GetControls()->FindControlById(XTP_ID_MENUBAR_CLOSE), nullptr);
}

TEST_F(MenuBarTest, TheButtonsDrawTheirMarlettGlyphCentredOnTheirFace)
{
    CXTPMenuBar* pMenuBar = MakeMenuBar();
    ASSERT_NE(pMenuBar, nullptr);
    CWindowDC screen(nullptr);
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    CBitmap bmp;
    bmp.CreateCompatibleBitmap(&screen, 16, 16);
    CBitmap* pOld = dc.SelectObject(&bmp);
    struct Case
    {
        int nId;
        const char* glyph;
        BOOL bVerticallyCentred; // the minimise glyph sits low in its cell
    };
    for (const Case& c : {Case{XTP_ID_MENUBAR_CLOSE, "r", TRUE}, Case{XTP_ID_MENUBAR_RESTORE, "2", TRUE},
                          Case{XTP_ID_MENUBAR_MINIMIZE, "0", FALSE}})
    {
        SCOPED_TRACE(c.glyph);
        // No child is maximised in this test, so the button is added by hand. It gets a rectangle
        // at the bitmap's origin and draws straight into the memory DC.
        CXTPControl* pButton = pMenuBar->GetControls()->Add(new CXTPMenuBarControlMDIButton, c.nId, c.glyph, -1, TRUE);
        EXPECT_EQ(pButton->GetSize(&dc), CSize(16, 16));
        pButton->SetRect(CRect(0, 0, 16, 16));
        // A colour that is neither the face nor the text colour, so a pixel that the button leaves
        // undrawn fails the check in the loop.
        dc.FillSolidRect(0, 0, 16, 16, RGB(1, 2, 3));
        pButton->Draw(&dc);
        const COLORREF clrFace = FaceColor(0, 0, TRUE, FALSE, FALSE);
        const COLORREF clrText = StateTextColor(0, 0, TRUE, FALSE, FALSE);
        EXPECT_EQ(dc.GetPixel(0, 0), clrFace) << "the face under the glyph";
        // Starts inside out, with left and top at 16 and right and bottom at -1, so the first text
        // pixel sets all four sides. If none is found, left stays greater than right and the
        // ASSERT after the loop stops the test.
        CRect rcGlyph(16, 16, -1, -1);
        for (int y = 0; y < 16; ++y)
        {
            for (int x = 0; x < 16; ++x)
            {
                const COLORREF clr = dc.GetPixel(x, y);
                // Only two colours may occur, so smoothed glyph edges would fail as well as a
                // background that shows through.
                EXPECT_TRUE(clr == clrFace || clr == clrText) << x << "," << y;
                if (clr == clrText)
                    rcGlyph = CRect(std::min((int)rcGlyph.left, x), std::min((int)rcGlyph.top, y),
                                    std::max((int)rcGlyph.right, x), std::max((int)rcGlyph.bottom, y));
            }
        }
        ASSERT_LE(rcGlyph.left, rcGlyph.right) << "the glyph was drawn";
        // The glyph's middle within a pixel of the face's (twice the coordinates: 15 is the middle).
        EXPECT_LE(std::abs(rcGlyph.left + rcGlyph.right - 15), 2) << "centred across";
        if (c.bVerticallyCentred)
        {
            EXPECT_LE(std::abs(rcGlyph.top + rcGlyph.bottom - 15), 2) << "centred down";
        }
        // Width is right minus left, one less than the number of columns covered, so a glyph of up
        // to 11 columns passes.
        EXPECT_LE(rcGlyph.Width(), 10);
        pMenuBar->GetControls()->Remove(pButton);
    }
    // bmp is destroyed before dc, being declared later, and a bitmap cannot be deleted while a DC
    // holds it; the first bitmap therefore goes back now.
    dc.SelectObject(pOld);
}

// ---- persistence ----

namespace
{

using layouttest::Bytes;

// With VEX_WRITE_LAYOUT_SEEDS naming a folder, the layouts these tests make become seeds of the
// layout fuzz target there (fuzz/corpus/commandbars_layout).
void WriteSeedIfAsked(const char* pszName, const Bytes& bytes)
{
    // Without the variable nothing is written. The folder has to exist already, because opening an
    // ofstream does not create it.
    if (const char* pszFolder = std::getenv("VEX_WRITE_LAYOUT_SEEDS"))
    {
        // Binary mode, as text mode on Windows would write every 0x0A byte as two bytes and shift
        // the rest of the layout.
        std::ofstream out(std::string(pszFolder) + "/" + pszName, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), (std::streamsize)bytes.size());
    }
}

// The bar's keys stored at a schema, followed by a value of the caller's ("After", 0x1234).
Bytes StoreMenuBar(CXTPMenuBar* pMenuBar, CXTPCommandBars* pCommandBars, UINT nSchema = XTP_SCHEMA_CURRENT)
{
    XTP_COMMANDBARS_PROPEXCHANGE_PARAM param;
    param.pCommandBars = pCommandBars;
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        CXTPPropExchangeArchive px(ar);
        px.m_pOwner = &param;
        // Set before ExchangeSchema, so that the header names the schema in which the keys after
        // it are written.
        px.m_nSchema = nSchema;
        px.ExchangeSchema();
        pMenuBar->DoPropExchange(&px);
        // A marker behind the bar's keys. It reads back as 0x1234 only if loading used up exactly
        // the bytes that storing wrote, so a key read too many or too few shows up here.
        LONG nAfter = 0x1234;
        XTPPropExchangeLong(&px, _T("After"), &nAfter, 0);
        // Closing flushes the archive's buffer into the file; without it the length taken next
        // could fall short.
        ar.Close();
    }
    const UINT nLength = (UINT)file.GetLength();
    // Detach hands the file's block over to this function, which copies it and then has to free
    // it.
    BYTE* pData = file.Detach();
    Bytes bytes(pData, pData + nLength);
    std::free(pData);
    return bytes;
}

// Loads the bytes into the bar; the archive exception's cause (none when it loaded) and the value
// after the bar's keys.
int LoadMenuBar(const Bytes& bytes, CXTPMenuBar* pMenuBar, CXTPCommandBars* pCommandBars, LONG* pnAfter = nullptr)
{
    // A local record is enough, since the exchange that points to it lives only inside the
    // LoadWith call.
    XTP_COMMANDBARS_PROPEXCHANGE_PARAM param;
    param.pCommandBars = pCommandBars;
    return layouttest::LoadWith(
        bytes,
        [&](CXTPPropExchange* pPX)
        {
            // If this throws, the lines after it are skipped and *pnAfter is not written, so the
            // caller sees its starting value and the exception's cause comes back from LoadWith.
            pMenuBar->DoPropExchange(pPX);
            LONG nAfter = 0;
            XTPPropExchangeLong(pPX, _T("After"), &nAfter, 0);
            if (pnAfter)
                *pnAfter = nAfter;
        },
        &param);
}

// Where the count of document menus lies: after the resource id.
size_t CountOffset(const Bytes& bytes)
{
    // The id as four bytes, low byte first, which is how a LONG lies in the stream; an id of
    // 0x0081 would be 81 00 00 00. The first match is taken, so the pattern must not occur earlier
    // in the bytes. The result points just behind it, and 0 means that it was not found.
    const BYTE id[4] = {(BYTE)(IDR_TEST_MDIFRAME & 0xFF), (BYTE)(IDR_TEST_MDIFRAME >> 8), 0, 0};
    auto it = std::search(bytes.begin(), bytes.end(), id, id + 4);
    return it == bytes.end() ? 0 : (size_t)(it - bytes.begin()) + 4;
}

// The captions of a collection's controls.
std::vector<std::string> CaptionsOf(CXTPControls* pControls)
{
    // Works on a collection alone, so it also serves document menus that are on no bar. Unlike
    // Captions it does not leave temporary controls out.
    std::vector<std::string> captions;
    for (int i = 0; i < pControls->GetCount(); ++i)
        captions.push_back((LPCTSTR)pControls->GetAt(i)->GetCaption());
    return captions;
}

} // namespace

TEST_F(MenuBarTest, StoringWritesTheOwnControlsAndOnlyTheChangedDocumentMenus)
{
    CXTPMenuBar* pMenuBar = MakeMenuBar();
    ASSERT_NE(pMenuBar, nullptr);

    // Nothing changed: the stream ends in the resource id and a count of 0 in one 16-bit word.
    Bytes bytes = StoreMenuBar(pMenuBar, m_pCommandBars);
    const size_t nCount = CountOffset(bytes);
    ASSERT_NE(nCount, 0u);
    EXPECT_EQ(bytes.size(), nCount + 2 + 4) << "the count word, then the value after";
    EXPECT_EQ(bytes[nCount], 0);
    EXPECT_EQ(bytes[nCount + 1], 0);

    // Only the sheet's menu is changed. The text document is opened after it, so that storing
    // takes place while a document's menu is on the bar and not the bar's own.
    OpenDocument(m_pSheet);
    pMenuBar->GetControls()->Add(new CXTPControlButton, ID_TEST_ADDED_CMD)->SetCaption(_T("Added"));
    OpenDocument(m_pText); // shown while storing, unchanged
    // The question and the store both concern the bar's own controls, yet afterwards the text menu
    // must be showing as before; the captions are therefore checked after each of them.
    EXPECT_TRUE(pMenuBar->ShouldSerializeBar());
    EXPECT_EQ(Captions(pMenuBar), kTextMenu) << "the document's menu shows again";
    bytes = StoreMenuBar(pMenuBar, m_pCommandBars);
    EXPECT_EQ(Captions(pMenuBar), kTextMenu);
    // The low byte of the count word. The text menu has an entry too, but it is unchanged and so
    // is not counted.
    EXPECT_EQ(bytes[CountOffset(bytes)], 1) << "one changed document menu";

    // A new bar that has loaded no menu, so everything it holds afterwards came from the bytes.
    auto* pLoaded = new CXTPMenuBar;
    LONG nAfter = 0;
    EXPECT_EQ(LoadMenuBar(bytes, pLoaded, m_pCommandBars, &nAfter), CArchiveException::none);
    EXPECT_EQ(nAfter, 0x1234);
    EXPECT_EQ(pLoaded->GetResourceId(), (UINT)IDR_TEST_MDIFRAME);
    EXPECT_EQ(CaptionsOf(pLoaded->GetControls()), kFrameMenu) << "the bar's own controls";
    EXPECT_EQ(pLoaded->GetMDIMenus()->GetCount(), 1);
    CXTPMenuBarMDIMenuInfo* pSheet = pLoaded->GetMDIMenus()->Lookup(IDR_TEST_SHEETTYPE);
    ASSERT_NE(pSheet, nullptr);
    EXPECT_EQ(CaptionsOf(pSheet->m_pControls), (std::vector<std::string>{"&File", "&Sheet", "&Window", "Added"}));
    pLoaded->InternalRelease();
}

TEST_F(MenuBarTest, DocumentMenusLoadOnlyFromSchemaFive)
{
    // A menu bar without controls of its own and one document menu without controls, written by
    // hand in the keys of schemas 4 and 5, then the caller's value.
    auto oldMenuBar = [](WORD nSchema, BOOL bLayout = FALSE)
    {
        // Values in this encoding carry no names, so they must be written in exactly the order in
        // which the bar reads its keys; one left out or added would shift everything behind it.
        layouttest::CStream s;
        s.Header(nSchema);
        // A whole layout has the number of bars, here 1, and the bar's class record in front of
        // the same keys, and no caller's value behind them.
        if (bLayout)
            s.Long(1).NewClass("CXTPMenuBar", nSchema);
        s.Long(xtpBarTypeMenuBar).Long(xtpBarTop).Long(1).Long(0x5F).Long(0).Str("Menu").Bool(TRUE).Long(0);
        s.Size(0, 0);
        s.Long(0).Bool(FALSE).Bool(FALSE); // no controls, no originals
        s.Bool(TRUE).Bool(FALSE);          // built in, no tear-off
        s.Long(IDR_TEST_MDIFRAME).Word(1); // "ResourceId", one document menu
        s.Long(IDR_TEST_SHEETTYPE);        // "MDIMenu0": "Id"
        s.Long(0).Bool(FALSE).Bool(FALSE); // its controls
        if (!bLayout)
            s.Long(0x1234);
        return s.bytes;
    };
    for (const WORD nSchema : {4, 5})
    {
        SCOPED_TRACE(nSchema);
        auto* pLoaded = new CXTPMenuBar;
        LONG nAfter = 0;
        EXPECT_EQ(LoadMenuBar(oldMenuBar(nSchema), pLoaded, m_pCommandBars, &nAfter), CArchiveException::none);
        EXPECT_EQ(pLoaded->GetResourceId(), (UINT)IDR_TEST_MDIFRAME);
        EXPECT_EQ(pLoaded->GetMDIMenus()->GetCount(), nSchema >= 5 ? 1 : 0);
        // The value after the keys is checked only at schema 5, where the document menu has been
        // read and the stream stands right in front of that value.
        if (nSchema >= 5)
        {
            EXPECT_NE(pLoaded->GetMDIMenus()->Lookup(IDR_TEST_SHEETTYPE), nullptr);
            EXPECT_EQ(nAfter, 0x1234);
        }
        pLoaded->InternalRelease();

        // The same as a whole layout.
        const Bytes layout = oldMenuBar(nSchema, TRUE);
        CXTPCommandBarList list;
        ASSERT_TRUE(layouttest::ReadLayoutOf(*m_pCommandBars, layout, list));
        ASSERT_EQ(list.GetCount(), 1);
        // The class record names CXTPMenuBar and the list was just found to hold one bar, so the
        // cast is to the class that was created.
        EXPECT_EQ(static_cast<CXTPMenuBar*>(list.GetAt(0))->GetMDIMenus()->GetCount(), nSchema >= 5 ? 1 : 0);
        list.RemoveAll();
        WriteSeedIfAsked(nSchema >= 5 ? "seed-menubar-schema5" : "seed-menubar-schema4", layout);
    }
}

TEST_F(MenuBarTest, ADocumentMenuHeldAlreadyIsReadPastSoTheValuesAfterItStayInPlace)
{
    CXTPMenuBar* pMenuBar = MakeMenuBar();
    ASSERT_NE(pMenuBar, nullptr);
    // Both document menus are changed so that the stream holds two. Only with a second one behind
    // it can the test see whether reading past the first ended at the right byte.
    for (CMultiDocTemplate* pTemplate : {m_pSheet, m_pText})
    {
        OpenDocument(pTemplate);
        pMenuBar->GetControls()->Add(new CXTPControlButton, ID_TEST_ADDED_CMD)->SetCaption(_T("Added"));
    }
    const Bytes bytes = StoreMenuBar(pMenuBar, m_pCommandBars);
    // The id stored first and the other.
    POSITION pos = pMenuBar->GetMDIMenus()->GetStartPosition();
    // A map has no promised order, so the id that comes first is asked of the table and not
    // assumed.
    UINT nFirst = 0;
    CXTPMenuBarMDIMenuInfo* pInfo = nullptr;
    pMenuBar->GetMDIMenus()->GetNextAssoc(pos, nFirst, pInfo);
    const UINT nSecond = nFirst == IDR_TEST_SHEETTYPE ? IDR_TEST_TEXTTYPE : IDR_TEST_SHEETTYPE;

    // With the first one held, the second menu must still load from its place behind the one read
    // past. With both held, the value after the menus follows directly on a menu that was read
    // past.
    for (const BOOL bBoth : {FALSE, TRUE})
    {
        SCOPED_TRACE(bBoth ? "both held" : "the first held");
        auto* pLoaded = new CXTPMenuBar;
        // The held entry is empty, so any control found in it later would show that the stored
        // menu had been loaded over it.
        auto* pHeld = new CXTPMenuBarMDIMenuInfo(m_pCommandBars, nFirst);
        pLoaded->GetMDIMenus()->SetAt(nFirst, pHeld);
        if (bBoth)
            pLoaded->GetMDIMenus()->SetAt(nSecond, new CXTPMenuBarMDIMenuInfo(m_pCommandBars, nSecond));
        LONG nAfter = 0;
        EXPECT_EQ(LoadMenuBar(bytes, pLoaded, m_pCommandBars, &nAfter), CArchiveException::none);
        EXPECT_EQ(nAfter, 0x1234) << "the value after the document menus";
        EXPECT_EQ(pLoaded->GetMDIMenus()->Lookup(nFirst), pHeld) << "the entry held stays";
        EXPECT_EQ(pHeld->m_pControls->GetCount(), 0);
        if (!bBoth)
        {
            CXTPMenuBarMDIMenuInfo* pSecond = pLoaded->GetMDIMenus()->Lookup(nSecond);
            ASSERT_NE(pSecond, nullptr);
            // "Added" at the end shows that the second menu was read from its true beginning and
            // complete, with the control the user put in.
            EXPECT_EQ(CaptionsOf(pSecond->m_pControls).back(), "Added");
        }
        pLoaded->InternalRelease();
    }
}

TEST_F(MenuBarTest, BadStoredMenuBarsFailClearlyAndKeepWhatLoadedBefore)
{
    CXTPMenuBar* pMenuBar = MakeMenuBar();
    ASSERT_NE(pMenuBar, nullptr);
    for (CMultiDocTemplate* pTemplate : {m_pSheet, m_pText})
    {
        OpenDocument(pTemplate);
        pMenuBar->GetControls()->Add(new CXTPControlButton, ID_TEST_ADDED_CMD)->SetCaption(_T("Added"));
    }
    const Bytes bytes = StoreMenuBar(pMenuBar, m_pCommandBars);
    const size_t nCount = CountOffset(bytes);
    ASSERT_EQ(bytes[nCount], 2);

    // More document menus counted than stored: the two load, the third runs out of data.
    Bytes more = bytes;
    // The value after the menus is cut off as well; otherwise its four bytes would be read as the
    // beginning of a third menu.
    more.resize(more.size() - 4); // without the value after
    // The count word has its low byte first, so FF 7F is 0x7FFF: 32767 menus announced where two
    // are stored.
    more[nCount] = 0xFF;
    more[nCount + 1] = 0x7F;
    auto* pLoaded = new CXTPMenuBar;
    EXPECT_EQ(LoadMenuBar(more, pLoaded, m_pCommandBars), CArchiveException::endOfFile);
    EXPECT_EQ(pLoaded->GetMDIMenus()->GetCount(), 2) << "what loaded before the fault is kept";
    pLoaded->InternalRelease();

    // Cut anywhere in the document menus: an archive exception, never a crash or a leak.
    for (size_t nLength = nCount; nLength < bytes.size() - 4; nLength += 3)
    {
        SCOPED_TRACE(nLength);
        // Lengths grow by 3 while the fixed-size values are 2 or 4 bytes wide, so the cuts fall
        // inside values as well as between them. The first cut removes the count word itself.
        Bytes cut(bytes.begin(), bytes.begin() + (ptrdiff_t)nLength);
        pLoaded = new CXTPMenuBar;
        // Any cause but none will do, whichever value the cut goes through. LoadWith catches
        // archive exceptions only, so one of another type would escape and fail the test.
        EXPECT_NE(LoadMenuBar(cut, pLoaded, m_pCommandBars), CArchiveException::none);
        pLoaded->InternalRelease();
    }
}

TEST_F(MenuBarTest, ALayoutRoundTripKeepsTheDocumentMenusWithTheirSubBars)
{
    CXTPMenuBar* pMenuBar = MakeMenuBar();
    ASSERT_NE(pMenuBar, nullptr);
    OpenDocument(m_pText);
    pMenuBar->GetControls()->Add(new CXTPControlButton, ID_TEST_ADDED_CMD)->SetCaption(_T("Added"));
    OpenDocument(m_pSheet); // the text menu is stored from the table
    const Bytes bytes = layouttest::SaveLayoutOf(*m_pCommandBars);
    WriteSeedIfAsked("seed-menubar-mdi", bytes);

    // Never attached to a frame and given no bars, so whatever the list contains was built from
    // the bytes alone.
    auto* pOther = new CXTPCommandBars;
    CXTPCommandBarList list;
    int nCause = -1;
    ASSERT_TRUE(layouttest::ReadLayoutOf(*pOther, bytes, list, &nCause)) << nCause;
    CXTPMenuBar* pLoaded = nullptr;
    // The layout may hold bars of other classes, so the search goes on to the first one that is a
    // menu bar.
    for (int i = 0; i < list.GetCount() && !pLoaded; ++i)
        pLoaded = DYNAMIC_DOWNCAST(CXTPMenuBar, list.GetAt(i));
    ASSERT_NE(pLoaded, nullptr);
    EXPECT_EQ(CaptionsOf(pLoaded->GetControls()), kFrameMenu);
    CXTPMenuBarMDIMenuInfo* pText = pLoaded->GetMDIMenus()->Lookup(IDR_TEST_TEXTTYPE);
    ASSERT_NE(pText, nullptr);
    EXPECT_EQ(CaptionsOf(pText->m_pControls), (std::vector<std::string>{"&File", "&Text", "Added"}));
    // "&Text" opens a bar with "&More", which opens "&Deeper", which holds "&Deep".
    CXTPCommandBar* pBar = pText->m_pControls->GetAt(1)->GetCommandBar();
    // Each round checks the popup in the current bar and then steps into the bar which that popup
    // opens. After two rounds pBar is the bar behind "&Deeper", which the last check looks into.
    for (const char* pszCaption : {"&More", "&Deeper"})
    {
        SCOPED_TRACE(pszCaption);
        ASSERT_NE(pBar, nullptr) << "the sub-bar was resolved";
        CXTPControl* pPopup = pBar->GetControls()->FindControl(xtpControlPopup, -1, FALSE, FALSE);
        ASSERT_NE(pPopup, nullptr);
        EXPECT_EQ(pPopup->GetCaption(), pszCaption);
        pBar = pPopup->GetCommandBar();
    }
    ASSERT_NE(pBar, nullptr);
    EXPECT_EQ(CaptionsOf(pBar->GetControls()), std::vector<std::string>{"&Deep"});
    // The list gives up its bars before the command bars they were read for are released.
    list.RemoveAll();
    pOther->InternalRelease();

    // Loaded onto the program's bar while the sheet's menu shows: the stored own controls go on the
    // bar's own menu, the sheet's stay the sheet's.
    ASSERT_TRUE(layouttest::LoadLayoutInto(*m_pCommandBars, bytes, &nCause)) << nCause;
    EXPECT_EQ(Captions(pMenuBar), kSheetMenu);
    // The own menu was not on the bar during the load, so it has to be brought up before its
    // controls can be compared.
    pMenuBar->SwitchMDIMenu(IDR_TEST_MDIFRAME);
    EXPECT_EQ(Captions(pMenuBar), kFrameMenu);
    ASSERT_NE(pMenuBar->GetMDIMenus()->Lookup(IDR_TEST_TEXTTYPE), nullptr);
    EXPECT_EQ(CaptionsOf(pMenuBar->GetMDIMenus()->Lookup(IDR_TEST_TEXTTYPE)->m_pControls).back(), "Added");
}

TEST_F(MenuBarTest, TheFramesAccessKeysSelectTheMenuBarsControls)
{
    CXTPMenuBar* pMenuBar = MakeMenuBar();
    ASSERT_NE(pMenuBar, nullptr);
    // The refused key comes first, while nothing is tracking, so the FALSE on the next line shows
    // that the key did not start tracking.
    EXPECT_FALSE(m_pCommandBars->OnFrameAccel('Z')) << "no control offers it";
    EXPECT_FALSE(pMenuBar->IsTrackingMode());
    EXPECT_TRUE(m_pCommandBars->OnFrameAccel('H'));
    EXPECT_TRUE(pMenuBar->IsTrackingMode());
    EXPECT_EQ(pMenuBar->GetSelected(), pMenuBar->GetControls()->GetAt(1)) << "\"&Help\"";
    // Back to rest before the next key; otherwise the selection checked below might be the one
    // left over from 'H'.
    m_pCommandBars->ClosePopups();
    pMenuBar->SetTrackingMode(FALSE);

    // Alt and a letter typed on the frame: its default procedure hands the mnemonic on as
    // SC_KEYMENU, which the menu bar takes as an access key; one nobody offers goes on.
    ::SendMessage(m_hFrame, WM_SYSCHAR, 'h', 0);
    // Lower case here and upper case above: both select "&Help".
    EXPECT_EQ(pMenuBar->GetSelected(), pMenuBar->GetControls()->GetAt(1));
    m_pCommandBars->ClosePopups();
    pMenuBar->SetTrackingMode(FALSE);
    // Cleared so that the one entry expected below can only come from the 'z'.
    m_pFrame->m_log.clear();
    ::SendMessage(m_hFrame, WM_SYSCHAR, 'z', 0);
    EXPECT_FALSE(pMenuBar->IsTrackingMode());
    EXPECT_EQ(m_pFrame->m_log, std::vector<std::string>{"keymenu"});
}

// Entering and leaving tracking redraws only what changes: after every step the bar shows what
// drawing it whole shows, for each way in and out and for a bar that draws its tracking state.
TEST_F(MenuBarTest, AfterTrackingTheBarShowsWhatDrawingItWholeShows)
{
    struct Case
    {
        const char* name;
        BOOL bTintWhileTracking;
        struct Step
        {
            const char* name;
            // A step is given the bar as an argument instead of capturing it, because the table is
            // built before the bar of any case exists.
            std::function<void(CXTPCommandBar*)> act;
            BOOL bTracking; // afterwards
        };
        std::vector<Step> steps;
    };
    // The control's rectangle is read when the step runs, not when the step is made, so it is the
    // rectangle on the bar as it then stands.
    const auto clickOn = [](int nIndex)
    {
        return [nIndex](CXTPCommandBar* pBar)
        {
            const CRect rc = pBar->GetControl(nIndex)->GetRect();
            vextest::ClickAt(pBar->m_hWnd, rc.CenterPoint().x, rc.CenterPoint().y);
        };
    };
    const auto moveTo = [](int nIndex)
    {
        return [nIndex](CXTPCommandBar* pBar)
        {
            const CRect rc = pBar->GetControl(nIndex)->GetRect();
            // MoveMouse takes screen coordinates, unlike ClickAt, which is given the window and a
            // point in it, so the point is converted first.
            const POINT pt = vextest::ScreenPoint(pBar->m_hWnd, rc.CenterPoint().x, rc.CenterPoint().y);
            plat::input::MoveMouse(pt.x, pt.y);
        };
    };
    const auto key = [](UINT vk) { return [vk](CXTPCommandBar*) { vextest::PressKey(vk); }; };
    const auto keyMenu = [this](CXTPCommandBar*) { ::SendMessage(m_hFrame, WM_SYSCOMMAND, SC_KEYMENU, 0); };
    const auto clickElsewhere = [this](CXTPCommandBar*)
    {
        CRect rc;
        // A point 20 pixels in from the lower right corner of the client area, far from the menu
        // bar at the top.
        m_pFrame->GetClientRect(&rc);
        vextest::ClickAt(m_hFrame, rc.right - 20, rc.bottom - 20);
    };

    // Escape goes back one level at a time. After a click on "File" the first one closes the popup
    // while the bar goes on tracking, and the second ends tracking. After ALT no popup is open, so
    // a single Escape ends it. The tinted bar goes through both ways in one case.
    const Case cases[] = {
        {"mouse, closed by Escape",
         FALSE,
         {{"File opened", clickOn(0), TRUE},
          {"Escape", key(VK_ESCAPE), TRUE},
          {"Escape again", key(VK_ESCAPE), FALSE}}},
        {"mouse, moved to Help, a click elsewhere",
         FALSE,
         {{"File opened", clickOn(0), TRUE},
          {"on Help", moveTo(1), TRUE},
          {"a click elsewhere", clickElsewhere, FALSE}}},
        {"mouse, the open item clicked again",
         FALSE,
         {{"File opened", clickOn(0), TRUE}, {"File clicked", clickOn(0), FALSE}}},
        {"keyboard, along the bar and out",
         FALSE,
         {{"Alt", keyMenu, TRUE},
          {"Right", key(VK_RIGHT), TRUE},
          {"Left", key(VK_LEFT), TRUE},
          {"Escape", key(VK_ESCAPE), FALSE}}},
        {"keyboard, a command chosen",
         FALSE,
         {{"Alt", keyMenu, TRUE},
          {"Down", key(VK_DOWN), TRUE},
          {"Down again", key(VK_DOWN), TRUE},
          {"Return", key(VK_RETURN), FALSE}}},
        {"a bar drawn by its tracking state",
         TRUE,
         {{"File opened", clickOn(0), TRUE},
          {"on Help", moveTo(1), TRUE},
          {"Escape", key(VK_ESCAPE), TRUE},
          {"Escape", key(VK_ESCAPE), FALSE},
          {"Alt", keyMenu, TRUE},
          {"Escape", key(VK_ESCAPE), FALSE}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Every case gets a new bar, so none inherits selection or tracking, and the runtime class
        // decides whether the bar draws its tracking state.
        auto* pMenuBar = static_cast<CXTPMenuBar*>(
            m_pCommandBars->Add(_T("Menu Bar"), xtpBarTop, 0,
                                c.bTintWhileTracking ? RUNTIME_CLASS(CTrackTintMenuBar) : RUNTIME_CLASS(CXTPMenuBar)));
        ASSERT_NE(pMenuBar, nullptr);
        ASSERT_TRUE(pMenuBar->LoadMenuBar(IDR_TEST_MDIFRAME));
        // The frame has no handler: the command is kept enabled by hand.
        CXTPControl* pCommand = pMenuBar->GetControls()->FindControl(xtpControlError, ID_TEST_FRAME_CMD, FALSE, TRUE);
        ASSERT_NE(pCommand, nullptr);
        pCommand->SetFlags(pCommand->GetFlags() | xtpFlagManualUpdate);
        m_pCommandBars->RecalcFrameLayout();
        // A starting point: a difference found here comes from the first drawing and not from one
        // of the steps.
        ExpectAsRedrawnWhole(pMenuBar, "at the start");
        for (const auto& step : c.steps)
        {
            step.act(pMenuBar);
            EXPECT_EQ(pMenuBar->IsTrackingMode(), step.bTracking) << step.name;
            // Compared after each step and not just at the end, because a later redraw could cover
            // a part that an earlier step had left stale.
            ExpectAsRedrawnWhole(pMenuBar, step.name);
        }
        // The next case's bar appears in the same place, so the mouse is moved away first and does
        // not rest on one of its controls from the start.
        plat::input::MoveMouse(0, 0);
        m_pCommandBars->Remove(pMenuBar);
        m_pCommandBars->RecalcFrameLayout();
        vextest::Pump();
    }
}

// Commands through view, document, child frame, main frame and application; menu items updated on
// WM_INITMENUPOPUP; accelerators for every window of the thread; menu sharing between templates.
#include "tests/support/platform/FrameTestSupport.h"

using namespace frametest;

namespace
{

struct Routing : FrameTest
{
    CMultiDocTemplate* m_pTemplate = nullptr;
    CDocument* m_pDoc = nullptr;

    void OpenSheet()
    {
        ASSERT_NE(MakeMainFrame(), nullptr);
        m_pTemplate = new CMultiDocTemplate(IDR_SHEETTYPE, RUNTIME_CLASS(CSheetDoc), RUNTIME_CLASS(CTestChild),
                                            RUNTIME_CLASS(CSheetView));
        m_app.AddDocTemplate(m_pTemplate);
        m_pDoc = m_pTemplate->OpenDocumentFile(nullptr);
        ASSERT_NE(m_pDoc, nullptr);
    }

    // Runs the queued messages as the application's loop does, translation included.
    void PumpThroughApp()
    {
        MSG msg;
        while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        {
            if (msg.message == WM_QUIT)
                break;
            if (!m_app.PreTranslateMessage(&msg))
            {
                ::TranslateMessage(&msg);
                ::DispatchMessage(&msg);
            }
        }
    }
};

} // namespace

TEST_F(Routing, CommandsGoToViewDocumentFrameAndApplicationInThatOrder)
{
    OpenSheet();
    struct Case
    {
        UINT nID;
        std::vector<std::string> expected;
    } cases[] = {
        {ID_VIEW_CHECKED, {"view: checked"}}, // the view comes before the frame that handles it too
        {ID_DOC_COMMAND, {"doc"}},
        {ID_VIEW_ENABLED, {"frame: enabled"}},
        {ID_APP_COMMAND, {"app"}},
        {ID_VIEW_ORPHAN, {}},
    };
    for (const Case& c : cases)
    {
        Log().clear();
        m_pFrame->SendMessage(WM_COMMAND, c.nID, 0);
        EXPECT_EQ(Log(), c.expected) << c.nID;
    }
    // Without an active view the frame's own handler runs.
    CMDIChildWnd* pChild = m_pFrame->MDIGetActive();
    ASSERT_NE(pChild, nullptr);
    pChild->SetActiveView(nullptr);
    Log().clear();
    m_pFrame->SendMessage(WM_COMMAND, ID_VIEW_CHECKED, 0);
    EXPECT_EQ(Log(), std::vector<std::string>{"frame: checked"});
}

TEST_F(Routing, UpdateHandlersEnableAndCheckMenuItemsWhenTheirPopupOpens)
{
    ASSERT_NE(MakeMainFrame(), nullptr);
    HMENU hView = ::GetSubMenu(::GetMenu(m_hFrame), 1);
    ASSERT_NE(hView, nullptr);
    // Start from the opposite of what the handlers decide.
    for (UINT nID : {ID_VIEW_CHECKED, ID_VIEW_ENABLED, ID_APP_COMMAND})
        ::EnableMenuItem(hView, nID, MF_BYCOMMAND | MF_GRAYED);
    ::CheckMenuItem(hView, ID_VIEW_CHECKED, MF_BYCOMMAND | MF_UNCHECKED);

    m_pFrame->SendMessage(WM_INITMENUPOPUP, (WPARAM)hView, MAKELPARAM(1, FALSE));
    auto state = [&](UINT nID) { return ::GetMenuState(hView, nID, MF_BYCOMMAND); };
    EXPECT_FALSE(state(ID_VIEW_CHECKED) & MF_GRAYED); // its update handler enables it...
    EXPECT_TRUE(state(ID_VIEW_CHECKED) & MF_CHECKED); // ...and checks it
    EXPECT_FALSE(state(ID_VIEW_ENABLED) & MF_GRAYED); // a command handler is enough
    EXPECT_FALSE(state(ID_APP_COMMAND) & MF_GRAYED);  // the application's handler counts
    EXPECT_TRUE(state(ID_VIEW_ORPHAN) & MF_GRAYED);   // nobody handles it
    EXPECT_TRUE(state(ID_DOC_COMMAND) & MF_GRAYED);   // no document is open
    EXPECT_TRUE(state(ID_VIEW_TOOLBAR) & MF_GRAYED);  // the frame has no bars

    // A disabled item's command does not run, even when sent.
    Log().clear();
    m_pFrame->m_bAutoMenuEnable = FALSE;
    ::EnableMenuItem(hView, ID_VIEW_ORPHAN, MF_BYCOMMAND | MF_ENABLED);
    m_pFrame->SendMessage(WM_INITMENUPOPUP, (WPARAM)hView, MAKELPARAM(1, FALSE));
    EXPECT_FALSE(state(ID_VIEW_ORPHAN) & MF_GRAYED); // without automatic enabling it stays as it was
    // The system menu is not the frame's business.
    ::EnableMenuItem(hView, ID_VIEW_CHECKED, MF_BYCOMMAND | MF_GRAYED);
    m_pFrame->SendMessage(WM_INITMENUPOPUP, (WPARAM)hView, MAKELPARAM(1, TRUE));
    EXPECT_TRUE(state(ID_VIEW_CHECKED) & MF_GRAYED);
}

TEST_F(Routing, MenuItemsOfAnOpenDocumentFollowItsRoute)
{
    OpenSheet();
    // The document's template menu is the frame's now; its "&Sheet" popup holds the document's
    // command.
    HMENU hMenu = ::GetMenu(m_hFrame);
    EXPECT_EQ(hMenu, m_pTemplate->m_hMenuShared);
    HMENU hSheet = ::GetSubMenu(hMenu, 1);
    ::EnableMenuItem(hSheet, ID_DOC_COMMAND, MF_BYCOMMAND | MF_GRAYED);
    m_pFrame->SendMessage(WM_INITMENUPOPUP, (WPARAM)hSheet, MAKELPARAM(1, FALSE));
    EXPECT_FALSE(::GetMenuState(hSheet, ID_DOC_COMMAND, MF_BYCOMMAND) & MF_GRAYED);
}

TEST_F(Routing, ADocumentTemplatesMenuReplacesTheFramesWhileItsChildIsActive)
{
    OpenSheet();
    HMENU hDefault = m_pFrame->m_hMenuDefault;
    ASSERT_NE(m_pTemplate->m_hMenuShared, nullptr);
    EXPECT_EQ(::GetMenu(m_hFrame), m_pTemplate->m_hMenuShared);
    // The window list moves to the template menu's "&Window" popup.
    HMENU hWindow = m_pFrame->GetWindowMenuPopup(m_pTemplate->m_hMenuShared);
    ASSERT_NE(hWindow, nullptr);
    EXPECT_EQ(MenuText(hWindow, ::GetMenuItemCount(hWindow) - 1), "&1 Sheet1");

    // A child without a template keeps the frame's own menu while it is active.
    CTestChild* pPlain = NewChild("Plain");
    ASSERT_NE(pPlain, nullptr);
    m_pFrame->MDIActivate(pPlain);
    CMDIChildWnd* pSheetFrame = nullptr;
    for (POSITION pos = m_pDoc->GetFirstViewPosition(); pos;)
        pSheetFrame = static_cast<CMDIChildWnd*>(m_pDoc->GetNextView(pos)->GetParentFrame());
    ASSERT_NE(pSheetFrame, nullptr);
    m_pFrame->MDIActivate(pSheetFrame);
    EXPECT_EQ(::GetMenu(m_hFrame), m_pTemplate->m_hMenuShared);

    // When the last child goes, the frame's own menu comes back.
    pPlain->MDIDestroy();
    pSheetFrame->SendMessage(WM_CLOSE);
    EXPECT_EQ(m_pFrame->MDIGetActive(), nullptr);
    EXPECT_EQ(::GetMenu(m_hFrame), hDefault);
}

TEST_F(Routing, FrameAcceleratorsWorkForKeysOfEveryWindowOfTheThread)
{
    ASSERT_NE(MakeMainFrame(), nullptr);
    // Another top-level window has the focus, as the engine's full-screen window may.
    HWND hOther = ::CreateWindowEx(0, AfxRegisterWndClass(0), "other", WS_POPUP | WS_VISIBLE, 500, 0, 50, 50, nullptr,
                                   nullptr, nullptr, nullptr);
    ASSERT_NE(hOther, nullptr);
    ::SetActiveWindow(hOther);
    ::SetFocus(hOther);
    PumpThroughApp();
    Log().clear();
    plat::input::KeyDown(VK_CONTROL);
    plat::input::Key('L');
    plat::input::KeyUp(VK_CONTROL);
    PumpThroughApp();
    EXPECT_EQ(Log(), std::vector<std::string>{"frame: script"});
    ::DestroyWindow(hOther);
}

TEST_F(Routing, ChildAcceleratorsAreTranslatedForTheFrameWhileTheChildIsActive)
{
    OpenSheet();
    m_pFrame->SetActiveWindow();
    PumpThroughApp();
    Log().clear();
    plat::input::KeyDown(VK_CONTROL);
    plat::input::Key('D'); // the sheet template's accelerator for its document command
    plat::input::KeyUp(VK_CONTROL);
    PumpThroughApp();
    EXPECT_EQ(Log(), std::vector<std::string>{"doc"});
}

TEST_F(Routing, MenuPromptsAreKeptAsTheFramesMessageString)
{
    ASSERT_NE(MakeMainFrame(), nullptr);
    m_pFrame->SendMessage(WM_MENUSELECT, MAKEWPARAM(ID_VIEW_CHECKED, MF_STRING), (LPARAM)::GetMenu(m_hFrame));
    EXPECT_EQ(m_pFrame->m_nIDLastMessage, (UINT)ID_VIEW_CHECKED);
    EXPECT_EQ(m_pFrame->m_strMessageText, "Shows the checked state");
    m_pFrame->SendMessage(WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0); // the menu closed
    EXPECT_EQ(m_pFrame->m_nIDLastMessage, (UINT)AFX_IDS_IDLEMESSAGE);
    EXPECT_EQ(m_pFrame->m_strMessageText, ""); // no idle prompt in these resources
    m_pFrame->SendMessage(WM_SETMESSAGESTRING, 0, (LPARAM) "Ready");
    EXPECT_EQ(m_pFrame->m_strMessageText, "Ready");
}

TEST_F(Routing, TheKeyboardOpensTheFrameMenuWithItsItemsUpdatedFromAnActiveChild)
{
    OpenSheet();
    m_pFrame->SetActiveWindow();
    PumpThroughApp();
    // The focus is in the child's view; Alt+S opens the template menu's "&Sheet" popup, whose item
    // the document enables before the queued choice is taken.
    ASSERT_TRUE(::GetFocus() && ::IsChild(m_hFrame, ::GetFocus()));
    HMENU hSheet = ::GetSubMenu(::GetMenu(m_hFrame), 1);
    ::EnableMenuItem(hSheet, ID_DOC_COMMAND, MF_BYCOMMAND | MF_GRAYED);
    Log().clear();
    plat::interaction::PushPopupMenuChoice(ID_DOC_COMMAND);
    plat::input::KeyDown(VK_MENU);
    plat::input::Key('S');
    plat::input::KeyUp(VK_MENU);
    PumpThroughApp();
    EXPECT_EQ(Log(), std::vector<std::string>{"doc"});

    // An item nobody handles is disabled when its popup opens, so choosing it does nothing.
    m_pFrame->MDIGetActive()->MDIDestroy();
    ASSERT_EQ(::GetMenu(m_hFrame), m_pFrame->m_hMenuDefault);
    Log().clear();
    plat::interaction::PushPopupMenuChoice(ID_VIEW_ORPHAN);
    plat::input::KeyDown(VK_MENU);
    plat::input::Key('V');
    plat::input::KeyUp(VK_MENU);
    PumpThroughApp();
    EXPECT_TRUE(Log().empty());
    EXPECT_TRUE(::GetMenuState(::GetSubMenu(m_pFrame->m_hMenuDefault, 1), ID_VIEW_ORPHAN, MF_BYCOMMAND) & MF_GRAYED);
}

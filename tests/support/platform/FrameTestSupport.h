// Shared by the frame tests: the fixture (virtual clock, the "frames" resource module), an event
// log, and the frame, child, document and view classes the tests drive. The resources are
// tests/platform/framework/fixtures/Frames.rc.
#pragma once
#include "platform/framework/Afx.h"
#include "platform/resources/ResourceStore.h"
#include "platform/kernel/Clock.h"
#include "platform/kernel/KernelTesting.h"
#include "platform/win/UserInteraction.h"
#include "platform/win/UserTesting.h"
#include "tests/support/platform/FrameworkPrinters.h"
#include "tests/support/platform/Printers.h"
#include "tests/support/platform/TestShell.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace frametest
{

enum : UINT
{
    IDR_MAINFRAME = 128,
    IDR_SHEETTYPE = 129,
    IDR_BADTOOLBAR_SHORT = 130,
    IDR_BADTOOLBAR_COUNT = 131,
    IDR_TOOLBAR_NOBITMAP = 132,
    ID_VIEW_CHECKED = 300,
    ID_VIEW_ENABLED = 301,
    ID_VIEW_ORPHAN = 302,
    ID_DOC_COMMAND = 303,
    ID_APP_COMMAND = 304,
    ID_SCRIPT = 185,
};

inline std::vector<std::string>& Log()
{
    static std::vector<std::string> log;
    return log;
}

inline std::string TextOf(HWND hWnd)
{
    char text[256] = {};
    ::GetWindowText(hWnd, text, sizeof(text));
    return text;
}

inline std::string MenuText(HMENU hMenu, int nPos)
{
    char text[256] = {};
    ::GetMenuStringA(hMenu, (UINT)nPos, text, sizeof(text), MF_BYPOSITION);
    return text;
}

inline CRect WindowRectIn(HWND hWnd, HWND hWndParent)
{
    CRect rect;
    ::GetWindowRect(hWnd, &rect);
    ::MapWindowPoints(nullptr, hWndParent, (LPPOINT)&rect, 2);
    return rect;
}

// The application: handles ID_APP_COMMAND.
class CTestApp : public CWinApp
{
public:
    CTestApp() : CWinApp("Frame Test") {}
    void OnAppCommand() { Log().push_back("app"); }
    DECLARE_MESSAGE_MAP()
};

// The MDI main frame: handles ID_VIEW_CHECKED (with an update handler that enables and checks it),
// ID_VIEW_ENABLED (no update handler) and the accelerator command ID_SCRIPT.
class CTestMainFrame : public CMDIFrameWnd
{
    DECLARE_DYNCREATE(CTestMainFrame)

public:
    void OnChecked() { Log().push_back("frame: checked"); }
    void OnEnabled() { Log().push_back("frame: enabled"); }
    void OnScript() { Log().push_back("frame: script"); }
    void OnUpdateChecked(CCmdUI* pCmdUI)
    {
        pCmdUI->Enable(TRUE);
        pCmdUI->SetCheck(1);
    }
    afx_msg void OnDestroy()
    {
        Log().push_back("frame: destroy");
        CMDIFrameWnd::OnDestroy();
    }
    DECLARE_MESSAGE_MAP()
};

// A child frame without a view, as the editor's child frames are; it logs its activation.
class CTestChild : public CMDIChildWnd
{
    DECLARE_DYNCREATE(CTestChild)

public:
    static inline const char* s_pszNextTitle = nullptr; // names the next child made
    // No view unless a document template asks for one.
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override
    {
        return pContext && pContext->m_pNewViewClass ? CMDIChildWnd::OnCreateClient(lpcs, pContext) : TRUE;
    }
    BOOL PreCreateWindow(CREATESTRUCT& cs) override
    {
        if (s_pszNextTitle)
        {
            m_strTitle = s_pszNextTitle;
            cs.lpszName = s_pszNextTitle;
            s_pszNextTitle = nullptr;
        }
        return CMDIChildWnd::PreCreateWindow(cs);
    }
    afx_msg void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd)
    {
        Log().push_back(TextOf(m_hWnd) + (bActivate ? ": activate" : ": deactivate") + " (to " +
                        (pActivateWnd ? TextOf(pActivateWnd->m_hWnd) : std::string("none")) + ", from " +
                        (pDeactivateWnd ? TextOf(pDeactivateWnd->m_hWnd) : std::string("none")) + ")");
        CMDIChildWnd::OnMDIActivate(bActivate, pActivateWnd, pDeactivateWnd);
    }
    afx_msg void OnDestroy()
    {
        Log().push_back(TextOf(m_hWnd) + ": destroy");
        CMDIChildWnd::OnDestroy();
    }
    DECLARE_MESSAGE_MAP()
};

// A document that handles ID_DOC_COMMAND and can be read from a file of "SHEET" and a number.
class CSheetDoc : public CDocument
{
    DECLARE_DYNCREATE(CSheetDoc)

public:
    LONG m_nValue = 0;
    void OnDocCommand() { Log().push_back("doc"); }
    void Serialize(CArchive& ar) override;
    ~CSheetDoc() override { Log().push_back("doc: deleted"); }
    DECLARE_MESSAGE_MAP()
};

// A view that handles ID_VIEW_CHECKED (before the frame) and logs its updates.
class CSheetView : public CView
{
    DECLARE_DYNCREATE(CSheetView)

public:
    int m_nUpdates = 0;
    void OnDraw(CDC* pDC) override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override
    {
        ++m_nUpdates;
        CView::OnUpdate(pSender, lHint, pHint);
    }
    void OnChecked() { Log().push_back("view: checked"); }
    DECLARE_MESSAGE_MAP()
};

struct FrameTest : ::testing::Test
{
    void SetUp() override
    {
        vextest::EnterWindowTest();
        Log().clear();
        plat::interaction::ClearAnswers();
        plat::interaction::ClearRecords();
        AfxSetResourceHandle((HINSTANCE)plat::FindResourceModule("frames"));
    }
    void TearDown() override
    {
        if (m_pFrame && ::IsWindow(m_hFrame))
            m_pFrame->DestroyWindow();
        plat::PumpMessages();
        MSG msg; // a closed main window leaves its WM_QUIT behind
        while (::PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE))
        {
        }
        CWnd::DeleteTempMap();
        CMenu::DeleteTempMap();
        AfxSetResourceHandle(nullptr);
        vextest::LeaveWindowTest();
    }

    // The MDI main frame loaded from IDR_MAINFRAME, 480 by 360 at (0, 0), shown and the main window.
    CTestMainFrame* MakeMainFrame()
    {
        m_pFrame = new CTestMainFrame;
        if (!m_pFrame->LoadFrame(IDR_MAINFRAME))
        {
            m_pFrame = nullptr;
            return nullptr;
        }
        m_hFrame = m_pFrame->m_hWnd;
        m_app.m_pMainWnd = m_pFrame;
        m_pFrame->SetWindowPos(nullptr, 0, 0, 480, 360, SWP_NOZORDER);
        m_pFrame->ShowWindow(SW_SHOW);
        m_pFrame->UpdateWindow();
        return m_pFrame;
    }

    // A view-less child frame named `title`, made as the editor's New View command makes one.
    CTestChild* NewChild(const char* title)
    {
        CTestChild::s_pszNextTitle = title;
        return static_cast<CTestChild*>(m_pFrame->CreateNewChild(RUNTIME_CLASS(CTestChild), IDR_MAINFRAME));
    }

    // The main frame with the children "Alpha" and "Beta" (active).
    bool MakeFrameWithTwoChildren(CTestChild*& pAlpha, CTestChild*& pBeta)
    {
        if (!MakeMainFrame())
            return false;
        pAlpha = NewChild("Alpha");
        pBeta = NewChild("Beta");
        return pAlpha && pBeta;
    }

    HMENU WindowPopup() const { return m_pFrame->GetWindowMenuPopup(::GetMenu(m_hFrame)); }

    CTestApp m_app;
    CTestMainFrame* m_pFrame = nullptr;
    HWND m_hFrame = nullptr;
};

} // namespace frametest

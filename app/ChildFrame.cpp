/*
 * Passes each window message to the engine's input manager and then on to the normal MDI handling,
 * so both see the same message. The frame creates no view of its own, and a left or right click
 * brings it to the foreground with the keyboard focus.
 */
#include "app/ChildFrame.h"

#include "engine/Engine.h"

IMPLEMENT_DYNCREATE(CChildFrame, CMDIChildWnd)

BEGIN_MESSAGE_MAP(CChildFrame, CMDIChildWnd)
    ON_WM_CREATE()
    ON_WM_ACTIVATE()
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
END_MESSAGE_MAP()

CChildFrame::CChildFrame() = default;
CChildFrame::~CChildFrame() = default;

BOOL CChildFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    return CMDIChildWnd::PreCreateWindow(cs);
}

void CChildFrame::ActivateFrame(int nCmdShow)
{
    CMDIChildWnd::ActivateFrame(nCmdShow);
}

BOOL CChildFrame::OnCreateClient(LPCREATESTRUCT, CCreateContext*)
{
    // No view: the frame's own client area is what the engine draws on.
    return TRUE;
}

LRESULT CChildFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // While there is no engine or no input manager, the message gets the framework's handling
    // alone.
    if (GEngine && GEngine->m_pInput)
        GEngine->m_pInput->ProcessMessage(m_hWnd, message, wParam, lParam);
    return CMDIChildWnd::WindowProc(message, wParam, lParam);
}

int CChildFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CMDIChildWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    return 1;
}

void CChildFrame::OnActivate(UINT, CWnd*, BOOL) {}

void CChildFrame::OnLButtonDown(UINT nFlags, CPoint point)
{
    SetForegroundWindow();
    SetFocus();
    CMDIChildWnd::OnLButtonDown(nFlags, point);
}

void CChildFrame::OnRButtonDown(UINT nFlags, CPoint point)
{
    SetForegroundWindow();
    SetFocus();
    CMDIChildWnd::OnRButtonDown(nFlags, point);
}

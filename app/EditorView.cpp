/*
 * Answers the engine's window queries from the current display mode, looked up afresh on each
 * call, so a switch between full screen and windowed needs no notice to the view.
 */
#include "app/EditorView.h"

#include "app/MainFrame.h"

namespace
{

GraphicsDevice* FullScreenDevice()
{
    if (!GEngine || !GEngine->m_pGraphics)
        return nullptr;
    GraphicsDevice* device = GEngine->m_pGraphics.get();
    return (device->m_Flags & GraphicsDevice::FlagFullScreen) ? device : nullptr;
}

} // namespace

EditorView::EditorView() = default;
EditorView::~EditorView() = default;

View* CreateEditorView()
{
    return new EditorView;
}

HWND EditorView::GetViewportWindow()
{
    if (GraphicsDevice* device = FullScreenDevice())
        return device->FullScreenHWND();
    // The downcast gives null for a missing main window or one of another class, and that null is
    // handed on.
    CMainFrame* frame = DYNAMIC_DOWNCAST(CMainFrame, AfxGetMainWnd());
    CMDIChildWnd* child = frame ? frame->MDIGetActive() : nullptr;
    return child ? child->GetSafeHwnd() : nullptr;
}

HWND EditorView::GetMainWindow()
{
    if (GraphicsDevice* device = FullScreenDevice())
        return device->FullScreenHWND();
    CWnd* main = AfxGetMainWnd();
    return main ? main->GetSafeHwnd() : nullptr;
}

// The editor's view object: tells the engine which window to render into.
#pragma once

#include "engine/Engine.h"

class EditorView : public View
{
public:
    EditorView();
    ~EditorView() override;
    // Full screen: the engine's own window; windowed: the active MDI child frame, or null.
    HWND GetViewportWindow() override;
    // Full screen: the engine's own window; windowed: the application's main window.
    HWND GetMainWindow() override;
};

View* CreateEditorView();

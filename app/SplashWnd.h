// A borderless window in the middle of the screen that shows a picture while the program starts,
// until its time is up, the first key or mouse press, or, shown for -1, the first check after the
// start-up has finished. At most one exists; a program-wide switch enables it.
#pragma once

#include "platform/framework/Afx.h"

// The program-wide switch, FALSE until set.
void SetSplashEnabled(BOOL bEnabled);

class CSplashWnd : public CWnd
{
public:
    static constexpr UINT_PTR kTimerId = 1;
    static constexpr UINT kStartupPollMs = 100; // how often a splash shown for -1 looks at start-up

    // FALSE when the switch is off, a splash is shown already, the picture cannot be loaded or the
    // window cannot be made. nDuration in milliseconds; (UINT)-1 until start-up has finished.
    static BOOL ShowSplashScreen(UINT nDuration, UINT nBitmapID, CWnd* pParentWnd);
    // For the application to call with every message before it is dispatched: a key or button
    // press while a splash shows hides it and is swallowed (TRUE).
    static BOOL PreTranslateAppMessage(MSG* pMsg);
    // The splash shown now, or null.
    static CSplashWnd* GetCurrent();

    // Destroys the window (the object goes with it) and shows the thread's main window.
    void HideSplashScreen();

    ~CSplashWnd() override;

protected:
    CSplashWnd() = default;
    void PostNcDestroy() override;
    afx_msg void OnPaint();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    DECLARE_MESSAGE_MAP()

private:
    CBitmap m_bitmap;
};

// CXTPFrameHook: the frame window's side of a ribbon that skins it. It hooks the frame's messages
// (the hook manager), shrinks the non-client area to the border while the ribbon draws the caption,
// paints that border through the frame paint manager, keeps the window region in step with the
// frame's size and recalculates the frame's layout when the ribbon's height changes. The ribbon bar
// owns it (CXTPRibbonBar::EnableFrameTheme).
//
// Desktop composition is what the system says when the hook is made (dwmapi.dll's
// DwmIsCompositionEnabled through the theme wrapper; off without the library). While the frame
// keeps the system's caption (IsSystemCaption) its non-client area is the system's own.
#pragma once

#include "toolkit/commandbars/paintmanager/XTPFramePaintManager.h"
#include "toolkit/common/hooks/XTPHookManager.h"

class CXTPCommandBars;
class CXTPPaintManager;
class CXTPRibbonBar;

class CXTPFrameHook : public CXTPHookManagerHookAble, public IXTPFrameHook
{
public:
    // The idle command update a frame runs; the hook also lays out the frame on it (only while a
    // recalculation is pending).
    static constexpr UINT kRecalcFrameMessage = 0x363;

    // Hooks the frame window (the ribbon's site); the ribbon may be null (then the frame keeps the
    // system's caption).
    CXTPFrameHook(HWND hwndFrame, CXTPRibbonBar* pRibbonBar);
    // Gives the frame back its own region and non-client area.
    ~CXTPFrameHook() override;

    CXTPFrameHook(const CXTPFrameHook&) = delete;
    CXTPFrameHook& operator=(const CXTPFrameHook&) = delete;

    // GWL_EXSTYLE (TRUE) or GWL_STYLE of the frame; 0 without one.
    DWORD GetStyle(BOOL bExStyle = FALSE) const;
    // The manager's paint manager, else the one the ribbon had when the hook was made.
    CXTPPaintManager* GetPaintManager() const;
    CXTPFramePaintManager* GetFramePaintManager() const;
    CXTPRibbonBar* GetRibbonBar() const { return m_pRibbonBar; }
    // WS_MAXIMIZE with WS_EX_MDICHILD.
    BOOL IsMDIMaximized() const;
    // The frame is extended into its client area; the system draws its caption buttons.
    BOOL IsDwmEnabled() const { return m_bDwmEnabled; }
    BOOL IsRecalcPending() const { return m_bDelayRecalcLayout; }

    // Marks a recalculation pending and posts kRecalcFrameMessage to the frame.
    void DelayRecalcFrameLayout();
    // The frame's non-client area anew (SetWindowPos 0x37), its layout (RecalcLayout(FALSE) of a
    // frame, WM_SIZE with the client size of another window), then the ribbon redrawn.
    void RecalcFrameLayout();
    // The frame's region for the size (unchanged size without force: nothing): none for a
    // maximised MDI child, the rectangle within the border for a maximised frame, else the frame
    // paint manager's; with composition the frame is extended by the caption instead.
    void UpdateFrameRegion(int cx, int cy, BOOL bForce = FALSE);
    // UpdateFrameRegion for the frame's window size, forced.
    void RefreshFrameRegion();

    // ---- what the frame paint manager reads ----

    HWND GetFrameHwnd() const override { return m_hwndFrame; }
    int GetFrameBorder() const override { return m_nFrameBorder; }
    BOOL IsFrameActive() const override { return m_bActive; }
    // TRUE without a ribbon, with the ribbon hidden or narrower than its minimum width, not docked
    // at the top, or in a minimised child frame.
    BOOL IsSystemCaption() const override;
    // The ribbon's caption height + the border, or the frame paint manager's under the system caption.
    int GetCaptionHeight() const override;
    // A skinned status bar (id 0xE801, visible) joins the frame; its height through the pointer.
    BOOL IsStatusBarVisible(int* pnHeight = nullptr) const override;
    // The ribbon's caption buttons, left to right, in the frame's window coordinates.
    int GetCaptionButtonCount() const override;
    XTP_FRAME_CAPTION_BUTTON GetCaptionButton(int nIndex) const override;

    // The frame's messages: WM_NCCALCSIZE (down to the border), WM_NCHITTEST (the system's caption
    // buttons with composition), WM_NCPAINT, WM_NCACTIVATE, WM_SIZE (the region) and
    // kRecalcFrameMessage, which always goes on to the frame.
    int OnHookMessage(HWND hWnd, UINT nMessage, WPARAM& wParam, LPARAM& lParam, LRESULT& lResult) override;

protected:
    // The border AdjustWindowRectEx gives the frame's styles (4 with composition, unless maximised).
    int CalcFrameBorder() const;
    void PaintFrame();
    // WM_PRINT with PRF_NONCLIENT: the frame as PaintFrame draws it, then the client as the window
    // prints it; FALSE when there is no frame paint manager.
    BOOL PrintFrame(HDC hDC, LPARAM lFlags);
    // The client area in window coordinates.
    CRect ClientInWindow() const;

    HWND m_hwndFrame = NULL;
    CXTPRibbonBar* m_pRibbonBar = nullptr;
    CXTPCommandBars* m_pCommandBars = nullptr;
    CXTPPaintManager* m_pPaintManager = nullptr;
    BOOL m_bActive = FALSE;
    int m_nLastWidth = 0;
    int m_nLastHeight = 0;
    BOOL m_bDelayRecalcLayout = FALSE;
    BOOL m_bInUpdateRegion = FALSE;
    int m_nFrameBorder = 0;
    BOOL m_bDwmEnabled = FALSE;
};

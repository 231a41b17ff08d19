// A frame hook whose every answer a case sets: what the frame paint manager reads, without a frame
// skinned for real.
#pragma once

#include <vector>

#include "toolkit/commandbars/paintmanager/XTPFramePaintManager.h"

namespace cbtest
{

class CFakeFrameHook : public IXTPFrameHook
{
public:
    HWND GetFrameHwnd() const override { return m_hWnd; }
    int GetFrameBorder() const override { return m_nBorder; }
    BOOL IsFrameActive() const override { return m_bActive; }
    BOOL IsSystemCaption() const override { return m_bSystemCaption; }
    int GetCaptionHeight() const override { return m_nCaption; }
    BOOL IsStatusBarVisible(int* pnHeight) const override
    {
        if (pnHeight)
            *pnHeight = m_nStatusHeight;
        return m_bStatusBar;
    }
    int GetCaptionButtonCount() const override { return int(m_buttons.size()); }
    XTP_FRAME_CAPTION_BUTTON GetCaptionButton(int nIndex) const override { return m_buttons[size_t(nIndex)]; }

    HWND m_hWnd = NULL;
    int m_nBorder = 4;
    BOOL m_bActive = TRUE;
    BOOL m_bSystemCaption = TRUE;
    int m_nCaption = 23;
    BOOL m_bStatusBar = FALSE;
    int m_nStatusHeight = 22;
    std::vector<XTP_FRAME_CAPTION_BUTTON> m_buttons;
};

} // namespace cbtest

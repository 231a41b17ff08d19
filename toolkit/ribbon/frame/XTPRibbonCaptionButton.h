// A caption button of a skinned frame's ribbon (minimise, maximise, restore or close; the id is the
// system command): drawn by the frame paint manager, executing it posts WM_SYSCOMMAND with its id to
// the ribbon's site. The ribbon's caption layout makes and removes them; they are temporary.
#pragma once

#include "toolkit/commandbars/controls/XTPControlButton.h"

class CXTPFrameHook;

class CXTPRibbonBarControlCaptionButton : public CXTPControlButton
{
    DECLARE_DYNAMIC(CXTPRibbonBarControlCaptionButton)

public:
    explicit CXTPRibbonBarControlCaptionButton(CXTPFrameHook* pFrameHook);

    // Where the caption layout put it.
    CSize GetSize(CDC* pDC) override;
    void Draw(CDC* pDC) override;
    void OnExecute() override;

private:
    CXTPFrameHook* m_pFrameHook;
};

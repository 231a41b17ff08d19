/*
 * Draws a skinned frame's caption button and passes its execution on to the window; the control id
 * does double duty, telling the painter which button to draw and serving as the system command.
 */
#include "toolkit/ribbon/frame/XTPRibbonCaptionButton.h"

#include "toolkit/commandbars/bars/XTPCommandBar.h"
#include "toolkit/commandbars/paintmanager/XTPPaintManager.h"
#include "toolkit/ribbon/frame/XTPFrameHook.h"

IMPLEMENT_DYNAMIC(CXTPRibbonBarControlCaptionButton, CXTPControlButton)

CXTPRibbonBarControlCaptionButton::CXTPRibbonBarControlCaptionButton(CXTPFrameHook* pFrameHook)
    : m_pFrameHook(pFrameHook)
{
    m_dwFlags = xtpFlagSkipFocus | xtpFlagManualUpdate | xtpFlagNoMovable;
}

CSize CXTPRibbonBarControlCaptionButton::GetSize(CDC* /*pDC*/)
{
    return GetRect().Size();
}

void CXTPRibbonBarControlCaptionButton::Draw(CDC* pDC)
{
    CXTPFramePaintManager* pFramePaintManager = GetPaintManager()->GetFramePaintManager();
    if (!pFramePaintManager)
        return;
    // Without a frame hook the frame counts as active, so an enabled button is then drawn active.
    const BOOL bActive = GetEnabled() && (!m_pFrameHook || m_pFrameHook->IsFrameActive());
    pFramePaintManager->DrawFrameCaptionButton(pDC, GetRect(), UINT(GetID()), GetSelected(), GetPressed(), bActive);
}

void CXTPRibbonBarControlCaptionButton::OnExecute()
{
    CXTPCommandBar* pBar = GetParent();
    CWnd* pSite = pBar ? pBar->GetSite() : nullptr;
    // Posting returns at once, so the command is handled after this method has finished with the
    // button.
    if (pSite && pSite->GetSafeHwnd())
        pSite->PostMessage(WM_SYSCOMMAND, (WPARAM)GetID(), 0);
}

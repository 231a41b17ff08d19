// A window that owns tooltips, for the tests of the tooltip context and of the looks' screenshots: it
// has tools at fixed client rectangles, feeds its context the mouse messages it receives, and
// records the notifications its tip window sends it. And the screenshot of one tip as it shows.
#pragma once

#include "toolkit/common/tooltip/XTPToolTipContext.h"

#include <functional>
#include <string>
#include <vector>

class CXTPImageManager;

namespace tktest
{

// A tool of the owner window.
struct OwnerTool
{
    CRect rect; // client coordinates
    INT_PTR nId = 0;
    std::string text;
    std::string title;
    std::string description;
    UINT uFlags = 0;
    CRect rcPlacement;
    CXTPImageManager* pImageManager = nullptr;
    bool bCallback = false; // the text comes through TTN_GETDISPINFO
};

class COwnerWnd : public CWnd
{
public:
    // A visible top-level popup at rect (screen), or a visible child of pParent.
    COwnerWnd(CXTPToolTipContext* pContext, const CRect& rect, CWnd* pParent = nullptr, DWORD dwExStyle = 0);
    ~COwnerWnd() override;

    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pToolInfo) const override;

    std::vector<OwnerTool> m_tools;
    // cbSize of every TOOLINFO the hit test was given.
    mutable std::vector<UINT> m_hitSizes;
    // WM_NOTIFY codes received.
    std::vector<UINT> m_notifyCodes;
    // Called with every notification after it was recorded.
    std::function<void(const NMHDR&)> m_onNotify;
    // The answer to TTN_GETDISPINFO: a resource id in this module, or the text.
    UINT m_nCallbackId = 0;
    HINSTANCE m_hCallbackModule = NULL;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    CXTPToolTipContext* m_pContext;
};

// The tip of `tool` as the context shows it: an owner at (100, 100) with that one tool at its
// client's top-left, the mouse on it and the clock run until the tip is up. The image is the tip
// window as it draws itself, with what lies outside its window region in `clrOutside`; null when no
// tip showed. The caller deletes the bitmap.
HBITMAP ScreenshotOfTip(CXTPToolTipContext& context, const OwnerTool& tool, COLORREF clrOutside = RGB(255, 255, 255));

} // namespace tktest

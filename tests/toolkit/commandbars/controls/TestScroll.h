// Test helper of the scroll base: a vertical bar whose range the test sets and whose commands it
// records.
#pragma once

#include "toolkit/commandbars/controls/XTPScrollBase.h"
#include "toolkit/commandbars/paintmanager/XTPScrollBarPaintManager.h"

#include "platform/kernel/Clock.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace cbtest
{

constexpr int kArrow = 17;

// A vertical bar of 17 pixels wide at (0, 0) of its own window, its range as the test sets it.
class CTestScroll : public CXTPScrollBase
{
public:
    struct Command
    {
        int cmd;
        int pos;
        uint64_t at; // ms after the test's start
        bool operator==(const Command& o) const { return cmd == o.cmd && pos == o.pos && at == o.at; }
    };

    explicit CTestScroll(CXTPScrollBarPaintManager* pPaintManager) : m_pPaintManager(pPaintManager) {}

    BOOL IsScrollBarEnabled() const override { return m_bEnabled; }
    CWnd* GetParentWindow() const override { return m_pWnd; }
    void GetScrollBarRect(CRect& rc) override { rc = m_rcBar; }
    void GetScrollInfo(SCROLLINFO* psi) override { *psi = m_si; }
    void DoScroll(int cmd, int pos) override
    {
        m_commands.push_back({cmd, pos, plat::Clock::NowMs() - m_nStart});
        const int nPage = std::max((int)m_si.nPage, 1);
        const int nMaxPos = m_si.nMax - nPage + 1;
        switch (cmd)
        {
        case SB_LINEUP:
            m_si.nPos -= 1;
            break;
        case SB_LINEDOWN:
            m_si.nPos += 1;
            break;
        case SB_PAGEUP:
            m_si.nPos -= nPage;
            break;
        case SB_PAGEDOWN:
            m_si.nPos += nPage;
            break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            m_si.nPos = pos;
            break;
        default:
            break;
        }
        m_si.nPos = std::clamp(m_si.nPos, m_si.nMin, std::max(m_si.nMin, nMaxPos));
        CalcScrollBar();
        if (m_onScroll)
            m_onScroll(cmd);
    }
    void RedrawScrollBar() override { m_nRedraws++; }
    CXTPScrollBarPaintManager* GetScrollBarPaintManager() const override { return m_pPaintManager; }

    void Set(int nLength, int nMax, int nPage, int nPos) { Set(CRect(0, 0, kArrow, nLength), nMax, nPage, nPos); }
    // Any rectangle; a bar wider than high is horizontal.
    void Set(CRect rcBar, int nMax, int nPage, int nPos)
    {
        m_rcBar = rcBar;
        SetVertical(rcBar.Height() >= rcBar.Width());
        m_si.nMin = 0;
        m_si.nMax = nMax;
        m_si.nPage = (UINT)nPage;
        m_si.nPos = nPos;
        CalcScrollBar();
    }

    CXTPScrollBarPaintManager* m_pPaintManager;
    CWnd* m_pWnd = nullptr;
    CRect m_rcBar;
    BOOL m_bEnabled = TRUE;
    SCROLLINFO m_si = {sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    std::vector<Command> m_commands;
    uint64_t m_nStart = 0;
    int m_nRedraws = 0;
    std::function<void(int)> m_onScroll;
};

} // namespace cbtest

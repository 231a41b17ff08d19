// Test helpers of the scroll base: a vertical bar whose range the test sets and whose commands it
// records, and a script that runs timed actions while a modal loop pumps on the virtual clock.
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

// Runs scripted actions at given times while a loop pumps: each tick of its timer moves the
// virtual clock on by kTick and runs the steps that are due.
class CScript : public CWnd
{
public:
    static constexpr UINT kTick = 10;
    struct Step
    {
        uint64_t nAt;
        std::function<void()> action;
    };
    ~CScript() override { DestroyWindow(); }
    void Start(std::vector<Step> steps)
    {
        m_steps = std::move(steps);
        m_nStart = plat::Clock::NowMs();
        ASSERT_TRUE(CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, CRect(0, 0, 1, 1), nullptr, 0));
        PostMessage(WM_APP);
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_APP || (message == WM_TIMER && wParam == 1))
        {
            // Set anew each tick: of timers due at once the one set first fires first, and the
            // script must come after the loop's own.
            KillTimer(1);
            SetTimer(1, kTick, nullptr);
            plat::Clock::Advance(kTick);
            while (m_nNext < m_steps.size() && m_steps[m_nNext].nAt <= plat::Clock::NowMs() - m_nStart)
                m_steps[m_nNext++].action();
            if (m_nNext == m_steps.size())
                KillTimer(1);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }

    std::vector<Step> m_steps;
    size_t m_nNext = 0;
    uint64_t m_nStart = 0;
};

} // namespace cbtest

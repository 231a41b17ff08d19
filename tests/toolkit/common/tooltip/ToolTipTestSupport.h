// Shared by the tooltip tests: the owner window (ToolTipOwner.h), a tip window that records every
// message the context sends it, a context that makes recording tip windows, and a fixture on the
// virtual clock with one monitor and the fixed-metric face as the tips' font.
#pragma once

#include "tests/support/toolkit/TestSystem.h"
#include "tests/support/toolkit/ToolTipOwner.h"
#include "toolkit/common/tooltip/XTPToolTipContext.h"
#include "toolkit/common/tooltip/XTPToolTipContextToolTip.h"

#include <memory>
#include <string>
#include <vector>

namespace tktest
{

// One message a recording tip window received, with what its TOOLINFO or title said.
struct TipMessage
{
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    std::string text; // the tool's text, or the title of TTM_SETTITLE
    UINT cbSize = 0;
    UINT uFlags = 0;
    UINT_PTR uId = 0;
    CRect rect;
    HWND hwnd = NULL; // the tool's window, or the relayed message's window
};

class CRecordingTip : public CWnd
{
public:
    explicit CRecordingTip(std::vector<TipMessage>* pLog) : m_pLog(pLog) {}
    BOOL Create(CWnd* pParentWnd);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    std::vector<TipMessage>* m_pLog;
};

// A context whose tip windows record; the tip window's messages land in m_log.
class CRecordingContext : public CXTPToolTipContext
{
public:
    CWnd* CreateToolTip(CWnd* pParentWnd) override;

    std::vector<TipMessage> m_log;
    int m_nCreated = 0;
    HWND m_hLastParent = NULL;
};

class ToolTipTest : public ToolkitTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A MSG of the owner at a point of its client area, as the filter gets it.
    static MSG Message(CWnd* pOwner, UINT message, CPoint ptClient);
    // The fixed-metric face at cell height 16: 8 pixels a character, 16 a line.
    CFont m_fixed;
};

// The messages of the log with that id, in order.
std::vector<TipMessage> Only(const std::vector<TipMessage>& log, UINT message);
std::vector<UINT> Messages(const std::vector<TipMessage>& log);

} // namespace tktest

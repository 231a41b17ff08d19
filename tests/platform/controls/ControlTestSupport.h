// Shared by the list and combo box tests: a host window that records what its controls tell it
// (notifications, owner-draw requests, colour requests) and a fixture on the virtual clock.
#pragma once

#include "platform/display/Display.h"
#include "platform/gdi/GdiPlatform.h"
#include "platform/win/Clock.h"
#include "platform/win/KernelTesting.h"
#include "platform/win/UserTesting.h"
#include "platform/win/Win.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace ctltest {

// One WM_COMMAND notification as the host saw it.
struct Note {
    int id;
    int code;
    HWND from;
};

struct DrawCall {
    UINT ctlType, ctlId;
    int itemId;
    UINT action, state;
    HWND hwndItem;
    RECT rc;
    ULONG_PTR data;
};

struct HostLog {
    std::vector<Note> notes;
    std::vector<DrawCall> draws;
    std::vector<MEASUREITEMSTRUCT> measures;
    std::vector<DELETEITEMSTRUCT> deletes;
    std::vector<COMPAREITEMSTRUCT> compares;
    std::vector<std::pair<UINT, HWND>> colors; // WM_CTLCOLORxxx and the control it named
    UINT measuredHeight = 20;                  // what WM_MEASUREITEM answers
    HBRUSH brush = nullptr;                    // answer to WM_CTLCOLORxxx when set
    COLORREF bk = CLR_INVALID;                 // with the brush: the DC's background colour
    std::function<void(const Note&)> onNote;   // runs after a notification is recorded

    // The codes the control with this id sent, in order.
    std::vector<int> Codes(int id) const
    {
        std::vector<int> out;
        for (const Note& n : notes)
            if (n.id == id)
                out.push_back(n.code);
        return out;
    }
};

HostLog& Host();
LRESULT CALLBACK HostProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

class ControlTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A visible, active top-level host at the screen's origin, without a frame, so client and
    // screen coordinates agree.
    HWND MakeHost(int cx = 320, int cy = 240);
    HWND Make(const char* cls, DWORD style, int x, int y, int cx, int cy, int id, HWND parent = nullptr);
    // A font of the fixed test face: every cell 16 pixels high and 8 wide.
    HFONT TestFont();
    // The colour of a pixel of the host's image, in host client coordinates.
    COLORREF At(int x, int y);
    // Paints what is pending and forgets the notifications so far.
    void Settle();

    HWND m_host = nullptr;
    HFONT m_font = nullptr;
};

} // namespace ctltest

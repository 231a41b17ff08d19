// Shared by the control tests: a parent window that records its controls' WM_COMMAND
// notifications, a fixture on the virtual clock, and the pixels a control paints.
#pragma once

#include "platform/win/WinUser.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace buttontest {

struct Notification {
    int id;
    int code;
    HWND from;
    bool operator==(const Notification& o) const { return id == o.id && code == o.code && from == o.from; }
};
inline void PrintTo(const Notification& n, std::ostream* os) { *os << "{" << n.id << ", " << n.code << "}"; }

// A control's client area as painted through WM_PRINTCLIENT.
struct Image {
    int width = 0, height = 0;
    std::vector<COLORREF> pixels;
    COLORREF At(int x, int y) const { return pixels.at(size_t(y) * width + x); }
};

// A WM_DRAWITEM request the parent answered (by filling the item green): type, id, state.
struct DrawItem {
    UINT type, id, state;
    bool operator==(const DrawItem& o) const { return type == o.type && id == o.id && state == o.state; }
};

class ControlTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    HWND Parent() const { return m_parent; }
    std::vector<Notification> Notifications() const;
    // BM_GETCHECK of the notifying control, read when each notification arrived.
    std::vector<UINT> CheckSeenAtNotification() const;
    void Clear();
    std::vector<DrawItem> DrawItems() const;
    POINT CentreOf(HWND hwnd) const; // screen coordinates
    void ClickOn(HWND hwnd);
    Image Render(HWND hwnd) const;

private:
    HWND m_parent = nullptr;
};

} // namespace buttontest

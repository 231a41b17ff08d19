// The painting tests' window class and fixture, shared by the tests of painting and of the display:
// windows of class "Probe" record their painting messages (by the name they were made with) and
// paint with a handler of each window's own, on the virtual clock.
#pragma once

#include "platform/kernel/WinTypes.h"
#include "platform/paint/WinPaint.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace painttest
{

// What the probe windows recorded and how each paints.
struct Probe
{
    std::vector<std::string> log;
    std::map<HWND, std::string> names;
    std::map<HWND, std::function<void(HDC, const PAINTSTRUCT&)>> painters;
    std::map<HWND, PAINTSTRUCT> lastPaint;
};
Probe& P();
// The window procedure of "Probe", for window classes of a test's own.
LRESULT CALLBACK ProbeProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

class PaintTest : public ::testing::Test
{
protected:
    // The virtual clock, and the class "Probe" registered afresh.
    void SetUp() override;
    HWND Make(const std::string& name, DWORD style, int x, int y, int cx, int cy, HWND parent = nullptr,
              DWORD exStyle = 0);
    // Dispatches everything queued (WM_PAINT included) and forgets the log.
    static void Drain(bool keepLog = false);
    // The window paints itself (and prints its client) in one colour.
    static void Fill(HWND hwnd, COLORREF c);
    // The colour at a point of a top-level window's own image (window coordinates).
    static COLORREF At(HWND top, int x, int y);
    // The colour at a point of the screen surface as last composed or drawn on.
    static COLORREF ScreenAt(int x, int y);
};

} // namespace painttest

// What the tree view, list view and header share inside the platform.
#include "platform/controls/common/ItemControlSupport.h"

#include <algorithm>
#include <cstdlib>

namespace plat::controls
{

// Supplies the input, scrolling, text and colour helpers that the item controls share. TrackPress
// runs its own message loop from a button press until that press has an outcome. The scrolling
// helpers chain: ScrollRequest and WheelLines turn messages into a wanted position or distance,
// MoveScrollPosition applies and clamps it, and SettleScrollBars repeats a step that shows it
// through ShowScrollModel. Positions, wheel remainders and busy flags belong to the caller and
// come in by reference.
PressOutcome TrackPress(HWND hwnd, POINT at, UINT upMessage)
{
    SetCapture(hwnd);
    const int cx = GetSystemMetrics(SM_CXDRAG), cy = GetSystemMetrics(SM_CYDRAG);
    PressOutcome outcome = PressOutcome::Cancelled;
    MSG msg;
    while (GetCapture() == hwnd)
    {
        if (!GetMessage(&msg, nullptr, 0, 0))
        {
            // GetMessage has taken WM_QUIT off the queue, so it is posted again for the outer
            // message loop to end on.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (msg.message == WM_MOUSEMOVE && msg.hwnd == hwnd)
        {
            int x = GET_X_LPARAM(msg.lParam), y = GET_Y_LPARAM(msg.lParam);
            // The distance must be exceeded: with a drag width of 4, moving 4 pixels is still a
            // click and 5 is a drag.
            if (std::abs(x - at.x) > cx || std::abs(y - at.y) > cy)
            {
                outcome = PressOutcome::Drag;
                break;
            }
            continue;
        }
        if (msg.message == upMessage)
        {
            outcome = PressOutcome::Click;
            break;
        }
        if ((msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) || msg.message == WM_LBUTTONDOWN ||
            msg.message == WM_RBUTTONDOWN || msg.message == WM_MBUTTONDOWN)
            break;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    // A dispatched message may already have moved the capture to another window, which must keep
    // it.
    if (GetCapture() == hwnd)
        ReleaseCapture();
    return outcome;
}

int ScrollRequest(WPARAM wParam, int pos, int line, int page, int end)
{
    switch (LOWORD(wParam))
    {
    case SB_LINEUP:
        return pos - line;
    case SB_LINEDOWN:
        return pos + line;
    case SB_PAGEUP:
        return pos - page;
    case SB_PAGEDOWN:
        return pos + page;
    case SB_TOP:
        return 0;
    case SB_BOTTOM:
        return end;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        // The high word is signed: 0xFFFF gives -1, not 65535. No result is clamped here.
        return static_cast<short>(HIWORD(wParam));
    default:
        return pos;
    }
}

int WheelLines(int& rest, WPARAM wParam)
{
    UINT perNotch = 3;
    SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, &perNotch, 0);
    rest += GET_WHEEL_DELTA_WPARAM(wParam);
    // Two deltas of 60 give 0 lines, then one notch: -3 at three lines a notch. A delta of -180
    // gives 3 and leaves -60 in `rest`.
    const int notches = rest / WHEEL_DELTA;
    rest -= notches * WHEEL_DELTA;
    return -notches * static_cast<int>(perNotch);
}

void ShowScrollModel(HWND hwnd, int bar, int count, int page, int pos)
{
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    // The range is inclusive: 10 rows with a page of 4 let the bar travel from 0 to 6.
    si.nMax = count - 1;
    si.nPage = static_cast<UINT>(std::max(0, page));
    si.nPos = pos;
    SetScrollInfo(hwnd, bar, &si, TRUE);
}

void SettleScrollBars(HWND hwnd, bool& busy, const std::function<void()>& step)
{
    if (busy)
        return;
    busy = true;
    // Three rounds at most, since two bars that depend on each other could otherwise alternate
    // without end.
    for (int round = 0; round < 3; ++round)
    {
        RECT before, after;
        GetClientRect(hwnd, &before);
        step();
        GetClientRect(hwnd, &after);
        if (EqualRect(&before, &after))
            break;
    }
    busy = false;
}

void MoveScrollPosition(HWND hwnd, int& position, int to, const std::function<void()>& clamp,
                        const std::function<void()>& show)
{
    const int before = position;
    position = to;
    clamp();
    // Compared after clamping, so a request beyond either end costs no repaint.
    if (position == before)
        return;
    show();
    InvalidateRect(hwnd, nullptr, TRUE);
}

int CompareLabels(const std::string& a, const std::string& b)
{
    return lstrcmpi(a.c_str(), b.c_str());
}

bool StartsWithIgnoringCase(const std::string& text, const std::string& prefix)
{
    if (prefix.size() > text.size())
        return false;
    return CompareString(LOCALE_USER_DEFAULT, NORM_IGNORECASE, text.data(), static_cast<int>(prefix.size()),
                         prefix.data(), static_cast<int>(prefix.size())) == CSTR_EQUAL;
}

SIZE TextExtent(HDC hdc, const std::string& text)
{
    SIZE size{0, 0};
    GetTextExtentPoint32(hdc, text.c_str(), static_cast<int>(text.size()), &size);
    // An empty string still gets the height of a line in the selected font.
    if (text.empty())
    {
        TEXTMETRIC tm{};
        GetTextMetrics(hdc, &tm);
        size.cy = tm.tmHeight;
    }
    return size;
}

TEXTMETRIC MeasureDC::Selection::Metrics() const
{
    TEXTMETRIC tm{};
    GetTextMetrics(m_dc, &tm);
    return tm;
}

int MeasureDC::AverageCharWidth(HFONT font) const
{
    return std::max(1, static_cast<int>(Metrics(font).tmAveCharWidth));
}

COLORREF ColourOr(COLORREF colour, int index)
{
    return (colour == CLR_DEFAULT || colour == CLR_NONE) ? GetSysColor(index) : colour;
}

HFONT DeriveFont(HFONT font, LONG weight, bool underline)
{
    LOGFONT lf{};
    // A null or invalid font falls back to the stock GUI font's attributes.
    if (!GetObject(font, sizeof(lf), &lf))
        GetObject(GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
    lf.lfWeight = weight;
    lf.lfUnderline = underline ? TRUE : FALSE;
    return CreateFontIndirect(&lf);
}

} // namespace plat::controls

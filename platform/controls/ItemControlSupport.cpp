// What the tree view, list view and header share inside the platform.
#include "platform/controls/ItemControlSupport.h"

#include <algorithm>
#include <cstdlib>

namespace plat::controls {

// Gives item controls a modal press tracker along with small text, colour and font helpers.
// TrackPress takes the capture and pumps messages itself until the button comes up, the pointer
// leaves the drag distance around the press, or something breaks the press off. The caller gets
// the outcome as a return value; the button-up that ends a click is consumed, not dispatched. The
// other functions keep no state between calls, and a font made by DeriveFont belongs to its
// caller.
PressOutcome TrackPress(HWND hwnd, POINT at, UINT upMessage)
{
    SetCapture(hwnd);
    const int cx = GetSystemMetrics(SM_CXDRAG), cy = GetSystemMetrics(SM_CYDRAG);
    PressOutcome outcome = PressOutcome::Cancelled;
    MSG msg;
    while (GetCapture() == hwnd) {
        if (!GetMessage(&msg, nullptr, 0, 0)) {
            // WM_QUIT was taken out of the queue here, so it is posted again for the outer message
            // loop to end on.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (msg.message == WM_MOUSEMOVE && msg.hwnd == hwnd) {
            int x = GET_X_LPARAM(msg.lParam), y = GET_Y_LPARAM(msg.lParam);
            // Strictly greater: with a drag metric of 4, a move of 4 pixels can still be a click
            // and 5 is a drag.
            if (std::abs(x - at.x) > cx || std::abs(y - at.y) > cy) {
                outcome = PressOutcome::Drag;
                break;
            }
            continue;
        }
        if (msg.message == upMessage) {
            outcome = PressOutcome::Click;
            break;
        }
        if ((msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) || msg.message == WM_LBUTTONDOWN ||
            msg.message == WM_RBUTTONDOWN || msg.message == WM_MBUTTONDOWN)
            break;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    if (GetCapture() == hwnd)
        ReleaseCapture();
    return outcome;
}

int CompareLabels(const std::string& a, const std::string& b)
{
    return lstrcmpi(a.c_str(), b.c_str());
}

bool StartsWithIgnoringCase(const std::string& text, const std::string& prefix)
{
    // Keeps the comparison inside text, as prefix.size() characters are read from both strings.
    if (prefix.size() > text.size())
        return false;
    return CompareString(LOCALE_USER_DEFAULT, NORM_IGNORECASE, text.data(), static_cast<int>(prefix.size()),
                         prefix.data(), static_cast<int>(prefix.size())) == CSTR_EQUAL;
}

SIZE TextExtent(HDC hdc, const std::string& text)
{
    SIZE size{0, 0};
    GetTextExtentPoint32(hdc, text.c_str(), static_cast<int>(text.size()), &size);
    // An empty text gets the font's height, so its line keeps a height at zero width.
    if (text.empty()) {
        TEXTMETRIC tm{};
        GetTextMetrics(hdc, &tm);
        size.cy = tm.tmHeight;
    }
    return size;
}

COLORREF ColourOr(COLORREF colour, int index)
{
    return (colour == CLR_DEFAULT || colour == CLR_NONE) ? GetSysColor(index) : colour;
}

HFONT DeriveFont(HFONT font, LONG weight, bool underline)
{
    LOGFONT lf{};
    // A handle that cannot be read as a font falls back to the default GUI font.
    if (!GetObject(font, sizeof(lf), &lf))
        GetObject(GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
    lf.lfWeight = weight;
    lf.lfUnderline = underline ? TRUE : FALSE;
    return CreateFontIndirect(&lf);
}

} // namespace plat::controls

// The message box as a real window: a dialog made from a plain template (icon, text, the buttons of
// its MB_ type), laid out in pixels when it starts, run by the dialog manager's modal loop.
#include "platform/win/ButtonApi.h"
#include "platform/controls/standard/StaticApi.h"
#include "platform/gdi/WinGdi.h"
#include "platform/paint/WinPaint.h"
#include "platform/resources/DialogTemplate.h"
#include "platform/resources/WinRes.h"
#include "platform/shell/ShellWindows.h"
#include "platform/win/UserInternal.h"
#include "platform/win/UserServices.h"
#include "platform/win/UserSettings.h"

#include <algorithm>

using namespace plat;

namespace
{

constexpr int kIconId = 20;
constexpr int kTextId = 0xFFFF;

struct BoxSpec
{
    UINT type = 0;
    std::vector<int> buttons;
    int defaultButton = IDOK;
};

const char* ButtonText(int id)
{
    switch (id)
    {
    case IDOK:
        return "OK";
    case IDCANCEL:
        return "Cancel";
    case IDABORT:
        return "&Abort";
    case IDRETRY:
        return "&Retry";
    case IDIGNORE:
        return "&Ignore";
    case IDYES:
        return "&Yes";
    case IDNO:
        return "&No";
    case IDHELP:
        return "Help";
    case IDTRYAGAIN:
        return "&Try Again";
    case IDCONTINUE:
        return "&Continue";
    }
    return "";
}

LPCSTR IconOf(UINT type)
{
    switch (type & MB_ICONMASK)
    {
    case MB_ICONHAND:
        return IDI_HAND;
    case MB_ICONQUESTION:
        return IDI_QUESTION;
    case MB_ICONEXCLAMATION:
        return IDI_EXCLAMATION;
    case MB_ICONASTERISK:
        return IDI_ASTERISK;
    }
    return nullptr;
}

DialogItemTemplate Item(WORD atom, DWORD style, int id, const std::string& text)
{
    DialogItemTemplate item;
    item.style = WS_CHILD | WS_VISIBLE | style;
    item.id = static_cast<DWORD>(id);
    item.windowClass.isOrdinal = true;
    item.windowClass.ordinal = atom;
    item.title.text = text;
    return item;
}

std::vector<BYTE> BoxTemplate(const std::string& text, const std::string& caption, const BoxSpec& spec)
{
    DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    if (spec.type & (MB_TOPMOST | MB_SYSTEMMODAL))
        t.exStyle |= WS_EX_TOPMOST;
    t.cx = 100; // the sizes and places are set from the text when the box starts
    t.cy = 50;
    t.title = caption;
    t.hasFont = true;
    t.pointSize = 8;
    t.typeface = "MS Shell Dlg";
    if (IconOf(spec.type))
        t.items.push_back(Item(kStaticAtom, SS_ICON, kIconId, ""));
    t.items.push_back(Item(kStaticAtom, SS_LEFT | SS_NOPREFIX, kTextId, text));
    bool first = true;
    for (int id : spec.buttons)
    {
        DWORD style = WS_TABSTOP | (id == spec.defaultButton ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        if (first)
            style |= WS_GROUP;
        first = false;
        t.items.push_back(Item(kButtonAtom, style, id, ButtonText(id)));
    }
    return WriteDialogTemplate(t);
}

// The window width at which the box's caption shows its whole title: the title in the caption
// font, and what the caption keeps beside it (frame, close button).
int CaptionWidth(HWND box)
{
    char title[1024] = {};
    GetWindowText(box, title, sizeof title);
    NONCLIENTMETRICSA ncm = {};
    ncm.cbSize = sizeof ncm;
    SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof ncm, &ncm, 0);
    HFONT font = CreateFontIndirectA(&ncm.lfCaptionFont);
    HDC dc = GetDC(box);
    HGDIOBJ old = SelectObject(dc, font);
    RECT extent = {0, 0, 0, 0};
    DrawText(dc, title, -1, &extent, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, old);
    ReleaseDC(box, dc);
    DeleteObject(font);
    // The caption keeps the same room beside its title at any width (the box's frame shows no icon).
    const NonClientLayout l = GetNonClientLayout(box);
    const RECT text = CaptionTextRect(l);
    return extent.right + ((l.window.right - l.window.left) - (text.right - text.left));
}

// Places the icon, the text (wrapped to a width that keeps the box reasonable) and the row of
// buttons centred below them, then sizes the box around them and its caption (as far as the work
// area allows) and centres it on the work area of its owner's monitor.
void LayOut(HWND box, const BoxSpec& spec)
{
    RECT margin = {7, 7, 50, 14}; // margin, margin, button width, button height (dialog units)
    MapDialogRect(box, &margin);
    RECT gapRect = {4, 0, 0, 0};
    MapDialogRect(box, &gapRect);
    const int m = margin.left, bw = margin.right, bh = margin.bottom, gap = gapRect.left;

    HWND icon = GetDlgItem(box, kIconId);
    HWND textWnd = GetDlgItem(box, kTextId);
    const int iconSize = icon ? 32 : 0;
    char text[4096] = {};
    GetWindowText(textWnd, text, sizeof text);
    HDC dc = GetDC(box);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessage(box, WM_GETFONT, 0, 0)));
    const SIZE screen = {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    RECT tr = {0, 0, std::max(200, screen.cx * 5 / 8 - 4 * m), 0};
    DrawText(dc, text, -1, &tr, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
    SelectObject(dc, old);
    ReleaseDC(box, dc);

    const int n = static_cast<int>(spec.buttons.size());
    const int rowWidth = n * bw + (n - 1) * gap;
    const int textLeft = m + (iconSize ? iconSize + m : 0);
    const int top = std::max(iconSize, static_cast<int>(tr.bottom));
    const DWORD style = static_cast<DWORD>(GetWindowLong(box, GWL_STYLE));
    const DWORD exStyle = static_cast<DWORD>(GetWindowLong(box, GWL_EXSTYLE));
    // The work area of the owner's monitor, the primary one's without an owner.
    RECT work = PrimaryWorkArea();
    if (HWND owner = GetWindow(box, GW_OWNER))
    {
        MONITORINFO mi = {};
        mi.cbSize = sizeof mi;
        if (GetMonitorInfo(MonitorFromWindow(owner, MONITOR_DEFAULTTOPRIMARY), &mi))
            work = mi.rcWork;
    }
    RECT frame = {0, 0, 0, 0};
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    const int clientWidth = std::min(std::max({textLeft + static_cast<int>(tr.right) + m, rowWidth + 2 * m,
                                               CaptionWidth(box) - (frame.right - frame.left)}),
                                     static_cast<int>(work.right - work.left) - (frame.right - frame.left));
    const int clientHeight = m + top + m + bh + m;
    if (icon)
    {
        SendMessage(icon, STM_SETICON, reinterpret_cast<WPARAM>(LoadIcon(nullptr, IconOf(spec.type))), 0);
        MoveWindow(icon, m, m, iconSize, iconSize, FALSE);
    }
    // A short text stands level with the middle of the icon.
    MoveWindow(textWnd, textLeft, m + (top - tr.bottom) / 2, tr.right, tr.bottom, FALSE);
    int x = (clientWidth - rowWidth) / 2;
    for (int id : spec.buttons)
    {
        MoveWindow(GetDlgItem(box, id), x, m + top + m, bw, bh, FALSE);
        x += bw + gap;
    }

    RECT wr = {0, 0, clientWidth, clientHeight};
    AdjustWindowRectEx(&wr, style, FALSE, exStyle);
    const int w = wr.right - wr.left, h = wr.bottom - wr.top;
    SetWindowPos(box, nullptr, (work.left + work.right - w) / 2, (work.top + work.bottom - h) / 2, w, h,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

INT_PTR CALLBACK BoxProc(HWND box, UINT msg, WPARAM wParam, LPARAM lParam)
{
    const auto* spec = reinterpret_cast<const BoxSpec*>(GetWindowLongPtr(box, DWLP_USER));
    switch (msg)
    {
    case WM_INITDIALOG:
    {
        SetWindowLongPtr(box, DWLP_USER, lParam);
        spec = reinterpret_cast<const BoxSpec*>(lParam);
        LayOut(box, *spec);
        SendMessage(box, DM_SETDEFID, static_cast<WPARAM>(spec->defaultButton), 0);
        SetFocus(GetDlgItem(box, spec->defaultButton));
        return FALSE; // the focus is set
    }
    case WM_COMMAND:
    {
        if (!spec || HIWORD(wParam) != BN_CLICKED)
            return FALSE;
        const int id = LOWORD(wParam);
        const bool offered = std::find(spec->buttons.begin(), spec->buttons.end(), id) != spec->buttons.end();
        if (offered && id != IDHELP)
            EndDialog(box, id); // Help leaves the box open
        else if (id == IDCANCEL && spec->buttons.size() == 1 && spec->buttons[0] == IDOK)
            EndDialog(box, IDOK); // Esc closes a box with OK alone; other boxes without Cancel stay
        return TRUE;
    }
    }
    return FALSE;
}

} // namespace

namespace plat::user
{

int RunMessageBoxWindow(HWND owner, const std::string& text, const std::string& caption, UINT type,
                        const std::vector<int>& buttons, int defaultButton)
{
    BoxSpec spec;
    spec.type = type;
    spec.buttons = buttons;
    spec.defaultButton = defaultButton;
    const std::vector<BYTE> data = BoxTemplate(text, caption, spec);
    const INT_PTR result = DialogBoxIndirectParam(nullptr, reinterpret_cast<LPCDLGTEMPLATE>(data.data()), owner,
                                                  BoxProc, reinterpret_cast<LPARAM>(&spec));
    return result > 0 ? static_cast<int>(result) : defaultButton;
}

} // namespace plat::user

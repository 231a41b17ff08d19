// The dialog manager: the dialog class "#32770" and DefDlgProc, dialogs made from templates (with
// their controls placed in dialog units through the dialog font), the modal loop, and the keyboard
// navigation of IsDialogMessage.
#include "platform/win/ButtonApi.h"
#include "platform/win/EditApi.h"
#include "platform/gdi/GdiPlatform.h"
#include "platform/gdi/WinGdi.h"
#include "platform/resources/DialogTemplate.h"
#include "platform/resources/ResourceStore.h"
#include "platform/resources/WinRes.h"
#include "platform/win/UserInteraction.h"
#include "platform/win/UserInternal.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

using namespace plat;
using namespace plat::user;

namespace
{

// Builds dialogs from binary templates and runs them. The creation calls meet in
// CreateFromTemplate, which makes the window and its controls and sends WM_INITDIALOG; the modal
// ones then pass the dialog to RunModal, which pumps messages until EndDialog has marked it ended.
// Each dialog's state sits in one map under Lock(), entered after the window is made and erased at
// WM_NCDESTROY, so a missing entry means that the dialog is gone. DefDlgProc offers messages to
// the application's procedure first, and IsDialogMessage turns keys into focus changes and
// WM_COMMAND, guided by what the controls answer to WM_GETDLGCODE.
constexpr char kDialogClass[] = "#32770";

struct DialogInfo
{
    HFONT font = nullptr;
    bool ownsFont = false;
    int baseX = 0; // the dialog font's average character width
    int baseY = 0; // and height, in pixels
    // 0 stands for no default id, and DM_GETDEFID then reports none.
    UINT defId = 0;
    // Tells EndDialog whether there is an owner to enable again.
    bool modal = false;
    // EndDialog sets this and leaves the window alive but hidden; RunModal sees it on its next
    // pass and destroys the window.
    bool ended = false;
    INT_PTR result = 0;
    HWND savedFocus = nullptr; // the control that had the focus when the dialog was deactivated
};

// The map is allocated once and never freed, so it can still be used while other statics are being
// destroyed. Callers must hold Lock().
std::map<HWND, DialogInfo>& Dialogs()
{
    static auto* dialogs = new std::map<HWND, DialogInfo>;
    return *dialogs;
}

// Hands out a copy, which can be used without the lock but does not follow later changes. On
// failure *out is untouched, so callers that ignore the result work with the defaults of a fresh
// DialogInfo.
bool GetInfo(HWND dialog, DialogInfo* out)
{
    Guard g(Lock());
    auto it = Dialogs().find(dialog);
    if (it == Dialogs().end())
        return false;
    if (out)
        *out = it->second;
    return true;
}

// The change runs with the lock held, so it should just set fields and send no messages. Nothing
// happens when the dialog is gone.
template <typename F>
void UpdateInfo(HWND dialog, F change)
{
    Guard g(Lock());
    auto it = Dialogs().find(dialog);
    if (it != Dialogs().end())
        change(it->second);
}

DWORD StyleOf(HWND hwnd)
{
    return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
}
DWORD ExStyleOf(HWND hwnd)
{
    return static_cast<DWORD>(GetWindowLong(hwnd, GWL_EXSTYLE));
}

// Passing the message lets a control decide about that one key; without it the control describes
// itself in general.
UINT DlgCode(HWND hwnd, const MSG* msg = nullptr)
{
    return static_cast<UINT>(SendMessage(hwnd, WM_GETDLGCODE, msg ? msg->wParam : 0, reinterpret_cast<LPARAM>(msg)));
}

// The average character width and the height of a font, as dialog units measure them.
// A top-level dialog's window rectangle moved onto the work area of its nearest monitor, caption
// included (the left and top edges win when it is larger than the work area).
RECT OnWorkArea(RECT r)
{
    MONITORINFO mi = {};
    mi.cbSize = sizeof mi;
    GetMonitorInfo(MonitorFromRect(&r, MONITOR_DEFAULTTONEAREST), &mi);
    // With a work area from 0 to 1000, a dialog at 900 that is 200 wide moves to 800. One 1200
    // wide would go to -200, which the outer max raises to 0, so its left edge stays reachable.
    const int dx = std::max(std::min(r.left, mi.rcWork.right - (r.right - r.left)), mi.rcWork.left) - r.left;
    const int dy = std::max(std::min(r.top, mi.rcWork.bottom - (r.bottom - r.top)), mi.rcWork.top) - r.top;
    OffsetRect(&r, dx, dy);
    return r;
}

// Measures the font's base units (the system font's when font is null).
void MeasureBaseUnits(HFONT font, int* x, int* y)
{
    // A memory DC is enough, since text is measured here and not drawn.
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
    TEXTMETRICA tm = {};
    GetTextMetricsA(dc, &tm);
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    SIZE size = {};
    // The 52 letters divided by 26 give twice the average width, and adding 1 before halving
    // rounds it: a total of 338 gives 13, then 7.
    GetTextExtentPoint32A(dc, letters, 52, &size);
    SelectObject(dc, old);
    DeleteDC(dc);
    *x = (size.cx / 26 + 1) / 2;
    *y = tm.tmHeight;
    // Units of 0 would shrink every control to nothing, so 1 is the least.
    if (*x <= 0)
        *x = 1;
    if (*y <= 0)
        *y = 1;
}

// The base units of the font `lf` describes (the system font's when lf is null), measured once for
// each description: the dialogs of a program share a few fonts, and each would measure the same
// letters again. What a description selects does not change while the process runs.
void BaseUnitsOf(HFONT font, const LOGFONTA* lf, int* x, int* y)
{
    using Key = std::tuple<bool, LONG, LONG, BYTE, BYTE, std::string>;
    struct Cache
    {
        std::mutex lock;
        std::map<Key, std::pair<int, int>> units;
    };
    static Cache* cache = new Cache; // never destroyed: dialogs may be made while statics go
    // The leading flag keeps the system font apart from a description whose fields happen to be
    // all zero.
    const Key key = lf ? Key{true, lf->lfHeight, lf->lfWeight, lf->lfItalic, lf->lfCharSet, lf->lfFaceName}
                       : Key{false, 0, 0, 0, 0, std::string()};
    {
        std::lock_guard<std::mutex> g(cache->lock);
        if (auto it = cache->units.find(key); it != cache->units.end())
        {
            *x = it->second.first;
            *y = it->second.second;
            return;
        }
    }
    // Measured without the cache lock. Two threads may measure the same font at once, but both get
    // the same numbers and emplace keeps the first.
    MeasureBaseUnits(lf ? font : nullptr, x, y);
    std::lock_guard<std::mutex> g(cache->lock);
    cache->units.emplace(key, std::pair{*x, *y});
}

// ---------------------------------------------------------------------------------------------
// Navigation
// ---------------------------------------------------------------------------------------------

bool Usable(HWND hwnd)
{
    // Looks at the window's own style bits and not at its ancestors, so controls can be judged
    // before their dialog is shown.
    const DWORD style = StyleOf(hwnd);
    return (style & WS_VISIBLE) && !(style & WS_DISABLED);
}

// The dialog's controls in tab order: children in z-order, with the controls of child dialogs
// (WS_EX_CONTROLPARENT) in place of the child dialog itself.
// Lock() held.
void CollectControlsLocked(const Window* parent, std::vector<HWND>* out)
{
    for (const Window* child = parent->children.First(); child; child = child->zNext)
    {
        // A container without children is listed itself, as there is nothing to put in its place.
        if ((child->exStyle & WS_EX_CONTROLPARENT) && !child->children.empty())
            CollectControlsLocked(child, out);
        else
            out->push_back(child->hwnd);
    }
}

// Takes the handles under the lock and lets the caller question them afterwards without it. A
// dialog that is gone leaves the list as it was.
void CollectControls(HWND parent, std::vector<HWND>* out)
{
    Guard g(Lock());
    if (const Window* w = Find(parent))
        CollectControlsLocked(w, out);
}

// The control of the dialog that holds hwnd (hwnd itself, or the ancestor that is a direct
// control, e.g. a combo box for its edit part).
HWND ControlOf(HWND dialog, HWND hwnd)
{
    while (hwnd && hwnd != dialog)
    {
        HWND parent = GetParent(hwnd);
        // A window that is not a child, such as a popup, ends the climb: it belongs to no control
        // of the dialog.
        if (!(StyleOf(hwnd) & WS_CHILD))
            return nullptr;
        // Stops at a direct child of the dialog, or at a plain control inside a nested
        // WS_EX_CONTROLPARENT container. The edit part of a combo box meets neither condition, so
        // the climb goes on to the combo box.
        if (parent == dialog || (parent && (ExStyleOf(parent) & WS_EX_CONTROLPARENT) && IsChild(dialog, parent) &&
                                 !(ExStyleOf(hwnd) & WS_EX_CONTROLPARENT)))
            return hwnd;
        hwnd = parent;
    }
    return nullptr;
}

void SelectAllIfEdit(HWND control)
{
    // The control says through its code whether it understands EM_SETSEL; the range 0 to -1
    // selects the whole text.
    if (DlgCode(control) & DLGC_HASSETSEL)
        SendMessage(control, EM_SETSEL, 0, -1);
}

// The default button follows the focus: a focused push button is the default one; when the focus
// leaves push buttons, the dialog's default id has it again.
void CheckDefPushButton(HWND dialog, HWND oldFocus, HWND newFocus)
{
    // For example, Tab from the default OK button to Cancel makes OK plain and Cancel the default.
    // Going on to an edit field makes Cancel plain and gives OK the default look back.
    const UINT newCode = newFocus ? DlgCode(newFocus) : 0;
    // The focus change may have destroyed the old control, so it is checked before being asked.
    const UINT oldCode = oldFocus && IsWindow(oldFocus) ? DlgCode(oldFocus) : 0;
    HWND defButton = nullptr;
    // Asked by message instead of read from the map, so that the dialog's own procedure can
    // answer.
    const LRESULT def = SendMessage(dialog, DM_GETDEFID, 0, 0);
    if (HIWORD(def) == DC_HASDEFID)
        defButton = GetDlgItem(dialog, LOWORD(def));
    if (newCode & (DLGC_UNDEFPUSHBUTTON | DLGC_DEFPUSHBUTTON))
    {
        if (oldFocus != newFocus && (oldCode & DLGC_DEFPUSHBUTTON))
            SendMessage(oldFocus, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
        // The button of the default id may be neither the old nor the new focus, and it must lose
        // the look too, or two buttons would show it.
        if (defButton && defButton != newFocus && (DlgCode(defButton) & DLGC_DEFPUSHBUTTON))
            SendMessage(defButton, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
        if (newCode & DLGC_UNDEFPUSHBUTTON)
            SendMessage(newFocus, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    }
    else
    {
        // When the button losing the focus is the one that should have the look, it is left alone
        // and not restyled twice.
        if (oldCode & DLGC_DEFPUSHBUTTON && oldFocus != defButton)
            SendMessage(oldFocus, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
        if (defButton && (DlgCode(defButton) & DLGC_UNDEFPUSHBUTTON))
            SendMessage(defButton, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    }
}

void DlgSetFocus(HWND dialog, HWND control, bool selectAll)
{
    if (!control)
        return;
    // Taken before SetFocus, because the default button check needs both the old and the new
    // control.
    const HWND old = GetFocus();
    if (selectAll)
        SelectAllIfEdit(control);
    SetFocus(control);
    CheckDefPushButton(dialog, old, control);
}

// The control whose text holds "&c" for the character typed, searching from the one after `from`
// and wrapping; null when none does.
HWND FindMnemonic(HWND dialog, HWND from, char ch)
{
    std::vector<HWND> all;
    CollectControls(dialog, &all);
    if (all.empty())
        return nullptr;
    size_t start = 0;
    // When `from` is not in the list, start stays 0 and the search begins at the top.
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i] == from)
            start = i + 1;
    const int want = std::tolower(static_cast<unsigned char>(ch));
    for (size_t n = 0; n < all.size(); ++n)
    {
        // With 5 controls and `from` at index 3, the order is 4, 0, 1, 2, 3. The starting control
        // comes last, so repeated presses walk through controls that share a letter.
        HWND h = all[(start + n) % all.size()];
        if (!Usable(h))
            continue;
        char cls[32] = {};
        GetClassName(h, cls, sizeof cls);
        if (strcasecmp(cls, "Static") == 0 && (StyleOf(h) & 0x80))
            continue; // SS_NOPREFIX
        char text[256] = {};
        GetWindowText(h, text, sizeof text);
        for (const char* p = text; *p; ++p)
        {
            if (*p != '&')
                continue;
            // A doubled ampersand is a literal one and is skipped as a pair. In "Save && &Exit"
            // the letter that counts is E.
            if (p[1] == '&')
            {
                ++p;
                continue;
            }
            if (std::tolower(static_cast<unsigned char>(p[1])) == want)
                return h;
            // Only the first real marker in a text counts.
            break;
        }
    }
    return nullptr;
}

// A mnemonic acts on its control: a label passes the focus to the next control that can take it,
// a button is clicked (BM_CLICK, which gives it the focus as a click does).
bool DoMnemonic(HWND dialog, HWND focusControl, char ch)
{
    // Returns true once a control matches, even if nothing can be focused as a result, so the
    // caller treats the key as used.
    HWND target = FindMnemonic(dialog, focusControl, ch);
    if (!target)
        return false;
    const UINT code = DlgCode(target);
    if (code & DLGC_STATIC)
    {
        // The label names the control after it (a group box names nothing to focus).
        char cls[32] = {};
        GetClassName(target, cls, sizeof cls);
        if (strcasecmp(cls, "Button") == 0)
            return true;
        std::vector<HWND> all;
        CollectControls(dialog, &all);
        for (size_t i = 0; i < all.size(); ++i)
        {
            if (all[i] != target)
                continue;
            // The search does not wrap: a label with no usable control after it uses up the key
            // and leaves the focus alone.
            for (size_t j = i + 1; j < all.size(); ++j)
            {
                if (!Usable(all[j]) || (DlgCode(all[j]) & DLGC_STATIC))
                    continue;
                DlgSetFocus(dialog, all[j], true);
                return true;
            }
        }
        return true;
    }
    // Push buttons are clicked without an explicit focus change, while the check boxes and radio
    // buttons below get the focus first.
    if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))
    {
        SendMessage(target, BM_CLICK, 0, 0);
        return true;
    }
    if (code & DLGC_BUTTON)
    {
        DlgSetFocus(dialog, target, false);
        SendMessage(target, BM_CLICK, 0, 0);
        return true;
    }
    DlgSetFocus(dialog, target, true);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Creation
// ---------------------------------------------------------------------------------------------

const char* PredefinedClass(WORD atom)
{
    // Templates name the common control classes by number. Null for any other number makes the
    // caller build a "#number" class name.
    switch (atom)
    {
    case kButtonAtom:
        return "Button";
    case kEditAtom:
        return "Edit";
    case kStaticAtom:
        return "Static";
    case kListBoxAtom:
        return "ListBox";
    case kScrollBarAtom:
        return "ScrollBar";
    case kComboBoxAtom:
        return "ComboBox";
    }
    return nullptr;
}

// The returned pointer refers to the text inside `name`, so it is good only while that object
// lives.
LPCSTR NameArg(const SzOrOrd& name)
{
    return name.isOrdinal ? MAKEINTRESOURCE(name.ordinal) : name.text.c_str();
}

// The order matters: font and units first, since all sizes depend on them; then the hidden window,
// its map entry, the controls, WM_INITDIALOG, the focus and finally showing. The application's
// code can run in several of these steps, so the dialog is checked for being alive after them.
HWND CreateFromTemplate(HINSTANCE hInstance, const void* data, size_t size, HWND parent, DLGPROC proc, LPARAM param,
                        bool modal)
{
    std::optional<DialogTemplate> t = ParseDialogTemplate(data, size);
    if (!t)
    {
        SetLastError(1812); // ERROR_RESOURCE_DATA_NOT_FOUND: the template is malformed
        return nullptr;
    }
    // No parent at all is allowed; a handle that no longer names a window is an error.
    if (parent && !IsWindow(parent))
    {
        SetLastError(kErrorInvalidWindowHandle);
        return nullptr;
    }

    // The dialog font, and the base units that place everything.
    HFONT font = nullptr;
    bool ownsFont = false;
    LOGFONTA lf = {};
    if (t->hasFont)
    {
        HDC screen = CreateScreenDC();
        // The negative height asks for character height, not cell height. 8 points at 96 dots per
        // inch give 8 * 96 / 72 = 10.67, rounded to -11.
        lf.lfHeight = -MulDiv(t->pointSize, GetDeviceCaps(screen, LOGPIXELSY), 72);
        DeleteDC(screen);
        lf.lfWeight = t->weight ? t->weight : FW_NORMAL;
        lf.lfItalic = t->italic;
        lf.lfCharSet = t->charset;
        std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", t->typeface.c_str());
        font = CreateFontIndirectA(&lf);
        ownsFont = font != nullptr;
    }
    // If the font could not be made, the null description makes the units come from the system
    // font.
    const LOGFONTA* described = font ? &lf : nullptr;
    DialogInfo info;
    info.font = font;
    info.ownsFont = ownsFont;
    info.modal = modal;
    BaseUnitsOf(font, described, &info.baseX, &info.baseY);
    // Horizontal units are quarters of the average width and vertical ones eighths of the height.
    // With base units 6 and 13, 50 units across are 75 pixels and 14 units down are 23.
    auto toX = [&](int v) { return MulDiv(v, info.baseX, 4); };
    auto toY = [&](int v) { return MulDiv(v, info.baseY, 8); };

    DWORD style = t->style;
    DWORD exStyle = t->exStyle;
    // Visibility is held back until the controls exist and WM_INITDIALOG has run, so the user
    // never sees a half-made dialog.
    const bool visible = style & WS_VISIBLE;
    style &= ~WS_VISIBLE;
    if (style & DS_MODALFRAME)
        exStyle |= WS_EX_DLGMODALFRAME;
    // Such a dialog is a page inside another one. It loses its caption, and the control-parent
    // style lets its controls join the outer dialog's tab order.
    if (style & DS_CONTROL)
    {
        style &= ~(WS_CAPTION | WS_SYSMENU);
        exStyle |= WS_EX_CONTROLPARENT;
    }
    if (!(style & WS_CHILD))
        style |= WS_CLIPSIBLINGS;

    HMENU menu = nullptr;
    if (!(t->menu.text.empty() && !t->menu.isOrdinal))
        menu = LoadMenuA(hInstance, NameArg(t->menu));

    // The template gives the client size, and the frame is added around it. Left and top therefore
    // become zero or negative, which the placement below uses.
    RECT rect = {0, 0, toX(t->cx), toY(t->cy)};
    AdjustWindowRectEx(&rect, style, menu != nullptr, exStyle);
    int x = toX(t->x);
    int y = toY(t->y);
    HWND owner = parent;
    if (!(style & WS_CHILD))
    {
        // A pop-up is placed relative to its owner's client area, unless DS_ABSALIGN; its owner is
        // always a top-level window.
        if (owner)
            owner = GetAncestor(owner, GA_ROOT);
        // With DS_ABSALIGN the template's position already counts from the screen.
        if (owner && !(style & DS_ABSALIGN))
        {
            POINT origin = {0, 0};
            ClientToScreen(owner, &origin);
            x += origin.x;
            y += origin.y;
        }
        // Centering ignores the position worked out so far. A dialog 400 wide on a work area from
        // 0 to 1920 lands at x = 760.
        if (style & DS_CENTER)
        {
            MONITORINFO mi = {};
            mi.cbSize = sizeof mi;
            GetMonitorInfo(MonitorFromWindow(owner, MONITOR_DEFAULTTOPRIMARY), &mi);
            x = (mi.rcWork.left + mi.rcWork.right - (rect.right - rect.left)) / 2;
            y = (mi.rcWork.top + mi.rcWork.bottom - (rect.bottom - rect.top)) / 2;
        }
        else
        {
            // Moves the frame outwards so that the client area, not the window, sits at the
            // template's position: with rect.left at -3, x = 100 becomes 97.
            x += rect.left;
            y += rect.top;
            // Kept on the screen, so that a template placed at its corner can still be moved by its
            // caption.
            const RECT placed = OnWorkArea({x, y, x + (rect.right - rect.left), y + (rect.bottom - rect.top)});
            x = placed.left;
            y = placed.top;
        }
    }
    // A number or an empty name selects the standard dialog class; a text name selects the
    // application's own class.
    const char* cls = t->windowClass.isOrdinal      ? kDialogClass
                      : t->windowClass.text.empty() ? kDialogClass
                                                    : t->windowClass.text.c_str();
    HWND dialog = CreateWindowEx(exStyle, cls, t->title.c_str(), style, x, y, rect.right - rect.left,
                                 rect.bottom - rect.top, owner, menu, hInstance, nullptr);
    if (!dialog)
    {
        // There is no map entry yet for WM_NCDESTROY to clean up from, so the font and the menu
        // are released here.
        if (ownsFont)
            DeleteObject(font);
        if (menu)
            DestroyMenu(menu);
        return nullptr;
    }
    {
        // Entered before the application's procedure is installed, so that its first message
        // already finds the state, for instance in MapDialogRect.
        Guard g(Lock());
        Dialogs()[dialog] = info;
    }
    SetWindowLongPtr(dialog, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(proc));
    if (font)
        SendMessage(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);

    bool haveDefault = false;
    for (const DialogItemTemplate& item : t->items)
    {
        std::string className;
        if (item.windowClass.isOrdinal)
        {
            const char* known = PredefinedClass(item.windowClass.ordinal);
            className = known ? known : "#" + std::to_string(item.windowClass.ordinal);
        }
        else
            className = item.windowClass.text;
        std::vector<BYTE> creation;
        if (!item.creationData.empty())
        {
            // Controls receive the data behind its WORD size, as templates hold it.
            const WORD n = static_cast<WORD>(item.creationData.size() + 2);
            // The size counts its own two bytes and goes low byte first: 3 bytes of data are
            // preceded by 05 00.
            creation.push_back(static_cast<BYTE>(n));
            creation.push_back(static_cast<BYTE>(n >> 8));
            creation.insert(creation.end(), item.creationData.begin(), item.creationData.end());
        }
        // Dialogs have the 3-D look (programs of this era get it whether or not their template asks for
        // it with DS_3DLOOK): an edit declared with a border gets the sunken client edge in its place.
        DWORD itemStyle = item.style | WS_CHILD;
        DWORD itemExStyle = item.exStyle | WS_EX_NOPARENTNOTIFY;
        // The class name is compared in lower case because templates may spell it in any case.
        if ((itemStyle & WS_BORDER) && Lower(className) == "edit")
        {
            itemStyle &= ~WS_BORDER;
            itemExStyle |= WS_EX_CLIENTEDGE;
        }
        // For a child window the menu argument carries the control id, cut here to 16 bits.
        HWND control = CreateWindowEx(itemExStyle, className.c_str(), NameArg(item.title), itemStyle, toX(item.x),
                                      toY(item.y), toX(item.cx), toY(item.cy), dialog,
                                      reinterpret_cast<HMENU>(static_cast<UINT_PTR>(item.id & 0xFFFF)), hInstance,
                                      creation.empty() ? nullptr : creation.data());
        // Making a control runs window procedures, and one of them may have destroyed the dialog.
        if (!IsWindow(dialog))
            return nullptr;
        if (!control)
        {
            // With DS_NOFAILCREATE a control that cannot be made is left out; otherwise one
            // failure gives up the whole dialog.
            if (style & DS_NOFAILCREATE)
                continue;
            std::fprintf(stderr, "dialog \"%s\": control %d of class \"%s\" could not be made\n", t->title.c_str(),
                         static_cast<int>(item.id), className.c_str());
            DestroyWindow(dialog);
            // Set after DestroyWindow, whose own calls could otherwise replace the error code.
            SetLastError(kErrorCannotFindWndClass);
            return nullptr;
        }
        if (font)
            SendMessage(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        // The first default push button names the default id.
        if (!haveDefault && (DlgCode(control) & DLGC_DEFPUSHBUTTON))
        {
            haveDefault = true;
            UpdateInfo(dialog, [&](DialogInfo& d) { d.defId = item.id & 0xFFFF; });
        }
    }

    // The handler gets the control that would receive the focus by default.
    HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE);
    const LRESULT setFocus = SendMessage(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param);
    if (!IsWindow(dialog))
        return nullptr;
    // Zero means that the procedure has set the focus itself, and it must not be moved again.
    if (setFocus)
    {
        // The first tab stop, or the dialog's first control that can take the focus.
        HWND target = GetNextDlgTabItem(dialog, nullptr, FALSE);
        if (target)
            DlgSetFocus(dialog, target, true);
    }
    // A dialog that was already ended inside WM_INITDIALOG is not shown, which avoids a flash on
    // the screen.
    if (visible && !(GetInfo(dialog, &info) && info.ended))
        ShowWindow(dialog, SW_SHOWNORMAL);
    return IsWindow(dialog) ? dialog : nullptr;
}

// A template in the store is bounded by its resource; one elsewhere in memory is read as its
// header says.
size_t TemplateSize(const void* data)
{
    const ResourceEntry* entry = ResourceContaining(data);
    // Counts the bytes from data to the end of its resource, so the parser's limit is right even
    // when data points past the resource's start.
    if (entry)
        return static_cast<size_t>(entry->data + entry->size - static_cast<const BYTE*>(data));
    return 1 << 20;
}

// *size is written only when the template is found. The data stays with the resource store and is
// not freed by the caller.
const void* FindTemplate(HINSTANCE hInstance, LPCSTR name, size_t* size)
{
    HRSRC res = FindResourceA(hInstance, name, RT_DIALOG);
    const void* data = res ? LockResource(LoadResource(hInstance, res)) : nullptr;
    if (data)
        *size = SizeofResource(hInstance, res);
    return data;
}

} // namespace

namespace
{

INT_PTR RunModal(HWND dialog, HWND owner)
{
    // A dialog that could not be made arrives here as null, which lets callers pass the creation
    // result straight in.
    if (!dialog)
        return -1;
    // Remembers whether this call disabled the owner. An owner that was already disabled, perhaps
    // by an outer dialog, must stay so afterwards.
    const bool disableOwner = owner && IsWindowEnabled(owner);
    if (disableOwner)
        EnableWindow(owner, FALSE);
    DialogInfo info;
    // WM_INITDIALOG may have ended the dialog; then it is not shown and the loop returns the
    // result on its first pass.
    if (GetInfo(dialog, &info) && !info.ended)
    {
        ShowWindow(dialog, SW_SHOWNORMAL);
        interaction::PlayQueuedModalLoopInput(dialog, owner);
    }
    bool idleSent = false;
    INT_PTR result = 0;
    for (;;)
    {
        // Read afresh on each pass, because any message handled below may end or destroy the
        // dialog.
        if (!GetInfo(dialog, &info))
        {
            result = -1; // destroyed without EndDialog
            break;
        }
        if (info.ended)
        {
            result = info.result;
            break;
        }
        MSG msg;
        // The peek leaves the message in the queue; it just tells whether the loop would have to
        // wait.
        if (!idleSent && !PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE))
        {
            // Once per empty queue, as the owner may use the time (and may end the dialog).
            if (owner && !(StyleOf(dialog) & DS_NOIDLEMSG))
                SendMessage(owner, WM_ENTERIDLE, MSGF_DIALOGBOX, reinterpret_cast<LPARAM>(dialog));
            if (IsWindow(dialog))
                interaction::RunModalIdleHook(dialog);
            idleSent = true;
            // Goes back to the top before waiting, since the idle handlers may have ended the
            // dialog and no further message might come.
            continue;
        }
        if (!GetMessage(&msg, nullptr, 0, 0))
        {
            // The loop outside ends on the quit message too.
            PostQuitMessage(static_cast<int>(msg.wParam));
            result = 0;
            break;
        }
        // The next time the queue runs empty, the owner hears about it again.
        idleSent = false;
        // Dialog keys are tried first. Messages for other windows are dispatched here, so they
        // keep working while the dialog is open.
        if (!IsDialogMessage(dialog, &msg))
        {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    // The owner is enabled before the dialog goes, so that it is the one activated next.
    if (disableOwner && IsWindow(owner))
        EnableWindow(owner, TRUE);
    // EndDialog has just hidden the window; it is destroyed here, which also erases its map entry.
    if (IsWindow(dialog))
        DestroyWindow(dialog);
    return result;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The class
// ---------------------------------------------------------------------------------------------

namespace plat
{

// Has to run before a dialog is made from a template that names no class of its own, as creation
// looks this class up by name.
void RegisterDialogClass()
{
    WNDCLASSEXA wc = {};
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS | CS_SAVEBITS | CS_GLOBALCLASS;
    wc.lpfnWndProc = DefDlgProc;
    // Reserves the window's DWLP_ slots, where the dialog procedure and its message result are
    // kept.
    wc.cbWndExtra = DLGWINDOWEXTRA;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.lpszClassName = kDialogClass;
    RegisterClassEx(&wc);
}

} // namespace plat

LRESULT DefDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // The slot is still empty while CreateWindowEx runs, so the first messages go straight to the
    // defaults.
    if (auto proc = reinterpret_cast<DLGPROC>(GetWindowLongPtr(dialog, DWLP_DLGPROC)))
    {
        // Cleared before each call, so that a handled message whose procedure sets no result
        // returns 0 and not the value of an earlier one.
        SetWindowLongPtr(dialog, DWLP_MSGRESULT, 0);
        if (INT_PTR handled = proc(dialog, msg, wParam, lParam))
        {
            // For these messages the procedure's return value is itself the answer, such as a
            // brush. For the others nonzero means "handled" and the answer is in DWLP_MSGRESULT.
            switch (msg)
            {
            case WM_CTLCOLORMSGBOX:
            case WM_CTLCOLOREDIT:
            case WM_CTLCOLORLISTBOX:
            case WM_CTLCOLORBTN:
            case WM_CTLCOLORDLG:
            case WM_CTLCOLORSCROLLBAR:
            case WM_CTLCOLORSTATIC:
            case WM_COMPAREITEM:
            case WM_VKEYTOITEM:
            case WM_CHARTOITEM:
            case WM_QUERYDRAGICON:
            case WM_INITDIALOG:
                return handled;
            }
            return IsWindow(dialog) ? GetWindowLongPtr(dialog, DWLP_MSGRESULT) : 0;
        }
        // The procedure may have destroyed the dialog even though it reported the message as not
        // handled.
        if (!IsWindow(dialog))
            return 0;
    }
    switch (msg)
    {
    case WM_ERASEBKGND:
    {
        // Asked through a message, so the application can choose the background by answering
        // WM_CTLCOLORDLG.
        auto brush =
            reinterpret_cast<HBRUSH>(SendMessage(dialog, WM_CTLCOLORDLG, wParam, reinterpret_cast<LPARAM>(dialog)));
        RECT rc;
        GetClientRect(dialog, &rc);
        FillRect(reinterpret_cast<HDC>(wParam), &rc, brush ? brush : GetSysColorBrush(COLOR_3DFACE));
        return TRUE;
    }
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE)
        {
            HWND focus = GetFocus();
            // A focus outside the dialog is not recorded, so an earlier saved control is kept.
            if (focus && IsChild(dialog, focus))
                UpdateInfo(dialog, [&](DialogInfo& d) { d.savedFocus = focus; });
        }
        else if (!HIWORD(wParam))
        {
            DialogInfo info;
            GetInfo(dialog, &info);
            HWND focus = GetFocus();
            // The saved control may have been destroyed or moved elsewhere since, so it is
            // checked. Failing that, a focus already inside the dialog is left alone, then the
            // first tab stop is tried, then the dialog itself.
            if (info.savedFocus && IsWindow(info.savedFocus) && IsChild(dialog, info.savedFocus))
                SetFocus(info.savedFocus);
            else if (!focus || !IsChild(dialog, focus))
            {
                HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE);
                if (first)
                    DlgSetFocus(dialog, first, true);
                else
                    SetFocus(dialog);
            }
        }
        return 0;
    case WM_SETFOCUS:
    {
        DialogInfo info;
        GetInfo(dialog, &info);
        // The dialog passes the focus on to a control when it can, preferring the one that had it
        // last.
        HWND target = info.savedFocus && IsWindow(info.savedFocus) && IsChild(dialog, info.savedFocus)
                          ? info.savedFocus
                          : GetNextDlgTabItem(dialog, nullptr, FALSE);
        if (target)
            DlgSetFocus(dialog, target, true);
        return 0;
    }
    case WM_SHOWWINDOW:
        if (!wParam)
        {
            // Hiding takes the focus away as deactivating does, so the control is remembered here
            // too.
            HWND focus = GetFocus();
            if (focus && IsChild(dialog, focus))
                UpdateInfo(dialog, [&](DialogInfo& d) { d.savedFocus = focus; });
        }
        return DefWindowProc(dialog, msg, wParam, lParam);
    case WM_CLOSE:
    {
        // Closing means cancelling, unless the Cancel button is there and disabled.
        HWND cancel = GetDlgItem(dialog, IDCANCEL);
        if (!cancel || IsWindowEnabled(cancel))
            PostMessage(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
        return 0;
    }
    case WM_NEXTDLGCTL:
    {
        HWND focus = GetFocus();
        HWND control = ControlOf(dialog, focus);
        // With a nonzero low word in lParam, wParam is the control itself. Otherwise wParam is a
        // direction, nonzero meaning backwards.
        HWND target = LOWORD(lParam) ? reinterpret_cast<HWND>(wParam) : GetNextDlgTabItem(dialog, control, wParam != 0);
        if (target && IsChild(dialog, target))
            DlgSetFocus(dialog, target, true);
        return 0;
    }
    case DM_GETDEFID:
    {
        DialogInfo info;
        // The marker in the high word tells a real id from the plain 0 returned when there is
        // none.
        if (GetInfo(dialog, &info) && info.defId)
            return MAKELRESULT(info.defId, DC_HASDEFID);
        return 0;
    }
    case DM_SETDEFID:
    {
        DialogInfo info;
        if (!GetInfo(dialog, &info))
            return FALSE;
        const UINT newId = static_cast<UINT>(wParam);
        // Both buttons are found while the old id is still known; the update below replaces it.
        HWND oldButton = info.defId ? GetDlgItem(dialog, static_cast<int>(info.defId)) : nullptr;
        HWND newButton = newId ? GetDlgItem(dialog, static_cast<int>(newId)) : nullptr;
        UpdateInfo(dialog, [&](DialogInfo& d) { d.defId = newId; });
        if (oldButton && oldButton != newButton && (DlgCode(oldButton) & DLGC_DEFPUSHBUTTON))
            SendMessage(oldButton, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
        // A push button with the focus keeps the default look until the focus leaves it.
        HWND focus = GetFocus();
        const bool focusOnPushButton = focus && IsChild(dialog, focus) && focus != newButton &&
                                       (DlgCode(focus) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON));
        if (newButton && !focusOnPushButton && (DlgCode(newButton) & DLGC_UNDEFPUSHBUTTON))
            SendMessage(newButton, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
        return TRUE;
    }
    case DM_REPOSITION:
        // A child dialog is placed by its parent, so just top-level ones are brought back onto the
        // work area.
        if (!(StyleOf(dialog) & WS_CHILD))
        {
            RECT r;
            GetWindowRect(dialog, &r);
            const RECT placed = OnWorkArea(r);
            if (placed.left != r.left || placed.top != r.top)
                SetWindowPos(dialog, nullptr, placed.left, placed.top, 0, 0,
                             SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        return 0;
    case WM_SETFONT:
        // Records the font for WM_GETFONT. The controls are not told, and the base units stay as
        // measured at creation.
        UpdateInfo(dialog, [&](DialogInfo& d) { d.font = reinterpret_cast<HFONT>(wParam); });
        return 0;
    case WM_GETFONT:
    {
        DialogInfo info;
        return GetInfo(dialog, &info) ? reinterpret_cast<LRESULT>(info.font) : 0;
    }
    case WM_NCDESTROY:
    {
        DialogInfo info;
        // By now the controls are gone and no longer use the font. Erasing the entry is also what
        // tells RunModal that the dialog was destroyed.
        if (GetInfo(dialog, &info))
        {
            if (info.ownsFont && info.font)
                DeleteObject(info.font);
            Guard g(Lock());
            Dialogs().erase(dialog);
        }
        return DefWindowProc(dialog, msg, wParam, lParam);
    }
    case WM_INITDIALOG:
    case WM_COMMAND:
        return 0;
    }
    return DefWindowProc(dialog, msg, wParam, lParam);
}

HWND CreateDialogParam(HINSTANCE hInstance, LPCSTR templateName, HWND parent, DLGPROC proc, LPARAM param)
{
    size_t size = 0;
    const void* data = FindTemplate(hInstance, templateName, &size);
    if (!data)
    {
        SetLastError(1814); // ERROR_RESOURCE_NAME_NOT_FOUND
        return nullptr;
    }
    return CreateFromTemplate(hInstance, data, size, parent, proc, param, false);
}

HWND CreateDialogIndirectParam(HINSTANCE hInstance, LPCDLGTEMPLATE dialogTemplate, HWND parent, DLGPROC proc,
                               LPARAM param)
{
    if (!dialogTemplate)
        return nullptr;
    return CreateFromTemplate(hInstance, dialogTemplate, TemplateSize(dialogTemplate), parent, proc, param, false);
}

INT_PTR DialogBoxParam(HINSTANCE hInstance, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM param)
{
    size_t size = 0;
    const void* data = FindTemplate(hInstance, templateName, &size);
    if (!data)
    {
        SetLastError(1814);
        return -1;
    }
    // The owner is raised to its top-level window, so that disabling it blocks the whole window
    // and not just one child.
    HWND top = owner ? GetAncestor(owner, GA_ROOT) : nullptr;
    return RunModal(CreateFromTemplate(hInstance, data, size, top, proc, param, true), top);
}

INT_PTR DialogBoxIndirectParam(HINSTANCE hInstance, LPCDLGTEMPLATE dialogTemplate, HWND owner, DLGPROC proc,
                               LPARAM param)
{
    if (!dialogTemplate)
        return -1;
    HWND top = owner ? GetAncestor(owner, GA_ROOT) : nullptr;
    return RunModal(CreateFromTemplate(hInstance, dialogTemplate, TemplateSize(dialogTemplate), top, proc, param, true),
                    top);
}

// Marks the dialog as ended and returns at once, so code after the call still runs with a living
// window. FALSE means that the handle is no dialog known here.
BOOL EndDialog(HWND dialog, INT_PTR result)
{
    DialogInfo info;
    if (!GetInfo(dialog, &info))
        return FALSE;
    // The result and the flag are set under one lock, before the hiding below sends messages that
    // could let the loop look.
    UpdateInfo(dialog,
               [&](DialogInfo& d)
               {
                   d.ended = true;
                   d.result = result;
               });
    // A modal dialog's owner comes back before the dialog is hidden, so that the activation goes
    // to it; a modeless dialog is only hidden.
    if (info.modal)
        if (HWND owner = GetWindow(dialog, GW_OWNER))
            EnableWindow(owner, TRUE);
    ShowWindow(dialog, SW_HIDE);
    // Wakes a modal loop that waits for a message.
    PostMessage(dialog, WM_NULL, 0, 0);
    return TRUE;
}

// TRUE means the message is finished with, whether used as a dialog key or dispatched here, so the
// caller must not dispatch it again.
BOOL IsDialogMessage(HWND dialog, LPMSG msg)
{
    if (!dialog || !msg || !msg->hwnd)
        return FALSE;
    // Messages for windows outside the dialog are left to the caller.
    if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd))
        return FALSE;

    const UINT m = msg->message;
    if (m == WM_KEYDOWN || m == WM_CHAR || m == WM_SYSCHAR)
    {
        const UINT code = DlgCode(msg->hwnd, msg);
        // A control that asks for this very message gets it through the normal dispatch below,
        // even if it is Tab or Enter.
        if (!(code & DLGC_WANTMESSAGE))
        {
            // Taken at the level of the dialog's controls, so Tab from the edit part of a combo
            // box moves on from the combo box.
            HWND focus = ControlOf(dialog, GetFocus());
            if (m == WM_KEYDOWN)
            {
                switch (msg->wParam)
                {
                case VK_TAB:
                    // A control that wants tabs, such as a multi-line editor, receives the key as
                    // input.
                    if (code & DLGC_WANTTAB)
                        break;
                    {
                        const bool back = GetKeyState(VK_SHIFT) & 0x8000;
                        if (HWND next = GetNextDlgTabItem(dialog, focus, back))
                            DlgSetFocus(dialog, next, true);
                        return TRUE;
                    }
                case VK_LEFT:
                case VK_UP:
                case VK_RIGHT:
                case VK_DOWN:
                    if (code & DLGC_WANTARROWS)
                        break;
                    {
                        const bool back = msg->wParam == VK_LEFT || msg->wParam == VK_UP;
                        HWND next = GetNextDlgGroupItem(dialog, focus, back);
                        // The group search returns the same control when there is no other usable
                        // one; then nothing is focused or clicked.
                        if (next && next != focus)
                        {
                            DlgSetFocus(dialog, next, true);
                            // Moving onto an automatic radio button checks it.
                            const UINT nextCode = DlgCode(next);
                            if ((nextCode & DLGC_RADIOBUTTON) &&
                                (StyleOf(next) & BS_TYPEMASK) == static_cast<DWORD>(BS_AUTORADIOBUTTON))
                                SendMessage(next, BM_CLICK, 0, 0);
                        }
                        return TRUE;
                    }
                case VK_RETURN:
                {
                    // Enter means the focused push button if there is one, else the dialog's
                    // default id, else IDOK.
                    HWND target = nullptr;
                    int id = IDOK;
                    const UINT focusCode = focus ? DlgCode(focus) : 0;
                    if (focus && (focusCode & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)))
                    {
                        target = focus;
                        id = GetDlgCtrlID(focus);
                    }
                    else
                    {
                        const LRESULT def = SendMessage(dialog, DM_GETDEFID, 0, 0);
                        if (HIWORD(def) == DC_HASDEFID)
                            id = LOWORD(def);
                        target = GetDlgItem(dialog, id);
                    }
                    // Enter on a disabled default button is swallowed, so it neither acts nor
                    // reaches the control.
                    if (target && !IsWindowEnabled(target))
                        return TRUE;
                    // Sent even when the dialog has no such button, with a null control, so the
                    // application still gets IDOK.
                    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(target));
                    return TRUE;
                }
                case VK_ESCAPE:
                case VK_CANCEL:
                {
                    HWND cancel = GetDlgItem(dialog, IDCANCEL);
                    if (cancel && !IsWindowEnabled(cancel))
                        return TRUE;
                    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
                    return TRUE;
                }
                }
            }
            else if (m == WM_SYSCHAR || !(code & (DLGC_WANTCHARS | DLGC_WANTALLKEYS)))
            {
                const char ch = static_cast<char>(msg->wParam);
                // The space and control characters are never mnemonics. The cast keeps accented
                // letters above 127 from counting as negative.
                if (static_cast<unsigned char>(ch) > ' ' && DoMnemonic(dialog, focus, ch))
                    return TRUE;
                // An unmatched WM_SYSCHAR goes on to the dispatch instead, where the default
                // procedure can try the menu bar.
                if (m == WM_CHAR)
                    return TRUE; // a key no control wants: swallowed
            }
        }
    }
    TranslateMessage(msg);
    DispatchMessage(msg);
    return TRUE;
}

BOOL SetDlgItemText(HWND dialog, int id, LPCSTR text)
{
    HWND control = GetDlgItem(dialog, id);
    return control ? static_cast<BOOL>(SendMessage(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text))) : FALSE;
}

UINT GetDlgItemText(HWND dialog, int id, LPSTR buffer, int maxCount)
{
    HWND control = GetDlgItem(dialog, id);
    if (!control)
    {
        // A missing control yields an empty string, so the caller does not read an unset buffer.
        if (buffer && maxCount > 0)
            buffer[0] = 0;
        return 0;
    }
    return static_cast<UINT>(SendMessage(control, WM_GETTEXT, maxCount, reinterpret_cast<LPARAM>(buffer)));
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned)
{
    // The longest value, -2147483648, needs 11 characters and the terminator.
    char text[16];
    if (isSigned)
        std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
    else
        std::snprintf(text, sizeof text, "%u", value);
    return SetDlgItemText(dialog, id, text);
}

UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned)
{
    // Set to FALSE first, so every early return below reports failure. The flag is how a caller
    // tells a real 0 from an error.
    if (translated)
        *translated = FALSE;
    char text[64] = {};
    HWND control = GetDlgItem(dialog, id);
    if (!control)
        return 0;
    // A longer text is refused, because reading it would cut digits off and give a different
    // number.
    if (SendMessage(control, WM_GETTEXTLENGTH, 0, 0) >= static_cast<LRESULT>(sizeof text))
        return 0;
    SendMessage(control, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    const char* p = text;
    while (*p == ' ' || *p == '\t')
        ++p;
    bool negative = false;
    if (*p == '-' || *p == '+')
    {
        // An unsigned value may have a plus sign but no minus.
        if (*p == '-' && !isSigned)
            return 0;
        negative = *p == '-';
        ++p;
    }
    if (!std::isdigit(static_cast<unsigned char>(*p)))
        return 0;
    unsigned long long v = 0;
    while (std::isdigit(static_cast<unsigned char>(*p)))
    {
        v = v * 10 + static_cast<unsigned>(*p - '0');
        // Checked after each digit, so that v stays far below the 64-bit limit however many digits
        // follow.
        if (v > 0xFFFFFFFFull)
            return 0;
        ++p;
    }
    while (*p == ' ' || *p == '\t')
        ++p;
    // Anything but blanks after the digits makes the text invalid: "12 " is 12, "12a" fails.
    if (*p)
        return 0;
    // The negative range reaches one further: "-2147483648" is accepted and "2147483648" is not.
    if (isSigned && (negative ? v > 0x80000000ull : v > 0x7FFFFFFFull))
        return 0;
    if (translated)
        *translated = TRUE;
    // A negative value comes back as its 32-bit pattern, so "-5" gives 4294967291 and the caller
    // casts it to int.
    return negative ? static_cast<UINT>(-static_cast<long long>(v)) : static_cast<UINT>(v);
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check)
{
    HWND control = GetDlgItem(dialog, id);
    if (!control)
        return FALSE;
    SendMessage(control, BM_SETCHECK, check, 0);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id)
{
    HWND control = GetDlgItem(dialog, id);
    return control ? static_cast<UINT>(SendMessage(control, BM_GETCHECK, 0, 0)) : 0;
}

BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId)
{
    if (firstId > lastId)
        return FALSE;
    // Ids without a control are skipped. A checkId outside the range leaves all the buttons
    // unchecked.
    for (int id = firstId; id <= lastId; ++id)
        if (HWND control = GetDlgItem(dialog, id))
            SendMessage(control, BM_SETCHECK, id == checkId ? BST_CHECKED : BST_UNCHECKED, 0);
    return TRUE;
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT msg, WPARAM wParam, LPARAM lParam)
{
    HWND control = GetDlgItem(dialog, id);
    return control ? SendMessage(control, msg, wParam, lParam) : 0;
}

// Returns the system font's units, the width in the low word and the height in the high one. A
// dialog with its own font needs MapDialogRect.
LONG GetDialogBaseUnits()
{
    int x, y;
    BaseUnitsOf(nullptr, nullptr, &x, &y);
    return MAKELONG(x, y);
}

BOOL MapDialogRect(HWND dialog, LPRECT rect)
{
    if (!rect)
        return FALSE;
    DialogInfo info;
    if (!GetInfo(dialog, &info))
    {
        SetLastError(kErrorInvalidWindowHandle);
        return FALSE;
    }
    // Uses the units measured when the dialog was made, the same ones that placed its controls.
    // With a base width of 6, a left of 4 becomes 6.
    rect->left = MulDiv(rect->left, info.baseX, 4);
    rect->right = MulDiv(rect->right, info.baseX, 4);
    rect->top = MulDiv(rect->top, info.baseY, 8);
    rect->bottom = MulDiv(rect->bottom, info.baseY, 8);
    return TRUE;
}

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous)
{
    if (!dialog || !IsWindow(dialog))
        return nullptr;
    std::vector<HWND> all;
    CollectControls(dialog, &all);
    std::vector<HWND> stops;
    for (HWND h : all)
        if (Usable(h) && (StyleOf(h) & WS_TABSTOP))
            stops.push_back(h);
    // With at least one stop known to exist, the search below has something to find.
    if (stops.empty())
        return nullptr;
    // Position of the control in the full order, so that a control that is no tab stop itself
    // (a disabled one, a label) still has a next and previous stop.
    int at = -1;
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i] == control)
            at = static_cast<int>(i);
    // A null or unknown control starts from outside the list: forwards gives the first stop,
    // backwards the last.
    if (at < 0)
        return previous ? stops.back() : stops.front();
    const int n = static_cast<int>(all.size());
    for (int step = 1; step <= n; ++step)
    {
        // Adding n before the second remainder keeps the index from going negative: from 0
        // backwards among 5, -1 becomes 4. The last step comes back to the control itself.
        HWND h = all[((previous ? at - step : at + step) % n + n) % n];
        if (Usable(h) && (StyleOf(h) & WS_TABSTOP))
            return h;
    }
    return control;
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous)
{
    if (!dialog || !IsWindow(dialog))
        return nullptr;
    // Without a starting control there is no group to search, so the first or last tab stop is
    // used.
    if (!control)
        return GetNextDlgTabItem(dialog, nullptr, previous);
    HWND parent = GetParent(control);
    if (!parent || (parent != dialog && !IsChild(dialog, parent)))
        return nullptr;
    std::vector<HWND> siblings;
    // Walks the control's real siblings, so a group does not run across the edge of a nested
    // container.
    for (HWND h = GetWindow(parent, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
        siblings.push_back(h);
    int at = -1;
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i] == control)
            at = static_cast<int>(i);
    if (at < 0)
        return nullptr;
    // The group: back to its WS_GROUP control, forward to the one before the next WS_GROUP.
    int first = at;
    // With WS_GROUP on siblings 2 and 5 and the control at 3, first becomes 2 and last 4. Without
    // any marker the group covers all the siblings.
    while (first > 0 && !(StyleOf(siblings[first]) & WS_GROUP))
        --first;
    int last = at;
    while (last + 1 < static_cast<int>(siblings.size()) && !(StyleOf(siblings[last + 1]) & WS_GROUP))
        ++last;
    const int n = last - first + 1;
    for (int step = 1; step < n; ++step)
    {
        // Wraps inside the group: from 4 forwards in the group 2 to 4 the offset is (2 + 1) % 3 =
        // 0, which gives sibling 2.
        const int i = first + (((at - first) + (previous ? -step : step)) % n + n) % n;
        if (Usable(siblings[i]))
            return siblings[i];
    }
    // Alone in its group, or with no usable neighbor, the control itself is returned, which
    // IsDialogMessage takes as no move.
    return control;
}

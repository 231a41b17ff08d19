// Combo boxes (class "ComboBox"): a selection field or an edit ("Edit", id 1001) over a list
// ("ComboLBox", id 1000). The simple kind shows its list as a child below the edit; the drop-down
// kinds show it as a top-level popup under the field while dropped, holding the mouse capture.
// The model is the list's: the CB_ messages that mirror LB_ ones are passed on to it.
#include "platform/controls/common/CommonControlsSupport.h"
#include "platform/controls/ControlsInternal.h"
#include "platform/gdi/GdiPlatform.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace plat::controls
{
namespace
{

// Joins a field, an optional edit and a list window into one control and keeps the three in step.
// Handle passes model messages to the list, user input goes to the key and mouse methods, and the
// edit's messages come first through ComboEditProc. Drop and Close frame the time the list is
// open: in between, the mouse can move the list's selection without the parent knowing, and
// m_notifiedSel records what to go back to. Notifications are synchronous and the parent may
// destroy the control in one, so state is settled before they are sent and Alive() is asked where
// work follows.
constexpr int kListId = 1000;
constexpr int kEditId = 1001;
// The sunken border, and the gap between it and the field's item.
constexpr int kEdge = 2;
// Space between the left edge of the field's item and text drawn there without an edit.
constexpr int kTextIndent = 2;
// The field's item is the font's height and a pixel above and below.
constexpr int kFieldPadding = 2;
// Names the window property that holds the edit's original procedure. Create stores it,
// ComboEditProc reads it on each message, and WM_DESTROY takes it off.
const char* const kEditProcProp = "ComboEditProc";

// Also settles which windows exist: DropDownList has no edit, so a null m_edit stands for that
// kind once Create has succeeded, and Simple is the one whose list is a child.
enum class Kind
{
    Simple,
    DropDown,
    DropDownList
};

LRESULT CALLBACK ComboEditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// The field's height, the dropped state and the last reported selection are kept here; items and
// the current selection are not copied but asked of the list each time.
class ComboBox : public ControlBase
{
public:
    ComboBox(HWND hwnd, const CREATESTRUCT& cs);
    LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam) override;
    LRESULT EditMessage(HWND edit, WNDPROC original, UINT msg, WPARAM wParam, LPARAM lParam);

private:
    bool Create();
    // Synchronous call to the list window. It is const because this object does not change, though
    // the list may.
    LRESULT List(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const
    {
        return SendMessage(m_list, msg, wParam, lParam);
    }
    // -1 (LB_ERR) when nothing is selected.
    int CurSel() const { return static_cast<int>(List(LB_GETCURSEL)); }
    std::string ItemText(int index) const;
    // The field's item plus, above and below, the border and one pixel of gap: 16 gives 16 + 2 * 3
    // = 22. ItemRect takes the same three pixels off again, so the two must change together.
    int ComboHeight() const { return m_fieldHeight + 2 * (kEdge + 1); }
    RECT Client() const;
    RECT ButtonRect() const;
    RECT FieldRect() const;
    RECT ItemRect() const;
    RECT DroppedRect() const;
    void Relayout();
    void FitHeight();

    void Notify(int code);
    void SetEditText(const std::string& text);
    void ShowSelection();
    void OnListSelChange();
    void OnEditChange();
    void FocusChanged();
    void Drop();
    void Close(bool accept);
    bool OverListItem(POINT clientPt, int* item) const;
    void OnButtonDown(POINT pt);
    void OnMouseMove(POINT pt);
    void OnButtonUp(POINT pt);
    bool OnKey(UINT vk, bool fromEdit);
    void Paint(HDC hdc) override;

    HWND m_parent;
    // Owned by this control. The popup list is not a child, so WM_DESTROY has to destroy it by
    // hand.
    HWND m_list = nullptr;
    HWND m_edit = nullptr;
    Kind m_kind;
    // The style as given at creation, including the scroll-bar bits that the constructor takes off
    // the window, because Create still needs them for the list.
    DWORD m_style;
    bool m_ownerDraw;
    // Height of the field's item without border or gap. Owner measurement and CB_SETITEMHEIGHT
    // keep it between 1 and 255.
    int m_fieldHeight = 16;
    int m_totalHeight; // the height asked for: the field's and the dropped list's together
    bool m_dropped = false;
    bool m_focused = false;
    bool m_tracking = false; // the button that dropped the list is still down
    // The drop-down button is drawn pressed. While tracking it follows the mouse on and off the
    // button.
    bool m_buttonDown = false;
    // Set while a press on the list's scroll bar is handed over, so that the loss of the capture
    // does not close the list.
    bool m_passingToList = false;
    // Set while SetEditText runs, so that the edit's change notifications are not taken for
    // typing.
    bool m_settingText = false;
    // Set while FitHeight resizes the window, so that WM_WINDOWPOSCHANGING does not take the
    // field's height for the total height.
    bool m_sizing = false;
    int m_notifiedSel = -1; // the selection the parent last heard of, restored on cancel
};

// The low two style bits are a number: CBS_SIMPLE 1, CBS_DROPDOWN 2, CBS_DROPDOWNLIST 3. A style
// of 0 there becomes DropDown. The windows are not made here but on WM_CREATE, where a failure can
// still stop the creation.
ComboBox::ComboBox(HWND hwnd, const CREATESTRUCT& cs)
    : ControlBase(hwnd), m_parent(cs.hwndParent), m_style(static_cast<DWORD>(cs.style)), m_totalHeight(cs.cy)
{
    const DWORD kind = m_style & 3;
    m_kind = kind == CBS_SIMPLE ? Kind::Simple : kind == CBS_DROPDOWNLIST ? Kind::DropDownList : Kind::DropDown;
    m_ownerDraw = (m_style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0;
    m_font = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
    // Scroll-bar styles given to a combo box are its list's; the combo box itself has none.
    if (m_style & (WS_VSCROLL | WS_HSCROLL))
        SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>(m_style & ~(WS_VSCROLL | WS_HSCROLL)));
}

// Empty for an index the list does not know, such as -1.
std::string ComboBox::ItemText(int index) const
{
    const LRESULT n = List(LB_GETTEXTLEN, static_cast<WPARAM>(index));
    if (n < 0)
        return {};
    // The extra ULONG_PTR leaves room for an owner-drawn list without strings, which answers
    // LB_GETTEXT with the item's data value instead of text. The string is then cut at its first
    // NUL, so a 3-character entry on a 64-bit build uses a 12-byte buffer and ends up with size 3.
    std::string s(static_cast<size_t>(n) + sizeof(ULONG_PTR) + 1, '\0');
    List(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(s.data()));
    s.resize(std::strlen(s.c_str()));
    return s;
}

// Makes the list and the edit. The field height must be known first, because ComboHeight, and so
// the list's position and size, depends on it. Returning false makes WM_CREATE answer -1, which
// fails the creation of the window.
bool ComboBox::Create()
{
    m_fieldHeight = FontHeight(m_hwnd, m_font) + kFieldPadding;
    if (m_ownerDraw)
    {
        MEASUREITEMSTRUCT mis{};
        mis.CtlType = ODT_COMBOBOX;
        mis.CtlID = static_cast<UINT>(GetDlgCtrlID(m_hwnd));
        // Item -1 asks for the height of the selection field, not of a list item. The default
        // height is filled in beforehand, so an owner that ignores the message leaves it as it
        // was.
        mis.itemID = static_cast<UINT>(-1);
        mis.itemHeight = static_cast<UINT>(m_fieldHeight);
        if (m_parent)
            SendMessage(m_parent, WM_MEASUREITEM, mis.CtlID, reinterpret_cast<LPARAM>(&mis));
        // An owner's 0 becomes 1 and 300 becomes 255, the same range that CB_SETITEMHEIGHT
        // accepts.
        m_fieldHeight = std::clamp(static_cast<int>(mis.itemHeight), 1, 255);
    }

    // LBS_NOTIFY brings LBN_SELCHANGE back to the combo box. LBS_NOINTEGRALHEIGHT keeps the list
    // from adjusting its own size, since DroppedRect does that rounding.
    DWORD listStyle = LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_BORDER | (m_style & WS_VSCROLL);
    listStyle |= m_style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE); // the same bits in both
    if (m_style & CBS_SORT)
        listStyle |= LBS_SORT;
    if (m_style & CBS_HASSTRINGS)
        listStyle |= LBS_HASSTRINGS;
    if (m_style & CBS_DISABLENOSCROLL)
        listStyle |= LBS_DISABLENOSCROLL;
    // Lives on the stack, so the list must take what it needs from it during its creation.
    ComboListParams params{m_hwnd, m_parent};
    const RECT c = Client();
    // The simple list takes what is left under the edit, with its height held at 0 when the window
    // is too small. The popup starts without WS_VISIBLE and at a provisional place; Drop moves and
    // shows it. WS_POPUP makes the combo box its owner, not its parent.
    if (m_kind == Kind::Simple)
        m_list = CreateWindowEx(0, "ComboLBox", "", WS_CHILD | WS_VISIBLE | listStyle, 0, ComboHeight(), c.right,
                                std::max(0, c.bottom - ComboHeight()), m_hwnd,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(kListId)), nullptr, &params);
    else
        m_list = CreateWindowEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, "ComboLBox", "", WS_POPUP | listStyle, 0, 0, c.right,
                                std::max(1, m_totalHeight - ComboHeight()), m_hwnd, nullptr, nullptr, &params);
    if (!m_list)
        return false;

    if (m_kind != Kind::DropDownList)
    {
        DWORD editStyle = WS_CHILD | WS_VISIBLE;
        if (m_style & CBS_AUTOHSCROLL)
            editStyle |= ES_AUTOHSCROLL;
        if (m_style & CBS_UPPERCASE)
            editStyle |= ES_UPPERCASE;
        if (m_style & CBS_LOWERCASE)
            editStyle |= ES_LOWERCASE;
        // Created without a size, which Relayout gives it below. The simple kind's edit draws its
        // own sunken edge, because Paint draws a border for the drop-down kinds alone.
        m_edit = CreateWindowEx(m_kind == Kind::Simple ? WS_EX_CLIENTEDGE : 0, "Edit", "", editStyle, 0, 0, 0, 0,
                                m_hwnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kEditId)), nullptr, nullptr);
        if (!m_edit)
            return false;
        // The combo box takes the edit's list keys (arrows, F4, Alt+arrows, Enter and Esc while
        // dropped) before the edit sees them.
        auto original = reinterpret_cast<WNDPROC>(GetWindowLongPtr(m_edit, GWLP_WNDPROC));
        // The property must be in place before the procedure is swapped: ComboEditProc hands
        // messages to DefWindowProc when it finds no original.
        SetProp(m_edit, kEditProcProp, reinterpret_cast<HANDLE>(original));
        SetWindowLongPtr(m_edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ComboEditProc));
    }
    // The height comes first, because Relayout places the edit from the client area that results.
    FitHeight();
    Relayout();
    return true;
}

RECT ComboBox::Client() const
{
    RECT rc{};
    GetClientRect(m_hwnd, &rc);
    return rc;
}

// As wide as a vertical scroll bar and set against the right border. In a 100 by 22 client area
// with a 17-pixel scroll bar it runs from 81 to 98; a window narrower than that gives the button
// all the room there is.
RECT ComboBox::ButtonRect() const
{
    RECT rc = Client();
    InflateRect(&rc, -kEdge, -kEdge);
    rc.left = std::max(rc.left, rc.right - GetSystemMetrics(SM_CXVSCROLL));
    return rc;
}

// What the button leaves over: in the same 100-pixel window it runs from 2 to 81, and ItemRect
// then from 3 to 80.
RECT ComboBox::FieldRect() const
{
    RECT rc = Client();
    InflateRect(&rc, -kEdge, -kEdge);
    rc.right = ButtonRect().left;
    return rc;
}

// The selection field's item: where the edit sits, or the selected item is drawn.
RECT ComboBox::ItemRect() const
{
    RECT rc = FieldRect();
    InflateRect(&rc, -1, -1);
    return rc;
}

// Where the list drops: under the combo box, or above it when there is no room below, a whole
// number of items tall unless CBS_NOINTEGRALHEIGHT.
RECT ComboBox::DroppedRect() const
{
    RECT wr{};
    GetWindowRect(m_hwnd, &wr);
    if (m_kind == Kind::Simple)
    {
        // The simple list stands where it is, so its present window rectangle is the answer.
        GetWindowRect(m_list, &wr);
        return wr;
    }
    int height = std::max(m_totalHeight - ComboHeight(), 2);
    const int itemHeight = static_cast<int>(List(LB_GETITEMHEIGHT, 0));
    const int border = 2 * GetSystemMetrics(SM_CYBORDER);
    // The border is set aside before dividing into items. With a total of 100, a combo height of
    // 22, 16-pixel items and a 2-pixel border, 78 gives (78 - 2) / 16 = 4 items and a height of
    // 66. At least one item is kept. Variable-height items have no common height to round to.
    if (!(m_style & (CBS_NOINTEGRALHEIGHT | CBS_OWNERDRAWVARIABLE)) && itemHeight > 0)
        height = std::max(1, (height - border) / itemHeight) * itemHeight + border;
    RECT rc{wr.left, wr.bottom, wr.right, wr.bottom + height};
    MONITORINFO mi{};
    mi.cbSize = sizeof(mi);
    // The list flips above when it would pass the bottom of the work area and fits over the combo
    // box. The offset is its own height plus the combo box's, which puts its bottom on the field's
    // top. If it fits on neither side it stays below.
    if (GetMonitorInfo(MonitorFromRect(&wr, MONITOR_DEFAULTTONEAREST), &mi) && rc.bottom > mi.rcWork.bottom &&
        wr.top - height >= mi.rcWork.top)
        OffsetRect(&rc, 0, -(height + (wr.bottom - wr.top)));
    return rc;
}

// The drop-down kinds are as tall as their field.
void ComboBox::FitHeight()
{
    if (m_kind == Kind::Simple)
        return;
    RECT wr{};
    GetWindowRect(m_hwnd, &wr);
    m_sizing = true;
    SetWindowPos(m_hwnd, nullptr, 0, 0, wr.right - wr.left, ComboHeight(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_sizing = false;
}

// Places the edit and, for the simple kind, the list from the present client area. WM_SIZE leads
// here, as do the font and field-height changes, which may leave the window's size as it was.
void ComboBox::Relayout()
{
    const RECT c = Client();
    if (m_kind == Kind::Simple)
    {
        const int editHeight = ComboHeight();
        if (m_edit)
            MoveWindow(m_edit, 0, 0, c.right, editHeight, TRUE);
        MoveWindow(m_list, 0, editHeight, c.right, std::max(0, c.bottom - editHeight), TRUE);
    }
    else if (m_edit)
    {
        const RECT item = ItemRect();
        MoveWindow(m_edit, item.left, item.top, item.right - item.left, item.bottom - item.top, TRUE);
    }
    InvalidateRect(m_hwnd, nullptr, TRUE);
}

// The notification goes to the parent named at creation, with the same word layout as other
// controls. Nothing goes out once the control is no longer alive, so a run of notifications stops
// by itself when an earlier one ended it.
void ComboBox::Notify(int code)
{
    if (m_parent && Alive())
        SendMessage(m_parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(m_hwnd), code), reinterpret_cast<LPARAM>(m_hwnd));
}

// Text the combo box itself puts in the edit is not the user's change: no CBN_EDIT* for it.
void ComboBox::SetEditText(const std::string& text)
{
    if (!m_edit)
        return;
    // The edit reports the change from inside SetWindowText, so raising the flag around that call
    // is enough.
    m_settingText = true;
    SetWindowText(m_edit, text.c_str());
    m_settingText = false;
}

// The field shows the list's selection: its text in the edit (selected whole), or drawn.
void ComboBox::ShowSelection()
{
    if (m_edit)
    {
        const int sel = CurSel();
        // With no selection the edit is emptied.
        SetEditText(sel >= 0 ? ItemText(sel) : std::string());
        SendMessage(m_edit, EM_SETSEL, 0, -1);
    }
    InvalidateRect(m_hwnd, nullptr, FALSE);
}

// The order matters: the field shows the new text and m_notifiedSel is updated before the parent
// hears, so a handler reads the new state, and a list closed from inside it does not report the
// same selection again.
void ComboBox::OnListSelChange()
{
    ShowSelection();
    m_notifiedSel = CurSel();
    Notify(CBN_SELCHANGE);
}

// The user changed the edit's text: the list selects the entry of that text, or nothing; while
// dropped, the first entry the text begins with is shown selected.
void ComboBox::OnEditChange()
{
    const int len = GetWindowTextLength(m_edit);
    std::string text(static_cast<size_t>(len) + 1, '\0');
    GetWindowText(m_edit, text.data(), len + 1);
    text.resize(std::strlen(text.c_str()));
    // The search starts at -1 to cover the whole list. With "Apple" in the open list, typing "Ap"
    // finds no exact entry but matches as a beginning. Empty text is not tried that way.
    int index =
        static_cast<int>(List(LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.c_str())));
    if (index < 0 && m_dropped && !text.empty())
        index = static_cast<int>(List(LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.c_str())));
    // An index of -1 clears the selection. LB_SETCURSEL sends no LBN_SELCHANGE, so the typed text
    // is not overwritten and the parent hears of an edit change, not of a selection.
    List(LB_SETCURSEL, static_cast<WPARAM>(index));
}

// The focus entered or left the combo box (itself, its edit or its list).
void ComboBox::FocusChanged()
{
    HWND focus = GetFocus();
    // Edit and list count as inside, so the focus passing from the combo box to its own edit is
    // not reported. The result depends on where the focus is now, not on which message came, so
    // repeated calls do no harm.
    const bool within = focus && (focus == m_hwnd || focus == m_edit || focus == m_list);
    if (within == m_focused)
        return;
    m_focused = within;
    if (!within)
    {
        // An open list is cancelled before the focus loss is reported, so the parent gets
        // CBN_SELENDCANCEL and CBN_CLOSEUP ahead of CBN_KILLFOCUS.
        Close(false);
        Notify(CBN_KILLFOCUS);
    }
    else
    {
        Notify(CBN_SETFOCUS);
    }
    InvalidateRect(m_hwnd, nullptr, FALSE);
}

// Does nothing for a simple, already open or disabled combo box, so callers look at m_dropped
// afterwards to learn whether the list opened.
void ComboBox::Drop()
{
    if (m_kind == Kind::Simple || m_dropped || !IsWindowEnabled(m_hwnd))
        return;
    Notify(CBN_DROPDOWN); // the parent may still fill the list
    if (!Alive())
        return;
    // Read after CBN_DROPDOWN, as are the item heights used below, because the handler may have
    // changed items and selection.
    m_notifiedSel = CurSel();
    const RECT rc = DroppedRect();
    // Shown without activation, so the focus stays with the field or the edit and the keys keep
    // arriving there.
    SetWindowPos(m_list, HWND_TOPMOST, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
                 SWP_NOACTIVATE | SWP_SHOWWINDOW);
    // Scrolls the selected item into view; FALSE asks for the whole item, not just a part of it.
    if (m_notifiedSel >= 0)
        List(LB_SETCARETINDEX, static_cast<WPARAM>(m_notifiedSel), FALSE);
    m_dropped = true;
    // With the capture, a press anywhere outside comes here too and can close the list.
    SetCapture(m_hwnd);
    InvalidateRect(m_hwnd, nullptr, FALSE);
}

// Closes the dropped list, taking the item selected in it (accept) or going back to the
// selection the parent last heard of.
void ComboBox::Close(bool accept)
{
    if (!m_dropped)
        return;
    // Cleared before the list is hidden and the capture released, because the WM_CAPTURECHANGED
    // that follows would otherwise call Close a second time.
    m_dropped = m_tracking = m_buttonDown = false;
    ShowWindow(m_list, SW_HIDE);
    if (GetCapture() == m_hwnd)
        ReleaseCapture();
    InvalidateRect(m_hwnd, nullptr, FALSE);
    // Taken before the notifications, whose handlers might change it. If the parent last heard of
    // item 2 and the mouse has moved to 5, accepting reports 5 with CBN_SELCHANGE, while
    // cancelling puts the list back to 2.
    const int sel = CurSel();
    if (accept)
    {
        Notify(CBN_SELENDOK);
        Notify(CBN_CLOSEUP);
        if (sel != m_notifiedSel && Alive())
            OnListSelChange();
    }
    else
    {
        // The old selection is restored before the notifications, so a handler that asks for it
        // gets the right one. -1 restores having none.
        if (sel != m_notifiedSel)
            List(LB_SETCURSEL, static_cast<WPARAM>(m_notifiedSel));
        Notify(CBN_SELENDCANCEL);
        Notify(CBN_CLOSEUP);
    }
}

// Takes a point in the combo box's client area, since that window has the capture. *item is
// written only when the result is true. The list's border and scroll bar lie outside its client
// area and so do not count.
bool ComboBox::OverListItem(POINT clientPt, int* item) const
{
    POINT pt = clientPt;
    MapWindowPoints(m_hwnd, m_list, &pt, 1);
    RECT rc{};
    GetClientRect(m_list, &rc);
    if (!PtInRect(&rc, pt))
        return false;
    const LRESULT hit = List(LB_ITEMFROMPOINT, 0, MAKELPARAM(pt.x, pt.y));
    // A nonzero high word means that the point is not on an item and the low word just names the
    // nearest one, as below the last entry of a short list.
    if (HIWORD(hit))
        return false;
    *item = LOWORD(hit);
    return true;
}

void ComboBox::OnButtonDown(POINT pt)
{
    // While open, a press falls in one of three places: on an item, which is selected but chosen
    // on release; on the list's frame; or elsewhere, which cancels. The combo box's own button
    // belongs to the last case, and the return keeps the same press from opening the list again.
    if (m_dropped)
    {
        int item;
        POINT screen = pt;
        ClientToScreen(m_hwnd, &screen);
        RECT listWindow{};
        GetWindowRect(m_list, &listWindow);
        if (OverListItem(pt, &item))
        {
            m_tracking = true;
            List(LB_SETCURSEL, static_cast<WPARAM>(item));
        }
        else if (PtInRect(&listWindow, screen))
        {
            // The list's own frame (its scroll bar): let it have the press.
            m_passingToList = true;
            ReleaseCapture();
            const auto hit = SendMessage(m_list, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y));
            // The list may keep the mouse until the button is released and may be closed
            // meanwhile, so the capture is taken back only if the list is still open.
            SendMessage(m_list, WM_NCLBUTTONDOWN, static_cast<WPARAM>(hit), MAKELPARAM(screen.x, screen.y));
            if (m_dropped)
                SetCapture(m_hwnd);
            m_passingToList = false;
        }
        else
        {
            Close(false);
        }
        return;
    }
    if (m_kind == Kind::Simple)
        return;
    // The focus belongs to the edit where there is one. Setting it sends notifications, hence the
    // check that the control is still alive before going on.
    HWND focusTo = m_edit ? m_edit : m_hwnd;
    if (GetFocus() != focusTo)
        SetFocus(focusTo);
    if (!Alive())
        return;
    const RECT button = ButtonRect();
    // Without an edit the whole field opens the list; with one, just the button does.
    if (m_kind == Kind::DropDownList || PtInRect(&button, pt))
    {
        Drop();
        // Drop may have refused or the parent may have ended the control, so both flags copy the
        // result instead of being set to true.
        m_tracking = m_dropped;
        m_buttonDown = m_dropped;
        InvalidateRect(m_hwnd, nullptr, FALSE);
    }
}

void ComboBox::OnMouseMove(POINT pt)
{
    if (!m_dropped)
        return;
    int item;
    // Hovering selects without telling the parent; Close decides later whether the selection
    // counts. The comparison spares the list a message for each move within one item.
    if (OverListItem(pt, &item) && item != CurSel())
        List(LB_SETCURSEL, static_cast<WPARAM>(item));
    // The button's pressed look follows the mouse only while the button is held, and repaints just
    // when it changes.
    if (m_tracking)
    {
        const RECT button = ButtonRect();
        const bool down = PtInRect(&button, pt) != FALSE;
        if (down != m_buttonDown)
        {
            m_buttonDown = down;
            InvalidateRect(m_hwnd, nullptr, FALSE);
        }
    }
}

// Releasing over an item of the dropped list chooses it; anywhere else the list stays open.
void ComboBox::OnButtonUp(POINT pt)
{
    if (!m_dropped)
        return;
    m_tracking = false;
    if (m_buttonDown)
    {
        m_buttonDown = false;
        InvalidateRect(m_hwnd, nullptr, FALSE);
    }
    int item;
    // Covers both ways of choosing: press, drag and release in one go, or a second click on an
    // item.
    if (OverListItem(pt, &item))
    {
        List(LB_SETCURSEL, static_cast<WPARAM>(item));
        Close(true);
    }
}

// The list keys, from the combo box itself or its edit. Returns whether the key was taken.
bool ComboBox::OnKey(UINT vk, bool fromEdit)
{
    // F4, Alt+Up and Alt+Down toggle the list, and closing it this way accepts the selection. The
    // simple kind has nothing to open and leaves the key to others.
    const bool alt = GetKeyState(VK_MENU) < 0;
    if (vk == VK_F4 || (alt && (vk == VK_UP || vk == VK_DOWN)))
    {
        if (m_kind == Kind::Simple)
            return false;
        if (m_dropped)
            Close(true);
        else
            Drop();
        return true;
    }
    // Enter accepts and Esc cancels. With the list closed neither is taken, so they keep their
    // usual meaning, such as a dialog's default button.
    if (m_dropped && (vk == VK_RETURN || vk == VK_ESCAPE))
    {
        Close(vk == VK_RETURN);
        return true;
    }
    switch (vk)
    {
    case VK_UP:
    case VK_DOWN:
        break;
    case VK_PRIOR:
    case VK_NEXT:
        // In a closed drop-down the page keys stay with the edit; in an open or simple one they
        // page through the list.
        if (fromEdit && !m_dropped && m_kind != Kind::Simple)
            return false;
        break;
    case VK_HOME:
    case VK_END:
    case VK_LEFT:
    case VK_RIGHT:
        if (fromEdit)
            return false; // the edit's caret keys
        break;
    default:
        return false;
    }
    // The list moves its selection and tells us (LBN_SELCHANGE) as a user's change.
    List(WM_KEYDOWN, vk, 0);
    return true;
}

void ComboBox::Paint(HDC hdc)
{
    const RECT c = Client();
    const bool enabled = IsWindowEnabled(m_hwnd);
    // Restoring the saved state undoes the font as well as colours that the parent's handlers set
    // in the DC.
    const int saved = SaveDC(hdc);
    SelectObject(hdc, m_font);
    if (m_kind == Kind::Simple)
    {
        // Edit and list are windows of their own and cover most of this, so just the background is
        // needed.
        FillRect(hdc, &c, GetSysColorBrush(COLOR_WINDOW));
        RestoreDC(hdc, saved);
        return;
    }
    RECT edge = c;
    DrawEdge(hdc, &edge, EDGE_SUNKEN, BF_RECT);
    // The field is coloured as the parent says: an edit's colours while it can be used, a
    // static's when disabled.
    const UINT colorMsg = enabled ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC;
    // Without a parent the default procedure supplies the colours. The brush fills the field
    // before any item is drawn on it, so an unselected item keeps the parent's background.
    auto brush = reinterpret_cast<HBRUSH>(
        m_parent ? SendMessage(m_parent, colorMsg, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(m_hwnd))
                 : DefWindowProc(m_hwnd, colorMsg, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(m_hwnd)));
    if (!brush)
        brush = GetSysColorBrush(enabled ? COLOR_WINDOW : COLOR_3DFACE);
    const RECT field = FieldRect();
    FillRect(hdc, &field, brush);
    RECT button = ButtonRect();
    DrawFrameControl(hdc, &button, DFC_SCROLL,
                     DFCS_SCROLLCOMBOBOX | (m_buttonDown ? DFCS_PUSHED : 0) | (enabled ? 0 : DFCS_INACTIVE));
    if (m_kind == Kind::DropDownList)
    {
        const RECT item = ItemRect();
        const int sel = CurSel();
        // While the list is open the highlight is shown there and not in the field.
        const bool highlight = m_focused && !m_dropped;
        if (m_ownerDraw)
        {
            DRAWITEMSTRUCT dis{};
            dis.CtlType = ODT_COMBOBOX;
            dis.CtlID = static_cast<UINT>(GetDlgCtrlID(m_hwnd));
            // Becomes the unsigned form of -1 when nothing is selected. The owner is still asked
            // to draw, with itemData 0, so it can clear the field.
            dis.itemID = static_cast<UINT>(sel);
            dis.itemAction = ODA_DRAWENTIRE;
            dis.itemState =
                ODS_COMBOBOXEDIT | (highlight ? ODS_SELECTED | ODS_FOCUS : 0) | (enabled ? 0 : ODS_DISABLED);
            dis.hwndItem = m_hwnd;
            dis.hDC = hdc;
            dis.rcItem = item;
            dis.itemData = sel >= 0 ? static_cast<ULONG_PTR>(List(LB_GETITEMDATA, static_cast<WPARAM>(sel))) : 0;
            if (m_parent)
                SendMessage(m_parent, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
        }
        else
        {
            if (highlight)
            {
                FillRect(hdc, &item, GetSysColorBrush(COLOR_HIGHLIGHT));
                SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
            }
            else if (!enabled)
            {
                SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
            }
            SetBkMode(hdc, TRANSPARENT);
            if (sel >= 0)
            {
                const std::string text = ItemText(sel);
                TEXTMETRICA tm{};
                GetTextMetricsA(hdc, &tm);
                // Centres the line: for an item from 3 to 19 and a 14-pixel font, y is 3 + (16 -
                // 14) / 2 = 4. The output is clipped to the item, so long text does not run under
                // the button.
                const int y = item.top + (item.bottom - item.top - static_cast<int>(tm.tmHeight)) / 2;
                ExtTextOutA(hdc, item.left + kTextIndent, y, ETO_CLIPPED, &item, text.c_str(),
                            static_cast<UINT>(text.size()), nullptr);
            }
            if (highlight)
                DrawFocusRect(hdc, &item);
        }
    }
    RestoreDC(hdc, saved);
}

// ---------------------------------------------------------------------------------------------
// Messages

LRESULT ComboBox::Handle(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Signed, so that the -1 that stands for the selection field in the item-height messages can
    // be recognised.
    const int index = static_cast<int>(static_cast<INT_PTR>(wParam));
    switch (msg)
    {
    case WM_CREATE:
        return Create() ? 0 : -1;
    case WM_DESTROY:
        if (GetCapture() == m_hwnd)
            ReleaseCapture();
        m_dropped = false;
        if (m_edit)
        {
            // Hand the edit back its own procedure unless someone subclassed it after us.
            auto original = reinterpret_cast<LONG_PTR>(GetProp(m_edit, kEditProcProp));
            if (GetWindowLongPtr(m_edit, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&ComboEditProc) && original)
            {
                SetWindowLongPtr(m_edit, GWLP_WNDPROC, original);
                // Left in place when another subclass sits on top, since that one still calls
                // ComboEditProc, which needs the property to find the original.
                RemoveProp(m_edit, kEditProcProp);
            }
        }
        // The simple list is a child and goes with its parent; the popup would not be covered by
        // that.
        if (m_list && m_kind != Kind::Simple)
            DestroyWindow(m_list);
        return 0;

    // The list's model.
    case CB_ADDSTRING:
    case CB_INSERTSTRING:
    case CB_DELETESTRING:
    {
        const UINT lb = msg == CB_ADDSTRING ? LB_ADDSTRING : msg == CB_INSERTSTRING ? LB_INSERTSTRING : LB_DELETESTRING;
        const LRESULT r = List(lb, wParam, lParam);
        // Adding or deleting can change what is selected, and without an edit the field draws that
        // item.
        InvalidateRect(m_hwnd, nullptr, FALSE);
        return r;
    }
    case CB_GETCOUNT:
        return List(LB_GETCOUNT);
    case CB_GETCURSEL:
        return CurSel();
    case CB_GETLBTEXT:
        return List(LB_GETTEXT, wParam, lParam);
    case CB_GETLBTEXTLEN:
        return List(LB_GETTEXTLEN, wParam, lParam);
    case CB_FINDSTRING:
        return List(LB_FINDSTRING, wParam, lParam);
    case CB_FINDSTRINGEXACT:
        return List(LB_FINDSTRINGEXACT, wParam, lParam);
    case CB_GETITEMDATA:
        return List(LB_GETITEMDATA, wParam, lParam);
    case CB_SETITEMDATA:
        return List(LB_SETITEMDATA, wParam, lParam);
    case CB_GETTOPINDEX:
        return List(LB_GETTOPINDEX);
    case CB_SETTOPINDEX:
        return List(LB_SETTOPINDEX, wParam);
    case CB_RESETCONTENT:
        List(LB_RESETCONTENT);
        // The edit's text belonged to an item that is gone, and the remembered index would point
        // to nothing, so both are reset with the list.
        SetEditText(std::string());
        m_notifiedSel = -1;
        InvalidateRect(m_hwnd, nullptr, FALSE);
        return CB_OKAY;
    case CB_SETCURSEL:
    {
        const LRESULT r = List(LB_SETCURSEL, wParam);
        // Runs whatever the result is, because LB_SETCURSEL with -1 clears the selection and yet
        // returns LB_ERR. No CBN_SELCHANGE is sent for a change made by the program.
        ShowSelection();
        // While the list is open, the program's choice becomes the one that cancelling goes back
        // to.
        if (m_dropped)
            m_notifiedSel = CurSel();
        return r;
    }
    case CB_SELECTSTRING:
    {
        const LRESULT r = List(LB_SELECTSTRING, wParam, lParam);
        // A search without a match leaves selection and field as they were.
        if (r >= 0)
        {
            ShowSelection();
            if (m_dropped)
                m_notifiedSel = CurSel();
        }
        return r;
    }
    case CB_SETITEMHEIGHT:
        if (index == -1)
        {
            // The range is 1 to 255. Setting 30 makes the combo box 30 + 6 = 36 pixels high; for
            // other indices the list's items change instead.
            if (lParam <= 0 || lParam > 255)
                return CB_ERR;
            m_fieldHeight = static_cast<int>(lParam);
            FitHeight();
            Relayout();
            return CB_OKAY;
        }
        return List(LB_SETITEMHEIGHT, wParam, lParam);
    case CB_GETITEMHEIGHT:
        return index == -1 ? m_fieldHeight : List(LB_GETITEMHEIGHT, wParam);
    case CB_SHOWDROPDOWN:
        if (wParam)
            Drop();
        else
            Close(false);
        return TRUE;
    case CB_GETDROPPEDSTATE:
        return m_dropped;
    case CB_GETDROPPEDCONTROLRECT:
        if (!lParam)
            return CB_ERR;
        *reinterpret_cast<RECT*>(lParam) = DroppedRect();
        return TRUE;
    case CB_SETEDITSEL:
        if (!m_edit)
            return CB_ERR;
        // Each word is widened with its sign, so 0xFFFF reaches the edit as -1 and an end of -1
        // selects to the end of the text.
        SendMessage(m_edit, EM_SETSEL, static_cast<WPARAM>(static_cast<short>(LOWORD(lParam))),
                    static_cast<LPARAM>(static_cast<short>(HIWORD(lParam))));
        return TRUE;
    case CB_GETEDITSEL:
    {
        if (!m_edit)
            return CB_ERR;
        DWORD start = 0, end = 0;
        SendMessage(m_edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        if (wParam)
            *reinterpret_cast<DWORD*>(wParam) = start;
        if (lParam)
            *reinterpret_cast<DWORD*>(lParam) = end;
        // The return value holds 16 bits for each position; longer texts need the pointers, which
        // carry the full values.
        return MAKELONG(start, end);
    }
    case CB_LIMITTEXT:
        if (!m_edit)
            return CB_ERR;
        SendMessage(m_edit, EM_LIMITTEXT, wParam, 0);
        return TRUE;

    // The text is the edit's, or the selected item's.
    case WM_SETTEXT:
    {
        const char* text = lParam ? reinterpret_cast<const char*>(lParam) : "";
        const auto found =
            static_cast<int>(List(LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text)));
        // Without an edit the text can only be that of an existing entry, which is then selected;
        // other text is refused. With an edit any text is taken, and the selection is cleared when
        // no entry matches.
        if (!m_edit)
        {
            if (found < 0)
                return CB_ERR;
            List(LB_SETCURSEL, static_cast<WPARAM>(found));
            InvalidateRect(m_hwnd, nullptr, FALSE);
            return TRUE;
        }
        SetEditText(text);
        List(LB_SETCURSEL, static_cast<WPARAM>(found));
        return TRUE;
    }
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
    {
        if (m_edit)
            return SendMessage(m_edit, msg, wParam, lParam);
        const int sel = CurSel();
        const std::string text = sel >= 0 ? ItemText(sel) : std::string();
        if (msg == WM_GETTEXTLENGTH)
            return static_cast<LRESULT>(text.size());
        auto* out = reinterpret_cast<char*>(lParam);
        if (!out || wParam == 0)
            return 0;
        // Leaves room for the NUL: a buffer of 4 gets "App" from "Apple" and 3 is returned. This
        // path serves the kind without an edit; the others let the edit answer.
        const size_t n = std::min(text.size(), static_cast<size_t>(wParam) - 1);
        std::memcpy(out, text.data(), n);
        out[n] = '\0';
        return static_cast<LRESULT>(n);
    }
    case WM_SETFONT:
        // A null font means the system font; WM_GETFONT turns it back into 0.
        m_font = wParam ? reinterpret_cast<HFONT>(wParam) : static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
        if (m_edit)
            SendMessage(m_edit, WM_SETFONT, wParam, FALSE);
        List(WM_SETFONT, wParam, FALSE);
        // An owner-drawn field keeps the height its owner measured, whatever the font.
        if (!m_ownerDraw)
        {
            m_fieldHeight = FontHeight(m_hwnd, m_font) + kFieldPadding;
            FitHeight();
        }
        Relayout();
        // Relayout has invalidated the window, so a caller that asked for no redraw gets that
        // withdrawn.
        if (!LOWORD(lParam))
            ValidateRect(m_hwnd, nullptr);
        return 0;
    case WM_GETFONT:
        return m_font == GetStockObject(SYSTEM_FONT) ? 0 : reinterpret_cast<LRESULT>(m_font);

    // Geometry: the drop-down kinds keep their own height; the height asked for is the dropped list's.
    case WM_WINDOWPOSCHANGING:
    {
        auto* wp = reinterpret_cast<WINDOWPOS*>(lParam);
        // A request for 200 pixels becomes m_totalHeight 200 and a window 22 high. A height that
        // already equals the field's is not stored, so changing the width alone does not lose the
        // list's height.
        if (m_kind != Kind::Simple && !m_sizing && !(wp->flags & SWP_NOSIZE) && wp->cy != ComboHeight())
        {
            m_totalHeight = wp->cy;
            wp->cy = ComboHeight();
        }
        break;
    }
    case WM_SIZE:
        Relayout();
        return 0;
    case WM_ENABLE:
        // A disabled combo box must not keep an open list and the capture, so the list is
        // cancelled before the parts are disabled.
        if (!wParam)
            Close(false);
        if (m_edit)
            EnableWindow(m_edit, wParam != 0);
        EnableWindow(m_list, wParam != 0);
        InvalidateRect(m_hwnd, nullptr, FALSE);
        return 0;
    case WM_ERASEBKGND:
        // Paint covers the whole client area, and erasing first would only flicker.
        return TRUE;
    case WM_PAINT:
        PaintMessage(m_hwnd, wParam, [this](HDC hdc, const RECT*) { Paint(hdc); });
        return 0;
    case WM_PRINTCLIENT:
        Paint(reinterpret_cast<HDC>(wParam));
        return 0;

    // What the parts tell the combo box.
    case WM_COMMAND:
    {
        const auto from = reinterpret_cast<HWND>(lParam);
        const int code = HIWORD(wParam);
        // The sender is told by its window handle. A null handle, as menu commands have, matches
        // neither part, even while m_edit is null.
        if (from && from == m_list)
        {
            // Comes from the list's own input handling, for instance the keys OnKey forwards.
            // Selections set with LB_SETCURSEL do not arrive here.
            if (code == LBN_SELCHANGE)
                OnListSelChange();
            else if (code == LBN_DBLCLK && m_kind == Kind::Simple)
                Notify(CBN_DBLCLK);
        }
        else if (from && from == m_edit)
        {
            switch (code)
            {
            case EN_UPDATE:
                if (!m_settingText)
                    Notify(CBN_EDITUPDATE);
                break;
            case EN_CHANGE:
                if (!m_settingText)
                {
                    // The list is matched to the text first, so a CBN_EDITCHANGE handler already
                    // finds the right selection.
                    OnEditChange();
                    Notify(CBN_EDITCHANGE);
                }
                break;
            case EN_SETFOCUS:
            case EN_KILLFOCUS:
                FocusChanged();
                break;
            default:
                break;
            }
        }
        return 0;
    }
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        // The parts' colours are the parent's to choose.
        if (m_parent)
            return SendMessage(m_parent, msg, wParam, lParam);
        break;

    // Focus and keys.
    case WM_SETFOCUS:
        if (m_edit)
        {
            // Moving the focus on makes the edit report EN_SETFOCUS, which already runs
            // FocusChanged; the call below then finds nothing new. For the kind without an edit
            // that call does the work.
            SetFocus(m_edit);
            SendMessage(m_edit, EM_SETSEL, 0, -1);
        }
        FocusChanged();
        return 0;
    case WM_KILLFOCUS:
        FocusChanged();
        return 0;
    case WM_GETDLGCODE:
        // While the list is open a dialog must hand over Enter and Esc, or it would act on them
        // before OnKey could close the list.
        return DLGC_WANTARROWS | DLGC_WANTCHARS | (m_dropped ? DLGC_WANTMESSAGE : 0);
    case WM_KEYDOWN:
        if (OnKey(static_cast<UINT>(wParam), false))
            return 0;
        break;
    case WM_SYSKEYDOWN:
        if (OnKey(static_cast<UINT>(wParam), false))
            return 0;
        break;
    case WM_CHAR:
        // Enter and Esc (27) are left out, since they are list commands handled as key presses and
        // not text to search for.
        if (!m_edit && wParam != '\r' && wParam != 27)
            List(WM_CHAR, wParam, lParam); // type-ahead in the list
        return 0;

    // The mouse.
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // The second press of a quick pair arrives as a double-click and counts as an ordinary
        // press, so opening and closing quickly loses none.
        OnButtonDown(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_LBUTTONUP:
        OnButtonUp(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_CAPTURECHANGED:
        // The list cannot watch for outside clicks without the capture, so losing it cancels,
        // except while a scroll-bar press is passed on.
        if (m_dropped && !m_passingToList && reinterpret_cast<HWND>(lParam) != m_hwnd)
            Close(false);
        return 0;
    case WM_MOUSEWHEEL:
        // Open, the wheel scrolls the list. Closed but focused, each message moves the selection
        // one step as an arrow key would, whatever the size of the delta, and the parent hears of
        // it.
        if (m_dropped)
            return List(msg, wParam, lParam);
        if (m_focused)
        {
            List(WM_KEYDOWN, GET_WHEEL_DELTA_WPARAM(wParam) > 0 ? VK_UP : VK_DOWN, 0);
            return 0;
        }
        break;
    default:
        break;
    }
    return DefWindowProc(m_hwnd, msg, wParam, lParam);
}

// The edit's messages pass here first.
LRESULT ComboBox::EditMessage(HWND edit, WNDPROC original, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg)
    {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (OnKey(static_cast<UINT>(wParam), true))
            return 0;
        break;
    case WM_CHAR:
        if (m_dropped && (wParam == '\r' || wParam == 27))
            return 0;
        break;
    case WM_GETDLGCODE:
        // The edit's own answer is kept and the wish for all keys added while the list is open, so
        // a dialog lets Enter and Esc through to OnKey.
        return CallWindowProc(original, edit, msg, wParam, lParam) | (m_dropped ? DLGC_WANTALLKEYS : 0);
    default:
        break;
    }
    return CallWindowProc(original, edit, msg, wParam, lParam);
}

// Stands in for the edit's procedure. It finds the original in the window property and the combo
// box through the edit's parent; if the combo box is gone or no longer alive, the edit goes on
// working by itself.
LRESULT CALLBACK ComboEditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    auto original = reinterpret_cast<WNDPROC>(GetProp(hwnd, kEditProcProp));
    if (!original)
        return DefWindowProc(hwnd, msg, wParam, lParam);
    // The combo box is held while the key works on it: its parent may destroy it meanwhile.
    const std::shared_ptr<ComboBox> cb = HoldModelAs<ComboBox>(GetParent(hwnd));
    if (!cb || !cb->Alive())
        return CallWindowProc(original, hwnd, msg, wParam, lParam);
    return cb->EditMessage(hwnd, original, msg, wParam, lParam);
}

} // namespace

void RegisterComboBoxClass()
{
    // Create also needs the "ComboLBox" and "Edit" classes, so they must be registered before the
    // first combo box is made.
    RegisterControlClass("ComboBox", ControlProc<ComboBox>, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW);
}

} // namespace plat::controls

// Every standard control kind whose parent destroys it from inside something the control tells it
// (a notification, a colour request, a scroll message), also where the control hears of it through a
// child it keeps (a combo box's edit, a tree's label editor, an up-down's buddy): the control goes,
// and nothing touches the state it had (the test build's address sanitizer stops at any use of freed
// memory). The progress bar tells its parent nothing, so it has no row.
#include "tests/support/platform/ControlTestSupport.h"

#include "platform/controls/common/CommCtrl.h"

using namespace ctltest;

namespace
{

struct DestroyCase
{
    const char* name;
    const char* cls;
    DWORD style;
    UINT msg;  // what the control sends its parent: WM_NOTIFY, WM_COMMAND, WM_CTLCOLOR..., WM_HSCROLL
    UINT code; // the notification code of WM_NOTIFY and WM_COMMAND
    void (*prepare)(HWND control);
    void (*trigger)(HWND control);
};

void Nothing(HWND) {}

void Repaint(HWND control)
{
    InvalidateRect(control, nullptr, TRUE);
    UpdateWindow(control);
}

void PressKey(HWND control, UINT vk)
{
    SetFocus(control);
    plat::input::Key(vk);
    plat::PumpMessages();
}

// A click at a point of the control's client area, away from any earlier click.
void ClickAt(HWND control, int x, int y)
{
    plat::input::Wait(GetDoubleClickTime() + 1);
    POINT p{x, y};
    ClientToScreen(control, &p);
    plat::input::Click(p.x, p.y);
    plat::PumpMessages();
}

void AddListItems(HWND list)
{
    for (const char* text : {"a", "b"})
        SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
}

void AddComboItems(HWND combo)
{
    for (const char* text : {"a", "b"})
        SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
}

void AddTreeItems(HWND tree)
{
    for (const char* text : {"a", "b"})
    {
        TVINSERTSTRUCTA insert{};
        insert.hParent = TVI_ROOT;
        insert.hInsertAfter = TVI_LAST;
        insert.item.mask = TVIF_TEXT;
        insert.item.pszText = const_cast<char*>(text);
        SendMessage(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert));
    }
}

void AddListViewItems(HWND list)
{
    LVCOLUMNA column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.cx = 100;
    column.pszText = const_cast<char*>("Name");
    SendMessage(list, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
    for (int i = 0; i < 2; ++i)
    {
        LVITEMA item{};
        item.mask = LVIF_TEXT;
        item.iItem = i;
        item.pszText = const_cast<char*>(i ? "b" : "a");
        SendMessage(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    }
}

void AddHeaderItem(HWND header)
{
    HDITEMA item{};
    item.mask = HDI_TEXT | HDI_WIDTH;
    item.cxy = 80;
    item.pszText = const_cast<char*>("Name");
    SendMessage(header, HDM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
}

void WidenHeaderItem(HWND header)
{
    HDITEMA item{};
    item.mask = HDI_WIDTH;
    item.cxy = 120;
    SendMessage(header, HDM_SETITEMA, 0, reinterpret_cast<LPARAM>(&item));
}

void AddTabs(HWND tab)
{
    for (int i = 0; i < 2; ++i)
    {
        TCITEMA item{};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<char*>(i ? "Two" : "One");
        SendMessage(tab, TCM_INSERTITEMA, i, reinterpret_cast<LPARAM>(&item));
    }
}

// A tracking tool of the tip's owner whose text is asked for when the tip shows.
TTTOOLINFOA TrackingTool(HWND tip)
{
    TTTOOLINFOA ti{};
    ti.cbSize = sizeof ti;
    ti.uFlags = TTF_TRACK | TTF_ABSOLUTE;
    ti.hwnd = GetWindow(tip, GW_OWNER);
    ti.uId = 1;
    ti.lpszText = LPSTR_TEXTCALLBACK;
    return ti;
}

void AddTrackingTool(HWND tip)
{
    TTTOOLINFOA ti = TrackingTool(tip);
    SendMessage(tip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
}

void ShowTrackingTool(HWND tip)
{
    TTTOOLINFOA ti = TrackingTool(tip);
    SendMessage(tip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&ti));
    plat::PumpMessages();
}

// Keys typed into a child that the control keeps (its edit, label editor or buddy) reach the control
// through that child's procedure.
void PressKeyInComboEdit(HWND combo)
{
    PressKey(GetDlgItem(combo, 1001), VK_DOWN);
}

void EndLabelEditWithEnter(HWND tree)
{
    const LPARAM first = SendMessage(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0);
    HWND edit = reinterpret_cast<HWND>(SendMessage(tree, TVM_EDITLABELA, 0, first));
    ASSERT_NE(edit, nullptr);
    PressKey(edit, VK_RETURN);
}

void GiveABuddy(HWND upDown)
{
    HWND buddy = CreateWindowEx(0, "Edit", "5", WS_CHILD | WS_VISIBLE, 10, 150, 60, 20, GetParent(upDown), nullptr,
                                nullptr, nullptr);
    SendMessage(upDown, UDM_SETRANGE, 0, MAKELPARAM(10, 0));
    SendMessage(upDown, UDM_SETBUDDY, reinterpret_cast<WPARAM>(buddy), 0);
}

void PressKeyInBuddy(HWND upDown)
{
    PressKey(reinterpret_cast<HWND>(SendMessage(upDown, UDM_GETBUDDY, 0, 0)), VK_UP);
}

void SetTrackBarRange(HWND bar)
{
    SendMessage(bar, TBM_SETRANGE, FALSE, MAKELPARAM(0, 10));
}

void PrintTo(const DestroyCase& c, std::ostream* os)
{
    *os << c.name;
}

const DestroyCase kCases[] = {
    {"Button", WC_BUTTON, BS_PUSHBUTTON, WM_CTLCOLORBTN, 0, Nothing, Repaint},
    {"Static", WC_STATIC, SS_BITMAP, WM_CTLCOLORSTATIC, 0, Nothing, Repaint},
    {"ScrollBar", "ScrollBar", SBS_HORZ, WM_CTLCOLORSCROLLBAR, 0, Nothing, Repaint},
    {"Edit", "Edit", 0, WM_COMMAND, EN_CHANGE, Nothing, [](HWND c) { PressKey(c, 'X'); }},
    {"ListBox", "ListBox", LBS_NOTIFY, WM_COMMAND, LBN_SELCHANGE, AddListItems, [](HWND c) { PressKey(c, VK_DOWN); }},
    {"ComboBox", "ComboBox", CBS_DROPDOWNLIST, WM_COMMAND, CBN_SELCHANGE, AddComboItems,
     [](HWND c) { PressKey(c, VK_DOWN); }},
    {"ComboBoxEdit", "ComboBox", CBS_DROPDOWN, WM_COMMAND, CBN_SELCHANGE, AddComboItems, PressKeyInComboEdit},
    {"TreeView", WC_TREEVIEW, 0, WM_NOTIFY, TVN_SELCHANGINGA, AddTreeItems, [](HWND c) { PressKey(c, VK_DOWN); }},
    {"TreeViewLabelEditor", WC_TREEVIEW, TVS_EDITLABELS, WM_NOTIFY, TVN_ENDLABELEDITA, AddTreeItems,
     EndLabelEditWithEnter},
    {"ListView", WC_LISTVIEW, LVS_REPORT, WM_NOTIFY, LVN_ITEMCHANGING, AddListViewItems,
     [](HWND c) { PressKey(c, VK_DOWN); }},
    {"Header", WC_HEADER, 0, WM_NOTIFY, HDN_ITEMCHANGINGA, AddHeaderItem, WidenHeaderItem},
    {"TabControl", WC_TABCONTROL, 0, WM_NOTIFY, TCN_SELCHANGING, AddTabs, [](HWND c) { PressKey(c, VK_RIGHT); }},
    {"ToolTip", TOOLTIPS_CLASS, WS_POPUP, WM_NOTIFY, TTN_GETDISPINFOA, AddTrackingTool, ShowTrackingTool},
    {"UpDown", UPDOWN_CLASS, UDS_HORZ, WM_NOTIFY, UDN_DELTAPOS, Nothing, [](HWND c) { ClickAt(c, 30, 10); }},
    {"UpDownBuddy", UPDOWN_CLASS, UDS_ARROWKEYS, WM_NOTIFY, UDN_DELTAPOS, GiveABuddy, PressKeyInBuddy},
    {"TrackBar", TRACKBAR_CLASS, 0, WM_HSCROLL, 0, SetTrackBarRange, [](HWND c) { PressKey(c, VK_RIGHT); }},
};

class ParentDestroysControl : public ControlTest, public ::testing::WithParamInterface<DestroyCase>
{
};

TEST_P(ParentDestroysControl, WhileTheControlTellsIt)
{
    const DestroyCase& c = GetParam();
    HWND control = (c.style & WS_POPUP)
                       ? CreateWindowEx(0, c.cls, "", c.style, 0, 0, 40, 20, m_parent, nullptr, nullptr, nullptr)
                       : Child(c.cls, c.style, 10, 10, 200, 100, 100, "");
    ASSERT_NE(control, nullptr);
    c.prepare(control);
    Settle();

    int destroyed = 0;
    auto destroy = [control, &destroyed](HWND from)
    {
        if (from == control && IsWindow(control))
        {
            ++destroyed;
            DestroyWindow(control);
        }
    };
    if (c.msg == WM_NOTIFY)
    {
        S().answers[c.code] = [destroy](NMHDR* hdr, std::string&) -> LRESULT
        {
            destroy(hdr->hwndFrom);
            return 0;
        };
    }
    else
    {
        S().onMessage[c.msg] = [&c, destroy](HWND, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT>
        {
            if (c.msg != WM_COMMAND || HIWORD(wParam) == c.code)
                destroy(reinterpret_cast<HWND>(lParam));
            return std::nullopt;
        };
    }

    c.trigger(control);
    Pump();
    EXPECT_EQ(destroyed, 1) << "the control told its parent";
    EXPECT_FALSE(IsWindow(control));
}

INSTANTIATE_TEST_SUITE_P(EveryKind, ParentDestroysControl, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

// A dialog made by the dialog manager from a template that holds every kind of control, driven end
// to end as a user would through the dialog's own keyboard handling and the mouse: Tab through all,
// type into the edit, choose in the combo box, step the up-down, tick, pick a radio button, move
// the track bar (the progress bar follows), scroll, select in the list box, the tree and the list
// view, sort by a header click, switch tabs, hover for a tooltip, and end with Enter; the dialog is
// compared with its reference screenshot on the way.
#include "platform/resources/ResourceStore.h"
#include "tests/support/platform/ControlTestSupport.h"
#include "tests/platform/controls/fixtures/EveryControlDialog.h"
#include "tests/support/platform/ImageCompare.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace ctltest;
namespace input = plat::input;

namespace
{

using Heard = std::vector<std::pair<int, UINT>>; // (control id, notification code)

struct DialogState
{
    Heard heard; // WM_COMMAND and WM_NOTIFY, NM_CUSTOMDRAW left out
    HWND tip = nullptr;
};
DialogState g_dialog;

// The list view's rows keep their score as item data, for sorting by the "Score" column.
int CALLBACK ByScoreDescending(LPARAM a, LPARAM b, LPARAM)
{
    return a > b ? -1 : a < b ? 1 : 0;
}

HTREEITEM AddLevel(HWND tree, HTREEITEM parent, const char* text)
{
    TVINSERTSTRUCT is{};
    is.hParent = parent;
    is.hInsertAfter = TVI_LAST;
    is.item.mask = TVIF_TEXT;
    is.item.pszText = const_cast<char*>(text);
    return reinterpret_cast<HTREEITEM>(SendMessage(tree, TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&is)));
}

void FillDialog(HWND dlg)
{
    HWND mode = GetDlgItem(dlg, IDC_MODE);
    for (const char* s : {"Deathmatch", "Team Deathmatch", "Capture the Flag"})
        SendMessage(mode, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    SendMessage(mode, CB_SETCURSEL, 0, 0);
    SendDlgItemMessage(dlg, IDC_PLAYERS_SPIN, UDM_SETRANGE32, 1, 16);
    SendDlgItemMessage(dlg, IDC_PLAYERS_SPIN, UDM_SETPOS32, 0, 8);
    CheckRadioButton(dlg, IDC_PUBLIC, IDC_PRIVATE, IDC_PUBLIC);
    SendDlgItemMessage(dlg, IDC_TIME, TBM_SETRANGE, FALSE, MAKELPARAM(0, 60));
    SendDlgItemMessage(dlg, IDC_TIME, TBM_SETTICFREQ, 10, 0);
    SendDlgItemMessage(dlg, IDC_TIME, TBM_SETPOS, TRUE, 20);
    SendDlgItemMessage(dlg, IDC_LOAD, PBM_SETRANGE32, 0, 60);
    SendDlgItemMessage(dlg, IDC_LOAD, PBM_SETPOS, 20, 0);
    SetScrollRange(GetDlgItem(dlg, IDC_DELAY), SB_CTL, 0, 10, FALSE);
    SetScrollPos(GetDlgItem(dlg, IDC_DELAY), SB_CTL, 2, TRUE);
    for (const char* s : {"dm_tower", "ctf_bridge", "dm_arena", "ctf_canyon", "dm_pit"})
        SendDlgItemMessage(dlg, IDC_MAPS, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));

    HWND tree = GetDlgItem(dlg, IDC_LEVELS);
    HTREEITEM dm = AddLevel(tree, TVI_ROOT, "Deathmatch");
    for (const char* s : {"dm_arena", "dm_pit", "dm_tower"})
        AddLevel(tree, dm, s);
    HTREEITEM ctf = AddLevel(tree, TVI_ROOT, "Capture the Flag");
    for (const char* s : {"ctf_bridge", "ctf_canyon"})
        AddLevel(tree, ctf, s);

    HWND scores = GetDlgItem(dlg, IDC_SCORES);
    SendMessage(scores, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    int column = 0;
    for (auto [title, width] : {std::pair{"Player", 110}, std::pair{"Score", 100}})
    {
        LVCOLUMN col{};
        col.mask = LVCF_TEXT | LVCF_WIDTH;
        col.pszText = const_cast<char*>(title);
        col.cx = width;
        SendMessage(scores, LVM_INSERTCOLUMN, column++, reinterpret_cast<LPARAM>(&col));
    }
    int row = 0;
    for (auto [player, score] : {std::pair{"Ash", 12}, std::pair{"Birch", 30}, std::pair{"Cedar", 7}})
    {
        LVITEM item{};
        item.mask = LVIF_TEXT | LVIF_PARAM;
        item.iItem = row;
        item.pszText = const_cast<char*>(player);
        item.lParam = score;
        SendMessage(scores, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item));
        const std::string text = std::to_string(score);
        item.iSubItem = 1;
        item.pszText = const_cast<char*>(text.c_str());
        SendMessage(scores, LVM_SETITEMTEXT, row++, reinterpret_cast<LPARAM>(&item));
    }

    HWND pages = GetDlgItem(dlg, IDC_PAGES);
    int page = 0;
    for (const char* s : {"Server", "Rules", "Maps"})
    {
        TCITEM item{};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<char*>(s);
        SendMessage(pages, TCM_INSERTITEM, page++, reinterpret_cast<LPARAM>(&item));
    }

    // A tooltip for the OK button, as the editor's dialogs give their buttons.
    g_dialog.tip = CreateWindowEx(WS_EX_TOPMOST, TOOLTIPS_CLASS, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, dlg, nullptr, nullptr, nullptr);
    TTTOOLINFOA ti{};
    ti.cbSize = sizeof ti;
    ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    ti.hwnd = dlg;
    ti.uId = reinterpret_cast<UINT_PTR>(GetDlgItem(dlg, IDOK));
    ti.lpszText = const_cast<char*>("Start the server");
    SendMessage(g_dialog.tip, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti));
}

std::string TreeText(HWND tree, HTREEITEM item)
{
    char text[64] = {};
    TVITEM tv{};
    tv.mask = TVIF_TEXT;
    tv.hItem = item;
    tv.pszText = text;
    tv.cchTextMax = sizeof text;
    SendMessage(tree, TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&tv));
    return text;
}

INT_PTR CALLBACK EveryControlProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg)
    {
    case WM_INITDIALOG:
        FillDialog(dlg);
        return TRUE;
    case WM_COMMAND:
        g_dialog.heard.emplace_back(LOWORD(wParam), HIWORD(wParam));
        return TRUE;
    case WM_NOTIFY:
    {
        auto* hdr = reinterpret_cast<NMHDR*>(lParam);
        if (hdr->code != NM_CUSTOMDRAW)
            g_dialog.heard.emplace_back(int(hdr->idFrom), hdr->code);
        if (hdr->code == TVN_SELCHANGED)
        {
            auto* nm = reinterpret_cast<NMTREEVIEW*>(lParam);
            SetDlgItemText(dlg, IDC_CHOSEN, ("Level: " + TreeText(hdr->hwndFrom, nm->itemNew.hItem)).c_str());
        }
        if (hdr->code == LVN_COLUMNCLICK && reinterpret_cast<NMLISTVIEW*>(lParam)->iSubItem == 1)
            SendMessage(hdr->hwndFrom, LVM_SORTITEMS, 0, reinterpret_cast<LPARAM>(&ByScoreDescending));
        return TRUE;
    }
    case WM_HSCROLL:
    {
        HWND from = reinterpret_cast<HWND>(lParam);
        if (from == GetDlgItem(dlg, IDC_TIME))
            SendDlgItemMessage(dlg, IDC_LOAD, PBM_SETPOS, SendMessage(from, TBM_GETPOS, 0, 0), 0);
        if (from == GetDlgItem(dlg, IDC_DELAY))
        {
            const int pos = GetScrollPos(from, SB_CTL);
            const int step = LOWORD(wParam) == SB_LINERIGHT ? 1 : LOWORD(wParam) == SB_LINELEFT ? -1 : 0;
            SetScrollPos(from, SB_CTL, pos + step, TRUE);
        }
        return TRUE;
    }
    default:
        return FALSE;
    }
}

class EveryControlDialog : public ControlTest
{
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        g_dialog = DialogState{};
        m_dialog = CreateDialogParam(plat::FindResourceModule("controls_fixture"), MAKEINTRESOURCE(IDD_EVERY_CONTROL),
                                     nullptr, EveryControlProc, 0);
        ASSERT_NE(m_dialog, nullptr);
        ShowWindow(m_dialog, SW_SHOW);
        SetActiveWindow(m_dialog);
        PumpDialog(m_dialog);
        g_dialog.heard.clear();
    }
    void TearDown() override
    {
        if (IsWindow(m_dialog))
            DestroyWindow(m_dialog);
        ControlTest::TearDown();
    }
    HWND Item(int id) const { return GetDlgItem(m_dialog, id); }
    void Keys(std::initializer_list<UINT> keys)
    {
        for (UINT vk : keys)
        {
            input::Key(vk);
            PumpDialog(m_dialog);
        }
    }
    void Tab() { Keys({VK_TAB}); }
    // A click in a control's client area, a double-click's time after the last one.
    void ClickAt(HWND control, int x, int y)
    {
        input::Wait(GetDoubleClickTime() + 1);
        const POINT p = Screen(control, x, y);
        input::Click(p.x, p.y);
        PumpDialog(m_dialog);
    }
    // The codes one control told the dialog, in order.
    std::vector<UINT> From(int id) const
    {
        std::vector<UINT> codes;
        for (auto [from, code] : g_dialog.heard)
            if (from == id)
                codes.push_back(code);
        return codes;
    }
    std::string Text(int id) const
    {
        char text[64] = {};
        GetDlgItemText(m_dialog, id, text, sizeof text);
        return text;
    }
    int FocusId() const { return GetDlgCtrlID(GetFocus()); }

    HWND m_dialog = nullptr;
};

} // namespace

TEST_F(EveryControlDialog, TheTemplateMakesEveryKindAndTabVisitsEveryStopInOrder)
{
    const std::pair<int, const char*> kinds[] = {
        {IDC_NAME, "Edit"},
        {IDC_MODE, "ComboBox"},
        {IDC_PLAYERS_SPIN, "msctls_updown32"},
        {IDC_FRIENDLY, "Button"},
        {IDC_TIME, "msctls_trackbar32"},
        {IDC_LOAD, "msctls_progress32"},
        {IDC_DELAY, "ScrollBar"},
        {IDC_MAPS, "ListBox"},
        {IDC_LEVELS, "SysTreeView32"},
        {IDC_SCORES, "SysListView32"},
        {IDC_PAGES, "SysTabControl32"},
        {IDC_CHOSEN, "Static"},
    };
    char cls[64];
    for (auto [id, kind] : kinds)
    {
        ASSERT_NE(Item(id), nullptr) << kind;
        GetClassName(Item(id), cls, sizeof cls);
        EXPECT_STREQ(cls, kind);
    }
    HWND header = reinterpret_cast<HWND>(SendMessage(Item(IDC_SCORES), LVM_GETHEADER, 0, 0));
    GetClassName(header, cls, sizeof cls);
    EXPECT_STREQ(cls, "SysHeader32");
    GetClassName(g_dialog.tip, cls, sizeof cls);
    EXPECT_STREQ(cls, "tooltips_class32");
    EXPECT_EQ(reinterpret_cast<HWND>(SendMessage(Item(IDC_PLAYERS_SPIN), UDM_GETBUDDY, 0, 0)), Item(IDC_PLAYERS))
        << "the up-down took the edit before it as its buddy";
    EXPECT_EQ(Text(IDC_PLAYERS), "8");

    // The first stop has the focus; Tab goes round every stop, the checked radio button standing
    // for its group, and Shift+Tab comes back.
    EXPECT_EQ(FocusId(), IDC_NAME);
    std::vector<int> visited;
    for (int i = 0; i < 13; ++i)
    {
        Tab();
        visited.push_back(FocusId());
    }
    EXPECT_EQ(visited, (std::vector<int>{IDC_MODE, IDC_PLAYERS, IDC_FRIENDLY, IDC_PUBLIC, IDC_TIME, IDC_DELAY, IDC_MAPS,
                                         IDC_LEVELS, IDC_SCORES, IDC_PAGES, IDOK, IDCANCEL, IDC_NAME}));
    input::KeyDown(VK_SHIFT);
    Keys({VK_TAB});
    input::KeyUp(VK_SHIFT);
    PumpDialog(m_dialog);
    EXPECT_EQ(FocusId(), IDCANCEL);
    EXPECT_EQ(From(IDOK), std::vector<UINT>{}) << "passing over the buttons presses none";
}

// The dialog has the 3-D look: an edit the template gives a border gets the sunken client edge in its
// place, two pixels of shadow above and left, of light below and right, as the combo box beside it.
TEST_F(EveryControlDialog, AnEditWithABorderGetsTheSunkenClientEdge)
{
    for (int id : {IDC_NAME, IDC_PLAYERS})
    {
        HWND edit = Item(id);
        EXPECT_TRUE(GetWindowLong(edit, GWL_EXSTYLE) & WS_EX_CLIENTEDGE) << id;
        EXPECT_FALSE(GetWindowLong(edit, GWL_STYLE) & WS_BORDER) << id;
        RECT window;
        GetWindowRect(edit, &window);
        const int right = window.right - window.left - 1, bottom = window.bottom - window.top - 1;
        const int midX = right / 2, midY = bottom / 2;
        const struct
        {
            int x, y, color;
        } edge[] = {
            {midX, 0, COLOR_3DSHADOW},         {0, midY, COLOR_3DSHADOW},        {midX, 1, COLOR_3DDKSHADOW},
            {1, midY, COLOR_3DDKSHADOW},       {midX, bottom, COLOR_3DHILIGHT},  {right, midY, COLOR_3DHILIGHT},
            {midX, bottom - 1, COLOR_3DLIGHT}, {right - 1, midY, COLOR_3DLIGHT},
        };
        for (const auto& e : edge)
            EXPECT_EQ(vextest::Color(WindowPixel(edit, e.x, e.y)), vextest::Color(GetSysColor(e.color)))
                << id << " at " << e.x << ", " << e.y;
    }
}

// WM_PRINT with its children draws each control bottom of the z-order first, so a control that
// painted over the ones it lies above (a group box over its check boxes) shows there.
TEST_F(EveryControlDialog, PrintedWholeTheDialogShowsWhatTheScreenShows)
{
    HideCaret(GetFocus());
    PumpDialog(m_dialog);
    const vextest::PrintDifference diff = vextest::PrintedUnlikeShown(m_dialog);
    EXPECT_EQ(diff.count, 0) << diff.Describe();
}

// The same in the states a user brings the controls to, each kept for the next: after each state the
// dialog is printed as shown, and still when each control, then each focus stop, repaints alone
// (a control that paints over a sibling it lies above wipes it then).
TEST_F(EveryControlDialog, InEveryStateAndWithEachControlRedrawnAloneThePrintShowsWhatTheScreenShows)
{
    auto expectPrintedAsShown = [&](const std::string& what)
    {
        PumpDialog(m_dialog);
        HideCaret(GetFocus());
        const vextest::PrintDifference diff = vextest::PrintedUnlikeShown(m_dialog);
        EXPECT_EQ(diff.count, 0) << what << "\n" << diff.Describe();
    };
    auto children = [&]
    {
        std::vector<HWND> all;
        for (HWND child = GetWindow(m_dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            all.push_back(child);
        return all;
    };
    const struct
    {
        const char* name;
        std::function<void()> apply;
    } states[] = {
        {"as opened", [] {}},
        {"ticked, pushed and chosen",
         [&]
         {
             CheckDlgButton(m_dialog, IDC_FRIENDLY, BST_INDETERMINATE);
             CheckRadioButton(m_dialog, IDC_PUBLIC, IDC_PRIVATE, IDC_PRIVATE);
             SendMessage(Item(IDCANCEL), BM_SETSTATE, TRUE, 0);
             SendMessage(Item(IDC_MAPS), LB_SETCURSEL, 2, 0);
             SendMessage(Item(IDC_PAGES), TCM_SETCURSEL, 2, 0);
             SendDlgItemMessage(m_dialog, IDC_TIME, TBM_SETPOS, TRUE, 60);
             SendDlgItemMessage(m_dialog, IDC_LOAD, PBM_SETPOS, 60, 0);
             SetDlgItemText(m_dialog, IDC_CHOSEN, "Level: dm_pit");
         }},
        {"scrolled, with more rows than fit",
         [&]
         {
             for (const char* s : {"dm_one", "dm_two", "dm_three", "dm_four", "dm_five", "dm_six"})
                 SendDlgItemMessage(m_dialog, IDC_MAPS, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
             SendDlgItemMessage(m_dialog, IDC_MAPS, LB_SETTOPINDEX, 3, 0);
             HWND tree = Item(IDC_LEVELS);
             for (LRESULT root = SendMessage(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0); root;
                  root = SendMessage(tree, TVM_GETNEXTITEM, TVGN_NEXT, root))
                 SendMessage(tree, TVM_EXPAND, TVE_EXPAND, root);
             for (int row = 3; row < 12; ++row)
             {
                 const std::string text = "Player " + std::to_string(row);
                 LVITEM item{};
                 item.mask = LVIF_TEXT;
                 item.iItem = row;
                 item.pszText = const_cast<char*>(text.c_str());
                 SendDlgItemMessage(m_dialog, IDC_SCORES, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item));
             }
             SendDlgItemMessage(m_dialog, IDC_SCORES, LVM_ENSUREVISIBLE, 11, FALSE);
             SetDlgItemText(m_dialog, IDC_NAME, "A server name longer than its edit shows");
         }},
        {"every control disabled",
         [&]
         {
             for (HWND child : children())
                 EnableWindow(child, FALSE);
         }},
    };
    for (const auto& state : states)
    {
        state.apply();
        expectPrintedAsShown(state.name);
        EXPECT_EQ(vextest::UnlikeShownWithEachWindowRedrawnAlone(m_dialog), "") << state.name;
        if (std::string(state.name) == "as opened")
        {
            for (int i = 0; i < 13; ++i)
            {
                Tab();
                expectPrintedAsShown(std::string("focus on ") + std::to_string(FocusId()));
            }
        }
    }
}

TEST_F(EveryControlDialog, EachControlIsDrivenThroughTheDialogAndTheDialogMatchesItsReference)
{
    // Type into the edit.
    ASSERT_EQ(FocusId(), IDC_NAME);
    input::Type("Hollow Tide");
    PumpDialog(m_dialog);
    EXPECT_EQ(Text(IDC_NAME), "Hollow Tide");
    EXPECT_EQ(From(IDC_NAME).back(), UINT(EN_CHANGE));

    // Choose in the combo box with its list dropped; Enter closes the list, not the dialog.
    Tab();
    g_dialog.heard.clear();
    Keys({VK_F4, VK_DOWN, VK_DOWN, VK_RETURN});
    EXPECT_EQ(SendMessage(Item(IDC_MODE), CB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(Text(IDC_MODE), "Capture the Flag");
    EXPECT_EQ(From(IDC_MODE),
              (std::vector<UINT>{CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP}));
    EXPECT_TRUE(From(IDOK).empty());

    // The up-down steps its buddy with the arrow keys, asking first.
    Tab();
    g_dialog.heard.clear();
    Keys({VK_UP});
    EXPECT_EQ(Text(IDC_PLAYERS), "9");
    EXPECT_EQ(From(IDC_PLAYERS_SPIN), (std::vector<UINT>{UINT(UDN_DELTAPOS)}));

    // Tick the check box; the arrows move the radio group's check.
    Tab();
    Keys({VK_SPACE});
    EXPECT_EQ(IsDlgButtonChecked(m_dialog, IDC_FRIENDLY), UINT(BST_CHECKED));
    EXPECT_EQ(From(IDC_FRIENDLY).back(), UINT(BN_CLICKED));
    Tab();
    ASSERT_EQ(FocusId(), IDC_PUBLIC);
    Keys({VK_DOWN});
    EXPECT_EQ(FocusId(), IDC_PRIVATE);
    EXPECT_EQ(IsDlgButtonChecked(m_dialog, IDC_PRIVATE), UINT(BST_CHECKED));
    EXPECT_EQ(IsDlgButtonChecked(m_dialog, IDC_PUBLIC), UINT(BST_UNCHECKED));

    // The track bar moves by line and page; the dialog makes the progress bar follow.
    Tab();
    ASSERT_EQ(FocusId(), IDC_TIME);
    Keys({VK_RIGHT, VK_RIGHT, VK_NEXT});
    EXPECT_EQ(SendMessage(Item(IDC_TIME), TBM_GETPOS, 0, 0), 22 + 12) << "a page is a fifth of the range";
    EXPECT_EQ(SendMessage(Item(IDC_LOAD), PBM_GETPOS, 0, 0), 34);

    // The scroll bar asks the dialog, which moves it.
    Tab();
    Keys({VK_RIGHT});
    EXPECT_EQ(GetScrollPos(Item(IDC_DELAY), SB_CTL), 3);

    // The list box, sorted, selects with the arrows.
    Tab();
    g_dialog.heard.clear();
    Keys({VK_DOWN, VK_DOWN});
    EXPECT_EQ(SendMessage(Item(IDC_MAPS), LB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(From(IDC_MAPS), (std::vector<UINT>{LBN_SELCHANGE, LBN_SELCHANGE}));

    // The tree: keys open a branch and walk into it, a click selects; the dialog shows the choice.
    Tab();
    HWND tree = Item(IDC_LEVELS);
    ASSERT_EQ(GetFocus(), tree);
    g_dialog.heard.clear();
    Keys({VK_HOME, VK_RIGHT, VK_DOWN});
    EXPECT_EQ(Text(IDC_CHOSEN), "Level: dm_arena");
    HTREEITEM pit = reinterpret_cast<HTREEITEM>(
        SendMessage(tree, TVM_GETNEXTITEM, TVGN_NEXT, SendMessage(tree, TVM_GETNEXTITEM, TVGN_CARET, 0)));
    RECT label{};
    *reinterpret_cast<HTREEITEM*>(&label) = pit;
    ASSERT_TRUE(SendMessage(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&label)));
    ClickAt(tree, (label.left + label.right) / 2, (label.top + label.bottom) / 2);
    EXPECT_EQ(SendMessage(tree, TVM_GETNEXTITEM, TVGN_CARET, 0), reinterpret_cast<LRESULT>(pit));
    EXPECT_EQ(Text(IDC_CHOSEN), "Level: dm_pit");
    const std::vector<UINT> treeCodes = From(IDC_LEVELS);
    EXPECT_EQ(std::count(treeCodes.begin(), treeCodes.end(), UINT(TVN_SELCHANGED)), 3)
        << "Home, Down and the click each changed the selection";

    // The list view selects with the arrows; a click on its header's "Score" sorts by score.
    Tab();
    HWND scores = Item(IDC_SCORES);
    ASSERT_EQ(GetFocus(), scores);
    Keys({VK_DOWN, VK_DOWN});
    EXPECT_EQ(SendMessage(scores, LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED), 1);
    HWND header = reinterpret_cast<HWND>(SendMessage(scores, LVM_GETHEADER, 0, 0));
    RECT column{};
    SendMessage(header, HDM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&column));
    g_dialog.heard.clear();
    ClickAt(header, (column.left + column.right) / 2, (column.top + column.bottom) / 2);
    EXPECT_EQ(From(IDC_SCORES), (std::vector<UINT>{UINT(LVN_COLUMNCLICK)}));
    char first[16] = {};
    LVITEM item{};
    item.pszText = first;
    item.cchTextMax = sizeof first;
    SendMessage(scores, LVM_GETITEMTEXT, 0, reinterpret_cast<LPARAM>(&item));
    EXPECT_STREQ(first, "Birch");
    EXPECT_EQ(SendMessage(scores, LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED), 0) << "the selection moved with Birch";

    // The tab control changes pages with the arrows.
    SetFocus(Item(IDC_PAGES));
    PumpDialog(m_dialog);
    g_dialog.heard.clear();
    Keys({VK_RIGHT});
    EXPECT_EQ(SendMessage(Item(IDC_PAGES), TCM_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(From(IDC_PAGES), (std::vector<UINT>{UINT(TCN_KEYDOWN), UINT(TCN_SELCHANGING), UINT(TCN_SELCHANGE)}));

    HBITMAP shot = Screenshot(m_dialog);
    EXPECT_TRUE(vextest::CompareWithReference(shot, "tests/platform/controls/fixtures/every_control_dialog.png", 0));
    DeleteObject(shot);

    // Resting over OK shows its tip after the initial delay.
    const POINT ok = CentreOf(Item(IDOK));
    input::MoveMouse(ok.x, ok.y);
    PumpDialog(m_dialog);
    plat::RunFor(GetDoubleClickTime() + 100);
    PumpDialog(m_dialog);
    EXPECT_TRUE(IsWindowVisible(g_dialog.tip));

    // Enter is the default button's.
    g_dialog.heard.clear();
    Keys({VK_RETURN});
    EXPECT_EQ(g_dialog.heard, (Heard{{IDOK, BN_CLICKED}}));
}

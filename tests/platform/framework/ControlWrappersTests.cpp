// The framework's objects over the common and standard controls (CListCtrl, CTreeCtrl, CHeaderCtrl,
// CTabCtrl, CToolTipCtrl, CSpinButtonCtrl, CSliderCtrl, CProgressCtrl, CEdit, CScrollBar): their
// members speak the controls' messages, and notifications come back to the objects. The controls
// themselves are tested in tests/platform/controls.
#include "platform/framework/Afx.h"
#include "tests/support/platform/ControlTestSupport.h"
#include "tests/support/platform/FrameworkPrinters.h"

#include <string>
#include <vector>

using namespace ctltest;

namespace
{

// Fixture for the wrapper cases. Most of them attach the m_parent window to a local CWnd and
// detach it at the end, so the handle goes back to the fixture before the local object is
// destroyed. Cases that need the parent to pass messages on create their own instead.
class ControlWrappers : public ControlTest
{
protected:
    // The temporary objects FromHandle made go with the case.
    void TearDown() override
    {
        // The wrappers are dropped before the base class tears down, so a pointer from FromHandle
        // must not be kept beyond its case.
        CWnd::DeleteTempMap();
        ControlTest::TearDown();
    }
    // A child of the parent's class with a vertical bar.
    HWND Scrolled()
    {
        // The bar comes from WS_VSCROLL and belongs to the window itself, so it is reached through
        // SB_VERT and has no handle of its own.
        HWND h = Child(kParentClass, WS_VSCROLL, 10, 10, 200, 150, 5);
        Pump();
        return h;
    }
};

// An owner-drawn header object: the parent's WM_DRAWITEM comes back to it.
class CDrawnHeader : public CHeaderCtrl
{
public:
    // Item numbers in the order they were drawn. Each repaint adds to the list, so comparing it
    // with a one-element vector also checks that the item was drawn once.
    std::vector<UINT> drawn;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override { drawn.push_back(lpDrawItemStruct->itemID); }
};

// A tree object that refuses to open items through the reflected notification, as the
// toolkit's trees handle their own.
class CRefusingTree : public CTreeCtrl
{
public:
    // Counts the calls of the handler, so a case can tell a refused expansion from one that was
    // never announced.
    int refused = 0;

protected:
    // A nonzero result for TVN_ITEMEXPANDING tells the tree to leave the item as it is, so Expand
    // reports failure and the expanded state is never set.
    void OnItemExpanding(NMHDR* pNMHDR, LRESULT* pResult)
    {
        ++refused;
        EXPECT_EQ(reinterpret_cast<NMTREEVIEW*>(pNMHDR)->action, static_cast<UINT>(TVE_EXPAND));
        *pResult = 1;
    }
    DECLARE_MESSAGE_MAP()
};
// The tree sends the notification to its parent. The reflecting entry takes it when the framework
// hands it back, so the parent needs no handler of its own.
BEGIN_MESSAGE_MAP(CRefusingTree, CTreeCtrl)
    ON_NOTIFY_REFLECT(TVN_ITEMEXPANDING, &CRefusingTree::OnItemExpanding)
END_MESSAGE_MAP()

TEST_F(ControlWrappers, ListCtrlBuildsTheFileMonitorsList)
{
    CWnd parent;
    // Attach only ties the existing window to this object. The matching Detach at the end must
    // come after the list is destroyed and before the object goes out of scope.
    parent.Attach(m_parent);
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_ALIGNLEFT, CRect(7, 7, 400, 127), &parent, 1208));
    EXPECT_EQ(list.InsertColumn(0, "Nr", LVCFMT_LEFT, 40), 0);
    EXPECT_EQ(list.InsertColumn(1, "File", LVCFMT_LEFT, 400), 1);
    EXPECT_EQ(list.InsertColumn(2, "Pack", LVCFMT_LEFT, 120), 2);
    // The three widths, 40, 400 and 120, are also the base of the sub-item position checked
    // further down.
    EXPECT_EQ(list.GetColumnWidth(1), 400);
    // The list makes its header itself, so no header object was created here. The wrapper found
    // for that handle must still be of the header class and not a plain CWnd.
    CHeaderCtrl* header = list.GetHeaderCtrl();
    ASSERT_NE(header, nullptr);
    EXPECT_TRUE(header->IsKindOf(RUNTIME_CLASS(CHeaderCtrl)));
    EXPECT_EQ(header->GetItemCount(), 3);

    // Inserting sets only the text of column 0. The other columns are filled one by one, and row 0
    // never gets a text for column 2, which therefore reads back as an empty string.
    EXPECT_EQ(list.InsertItem(0, "0"), 0);
    EXPECT_TRUE(list.SetItemText(0, 1, "[d] Scripts/main.lua"));
    EXPECT_EQ(list.InsertItem(1, "1"), 1);
    EXPECT_TRUE(list.SetItemText(1, 1, "Levels/a.lev"));
    EXPECT_TRUE(list.SetItemText(1, 2, "base.pak"));
    EXPECT_EQ(list.GetItemCount(), 2);
    EXPECT_EQ(list.GetItemText(0, 1), CString("[d] Scripts/main.lua"));
    EXPECT_EQ(list.GetItemText(0, 2), CString(""));
    EXPECT_EQ(list.GetItemText(1, 2), CString("base.pak"));
    // Long enough to show that the getter returns the whole text and does not cut it at a small
    // fixed buffer.
    std::string longText(700, 'y');
    EXPECT_TRUE(list.SetItemText(1, 1, longText.c_str()));
    EXPECT_EQ(list.GetItemText(1, 1), CString(longText.c_str()));
    ASSERT_TRUE(list.SetItemData(1, 42));
    EXPECT_EQ(list.GetItemData(1), 42u);

    // The second argument holds the new state bits and the third the mask of bits to change.
    // Starting the search at -1 includes row 0, so finding row 1 shows that row 0 is not selected.
    ASSERT_TRUE(list.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED));
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 1);
    EXPECT_EQ(list.GetSelectedCount(), 1u);
    CRect sub;
    ASSERT_TRUE(list.GetSubItemRect(1, 2, LVIR_BOUNDS, sub));
    // Column 2 starts after the first two columns: 40 + 400 = 440.
    EXPECT_EQ(sub.left, 440);
    CRect row;
    ASSERT_TRUE(list.GetItemRect(1, &row, LVIR_BOUNDS));
    // The point is 5 pixels into the 40 pixel wide first column, where the label is. Full-row
    // selection is switched on only afterwards, so the hit must not depend on it.
    EXPECT_EQ(list.HitTest(CPoint(5, row.top + 1)), 1);
    list.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    EXPECT_EQ(list.GetExtendedStyle(), static_cast<DWORD>(LVS_EX_FULLROWSELECT));
    ASSERT_TRUE(list.DeleteAllItems());
    EXPECT_EQ(list.GetItemCount(), 0);
    list.DestroyWindow();
    parent.Detach();
}

TEST_F(ControlWrappers, HeaderCtrlDrawsItsOwnerDrawnItems)
{
    CWnd parent;
    // This parent is created through the framework, not attached, so that WM_DRAWITEM passes
    // through the framework's window procedure and can be handed on to the header object.
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "Frame", WS_POPUP | WS_VISIBLE, 0, 0, 300, 100, nullptr, nullptr));
    CDrawnHeader header;
    ASSERT_TRUE(header.Create(WS_CHILD | WS_VISIBLE | HDS_BUTTONS, CRect(-1, -1, 301, 15), &parent, 337));
    HDITEM item{};
    // The mask names the fields that count. The structure is used again for the second item, which
    // changes the text and format and keeps the mask and the width of 150.
    item.mask = HDI_TEXT | HDI_FORMAT | HDI_WIDTH;
    item.pszText = const_cast<char*>("Name");
    item.fmt = HDF_OWNERDRAW;
    item.cxy = 150;
    EXPECT_EQ(header.InsertItem(0, &item), 0);
    item.pszText = const_cast<char*>("Value");
    item.fmt = HDF_STRING;
    EXPECT_EQ(header.InsertItem(1, &item), 1);
    EXPECT_EQ(header.GetItemCount(), 2);
    CRect rc;
    ASSERT_TRUE(header.GetItemRect(1, &rc));
    // The second item begins where the first ends, at its width of 150.
    EXPECT_EQ(rc.left, 150);
    Pump();
    // Painting happens in the Pump above. Item 0 has HDF_OWNERDRAW, while item 1 is a plain string
    // that the control draws itself, so its number must not appear.
    EXPECT_EQ(header.drawn, (std::vector<UINT>{0}));
    EXPECT_TRUE(header.DeleteItem(0));
    header.DestroyWindow();
    parent.DestroyWindow();
}

TEST_F(ControlWrappers, TreeCtrlWrapsEveryCallAndHearsReflectedNotifications)
{
    CWnd parent;
    // As with the header, the parent must be a framework window, or the notification would not be
    // reflected to the tree object.
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "Parent", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
    CRefusingTree tree;
    ASSERT_TRUE(tree.Create(WS_VISIBLE | TVS_HASBUTTONS | TVS_LINESATROOT | TVS_CHECKBOXES | TVS_EDITLABELS,
                            CRect(0, 0, 200, 150), &parent, 1217));
    tree.SetItemHeight(16);
    tree.SetIndent(20);
    HTREEITEM pack = tree.InsertItem("base.pak");
    std::string longName(600, 'x');
    HTREEITEM file = tree.InsertItem(longName.c_str(), pack);
    // TVI_FIRST puts this item before the one inserted earlier, so the children of pack are icon
    // and then file. The sibling checks below rely on that order.
    HTREEITEM icon = tree.InsertItem("icon", 3, 4, pack, TVI_FIRST);
    EXPECT_EQ(tree.GetCount(), 3u);
    EXPECT_EQ(tree.GetRootItem(), pack);
    EXPECT_EQ(tree.GetChildItem(pack), icon);
    EXPECT_EQ(tree.GetNextSiblingItem(icon), file);
    EXPECT_EQ(tree.GetPrevSiblingItem(file), icon);
    EXPECT_EQ(tree.GetParentItem(file), pack);
    EXPECT_EQ(tree.GetItemText(file), CString(longName.c_str())); // longer than any first buffer
    // The two indices differ, 3 for the normal image and 4 for the selected one, so a getter that
    // swapped them would fail.
    int image = 0, selected = 0;
    ASSERT_TRUE(tree.GetItemImage(icon, image, selected));
    EXPECT_EQ(image, 3);
    EXPECT_EQ(selected, 4);
    EXPECT_TRUE(tree.ItemHasChildren(pack));
    EXPECT_FALSE(tree.ItemHasChildren(file));
    ASSERT_TRUE(tree.SetItemData(file, 0xBEEF));
    EXPECT_EQ(tree.GetItemData(file), 0xBEEFu);
    ASSERT_TRUE(tree.SetItemText(file, "a.lua"));
    EXPECT_EQ(tree.GetItemText(file), CString("a.lua"));
    EXPECT_FALSE(tree.GetCheck(pack));
    ASSERT_TRUE(tree.SetCheck(pack));
    EXPECT_TRUE(tree.GetCheck(pack));
    // State image 1 is the empty box and 2 the ticked one. The index is kept in bits 12 to 15 of
    // the state, so the expected value is 2 << 12 = 0x2000.
    EXPECT_EQ(tree.GetItemState(pack, TVIS_STATEIMAGEMASK), static_cast<UINT>(INDEXTOSTATEIMAGEMASK(2)));

    // The reflected notification refuses the expansion.
    EXPECT_FALSE(tree.Expand(pack, TVE_EXPAND));
    // Exactly one notification arrived for the one call of Expand.
    EXPECT_EQ(tree.refused, 1);
    EXPECT_EQ(tree.GetItemState(pack, TVIS_EXPANDED), 0u);

    ASSERT_TRUE(tree.SelectItem(pack));
    EXPECT_EQ(tree.GetSelectedItem(), pack);
    CRect label;
    // TRUE asks for the rectangle of the text alone and not the whole row, so a point 2 pixels
    // inside it must be reported as on the label.
    ASSERT_TRUE(tree.GetItemRect(pack, &label, TRUE));
    UINT flags = 0;
    EXPECT_EQ(tree.HitTest(CPoint(label.left + 2, label.top + 2), &flags), pack);
    EXPECT_EQ(flags, static_cast<UINT>(TVHT_ONITEMLABEL));
    // The refused expansion left both children hidden, so the root is the first and also the last
    // visible item.
    EXPECT_EQ(tree.GetFirstVisibleItem(), pack);
    EXPECT_EQ(tree.GetLastVisibleItem(), pack);

    // The label editor is an edit object; the image list an image-list object.
    CEdit* edit = tree.EditLabel(pack);
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->IsKindOf(RUNTIME_CLASS(CEdit)));
    // Both calls start from the same window handle and must give the same object.
    EXPECT_EQ(tree.GetEditControl(), edit);
    edit->SetWindowText("game.pak");
    ASSERT_TRUE(tree.EndEditLabelNow(FALSE)); // the parent answers 0: the label stays
    EXPECT_EQ(tree.GetItemText(pack), CString("base.pak"));
    EXPECT_EQ(tree.GetEditControl(), nullptr);
    CImageList images;
    ASSERT_TRUE(images.Create(16, 16, ILC_COLOR32, 1, 0));
    // The call returns the list that was set before, and there was none. The image list is a local
    // object that lives until after the tree's window is destroyed below.
    EXPECT_EQ(tree.SetImageList(&images, TVSIL_NORMAL), nullptr);
    EXPECT_EQ(tree.GetImageList(TVSIL_NORMAL)->GetSafeHandle(), images.GetSafeHandle());

    ASSERT_TRUE(tree.DeleteAllItems());
    EXPECT_EQ(tree.GetCount(), 0u);
    tree.DestroyWindow();
    parent.DestroyWindow();
}

TEST_F(ControlWrappers, TabCtrlInsertsSelectsAndHandsOutItsToolTips)
{
    CWnd parent;
    parent.Attach(m_parent);
    CTabCtrl tabs;
    ASSERT_TRUE(tabs.Create(WS_VISIBLE | TCS_TOOLTIPS, CRect(10, 10, 310, 110), &parent, 1189));
    // The size of a tab follows from its font, so the font is set before the items go in and
    // before the exact rectangle is checked.
    tabs.SendMessage(WM_SETFONT, (WPARAM)m_font, FALSE);
    EXPECT_EQ(tabs.InsertItem(0, "Server"), 0);
    // The mask names text and parameter only, so the image argument of 0 is not used; 99 is the
    // item's parameter.
    EXPECT_EQ(tabs.InsertItem(TCIF_TEXT | TCIF_PARAM, 1, "Rules", 0, 99), 1);
    EXPECT_EQ(tabs.GetItemCount(), 2);
    // SetCurSel returns the previous selection. It is 0 because the first tab inserted into an
    // empty control becomes the current one.
    EXPECT_EQ(tabs.SetCurSel(1), 0);
    EXPECT_EQ(tabs.GetCurSel(), 1);
    CRect rc;
    EXPECT_TRUE(tabs.GetItemRect(0, &rc));
    EXPECT_EQ(rc, CRect(2, 2, 62, 26));
    EXPECT_TRUE(tabs.HighlightItem(0));
    EXPECT_EQ(tabs.GetItemState(0, TCIS_HIGHLIGHTED), DWORD(TCIS_HIGHLIGHTED));
    CToolTipCtrl* tip = tabs.GetToolTips();
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->IsKindOf(RUNTIME_CLASS(CToolTipCtrl)));
    // The control made this tooltip because of TCS_TOOLTIPS, and registers one tool for each of
    // its two tabs.
    EXPECT_EQ(tip->GetToolCount(), 2);
    EXPECT_EQ(tabs.GetRowCount(), 1);
    tabs.DestroyWindow();
    parent.Detach();
}

TEST_F(ControlWrappers, ToolTipCtrlAddsFindsRenamesAndDeletesTools)
{
    CWnd parent;
    parent.Attach(m_parent);
    HWND child = PlainChild(20, 20, 100, 60);
    CToolTipCtrl tip;
    ASSERT_TRUE(tip.Create(&parent, TTS_ALWAYSTIP));
    // This tool is a whole window and is identified by its handle. The next is a rectangle in the
    // parent, identified by the parent together with the number 7, and later calls must give the
    // same pair to find it.
    EXPECT_TRUE(tip.AddTool(CWnd::FromHandle(child), "Whole window"));
    EXPECT_TRUE(tip.AddTool(&parent, "A rectangle", CRect(0, 0, 10, 10), 7));
    EXPECT_EQ(tip.GetToolCount(), 2);
    CToolInfo info;
    ASSERT_TRUE(tip.GetToolInfo(info, CWnd::FromHandle(child)));
    EXPECT_EQ(info.uFlags & TTF_IDISHWND, UINT(TTF_IDISHWND));
    EXPECT_EQ(info.hwnd, m_parent) << "a window tool belongs to its parent";
    EXPECT_STREQ(info.szText, "Whole window");
    tip.UpdateTipText("Renamed", &parent, 7);
    CString text;
    tip.GetText(text, &parent, 7);
    EXPECT_STREQ(text, "Renamed");
    tip.SetDelayTime(TTDT_INITIAL, 250);
    EXPECT_EQ(tip.GetDelayTime(TTDT_INITIAL), 250);
    // The return value is the earlier width, where -1 means that no limit was set.
    EXPECT_EQ(tip.SetMaxTipWidth(100), -1);
    tip.DelTool(&parent, 7);
    EXPECT_EQ(tip.GetToolCount(), 1);
    // The handle leads back to the object that created the window, not to a temporary one.
    EXPECT_EQ(CToolTipCtrl::FromHandle(tip.m_hWnd), &tip);
    tip.DestroyWindow();
    parent.Detach();
}

TEST_F(ControlWrappers, SpinButtonCtrlSetsRangePositionAndBase)
{
    CWnd parent;
    parent.Attach(m_parent);
    CSpinButtonCtrl spin;
    ASSERT_TRUE(spin.Create(WS_VISIBLE | UDS_HORZ, CRect(10, 10, 50, 30), &parent, 1022));
    int lower = 0, upper = 0;
    spin.GetRange(lower, upper);
    // A new control starts with its lower bound above its upper one, 100 and 0, until a range is
    // set.
    EXPECT_EQ(lower, 100);
    EXPECT_EQ(upper, 0);
    spin.SetRange32(-5, 5);
    spin.GetRange32(lower, upper);
    EXPECT_EQ(lower, -5);
    EXPECT_EQ(upper, 5);
    // Both position setters return the old value: 0 before 3 is set, then 3 before 9 is asked for.
    // The range ends at 5, so 9 is stored as 5.
    EXPECT_EQ(spin.SetPos32(3), 0);
    EXPECT_EQ(spin.GetPos32(), 3);
    EXPECT_EQ(spin.SetPos(9), 3);
    EXPECT_EQ(spin.GetPos32(), 5) << "clamped";
    EXPECT_EQ(spin.GetBuddy(), nullptr);
    // The result is the base used until now, decimal by default.
    EXPECT_EQ(spin.SetBase(16), 10);
    spin.DestroyWindow();
    parent.Detach();
}

TEST_F(ControlWrappers, SliderCtrlSetsRangePositionTicksAndSelection)
{
    CWnd parent;
    parent.Attach(m_parent);
    CSliderCtrl slider;
    ASSERT_TRUE(slider.Create(WS_VISIBLE | TBS_AUTOTICKS, CRect(10, 10, 210, 50), &parent, 33));
    slider.SetRange(0, 10, TRUE);
    // Starting at -1, which is neither expected value, shows that the getter really writes both.
    int low = -1, high = -1;
    slider.GetRange(low, high);
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 10);
    slider.SetPos(7);
    EXPECT_EQ(slider.GetPos(), 7);
    slider.SetTicFreq(5);
    // A tick every 5 units over 0 to 10 gives ticks at 0, 5 and 10.
    EXPECT_EQ(slider.GetNumTics(), 3u);
    slider.SetSelection(2, 4);
    int s = 0, e = 0;
    slider.GetSelection(s, e);
    EXPECT_EQ(s, 2);
    EXPECT_EQ(e, 4);
    slider.DestroyWindow();
    parent.Detach();
}

TEST_F(ControlWrappers, ProgressCtrlSetsRangePositionAndSteps)
{
    CWnd parent;
    parent.Attach(m_parent);
    CProgressCtrl progress;
    ASSERT_TRUE(progress.Create(WS_VISIBLE, CRect(10, 10, 110, 30), &parent, 5));
    progress.SetRange32(0, 1000);
    int low = -1, high = -1;
    progress.GetRange(low, high);
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 1000);
    // Each of these calls returns the value before the change: the position goes 0, 300, 350 and
    // 450, and the step goes from its default of 10 to 100.
    EXPECT_EQ(progress.SetPos(300), 0);
    EXPECT_EQ(progress.OffsetPos(50), 300);
    EXPECT_EQ(progress.SetStep(100), 10);
    EXPECT_EQ(progress.StepIt(), 350);
    EXPECT_EQ(progress.GetPos(), 450);
    progress.DestroyWindow();
    parent.Detach();
}

TEST_F(ControlWrappers, EditSpeaksTheMessages)
{
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL, CRect(10, 10, 210, 90),
                            CWnd::FromHandle(m_parent), 77));
    edit.SetWindowText("first\r\nsecond\r\nthird");
    EXPECT_EQ(edit.GetLineCount(), 3);
    EXPECT_EQ(edit.LineIndex(2), 15);
    EXPECT_EQ(edit.LineLength(15), 5);
    char line[16] = {};
    EXPECT_EQ(edit.GetLine(1, line, sizeof(line)), 6);
    // The string is built from the returned count, so the check does not depend on a terminator in
    // the buffer.
    EXPECT_EQ(std::string(line, 6), "second");
    edit.SetSel(0, 5);
    int a = 0, b = 0;
    edit.GetSel(a, b);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 5);
    // TRUE makes the replacement undoable, which the Undo below needs to bring back the whole
    // original text.
    edit.ReplaceSel("1st", TRUE);
    EXPECT_TRUE(edit.CanUndo());
    EXPECT_TRUE(edit.GetModify());
    EXPECT_TRUE(edit.Undo());
    CString s;
    edit.GetWindowText(s);
    EXPECT_STREQ(s, "first\r\nsecond\r\nthird");
    edit.LimitText(0);
    // A limit of 0 stands for the largest one, which for a multi-line edit is 0xFFFFFFFF.
    EXPECT_EQ(edit.GetLimitText(), 0xFFFFFFFFu);
    EXPECT_EQ(edit.LineFromChar(9), 1);
    edit.SetReadOnly();
    EXPECT_TRUE(edit.GetStyle() & ES_READONLY);
    edit.DestroyWindow();
}

TEST_F(ControlWrappers, ScrollBarAndTheWindowsBarsSpeakTheMessages)
{
    CScrollBar bar;
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, CRect(10, 200, 160, 217), CWnd::FromHandle(m_parent), 11));
    bar.SetScrollRange(0, 50);
    // The setter returns the old position, 0, and stores 60 as 50, the end of the range.
    EXPECT_EQ(bar.SetScrollPos(60), 0);
    EXPECT_EQ(bar.GetScrollPos(), 50);
    EXPECT_EQ(bar.GetScrollLimit(), 50);
    // With SIF_PAGE alone, the zeros given for range and position are ignored and the range stays
    // 0 to 50.
    SCROLLINFO si{sizeof(si), SIF_PAGE, 0, 0, 10, 0, 0};
    bar.SetScrollInfo(&si);
    // The last reachable position is the maximum less the page plus one: 50 - 10 + 1 = 41. The
    // position, which stood at 50, is pulled back to it.
    EXPECT_EQ(bar.GetScrollLimit(), 41);
    EXPECT_EQ(bar.GetScrollPos(), 41);

    HWND w = Scrolled();
    CWnd* wnd = CWnd::FromHandle(w);
    SCROLLINFO vi{sizeof(vi), SIF_RANGE | SIF_PAGE, 0, 100, 20, 0, 0};
    wnd->SetScrollInfo(SB_VERT, &vi);
    // The same rule for a window's own bar: 100 - 20 + 1 = 81.
    EXPECT_EQ(wnd->GetScrollLimit(SB_VERT), 81);
    EXPECT_EQ(wnd->SetScrollPos(SB_VERT, 30), 0);
    EXPECT_EQ(wnd->GetScrollPos(SB_VERT), 30);
    wnd->EnableScrollBarCtrl(SB_VERT, FALSE);
    // Switching the bar off hides it, which shows in the window's style.
    EXPECT_FALSE(wnd->GetStyle() & WS_VSCROLL);
    // wnd is a temporary object, so it must not be used after this.
    CWnd::DeleteTempMap();
}

} // namespace

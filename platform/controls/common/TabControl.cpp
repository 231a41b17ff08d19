// Tab controls (class "SysTabControl32").
//
// Layout is computed once in "band" coordinates (u along the tabs, v across them, v = 0 at the
// control's edge) and mapped to the client area for the four sides (top, bottom, left, right).
// Single-line tabs that do not fit scroll: the first visible item is moved to the start, so the item
// rectangles of earlier items have negative edges, and an up-down child (id 1, UDS_HORZ) at the end
// of the row scrolls them (it, and anyone else, sends WM_HSCROLL with SB_THUMBPOSITION and the new
// first visible index). Multi-line rows (always for TCS_VERTICAL) are filled greedily, stretched to
// the full length unless TCS_RAGGEDRIGHT, and rotated so that the selected row lies next to the page.
//
// TCS_OWNERDRAWFIXED hands the inside of each tab to the parent (WM_DRAWITEM with ODT_TAB).
//
// Notifications: a click or a key that changes the selection sends TCN_SELCHANGING (non-zero
// refuses), changes, then sends TCN_SELCHANGE; TCM_SETCURSEL changes it silently. Keys send
// TCN_KEYDOWN first; NM_CLICK / NM_RCLICK follow the button's release. Ctrl+Tab is the parent's.
//
// With TCS_TOOLTIPS the control makes its own tooltip, tells the parent (NM_TOOLTIPSCREATED), keeps
// one tool per item (id = index, text by callback, rectangle = the item's) and forwards the
// tooltip's notifications to its parent.
#include "platform/controls/common/CommonControlsSupport.h"
#include "platform/controls/ControlsInternal.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace plat::controls
{

namespace
{

// Keeps a list of tabs with a selection and a focus, lays them out, paints them and turns mouse
// and key input into selection changes. Handle decodes the messages; edits to items, images or
// sizes end in Changed, which runs Layout and then repaints. Layout sets the item bands, then
// LayoutScroll settles the first visible tab, then SyncTools copies the resulting rectangles to
// the tooltip, so this order matters. Painting, hit testing and the tooltip all take their
// rectangles from the same bands through ItemBand and Map. Notifications run the parent's code,
// which may destroy the window, so Alive is checked before members are used again.
constexpr int kStartU = 2;       // first tab's offset along the band
constexpr int kRaiseV = 2;       // room for the raised selected tab
constexpr int kButtonGap = 3;    // between buttons (TCS_BUTTONS)
constexpr int kDisplayInset = 4; // page frame (2) and margin (2) around the display area
constexpr UINT kUpDownId = 1;
// Labels show "&&" as "&"; a single "&" marks a mnemonic, whose underline stays hidden.
constexpr UINT kLabelFormat = DT_SINGLELINE | DT_HIDEPREFIX;

// The edge of the control that carries the tabs. GetSide derives it from the style on each call,
// so a style change needs no stored copy updated.
enum class Side
{
    Top,
    Bottom,
    Left,
    Right
};

// One tab. The first four fields come from the application; band and row are rewritten by each
// Layout and mean nothing before it has run. An image of -1 means none.
struct Item
{
    std::string text;
    int image = -1;
    DWORD state = 0;
    std::vector<BYTE> data; // the application's bytes (TCM_SETITEMEXTRA; an LPARAM by default)
    RECT band{};            // laid out, before scrolling
    int row = 0;
};

class TabControl : public ControlBase
{
public:
    using ControlBase::ControlBase;

    LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        switch (msg)
        {
        case WM_CREATE:
            if (Style() & TCS_TOOLTIPS)
                CreateOwnToolTip();
            Layout();
            return 0;
        case WM_DESTROY:
            // Only a tooltip that the control made itself is destroyed; one handed over by
            // TCM_SETTOOLTIPS clears m_ownToolTip and stays with its owner. IsWindow covers a
            // tooltip that has already gone.
            if (m_ownToolTip && IsWindow(m_toolTip))
                DestroyWindow(m_toolTip);
            m_toolTip = nullptr;
            return 0;
        case WM_SIZE:
        case WM_STYLECHANGED:
            Layout();
            Redraw();
            return 0;
        case WM_SETFONT:
        {
            // The base class takes the message first, because Layout then measures the labels with
            // Font().
            ControlBase::Handle(msg, wParam, lParam);
            Layout();
            return 0;
        }
        case TCM_GETIMAGELIST:
            return reinterpret_cast<LRESULT>(m_images);
        case TCM_SETIMAGELIST:
        {
            HIMAGELIST old = m_images;
            m_images = reinterpret_cast<HIMAGELIST>(lParam);
            Changed();
            return reinterpret_cast<LRESULT>(old);
        }
        case TCM_GETITEMCOUNT:
            return LRESULT(m_items.size());
        case TCM_INSERTITEMA:
            return Insert(int(wParam), reinterpret_cast<const TCITEMA*>(lParam));
        case TCM_SETITEMA:
            return SetItem(int(wParam), reinterpret_cast<const TCITEMA*>(lParam));
        case TCM_GETITEMA:
            return GetItem(int(wParam), reinterpret_cast<TCITEMA*>(lParam));
        case TCM_DELETEITEM:
            return Delete(int(wParam));
        case TCM_DELETEALLITEMS:
            // The selection, the focus and the scroll position are indices into m_items, so they
            // are reset along with it before Changed lays out the empty control.
            m_items.clear();
            m_sel = m_focus = -1;
            m_first = 0;
            Changed();
            return TRUE;
        case TCM_SETITEMEXTRA:
            if (!m_items.empty() || lParam < 0)
                return FALSE;
            // Reached only while there are no items, so the items inserted later all carry data of
            // this same length.
            m_extra = size_t(wParam);
            return TRUE;
        case TCM_GETITEMRECT:
        {
            auto* rc = reinterpret_cast<RECT*>(lParam);
            if (!Valid(int(wParam)) || !rc)
                return FALSE;
            *rc = ItemRect(int(wParam));
            return TRUE;
        }
        case TCM_GETCURSEL:
            return m_sel;
        case TCM_SETCURSEL:
        {
            const int old = m_sel;
            if (!Valid(int(wParam)))
                return -1;
            // Goes straight to Select, past ChangeSelection, which is what keeps this path free of
            // notifications.
            Select(int(wParam));
            return old;
        }
        case TCM_GETCURFOCUS:
            return m_focus;
        case TCM_SETCURFOCUS:
            SetCurFocus(int(wParam));
            return 0;
        case TCM_HITTEST:
        {
            auto* info = reinterpret_cast<TCHITTESTINFO*>(lParam);
            if (!info)
                return -1;
            return HitTest(info->pt, &info->flags);
        }
        case TCM_ADJUSTRECT:
            if (lParam)
                AdjustRect(wParam != 0, *reinterpret_cast<RECT*>(lParam));
            return 0;
        case TCM_SETITEMSIZE:
        {
            // The old size is the one in effect, not the one last set: the width is that of the
            // first tab as laid out, stretching included, or 0 without items.
            const LRESULT old = MAKELRESULT(ItemWidthForReport(), m_height);
            // The width counts only with TCS_FIXEDWIDTH, while the height applies in any style. A
            // zero in either one brings back the measured size.
            m_fixed.cx = LOWORD(lParam);
            m_fixed.cy = HIWORD(lParam);
            Changed();
            return old;
        }
        case TCM_REMOVEIMAGE:
            RemoveImage(int(wParam));
            return 0;
        case TCM_SETPADDING:
            m_padding = SIZE{LOWORD(lParam), HIWORD(lParam)};
            Changed();
            return 0;
        case TCM_GETROWCOUNT:
            return m_rows;
        case TCM_GETTOOLTIPS:
            return reinterpret_cast<LRESULT>(m_toolTip);
        case TCM_SETTOOLTIPS:
            m_toolTip = reinterpret_cast<HWND>(wParam);
            m_ownToolTip = false;
            // The new tooltip knows none of the tabs yet. With the count at zero, SyncTools adds
            // every item instead of only moving rectangles.
            m_tools = 0;
            SyncTools();
            return 0;
        case TCM_SETMINTABWIDTH:
        {
            // Reports the minimum in effect, which is the computed default while m_minWidth is
            // negative. Setting a negative width therefore returns to that default.
            const int old = MinWidth();
            m_minWidth = int(lParam);
            Changed();
            return old;
        }
        case TCM_DESELECTALL:
            // Clears the pressed state of the items; a non-zero wParam spares the one with the
            // focus. The selection itself is untouched, so a selected button is still painted
            // sunken.
            for (int i = 0; i < Count(); ++i)
                if (!(wParam && i == m_focus))
                    m_items[i].state &= ~TCIS_BUTTONPRESSED;
            Redraw();
            return 0;
        case TCM_HIGHLIGHTITEM:
            if (!Valid(int(wParam)))
                return FALSE;
            if (LOWORD(lParam))
                m_items[wParam].state |= TCIS_HIGHLIGHTED;
            else
                m_items[wParam].state &= ~TCIS_HIGHLIGHTED;
            Redraw();
            return TRUE;
        case TCM_SETEXTENDEDSTYLE:
        {
            const DWORD old = m_exStyle;
            // A zero mask means all bits. Otherwise only masked bits change: an old value of 1
            // with mask 2 and new value 2 gives 3.
            const DWORD mask = wParam ? DWORD(wParam) : ~0u;
            m_exStyle = (m_exStyle & ~mask) | (DWORD(lParam) & mask);
            Redraw();
            return old;
        }
        case TCM_GETEXTENDEDSTYLE:
            return m_exStyle;
        case WM_HSCROLL:
            if (LOWORD(wParam) == SB_THUMBPOSITION)
                ScrollTo(short(HIWORD(wParam)));
            return 0;
        case WM_NOTIFY:
        {
            // The own tooltip asks for texts and reports showing: the parent answers.
            auto* hdr = reinterpret_cast<NMHDR*>(lParam);
            // Only the tooltip's messages are passed up, with the parent's result returned as it
            // is. Others, such as those of the up-down, get 0, which lets the up-down's change go
            // ahead.
            if (hdr && hdr->hwndFrom == m_toolTip && GetParent(m_hwnd))
                return SendMessage(GetParent(m_hwnd), WM_NOTIFY, wParam, lParam);
            return 0;
        }
        case WM_MOUSEMOVE:
            Relay(msg, wParam, lParam);
            return 0;
        case WM_LBUTTONDOWN:
        // The class has CS_DBLCLKS, so a quick second press arrives as a double click. It is
        // handled as an ordinary press so that fast clicking on different tabs loses none.
        case WM_LBUTTONDBLCLK:
            Relay(msg, wParam, lParam);
            OnClick(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            return 0;
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
        {
            Relay(msg, wParam, lParam);
            NMHDR hdr{};
            Notify(msg == WM_LBUTTONUP ? NM_CLICK : NM_RCLICK, &hdr);
            return 0;
        }
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
        case WM_MBUTTONUP:
            Relay(msg, wParam, lParam);
            return 0;
        case WM_GETDLGCODE:
            // Asks a dialog to leave the arrow keys and characters to the control; without this
            // the dialog manager would use the arrows to move between controls.
            return DLGC_WANTARROWS | DLGC_WANTCHARS;
        case WM_KEYDOWN:
            OnKey(UINT(wParam), lParam);
            return 0;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            // With no focused item yet, the focus starts at the selection, so the focus rectangle
            // has a tab to appear on.
            if (m_focus < 0)
                m_focus = m_sel;
            Redraw();
            return 0;
        case WM_ENABLE:
            Redraw();
            return 0;
        case WM_ERASEBKGND:
            return TRUE; // Paint covers the whole client area
        }
        return ControlBase::Handle(msg, wParam, lParam);
    }

private:
    int Count() const { return int(m_items.size()); }
    bool Valid(int i) const { return i >= 0 && i < Count(); }
    Side GetSide() const
    {
        const DWORD s = Style();
        if (s & TCS_VERTICAL)
            return (s & TCS_RIGHT) ? Side::Right : Side::Left;
        return (s & TCS_BOTTOM) ? Side::Bottom : Side::Top;
    }
    bool Vertical() const { return (Style() & TCS_VERTICAL) != 0; }
    bool Buttons() const { return (Style() & TCS_BUTTONS) != 0; }
    // Vertical tabs count as multi-line whatever TCS_MULTILINE says, so they wrap into rows and
    // never scroll.
    bool MultiLine() const { return (Style() & TCS_MULTILINE) || Vertical(); }
    int Gap() const { return Buttons() ? kButtonGap : 0; }
    // The default leaves room for a small icon between the paddings: with 16-pixel icons and a
    // padding of 6 it is 28.
    int MinWidth() const { return m_minWidth >= 0 ? m_minWidth : GetSystemMetrics(SM_CXSMICON) + 2 * m_padding.cx; }
    int ItemWidthForReport() const { return m_items.empty() ? 0 : m_items[0].band.right - m_items[0].band.left; }
    // Length of the band (along the tabs) and depth of the control (across them).
    int BandLength() const
    {
        RECT rc = Client();
        return Vertical() ? rc.bottom - rc.top : rc.right - rc.left;
    }
    int Depth() const
    {
        RECT rc = Client();
        return Vertical() ? rc.right - rc.left : rc.bottom - rc.top;
    }
    // Across the band: where the tabs end and the page begins.
    int BandExtent() const { return m_items.empty() ? 0 : kRaiseV + m_rows * (m_height + Gap()); }

    // Band coordinates to client coordinates.
    RECT Map(const RECT& b) const
    {
        RECT rc = Client();
        switch (GetSide())
        {
        case Side::Top:
            return b;
        case Side::Bottom:
            return RECT{b.left, rc.bottom - b.bottom, b.right, rc.bottom - b.top};
        case Side::Left:
            return RECT{b.top, b.left, b.bottom, b.right};
        case Side::Right:
            return RECT{rc.right - b.bottom, b.left, rc.right - b.top, b.right};
        }
        return b;
    }
    // Moves the first visible tab to kStartU. With tabs 100 wide and m_first 2, that tab's band
    // starts at 202, so the offset is 200 and tab 0 lands at -198. Multi-line rows have no offset.
    int ScrollOffset() const { return Valid(m_first) && !MultiLine() ? m_items[m_first].band.left - kStartU : 0; }
    RECT ItemBand(int i) const
    {
        RECT b = m_items[i].band;
        OffsetRect(&b, -ScrollOffset(), 0);
        return b;
    }
    RECT ItemRect(int i) const { return Map(ItemBand(i)); }

    // --- model ---------------------------------------------------------------------------------

    void Store(Item& item, const TCITEMA* src)
    {
        // LPSTR(-1) is the text callback marker, not an address. Like a null pointer it is stored
        // as empty text and must not be read.
        if (src->mask & TCIF_TEXT)
            item.text = src->pszText && src->pszText != LPSTR(-1) ? src->pszText : "";
        if (src->mask & TCIF_IMAGE)
            item.image = src->iImage;
        if (src->mask & TCIF_PARAM)
        {
            item.data.assign(m_extra, 0);
            // The application's bytes begin at lParam. When m_extra is larger than an LPARAM, the
            // caller must pass its own structure that goes on for m_extra bytes from there.
            std::memcpy(item.data.data(), &src->lParam, m_extra);
        }
        if (src->mask & TCIF_STATE)
            item.state = (item.state & ~src->dwStateMask) | (src->dwState & src->dwStateMask);
    }
    LRESULT Insert(int index, const TCITEMA* src)
    {
        if (!src || index < 0)
            return -1;
        // An index past the end appends; a negative one has already been refused.
        index = std::min(index, Count());
        Item item;
        // Items inserted without TCIF_PARAM still get m_extra zero bytes, so the length of the
        // data does not depend on the mask.
        item.data.assign(m_extra, 0);
        Store(item, src);
        m_items.insert(m_items.begin() + index, std::move(item));
        // The selection stays on the same tab, not on the same index: with tab 1 selected, an
        // insertion at 0 or 1 moves m_sel to 2. When nothing is selected, -1 is below any index
        // and stays.
        if (m_sel >= index)
            ++m_sel;
        if (m_focus >= index)
            ++m_focus;
        if (Count() == 1)
            m_sel = m_focus = 0; // the first item is selected, silently
        Changed();
        return index;
    }
    LRESULT SetItem(int index, const TCITEMA* src)
    {
        if (!Valid(index) || !src)
            return FALSE;
        Store(m_items[index], src);
        Changed();
        return TRUE;
    }
    LRESULT GetItem(int index, TCITEMA* dst) const
    {
        if (!Valid(index) || !dst)
            return FALSE;
        const Item& item = m_items[index];
        if ((dst->mask & TCIF_TEXT) && dst->pszText && dst->cchTextMax > 0)
        {
            // cchTextMax includes the terminating zero. A buffer of 4 receives "Gen" from
            // "General", and the result is terminated even when cut short.
            const size_t n = std::min(item.text.size(), size_t(dst->cchTextMax - 1));
            std::memcpy(dst->pszText, item.text.data(), n);
            dst->pszText[n] = 0;
        }
        if (dst->mask & TCIF_IMAGE)
            dst->iImage = item.image;
        // Writes up to m_extra bytes from lParam on, so the caller's structure must have that much
        // room, as in Store.
        if (dst->mask & TCIF_PARAM)
            std::memcpy(&dst->lParam, item.data.data(), std::min(item.data.size(), m_extra));
        if (dst->mask & TCIF_STATE)
            dst->dwState = item.state & dst->dwStateMask;
        return TRUE;
    }
    LRESULT Delete(int index)
    {
        if (!Valid(index))
            return FALSE;
        m_items.erase(m_items.begin() + index);
        // A deleted tab leaves -1 behind instead of passing the selection to a neighbour, and
        // later indices move down by one. With index 2 deleted, 2 becomes -1, 4 becomes 3 and 1
        // stays. The parent is not notified.
        for (int* p : {&m_sel, &m_focus})
            *p = *p == index ? -1 : (*p > index ? *p - 1 : *p);
        Changed();
        return TRUE;
    }
    void RemoveImage(int image)
    {
        if (m_images)
            ImageList_Remove(m_images, image);
        // Removing an image shifts the later ones down in the list, so the items follow: after
        // image 2 is removed, 2 becomes -1 and 5 becomes 4.
        for (Item& item : m_items)
            if (item.image == image)
                item.image = -1;
            else if (item.image > image)
                --item.image;
        Changed();
    }

    // Sets the selection without telling the parent. m_sel has to change before EnsureVisible,
    // because with several rows that call lays out again and uses m_sel to decide which row lies
    // next to the page.
    void Select(int index)
    {
        m_sel = index;
        m_focus = index;
        EnsureVisible(index);
        Redraw();
    }
    // A change the user asked for: the parent may refuse it.
    bool ChangeSelection(int index)
    {
        if (!Valid(index) || index == m_sel)
            return false;
        // The parent's handler may have destroyed the window, so Alive is tested before the
        // selection is touched. The second notification comes last, with no member used after it.
        if (Notify(TCN_SELCHANGING) != 0 || !Alive())
            return false;
        Select(index);
        Notify(TCN_SELCHANGE);
        return true;
    }
    void SetCurFocus(int index)
    {
        if (!Valid(index))
            return;
        // With buttons only the focus moves and the parent hears TCN_FOCUSCHANGE. With tabs, focus
        // and selection move together, so this is a full selection change that the parent may
        // refuse.
        if (Buttons())
        {
            // Buttons keep the focus and the selection apart.
            if (index != m_focus)
            {
                m_focus = index;
                Redraw();
                Notify(TCN_FOCUSCHANGE);
            }
            return;
        }
        ChangeSelection(index);
    }

    // --- layout --------------------------------------------------------------------------------

    void Changed()
    {
        // Layout comes first, as the repaint draws from the bands that it computes.
        Layout();
        Redraw();
    }

    // The width of text, image and padding, but at least MinWidth. With a padding of 6, a text of
    // 40 and an icon of 16 the result is 40 + 12 + 16 + 6 = 74; the last 6 separates icon and
    // text. The caller must have selected the control's font into dc.
    int NaturalWidth(HDC dc, const Item& item) const
    {
        RECT text{};
        if (!item.text.empty())
            DrawText(dc, item.text.c_str(), int(item.text.size()), &text, DT_CALCRECT | kLabelFormat);
        int width = text.right + 2 * m_padding.cx;
        int cx = 0, cy = 0;
        if (item.image >= 0 && m_images && ImageList_GetIconSize(m_images, &cx, &cy))
            width += cx + (item.text.empty() ? 0 : m_padding.cx);
        return std::max(width, MinWidth());
    }

    // Recomputes the height, the rows and each item's band from scratch, so it may be called at
    // any time and as often as needed. It does not repaint; that is left to the caller.
    void Layout()
    {
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ oldFont = SelectObject(dc, Font());
        TEXTMETRIC tm{};
        GetTextMetrics(dc, &tm);
        int cx = 0, cy = 0;
        if (m_images)
            ImageList_GetIconSize(m_images, &cx, &cy);
        // Without a fixed height the taller of text and image counts: text of 16 with a vertical
        // padding of 3 gives 16 + 6 + 2 = 24.
        m_height = m_fixed.cy > 0 ? m_fixed.cy : std::max<int>(tm.tmHeight, cy) + 2 * m_padding.cy + 2;
        std::vector<int> widths;
        int widest = 0;
        for (const Item& item : m_items)
        {
            widths.push_back(NaturalWidth(dc, item));
            widest = std::max(widest, widths.back());
        }
        // A font must not stay selected in a DC that is being deleted, so the old one goes back
        // first.
        SelectObject(dc, oldFont);
        DeleteDC(dc);
        // TCS_FIXEDWIDTH makes the tabs equally wide: the set width if there is one, otherwise
        // that of the widest tab.
        if (Style() & TCS_FIXEDWIDTH)
            std::fill(widths.begin(), widths.end(), m_fixed.cx > 0 ? int(m_fixed.cx) : widest);

        const int length = BandLength();
        const int limit = std::max(1, length - 2 * kStartU);
        // Rows: greedy, left to right.
        std::vector<std::vector<int>> rows(1);
        int used = 0;
        for (int i = 0; i < Count(); ++i)
        {
            // A row takes at least one tab, even one wider than the limit, so no row is left empty
            // when there are items. With a limit of 200, three tabs of 90 give a row of two and a
            // row of one.
            if (MultiLine() && !rows.back().empty() && used + widths[i] > limit)
            {
                rows.emplace_back();
                used = 0;
            }
            rows.back().push_back(i);
            used += widths[i] + Gap();
        }
        m_rows = m_items.empty() ? 0 : int(rows.size());
        // A single row keeps its natural widths; only when tabs have wrapped are the rows
        // stretched to equal length.
        const bool stretch = MultiLine() && rows.size() > 1 && !(Style() & TCS_RAGGEDRIGHT);
        int selRow = 0;
        for (size_t r = 0; r < rows.size(); ++r)
        {
            int total = 0;
            for (int i : rows[r])
                total += widths[i] + Gap();
            const int extra = stretch ? std::max(0, limit - total) : 0;
            int u = kStartU;
            for (size_t k = 0; k < rows[r].size(); ++k)
            {
                const int i = rows[r][k];
                // Pixels that do not divide evenly go one each to the first tabs: 10 extra over
                // three tabs gives 4, 3 and 3.
                const int share =
                    rows[r].empty() ? 0 : extra / int(rows[r].size()) + (int(k) < extra % int(rows[r].size()) ? 1 : 0);
                const int w = widths[i] + share;
                // Top and bottom stay zero for now, since the place of a row across the band is
                // known only after selRow has been found.
                m_items[i].band = RECT{u, 0, u + w, 0};
                m_items[i].row = int(r);
                if (i == m_sel)
                    selRow = int(r);
                u += w + Gap();
            }
        }
        // Rows across the band; tabs put the selected row next to the page, in rotation.
        for (Item& item : m_items)
        {
            int visual = item.row;
            // The highest visual row lies next to the page. With three rows and the selection in
            // row 1, rows 1, 2 and 0 land at 2, 1 and 0. Adding m_rows keeps the remainder from
            // going negative. Buttons stay in reading order, so they do not jump when pressed.
            if (!Buttons() && m_rows > 0)
                visual = m_rows - 1 - ((item.row - selRow + m_rows) % m_rows);
            item.band.top = kRaiseV + visual * (m_height + Gap());
            item.band.bottom = item.band.top + m_height;
        }
        LayoutScroll(length);
        SyncTools();
    }

    // Single-line overflow: the up-down and the range of first visible items.
    void LayoutScroll(int length)
    {
        m_maxFirst = 0;
        const bool overflow = !MultiLine() && !m_items.empty() && m_items.back().band.right > length - kStartU;
        if (!overflow)
        {
            m_first = 0;
            // The up-down is hidden rather than destroyed, so the next overflow can use it again.
            if (m_upDown)
                ShowWindow(m_upDown, SW_HIDE);
            return;
        }
        const int udHeight = std::max(8, m_height - 2);
        const int udWidth = 2 * udHeight;
        const int avail = length - udWidth;
        const int end = m_items.back().band.right;
        // Starts from the last index in case even the last tab alone does not fit. The loop then
        // finds the earliest tab from which all the rest fit: with five tabs of 100 and 260 pixels
        // available, tabs 3 and 4 need 202, so the result is 3.
        m_maxFirst = Count() - 1;
        for (int i = 0; i < Count(); ++i)
            if (end - (m_items[i].band.left - kStartU) <= avail)
            {
                m_maxFirst = i;
                break;
            }
        m_first = std::clamp(m_first, 0, m_maxFirst);
        // Placed in band coordinates at the far end of the row, so that Map puts it on the right
        // edge for top and bottom tabs alike.
        const RECT where = Map(RECT{length - udWidth, kRaiseV, length, kRaiseV + udHeight});
        if (!m_upDown || !IsWindow(m_upDown))
        {
            m_upDown = CreateWindowEx(0, UPDOWN_CLASS, "", WS_CHILD | UDS_HORZ, where.left, where.top,
                                      where.right - where.left, where.bottom - where.top, m_hwnd,
                                      reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kUpDownId)), nullptr, nullptr);
        }
        else
        {
            SetWindowPos(m_upDown, nullptr, where.left, where.top, where.right - where.left, where.bottom - where.top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
        }
        if (!m_upDown)
            return;
        // The range goes before the position, as the up-down limits a position to its current
        // range.
        SendMessage(m_upDown, UDM_SETRANGE32, 0, m_maxFirst);
        SendMessage(m_upDown, UDM_SETPOS32, 0, m_first);
        if (!IsWindowVisible(m_upDown))
            ShowWindow(m_upDown, SW_SHOWNA);
    }

    void ScrollTo(int first)
    {
        first = std::clamp(first, 0, m_maxFirst);
        // Stops here when nothing moves, which also ends any echo if the position sent to the
        // up-down below comes back as a scroll message.
        if (first == m_first)
            return;
        m_first = first;
        if (m_upDown)
            SendMessage(m_upDown, UDM_SETPOS32, 0, m_first);
        // Scrolling shifts the tab rectangles without a new layout, so the tooltip's areas have to
        // be moved here.
        SyncTools();
        Redraw();
    }
    void EnsureVisible(int index)
    {
        if (MultiLine())
        {
            Layout(); // the selected row moves next to the page
            return;
        }
        // A zero m_maxFirst means that the tabs all fit or that there is nowhere to scroll to.
        if (m_maxFirst == 0 || !Valid(index))
            return;
        if (index < m_first)
        {
            ScrollTo(index);
            return;
        }
        const int udWidth = m_upDown ? 2 * std::max(8, m_height - 2) : 0;
        const int avail = BandLength() - udWidth;
        int first = m_first;
        // Scrolls no further than needed. With tabs of 100, 260 pixels available and m_first 0,
        // tab 3 needs 402, then 302, then 202, so first becomes 2. A tab wider than the space ends
        // up first itself.
        while (first < index && m_items[index].band.right - (m_items[first].band.left - kStartU) > avail)
            ++first;
        ScrollTo(first);
    }

    // Tests the laid-out rectangles, without the few pixels by which the selected tab is painted
    // larger. flags may be null when only the index matters; a miss returns -1.
    LRESULT HitTest(POINT pt, UINT* flags) const
    {
        for (int i = 0; i < Count(); ++i)
        {
            RECT rc = ItemRect(i);
            if (!PtInRect(&rc, pt))
                continue;
            if (flags)
            {
                *flags = TCHT_ONITEMLABEL;
                int cx = 0, cy = 0;
                const Item& item = m_items[i];
                if (item.image >= 0 && m_images && ImageList_GetIconSize(m_images, &cx, &cy))
                {
                    const int start = (Vertical() ? rc.top : rc.left) + m_padding.cx;
                    const int at = Vertical() ? pt.y : pt.x;
                    if (at >= start && at < start + cx)
                        *flags = TCHT_ONITEMICON;
                }
            }
            return i;
        }
        if (flags)
            *flags = TCHT_NOWHERE;
        return -1;
    }

    // The display area from the window's rectangle (or back with larger).
    void AdjustRect(bool larger, RECT& rc) const
    {
        const int extent = BandExtent();
        const int inset = Buttons() ? 0 : kDisplayInset;
        const int sign = larger ? -1 : 1;
        InflateRect(&rc, -sign * inset, -sign * inset);
        switch (GetSide())
        {
        case Side::Top:
            rc.top += sign * extent;
            break;
        case Side::Bottom:
            rc.bottom -= sign * extent;
            break;
        case Side::Left:
            rc.left += sign * extent;
            break;
        case Side::Right:
            rc.right -= sign * extent;
            break;
        }
    }

    // --- tooltip -------------------------------------------------------------------------------

    void CreateOwnToolTip()
    {
        m_toolTip = CreateWindowEx(WS_EX_TOPMOST, TOOLTIPS_CLASS, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                   CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, m_hwnd, nullptr, nullptr, nullptr);
        // Marks the tooltip as the control's own before the parent is told, so that a parent which
        // answers with TCM_SETTOOLTIPS has the last word.
        m_ownToolTip = m_toolTip != nullptr;
        if (!m_toolTip)
            return;
        NMTOOLTIPSCREATED nm{};
        nm.hwndToolTips = m_toolTip;
        Notify(NM_TOOLTIPSCREATED, &nm.hdr);
    }
    // One tool per item, id = index, over the item's current rectangle.
    void SyncTools()
    {
        if (!m_toolTip || !IsWindow(m_toolTip))
            return;
        TTTOOLINFOA ti{};
        ti.cbSize = sizeof ti;
        ti.hwnd = m_hwnd;
        // Removes surplus tools from the end, because ids are indices: when five tabs become
        // three, ids 4 and 3 go, and the others only need new rectangles.
        for (; m_tools > Count(); --m_tools)
        {
            ti.uId = UINT_PTR(m_tools - 1);
            SendMessage(m_toolTip, TTM_DELTOOL, 0, reinterpret_cast<LPARAM>(&ti));
        }
        for (int i = 0; i < Count(); ++i)
        {
            ti.uId = UINT_PTR(i);
            ti.rect = ItemRect(i);
            if (i >= m_tools)
            {
                ti.uFlags = 0;
                // The text is asked for when the tip is about to show, so renaming or reordering
                // tabs needs no update here.
                ti.lpszText = LPSTR_TEXTCALLBACK;
                SendMessage(m_toolTip, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti));
            }
            else
            {
                SendMessage(m_toolTip, TTM_NEWTOOLRECT, 0, reinterpret_cast<LPARAM>(&ti));
            }
        }
        m_tools = Count();
    }
    void Relay(UINT msg, WPARAM wParam, LPARAM lParam) { RelayToToolTip(m_toolTip, m_hwnd, msg, wParam, lParam); }

    // --- input ---------------------------------------------------------------------------------

    void OnClick(POINT pt)
    {
        const DWORD style = Style();
        // SetFocus sends messages to other windows, whose handlers may destroy this one; hence the
        // Alive test after it.
        if ((style & TCS_FOCUSONBUTTONDOWN) && !(style & TCS_FOCUSNEVER))
            SetFocus(m_hwnd);
        if (!Alive())
            return;
        const int hit = HitTest(pt, nullptr);
        if (hit >= 0)
            ChangeSelection(hit);
    }
    void OnKey(UINT vk, LPARAM lParam)
    {
        // The parent hears of the key before it acts, and for keys that do not move the selection
        // too. The upper half of lParam holds the key flags.
        NMTCKEYDOWN nm{};
        nm.wVKey = WORD(vk);
        nm.flags = UINT(HIWORD(lParam));
        Notify(TCN_KEYDOWN, &nm.hdr);
        if (!Alive() || m_items.empty())
            return;
        // Movement starts at the focus, else at the selection, else at tab 0.
        const int from = m_focus >= 0 ? m_focus : std::max(m_sel, 0);
        int to = from;
        switch (vk)
        {
        case VK_LEFT:
        case VK_UP:
            to = from - 1;
            break;
        case VK_RIGHT:
        case VK_DOWN:
            to = from + 1;
            break;
        case VK_HOME:
            to = 0;
            break;
        case VK_END:
            to = Count() - 1;
            break;
        default:
            return;
        }
        // The ends do not wrap: Left on the first tab gives 0 again, which the calls below take as
        // no change.
        to = std::clamp(to, 0, Count() - 1);
        if (Buttons())
            SetCurFocus(to);
        else
            ChangeSelection(to);
    }

    // --- painting ------------------------------------------------------------------------------

    void FillBand(HDC dc, RECT band, COLORREF c) const { FillSolid(dc, Map(band), c); }

    // A tab's outline: the outer edge (far from the page) and the leading edge in the light colour
    // (the outer edge dark for bottom and right tabs), the trailing edge two pixels dark.
    void DrawTabOutline(HDC dc, const RECT& b) const
    {
        const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
        const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
        const COLORREF dark = GetSysColor(COLOR_3DDKSHADOW);
        const bool darkOuter = GetSide() == Side::Bottom || GetSide() == Side::Right;
        // Two pixels are left out at each outer corner and the single-pixel strips below step
        // inwards, which makes the corners look rounded. Drawing in band coordinates lets the same
        // strips serve all four sides.
        FillBand(dc, RECT{b.left + 2, b.top, b.right - 2, b.top + 1}, darkOuter ? dark : light);
        FillBand(dc, RECT{b.left, b.top + 2, b.left + 1, b.bottom}, light);
        FillBand(dc, RECT{b.left + 1, b.top + 1, b.left + 2, b.top + 2}, light);
        FillBand(dc, RECT{b.right - 1, b.top + 2, b.right, b.bottom}, dark);
        FillBand(dc, RECT{b.right - 2, b.top + 1, b.right - 1, b.bottom}, shadow);
        if (darkOuter)
            FillBand(dc, RECT{b.left + 2, b.top + 1, b.right - 2, b.top + 2}, shadow);
    }

    // Draws the image first and then moves the start of rc past it, so the text is centred in what
    // remains of the tab.
    void DrawLabel(HDC dc, int index, RECT rc, bool selected) const
    {
        const Item& item = m_items[index];
        const bool enabled = IsWindowEnabled(m_hwnd) != FALSE;
        COLORREF text = GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
        if (item.state & TCIS_HIGHLIGHTED)
        {
            RECT fill = rc;
            InflateRect(&fill, -2, -2);
            FillSolid(dc, fill, GetSysColor(COLOR_HIGHLIGHT));
            text = GetSysColor(COLOR_HIGHLIGHTTEXT);
        }
        // Vertical tabs run their image and text along the tab, from its top.
        int cx = 0, cy = 0;
        if (item.image >= 0 && m_images && ImageList_GetIconSize(m_images, &cx, &cy))
        {
            if (Vertical())
            {
                const int y = rc.top + m_padding.cx;
                ImageList_Draw(m_images, item.image, dc, rc.left + (rc.right - rc.left - cx) / 2, y, ILD_TRANSPARENT);
                rc.top = y + cy;
            }
            else
            {
                const int x = rc.left + m_padding.cx;
                ImageList_Draw(m_images, item.image, dc, x, rc.top + (rc.bottom - rc.top - cy) / 2, ILD_TRANSPARENT);
                rc.left = x + cx;
            }
        }
        if (item.text.empty())
            return;
        // The selected tab is painted raised, and its text follows by one pixel: down for tabs at
        // the bottom, otherwise up.
        if (selected && !Buttons())
            OffsetRect(&rc, 0, GetSide() == Side::Bottom ? 1 : -1);
        SetTextColor(dc, text);
        SetBkMode(dc, TRANSPARENT);
        LOGFONTA lf{};
        GetObject(Font(), sizeof lf, &lf);
        // lfEscapement is in tenths of a degree and may be negative; this brings it into 0 to
        // 3599, so -900 counts as 2700.
        const int turn = ((lf.lfEscapement % 3600) + 3600) % 3600;
        if (Vertical() && (turn == 900 || turn == 2700))
        {
            // A vertical font (the caller's choice, as on the real control): centred along the tab.
            const std::string shown = StripPrefixes(item.text);
            SIZE ext{};
            GetTextExtentPoint32(dc, shown.c_str(), int(shown.size()), &ext);
            const int w = rc.right - rc.left, h = rc.bottom - rc.top;
            // At 900 the text runs upwards, so it starts at the lower end: in a tab 100 high, a
            // text 60 long starts 80 below the top and ends at 20. At 2700 it runs down from 20,
            // with its top edge facing right.
            if (turn == 900)
                TextOut(dc, rc.left + (w - ext.cy) / 2, rc.top + (h + ext.cx) / 2, shown.c_str(), int(shown.size()));
            else
                TextOut(dc, rc.right - (w - ext.cy) / 2, rc.top + (h - ext.cx) / 2, shown.c_str(), int(shown.size()));
            return;
        }
        DrawText(dc, item.text.c_str(), int(item.text.size()), &rc, DT_CENTER | DT_VCENTER | kLabelFormat);
    }

    // TCS_OWNERDRAWFIXED: the parent draws the inside of each tab (WM_DRAWITEM, ODT_TAB).
    void OwnerDraw(HDC dc, int index, const RECT& rc, bool selected) const
    {
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_TAB;
        dis.CtlID = UINT(GetDlgCtrlID(m_hwnd));
        dis.itemID = UINT(index);
        dis.itemAction = ODA_DRAWENTIRE;
        dis.itemState = (selected ? ODS_SELECTED : 0) | (GetFocus() == m_hwnd && index == m_focus ? ODS_FOCUS : 0);
        dis.hwndItem = m_hwnd;
        dis.hDC = dc;
        dis.rcItem = rc;
        LPARAM data = 0;
        // itemData receives the first bytes of the application's data, at most one LPARAM; shorter
        // data leaves the rest zero.
        std::memcpy(&data, m_items[index].data.data(), std::min(sizeof data, m_items[index].data.size()));
        dis.itemData = ULONG_PTR(data);
        if (HWND parent = GetParent(m_hwnd))
            SendMessage(parent, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
    }

    // Paints from back to front: background, page frame, then tabs. Nothing is laid out here, so
    // the bands must already be current.
    void Paint(HDC dc) override
    {
        const RECT client = Client();
        FillSolid(dc, client, GetSysColor(COLOR_BTNFACE));
        HGDIOBJ oldFont = SelectObject(dc, Font());
        const int extent = BandExtent();
        const bool focused = GetFocus() == m_hwnd;
        if (!Buttons())
        {
            // The page: a raised frame below the band.
            RECT page = Map(RECT{0, extent, BandLength(), Depth()});
            if (m_items.empty())
                page = client;
            Frame3D(dc, page, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_3DDKSHADOW));
            InflateRect(&page, -1, -1);
            Frame3D(dc, page, GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_BTNSHADOW));
        }
        for (int pass = 0; pass < 2; ++pass)
        {
            for (int i = 0; i < Count(); ++i)
            {
                // The selected tab last, so that it lies over its neighbours and the page's edge.
                const bool selected = i == m_sel;
                if (selected != (pass == 1))
                    continue;
                RECT band = ItemBand(i);
                RECT rc = Map(band);
                if (Buttons())
                {
                    const bool down = selected || (m_items[i].state & TCIS_BUTTONPRESSED);
                    if (down)
                        DrawEdge(dc, &rc, EDGE_SUNKEN, BF_RECT);
                    else if (!(Style() & TCS_FLATBUTTONS))
                        DrawEdge(dc, &rc, EDGE_RAISED, BF_RECT);
                }
                else if (selected)
                {
                    // The selected tab grows by two pixels on three sides and reaches two into the
                    // page, covering the frame's edge there. A single 20-pixel tab at u 2 and v 2
                    // to 22 is drawn from u 0 and v 0 to 24, which is the room that kStartU and
                    // kRaiseV keep free.
                    RECT raised{band.left - 2, band.top - kRaiseV, band.right + 2, extent + 2};
                    FillBand(dc, RECT{raised.left + 1, raised.top + 1, raised.right - 2, raised.bottom},
                             GetSysColor(COLOR_BTNFACE));
                    DrawTabOutline(dc, raised);
                }
                else
                {
                    DrawTabOutline(dc, RECT{band.left, band.top, band.right, band.bottom});
                }
                if (Style() & TCS_OWNERDRAWFIXED)
                    OwnerDraw(dc, i, rc, selected);
                else
                    DrawLabel(dc, i, rc, selected);
                if (!Alive())
                    return;
                // Owner-drawn tabs get no focus rectangle here; the parent sees ODS_FOCUS and
                // draws its own.
                if (focused && i == m_focus && !(Style() & TCS_OWNERDRAWFIXED))
                {
                    RECT f = rc;
                    InflateRect(&f, -3, -3);
                    DrawFocusRect(dc, &f);
                }
            }
        }
        SelectObject(dc, oldFont);
    }

    std::vector<Item> m_items;
    // Bytes of application data per item, one LPARAM unless changed while the control is empty.
    size_t m_extra = sizeof(LPARAM);
    // Selection and focus are indices or -1. With tabs they normally move together; with buttons
    // the arrow keys move only the focus.
    int m_sel = -1;
    int m_focus = -1;
    // First visible tab and its upper limit; both are 0 unless a single row overflows.
    int m_first = 0;
    int m_maxFirst = 0;
    int m_rows = 0;
    int m_height = 0;
    // Negative means that MinWidth computes the default.
    int m_minWidth = -1;
    SIZE m_padding{6, 3};
    SIZE m_fixed{0, 0};
    DWORD m_exStyle = 0;
    HIMAGELIST m_images = nullptr;
    // Created at the first overflow and then kept as a child window, hidden while the tabs fit.
    HWND m_upDown = nullptr;
    HWND m_toolTip = nullptr;
    bool m_ownToolTip = false;
    int m_tools = 0; // tools this control added to the tooltip
};

} // namespace

void RegisterTabControlClass()
{
    RegisterControlClass(WC_TABCONTROL, ControlProc<TabControl>, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW);
}

} // namespace plat::controls

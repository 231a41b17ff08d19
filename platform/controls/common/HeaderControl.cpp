// Header controls (class "SysHeader32").
//
// Items lie left to right in index order, each as wide as its width. Pressing near the right edge
// of an item (the divider) drags its width; pressing on an item of a header with HDS_BUTTONS
// pushes it, and releasing over it is a click. Owner-drawn items get the button frame from the
// control and their contents from the parent's WM_DRAWITEM.
#include "platform/controls/common/ItemControlSupport.h"
#include "platform/controls/ControlsInternal.h"
#include "platform/gdi/GdiPlatform.h"

#include <algorithm>
#include <cstring>

namespace plat::controls
{

namespace
{

// Shows a row of column headings and reports to the parent what the user does with them. Messages
// enter through Header::Handle, which works on m_items or, on a button press, asks HitTest where
// it fell and hands over to TrackDivider or TrackPress. Those two run their own message loops
// under the mouse capture, so Handle is re-entered while they wait. Changes to an existing item go
// through SetItem, which lets the parent refuse them. A notification can destroy the window or
// remove items, so Alive() and the index are checked before m_items is used again.
constexpr int kDividerReach = 4; // pixels on either side of an item's right edge

// One column. The text is a copy and stays empty while textCallback is set; the bitmap is a plain
// handle that the header does not delete.
struct HeaderItem
{
    int width = 0;
    std::string text;
    bool textCallback = false;
    HBITMAP bitmap = nullptr;
    int format = HDF_LEFT | HDF_STRING;
    LPARAM lParam = 0;
    int image = 0;
};

// Positions are not stored: ItemRect adds up the widths on each call, so inserting, deleting or
// resizing an item moves those to its right without further bookkeeping.
class Header final : public ControlBase
{
public:
    explicit Header(HWND hwnd) : ControlBase(hwnd) {}

public:
    LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    bool Valid(int index) const { return index >= 0 && index < static_cast<int>(m_items.size()); }
    int Height() const;
    RECT ItemRect(int index) const;
    int HitTest(POINT pt, UINT* flags) const;
    static void Apply(HeaderItem& item, const HDITEM& in); // the fields in.mask names
    int Insert(int index, const HDITEM* in);
    BOOL GetItem(int index, HDITEM* out) const;
    BOOL SetItem(int index, const HDITEM* in);
    // HDN_ITEMCHANGING, the change, HDN_ITEMCHANGED; FALSE when the owner refuses.
    BOOL ChangeWidth(int index, int width);
    LRESULT NotifyItem(UINT code, int index, HDITEM* item, int button = 0);
    void TrackDivider(int index, POINT at);
    void TrackPress(int index);
    void Paint(HDC hdc) override;
    void PaintItem(HDC hdc, int index, const RECT& rc);
    void Invalidate() { InvalidateRect(m_hwnd, nullptr, TRUE); }

    MeasureDC m_measure;
    std::vector<HeaderItem> m_items;
    HIMAGELIST m_images = nullptr;
    int m_pressed = -1; // the item drawn pushed
};

// The taller of text and image decides. With a 16-pixel font and 2-pixel edges the text needs 16 +
// 4 + 3 = 23; images 32 pixels high need 32 + 4 = 36 and win.
int Header::Height() const
{
    int height = m_measure.Metrics(Font()).tmHeight + 2 * GetSystemMetrics(SM_CYEDGE) + 3;
    int cx = 0, cy = 0;
    if (m_images && ImageList_GetIconSize(m_images, &cx, &cy))
        height = std::max(height, cy + 2 * GetSystemMetrics(SM_CYEDGE));
    return height;
}

// The index must be valid, as it is not checked here. With widths 50, 30 and 20, item 2 spans x 80
// to 100; the right edge may lie beyond the client area.
RECT Header::ItemRect(int index) const
{
    RECT client;
    GetClientRect(m_hwnd, &client);
    int x = 0;
    for (int i = 0; i < index; ++i)
        x += m_items[i].width;
    return RECT{x, 0, x + m_items[index].width, client.bottom};
}

int Header::HitTest(POINT pt, UINT* flags) const
{
    RECT client;
    GetClientRect(m_hwnd, &client);
    UINT f = 0;
    if (pt.x < 0)
        f |= HHT_TOLEFT;
    else if (pt.x >= client.right)
        f |= HHT_TORIGHT;
    if (pt.y < 0)
        f |= HHT_ABOVE;
    else if (pt.y >= client.bottom)
        f |= HHT_BELOW;
    // Outside the client area the flags can combine, for example to the left and above, and no
    // item is named.
    if (f)
    {
        *flags = f;
        return -1;
    }
    // The rightmost divider within reach wins, so that a zero-width item can be pulled open.
    for (int i = static_cast<int>(m_items.size()) - 1; i >= 0; --i)
    {
        // A divider belongs to the item on its left: a right edge at 100 is caught from x 96 to
        // 103.
        RECT rc = ItemRect(i);
        if (pt.x >= rc.right - kDividerReach && pt.x < rc.right + kDividerReach)
        {
            *flags = m_items[i].width == 0 ? HHT_ONDIVOPEN : HHT_ONDIVIDER;
            return i;
        }
    }
    // Bodies come after dividers, so an item of 8 pixels or less that follows another item has no
    // body left to press: from 100 to 108, its neighbour's divider takes 100 to 103 and its own
    // takes 104 to 107.
    for (int i = 0; i < static_cast<int>(m_items.size()); ++i)
    {
        RECT rc = ItemRect(i);
        if (pt.x >= rc.left && pt.x < rc.right)
        {
            *flags = HHT_ONHEADER;
            return i;
        }
    }
    *flags = HHT_NOWHERE;
    return -1;
}

void Header::Apply(HeaderItem& item, const HDITEM& in)
{
    // A negative width is stored as 0, so the sums in ItemRect never run backwards.
    if (in.mask & HDI_WIDTH)
        item.width = std::max(0, in.cxy);
    if (in.mask & HDI_TEXT)
    {
        // The callback marker is a pointer value and not a string, so it must be recognised before
        // anything reads through it.
        item.textCallback = in.pszText == LPSTR_TEXTCALLBACK;
        item.text = (!item.textCallback && in.pszText) ? std::string(in.pszText) : std::string();
    }
    if (in.mask & HDI_FORMAT)
        item.format = in.fmt;
    if (in.mask & HDI_LPARAM)
        item.lParam = in.lParam;
    if (in.mask & HDI_BITMAP)
        item.bitmap = in.hbm;
    if (in.mask & HDI_IMAGE)
        item.image = in.iImage;
}

int Header::Insert(int index, const HDITEM* in)
{
    if (!in || index < 0)
        return -1;
    // An index past the end appends: with 3 items, 99 becomes 3, and 3 is what the caller gets
    // back.
    index = std::min(index, static_cast<int>(m_items.size()));
    HeaderItem item;
    Apply(item, *in);
    m_items.insert(m_items.begin() + index, std::move(item));
    // The pushed item has moved one place to the right, so the mark follows it. A value of -1
    // stays as it is, since index is at least 0.
    if (m_pressed >= index)
        ++m_pressed;
    Invalidate();
    return index;
}

BOOL Header::GetItem(int index, HDITEM* out) const
{
    if (!out || !Valid(index))
        return FALSE;
    const HeaderItem& item = m_items[index];
    if (out->mask & HDI_WIDTH)
        out->cxy = item.width;
    if (out->mask & HDI_TEXT)
    {
        // For a callback text the caller's pszText is replaced by the marker, and its buffer is
        // left untouched.
        if (item.textCallback)
        {
            out->pszText = LPSTR_TEXTCALLBACK;
        }
        else if (out->pszText && out->cchTextMax > 0)
        {
            // cchTextMax counts the terminator: with 5, "Column" comes back as "Colu" and the
            // closing null.
            size_t n = std::min(item.text.size(), static_cast<size_t>(out->cchTextMax - 1));
            memcpy(out->pszText, item.text.data(), n);
            out->pszText[n] = '\0';
        }
    }
    if (out->mask & HDI_FORMAT)
        out->fmt = item.format;
    if (out->mask & HDI_LPARAM)
        out->lParam = item.lParam;
    if (out->mask & HDI_BITMAP)
        out->hbm = item.bitmap;
    if (out->mask & HDI_IMAGE)
        out->iImage = item.image;
    // Items lie in index order, so position and index are the same number.
    if (out->mask & HDI_ORDER)
        out->iOrder = index;
    return TRUE;
}

// The structure lives on the stack and is valid for the receiver just during the call. Item may be
// null, as for clicks. The parent's answer is returned, and callers take nonzero from
// HDN_ITEMCHANGING or HDN_BEGINTRACK as a refusal.
LRESULT Header::NotifyItem(UINT code, int index, HDITEM* item, int button)
{
    NMHEADER nm{};
    nm.iItem = index;
    nm.iButton = button;
    nm.pitem = item;
    return Notify(code, &nm.hdr);
}

BOOL Header::SetItem(int index, const HDITEM* in)
{
    if (!in || !Valid(index))
        return FALSE;
    // The owner is handed a copy, so what it writes there does not reach the item; Apply below
    // uses the caller's structure.
    HDITEM copy = *in;
    // The refusal is tested first, then whether the window and the item still exist, since the
    // owner may have destroyed or deleted them while answering.
    if (NotifyItem(HDN_ITEMCHANGING, index, &copy) || !Alive() || !Valid(index))
        return FALSE;
    Apply(m_items[index], *in);
    Invalidate();
    copy = *in;
    // Sent after the change is stored, so an owner that asks for the item now gets the new values.
    NotifyItem(HDN_ITEMCHANGED, index, &copy);
    return TRUE;
}

BOOL Header::ChangeWidth(int index, int width)
{
    HDITEM item{};
    item.mask = HDI_WIDTH;
    item.cxy = width;
    return SetItem(index, &item);
}

// The point is the press in client coordinates. With HDS_FULLDRAG each new width goes through
// SetItem at once and the column resizes live. Without it the moves are only announced with
// HDN_TRACK, and the width is set once, after HDN_ENDTRACK.
void Header::TrackDivider(int index, POINT at)
{
    HDITEM item{};
    item.mask = HDI_WIDTH;
    item.cxy = m_items[index].width;
    if (NotifyItem(HDN_BEGINTRACK, index, &item) || !Alive() || !Valid(index))
        return;
    const bool full = (Style() & HDS_FULLDRAG) != 0;
    // Read again after HDN_BEGINTRACK, whose handler may have changed the width.
    const int original = m_items[index].width;
    int width = original;
    bool released = false; // anything else (Esc, the capture lost) cancels
    SetCapture(m_hwnd);
    MSG msg{};
    while (GetCapture() == m_hwnd)
    {
        if (!GetMessage(&msg, nullptr, 0, 0))
        {
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (msg.message == WM_MOUSEMOVE && msg.hwnd == m_hwnd)
        {
            // Measured from the press and not from the previous move, so clamping leaves no
            // lasting offset. An item 100 wide pressed at x 98 becomes 122 with the pointer at
            // 120, and 0 with it at -10.
            int wanted = std::max(0, original + GET_X_LPARAM(msg.lParam) - at.x);
            // Moves that leave the width alone, such as vertical ones, send no notification.
            if (wanted == width)
                continue;
            width = wanted;
            if (full)
            {
                ChangeWidth(index, width);
                if (!Alive() || !Valid(index))
                    return;
                // Painted at once, because WM_PAINT would otherwise wait until the queue holds no
                // more mouse moves.
                UpdateWindow(m_hwnd);
            }
            else
            {
                item.mask = HDI_WIDTH;
                item.cxy = width;
                if (NotifyItem(HDN_TRACK, index, &item))
                {
                    released = true; // the owner ends the tracking here
                    break;
                }
                if (!Alive() || !Valid(index))
                    return;
            }
            continue;
        }
        // The release is consumed here and not dispatched; the width from the last move stands.
        if (msg.message == WM_LBUTTONUP)
        {
            released = true;
            break;
        }
        if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE)
            break;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
        // The dispatched message can be anything, including one that destroys this window or
        // deletes the item.
        if (!Alive() || !Valid(index))
            return;
    }
    // If the loop ended because another window took the capture, that window must keep it.
    if (GetCapture() == m_hwnd)
        ReleaseCapture();
    const bool cancelled = !released;
    if (cancelled)
    {
        width = original;
        // Full dragging has already changed the item, so cancelling has to put the old width back.
        // Without it the item was never touched.
        if (full && m_items[index].width != original)
        {
            ChangeWidth(index, original);
            if (!Alive() || !Valid(index))
                return;
        }
    }
    item.mask = HDI_WIDTH;
    item.cxy = width;
    NotifyItem(HDN_ENDTRACK, index, &item);
    if (!Alive() || !Valid(index))
        return;
    // Without full dragging this is the one place where the new width reaches the item, and the
    // owner can still refuse it through SetItem.
    if (!full && !cancelled && width != m_items[index].width)
        ChangeWidth(index, width);
}

// The item looks pushed while the pointer is over its body, comes up when the pointer leaves and
// goes down again when it returns. Esc or a lost capture ends the press without a click.
void Header::TrackPress(int index)
{
    m_pressed = index;
    Invalidate();
    SetCapture(m_hwnd);
    bool clicked = false;
    MSG msg{};
    while (GetCapture() == m_hwnd)
    {
        if (!GetMessage(&msg, nullptr, 0, 0))
        {
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (msg.message == WM_MOUSEMOVE && msg.hwnd == m_hwnd)
        {
            UINT flags = 0;
            POINT pt{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
            int over = HitTest(pt, &flags);
            // The divider zone does not count as the item, so the button also comes up within 4
            // pixels of its right edge.
            int shown = (over == index && (flags & HHT_ONHEADER)) ? index : -1;
            if (shown != m_pressed)
            {
                m_pressed = shown;
                Invalidate();
            }
            continue;
        }
        if (msg.message == WM_LBUTTONUP)
        {
            UINT flags = 0;
            POINT pt{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
            // The release position is tested afresh, as it may differ from that of the last move.
            clicked = HitTest(pt, &flags) == index && (flags & HHT_ONHEADER);
            break;
        }
        if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE)
            break;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
        if (!Alive())
            return;
    }
    if (GetCapture() == m_hwnd)
        ReleaseCapture();
    // The button is drawn released before the click is reported, so it does not stay pushed while
    // the parent handles the click.
    m_pressed = -1;
    Invalidate();
    if (clicked && Valid(index))
        NotifyItem(HDN_ITEMCLICK, index, nullptr, 0);
}

void Header::PaintItem(HDC hdc, int index, const RECT& rc)
{
    const HeaderItem& item = m_items[index];
    const bool pressed = index == m_pressed;
    RECT frame = rc;
    // The push frame paints every pixel of the item, its face included.
    DrawFrameControl(hdc, &frame, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0));
    if (item.format & HDF_OWNERDRAW)
    {
        // The parent gets the whole item rectangle, frame included, and finds its own value for
        // the item in itemData.
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_HEADER;
        dis.CtlID = static_cast<UINT>(GetDlgCtrlID(m_hwnd));
        dis.itemID = static_cast<UINT>(index);
        dis.itemAction = ODA_DRAWENTIRE;
        dis.itemState = pressed ? ODS_SELECTED : 0;
        dis.hwndItem = m_hwnd;
        dis.hDC = hdc;
        dis.rcItem = rc;
        dis.itemData = static_cast<ULONG_PTR>(item.lParam);
        // The handler may delete items or the window itself, so neither item nor the frame is used
        // after this call; Paint checks Alive() next.
        SendMessage(GetParent(m_hwnd), WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
        return;
    }
    const int margin = 3 * GetSystemMetrics(SM_CXEDGE);
    RECT content{rc.left + margin, rc.top + GetSystemMetrics(SM_CYEDGE), rc.right - margin,
                 rc.bottom - GetSystemMetrics(SM_CYEDGE)};
    // Contents move one pixel right and down with the pushed frame.
    if (pressed)
        OffsetRect(&content, 1, 1);
    // The sort mark takes the right end, the image the left (or right) end, the text the rest.
    const bool sorted = (item.format & (HDF_SORTUP | HDF_SORTDOWN)) != 0;
    // The mark is 7 pixels wide and is left out where it would not fit.
    if (sorted && content.right - content.left > 8)
    {
        const int w = 7, h = 4;
        const int x = content.right - w, y = (content.top + content.bottom - h) / 2;
        const COLORREF mark = GetSysColor(COLOR_BTNSHADOW);
        for (int row = 0; row < h; ++row)
        {
            // Up: the point at the top; down: at the bottom.
            int r = (item.format & HDF_SORTUP) ? row : h - 1 - row;
            // Each row is 2r + 1 pixels wide around column x + 3: an upward mark has rows of 1, 3,
            // 5 and 7 pixels, a downward one the reverse.
            RECT line{x + 3 - r, y + row, x + 4 + r, y + row + 1};
            FillSolid(hdc, line, mark);
        }
        // The text and a right-hand image now end before the mark, with one margin between.
        content.right -= w + margin;
    }
    int cx = 0, cy = 0;
    if ((item.format & HDF_IMAGE) && m_images && ImageList_GetIconSize(m_images, &cx, &cy))
    {
        // Centred on the unshifted item rectangle, so the pushed offset is added here by hand;
        // content already has it.
        const int y = (rc.top + rc.bottom - cy) / 2 + (pressed ? 1 : 0);
        if (item.format & HDF_BITMAP_ON_RIGHT)
        {
            ImageList_Draw(m_images, item.image, hdc, content.right - cx, y, ILD_NORMAL);
            content.right -= cx + margin;
        }
        else
        {
            ImageList_Draw(m_images, item.image, hdc, content.left, y, ILD_NORMAL);
            content.left += cx + margin;
        }
    }
    // In a narrow item the margins, mark and image can use up all the room, and then no text is
    // drawn.
    if (content.right <= content.left)
        return;
    UINT align = (item.format & HDF_JUSTIFYMASK) == HDF_RIGHT    ? DT_RIGHT
                 : (item.format & HDF_JUSTIFYMASK) == HDF_CENTER ? DT_CENTER
                                                                 : DT_LEFT;
    HGDIOBJ old = SelectObject(hdc, Font());
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(COLOR_BTNTEXT));
    DrawText(hdc, item.text.c_str(), static_cast<int>(item.text.size()), &content,
             align | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    // The DC belongs to the caller and must not keep the control's font selected.
    SelectObject(hdc, old);
}

void Header::Paint(HDC hdc)
{
    RECT client;
    GetClientRect(m_hwnd, &client);
    int right = 0;
    for (int i = 0; i < static_cast<int>(m_items.size()); ++i)
    {
        RECT rc = ItemRect(i);
        right = rc.right;
        // Items of zero width have nothing to draw, but they keep their divider in HitTest.
        if (rc.right > rc.left)
            PaintItem(hdc, i, rc);
        // A WM_DRAWITEM handler may have destroyed the window during PaintItem.
        if (!Alive())
            return;
    }
    // The space after the last item is drawn as a blank button; with no items that is the whole
    // client area.
    if (right < client.right)
    {
        RECT rest{right, 0, client.right, client.bottom};
        DrawFrameControl(hdc, &rest, DFC_BUTTON, DFCS_BUTTONPUSH);
    }
}

LRESULT Header::Handle(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg)
    {
    case HDM_GETITEMCOUNT:
        return static_cast<LRESULT>(m_items.size());
    case HDM_INSERTITEMA:
        return Insert(static_cast<int>(wParam), reinterpret_cast<const HDITEM*>(lParam));
    case HDM_DELETEITEM:
    {
        int index = static_cast<int>(wParam);
        if (!Valid(index))
            return FALSE;
        m_items.erase(m_items.begin() + index);
        // The indices after the deleted item have shifted, so the pushed mark is dropped rather
        // than left on a neighbour.
        m_pressed = -1;
        Invalidate();
        return TRUE;
    }
    case HDM_GETITEMA:
        return GetItem(static_cast<int>(wParam), reinterpret_cast<HDITEM*>(lParam));
    case HDM_SETITEMA:
        return SetItem(static_cast<int>(wParam), reinterpret_cast<const HDITEM*>(lParam));
    // Works out where the header belongs without moving it; the caller applies the WINDOWPOS. For
    // a rectangle 0,0 to 200,100 and a height of 23, the header gets 200 by 23 at the top and the
    // rectangle then starts at 23. With HDS_HIDDEN the height is 0 and the rectangle stays as it
    // was.
    case HDM_LAYOUT:
    {
        auto* layout = reinterpret_cast<HDLAYOUT*>(lParam);
        if (!layout || !layout->prc || !layout->pwpos)
            return FALSE;
        const int height = (Style() & HDS_HIDDEN) ? 0 : Height();
        WINDOWPOS& wp = *layout->pwpos;
        wp.hwnd = m_hwnd;
        wp.hwndInsertAfter = nullptr;
        wp.x = layout->prc->left;
        wp.y = layout->prc->top;
        wp.cx = layout->prc->right - layout->prc->left;
        wp.cy = height;
        wp.flags = SWP_NOZORDER | SWP_NOACTIVATE;
        layout->prc->top += height;
        return TRUE;
    }
    case HDM_HITTEST:
    {
        auto* info = reinterpret_cast<HDHITTESTINFO*>(lParam);
        if (!info)
            return -1;
        info->iItem = HitTest(info->pt, &info->flags);
        return info->iItem;
    }
    case HDM_GETITEMRECT:
    {
        auto* rc = reinterpret_cast<RECT*>(lParam);
        int index = static_cast<int>(wParam);
        if (!rc || !Valid(index))
            return FALSE;
        *rc = ItemRect(index);
        return TRUE;
    }
    case HDM_SETIMAGELIST:
    {
        // The header does not own image lists: the previous one goes back to the caller and is not
        // destroyed.
        HIMAGELIST old = m_images;
        m_images = reinterpret_cast<HIMAGELIST>(lParam);
        Invalidate();
        return reinterpret_cast<LRESULT>(old);
    }
    case HDM_GETIMAGELIST:
        return reinterpret_cast<LRESULT>(m_images);

    case WM_SIZE:
        // The blank part after the last item depends on the client width, so a new size needs a
        // full repaint.
        Invalidate();
        return 0;
    case WM_ERASEBKGND:
    {
        RECT rc;
        GetClientRect(m_hwnd, &rc);
        FillSolid(reinterpret_cast<HDC>(wParam), rc, GetSysColor(COLOR_BTNFACE));
        return 1;
    }
    case WM_SETCURSOR:
        // Other hit codes, and messages passed up from child windows, keep the default cursor
        // handling.
        if (LOWORD(lParam) == HTCLIENT && reinterpret_cast<HWND>(wParam) == m_hwnd)
        {
            // WM_SETCURSOR carries no position, so the cursor is asked for and converted to the
            // client coordinates HitTest expects.
            POINT pt;
            GetCursorPos(&pt);
            ScreenToClient(m_hwnd, &pt);
            UINT flags = 0;
            HitTest(pt, &flags);
            if (flags & (HHT_ONDIVIDER | HHT_ONDIVOPEN))
            {
                SetCursor(plat::SystemCursor(32644)); // IDC_SIZEWE
                return TRUE;
            }
        }
        return ControlBase::Handle(msg, wParam, lParam);
    case WM_LBUTTONDOWN:
    {
        POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        UINT flags = 0;
        int index = HitTest(pt, &flags);
        if (index < 0)
            return 0;
        // Dividers can be dragged whatever the style; pressing an item's body does something only
        // with HDS_BUTTONS. Both calls return when the tracking is over.
        if (flags & (HHT_ONDIVIDER | HHT_ONDIVOPEN))
            TrackDivider(index, pt);
        else if (Style() & HDS_BUTTONS)
            TrackPress(index);
        return 0;
    }
    // The second press of a double click arrives as this message instead of WM_LBUTTONDOWN, so it
    // starts no tracking and is just reported.
    case WM_LBUTTONDBLCLK:
    {
        POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        UINT flags = 0;
        int index = HitTest(pt, &flags);
        if (index < 0)
            return 0;
        if (flags & (HHT_ONDIVIDER | HHT_ONDIVOPEN))
            NotifyItem(HDN_DIVIDERDBLCLICK, index, nullptr);
        else if (Style() & HDS_BUTTONS)
            NotifyItem(HDN_ITEMDBLCLICK, index, nullptr);
        return 0;
    }
    default:
        break;
    }
    return ControlBase::Handle(msg, wParam, lParam);
}

} // namespace

void RegisterHeaderClass()
{
    // Without CS_DBLCLKS the window would get a second WM_LBUTTONDOWN in place of
    // WM_LBUTTONDBLCLK, and the double-click notifications would never be sent.
    RegisterControlClass(WC_HEADER, &ControlProc<Header>, CS_DBLCLKS);
}

} // namespace plat::controls

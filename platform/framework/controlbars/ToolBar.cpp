/*
 * Builds a row of buttons from resource data, draws it, follows the mouse and turns clicks into
 * WM_COMMAND messages. Loading fills m_buttons and the image strip; painting and hit testing share
 * ButtonRects, so a button is clicked where it is drawn. Button states are bits of nStyle, which
 * the update handlers (through CToolCmdUI) and the mouse handlers both change with SetButtonStyle.
 * An index is a place in m_buttons, where separators and hidden buttons count too.
 */
#include "platform/framework/controlbars/ToolBar.h"
#include "platform/framework/windows/CmdUI.h"
#include "platform/framework/docview/FrameWnd.h"
#include "platform/framework/windows/WinApp.h"

#include <algorithm>
#include <cstring>

namespace
{

constexpr int kSeparatorWidth = 8;
constexpr int kMaxButtonSide = 256; // larger buttons in a resource are taken as corrupt

// Built from single bytes, so p needs no alignment: the hex bytes 17 00 give 23.
uint16_t Word(const uint8_t* p)
{
    return (uint16_t)(p[0] | (p[1] << 8));
}

} // namespace

// Button states set by update handlers.
class CToolCmdUI : public CCmdUI
{
public:
    void Enable(BOOL bOn) override
    {
        m_bEnableChanged = TRUE;
        auto* pToolBar = static_cast<CToolBar*>(m_pOther);
        // Only the disabled bit is rewritten, so a checked or pressed button keeps those states.
        UINT nStyle = pToolBar->GetButtonStyle((int)m_nIndex) & ~TBBS_DISABLED;
        if (!bOn)
            nStyle |= TBBS_DISABLED;
        pToolBar->SetButtonStyle((int)m_nIndex, nStyle);
    }
    void SetCheck(int nCheck) override
    {
        auto* pToolBar = static_cast<CToolBar*>(m_pOther);
        // Both bits are cleared first because they exclude each other; an nCheck other than 1 or 2
        // leaves the button unchecked.
        UINT nStyle = pToolBar->GetButtonStyle((int)m_nIndex) & ~(TBBS_CHECKED | TBBS_INDETERMINATE);
        if (nCheck == 1)
            nStyle |= TBBS_CHECKED;
        else if (nCheck == 2)
            nStyle |= TBBS_INDETERMINATE;
        pToolBar->SetButtonStyle((int)m_nIndex, nStyle | TBBS_CHECKBOX);
    }
    void SetText(LPCTSTR) override {}
};

IMPLEMENT_DYNAMIC(CToolBar, CControlBar)

BEGIN_MESSAGE_MAP(CToolBar, CControlBar)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

CToolBar::~CToolBar()
{
    // Done here, while the object is still a CToolBar, so virtual calls made as the window goes
    // still reach this class.
    DestroyWindow();
    if (m_hbmImageWell)
        ::DeleteObject(m_hbmImageWell);
}

BOOL CToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    // The bar styles share bits with window styles (CBRS_GRIPPER has the value of WS_DLGFRAME), so
    // they are kept in m_dwStyle and taken out of what CWnd::Create gets.
    m_dwStyle = dwStyle & CBRS_ALL;
    dwStyle &= ~CBRS_ALL;
    return CWnd::Create(nullptr, nullptr, dwStyle | WS_CHILD, CRect(0, 0, 0, 0), pParentWnd, nID);
}

BOOL CToolBar::LoadToolBar(LPCTSTR lpszResourceName)
{
    if (!lpszResourceName)
        return FALSE;
    const HINSTANCE hInst = AfxGetResourceHandle();
    HRSRC hRsrc = ::FindResourceA(hInst, lpszResourceName, RT_TOOLBAR);
    if (!hRsrc)
        return FALSE;
    const auto* p = static_cast<const uint8_t*>(::LockResource(::LoadResource(hInst, hRsrc)));
    const DWORD cb = ::SizeofResource(hInst, hRsrc);
    if (!p || cb < 8)
        return FALSE;
    const uint16_t wVersion = Word(p), wWidth = Word(p + 2), wHeight = Word(p + 4), wCount = Word(p + 6);
    // The 8 header bytes are known to be there by now; this check covers the ids. Three items need
    // 8 + 2 * 3 = 14 bytes, and a larger resource is accepted.
    if (wVersion != 1 || wWidth == 0 || wHeight == 0 || wWidth > kMaxButtonSide || wHeight > kMaxButtonSide ||
        cb < 8u + 2u * wCount)
        return FALSE;
    std::vector<UINT> ids(wCount);
    for (size_t i = 0; i < wCount; ++i)
        ids[i] = Word(p + 8 + 2 * i);
    // The images first: without them the bar keeps what it had.
    if (!LoadBitmap(lpszResourceName))
        return FALSE;
    SetButtons(ids.data(), (int)ids.size());
    // The 7 extra pixels leave room for the edge round the image: a 16 by 15 image gives a 23 by
    // 22 button, the same as the default sizes.
    SetSizes(CSize(wWidth + 7, wHeight + 7), CSize(wWidth, wHeight));
    return TRUE;
}

BOOL CToolBar::LoadBitmap(LPCTSTR lpszResourceName)
{
    HBITMAP hbm = ::LoadBitmapA(AfxGetResourceHandle(), lpszResourceName);
    if (!hbm)
        return FALSE;
    // The old strip is freed only once the new one has loaded, so a failed load keeps the old
    // images.
    if (m_hbmImageWell)
        ::DeleteObject(m_hbmImageWell);
    m_hbmImageWell = hbm;
    if (m_hWnd)
        Invalidate();
    return TRUE;
}

BOOL CToolBar::SetButtons(const UINT* lpIDArray, int nIDCount)
{
    if (nIDCount < 0)
        return FALSE;
    m_buttons.assign((size_t)nIDCount, Button());
    // Separators use up no image: the ids 100, 0, 101 get the images 0, -1, 1.
    int iImage = 0;
    for (int i = 0; i < nIDCount; ++i)
    {
        Button& b = m_buttons[(size_t)i];
        b.nID = lpIDArray ? lpIDArray[i] : 0;
        if (b.nID == ID_SEPARATOR)
            b.nStyle = TBBS_SEPARATOR;
        else
            b.iImage = iImage++;
    }
    m_nCount = nIDCount;
    if (m_hWnd)
        Invalidate();
    return TRUE;
}

void CToolBar::SetSizes(SIZE sizeButton, SIZE sizeImage)
{
    m_sizeButton = sizeButton;
    m_sizeImage = sizeImage;
    if (m_hWnd)
        Invalidate();
}

// The first match wins, and 0 finds the first separator.
int CToolBar::CommandToIndex(UINT nIDFind) const
{
    for (size_t i = 0; i < m_buttons.size(); ++i)
        if (m_buttons[i].nID == nIDFind)
            return (int)i;
    return -1;
}

UINT CToolBar::GetItemID(int nIndex) const
{
    // A bad index gives 0, the same answer as a separator.
    return nIndex >= 0 && nIndex < (int)m_buttons.size() ? m_buttons[(size_t)nIndex].nID : 0;
}

UINT CToolBar::GetButtonStyle(int nIndex) const
{
    return nIndex >= 0 && nIndex < (int)m_buttons.size() ? m_buttons[(size_t)nIndex].nStyle : 0;
}

void CToolBar::SetButtonStyle(int nIndex, UINT nStyle)
{
    // An unchanged style ends here, so update handlers that set the same state at each idle pass
    // cause no repainting.
    if (nIndex < 0 || nIndex >= (int)m_buttons.size() || m_buttons[(size_t)nIndex].nStyle == nStyle)
        return;
    m_buttons[(size_t)nIndex].nStyle = nStyle;
    if (m_hWnd)
    {
        CRect rect;
        GetItemRect(nIndex, &rect);
        InvalidateRect(&rect);
    }
}

void CToolBar::GetButtonInfo(int nIndex, UINT& nID, UINT& nStyle, int& iImage) const
{
    nID = GetItemID(nIndex);
    nStyle = GetButtonStyle(nIndex);
    iImage = nIndex >= 0 && nIndex < (int)m_buttons.size() ? m_buttons[(size_t)nIndex].iImage : -1;
}

void CToolBar::SetButtonInfo(int nIndex, UINT nID, UINT nStyle, int iImage)
{
    if (nIndex < 0 || nIndex >= (int)m_buttons.size())
        return;
    m_buttons[(size_t)nIndex] = Button{nID, nStyle, iImage};
    if (m_hWnd)
        Invalidate();
}

std::vector<CRect> CToolBar::ButtonRects() const
{
    CRect inside(0, 0, 0, 0);
    // Shrinking an empty rectangle by the borders leaves its top left corner where the first
    // button goes.
    CalcInsideRect(inside, TRUE);
    std::vector<CRect> rects;
    int x = inside.left;
    for (const Button& b : m_buttons)
    {
        // A hidden button still gets a rectangle, to keep the indexes in step with m_buttons, but
        // x stays put and the next button takes its place. From x = 2, a 23 wide button, a
        // separator and another button start at 2, 25 and 33.
        const int cx = (b.nStyle & TBBS_SEPARATOR) ? kSeparatorWidth : m_sizeButton.cx;
        rects.emplace_back(x, inside.top, x + cx, inside.top + m_sizeButton.cy);
        if (!(b.nStyle & TBBS_HIDDEN))
            x += cx;
    }
    return rects;
}

void CToolBar::GetItemRect(int nIndex, LPRECT lpRect) const
{
    const std::vector<CRect> rects = ButtonRects();
    if (nIndex < 0 || nIndex >= (int)rects.size())
    {
        ::SetRectEmpty(lpRect);
        return;
    }
    *lpRect = rects[(size_t)nIndex];
}

CSize CToolBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    CRect inside(0, 0, 0, 0);
    // The empty rectangle comes back with a negative size, so subtracting it below adds the
    // borders: if they take 4 in all, the width is -4 and a length of 54 becomes 58.
    CalcInsideRect(inside, bHorz);
    int nLength = 0;
    for (const Button& b : m_buttons)
        if (!(b.nStyle & TBBS_HIDDEN))
            nLength += (b.nStyle & TBBS_SEPARATOR) ? kSeparatorWidth : m_sizeButton.cx;
    // A row: the buttons' length by the button height, plus the borders.
    CSize size(nLength - inside.Width(), m_sizeButton.cy - inside.Height());
    if (!bHorz)
        size = CSize(m_sizeButton.cx - inside.Width(), nLength - inside.Height());
    if (bStretch)
    {
        if (bHorz)
            size.cx = 32767;
        else
            size.cy = 32767;
    }
    return size;
}

void CToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    CToolCmdUI state;
    // CToolCmdUI casts this pointer back to CToolBar, so it must be set before the first DoUpdate.
    state.m_pOther = this;
    state.m_nIndexMax = (UINT)m_buttons.size();
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; state.m_nIndex++)
    {
        const Button& b = m_buttons[state.m_nIndex];
        if (b.nStyle & TBBS_SEPARATOR)
            continue;
        state.m_nID = b.nID;
        state.DoUpdate(pTarget, bDisableIfNoHndler);
    }
    // Controls placed on the bar update like dialog controls.
    UpdateDialogControls(pTarget, bDisableIfNoHndler);
}

int CToolBar::HitTest(CPoint point) const
{
    const std::vector<CRect> rects = ButtonRects();
    for (size_t i = 0; i < rects.size(); ++i)
    {
        const UINT nStyle = m_buttons[i].nStyle;
        // A hidden button has to be skipped because its rectangle overlaps the next one's and
        // would take its clicks. Disabled buttons do count as hits; OnLButtonDown turns them away.
        if (!(nStyle & (TBBS_SEPARATOR | TBBS_HIDDEN)) && rects[i].PtInRect(point))
            return (int)i;
    }
    return -1;
}

void CToolBar::OnLButtonDown(UINT, CPoint point)
{
    const int nIndex = HitTest(point);
    if (nIndex < 0 || (m_buttons[(size_t)nIndex].nStyle & TBBS_DISABLED))
        return;
    m_nPressed = nIndex;
    SetButtonStyle(nIndex, GetButtonStyle(nIndex) | TBBS_PRESSED);
    // With the capture the bar gets the button-up message even when the mouse is let go outside
    // it.
    SetCapture();
}

void CToolBar::OnLButtonUp(UINT, CPoint point)
{
    if (m_nPressed < 0)
        return;
    const int nIndex = m_nPressed;
    // Cleared before the calls below, which can send messages of their own, so that none of them
    // finds a press still pending.
    m_nPressed = -1;
    if (GetCapture() == this)
        ::ReleaseCapture();
    SetButtonStyle(nIndex, GetButtonStyle(nIndex) & ~TBBS_PRESSED);
    // The command goes to the owner when the button is let go over itself.
    if (HitTest(point) == nIndex)
    {
        // Letting go elsewhere cancels the click. The send waits for the handler and is the last
        // step, so nothing here relies on the buttons staying as they were. The check mark is left
        // to the update handlers.
        CWnd* pOwner = GetOwner();
        if (pOwner)
            pOwner->SendMessage(WM_COMMAND, GetItemID(nIndex), 0);
    }
}

void CToolBar::DoPaint(CDC* pDC)
{
    // The base goes first because it fills the background, which would otherwise cover the
    // buttons.
    CControlBar::DoPaint(pDC);
    const std::vector<CRect> rects = ButtonRects();
    HDC hdcImages = m_hbmImageWell ? ::CreateCompatibleDC(pDC->m_hDC) : nullptr;
    HGDIOBJ hOld = hdcImages ? ::SelectObject(hdcImages, m_hbmImageWell) : nullptr;
    for (size_t i = 0; i < m_buttons.size(); ++i)
    {
        const Button& b = m_buttons[i];
        if (b.nStyle & (TBBS_SEPARATOR | TBBS_HIDDEN))
            continue;
        CRect rect = rects[i];
        if (b.nStyle & (TBBS_PRESSED | TBBS_CHECKED))
            ::DrawEdge(pDC->m_hDC, &rect, BDR_SUNKENOUTER, BF_RECT);
        // Without an image strip the edges are still drawn. Images lie side by side in the strip,
        // so at a width of 16 image 2 starts at x = 32.
        if (!hdcImages || b.iImage < 0)
            continue;
        // Centres the image: 16 pixels in a 23 wide button leave (23 - 16) / 2 = 3 on the left.
        const int x = rect.left + (rect.Width() - m_sizeImage.cx) / 2;
        const int y = rect.top + (rect.Height() - m_sizeImage.cy) / 2;
        if (b.nStyle & TBBS_DISABLED)
        {
            // A disabled button shows a grey block instead of its image.
            ::FillRect(pDC->m_hDC, CRect(x + 1, y + 1, x + m_sizeImage.cx - 1, y + m_sizeImage.cy - 1),
                       ::GetSysColorBrush(COLOR_BTNSHADOW));
            continue;
        }
        ::BitBlt(pDC->m_hDC, x, y, m_sizeImage.cx, m_sizeImage.cy, hdcImages, b.iImage * m_sizeImage.cx, 0, SRCCOPY);
    }
    // The strip must be selected out before the DC goes, since GDI does not delete a bitmap that
    // is still selected into one.
    if (hdcImages)
    {
        ::SelectObject(hdcImages, hOld);
        ::DeleteDC(hdcImages);
    }
}

/*
 * Decides from an owner window's messages which tool lies under the cursor and drives one tip
 * window for it. FilterToolTipMessage drops foreign messages, hides the tip on button presses and
 * keys, makes the window when needed, asks the owner through OnToolHitTest, then adds, activates
 * and relays the tool. m_lastInfo remembers the tool last given to the window and holds for that
 * window alone, so DestroyToolTip clears it. Settings are stored here and replayed by
 * SendSettings, so they outlive any one window. The owner table is shared by all contexts and
 * keeps nested owners from answering for each other.
 */
#include "toolkit/common/tooltip/XTPToolTipContext.h"

#include "toolkit/common/drawing/XTPDrawHelpers.h"
#include "toolkit/common/images/XTPImageManager.h"
#include "toolkit/common/system/XTPSystemHelpers.h"
#include "toolkit/common/tooltip/XTPToolTipContextLooks.h"
#include "toolkit/common/tooltip/XTPToolTipContextToolTip.h"

#include <cstdlib>
#include <cstring>
#include <map>

namespace
{

// 5.80 in the packed form of XTPGetComCtlVersion: 5 << 16 | 80, and 80 is 0x50.
constexpr DWORD kComCtl580 = 0x50050;

// Windows that own a tooltip context, with the number of contexts each one feeds: these have
// tooltips of their own, which ends the ancestry walk of a message.
std::map<HWND, int>& ContextOwners()
{
    static std::map<HWND, int> owners;
    return owners;
}

// The tool texts are heap copies the context frees.
LPSTR CopyText(LPCSTR lpszText)
{
    // A null text gives an empty copy, so a null result means that the allocation failed. FreeText
    // releases the copy with free, so it has to come from malloc.
    const size_t nLength = lpszText ? std::strlen(lpszText) : 0;
    auto* lpszCopy = static_cast<LPSTR>(std::malloc(nLength + 1));
    if (lpszCopy)
    {
        if (nLength)
            std::memcpy(lpszCopy, lpszText, nLength);
        lpszCopy[nLength] = 0;
    }
    return lpszCopy;
}

BOOL IsTextCopy(LPCSTR lpszText)
{
    // The callback marker and a string resource number travel in the same field but are no
    // pointers to text, so they must be neither freed nor read.
    return lpszText && lpszText != LPSTR_TEXTCALLBACK && !IS_INTRESOURCE(lpszText);
}

// Nulls the caller's pointer, so a text freed early may pass through here again, as the doubled
// description in the filter does.
void FreeText(LPSTR& lpszText)
{
    if (IsTextCopy(lpszText))
        std::free(lpszText);
    lpszText = nullptr;
}

BOOL IsTipMessage(UINT message)
{
    return message == WM_MOUSEMOVE || message == WM_NCMOUSEMOVE || message == WM_MOUSELEAVE ||
           message == WM_LBUTTONUP || message == WM_RBUTTONUP || message == WM_MBUTTONUP;
}

BOOL IsButtonDown()
{
    return ::GetKeyState(VK_LBUTTON) < 0 || ::GetKeyState(VK_RBUTTON) < 0 || ::GetKeyState(VK_MBUTTON) < 0;
}

// Button releases are missing here because they count as tip messages. What is in neither list,
// such as WM_MOUSEWHEEL, leaves the tip alone.
BOOL IsCancellingMessage(UINT message)
{
    if (message >= WM_KEYFIRST && message <= 0x108)
        return TRUE;
    switch (message)
    {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONDBLCLK:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONDBLCLK:
        return TRUE;
    }
    return FALSE;
}

} // namespace

CXTPToolTipContext::CXTPToolTipContext()
{
    m_dwComCtlVersion = XTPGetComCtlVersion();
    m_nMaxTipWidth = ::GetSystemMetrics(SM_CXSCREEN) / 2;
    // The record without iPaddedBorderWidth, as every version of the system answers it.
    NONCLIENTMETRICSA ncm = {};
    ncm.cbSize = sizeof(NONCLIENTMETRICSA) - sizeof(int);
    LOGFONTA lf = {};
    if (::SystemParametersInfo(SPI_GETNONCLIENTMETRICS, ncm.cbSize, &ncm, 0))
        lf = ncm.lfStatusFont;
    else
        ::GetObject(::GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
    lf.lfWeight = FW_NORMAL;
    m_fnt.CreateFontIndirect(&lf);
    lf.lfWeight = FW_BOLD;
    m_fntTitle.CreateFontIndirect(&lf);
}

CXTPToolTipContext::~CXTPToolTipContext()
{
    DestroyToolTip();
    for (INT_PTR i = 0; i < m_arrOwners.GetSize(); ++i)
    {
        // Gives back the one count this context took per owner. At zero the entry goes, since a
        // leftover one would keep ending the walk in IsOwnersMessage at that window.
        auto it = ContextOwners().find(m_arrOwners[i]);
        if (it != ContextOwners().end() && --it->second <= 0)
            ContextOwners().erase(it);
    }
}

// ---- settings --------------------------------------------------------------------------------

void CXTPToolTipContext::SetStyle(XTPToolTipStyle style)
{
    if (style == xtpToolTipBalloon && m_dwComCtlVersion < kComCtl580)
        return;
    if (style == m_toolStyle)
        return;
    // The window is built for one style, so it is dropped here and the next filtered message that
    // needs a tip makes the new one.
    DestroyToolTip();
    m_toolStyle = style;
    // Each test also clears its bits, even those set through ModifyToolTipStyle: going from
    // xtpToolTipOffice to xtpToolTipOffice2007 drops the first two and then sets the third.
    if (style == xtpToolTipOffice)
        m_dwStyle |= XTP_TTS_OFFICEFRAME | XTP_TTS_NOSHADOW;
    else
        m_dwStyle &= ~(XTP_TTS_OFFICEFRAME | XTP_TTS_NOSHADOW);
    if (style == xtpToolTipOffice2007)
        m_dwStyle |= XTP_TTS_OFFICE2007FRAME;
    else
        m_dwStyle &= ~XTP_TTS_OFFICE2007FRAME;
}

void CXTPToolTipContext::ShowTitleAndDescription(BOOL bShowTitleAndDescription, int nTitleIcon)
{
    m_bShowTitleAndDescription = bShowTitleAndDescription;
    m_nTitleIcon = nTitleIcon;
}

void CXTPToolTipContext::ShowImage(BOOL bShowImage, int nImageBase, int nImageWidth)
{
    m_bShowImage = bShowImage;
    m_nImageBase = nImageBase;
    m_nImageWidth = nImageWidth;
}

void CXTPToolTipContext::ModifyToolTipStyle(DWORD dwRemove, DWORD dwAdd)
{
    const DWORD dwStyle = (m_dwStyle & ~dwRemove) | dwAdd;
    if (dwStyle == m_dwStyle)
        return;
    m_dwStyle = dwStyle;
    DestroyToolTip();
}

void CXTPToolTipContext::SetMaxTipWidth(int nMaxWidth)
{
    m_nMaxTipWidth = nMaxWidth;
    if (m_pToolTip && m_pToolTip->GetSafeHwnd())
        m_pToolTip->SendMessage(TTM_SETMAXTIPWIDTH, 0, m_nMaxTipWidth);
}

void CXTPToolTipContext::SetMargin(const RECT& rcMargin)
{
    m_rcMargin = rcMargin;
    if (m_pToolTip && m_pToolTip->GetSafeHwnd())
        m_pToolTip->SendMessage(TTM_SETMARGIN, 0, (LPARAM)(LPRECT)m_rcMargin);
}

void CXTPToolTipContext::SetDelayTime(DWORD dwDuration, int nTime)
{
    if (dwDuration == TTDT_INITIAL)
        m_nDelayInitial = nTime;
    else if (dwDuration == TTDT_RESHOW)
        m_nDelayReshow = nTime;
    else if (dwDuration == TTDT_AUTOPOP)
        m_nDelayAutoPop = nTime;
    else
        return;
    // -1 leaves the choice to the control: nothing is sent, and a live window keeps its present
    // time until it is replaced. The time travels in the low word and must fit 16 bits.
    if (nTime != -1 && m_pToolTip && m_pToolTip->GetSafeHwnd())
        m_pToolTip->SendMessage(TTM_SETDELAYTIME, dwDuration, MAKELPARAM(nTime, 0));
}

int CXTPToolTipContext::GetDelayTime(DWORD dwDuration) const
{
    return dwDuration == TTDT_INITIAL   ? m_nDelayInitial
           : dwDuration == TTDT_RESHOW  ? m_nDelayReshow
           : dwDuration == TTDT_AUTOPOP ? m_nDelayAutoPop
                                        : -1;
}

void CXTPToolTipContext::SetTipBkColor(COLORREF clr)
{
    m_clrTipBk = clr;
    if (clr != (COLORREF)-1 && m_pToolTip && m_pToolTip->GetSafeHwnd())
        m_pToolTip->SendMessage(TTM_SETTIPBKCOLOR, clr);
}

void CXTPToolTipContext::SetTipTextColor(COLORREF clr)
{
    m_clrTipText = clr;
    if (clr != (COLORREF)-1 && m_pToolTip && m_pToolTip->GetSafeHwnd())
        m_pToolTip->SendMessage(TTM_SETTIPTEXTCOLOR, clr);
}

COLORREF CXTPToolTipContext::GetTipBkColor() const
{
    return m_clrTipBk != (COLORREF)-1 ? m_clrTipBk : ::GetSysColor(COLOR_INFOBK);
}

COLORREF CXTPToolTipContext::GetTipTextColor() const
{
    if (m_clrTipText != (COLORREF)-1)
        return m_clrTipText;
    return (m_dwStyle & XTP_TTS_OFFICE2007FRAME) ? RGB(76, 76, 76) : ::GetSysColor(COLOR_INFOTEXT);
}

void CXTPToolTipContext::SetFont(CFont* pFont)
{
    LOGFONTA lf = {};
    if (!pFont || !pFont->GetLogFont(&lf))
        return;
    // The font objects must be emptied before they can take new fonts. A live window is then
    // handed the new handle, because the old one is gone.
    m_fnt.DeleteObject();
    m_fntTitle.DeleteObject();
    m_fnt.CreateFontIndirect(&lf);
    lf.lfWeight = FW_BOLD;
    m_fntTitle.CreateFontIndirect(&lf);
    if (m_pToolTip && m_pToolTip->GetSafeHwnd())
        m_pToolTip->SendMessage(WM_SETFONT, (WPARAM)m_fnt.GetSafeHandle(), TRUE);
}

// ---- tools -----------------------------------------------------------------------------------

void CXTPToolTipContext::FillInToolInfo(TOOLINFO* pToolInfo, HWND hWnd, const RECT& rect, INT_PTR nHit, LPCSTR lpszText)
{
    if (!pToolInfo || pToolInfo->cbSize < TTTOOLINFOA_V1_SIZE)
        return;
    pToolInfo->hwnd = hWnd;
    pToolInfo->uId = (UINT_PTR)nHit;
    pToolInfo->rect = rect;
    pToolInfo->lpszText = CopyText(lpszText);
}

void CXTPToolTipContext::FillInToolInfoEx(TOOLINFO* pToolInfo, HWND hWnd, const RECT& rect, INT_PTR nHit,
                                          LPCSTR lpszText, LPCSTR lpszTitle, LPCSTR lpszDescription,
                                          CXTPImageManager* pImageManager)
{
    FillInToolInfo(pToolInfo, hWnd, rect, nHit, lpszText);
    // lParam must hold the address of an extra record, which the filter supplies when titles or
    // images are on; otherwise the plain tool is all that is filled in.
    if (!pToolInfo || pToolInfo->cbSize < TTTOOLINFOA_V2_SIZE || !pToolInfo->lParam)
        return;
    auto* pExtra = reinterpret_cast<XTP_TOOLTIP_TOOLINFO_EX*>(pToolInfo->lParam);
    // Title and description go together: with either one empty, neither is set and the tip shows
    // lpszText.
    if (lpszTitle && *lpszTitle && lpszDescription && *lpszDescription)
    {
        pExtra->lpszDescription = CopyText(lpszDescription);
        pExtra->lpszTitle = CopyText(lpszTitle);
    }
    pExtra->pImageManager = pImageManager;
}

INT_PTR CXTPToolTipContext::OnToolHitTest(CWnd* pWndOwner, CPoint point, TOOLINFO* pToolInfo)
{
    return pWndOwner ? pWndOwner->OnToolHitTest(point, pToolInfo) : -1;
}

void CXTPToolTipContext::CancelToolTips()
{
    // Deactivates the tip but keeps the window and m_lastInfo. Further moves over the same tool
    // are just relayed, so the tip stays away until the cursor reaches another tool, or leaves
    // this one and returns.
    if (m_pToolTip && m_pToolTip->GetSafeHwnd())
        m_pToolTip->SendMessage(TTM_ACTIVATE, FALSE);
}

// ---- the tip window --------------------------------------------------------------------------

CWnd* CXTPToolTipContext::CreateToolTip(CWnd* pParentWnd)
{
    // The control itself is told to leave prefixes alone; the filter strips the mnemonics instead,
    // unless m_dwStyle carries TTS_NOPREFIX.
    const DWORD dwStyle = m_dwStyle | TTS_ALWAYSTIP | TTS_NOPREFIX;
    CXTPToolTipContextToolTip* pToolTip = nullptr;
    switch (m_toolStyle)
    {
    case xtpToolTipOffice:
    case xtpToolTipOffice2007:
        pToolTip = new CXTPToolTipContextToolTip(this);
        break;
    case xtpToolTipRTF:
        pToolTip = new CRichEditToolTip(this);
        break;
    case xtpToolTipLuna:
        pToolTip = new CLunaToolTip(this);
        break;
    case xtpToolTipHTML:
        pToolTip = new CHTMLToolTip(this);
        break;
    case xtpToolTipMarkup:
        pToolTip = new CMarkupToolTip(this);
        break;
    default:
    {
        auto* pStandard = new CStandardToolTip();
        if (!pStandard->Create(pParentWnd, (m_toolStyle == xtpToolTipBalloon ? TTS_BALLOON : 0) | dwStyle))
        {
            delete pStandard;
            return nullptr;
        }
        return pStandard;
    }
    }
    if (!pToolTip->Create(pParentWnd, dwStyle))
    {
        delete pToolTip;
        return nullptr;
    }
    return pToolTip;
}

void CXTPToolTipContext::DestroyToolTip()
{
    if (m_pToolTip)
    {
        if (m_pToolTip->GetSafeHwnd())
            m_pToolTip->DestroyWindow();
        delete m_pToolTip;
        m_pToolTip = nullptr;
    }
    // The tools went with the window: the next one learns them anew.
    m_lastInfo = TOOLINFO();
}

void CXTPToolTipContext::SendSettings()
{
    m_pToolTip->SendMessage(WM_SETFONT, (WPARAM)m_fnt.GetSafeHandle());
    m_pToolTip->SendMessage(TTM_SETMAXTIPWIDTH, 0, m_nMaxTipWidth);
    m_pToolTip->SendMessage(TTM_SETMARGIN, 0, (LPARAM)(LPRECT)m_rcMargin);
    if (m_clrTipBk != (COLORREF)-1)
        m_pToolTip->SendMessage(TTM_SETTIPBKCOLOR, m_clrTipBk);
    if (m_clrTipText != (COLORREF)-1)
        m_pToolTip->SendMessage(TTM_SETTIPTEXTCOLOR, m_clrTipText);
    if (m_nDelayReshow != -1)
        m_pToolTip->SendMessage(TTM_SETDELAYTIME, TTDT_RESHOW, MAKELPARAM(m_nDelayReshow, 0));
    if (m_nDelayInitial != -1)
        m_pToolTip->SendMessage(TTM_SETDELAYTIME, TTDT_INITIAL, MAKELPARAM(m_nDelayInitial, 0));
    if (m_nDelayAutoPop != -1)
        m_pToolTip->SendMessage(TTM_SETDELAYTIME, TTDT_AUTOPOP, MAKELPARAM(m_nDelayAutoPop, 0));
    // Starts switched off: the filter activates the tip once a tool has been added.
    m_pToolTip->SendMessage(TTM_ACTIVATE, FALSE);
}

// ---- the filter ------------------------------------------------------------------------------

BOOL CXTPToolTipContext::IsOwnersMessage(HWND hWndOwner, HWND hWndMessage) const
{
    for (HWND hWnd = hWndMessage; hWnd; hWnd = ::GetParent(hWnd))
    {
        // Tested before the table, because the owner is in it as well. With a frame and its child
        // grid both registered, a message from inside the grid meets the grid first: TRUE for the
        // grid as owner, FALSE for the frame.
        if (hWnd == hWndOwner)
            return TRUE;
        if (ContextOwners().count(hWnd))
            return FALSE;
    }
    return FALSE;
}

void CXTPToolTipContext::FilterToolTipMessage(CWnd* pWndOwner, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!pWndOwner || !pWndOwner->GetSafeHwnd())
        return;
    MSG msg = {};
    msg.hwnd = pWndOwner->GetSafeHwnd();
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.time = (DWORD)::GetMessageTime();
    ::GetCursorPos(&msg.pt);
    FilterToolTipMessage(pWndOwner, &msg, FALSE);
}

void CXTPToolTipContext::RelayToolTipMessage(const MSG* pMsg)
{
    MSG msg = *pMsg;
    POINT pt = pMsg->pt;
    if (HWND hWndAt = (HWND)m_pToolTip->SendMessage(TTM_WINDOWFROMPOINT, 0, (LPARAM)&pt))
    {
        msg.hwnd = hWndAt;
        // Client mouse messages carry client coordinates, so these are recomputed for the window
        // the tip named. WM_NCMOUSEMOVE lies outside the range and keeps its screen coordinates.
        if (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST)
        {
            POINT ptClient = pMsg->pt;
            ::ScreenToClient(hWndAt, &ptClient);
            msg.lParam = MAKELPARAM(ptClient.x, ptClient.y);
        }
    }
    m_pToolTip->SendMessage(TTM_RELAYEVENT, 0, (LPARAM)&msg);
}

void CXTPToolTipContext::FilterToolTipMessage(CWnd* pWndOwner, MSG* pMsg, BOOL bDirect)
{
    const HWND hWndOwner = plat::SafeHwnd(pWndOwner);
    if (!hWndOwner || !pMsg)
        return;
    BOOL bKnown = FALSE;
    for (INT_PTR i = 0; i < m_arrOwners.GetSize() && !bKnown; ++i)
        bKnown = m_arrOwners[i] == hWndOwner;
    if (!bKnown)
    {
        // Registered before the message can be dropped as foreign, and once per context however
        // many messages follow, so the destructor's single decrement per owner balances it.
        m_arrOwners.Add(hWndOwner);
        ++ContextOwners()[hWndOwner];
    }

    if (!bDirect && !IsOwnersMessage(hWndOwner, pMsg->hwnd))
        return;
    if (!IsTipMessage(pMsg->message) || IsButtonDown())
    {
        if (IsCancellingMessage(pMsg->message))
            CancelToolTips();
        return;
    }

    if (m_pToolTip && m_pToolTip->GetSafeHwnd() && m_pToolTip->IsWindowVisible() &&
        !CXTPDrawHelpers::IsTopParentActive(hWndOwner))
    {
        m_pToolTip->SendMessage(TTM_ACTIVATE, FALSE);
        return;
    }

    CWnd* pTopParent = pWndOwner->GetTopLevelParent();
    const HWND hWndTop = plat::SafeHwnd(pTopParent);
    // The tip is owned by the top-level window it was created for, so when the owner window now
    // sits under another one, a new tip is made.
    if (m_pToolTip && m_pToolTip->GetSafeHwnd() && ::GetWindow(m_pToolTip->GetSafeHwnd(), GW_OWNER) != hWndTop)
        DestroyToolTip();
    if (!m_pToolTip || !m_pToolTip->GetSafeHwnd())
    {
        DestroyToolTip();
        m_pToolTip = CreateToolTip(pTopParent);
        if (!m_pToolTip)
            return;
        SendSettings();
    }

    // The tool under the cursor; the long form carries the extra record.
    XTP_TOOLTIP_TOOLINFO_EX extra;
    TOOLINFO ti = {};
    ti.cbSize = (m_bShowTitleAndDescription || m_bShowImage) ? TTTOOLINFOA_V2_SIZE : TTTOOLINFOA_V1_SIZE;
    if (ti.cbSize >= TTTOOLINFOA_V2_SIZE)
        ti.lParam = (LPARAM)&extra;
    CPoint point = pMsg->pt;
    ::ScreenToClient(hWndOwner, &point);
    const INT_PTR nHit = OnToolHitTest(pWndOwner, point, &ti);
    auto freeCopies = [&]()
    {
        FreeText(ti.lpszText);
        FreeText(extra.lpszDescription);
        FreeText(extra.lpszTitle);
    };
    if (nHit == -1)
    {
        // A miss may still have filled in texts. The blank record equals m_lastInfo when there was
        // no tool before, so moving over empty ground returns at the comparison below.
        freeCopies();
        ti = TOOLINFO();
        ti.cbSize = TTTOOLINFOA_V1_SIZE;
    }

    if (m_bShowTitleAndDescription && extra.lpszDescription && extra.lpszTitle &&
        std::strcmp(extra.lpszDescription, extra.lpszTitle) == 0)
    {
        // With the description gone the title branch is passed over, and the tip shows its plain
        // text instead of the same words twice.
        FreeText(extra.lpszDescription);
    }
    if (!(m_dwStyle & TTS_NOPREFIX))
    {
        if (IsTextCopy(ti.lpszText))
            CXTPDrawHelpers::StripMnemonics(ti.lpszText);
        CXTPDrawHelpers::StripMnemonics(extra.lpszDescription);
    }

    const BOOL bSameTool = ti.hwnd == m_lastInfo.hwnd && ti.uId == m_lastInfo.uId;
    if (bSameTool && ::EqualRect(&ti.rect, &m_lastInfo.rect))
    {
        if (nHit != -1)
            RelayToolTipMessage(pMsg);
        freeCopies();
        return;
    }
    // Same tool, new rectangle: the old entry goes first, because the control knows a tool by hwnd
    // and uId, and deleting it later would remove the new one. Tool 7 moved from 0..20 to 30..50
    // is thus deleted, then added.
    if (bSameTool)
        m_pToolTip->SendMessage(TTM_DELTOOL, 0, (LPARAM)&m_lastInfo);

    if (nHit != -1)
    {
        TOOLINFO tiAdd = ti;
        // Flags private to the toolkit are kept from the control; ti retains them for the
        // activation test.
        tiAdd.uFlags &= ~XTP_TTF_TOOLKITFLAGS;
        m_pToolTip->SendMessage(TTM_ADDTOOL, 0, (LPARAM)&tiAdd);

        const BOOL bOwnText =
            m_toolStyle == xtpToolTipRTF || m_toolStyle == xtpToolTipHTML || m_toolStyle == xtpToolTipMarkup;
        // In the standard style a title needs common controls 5.80; the other styles that pass the
        // first test get it at any version.
        if (!bOwnText && (m_dwComCtlVersion >= kComCtl580 || m_toolStyle != xtpToolTipStandard))
        {
            if (m_bShowTitleAndDescription && extra.lpszDescription && extra.lpszTitle)
            {
                m_pToolTip->SendMessage(TTM_SETTITLE, (WPARAM)m_nTitleIcon, (LPARAM)extra.lpszTitle);
                tiAdd.lpszText = extra.lpszDescription;
                m_pToolTip->SendMessage(TTM_UPDATETIPTEXT, 0, (LPARAM)&tiAdd);
            }
            else
            {
                // Clears the title that the previous tool may have set in the same window.
                m_pToolTip->SendMessage(TTM_SETTITLE, 0, (LPARAM) "");
            }
        }
        if (m_bShowImage)
        {
            // The hit code is an offset from the base: base 1000 and hit 12 ask for image 1012.
            CXTPImageManagerIcon* pIcon =
                extra.pImageManager ? extra.pImageManager->GetImage((UINT)(m_nImageBase + nHit), m_nImageWidth)
                                    : nullptr;
            m_pToolTip->SendMessage(XTP_TTM_SETIMAGE, 0, (LPARAM)pIcon);
        }
        if ((ti.uFlags & XTP_TTF_SHOWINACTIVE) || CXTPDrawHelpers::IsTopParentActive(hWndOwner))
        {
            m_pToolTip->SendMessage(TTM_ACTIVATE, TRUE);
            m_pToolTip->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    else
    {
        m_pToolTip->SendMessage(TTM_ACTIVATE, FALSE);
    }

    // The tip's notifications may lead the owner to change the style, which takes the window away.
    const CWnd* pToolTip = m_pToolTip;
    RelayToolTipMessage(pMsg);
    if (m_pToolTip != pToolTip)
    {
        // DestroyToolTip has cleared m_lastInfo; storing ti now would claim a tool that the next
        // window was never given.
        freeCopies();
        return;
    }
    // A different tool leaves after the new one is in place; its hwnd or uId differs, so the new
    // entry is not hit.
    if (!bSameTool)
        m_pToolTip->SendMessage(TTM_DELTOOL, 0, (LPARAM)&m_lastInfo);

    freeCopies();
    m_lastInfo = ti;
    // The text has just been freed and lParam pointed at the local extra record, so neither may be
    // kept; window, id and rectangle are enough for comparing and deleting.
    m_lastInfo.lpszText = nullptr;
    m_lastInfo.lParam = 0;
}

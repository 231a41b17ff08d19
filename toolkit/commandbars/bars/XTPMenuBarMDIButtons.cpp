// The menu bar's MDI buttons: a maximised child's minimise, restore and close buttons at the bar's
// end and its system menu at the bar's start.
#include "toolkit/commandbars/bars/XTPMenuBar.h"

#include "toolkit/commandbars/bars/XTPCommandBars.h"
#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/commandbars/paintmanager/XTPPaintManager.h"
#include "toolkit/common/images/XTPImageManagerIcon.h"
#include "toolkit/common/system/XTPResourceManager.h"

IMPLEMENT_DYNCREATE(CXTPMenuBarControlMDIButton, CXTPControlButton)
IMPLEMENT_DYNCREATE(CXTPMenuBarSysMenuPopupBar, CXTPPopupBar)
IMPLEMENT_DYNCREATE(CXTPMenuBarControlMDISysMenuPopup, CXTPControlPopup)

namespace
{

// The control flags of the buttons (manual update, no customising, right-aligned, skipped by the
// keyboard) and of the system-menu popup (manual update, no customising).
constexpr DWORD kButtonFlags = 0x1B;
constexpr DWORD kSysMenuFlags = 0x18;
// The system commands, whose prompts the framework keeps at ((id - 0xF000) >> 4) + 0xEF00.
constexpr UINT kFirstSysCommand = 0xF000;
// Shifting right by 4 drops the low four bits of the id. SC_CLOSE, 0xF060, gives 6 and so prompt
// 0xEF06, and the last id, 0xF1EF, gives 0xEF1E.
constexpr UINT kLastSysCommand = 0xF1EF;

// One row serves both directions: RefreshMDIButtons reads it to decide whether the button is
// shown, and OnExecute finds it again by id to learn which command to post.
struct MDIButton
{
    int nId;
    LPCTSTR lpszGlyph;
    UINT nCommand;
    DWORD dwStyleNeeded; // besides WS_SYSMENU
    DWORD dwFlagHides;
};
// In the order they are added at the bar's end.
constexpr MDIButton kMDIButtons[] = {
    {XTP_ID_MENUBAR_MINIMIZE, _T("0"), SC_MINIMIZE, WS_MINIMIZEBOX, xtpFlagNoMDIMinimizeButton},
    {XTP_ID_MENUBAR_RESTORE, _T("2"), SC_RESTORE, WS_MAXIMIZEBOX, xtpFlagNoMDIRestoreButton},
    {XTP_ID_MENUBAR_CLOSE, _T("r"), SC_CLOSE, 0, xtpFlagNoMDICloseButton},
};

// Null for an id outside the table, which OnExecute takes as nothing to do.
const MDIButton* FindMDIButton(int nId)
{
    for (const MDIButton& button : kMDIButtons)
    {
        if (button.nId == nId)
            return &button;
    }
    return nullptr;
}

} // namespace

// ---- the buttons ----

CXTPMenuBarControlMDIButton::CXTPMenuBarControlMDIButton()
{
    m_dwFlags |= kButtonFlags;
}

void CXTPMenuBarControlMDIButton::Draw(CDC* pDC)
{
    CXTPPaintManager* pPaintManager = GetPaintManager();
    LOGFONT lf = {};
    // 8 points at the screen's resolution: at 96 dots per inch 8 * 96 / 72 rounds to 11. The minus
    // sign asks for that character height rather than the cell height.
    lf.lfHeight = -::MulDiv(8, pDC->GetDeviceCaps(LOGPIXELSY), 72);
    // Marlett is a symbol font; with another character set the font mapper may pick a text font,
    // and the glyphs would show as "0", "2" and "r".
    lf.lfCharSet = SYMBOL_CHARSET;
    lstrcpy(lf.lfFaceName, _T("Marlett"));
    CFont font;
    font.CreateFontIndirect(&lf);
    CFont* pOldFont = pDC->SelectObject(&font);
    // The background goes first, and the glyph is then written over it in transparent mode so that
    // the text does not fill its own box.
    pPaintManager->DrawControlEntry(pDC, this);
    pDC->SetTextColor(pPaintManager->GetControlTextColor(this));
    pDC->SetBkMode(TRANSPARENT);
    CRect rc = GetRect();
    pDC->DrawText(GetParameter(), rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    // The old font must be back in the DC before the local font is destroyed, since GDI does not
    // delete an object that is still selected.
    pDC->SelectObject(pOldFont);
}

void CXTPMenuBarControlMDIButton::OnExecute()
{
    const MDIButton* pButton = FindMDIButton(GetID());
    auto* pMenuBar = DYNAMIC_DOWNCAST(CXTPMenuBar, GetParent());
    if (!pButton || !pMenuBar)
        return;
    // The child is looked up at the moment of the click. The command is posted, not sent, so it
    // runs after this method has returned: restoring or closing the child can make
    // RefreshMDIButtons remove this very button.
    if (HWND hWndChild = pMenuBar->GetActiveMdiChild())
        ::PostMessage(hWndChild, WM_SYSCOMMAND, pButton->nCommand, 0);
}

// ---- the system menu ----

CXTPMenuBarControlMDISysMenuPopup::CXTPMenuBarControlMDISysMenuPopup()
{
    m_controlType = xtpControlPopup;
    m_dwFlags |= kSysMenuFlags;
    m_strCaption = _T("-");
    m_nId = XTP_ID_MENUBAR_SYSMENU;
    CXTPPopupBar* pBar = new CXTPMenuBarSysMenuPopupBar;
    SetCommandBar(pBar);
    // Gives up the reference from new; the one the popup holds keeps the bar alive for
    // SetMDISysMenu.
    pBar->InternalRelease();
}

CXTPMenuBarControlMDISysMenuPopup::~CXTPMenuBarControlMDISysMenuPopup()
{
    if (m_hIcon)
        ::DestroyIcon(m_hIcon);
}

HICON CXTPMenuBarControlMDISysMenuPopup::GetChildIcon(HWND hWndChild)
{
    HICON hIcon = (HICON)::SendMessage(hWndChild, WM_XTP_GETWINDOWICON, 0, 0);
    if (!hIcon)
        hIcon = (HICON)::SendMessage(hWndChild, WM_GETICON, ICON_SMALL, 0);
    if (!hIcon)
        hIcon = (HICON)::SendMessage(hWndChild, WM_GETICON, ICON_BIG, 0);
    if (!hIcon)
        hIcon = (HICON)::GetClassLongPtr(hWndChild, GCLP_HICONSM);
    if (!hIcon)
        hIcon = ::LoadIcon(NULL, IDI_WINLOGO);
    return hIcon;
}

// Can be called again on the same popup: the old icon and controls are dropped and rebuilt, which
// lets RefreshMDIButtons reuse the popup when another child becomes active.
void CXTPMenuBarControlMDISysMenuPopup::SetMDISysMenu(HWND hWndChild, HMENU hSysMenu)
{
    m_hSysMenu = hSysMenu;
    if (m_hIcon)
        ::DestroyIcon(m_hIcon);
    // Cleared so that Draw paints nothing, and the destructor frees nothing twice, when no icon is
    // found. The handle from GetChildIcon belongs to the window, its class or the system, so just
    // the scaled copy is ever destroyed here.
    m_hIcon = NULL;
    if (HICON hIcon = GetChildIcon(hWndChild))
        m_hIcon = CXTPImageManagerIcon::ScaleIcon(hIcon, CXTPImageManagerIcon::GetIconExtent(hIcon), 16);

    CXTPControls* pControls = m_pCommandBar->GetControls();
    pControls->RemoveAll();
    CMenu* pMenu = CMenu::FromHandle(hSysMenu);
    // By identifier, not position. Without a default item the answer is (UINT)-1, which matches no
    // system command below.
    const UINT nDefault = ::GetMenuDefaultItem(hSysMenu, FALSE, 0);
    BOOL bBeginGroup = FALSE;
    const int nCount = ::GetMenuItemCount(hSysMenu);
    for (int i = 0; i < nCount; ++i)
    {
        // Separators give 0. A submenu gives (UINT)-1, which lies above kLastSysCommand and so
        // takes the LoadMenu branch.
        const UINT nID = ::GetMenuItemID(hSysMenu, i);
        if (nID == 0)
        {
            // A separator gets no control of its own; it is remembered and becomes the group mark
            // of the item that follows.
            bBeginGroup = TRUE;
            continue;
        }
        CXTPControl* pControl = nullptr;
        if (nID >= kFirstSysCommand && nID <= kLastSysCommand)
        {
            pControl = pControls->Add(new CXTPControlButton, (int)nID);
            // The enabled state is copied from the system menu a few lines down, so the control is
            // marked for manual update to keep it.
            pControl->SetFlags(pControl->GetFlags() | xtpFlagManualUpdate);
            CString strText;
            XTPResourceManager()->GetMenuString(pMenu, (UINT)i, strText, MF_BYPOSITION);
            pControl->SetCaption(strText);
            CString strPrompt;
            const UINT nPrompt = ((nID - kFirstSysCommand) >> 4) + 0xEF00;
            if (XTPResourceManager()->LoadString(&strPrompt, nPrompt))
                pControl->SetDescription(strPrompt);
            pControl->SetItemDefault(nID == nDefault);
            pControl->SetEnabled((::GetMenuState(hSysMenu, (UINT)i, MF_BYPOSITION) & MF_GRAYED) == 0);
        }
        else
        {
            // The count before and after shows whether LoadMenu added anything; if so, the last
            // control is the one that may begin a group.
            const int nBefore = pControls->GetCount();
            pControls->LoadMenu(pMenu, i);
            pControl = pControls->GetCount() > nBefore ? pControls->GetAt(pControls->GetCount() - 1) : nullptr;
        }
        if (pControl && bBeginGroup)
            pControl->SetBeginGroup(TRUE);
        bBeginGroup = FALSE;
    }
}

void CXTPMenuBarControlMDISysMenuPopup::Draw(CDC* pDC)
{
    if (m_hIcon)
        pDC->DrawState(GetRect().TopLeft(), CSize(16, 16), m_hIcon, DST_ICON);
}

void CXTPMenuBarControlMDISysMenuPopup::AdjustExcludeRect(CRect& rc, BOOL /*bVertical*/)
{
    // One pixel on each side, so a 16 by 16 icon excludes 18 by 18.
    rc.InflateRect(1, 1);
}

// ---- the bar's side ----

CXTPControl* CXTPMenuBar::FindTemporary(int nId) const
{
    // The temporary mark matters: a lasting control that happens to carry the same id is passed
    // over, so RefreshMDIButtons removes no control but those it added itself.
    for (int i = 0; i < m_pControls->GetCount(); ++i)
    {
        CXTPControl* pControl = m_pControls->GetAt(i);
        if (pControl->GetID() == nId && pControl->IsTemporary())
            return pControl;
    }
    return nullptr;
}

// Compares what the active child calls for with the temporary controls already on the bar and
// changes just the difference, so a repeated call with nothing new asks for no layout.
void CXTPMenuBar::RefreshMDIButtons()
{
    BOOL bMaximized = FALSE;
    HWND hWndChild = GetActiveMdiChild(&bMaximized);
    const DWORD dwStyle = hWndChild ? (DWORD)::GetWindowLong(hWndChild, GWL_STYLE) : 0;

    BOOL bChanged = FALSE;
    auto* pSysPopup = DYNAMIC_DOWNCAST(CXTPMenuBarControlMDISysMenuPopup, FindTemporary(XTP_ID_MENUBAR_SYSMENU));
    if (bMaximized && (m_dwFlags & xtpFlagAddMDISysPopup))
    {
        HMENU hSysMenu = ::GetSystemMenu(hWndChild, FALSE);
        if (hSysMenu && ::IsMenu(hSysMenu))
        {
            if (!pSysPopup)
            {
                // The icon and controls are filled in before the popup joins the bar. Index 0 puts
                // it at the start, and the final TRUE marks it temporary so that FindTemporary
                // finds it next time.
                auto* pNew = new CXTPMenuBarControlMDISysMenuPopup;
                pNew->SetMDISysMenu(hWndChild, hSysMenu);
                m_pControls->Add(pNew, XTP_ID_MENUBAR_SYSMENU, nullptr, 0, TRUE);
                bChanged = TRUE;
            }
            else if (pSysPopup->GetSysMenu() != hSysMenu)
            {
                // Another maximised child took over. The popup keeps its fixed 16 by 16 size, so a
                // redraw is enough and bChanged stays as it was.
                pSysPopup->SetMDISysMenu(hWndChild, hSysMenu);
                DelayRedraw();
            }
        }
        else if (pSysPopup)
        {
            m_pControls->Remove(pSysPopup);
            bChanged = TRUE;
        }
    }
    else if (pSysPopup)
    {
        m_pControls->Remove(pSysPopup);
        bChanged = TRUE;
    }

    // Each button is appended with index -1, so the table's order becomes the order on the bar.
    for (const MDIButton& button : kMDIButtons)
    {
        CXTPControl* pButton = FindTemporary(button.nId);
        if (!bMaximized)
        {
            if (pButton)
            {
                m_pControls->Remove(pButton);
                bChanged = TRUE;
            }
            continue;
        }
        if (pButton)
            continue;
        // Close needs no style besides WS_SYSMENU, as a mask of 0 passes the second test. A child
        // with WS_SYSMENU and WS_MINIMIZEBOX but no WS_MAXIMIZEBOX gets minimise and close,
        // without restore.
        if ((dwStyle & WS_SYSMENU) && (dwStyle & button.dwStyleNeeded) == button.dwStyleNeeded &&
            !(m_dwFlags & button.dwFlagHides))
        {
            // The glyph travels as the control's parameter, which Draw reads back with
            // GetParameter.
            m_pControls->Add(new CXTPMenuBarControlMDIButton, button.nId, button.lpszGlyph, -1, TRUE);
            bChanged = TRUE;
        }
    }
    if (bChanged)
        DelayLayout();
}

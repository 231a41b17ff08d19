/*
 * Implements a combo box on a command bar: a drop-down list that is a real LISTBOX window, an
 * optional edit field, and the control that keeps the two in step. A choice in the list runs
 * through OnSelChanged, which writes the item's text into the edit and notifies the site; typing
 * runs through OnEditChanged and SynchronizeList, which find the matching item. m_bSettingText
 * keeps the first path from setting off the second. m_nSelAtOpen and m_bExecuted decide, when the
 * list closes or the focus leaves, whether the choice stands or is taken back.
 */
#include "toolkit/commandbars/controls/edit/XTPControlComboBox.h"

#include "toolkit/commandbars/bars/XTPCommandBar.h"
#include "toolkit/commandbars/bars/XTPCommandBars.h"
#include "toolkit/commandbars/bars/XTPCommandBarsLayout.h"
#include "toolkit/commandbars/controls/XTPControlAction.h"
#include "toolkit/commandbars/controls/edit/XTPControlComboBoxAutoCompleteWnd.h"
#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/commandbars/paintmanager/XTPPaintManager.h"
#include "toolkit/common/drawing/XTPDrawHelpers.h"
#include "toolkit/common/hooks/XTPMouseManager.h"
#include "toolkit/common/images/XTPImageManager.h"
#include "toolkit/common/images/XTPImageManagerIcon.h"
#include "toolkit/common/persistence/XTPPropExchange.h"

#include <algorithm>

IMPLEMENT_SERIAL(CXTPControlComboBoxPopupBar, CXTPPopupBar, VERSIONABLE_SCHEMA | XTP_SCHEMA_CURRENT)
IMPLEMENT_SERIAL(CXTPControlComboBoxList, CXTPControlComboBoxPopupBar, VERSIONABLE_SCHEMA | XTP_SCHEMA_CURRENT)
IMPLEMENT_SERIAL(CXTPControlComboBox, CXTPControlPopup, VERSIONABLE_SCHEMA | XTP_SCHEMA_CURRENT)

namespace
{

// Owner-draw list styles (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE).
constexpr DWORD kOwnerDrawStyles = 0x30;
// A style bit the list never takes.
constexpr DWORD kNoListStyle = 0x400000;
// Extra styles of the list window.
constexpr DWORD kListExStyle = WS_EX_TOOLWINDOW | WS_EX_CLIENTEDGE;
constexpr DWORD kPopupListStyle = WS_POPUP | WS_CLIPCHILDREN | WS_VSCROLL;
constexpr DWORD kChildListStyle = WS_CHILD | WS_CLIPCHILDREN | WS_VSCROLL | LBS_NOTIFY;
// Right-to-left reading in place of the mirrored layout.
constexpr DWORD kRtlListExStyle = WS_EX_RIGHT | WS_EX_RTLREADING | WS_EX_LEFTSCROLLBAR;
// Schemas from which the stored keys exist.
constexpr UINT kSchemaHint = 9;
constexpr UINT kSchemaEditStyle = 17;
constexpr UINT kSchemaListIcon = 24;
// The shell auto-completion flag that gives Tab to the suggestions.
constexpr DWORD kShellUseTab = 8;

} // namespace

// ---- the popup bar of a combo box ----

CXTPControlComboBoxPopupBar::CXTPControlComboBoxPopupBar() = default;

BOOL CXTPControlComboBoxPopupBar::ProcessHookKeyDown(CXTPControlComboBox* /*pComboBox*/, UINT nChar, LPARAM lParam)
{
    return CXTPPopupBar::OnHookKeyDown(nChar, lParam);
}

// ---- the list ----

CXTPControlComboBoxList::CXTPControlComboBoxList()
{
    m_barPosition = xtpBarListBox;
}

CXTPControlComboBoxList::~CXTPControlComboBoxList()
{
    // The class's own DestroyWindow only hides the list, so the base version is named to destroy
    // the window.
    if (m_hWnd)
        CXTPCommandBar::DestroyWindow();
}

void CXTPControlComboBoxList::DestroyBar()
{
    // Tracking ends first, so that the combo box gets its CBN_CLOSEUP and the mouse manager is
    // unlocked while the window still exists.
    SetTrackingMode(FALSE);
    if (m_hWnd)
        CXTPCommandBar::DestroyWindow();
}

void CXTPControlComboBoxList::CreateListBox()
{
    if (m_hWnd)
        return;
    const DWORD dwStyle = m_dwListStyle & ~kNoListStyle;
    CWnd* pSite = GetSite();
    const HWND hWndSite = pSite ? pSite->GetSafeHwnd() : NULL;
    if (!hWndSite || !(dwStyle & kOwnerDrawStyles))
    {
        CreateEx(kListExStyle, "LISTBOX", "", dwStyle | kPopupListStyle, CRect(0, 0, 0, 50), nullptr, 0);
    }
    else
    {
        // Made as the site's child, so that the owner-draw requests of its creation reach the site,
        // then turned into a popup the site owns.
        if (!CreateEx(kListExStyle, "LISTBOX", "", dwStyle | kChildListStyle, CRect(0, 0, 0, 50), pSite, 0))
            return;
        ::SetParent(m_hWnd, NULL);
        ModifyStyle(WS_CHILD, WS_POPUP);
        ::SetWindowLongPtr(m_hWnd, GWLP_HWNDPARENT, (LONG_PTR)hWndSite);
    }
    if (m_hWnd && m_nListIconId > 0 && GetCommandBars())
    {
        // Makes room for the icons: one 16 pixels high gives rows of 20. The first icon's height
        // stands for all of them.
        if (CXTPImageManagerIcon* pIcon = GetImageManager()->GetImage((UINT)m_nListIconId, 0))
            SendMessage(LB_SETITEMHEIGHT, 0, pIcon->GetHeight() + 4);
    }
}

int CXTPControlComboBoxList::GetCurSel() const
{
    return m_hWnd ? (int)::SendMessage(m_hWnd, LB_GETCURSEL, 0, 0) : -1;
}

int CXTPControlComboBoxList::FindString(int nStartAfter, LPCTSTR lpszText) const
{
    return m_hWnd ? (int)::SendMessage(m_hWnd, LB_FINDSTRING, nStartAfter, (LPARAM)lpszText) : -1;
}

int CXTPControlComboBoxList::FindStringExact(int nStartAfter, LPCTSTR lpszText) const
{
    return m_hWnd ? (int)::SendMessage(m_hWnd, LB_FINDSTRINGEXACT, nStartAfter, (LPARAM)lpszText) : -1;
}

int CXTPControlComboBoxList::SetTopIndex(int nIndex)
{
    return m_hWnd ? (int)::SendMessage(m_hWnd, LB_SETTOPINDEX, nIndex, 0) : -1;
}

void CXTPControlComboBoxList::SetCurSel(int nIndex)
{
    if (m_hWnd)
        ::SendMessage(m_hWnd, LB_SETCURSEL, nIndex, 0);
}

void CXTPControlComboBoxList::GetText(int nIndex, CString& strText) const
{
    strText.Empty();
    if (!m_hWnd || nIndex < 0)
        return;
    // An index past the end gives LB_ERR, which is negative, and so leaves the text empty just as
    // an empty item does.
    const int nLength = (int)::SendMessage(m_hWnd, LB_GETTEXTLEN, nIndex, 0);
    if (nLength <= 0)
        return;
    ::SendMessage(m_hWnd, LB_GETTEXT, nIndex, (LPARAM)strText.GetBuffer(nLength + 1));
    strText.ReleaseBuffer();
}

int CXTPControlComboBoxList::GetCount() const
{
    return m_hWnd ? (int)::SendMessage(m_hWnd, LB_GETCOUNT, 0, 0) : 0;
}

int CXTPControlComboBoxList::AddString(LPCTSTR lpszText)
{
    // Adding is the one item call that creates a missing window; the others answer -1, 0 or
    // nothing without it. The index returned is the place the list box chose, which in a sorted
    // list need not be the last.
    if (!m_hWnd)
        CreateListBox();
    return m_hWnd ? (int)::SendMessage(m_hWnd, LB_ADDSTRING, 0, (LPARAM)lpszText) : -1;
}

void CXTPControlComboBoxList::ResetContent()
{
    if (m_hWnd)
        ::SendMessage(m_hWnd, LB_RESETCONTENT, 0, 0);
}

int CXTPControlComboBoxList::GetItemHeight() const
{
    return m_hWnd ? (int)::SendMessage(m_hWnd, LB_GETITEMHEIGHT, 0, 0) : 0;
}

BOOL CXTPControlComboBoxList::CreatePopupWindow()
{
    CreateListBox();
    return m_hWnd != NULL;
}

// Only hides the window. The items live in the list box itself, so destroying it on each closing
// would lose them.
BOOL CXTPControlComboBoxList::DestroyWindow()
{
    if (!m_hWnd)
        return FALSE;
    ShowWindow(SW_HIDE);
    return TRUE;
}

BOOL CXTPControlComboBoxList::Popup(CXTPControlPopup* pControlPopup, BOOL /*bSelectFirst*/)
{
    CXTPControlComboBox* pComboBox = DYNAMIC_DOWNCAST(CXTPControlComboBox, pControlPopup);
    // Kept apart from m_pControl, which is cleared when the list closes; DrawItem and MeasureItem
    // find the combo box through this link.
    if (pControlPopup)
        m_pControlPopup = pControlPopup;
    m_pControl = pComboBox;
    if (!CreatePopupWindow() || !pComboBox)
        return FALSE;

    if (CXTPPaintManager* pPaintManager = GetPaintManager())
        SetFont(pPaintManager->GetControlFont(pComboBox), FALSE);
    // Sent before the height is worked out, as is the CBN_DROPDOWN that SetTrackingMode sends, so
    // items the site adds in response are counted.
    if (CWnd* pSite = GetSite(); pSite && pSite->GetSafeHwnd())
        pSite->SendMessage(WM_XTP_POPUPBARSHOWING, 0, (LPARAM)this);
    CXTPCommandBars* pCommandBars = GetCommandBars();
    CWnd* pFrame = pCommandBars ? pCommandBars->GetSite() : nullptr;
    if (pFrame && pFrame->GetSafeHwnd() && (pFrame->GetExStyle() & WS_EX_LAYOUTRTL))
        ModifyStyleEx(WS_EX_LAYOUTRTL, kRtlListExStyle);
    else
        ModifyStyleEx(kRtlListExStyle, 0);

    // m_pControl has to be set by now: SetTrackingMode synchronizes and notifies through it.
    SetTrackingMode(TRUE, FALSE);
    UpdateFlags();

    const int nWidth = m_nListWidth > 0 ? m_nListWidth : pComboBox->GetRect().Width();
    // The list shows as many rows as it has items, up to the drop-down count, and one row when
    // empty. With a limit of 12, 3 items of 16 pixels give 3 * 16 + 4 = 52, the 4 being for the
    // border.
    const int nItems = std::min(std::max(1, pComboBox->GetDropDownItemCount()), std::max(1, GetCount()));
    UpdatePosition(CSize(nWidth, nItems * GetItemHeight() + 4));
    return TRUE;
}

BOOL CXTPControlComboBoxList::SetTrackingMode(int bMode, BOOL bSelectFirst, BOOL bKeyboard)
{
    CXTPControlComboBox* pComboBox = m_pControl;
    // A change the base refuses neither touches the mouse lock nor notifies; each accepted opening
    // locks and each accepted closing unlocks.
    if (!CXTPPopupBar::SetTrackingMode(bMode, bSelectFirst, bKeyboard))
        return FALSE;
    if (bMode)
    {
        XTPMouseManager()->LockMouseMove();
        if (pComboBox)
        {
            // Runs before the notification, so that the site finds the item matching the edit's
            // text already selected.
            pComboBox->SynchronizeList();
            pComboBox->NotifySite(CBN_DROPDOWN);
        }
    }
    else
    {
        if (pComboBox)
            pComboBox->NotifySite(CBN_CLOSEUP);
        XTPMouseManager()->UnlockMouseMove();
        if (CXTPCommandBar* pParent = GetParentCommandBar())
            pParent->SetPopuped(-1);
        // Cleared after CBN_CLOSEUP has gone out. From here on, mouse moves, clicks and keys that
        // reach the list no longer change the combo box.
        m_pControl = nullptr;
    }
    return TRUE;
}

int CXTPControlComboBoxList::OnHookKeyDown(UINT nChar, LPARAM lParam)
{
    CXTPControlComboBox* pComboBox = m_pControl;
    if (!pComboBox)
        return CXTPPopupBar::OnHookKeyDown(nChar, lParam);
    switch (nChar)
    {
    case VK_ESCAPE:
        // With the focus in the combo box the list does nothing itself; the control's own
        // VK_ESCAPE case closes the list and restores the text.
        return pComboBox->IsFocused() ? 0 : CXTPPopupBar::OnHookKeyDown(nChar, lParam);
    case VK_TAB:
        return 0;
    case VK_RETURN:
        pComboBox->OnExecute();
        return 1;
    default:
        return ProcessHookKeyDown(pComboBox, nChar, lParam);
    }
}

// Lets the list box move its selection by itself and then compares the selection before and after.
// OnSelChanged runs only on a real change, so Up on the first item is consumed without a
// notification. Both the open list and the closed combo box, for keys and for the wheel, come
// through here.
BOOL CXTPControlComboBoxList::ProcessHookKeyDown(CXTPControlComboBox* pComboBox, UINT nChar, LPARAM lParam)
{
    if (!m_hWnd || !pComboBox)
        return 0;
    const int nSelected = GetCurSel();
    const BOOL bAlt = ::GetKeyState(VK_MENU) < 0;
    const HWND hWndEdit = pComboBox->GetEditHwnd();
    if (hWndEdit)
    {
        // With an edit, only the plain arrow and page keys belong to the list; letters, Home and
        // End must stay with the text.
        if (bAlt || (nChar != VK_UP && nChar != VK_DOWN && nChar != VK_PRIOR && nChar != VK_NEXT))
            return 0;
        SendMessage(WM_KEYDOWN, nChar, lParam);
    }
    else
    {
        // These keys open and close the list, so they are consumed here before the list box can
        // act on them.
        if (nChar == VK_F4 && !bAlt)
            return 1;
        if ((nChar == VK_UP || nChar == VK_DOWN) && bAlt)
            return 1;
        MSG msg = {m_hWnd, WM_KEYDOWN, nChar, lParam};
        ::IsDialogMessage(m_hWnd, &msg);
        // Type-ahead: the character the key makes goes to the list as well.
        MSG msgChar;
        if (::PeekMessage(&msgChar, m_hWnd, WM_CHAR, WM_CHAR, PM_REMOVE))
            SendMessage(WM_CHAR, msgChar.wParam, msgChar.lParam);
    }
    if (GetCurSel() != nSelected)
    {
        pComboBox->OnSelChanged();
        // The handle was read before OnSelChanged, whose notification may lead the site to remove
        // the edit, hence the second check.
        if (hWndEdit && ::IsWindow(hWndEdit))
        {
            ::SendMessage(hWndEdit, EM_SETSEL, 0, -1);
            ::SendMessage(hWndEdit, EM_SCROLLCARET, 0, 0);
        }
    }
    return 1;
}

void CXTPControlComboBoxList::DrawCommandBar(CDC* pDC, CRect /*rcClipBox*/)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    pDC->FillSolidRect(rcClient, ::GetSysColor(COLOR_WINDOW));
    // The list box paints its items into the same DC.
    DefWindowProc(WM_PAINT, (WPARAM)pDC->GetSafeHdc(), 0);
}

LRESULT CXTPControlComboBoxList::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_MOUSEMOVE:
        if (m_pControl)
        {
            // LB_ITEMFROMPOINT puts a nonzero value in the high word when the point lies outside
            // the client area. Hovering only moves the highlight; the edit's text and the
            // notification wait for the button's release.
            const LRESULT lItem = DefWindowProc(LB_ITEMFROMPOINT, 0, lParam);
            if (HIWORD(lItem) == 0 && (int)LOWORD(lItem) != GetCurSel())
                SetCurSel((int)LOWORD(lItem));
        }
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEWHEEL:
        return DefWindowProc(message, wParam, lParam);
    case WM_LBUTTONUP:
        DefWindowProc(message, wParam, lParam);
        // The pointer is copied because m_pControl becomes null if the list closes during
        // OnSelChanged. The text is updated first, so that the command runs with the new choice.
        if (CXTPControlComboBox* pComboBox = m_pControl)
        {
            pComboBox->OnSelChanged();
            pComboBox->OnExecute();
        }
        return 0;
    case WM_KEYDOWN:
    case WM_CHAR:
        return DefWindowProc(message, wParam, lParam);
    default:
        break;
    }
    return CXTPControlComboBoxPopupBar::WindowProc(message, wParam, lParam);
}

BOOL CXTPControlComboBoxList::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // The owner-draw requests the site reflects to the list.
    if (message == WM_DRAWITEM)
    {
        DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        if (pResult)
            *pResult = TRUE;
        return TRUE;
    }
    if (message == WM_MEASUREITEM)
    {
        MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
        if (pResult)
            *pResult = TRUE;
        return TRUE;
    }
    return CXTPControlComboBoxPopupBar::OnChildNotify(message, wParam, lParam, pResult);
}

void CXTPControlComboBoxList::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    // Goes through m_pControlPopup, since SetTrackingMode clears m_pControl on closing.
    CXTPControlComboBox* pComboBox = DYNAMIC_DOWNCAST(CXTPControlComboBox, m_pControlPopup);
    if (pComboBox)
        pComboBox->DrawItem(lpDrawItemStruct);
}

void CXTPControlComboBoxList::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    CXTPControlComboBox* pComboBox = DYNAMIC_DOWNCAST(CXTPControlComboBox, m_pControlPopup);
    if (pComboBox)
        pComboBox->MeasureItem(lpMeasureItemStruct);
}

void CXTPControlComboBoxList::Copy(CXTPCommandBar* pBar, BOOL bRecursive)
{
    CXTPControlComboBoxPopupBar::Copy(pBar, bRecursive);
    CXTPControlComboBoxList* pList = DYNAMIC_DOWNCAST(CXTPControlComboBoxList, pBar);
    if (!pList)
        return;
    m_nListIconId = pList->m_nListIconId;
    m_nListWidth = pList->m_nListWidth;
    m_dwListStyle = pList->m_dwListStyle;
    // The items are replaced, not appended to. Only their texts are carried over, read one at a
    // time from the other list's window.
    ResetContent();
    for (int i = 0; i < pList->GetCount(); ++i)
    {
        CString strItem;
        pList->GetText(i, strItem);
        AddString(strItem);
    }
}

void CXTPControlComboBoxList::DoPropExchange(CXTPPropExchange* pPX)
{
    // Layouts stored under an older schema have no such key, and the present icon id is then kept.
    if (pPX->m_nSchema >= kSchemaListIcon)
    {
        LONG nIconId = m_nListIconId;
        XTPPropExchangeLong(pPX, "ListIconId", &nIconId, -1);
        m_nListIconId = nIconId;
    }
    // Released however the exchange ends (a damaged layout ends in the archive exception).
    struct CSection
    {
        CXTPPropExchange* p;
        ~CSection()
        {
            if (p)
                p->InternalRelease();
        }
    } section{pPX->GetSection("Items")};
    CXTPPropExchange* pItems = section.p;
    if (!pItems)
        return;
    if (pPX->IsLoading())
    {
        if (!m_hWnd)
            CreateListBox();
        // Stored items replace the present ones, so loading twice doesn't double the list.
        ResetContent();
        // Added one by one: a count larger than the items stored ends at the first one missing (or
        // at the archive's end) without reserving anything for it.
        const DWORD nCount = pItems->ReadCount();
        for (DWORD i = 0; i < nCount; ++i)
        {
            CString strKey;
            strKey.Format("Item%i", (int)i);
            CString strItem;
            if (!XTPPropExchangeStringNoDefault(pItems, strKey, &strItem))
                break;
            AddString(strItem);
        }
    }
    else
    {
        // Three items are written as a count of 3 followed by Item0, Item1 and Item2; loading
        // builds the same keys, so both formats have to change together.
        const int nCount = GetCount();
        pItems->WriteCount((DWORD)nCount);
        for (int i = 0; i < nCount; ++i)
        {
            CString strKey;
            strKey.Format("Item%i", i);
            CString strItem;
            GetText(i, strItem);
            XTPPropExchangeStringNoDefault(pItems, strKey, &strItem);
        }
    }
}

// ---- the edit window ----

CXTPControlComboBox* CXTPControlComboBoxEditCtrl::GetComboBox() const
{
    // The cast is unchecked: this edit must belong to a combo box, as it does when SetDropDown
    // makes it through CreateEditCtrl.
    return static_cast<CXTPControlComboBox*>(m_pOwner ? m_pOwner->GetEditOwnerControl() : nullptr);
}

LRESULT CXTPControlComboBoxEditCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_XTP_AUTOSUGGESTSHOWN)
    {
        // Only the shell's list shows.
        if (CXTPControlComboBox* pComboBox = GetComboBox())
        {
            if (CXTPControlComboBoxPopupBar* pList = pComboBox->GetListBar(); pList && pList->IsTrackingMode())
                pList->OnTrackLost();
        }
        return 0;
    }
    return CXTPEdit::WindowProc(message, wParam, lParam);
}

// ---- the combo box ----

CXTPControlComboBox::CXTPControlComboBox(CXTPCommandBars* pCommandBars)
{
    m_controlType = xtpControlComboBox;
    m_nWidth = 100;
    // The list window is made at once, so items can be added before the first opening. The command
    // bars are set before CreateListBox, which asks for the site and the images.
    auto* pList = new CXTPControlComboBoxList;
    pList->SetCommandBars(pCommandBars);
    pList->CreateListBox();
    SetCommandBar(pList);
    pList->InternalRelease();
}

CXTPControlComboBox::~CXTPControlComboBox()
{
    DeleteEditCtrl();
    if (CXTPControlComboBoxList* pList = GetComboList())
        pList->DestroyBar();
}

CXTPControlComboBoxPopupBar* CXTPControlComboBox::GetListBar() const
{
    return DYNAMIC_DOWNCAST(CXTPControlComboBoxPopupBar, m_pCommandBar);
}

CXTPControlComboBoxList* CXTPControlComboBox::GetComboList() const
{
    // Null when the popup bar is of another kind than the list box. GetCount then gives 0 and
    // AddString -1, while the selection calls still work through GetListBar.
    return DYNAMIC_DOWNCAST(CXTPControlComboBoxList, m_pCommandBar);
}

int CXTPControlComboBox::GetCurSel() const
{
    CXTPControlComboBoxPopupBar* pList = GetListBar();
    return pList ? pList->GetCurSel() : m_nCurSel;
}

void CXTPControlComboBox::SetCurSel(int nIndex)
{
    // The list can move its selection without m_nCurSel, by hovering or by keys, so both must
    // agree before the call is skipped. Otherwise OnSelChanged runs, and so a selection set by
    // code sends CBN_SELCHANGE as well.
    if (nIndex == GetCurSel() && nIndex == m_nCurSel)
        return;
    m_nCurSel = nIndex;
    if (CXTPControlComboBoxPopupBar* pList = GetListBar())
        pList->SetCurSel(nIndex);
    OnSelChanged();
}

int CXTPControlComboBox::GetCount() const
{
    CXTPControlComboBoxList* pList = GetComboList();
    return pList ? pList->GetCount() : 0;
}

int CXTPControlComboBox::AddString(LPCTSTR lpszText)
{
    CXTPControlComboBoxList* pList = GetComboList();
    return pList ? pList->AddString(lpszText) : -1;
}

void CXTPControlComboBox::ResetContent()
{
    if (CXTPControlComboBoxList* pList = GetComboList())
        pList->ResetContent();
}

CString CXTPControlComboBox::GetListBoxText() const
{
    CString strText;
    CXTPControlComboBoxPopupBar* pList = GetListBar();
    const int nSel = GetCurSel();
    if (pList && nSel >= 0)
        pList->GetText(nSel, strText);
    return strText;
}

void CXTPControlComboBox::SetDropDown(BOOL bDropDown)
{
    m_bDropDown = bDropDown;
    if (!bDropDown)
    {
        DeleteEditCtrl();
        return;
    }
    // An existing edit is kept when the call is repeated. Without the drop-down style there is no
    // edit, and the text can only be picked from the list.
    if (!m_pEdit)
    {
        m_pEdit.reset(CreateEditCtrl());
        m_pEdit->SetOwner(this);
    }
    MarkEditPosDirty();
}

BOOL CXTPControlComboBox::IsImageVisible()
{
    const BOOL bImage = GetImage(GetIconSize().cx) != nullptr;
    // In a popup bar the image shows whatever the button style; elsewhere the style has to ask for
    // an icon.
    if (m_pParent && m_pParent->GetType() == xtpBarTypePopup)
        return bImage;
    const XTPButtonStyle style = GetStyle();
    return bImage && (style == xtpButtonIcon || style == xtpButtonIconAndCaption);
}

CXTPEdit* CXTPControlComboBox::CreateEditCtrl()
{
    return new CXTPControlComboBoxEditCtrl;
}

CRect CXTPControlComboBox::GetEditRect(CRect rcControl)
{
    // A control of 0, 0, 150, 22 with a label of 40 and a thumb of 12 gives an edit of 44, 3, 135,
    // 19, before AdjustEditRect has its say.
    CRect rc(rcControl.left + m_nLabelWidth + 4, rcControl.top + 3, rcControl.right - (m_nThumbWidth + 3),
             rcControl.bottom - 3);
    AdjustEditRect(rc);
    return rc;
}

void CXTPControlComboBox::SetRect(CRect rcControl)
{
    if (!m_pEdit)
    {
        CXTPControlPopup::SetRect(rcControl);
        return;
    }
    // When the preparation says no, the new rectangle isn't stored either. The edit window is
    // placed only after the base has taken the rectangle.
    if (!PrepareEditPlacement(rcControl))
        return;
    CXTPControlPopup::SetRect(rcControl);
    PlaceEditWindow(FALSE);
}

void CXTPControlComboBox::SetEnabled(BOOL bEnabled)
{
    if (bEnabled == m_bEnabled)
        return;
    CXTPControlPopup::SetEnabled(bEnabled);
    FieldEnabledChanged();
}

BOOL CXTPControlComboBox::IsCaptionVisible() const
{
    if (CXTPControl::IsCaptionVisible())
        return TRUE;
    // In the automatic style the caption shows as a label when the control asks for one.
    return m_dwComboStyle == 1 && !GetCaption().IsEmpty() && GetStyle() == xtpButtonAutomatic;
}

BOOL CXTPControlComboBox::Compare(CXTPControl* pOther)
{
    return CXTPControl::Compare(pOther) && DYNAMIC_DOWNCAST(CXTPControlComboBox, pOther) != nullptr;
}

BOOL CXTPControlComboBox::SetHideFlags(DWORD dwFlags)
{
    const BOOL bChanged = CXTPControlPopup::SetHideFlags(dwFlags);
    // The edit is a window of its own, so it doesn't vanish with the control's drawing and has to
    // follow the flags here.
    if (bChanged)
        UpdateEditVisibility();
    return bChanged;
}

void CXTPControlComboBox::OnBeforeLayout(DWORD /*dwMode*/)
{
    UpdateEditVisibility();
}

void CXTPControlComboBox::SynchronizeList()
{
    CXTPControlComboBoxPopupBar* pList = GetListBar();
    // While the text is being set from the list, searching for it could move the selection: with
    // two equal items, picking the second would jump back to the first.
    if (m_bSettingText || !GetEditHwnd() || !pList)
        return;
    const CString strText = GetEditTextWithoutHint();
    // From before the first item: the first match in list order.
    int nIndex = pList->FindStringExact(-1, strText);
    if (nIndex != LB_ERR)
    {
        pList->SetCurSel(nIndex);
        return;
    }
    // Text that only begins an item scrolls the list towards it but leaves nothing selected. With
    // Apple and Banana, typing Ba brings Banana into view, and GetCurSel still gives -1, as Ba is
    // no item.
    nIndex = pList->FindString(-1, strText);
    pList->SetTopIndex(nIndex);
    pList->SetCurSel(nIndex);
    pList->SetCurSel(-1);
}

void CXTPControlComboBox::OnEditChanged()
{
    CXTPControlComboBoxPopupBar* pList = GetListBar();
    const HWND hWndEdit = GetEditHwnd();
    if (!m_bSettingText && m_bAutoComplete && !m_bNoAutoCompleteNext && hWndEdit && pList)
    {
        const CString strText = GetEditText();
        int nStart = 0, nEnd = 0;
        m_pEdit->GetSel(nStart, nEnd);
        // Completes only when the caret stands at the end with nothing selected, so changes in the
        // middle of the text are left alone. Typing Ba with Banana in the list gives Banana with
        // the last four letters selected, and the next letter typed replaces them.
        if (!strText.IsEmpty() && nStart == nEnd && nEnd == strText.GetLength())
        {
            const int nIndex = pList->FindString(-1, strText);
            if (nIndex != LB_ERR)
            {
                CString strItem;
                pList->GetText(nIndex, strItem);
                SetEditText(strItem);
                // The added part selected: the anchor at the item's end, the caret after the typed text.
                m_pEdit->SetSel(strItem.GetLength(), strText.GetLength());
                m_pEdit->SendMessage(EM_SCROLLCARET);
                // Holds until the next key, when OnHookKeyDown sets the flag anew: TRUE for Delete
                // and Backspace, so that a removed completion doesn't come straight back.
                m_bNoAutoCompleteNext = TRUE;
            }
        }
    }
    SynchronizeList();
    NotifySite(CBN_EDITCHANGE);
}

void CXTPControlComboBox::OnSelChanged()
{
    // Under the flag, the edit's change message neither completes the text nor searches the list
    // again. CBN_SELCHANGE goes out last, so that the site reads the new text.
    m_bSettingText = TRUE;
    SetEditText(GetText());
    m_bSettingText = FALSE;
    RedrawParent();
    NotifySite(CBN_SELCHANGE);
}

// Gaining the focus remembers the selection, and losing it without an execution restores that
// selection if there is no edit. With an edit the typed text stays. A control without a parent can
// lose the focus but not gain it.
void CXTPControlComboBox::SetFocused(BOOL bFocused)
{
    if (bFocused == m_bFocused)
        return;
    if (bFocused && !m_pParent)
        return;
    // Set before the focus moves, so that the nested call from OnEditSetFocus or OnEditKillFocus
    // finds nothing to change and returns.
    m_bFocused = bFocused;
    if (bFocused)
    {
        m_nSelAtOpen = GetCurSel();
        m_bExecuted = FALSE;
        FieldTakeFocus();
        NotifySite(CBN_SETFOCUS);
    }
    else
    {
        // An open list is left to OnSetPopup, which handles the cancelling when it closes.
        if (!m_bExecuted && !m_bPopup && !GetEditHwnd())
        {
            SetCurSel(m_nSelAtOpen);
            NotifySite(CBN_SELENDCANCEL);
        }
        FieldGiveFocusBack();
        NotifySite(CBN_KILLFOCUS);
    }
    ApplyEditLook();
    RedrawParent();
}

void CXTPControlComboBox::OnEditSetFocus(CWnd* pOldWnd)
{
    FieldSetFocus();
    // No completion until a key is typed, so that merely entering the field doesn't alter its
    // text.
    m_bNoAutoCompleteNext = TRUE;
    SynchronizeList();
    FieldStoreFocusWindow(pOldWnd);
    // Closes whatever else the parent has open, but not this control's own list.
    if (!m_bPopup && m_pParent)
        m_pParent->SetPopuped(-1);
    SetFocused(TRUE);
    if (m_pAutoCompleteWnd)
        HookAutoSuggest(m_pAutoCompleteWnd.get(), TRUE);
}

void CXTPControlComboBox::OnEditKillFocus()
{
    FieldKillFocus();
    SetFocused(FALSE);
    if (m_bPopup && m_pParent)
        m_pParent->SetPopuped(-1);
    if (m_pAutoCompleteWnd)
        HookAutoSuggest(m_pAutoCompleteWnd.get(), FALSE);
}

void CXTPControlComboBox::OnExecute()
{
    // The site is told of an accepted choice only if something is selected and the user was
    // choosing: with the list open, or with the focus on a control without an edit.
    if (GetCurSel() != -1 && (m_bPopup || (!GetEditHwnd() && m_bFocused)))
        NotifySite(CBN_SELENDOK);
    // Set before the base runs the command, so that a closing list or a lost focus doesn't take
    // the choice back. The remembered selection moves along, and a later Escape returns to this
    // choice.
    m_bExecuted = TRUE;
    m_nSelAtOpen = GetCurSel();
    CXTPControlPopup::OnExecute();
}

BOOL CXTPControlComboBox::OnSetPopup(BOOL bPopup)
{
    if (bPopup)
    {
        m_bExecuted = FALSE;
        m_nSelAtOpen = GetCurSel();
        // The suggestions and the list would otherwise show at the same time.
        if (m_pAutoCompleteWnd)
            m_pAutoCompleteWnd->HideSuggestions();
        if (const HWND hWndEdit = GetEditHwnd(); hWndEdit && ::GetFocus() != hWndEdit)
            ::SetFocus(hWndEdit);
    }
    else
    {
        // A focused control without an edit keeps the browsed item for now; SetFocused takes it
        // back when the focus leaves. CBN_SELENDCANCEL goes out here in either case.
        if (!m_bFocused && !GetEditHwnd() && !m_bExecuted)
            SetCurSel(m_nSelAtOpen);
        if (!m_bExecuted)
            NotifySite(CBN_SELENDCANCEL);
    }
    return CXTPControlPopup::OnSetPopup(bPopup);
}

void CXTPControlComboBox::OnKeyboardActivate()
{
    OnClick(TRUE);
}

void CXTPControlComboBox::OnClick(BOOL bKeyboard, CPoint pt)
{
    // A click in the middle of an input method's composition is ignored, so the unfinished text
    // isn't disturbed.
    if (GetEditHwnd() && m_pEdit->IsImeComposing())
        return;
    if (IsCustomizeMode())
    {
        FieldCustomizeClick(pt);
        return;
    }
    if (bKeyboard)
    {
        if (!GetEnabled())
            return;
        // The first keyboard activation takes the focus and a second one executes.
        if (!m_bFocused)
            SetFocused(TRUE);
        else
            OnExecute();
        return;
    }
    // A click while the focused control's list is open closes it; the base class handles the
    // remaining clicks.
    if (m_bPopup && m_bFocused && m_pParent)
    {
        m_pParent->SetPopuped(-1);
        return;
    }
    CXTPControlPopup::OnClick(bKeyboard, pt);
}

// Offers a key in turn to the fixed cases, the frame's accelerators, the keys that open the list,
// the shell's suggestions, the list and the edit. The order matters, since the arrow keys would
// suit several of them. A key that neither list nor edit takes gives 2.
BOOL CXTPControlComboBox::OnHookKeyDown(UINT nChar, LPARAM lParam)
{
    if (!m_bFocused)
        return 0;
    m_bNoAutoCompleteNext = nChar == VK_DELETE || nChar == VK_BACK;
    const HWND hWndEdit = GetEditHwnd();
    if (hWndEdit && m_pEdit->IsImeComposing())
        return 2;
    const BOOL bAlt = ::GetKeyState(VK_MENU) < 0;
    const BOOL bCtrl = ::GetKeyState(VK_CONTROL) < 0;
    const BOOL bListKey = !bAlt && (nChar == VK_UP || nChar == VK_DOWN || nChar == VK_PRIOR || nChar == VK_NEXT);
    CXTPControlComboBoxPopupBar* pList = GetListBar();
    switch (nChar)
    {
    case VK_TAB:
        return m_pAutoCompleteWnd && (m_dwShellAutoCompleteFlags & kShellUseTab) ? 2 : 0;
    case VK_RETURN:
        return 0;
    case VK_ESCAPE:
    {
        if (pList && pList->IsTrackingMode())
            pList->OnTrackLost();
        // The selection comes back first, because SetCurSel may write the item's text into the
        // edit. The text from before the focus follows, as it need not match an item.
        SetCurSel(m_nSelAtOpen);
        SetEditTextOrHint(m_strTextAtFocus);
        // Read before SetFocused, whose notifications run the site's code and could change the
        // parent.
        CXTPCommandBar* pBar = m_pParent;
        SetFocused(FALSE);
        return pBar && pBar->GetType() == xtpBarTypePopup;
    }
    default:
        break;
    }
    (void)bCtrl;
    if (hWndEdit && FieldFrameAccel(nChar))
        return 1;
    if ((nChar == VK_F4 && !bAlt) || ((nChar == VK_UP || nChar == VK_DOWN) && bAlt))
    {
        // OnClick opens the list, or closes it when it is open already, so one key serves for
        // both.
        OnClick(FALSE);
        return 1;
    }
    if (bListKey && m_pAutoCompleteWnd && m_pAutoCompleteWnd->ProcessKey(nChar, lParam))
        return 1;
    // Without an edit the list gets all keys left at this point, which makes type-ahead work; with
    // one it gets only the plain arrow and page keys.
    if (pList && (!hWndEdit || bListKey))
    {
        pList->ProcessHookKeyDown(this, nChar, lParam);
        return 1;
    }
    if (!hWndEdit)
        return 2;
    return m_pEdit->ForwardKey(nChar, lParam) ? 1 : 2;
}

BOOL CXTPControlComboBox::OnHookMouseWheel(UINT /*nFlags*/, short zDelta, CPoint /*pt*/)
{
    CXTPControlComboBoxPopupBar* pList = GetListBar();
    if (!m_bFocused || m_bPopup || m_pAutoCompleteWnd || !pList)
        return FALSE;
    // Each wheel message moves one item whatever its delta, so 240 counts no more than 120. The
    // change is reported as for a key.
    pList->ProcessHookKeyDown(this, zDelta > 0 ? VK_UP : VK_DOWN, 0);
    return TRUE;
}

void CXTPControlComboBox::SetParent(CXTPCommandBar* pParent)
{
    FieldParentChanging(pParent);
    CXTPControlPopup::SetParent(pParent);
    // The list belongs to the new bar's site.
    CXTPControlComboBoxList* pList = GetComboList();
    if (pList && pList->GetSafeHwnd() && pParent)
    {
        CWnd* pSite = pParent->GetSite();
        ::SetWindowLongPtr(pList->GetSafeHwnd(), GWLP_HWNDPARENT, (LONG_PTR)(pSite ? pSite->GetSafeHwnd() : NULL));
    }
}

void CXTPControlComboBox::OnMouseMove(CPoint point)
{
    if (!GetEnabled() || !m_bSelected)
        return;
    const CRect rcThumb(m_rcControl.right - m_nThumbWidth, m_rcControl.top, m_rcControl.right, m_rcControl.bottom);
    const int nState = rcThumb.PtInRect(point) ? 5 : 1;
    // 5 stands for the pointer on the drop-down button. The state changes only on entering or
    // leaving that part, so another selected state isn't overwritten by 1 and moves within a part
    // don't redraw.
    if (nState != m_bSelected && (nState == 5 || m_bSelected == 5))
    {
        m_bSelected = nState;
        RedrawParent(FALSE);
    }
}

void CXTPControlComboBox::OnSetSelected(int bSelected)
{
    CXTPControlPopup::OnSetSelected(bSelected);
    // A control that loses its highlight also gives up the focus, which may take back a selection
    // not yet executed.
    if (!bSelected && m_bFocused)
        SetFocused(FALSE);
}

void CXTPControlComboBox::OnRemoved()
{
    FieldRemoved();
}

void CXTPControlComboBox::OnActionChanging(int nProperty)
{
    FieldActionChanging(nProperty);
}

void CXTPControlComboBox::OnActionChanged(int nProperty)
{
    CXTPControlPopup::OnActionChanged(nProperty);
    FieldActionChanged(nProperty);
}

void CXTPControlComboBox::Copy(CXTPControl* pControl, BOOL bRecursive)
{
    CXTPControlComboBox* pCombo = DYNAMIC_DOWNCAST(CXTPControlComboBox, pControl);
    if (pCombo)
    {
        m_dwComboStyle = pCombo->m_dwComboStyle;
        SetDropDown(pCombo->m_bDropDown);
        CopyField(pCombo);
        m_bAutoComplete = pCombo->m_bAutoComplete;
        m_nEditIconId = pCombo->m_nEditIconId;
        m_nDropDownItemCount = pCombo->m_nDropDownItemCount;
    }
    // The list is copied, never shared: its window holds this control's items.
    CXTPControlButton::Copy(pControl, bRecursive);
    CXTPControlComboBoxList* pList = GetComboList();
    CXTPControlComboBoxList* pOtherList = pCombo ? pCombo->GetComboList() : nullptr;
    // Items are copied only between two list boxes; with another kind of popup bar on either side
    // the present list stays.
    if (pList && pOtherList)
        pList->Copy(pOtherList, bRecursive);
}

void CXTPControlComboBox::DoPropExchange(CXTPPropExchange* pPX)
{
    CXTPControlPopup::DoPropExchange(pPX);
    XTPPropExchangeBool(pPX, "DropDown", &m_bDropDown, TRUE);
    // As wide as any control may be: a width beyond that comes only from damaged data.
    XTPExchangeRange(pPX, "Width", m_nWidth, 0, 0, XTP_COMMANDBARS_MAX_EXTENT);
    LONG nComboStyle = (LONG)m_dwComboStyle;
    XTPPropExchangeLong(pPX, "ComboStyle", &nComboStyle, 0);
    m_dwComboStyle = (DWORD)nComboStyle;
    // Values absent from an older layout keep what the control already has, and nothing is read
    // for them.
    if (pPX->m_nSchema >= kSchemaHint)
    {
        XTPPropExchangeString(pPX, "EditHint", &m_strEditHint, "");
        LONG nFlags = (LONG)m_dwShellAutoCompleteFlags;
        XTPPropExchangeLong(pPX, "ShellAutoCompleteFlags", &nFlags, 0);
        m_dwShellAutoCompleteFlags = (DWORD)nFlags;
        XTPPropExchangeBool(pPX, "AutoComplete", &m_bAutoComplete, FALSE);
        LONG nIconId = m_nEditIconId;
        XTPPropExchangeLong(pPX, "EditIconId", &nIconId, 0);
        m_nEditIconId = nIconId;
        LONG nItems = m_nDropDownItemCount;
        XTPPropExchangeLong(pPX, "DropDownItemCount", &nItems, 12);
        // A stored count below 1 would open the list without items.
        SetDropDownItemCount(nItems);
    }
    if (pPX->m_nSchema >= kSchemaEditStyle)
    {
        LONG nStyle = (LONG)m_dwEditStyle;
        XTPPropExchangeLong(pPX, "EditStyle", &nStyle, 0);
        m_dwEditStyle = (DWORD)nStyle;
    }
    if (CXTPControlComboBoxList* pList = GetComboList())
        pList->DoPropExchange(pPX);
    // The exchange wrote the members directly. The setters now apply them: the first creates or
    // removes the edit to match m_bDropDown.
    if (pPX->IsLoading())
    {
        SetDropDown(m_bDropDown);
        SetShellAutoCompleteFlags(m_dwShellAutoCompleteFlags);
    }
}

void CXTPControlComboBox::DrawEditText(CDC* pDC, CRect rcText, COLORREF /*clrText*/)
{
    const BOOL bEnabled = GetEnabled();
    // The highlight marks the focus only where there is no edit; an edit window paints its own
    // text, so only the icon is drawn for it below.
    if (!GetEditHwnd() && bEnabled && m_bFocused)
        pDC->FillSolidRect(CRect(rcText.left - 1, rcText.top + 1, rcText.right - 1, rcText.bottom - 1),
                           ::GetSysColor(COLOR_HIGHLIGHT));
    DrawEditIcon(pDC, rcText);
    if (GetEditHwnd())
        return;
    CString strText = GetListBoxText();
    COLORREF clr = ::GetSysColor(!bEnabled ? COLOR_GRAYTEXT : m_bFocused ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
    // The hint shows in grey only while the control is enabled, has no text and is without the
    // focus.
    if (strText.IsEmpty() && !GetEditHint().IsEmpty() && bEnabled && !m_bFocused)
    {
        strText = GetEditHint();
        clr = ::GetSysColor(COLOR_GRAYTEXT);
    }
    CXTPPaintManager* pPaintManager = GetPaintManager();
    CXTPFontDC font(pDC, pPaintManager ? pPaintManager->GetControlFont(this) : nullptr);
    pDC->SetTextColor(clr);
    pDC->SetBkMode(TRANSPARENT);
    pDC->DrawText(strText, rcText, DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void CXTPControlComboBox::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    CXTPControlComboBoxList* pList = GetComboList();
    CXTPPaintManager* pPaintManager = GetPaintManager();
    // An empty list box can ask for its focus mark with item -1, which has no text or icon to
    // draw.
    if (!lpDrawItemStruct || !pList || !pPaintManager || (int)lpDrawItemStruct->itemID < 0)
        return;
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    CRect rc(lpDrawItemStruct->rcItem);
    const BOOL bSelected = (lpDrawItemStruct->itemState & ODS_SELECTED) != 0;
    if (bSelected)
        pPaintManager->DrawControlFace(pDC, rc, TRUE, FALSE, TRUE, FALSE, FALSE, xtpBarTypePopup, xtpBarPopup);
    else
        pDC->FillSolidRect(rc, pPaintManager->GetColor(COLOR_WINDOW));
    pDC->SetTextColor(
        pPaintManager->GetStateTextColor(bSelected, FALSE, TRUE, FALSE, FALSE, xtpBarTypePopup, xtpBarPopup));
    if (pList->GetListIconId() > 0)
    {
        // The icons of the items follow one another: with a list icon id of 100, item 3 uses icon
        // 103. An id without an image leaves the text at the left edge.
        const UINT nIcon = (UINT)(pList->GetListIconId() + (int)lpDrawItemStruct->itemID);
        if (CXTPImageManagerIcon* pIcon = pList->GetImageManager()->GetImage(nIcon, 0))
        {
            const CPoint pt(rc.left + 2, rc.CenterPoint().y - pIcon->GetHeight() / 2);
            pIcon->Draw(pDC, pt, bSelected ? pIcon->GetHotIcon() : pIcon->GetIcon());
            // The text moves right past the icon: in a row starting at 0, a 16-pixel icon is drawn
            // at 2 and the text begins at 16 + 4 + 3 = 23.
            rc.left += pIcon->GetWidth() + 4;
        }
    }
    CString strText;
    pList->GetText((int)lpDrawItemStruct->itemID, strText);
    CXTPFontDC font(pDC, pPaintManager->GetControlFont(this));
    pDC->SetBkMode(TRANSPARENT);
    rc.left += 3;
    pDC->DrawText(strText, rc, DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

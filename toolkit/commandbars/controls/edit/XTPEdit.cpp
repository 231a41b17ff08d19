/*
 * Runs a rich-edit or plain edit window for a control on a bar. XTPRichEditModule settles which
 * library is used, and CreateEdit and ApplyCharFormat both follow its answer. Once the window
 * exists, WindowProc reports focus changes and destruction to the owner, while OnChildNotify
 * reports text changes. Mouse positions pass through MapToBar before they reach the bar. A right
 * click outside customise mode focuses the control, then ShowContextMenu enables and runs its
 * items through the same two command methods. The owner is held as a plain pointer, so it must
 * outlive the window or be cleared first.
 */
#include "toolkit/commandbars/controls/edit/XTPEdit.h"

#include "toolkit/commandbars/bars/XTPCommandBar.h"
#include "toolkit/commandbars/bars/XTPCommandBars.h"
#include "toolkit/commandbars/controls/XTPControl.h"
#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/commandbars/paintmanager/XTPPaintManager.h"
#include "toolkit/commandbars/popups/XTPPopupBar.h"

#include <cstring>

namespace
{

XTP_RICHEDIT_MODULE& RichEditModuleSlot()
{
    static XTP_RICHEDIT_MODULE module;
    return module;
}

// Kept apart from the module handle so that a search that found neither library is remembered too
// and not repeated on each call.
BOOL& RichEditModuleLoaded()
{
    static BOOL bLoaded = FALSE;
    return bLoaded;
}

} // namespace

const XTP_RICHEDIT_MODULE& XTPRichEditModule()
{
    XTP_RICHEDIT_MODULE& module = RichEditModuleSlot();
    if (!RichEditModuleLoaded())
    {
        RichEditModuleLoaded() = TRUE;
        module.hModule = ::LoadLibraryA("RICHED20.DLL");
        if (module.hModule)
        {
            module.strClassName = RICHEDIT_CLASSA;
            module.bIsVersion2 = TRUE;
        }
        else
        {
            module.hModule = ::LoadLibraryA("RICHED32.DLL");
            // The class name is set even when this load fails too, so callers must test hModule,
            // not strClassName, to learn whether rich edit is available.
            module.strClassName = "RICHEDIT";
            module.bIsVersion2 = FALSE;
        }
    }
    return module;
}

void XTPRichEditModuleReload()
{
    XTP_RICHEDIT_MODULE& module = RichEditModuleSlot();
    if (module.hModule)
        ::FreeLibrary(module.hModule);
    // The static object is reset in place: references handed out earlier stay valid but read as
    // empty until XTPRichEditModule searches again.
    module = XTP_RICHEDIT_MODULE();
    RichEditModuleLoaded() = FALSE;
}

CXTPEdit::CXTPEdit() = default;

// Destroying the window here, while this class's WindowProc is still in force, lets WM_DESTROY
// hand the last text to the owner. In a base destructor the override would no longer be reached.
CXTPEdit::~CXTPEdit()
{
    if (m_hWnd)
        DestroyWindow();
}

BOOL CXTPEdit::CreateEdit(DWORD dwStyle, CWnd* pParentWnd)
{
    const XTP_RICHEDIT_MODULE& module = XTPRichEditModule();
    if (module.hModule)
    {
        // The class name is registered by the loaded library, so the module lookup has to come
        // before this call.
        if (!CWnd::CreateEx(0, module.strClassName, "", dwStyle, CRect(0, 0, 0, 0), pParentWnd, 0))
            return FALSE;
        // A rich edit sends no EN_CHANGE until its event mask asks for it; without this
        // OnChildNotify would never report a change.
        SendMessage(EM_SETEVENTMASK, 0, ENM_CHANGE);
        // The text mode can only be changed while the control is empty, so it is set straight
        // after creation.
        SendMessage(EM_SETTEXTMODE, TM_PLAINTEXT | TM_SINGLELEVELUNDO);
        return TRUE;
    }
    return CEdit::Create(dwStyle, CRect(0, 0, 0, 0), pParentWnd, 0);
}

void CXTPEdit::ApplyCharFormat()
{
    if (!m_hWnd || !m_pOwner || !XTPRichEditModule().hModule)
        return;
    // Zeroed first, so fields the owner leaves alone reach the window as 0. The size is filled in
    // below and need not come from the owner.
    CHARFORMAT2A format = {};
    m_pOwner->GetCharFormat(&format);
    if (XTPRichEditModule().bIsVersion2)
    {
        format.cbSize = sizeof(CHARFORMAT2A);
        SendMessage(EM_SETCHARFORMAT, SCF_ALL, (LPARAM)&format);
    }
    else
    {
        // The older library knows only the shorter structure, which is the leading part of the
        // newer one. cbSize tells the window which form it received, so it must match the copy.
        CHARFORMATA first = {};
        std::memcpy(&first, &format, sizeof(CHARFORMATA));
        first.cbSize = sizeof(CHARFORMATA);
        SendMessage(EM_SETCHARFORMAT, SCF_ALL, (LPARAM)&first);
    }
    SendMessage(EM_SETBKGNDCOLOR, 0, (LPARAM)format.crBackColor);
}

// The owner still hears of the clearing, but with bByUser FALSE. The flag is dropped before the
// second call, so the final text counts as a user change if the window has the focus.
void CXTPEdit::SetTextSilently(LPCTSTR lpszText)
{
    m_bSilentSetText = TRUE;
    SetWindowText("");
    m_bSilentSetText = FALSE;
    SetWindowText(lpszText);
}

BOOL CXTPEdit::ForwardKey(UINT nChar, LPARAM lParam)
{
    const BOOL bCtrl = ::GetKeyState(VK_CONTROL) < 0;
    // The range VK_PRIOR to VK_DELETE is 0x21 to 0x2E and so includes End, Home and the arrows.
    // Left (0x25) is taken with or without Ctrl; V is taken only with Ctrl, and Ctrl+A is refused.
    const BOOL bTaken = nChar == VK_BACK || (nChar >= VK_PRIOR && nChar <= VK_DELETE) ||
                        (bCtrl && (nChar == 'C' || nChar == 'V' || nChar == 'X' || nChar == 'Z'));
    if (!bTaken || !m_hWnd)
        return FALSE;
    MSG msg = {};
    msg.hwnd = m_hWnd;
    msg.message = WM_KEYDOWN;
    msg.wParam = nChar;
    msg.lParam = lParam;
    ::GetCursorPos(&msg.pt);
    msg.time = ::GetMessageTime();
    // A message consumed by pre-translation must not be dispatched as well, or the key would act
    // twice. Either way the key counts as taken.
    if (!PreTranslateMessage(&msg))
    {
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
    return TRUE;
}

BOOL CXTPEdit::IsEditCommandEnabled(UINT nID) const
{
    if (!m_hWnd)
        return FALSE;
    int nStart = 0, nEnd = 0;
    GetSel(nStart, nEnd);
    const BOOL bSelection = nStart != nEnd;
    const BOOL bWritable = (GetStyle() & ES_READONLY) == 0 && IsWindowEnabled();
    switch (nID)
    {
    case ID_EDIT_COPY:
        return bSelection;
    case ID_EDIT_CUT:
        return bSelection && bWritable;
    case ID_EDIT_PASTE:
        return bWritable && ::IsClipboardFormatAvailable(CF_TEXT);
    default:
        return FALSE;
    }
}

BOOL CXTPEdit::ExecuteEditCommand(UINT nID)
{
    switch (nID)
    {
    case ID_EDIT_CUT:
        SendMessage(WM_CUT);
        return TRUE;
    case ID_EDIT_COPY:
        SendMessage(WM_COPY);
        return TRUE;
    case ID_EDIT_PASTE:
        SendMessage(WM_PASTE);
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CXTPEdit::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // A zero lParam marks a menu or accelerator command; notifications from child controls carry a
    // window handle and go to the base class.
    if (lParam == 0 && ExecuteEditCommand(LOWORD(wParam)))
        return TRUE;
    return CEdit::OnCommand(wParam, lParam);
}

BOOL CXTPEdit::ShowContextMenu(CXTPControl* pControl, CPoint point)
{
    CXTPCommandBar* pBar = pControl ? pControl->GetParent() : nullptr;
    CXTPCommandBars* pCommandBars = pBar ? pBar->GetCommandBars() : nullptr;
    if (!pCommandBars || !m_hWnd)
        return FALSE;

    // The select-all the focus change posted comes first, so the commands see the selection.
    MSG msg;
    if (::PeekMessage(&msg, m_hWnd, EM_SETSEL, EM_SETSEL, PM_REMOVE))
        ::DispatchMessage(&msg);

    CXTPPopupBar* pPopup = CXTPPopupBar::CreatePopupBar(pCommandBars);
    struct
    {
        UINT nID;
        LPCTSTR lpszCaption;
    } const items[] = {{ID_EDIT_CUT, "Cu&t"}, {ID_EDIT_COPY, "&Copy"}, {ID_EDIT_PASTE, "&Paste"}};
    for (const auto& item : items)
    {
        CXTPControl* pItem = pPopup->GetControls()->AddNew(xtpControlButton, (int)item.nID);
        pItem->SetCaption(item.lpszCaption);
        pItem->SetFlags(pItem->GetFlags() | xtpFlagManualUpdate);
        pItem->SetEnabled(IsEditCommandEnabled(item.nID));
    }
    // The popup runs a modal loop in which this window, and the object with it, may go away. The
    // handle is kept in a local so the check afterwards touches no member.
    const HWND hWnd = m_hWnd;
    const int nCommand =
        CXTPCommandBars::TrackPopupMenu(pPopup, TPM_RETURNCMD | TPM_NONOTIFY, point.x, point.y, pBar->GetSite());
    pPopup->InternalRelease();
    if (!::IsWindow(hWnd))
        return TRUE;
    // The state is tested again because the selection or the clipboard may have changed while the
    // popup was open. A dismissed popup gives 0 and runs nothing.
    if (nCommand > 0 && IsEditCommandEnabled((UINT)nCommand))
        ExecuteEditCommand((UINT)nCommand);
    UpdateWindow();
    return TRUE;
}

// With the edit's client origin at (40, 3) in the bar, a click at (5, 2) becomes (45, 5). Without
// a bar window the point comes back unchanged.
CPoint CXTPEdit::MapToBar(LPARAM lParam) const
{
    CPoint pt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    CXTPControl* pControl = m_pOwner ? m_pOwner->GetEditOwnerControl() : nullptr;
    CXTPCommandBar* pBar = pControl ? pControl->GetParent() : nullptr;
    if (pBar && pBar->GetSafeHwnd())
        ::MapWindowPoints(m_hWnd, pBar->GetSafeHwnd(), &pt, 1);
    return pt;
}

BOOL CXTPEdit::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_COMMAND && HIWORD(wParam) == EN_CHANGE && m_pOwner)
    {
        m_pOwner->OnEditTextChanged(!m_bSilentSetText && ::GetFocus() == m_hWnd);
        // TRUE marks the reflected notice as handled, so the parent does not process it further.
        return TRUE;
    }
    return CEdit::OnChildNotify(message, wParam, lParam, pResult);
}

LRESULT CXTPEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_IME_STARTCOMPOSITION:
        m_bImeComposing = TRUE;
        break;
    case WM_IME_ENDCOMPOSITION:
        m_bImeComposing = FALSE;
        break;
    case WM_XTP_QUERYHOSTED:
        return 1;
    case WM_PAINT:
        if (m_bInRibbonCaption)
        {
            // The normal painting has to finish first: GDI drawing leaves alpha at zero, which
            // would show as transparent on glass, so the opaque alpha is laid over the finished
            // pixels.
            const LRESULT lResult = CEdit::WindowProc(message, wParam, lParam);
            CXTPControl* pControl = m_pOwner ? m_pOwner->GetEditOwnerControl() : nullptr;
            if (CXTPPaintManager* pPaintManager = pControl ? pControl->GetPaintManager() : nullptr)
            {
                CClientDC dc(this);
                CRect rcClient;
                GetClientRect(&rcClient);
                pPaintManager->SetOpaqueAlpha(&dc, rcClient);
            }
            return lResult;
        }
        break;
    default:
        break;
    }
    if (!m_pOwner)
    {
        // This early return bypasses the WM_KILLFOCUS case below, so the composition flag is
        // cleared here as well.
        if (message == WM_KILLFOCUS)
            m_bImeComposing = FALSE;
        return CEdit::WindowProc(message, wParam, lParam);
    }

    CXTPControl* pControl = m_pOwner->GetEditOwnerControl();
    switch (message)
    {
    case WM_SETFOCUS:
    {
        // The owner learns of the focus before the edit handles it, and the window is checked
        // afterwards in case it was destroyed meanwhile.
        m_pOwner->OnEditSetFocus(CWnd::FromHandle((HWND)wParam));
        const LRESULT lResult = CEdit::WindowProc(message, wParam, lParam);
        if (m_hWnd)
        {
            SendMessage(EM_SETSEL, 0, 0);
            SendMessage(EM_SCROLLCARET);
            // The whole text is selected once the click that focused the window settled.
            PostMessage(EM_SETSEL, 0, -1);
        }
        return lResult;
    }
    case WM_KILLFOCUS:
    {
        m_bImeComposing = FALSE;
        // The reverse of gaining focus: the edit finishes its own handling before the owner
        // reacts.
        const LRESULT lResult = CEdit::WindowProc(message, wParam, lParam);
        m_pOwner->OnEditKillFocus();
        return lResult;
    }
    case WM_KEYDOWN:
        if (wParam == VK_RETURN && m_pOwner->IsEditOwnerFocused() && pControl)
        {
            pControl->OnExecute();
            return 0;
        }
        break;
    case WM_LBUTTONDOWN:
        if (pControl && pControl->IsCustomizeMode())
        {
            pControl->OnClick(FALSE, MapToBar(lParam));
            return 0;
        }
        break;
    case WM_RBUTTONDOWN:
        if (pControl && pControl->IsCustomizeMode())
        {
            if (CXTPCommandBar* pBar = pControl->GetParent())
            {
                const CPoint pt = MapToBar(lParam);
                pBar->SendMessage(WM_RBUTTONDOWN, wParam, MAKELPARAM(pt.x, pt.y));
            }
            return 0;
        }
        if (pControl)
        {
            // Gaining the focus posts the select-all that ShowContextMenu then pulls from the
            // queue, so focusing must come before the popup.
            pControl->SetFocused(TRUE);
            CPoint ptScreen(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
            ClientToScreen(&ptScreen);
            if (ShowContextMenu(pControl, ptScreen))
                return 0;
        }
        break;
    case WM_MOUSEMOVE:
    {
        const LRESULT lResult = CEdit::WindowProc(message, wParam, lParam);
        if (CXTPCommandBar* pBar = pControl ? pControl->GetParent() : nullptr)
            pBar->OnTrackMouseMove(MapToBar(lParam));
        return lResult;
    }
    case WM_DESTROY:
    {
        // The text can only be read while the window still exists, so it is passed on before the
        // base class handles the destruction.
        CString strText;
        GetWindowText(strText);
        m_pOwner->OnEditDestroyed(strText);
        break;
    }
    default:
        break;
    }
    return CEdit::WindowProc(message, wParam, lParam);
}

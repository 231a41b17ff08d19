/*
 * Subclasses a parent window, works out which child control a message concerns and sends that
 * message on to the control in a record. The control's answer travels back through the same record
 * and the send's return value. Messages that lead to no live control take the base class's path.
 */
#include "app/server/MessageReflector.h"

CMessageReflector* CMessageReflector::Install(HWND hWndParent)
{
    if (!IsWindow(hWndParent))
        return nullptr;
    // An installed reflector answers this query with its own address, so a second Install on the
    // same parent returns the first object instead of stacking another.
    if (const LRESULT existing = SendMessage(hWndParent, SubclassReflectorQueryMessage(), 0, 0))
        return reinterpret_cast<CMessageReflector*>(existing);
    auto* reflector = new CMessageReflector;
    if (!reflector->SubclassWindow(hWndParent, FALSE))
    {
        // The object never got a window, so no final message can be relied on to delete it.
        delete reflector;
        return nullptr;
    }
    return reflector;
}

HWND CMessageReflector::FindControl(UINT message, WPARAM wParam, LPARAM lParam) const
{
    const HWND hWndParent = m_pCurrentMsg ? m_pCurrentMsg->hwnd : m_hWnd;
    switch (message)
    {
    case WM_COMMAND:
        // Menu and accelerator commands carry no control handle in lParam, so they are not
        // reflected.
        return lParam ? reinterpret_cast<HWND>(lParam) : nullptr;
    case WM_NOTIFY:
        return lParam ? reinterpret_cast<const NMHDR*>(lParam)->hwndFrom : nullptr;
    case WM_DRAWITEM:
        // A wParam of 0 marks a menu's item, whose hwndItem is a menu handle and not a window.
        return wParam && lParam ? reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->hwndItem : nullptr;
    case WM_MEASUREITEM:
        return wParam && lParam ? GetDlgItem(hWndParent, int(reinterpret_cast<const MEASUREITEMSTRUCT*>(lParam)->CtlID))
                                : nullptr;
    case WM_DELETEITEM:
        return wParam && lParam ? GetDlgItem(hWndParent, int(reinterpret_cast<const DELETEITEMSTRUCT*>(lParam)->CtlID))
                                : nullptr;
    case WM_COMPAREITEM:
        return wParam && lParam ? GetDlgItem(hWndParent, int(reinterpret_cast<const COMPAREITEMSTRUCT*>(lParam)->CtlID))
                                : nullptr;
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_HSCROLL:
    case WM_VSCROLL:
        return reinterpret_cast<HWND>(lParam);
    case WM_PARENTNOTIFY:
        if (LOWORD(wParam) == WM_CREATE || LOWORD(wParam) == WM_DESTROY)
            return reinterpret_cast<HWND>(lParam);
        return GetDlgItem(hWndParent, HIWORD(wParam));
    default:
        // The WM_CTLCOLOR messages have consecutive numbers, so one range test covers them, and
        // lParam holds the control's handle.
        if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC)
            return reinterpret_cast<HWND>(lParam);
        return nullptr;
    }
}

BOOL CMessageReflector::WindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == SubclassReflectorQueryMessage())
    {
        *pResult = reinterpret_cast<LRESULT>(this);
        return TRUE;
    }
    const HWND hWndControl = FindControl(message, wParam, lParam);
    if (!hWndControl || !IsWindow(hWndControl))
        return CSubclassWnd::WindowProc(message, wParam, lParam, pResult);
    // The number is moved up by 0x2000 to tell it from a direct message: WM_COMMAND, 0x0111,
    // arrives as 0x2111. The record lives on this stack, which works because SendMessage returns
    // after the control is done with it.
    SubclassReflectRecord record = {(message + 0x2000) & 0xFFFF, wParam, lParam, FALSE};
    *pResult = SendMessage(hWndControl, SubclassReflectMessage(), 0, reinterpret_cast<LPARAM>(&record));
    return record.handled;
}

void CMessageReflector::OnFinalMessage()
{
    // Matches the new in Install; nothing may touch the object after this.
    delete this;
}

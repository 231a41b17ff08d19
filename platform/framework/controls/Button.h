// CButton: the framework's object for a "Button" control.
#pragma once
#include "platform/win/ButtonApi.h"
#include "platform/framework/windows/Wnd.h"
#include "platform/resources/WinRes.h"

// Queries and changes go straight to the window in m_hWnd as BM_ messages, except the style query,
// which masks the window's own style. The class adds no fields, so the window must exist before
// these members are used. The image setters hand back the previous image, whose handle is then the
// caller's to deal with.
class CButton : public CWnd
{
    DECLARE_DYNAMIC(CButton)

public:
    CButton() = default;
    ~CButton() override;

    virtual BOOL Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    UINT GetState() const { return UINT(::SendMessage(m_hWnd, BM_GETSTATE, 0, 0)); }
    void SetState(BOOL bHighlight) { ::SendMessage(m_hWnd, BM_SETSTATE, bHighlight, 0); }
    int GetCheck() const { return int(::SendMessage(m_hWnd, BM_GETCHECK, 0, 0)); }
    void SetCheck(int nCheck) { ::SendMessage(m_hWnd, BM_SETCHECK, WPARAM(nCheck), 0); }
    // The BS_ styles sit in the low 16 bits; the mask drops WS_ bits such as WS_VISIBLE.
    UINT GetButtonStyle() const { return UINT(GetStyle() & 0xFFFF); }
    void SetButtonStyle(UINT nStyle, BOOL bRedraw = TRUE) { ::SendMessage(m_hWnd, BM_SETSTYLE, nStyle, bRedraw); }
    HBITMAP SetBitmap(HBITMAP hBitmap)
    {
        return HBITMAP(::SendMessage(m_hWnd, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(hBitmap)));
    }
    HBITMAP GetBitmap() const { return HBITMAP(::SendMessage(m_hWnd, BM_GETIMAGE, IMAGE_BITMAP, 0)); }
    HICON SetIcon(HICON hIcon)
    {
        return HICON(::SendMessage(m_hWnd, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(hIcon)));
    }
    HICON GetIcon() const { return HICON(::SendMessage(m_hWnd, BM_GETIMAGE, IMAGE_ICON, 0)); }
    // Synchronous: the parent has handled the resulting BN_CLICKED by the time this returns.
    void Click() { ::SendMessage(m_hWnd, BM_CLICK, 0, 0); }
};

// CStatic: the framework's object for a "Static" control.
#pragma once
#include "platform/controls/standard/StaticApi.h"
#include "platform/framework/windows/Wnd.h"
#include "platform/resources/WinRes.h"

class CStatic : public CWnd
{
    DECLARE_DYNAMIC(CStatic)

public:
    CStatic() = default;
    ~CStatic() override;

    // The default id 0xffff suits labels that no code looks up; give a distinct id to a control
    // that must be found by id.
    virtual BOOL Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID = 0xffff);

    // Returns the bitmap shown before, or null. The control does not delete the replaced bitmap,
    // so the caller must still see to it.
    HBITMAP SetBitmap(HBITMAP hBitmap)
    {
        return HBITMAP(::SendMessage(m_hWnd, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(hBitmap)));
    }
    HBITMAP GetBitmap() const { return HBITMAP(::SendMessage(m_hWnd, STM_GETIMAGE, IMAGE_BITMAP, 0)); }
    HICON SetIcon(HICON hIcon) { return HICON(::SendMessage(m_hWnd, STM_SETICON, reinterpret_cast<WPARAM>(hIcon), 0)); }
    HICON GetIcon() const { return HICON(::SendMessage(m_hWnd, STM_GETICON, 0, 0)); }
};

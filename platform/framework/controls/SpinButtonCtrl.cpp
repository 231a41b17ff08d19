/*
 * Creates the up-down window and splits its packed range.
 */
#include "platform/framework/controls/SpinButtonCtrl.h"

IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)

BOOL CSpinButtonCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(UPDOWN_CLASS, nullptr, dwStyle, rect, pParentWnd, nID);
}

void CSpinButtonCtrl::GetRange(int& lower, int& upper) const
{
    const DWORD range = GetRange();
    // The short casts restore the sign: a high word of 0xFFF6 becomes -10, not 65526.
    lower = (short)HIWORD(range);
    upper = (short)LOWORD(range);
}

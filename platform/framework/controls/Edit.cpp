/*
 * Creates the edit window and wraps the EM_ messages whose arguments or replies need packing or
 * unpacking.
 */
#include "platform/framework/controls/Edit.h"

IMPLEMENT_DYNAMIC(CEdit, CWnd)

BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("Edit", nullptr, dwStyle, rect, pParentWnd, nID);
}

void CEdit::GetSel(int& nStartChar, int& nEndChar) const
{
    // Full DWORDs are passed because the message's return value has just 16 bits for each end.
    DWORD start = 0, end = 0;
    ::SendMessage(m_hWnd, EM_GETSEL, (WPARAM)&start, (LPARAM)&end);
    nStartChar = (int)start;
    nEndChar = (int)end;
}

int CEdit::GetLine(int nIndex, LPTSTR lpszBuffer, int nMaxLength) const
{
    // EM_GETLINE reads the buffer's capacity from its first WORD, so there must be room for those
    // two bytes.
    if (!lpszBuffer || nMaxLength < (int)sizeof(WORD))
        return 0;
    *(LPWORD)lpszBuffer = (WORD)nMaxLength;
    return (int)::SendMessage(m_hWnd, EM_GETLINE, nIndex, (LPARAM)lpszBuffer);
}

void CEdit::SetSel(int nStartChar, int nEndChar, BOOL bNoScroll)
{
    ::SendMessage(m_hWnd, EM_SETSEL, nStartChar, nEndChar);
    if (!bNoScroll)
        ::SendMessage(m_hWnd, EM_SCROLLCARET, 0, 0);
}

CPoint CEdit::PosFromChar(UINT nChar) const
{
    const DWORD pos = (DWORD)::SendMessage(m_hWnd, EM_POSFROMCHAR, nChar, 0);
    // The casts to short keep the sign: 0xFFF0 becomes -16, a character scrolled out of view.
    return CPoint((short)LOWORD(pos), (short)HIWORD(pos));
}

// Keyboard tips: the tip windows, the manager's list of them (made, lettered, placed, typed into,
// destroyed) and the bar's side (which tips it makes, what a typed tip does).
#include "toolkit/commandbars/bars/XTPCommandBarKeyboardTip.h"

#include "toolkit/commandbars/bars/XTPCommandBar.h"
#include "toolkit/commandbars/bars/XTPCommandBars.h"
#include "toolkit/commandbars/bars/XTPToolBar.h"
#include "toolkit/commandbars/controls/XTPControl.h"
#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/commandbars/paintmanager/XTPPaintManager.h"
#include "toolkit/common/drawing/XTPBufferDC.h"
#include "toolkit/common/drawing/XTPDrawHelpers.h"

#include <vector>

namespace
{

// Runs keyboard tips from their creation to the key that picks one. ShowKeyboardTips has the bar
// create its tips, then letters them, and opens windows last because a tip's size depends on its
// final text. OnKeyboardTipKey narrows the list one typed character at a time and hands a
// completed tip to the bar's OnKeyboardTip, which takes the tips down before activating the
// target. The manager's tip list, its tips bar, the level and the typed count are one shared
// state. HideKeyboardTips resets them together and deletes the tips, so a tip pointer must not be
// used after that call.
TCHAR FoldCase(TCHAR ch)
{
    return (ch >= 'a' && ch <= 'z') ? (TCHAR)(ch - 'a' + 'A') : ch;
}

// Plain Latin letters and digits only; a caption without any of them and without a marked letter
// yields no tip letter.
BOOL IsTipLetter(TCHAR ch)
{
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9');
}

// The position of the marked letter of a caption ("&&" marks nothing), else of its first letter;
// -1 when it has none.
int TipLetterIndex(const CString& strCaption)
{
    // Stops one short of the end so that i + 1 stays valid, which also means a trailing '&' marks
    // nothing. In "Save && &Exit" the pair at 5 and 6 is skipped and the '&' at 8 returns 9, the
    // 'E'.
    for (int i = 0; i + 1 < strCaption.GetLength(); ++i)
    {
        if (strCaption[i] != '&')
            continue;
        if (strCaption[i + 1] != '&')
            return i + 1;
        // Steps over the second '&' of a pair, which would otherwise be taken as the mark of the
        // character after it.
        ++i;
    }
    for (int i = 0; i < strCaption.GetLength(); ++i)
    {
        if (IsTipLetter(strCaption[i]))
            return i;
    }
    return -1;
}

// The letters a caption offers as a tip's second letter, best first: the first letters of the
// words after the first letter's word, then the caption's other letters in order.
std::vector<TCHAR> SecondLetterCandidates(const CString& strCaption, int nFirst)
{
    std::vector<TCHAR> arrLetters;
    // nFirst must be a valid index, as i - 1 is read from the first round on. For "Save As" with
    // nFirst 0 this pass gives A, and the next one A, V, E, A, S; the repeats do no harm, since a
    // letter refused once is refused again.
    for (int i = nFirst + 1; i < strCaption.GetLength(); ++i)
    {
        if (strCaption[i - 1] == ' ' && IsTipLetter(strCaption[i]))
            arrLetters.push_back(FoldCase(strCaption[i]));
    }
    for (int i = nFirst + 1; i < strCaption.GetLength(); ++i)
    {
        if (IsTipLetter(strCaption[i]))
            arrLetters.push_back(FoldCase(strCaption[i]));
    }
    // Digits come last, for captions whose own letters are all taken.
    for (TCHAR ch = '1'; ch <= '9'; ++ch)
        arrLetters.push_back(ch);
    return arrLetters;
}

// The state of a tip whose letters no longer begin with what was typed.
constexpr int kTipTypedPast = 1;

// The window class is registered on the first call and its name kept for later ones. It has no
// background brush, as WM_PAINT draws the whole tip.
const CString& KeyboardTipClass()
{
    static const CString strClass = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW));
    return strClass;
}

} // namespace

// ---- the tip window ---------------------------------------------------------------------------

CXTPCommandBarKeyboardTip::CXTPCommandBarKeyboardTip(CXTPCommandBars* pCommandBars, CCmdTarget* pTarget,
                                                     LPCTSTR lpszCaption, CPoint pt, DWORD dwAlign, BOOL bEnabled)
    : m_strCaption(lpszCaption), m_pTarget(pTarget), m_pt(pt), m_bEnabled(bEnabled), m_pCommandBars(pCommandBars),
      m_dwAlign(dwAlign)
{
}

// Applies the alignment to the anchor, then pushes the result back onto the monitor. A 20 by 18
// tip centred both ways on (100, 50) starts at (90, 41).
CRect CXTPCommandBarKeyboardTip::CalcTipRect(CSize sz) const
{
    CPoint pt = m_pt;
    if (m_dwAlign & DT_CENTER)
        pt.x -= sz.cx / 2;
    else if (m_dwAlign & DT_RIGHT)
        pt.x -= sz.cx;
    if (m_dwAlign & DT_VCENTER)
        pt.y -= sz.cy / 2;
    else if (m_dwAlign & DT_BOTTOM)
        pt.y -= sz.cy;
    CRect rc(pt, sz);

    MONITORINFO mi = {};
    mi.cbSize = sizeof(mi);
    ::GetMonitorInfo(::MonitorFromRect(&rc, MONITOR_DEFAULTTONEAREST), &mi);
    const CRect rcScreen = mi.rcMonitor;
    // The right edge is corrected before the left, and the bottom before the top, so a tip larger
    // than the monitor ends up with its top-left corner on screen.
    if (rc.right > rcScreen.right)
        rc.OffsetRect(rcScreen.right - rc.right, 0);
    if (rc.left < rcScreen.left)
        rc.OffsetRect(rcScreen.left - rc.left, 0);
    if (rc.bottom > rcScreen.bottom)
        rc.OffsetRect(0, rcScreen.bottom - rc.bottom);
    if (rc.top < rcScreen.top)
        rc.OffsetRect(0, rcScreen.top - rc.top);
    return rc;
}

BOOL CXTPCommandBarKeyboardTip::CreateTipWindow(CWnd* pOwner, const CRect& rc)
{
    if (!CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, KeyboardTipClass(), m_strTip, WS_POPUP, rc, pOwner, 0))
        return FALSE;
    // The window is created hidden and shown here with SWP_NOACTIVATE, so the focus that
    // ShowKeyboardTips gave the bar stays there.
    SetWindowPos(&wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    return TRUE;
}

LRESULT CXTPCommandBarKeyboardTip::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_PAINT:
    {
        CPaintDC paintDC(this);
        CXTPBufferDC dc(paintDC);
        // A tip without a manager is drawn by the global paint manager.
        CXTPPaintManager* pPaintManager = m_pCommandBars ? m_pCommandBars->GetPaintManager() : XTPPaintManager();
        pPaintManager->DrawKeyboardTip(&dc, this, FALSE);
        return 0;
    }
    case WM_ERASEBKGND:
        return TRUE;
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    // Mouse input falls through to the window beneath, so a tip lying over a control does not
    // block it.
    case WM_NCHITTEST:
        return HTTRANSPARENT;
    default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
}

// ---- the manager's tips -----------------------------------------------------------------------

void CXTPCommandBars::AddKeyboardTip(CXTPCommandBarKeyboardTip* pTip)
{
    // The list takes ownership: the tip is deleted by HideKeyboardTips, or by
    // AssignKeyboardTipTexts when it gets no letter.
    if (pTip)
        m_keyboardTips.Add(pTip);
}

void CXTPCommandBars::AssignKeyboardTipTexts()
{
    // Letters from the caption; the explicit texts stay as they are.
    std::vector<BOOL> arrFromCaption;
    // The index moves on only when a tip stays, because a removal shifts the next tip into place
    // i.
    for (INT_PTR i = 0; i < m_keyboardTips.GetSize();)
    {
        CXTPCommandBarKeyboardTip* pTip = m_keyboardTips[i];
        if (!pTip->m_strTip.IsEmpty())
        {
            arrFromCaption.push_back(FALSE);
            ++i;
            continue;
        }
        const int nLetter = TipLetterIndex(pTip->m_strCaption);
        if (nLetter < 0)
        {
            // Nothing is pushed to arrFromCaption for a dropped tip, which keeps that array
            // parallel to m_keyboardTips.
            m_keyboardTips.RemoveAt(i);
            delete pTip;
            continue;
        }
        pTip->m_strTip = pTip->m_strPrefix + CString(FoldCase(pTip->m_strCaption[nLetter]));
        arrFromCaption.push_back(TRUE);
        ++i;
    }

    // Tips lettered from their captions that share their letter (after their prefix) with another
    // tip get a second one, the first their caption offers that no other tip uses.
    const INT_PTR nCount = m_keyboardTips.GetSize();
    std::vector<BOOL> arrShared(nCount, FALSE);
    for (INT_PTR i = 0; i < nCount; ++i)
    {
        const CString& strKey = m_keyboardTips[i]->m_strTip;
        for (INT_PTR j = 0; j < nCount && !arrShared[i]; ++j)
        {
            // The key is compared with the start of the other text, not the whole. "F" taken from
            // "File" therefore also clashes with an explicit "FX"; left alone, typing F could
            // complete "F" at once and "FX" would be out of reach.
            arrShared[i] = arrFromCaption[i] && j != i &&
                           m_keyboardTips[j]->m_strTip.Left(strKey.GetLength()).CompareNoCase(strKey) == 0;
        }
    }
    for (INT_PTR i = 0; i < nCount; ++i)
    {
        if (!arrShared[i])
            continue;
        CXTPCommandBarKeyboardTip* pTip = m_keyboardTips[i];
        const CString strFirst = pTip->m_strTip;
        for (TCHAR ch : SecondLetterCandidates(pTip->m_strCaption, TipLetterIndex(pTip->m_strCaption)))
        {
            const CString strTry = strFirst + CString(ch);
            BOOL bUsed = FALSE;
            // Compares with the texts as they stand now, including those lengthened earlier in
            // this loop. With "Save" and "Sample" the first becomes "SA", so the second finds A
            // taken and becomes "SM". A tip whose candidates are all taken keeps its single
            // letter.
            for (INT_PTR j = 0; j < nCount && !bUsed; ++j)
                bUsed = j != i && m_keyboardTips[j]->m_strTip.CompareNoCase(strTry) == 0;
            if (!bUsed)
            {
                pTip->m_strTip = strTry;
                break;
            }
        }
    }
}

void CXTPCommandBars::ShowKeyboardTips(CXTPCommandBar* pBar, int nLevel)
{
    if (!pBar || !m_pOptions->bShowKeyboardTips || !pBar->GetSafeHwnd())
        return;
    // Must come before the state below is set, since it clears the same fields.
    HideKeyboardTips();
    pBar->SetFocus();
    m_pKeyboardTipsBar = pBar;
    // The level is at least 1, because GetKeyboardTipsLevel uses 0 to say that a bar shows no
    // tips.
    m_nKeyboardTipsLevel = nLevel > 0 ? nLevel : 1;
    m_nKeyboardTipsTyped = 0;
    pBar->CreateKeyboardTips();
    AssignKeyboardTipTexts();

    CWnd* pOwner = pBar->GetTopLevelParent();
    CClientDC dc(pBar);
    CXTPFontDC font(&dc, GetPaintManager()->GetStatusFont());
    for (INT_PTR i = 0; i < m_keyboardTips.GetSize(); ++i)
    {
        // A tip made not visible gets no window, but its letters still reach its target.
        CXTPCommandBarKeyboardTip* pTip = m_keyboardTips[i];
        if (!pTip->m_bVisible)
            continue;
        const CSize szText = dc.GetTextExtent(pTip->m_strTip);
        // The width is never less than the height, so a single letter sits in a square or wider
        // box: text of 7 by 13 gives 15 by 15, text of 16 by 13 gives 22 by 15.
        const CSize sz(std::max(szText.cx + 6, szText.cy + 2), szText.cy + 2);
        pTip->CreateTipWindow(pOwner, pTip->CalcTipRect(sz));
    }
}

void CXTPCommandBars::HideKeyboardTips()
{
    // The state goes first: a window that goes may bring a caller back here.
    CArray<CXTPCommandBarKeyboardTip*, CXTPCommandBarKeyboardTip*> arrTips;
    // Working on a copy lets a nested call find an empty list, so no tip is deleted twice.
    arrTips.Copy(m_keyboardTips);
    m_keyboardTips.RemoveAll();
    m_pKeyboardTipsBar = nullptr;
    m_nKeyboardTipsLevel = 0;
    m_nKeyboardTipsTyped = 0;
    for (INT_PTR i = 0; i < arrTips.GetSize(); ++i)
    {
        // A tip made not visible has no window to destroy.
        if (arrTips[i]->GetSafeHwnd())
            arrTips[i]->DestroyWindow();
        delete arrTips[i];
    }
}

int CXTPCommandBars::GetKeyboardTipsLevel(const CXTPCommandBar* pBar) const
{
    return pBar && pBar == m_pKeyboardTipsBar ? m_nKeyboardTipsLevel : 0;
}

void CXTPCommandBars::OnKeyboardTipKey(UINT nVirtKey)
{
    const BOOL bQuiet = nVirtKey == VK_SHIFT || nVirtKey == VK_CONTROL;
    // Mode 2 maps the key to its unshifted character, or 0 when it has none; 0 skips the search
    // and counts as a miss.
    const TCHAR chTyped = FoldCase((TCHAR)::MapVirtualKey(nVirtKey, 2));
    CXTPCommandBarKeyboardTip* pFound = nullptr;
    for (INT_PTR i = 0; i < m_keyboardTips.GetSize() && !pFound && chTyped; ++i)
    {
        CXTPCommandBarKeyboardTip* pTip = m_keyboardTips[i];
        if (pTip->m_nState != kTipTypedPast && pTip->m_strTip.GetLength() > m_nKeyboardTipsTyped &&
            FoldCase(pTip->m_strTip[m_nKeyboardTipsTyped]) == chTyped)
            pFound = pTip;
    }
    // A miss leaves the typed count alone, so the user can try another key. Shift and Control miss
    // silently.
    if (!pFound)
    {
        if (!bQuiet)
            ::MessageBeep(0);
        return;
    }
    // This key completes the tip: "F" with nothing typed before, or "SA" after S. OnKeyboardTip
    // may delete the tips, so pFound and the list are not touched afterwards. A disabled tip beeps
    // and the tips stay up.
    if (pFound->m_strTip.GetLength() == m_nKeyboardTipsTyped + 1)
    {
        if (!pFound->m_bEnabled)
            ::MessageBeep(0);
        else if (m_pKeyboardTipsBar)
            m_pKeyboardTipsBar->OnKeyboardTip(pFound);
        return;
    }
    // The key was only a beginning. With "SA", "SE" and "O", typing S makes the count 1 and hides
    // "O"; the next key is then compared with the second letters.
    ++m_nKeyboardTipsTyped;
    const CString strTyped = pFound->m_strTip.Left(m_nKeyboardTipsTyped);
    for (INT_PTR i = 0; i < m_keyboardTips.GetSize(); ++i)
    {
        CXTPCommandBarKeyboardTip* pTip = m_keyboardTips[i];
        if (pTip->m_nState != kTipTypedPast && pTip->m_strTip.Left(m_nKeyboardTipsTyped).CompareNoCase(strTyped) != 0)
        {
            pTip->m_nState = kTipTypedPast;
            pTip->m_bVisible = FALSE;
            // Hidden, not destroyed; the window and the tip go together in HideKeyboardTips.
            if (pTip->GetSafeHwnd())
                pTip->ShowWindow(SW_HIDE);
        }
    }
}

// ---- the bar's tips ---------------------------------------------------------------------------

void CXTPCommandBar::CreateKeyboardTips()
{
    CXTPCommandBars* pCommandBars = GetCommandBars();
    if (!pCommandBars || !m_hWnd)
        return;
    for (int i = 0; i < GetControlCount(); ++i)
    {
        CXTPControl* pControl = GetControl(i);
        const CString strCaption = pControl->GetCaption();
        if (strCaption.IsEmpty() || !pControl->IsVisible() || (pControl->GetFlags() & xtpFlagSkipFocus) ||
            pControl->GetType() == xtpControlGallery)
            continue;
        CRect rc = pControl->GetRect();
        ClientToScreen(&rc);
        // Tips are placed in screen coordinates, near the control's lower left corner. A control
        // with left 40 and bottom 100 gives the anchor (52, 89), where the tip's top-left corner
        // goes.
        auto* pTip = new CXTPCommandBarKeyboardTip(pCommandBars, pControl, strCaption,
                                                   CPoint(rc.left + 12, rc.bottom - 11), 0, pControl->GetEnabled());
        const CString strKeyboardTip = pControl->GetKeyboardTip();
        // A text set here makes AssignKeyboardTipTexts leave the tip alone, even when another tip
        // begins with the same letter.
        if (!strKeyboardTip.IsEmpty())
            pTip->m_strTip = strKeyboardTip;
        pCommandBars->AddKeyboardTip(pTip);
    }
    // A bar opened from another one offers only its own controls; a bar without a parent also
    // offers the other visible tool bars as places to jump to.
    if (GetParentCommandBar())
        return;
    for (int i = 0; i < pCommandBars->GetCount(); ++i)
    {
        CXTPToolBar* pToolBar = pCommandBars->GetAt(i);
        if (pToolBar == this || !pToolBar->GetSafeHwnd() || !pToolBar->IsWindowVisible())
            continue;
        const CXTPWindowRect rcBar(pToolBar);
        if (rcBar.IsRectEmpty())
            continue;
        pCommandBars->AddKeyboardTip(new CXTPCommandBarKeyboardTip(pCommandBars, pToolBar, pToolBar->GetTitle(),
                                                                   rcBar.CenterPoint(), DT_CENTER | DT_VCENTER, TRUE));
    }
}

void CXTPCommandBar::OnKeyboardTip(CXTPCommandBarKeyboardTip* pTip)
{
    CXTPCommandBars* pCommandBars = GetCommandBars();
    if (!pCommandBars || !pTip)
        return;
    if (CXTPToolBar* pToolBar = DYNAMIC_DOWNCAST(CXTPToolBar, pTip->m_pTarget))
    {
        // pToolBar was read from the tip beforehand, because this call deletes the tip.
        pCommandBars->HideKeyboardTips();
        pCommandBars->ActivateToolBar(pToolBar, 0);
        return;
    }
    CXTPControl* pControl = DYNAMIC_DOWNCAST(CXTPControl, pTip->m_pTarget);
    if (!pControl)
        return;
    // The tips go first: the activation may open a popup or run a command that ends the tracking.
    pControl->InternalAddRef();
    pCommandBars->HideKeyboardTips();
    // Checked again, as the control may have been moved or hidden while the tip windows were
    // going; the reference taken above only keeps it alive.
    if (pControl->GetParent() == this && pControl->IsVisible())
    {
        SetSelected(pControl->GetIndex(), 2);
        pControl->OnKeyboardActivate();
    }
    pControl->InternalRelease();
}

void CXTPCommandBar::HideKeyboardTips()
{
    // Acts only when the tips belong to this bar, so a bar that is destroyed does not take down
    // another bar's tips.
    CXTPCommandBars* pCommandBars = GetCommandBars();
    if (pCommandBars && pCommandBars->GetKeyboardTipsBar() == this)
        pCommandBars->HideKeyboardTips();
}

int CXTPCommandBar::GetKeyboardTipsLevel() const
{
    CXTPCommandBars* pCommandBars = GetCommandBars();
    return pCommandBars ? pCommandBars->GetKeyboardTipsLevel(this) : 0;
}

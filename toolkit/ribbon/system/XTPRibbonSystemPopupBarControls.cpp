/*
 * Draws and sizes the controls on the ribbon's application menu and keeps the recent-file list up
 * to date. A bottom button looks at the class of its parent bar on each call and falls back to the
 * plain button elsewhere; captions and items report fixed or stored sizes instead of measuring
 * text. Before a layout the recent-file list removes the items it added earlier and puts new ones
 * directly behind itself, so its index and its id range tie the items to it. FormatCaption builds
 * the numbered text that the list item's drawing splits into two columns.
 */
#include "toolkit/ribbon/system/XTPRibbonSystemPopupBarControls.h"

#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/commandbars/paintmanager/XTPPaintManager.h"
#include "toolkit/common/drawing/XTPDrawHelpers.h"
#include "toolkit/common/images/XTPOffice2007Image.h"
#include "toolkit/common/persistence/XTPPropExchange.h"
#include "toolkit/ribbon/XTPRibbonMetrics.h"
#include "toolkit/ribbon/system/XTPRibbonSystemButton.h"
#include "toolkit/themes/XTPRibbonTheme.h"

#include "platform/framework/docview/RecentFileList.h"
#include "platform/framework/windows/WinApp.h"
#include "platform/shell/CommDlg.h"

// The file item further down has no serial schema of its own; the list makes its items anew before
// each layout, so they need only run-time creation.
IMPLEMENT_SERIAL(CXTPRibbonControlSystemPopupBarButton, CXTPControlButton, VERSIONABLE_SCHEMA | XTP_SCHEMA_CURRENT)
IMPLEMENT_SERIAL(CXTPRibbonControlSystemPopupBarListItem, CXTPControlButton, VERSIONABLE_SCHEMA | XTP_SCHEMA_CURRENT)
IMPLEMENT_SERIAL(CXTPRibbonControlSystemPopupBarListCaption, CXTPControl, VERSIONABLE_SCHEMA | XTP_SCHEMA_CURRENT)
IMPLEMENT_SERIAL(CXTPRibbonControlSystemRecentFileList, CXTPRibbonControlSystemPopupBarListCaption,
                 VERSIONABLE_SCHEMA | XTP_SCHEMA_CURRENT)
IMPLEMENT_DYNCREATE(CXTPRibbonControlSystemRecentFileListControlFileItem, CXTPRibbonControlSystemPopupBarListItem)

namespace
{

// The framework's first recent-file command.
constexpr int kFirstMruId = 0xE110;
// A file item: no command update (8) and its own 0x40 mark.
constexpr DWORD kFileItemFlags = 0x48;
// DT_VCENTER works only together with DT_SINGLELINE, so the two flags must stay paired.
constexpr UINT kLineFormat = DT_VCENTER | DT_SINGLELINE;

} // namespace

// ---- a bottom button ----

BOOL CXTPRibbonControlSystemPopupBarButton::IsOnSystemPopupBar() const
{
    return DYNAMIC_DOWNCAST(CXTPRibbonSystemPopupBar, m_pParent) != nullptr;
}

BOOL CXTPRibbonControlSystemPopupBarButton::HasOwnButtonFace() const
{
    return IsOnSystemPopupBar();
}

CSize CXTPRibbonControlSystemPopupBarButton::GetSize(CDC* pDC)
{
    if (!IsOnSystemPopupBar())
        return CXTPControlButton::GetSize(pDC);
    // Draw makes the same call with TRUE; FALSE asks for the measure alone, so size and drawing
    // come from one routine.
    return GetPaintManager()->DrawToolBarControl(pDC, this, FALSE);
}

void CXTPRibbonControlSystemPopupBarButton::Draw(CDC* pDC)
{
    if (!IsOnSystemPopupBar())
    {
        CXTPControlButton::Draw(pDC);
        return;
    }
    CXTPPaintManager* pPaintManager = GetPaintManager();
    if (CXTPRibbonTheme* pTheme = CXTPRibbonMetrics::GetRibbonTheme(pPaintManager))
    {
        // The picture holds two states, 0 normal and 1 selected. It must go down before the
        // tool-bar drawing, which would otherwise be covered by it. Without a ribbon theme only
        // this face is left out.
        if (CXTPOffice2007Image* pImage = pTheme->LoadImage(_T("RIBBONSYSTEMMENUBUTTON")))
            pImage->DrawImage(pDC, GetRect(), pImage->GetSource(GetSelected() ? 1 : 0, 2), CRect(2, 2, 2, 2),
                              RGB(255, 0, 255));
    }
    pPaintManager->DrawToolBarControl(pDC, this, TRUE);
}

// ---- a list item ----

CXTPRibbonControlSystemPopupBarListItem::CXTPRibbonControlSystemPopupBarListItem() = default;

CSize CXTPRibbonControlSystemPopupBarListItem::GetSize(CDC* /*pDC*/)
{
    // The caption plays no part in the width, which is why Draw has to cut long names with an
    // ellipsis.
    return m_szItem;
}

void CXTPRibbonControlSystemPopupBarListItem::Draw(CDC* pDC)
{
    CXTPPaintManager* pPaintManager = GetPaintManager();
    CXTPFontDC font(pDC, pPaintManager->GetRegularFont());
    pPaintManager->DrawControlEntry(pDC, this);
    pDC->SetTextColor(pPaintManager->GetControlTextColor(this));
    pDC->SetBkMode(TRANSPARENT);

    CRect rcText = GetRect();
    rcText.left += kTextIndent;
    const CString strCaption = GetCaption();
    // "&1 report" has its space at index 2, so "&1" and "report" are drawn apart. "&10 report" has
    // a 0 there and is drawn as one text.
    if (strCaption.GetLength() > 2 && strCaption[2] == _T(' '))
    {
        // The accelerator and digit, then the name after a column as wide as one digit.
        pDC->DrawText(strCaption.Left(2), rcText, kLineFormat);
        // The width of "0" serves whatever the digit is, so the names line up. With a digit 6
        // pixels wide, the name starts 7 + 6 + 7 = 20 pixels from the item's left edge.
        rcText.left += pDC->GetTextExtent(_T("0"), 1).cx + kTextIndent;
        pDC->DrawText(strCaption.Mid(3), rcText, kLineFormat | DT_END_ELLIPSIS);
    }
    else
    {
        pDC->DrawText(strCaption, rcText, kLineFormat | DT_END_ELLIPSIS);
    }
}

void CXTPRibbonControlSystemPopupBarListItem::Copy(CXTPControl* pControl, BOOL bRecursive)
{
    CXTPControlButton::Copy(pControl, bRecursive);
    // A source of another class leaves the size and the file mark as they are.
    if (auto* pItem = DYNAMIC_DOWNCAST(CXTPRibbonControlSystemPopupBarListItem, pControl); pItem && pItem != this)
    {
        m_szItem = pItem->m_szItem;
        m_nFileItem = pItem->m_nFileItem;
    }
}

// ---- a list caption ----

CXTPRibbonControlSystemPopupBarListCaption::CXTPRibbonControlSystemPopupBarListCaption()
{
    m_dwFlags = xtpFlagWrapRow | xtpFlagNoMovable | xtpFlagManualUpdate | xtpFlagSkipFocus;
}

void CXTPRibbonControlSystemPopupBarListCaption::Draw(CDC* pDC)
{
    CXTPPaintManager* pPaintManager = GetPaintManager();
    CXTPFontDC font(pDC, pPaintManager->GetRegularFont());
    const CRect rc = GetRect();
    pDC->SetTextColor(pPaintManager->GetControlTextColor(this));
    pDC->SetBkMode(TRANSPARENT);
    // At the height of 27 from GetSize, the text gets rows 4 to 21, clear of the two edge lines in
    // rows 25 and 26.
    CRect rcText(rc.left + 7, rc.top + 4, rc.right, rc.bottom - 5);
    pDC->DrawText(GetCaption(), rcText, DT_SINGLELINE);

    CXTPRibbonTheme* pTheme = CXTPRibbonMetrics::GetRibbonTheme(pPaintManager);
    if (!pTheme)
        return;
    const COLORREF clrShadow = pTheme->GetImageColor(_T("Ribbon"), _T("RecentFileListEdgeShadow"));
    const COLORREF clrHighLight = pTheme->GetImageColor(_T("Ribbon"), _T("RecentFileListEdgeHighLight"));
    // A theme colour of -1 means there is none, and that line is left out.
    if (clrShadow != (COLORREF)-1)
        pDC->FillSolidRect(rc.left, rc.bottom - 2, rc.Width(), 1, clrShadow);
    if (clrHighLight != (COLORREF)-1)
        pDC->FillSolidRect(rc.left, rc.bottom - 1, rc.Width(), 1, clrHighLight);
}

// ---- the recent-file list ----

CRecentFileList* CXTPRibbonControlSystemRecentFileList::GetRecentFileList()
{
    CWinApp* pApp = AfxGetApp();
    return pApp ? pApp->m_pRecentFileList : nullptr;
}

int CXTPRibbonControlSystemRecentFileList::GetFirstMruID()
{
    return kFirstMruId;
}

CString CXTPRibbonControlSystemRecentFileList::FormatCaption(LPCTSTR lpszName, int nIndex)
{
    CString strName(lpszName ? lpszName : _T(""));
    // The name is doubled before the number is added, or the accelerator's own ampersand would be
    // doubled too. "R&D" as file 1 becomes "&1 R&&D", which shows as "R&D" with 1 as the
    // accelerator.
    strName.Replace(_T("&"), _T("&&"));
    CString strCaption;
    strCaption.Format(_T("&%i %s"), nIndex, (LPCTSTR)strName);
    return strCaption;
}

void CXTPRibbonControlSystemRecentFileList::OnBeforeLayout(DWORD /*dwMode*/)
{
    CRecentFileList* pList = GetRecentFileList();
    CXTPControls* pControls = GetControls();
    if (!pList || !pControls)
        return;
    const int nFirst = GetFirstMruID();
    const int nSize = pList->GetSize();

    // The items of the last layout: temporary controls of the list's own ids only, so that a
    // command placed after the list stays.
    for (;;)
    {
        // The index stays the same because each removal moves the next control into this place.
        // The first control that fails the test ends the loop.
        CXTPControl* pNext = pControls->GetAt(GetIndex() + 1);
        if (!pNext || !pNext->IsTemporary() || pNext->GetID() < nFirst || pNext->GetID() >= nFirst + nSize)
            break;
        pControls->Remove(pNext);
    }

    // The old items are already gone here, so customise mode is left with the caption alone, made
    // visible and enabled.
    if (IsCustomizeMode())
    {
        SetHideFlags(xtpNoHide);
        SetEnabled(TRUE);
        return;
    }
    for (int i = 0; i < nSize; ++i)
    {
        const CString strPath = (*pList)[i];
        // The first empty entry ends the list, so ids and numbers run on without gaps.
        if (strPath.IsEmpty())
            break;
        TCHAR szTitle[MAX_PATH] = {};
        // A result other than 0 means that no title could be had; the path itself then serves, cut
        // to MAX_PATH - 1 characters.
        if (::GetFileTitle(strPath, szTitle, MAX_PATH) != 0)
            lstrcpyn(szTitle, strPath, MAX_PATH);
        // Id, place and number all follow i: the third file (i = 2) gets 0xE112, stands three
        // places after the list and shows 3. The temporary mark lets the next layout find and
        // remove the item.
        CXTPControl* pItem = pControls->Add(new CControlFileItem, nFirst + i, nullptr, GetIndex() + 1 + i, TRUE);
        pItem->SetCaption(FormatCaption(szTitle, i + 1));
        pItem->SetFlags(kFileItemFlags);
        pItem->SetTooltip(strPath);
    }
}

/*
 * Holds the settings shared by tab controls and hands their layout and drawing to two objects it
 * owns, an appearance set and a colour set. Choosing an appearance also installs that appearance's
 * default colours, so a different colour style has to be chosen afterwards. A new set is given its
 * pointer back to the manager before its first refresh, which may read settings through it.
 * Setters then notify the registered atoms, which the manager does not own. Glyph colours travel
 * from the colour set to the navigate button drawing through the device context's text colour.
 */
#include "toolkit/tabs/paint/XTPTabPaintManager.h"

#include <utility>

#include "toolkit/common/drawing/XTPDrawHelpers.h"
#include "toolkit/common/system/XTPSystemHelpers.h"
#include "toolkit/tabs/paint/XTPTabAppearanceSet.h"
#include "toolkit/tabs/paint/XTPTabColorSet.h"

CXTPTabPaintManager::CXTPTabPaintManager()
{
    // Creates both sets, since an appearance brings its colour set along. The refresh that follows
    // builds the fonts when the standard font is in use and refreshes both sets again.
    SetAppearance(xtpTabAppearancePropertyPage);
    RefreshMetrics();
}

CXTPTabPaintManager::~CXTPTabPaintManager()
{
    delete m_pAppearanceSet;
    delete m_pColorSet;
}

CXTPTabPaintManager::CAppearanceSet* CXTPTabPaintManager::SetAppearance(XTPTabAppearanceStyle tabAppearance)
{
    // Stored before the sets are built, because a colour set may ask for the appearance while it
    // refreshes, as the Office 2003 one does. An id without a case is kept as given but drawn as a
    // property page.
    m_tabAppearance = tabAppearance;
    CAppearanceSet* pSet = nullptr;
    switch (tabAppearance)
    {
    case xtpTabAppearancePropertyPageSelected:
        pSet = new CAppearanceSetPropertyPageSelected();
        break;
    case xtpTabAppearancePropertyPageFlat:
        pSet = new CAppearanceSetPropertyPageFlat();
        break;
    case xtpTabAppearancePropertyPage2003:
        pSet = new CAppearanceSetPropertyPage2003();
        break;
    case xtpTabAppearanceStateButtons:
        pSet = new CAppearanceSetStateButtons();
        break;
    case xtpTabAppearanceVisualStudio:
        pSet = new CAppearanceSetVisualStudio();
        break;
    case xtpTabAppearanceFlat:
        pSet = new CAppearanceSetFlat();
        break;
    case xtpTabAppearanceExcel:
        pSet = new CAppearanceSetExcel();
        break;
    case xtpTabAppearanceVisio:
        pSet = new CAppearanceSetVisio();
        break;
    case xtpTabAppearanceVisualStudio2005:
        pSet = new CAppearanceSetVisualStudio2005();
        break;
    case xtpTabAppearancePropertyPage2007:
        pSet = new CAppearanceSetPropertyPage2007();
        break;
    case xtpTabAppearancePropertyPageAccess2007:
        pSet = new CAppearanceSetPropertyPageAccess2007();
        break;
    default:
        pSet = new CAppearanceSetPropertyPage();
        break;
    }
    return SetAppearanceSet(pSet);
}

// Takes ownership, so the argument must come from new, and pointers to the previous set are no
// longer valid afterwards. Null keeps the current set and just sends the notification.
CXTPTabPaintManager::CAppearanceSet* CXTPTabPaintManager::SetAppearanceSet(CAppearanceSet* pAppearanceSet)
{
    if (pAppearanceSet)
    {
        delete m_pAppearanceSet;
        m_pAppearanceSet = pAppearanceSet;
        m_pAppearanceSet->m_pPaintManager = this;
        m_pAppearanceSet->RefreshMetrics();
        // Replaces the colour set too, including one the caller installed earlier.
        SetColor(m_pAppearanceSet->GetDefaultColorSet());
    }
    OnSettingChanged();
    return m_pAppearanceSet;
}

CXTPTabPaintManager::CColorSet* CXTPTabPaintManager::SetColor(XTPTabColorStyle tabColor)
{
    // An id without a set of its own (3, say) gets the default colours and is kept as given.
    m_tabColor = tabColor;
    CColorSet* pSet = nullptr;
    switch (tabColor)
    {
    case xtpTabColorVisualStudio:
        pSet = new CColorSetVisualStudio();
        break;
    case xtpTabColorOffice2003:
        pSet = new CColorSetOffice2003();
        break;
    case xtpTabColorWinXP:
        pSet = new CColorSetWinXP();
        break;
    case xtpTabColorWhidbey:
        pSet = new CColorSetWhidbey();
        break;
    case xtpTabColorOffice2007:
        pSet = new CColorSetOffice2007();
        break;
    case xtpTabColorVisualStudio2008:
        pSet = new CColorSetVisualStudio2008();
        break;
    case xtpTabColorAccess2007:
        pSet = new CColorSetAccess2007();
        break;
    default:
        pSet = new CColorSetDefault();
        break;
    }
    return SetColorSet(pSet);
}

// Same ownership rule as for the appearance set: the old set is deleted, the new one must come
// from new, and null changes nothing but still notifies.
CXTPTabPaintManager::CColorSet* CXTPTabPaintManager::SetColorSet(CColorSet* pColorSet)
{
    if (pColorSet)
    {
        delete m_pColorSet;
        m_pColorSet = pColorSet;
        // Must precede the refresh, during which a set can call on its paint manager.
        m_pColorSet->m_pPaintManager = this;
        m_pColorSet->RefreshMetrics();
    }
    OnSettingChanged();
    return m_pColorSet;
}

void CXTPTabPaintManager::SetLayout(XTPTabLayoutStyle tabLayout)
{
    m_tabLayout = tabLayout;
    OnSettingChanged();
}

void CXTPTabPaintManager::SetPosition(XTPTabPosition tabPosition)
{
    m_tabPosition = tabPosition;
    OnSettingChanged();
}

// Stores the bare pointer without a check for duplicates, so an atom added twice is notified
// twice. It must be removed before it is destroyed.
void CXTPTabPaintManager::AddAtom(CXTPTabManagerAtom* pAtom)
{
    m_arrAtoms.Add(pAtom);
}

void CXTPTabPaintManager::RemoveAtom(CXTPTabManagerAtom* pAtom)
{
    // Runs from the end because RemoveAt moves later entries down; going forward would skip the
    // one after each hit. All entries for the atom are removed.
    for (INT_PTR i = m_arrAtoms.GetSize() - 1; i >= 0; --i)
    {
        if (m_arrAtoms[i] == pAtom)
            m_arrAtoms.RemoveAt(i);
    }
}

void CXTPTabPaintManager::OnSettingChanged()
{
    for (INT_PTR i = 0; i < m_arrAtoms.GetSize(); ++i)
        m_arrAtoms[i]->OnSettingChanged();
}

// The colour set is refreshed before the appearance set. With the standard font in use, the
// system's icon title font is read first, so a changed system font is picked up here.
void CXTPTabPaintManager::RefreshMetrics()
{
    if (m_bUseStandardFont)
    {
        LOGFONT lf = {};
        ::SystemParametersInfo(SPI_GETICONTITLELOGFONT, sizeof(LOGFONT), &lf, 0);
        // TRUE keeps the flag set, so that the next refresh reads the system font again.
        SetFontIndirect(&lf, TRUE);
    }
    if (m_pColorSet)
        m_pColorSet->RefreshMetrics();
    if (m_pAppearanceSet)
        m_pAppearanceSet->RefreshMetrics();
}

void CXTPTabPaintManager::SetFontIndirect(LOGFONT* pLogFont, BOOL bUseStandardFont)
{
    m_bUseStandardFont = bUseStandardFont;
    // Null changes only the flag: SetFontIndirect(NULL, TRUE) goes back to the system font at the
    // next RefreshMetrics.
    if (!pLogFont)
        return;
    CreateFonts(pLogFont);
    // The appearance set is refreshed after the new fonts exist, and the atoms are told last.
    if (m_pAppearanceSet)
        m_pAppearanceSet->RefreshMetrics();
    OnSettingChanged();
}

void CXTPTabPaintManager::CreateFonts(LOGFONT* pLogFont)
{
    // Works on a copy, as weight, face and angles are changed step by step for the four fonts
    // while the caller's structure stays as it was.
    LOGFONT lf = *pLogFont;
    if (m_bClearTypeTextQuality && XTPOSVersionInfo()->IsClearTypeTextQualitySupported())
        lf.lfQuality = CLEARTYPE_QUALITY;

    // A CFont must let go of its old handle before it can create a new one, and this method runs
    // again with each font change.
    for (CFont* pFont : {&m_fntNormal, &m_fntBold, &m_fntVerticalNormal, &m_fntVerticalBold})
        pFont->DeleteObject();

    lf.lfWeight = m_bBoldNormal ? FW_BOLD : FW_NORMAL;
    m_fntNormal.CreateFontIndirect(&lf);
    lf.lfWeight = FW_BOLD;
    m_fntBold.CreateFontIndirect(&lf);

    // Vertical captions read downward, in a face that turns well.
    const CString strFace = CXTPDrawHelpers::GetDefaultFontFaceName();
    ::lstrcpyn(lf.lfFaceName, strFace, LF_FACESIZE);
    // Escapement counts tenths of a degree counterclockwise, so 2700 is 270 degrees, a line
    // running downward.
    lf.lfEscapement = 2700;
    lf.lfOrientation = 900;
    // Negative heights give the character height, and small ones are raised to 11 for the turned
    // text: -9 becomes -11, while -12 and heights of 0 or more stay.
    if (lf.lfHeight >= -10 && lf.lfHeight <= -1)
        lf.lfHeight = -11;
    lf.lfWeight = m_bBoldNormal ? FW_BOLD : FW_NORMAL;
    m_fntVerticalNormal.CreateFontIndirect(&lf);
    lf.lfWeight = FW_BOLD;
    m_fntVerticalBold.CreateFontIndirect(&lf);
}

COLORREF CXTPTabPaintManager::NextAutomaticColor()
{
    // Hands out consecutive values from xtpTabColorBlue and starts over after
    // xtpTabAutomaticColorCount of them, so the automatic colours must be numbered without gaps.
    return xtpTabColorBlue + (COLORREF)(m_nItemColor++ % xtpTabAutomaticColorCount);
}

// The margins are given as for a row at the top, with m.bottom facing the pane, and are turned
// with the row. CRect(2, 1, 2, 2) takes 1 from the left and 2 from each other side for a left row,
// and 1 from the bottom for a bottom row.
void CXTPTabPaintManager::DeflateRectForPosition(CRect& rc, const CRect& m, XTPTabPosition position)
{
    switch (position)
    {
    case xtpTabPositionLeft:
        rc.DeflateRect(m.top, m.left, m.bottom, m.right);
        break;
    case xtpTabPositionBottom:
        rc.DeflateRect(m.left, m.bottom, m.right, m.top);
        break;
    case xtpTabPositionRight:
        rc.DeflateRect(m.bottom, m.left, m.top, m.right);
        break;
    default:
        rc.DeflateRect(m.left, m.top, m.right, m.bottom);
        break;
    }
}

void CXTPTabPaintManager::InflateRectForPosition(CRect& rc, const CRect& m, XTPTabPosition position)
{
    // The CRect here is just four numbers, so negative values are fine, and both directions share
    // one table of positions.
    DeflateRectForPosition(rc, CRect(-m.left, -m.top, -m.right, -m.bottom), position);
}

void CXTPTabPaintManager::HorizontalLine(CDC* pDC, int x, int y, int nLength, COLORREF clr)
{
    // Skips a colour without value, so callers can pass edge colours on unchecked, and skips empty
    // lengths from very small rectangles.
    if (HasValue(clr) && nLength > 0)
        pDC->FillSolidRect(x, y, nLength, 1, clr);
}

void CXTPTabPaintManager::VerticalLine(CDC* pDC, int x, int y, int nLength, COLORREF clr)
{
    if (HasValue(clr) && nLength > 0)
        pDC->FillSolidRect(x, y, 1, nLength, clr);
}

// The top and left lines stop one pixel short, which leaves the top right and bottom left corners
// to the second colour. For (0, 0)-(10, 10) the top line covers x 0 to 8 and the right line fills
// column 9.
void CXTPTabPaintManager::Draw3dRect(CDC* pDC, const CRect& rc, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    HorizontalLine(pDC, rc.left, rc.top, rc.Width() - 1, clrTopLeft);
    VerticalLine(pDC, rc.left, rc.top, rc.Height() - 1, clrTopLeft);
    HorizontalLine(pDC, rc.left, rc.bottom - 1, rc.Width(), clrBottomRight);
    VerticalLine(pDC, rc.right - 1, rc.top, rc.Height(), clrBottomRight);
}

void CXTPTabPaintManager::DrawTabControl(CXTPTabManager* pTabManager, CDC* pDC, CRect rcControl)
{
    m_pAppearanceSet->DrawTabControl(pTabManager, pDC, rcControl);
}

void CXTPTabPaintManager::AdjustClientRect(CXTPTabManager* pTabManager, CRect& rcClient)
{
    // The static frame takes its space with or without tabs; the appearance set's margins apply
    // only when there is at least one tab.
    if (m_bStaticFrame)
        DeflateRectForPosition(rcClient, CRect(2, 1, 2, 2), m_tabPosition);
    if (pTabManager->GetItemCount() > 0)
        m_pAppearanceSet->AdjustClientRect(pTabManager, rcClient);
}

void CXTPTabPaintManager::RepositionTabControl(CXTPTabManager* pTabManager, CDC* pDC, CRect rcClient)
{
    // Clears the previous layout first: empty header, client area as large as the control, one row
    // with every tab in it. The appearance set then lays out the tabs, and the client area is
    // reduced last.
    pTabManager->m_rcHeaderRect.SetRectEmpty();
    pTabManager->m_rcControl = rcClient;
    pTabManager->m_rcClient = rcClient;
    pTabManager->m_pRowIndexer->CreateIndexer(1);
    for (int i = 0; i < pTabManager->GetItemCount(); ++i)
        pTabManager->GetItem(i)->m_nItemRow = 0;
    m_pAppearanceSet->RepositionTabControl(pTabManager, pDC, rcClient);
    AdjustClientRect(pTabManager, pTabManager->m_rcClient);
}

void CXTPTabPaintManager::DrawNavigateButton(CDC* pDC, CXTPTabManagerNavigateButton* pButton, CRect& rc)
{
    m_pColorSet->DrawNavigateButton(pDC, pButton, rc);
    // Picks up the glyph colour the colour set has just left in the context, so nothing may change
    // the text colour between these two calls.
    const COLORREF clr = pDC->GetTextColor();
    CXTPPenDC pen(pDC->GetSafeHdc(), clr);
    // A disabled button gets no brush and its glyph is drawn as an outline; an enabled one is
    // filled in the glyph colour.
    HBRUSH hBrush = pButton->IsEnabled() ? ::CreateSolidBrush(clr) : NULL;
    HGDIOBJ hOldBrush = ::SelectObject(pDC->GetSafeHdc(), hBrush ? hBrush : ::GetStockObject(NULL_BRUSH));
    pButton->DrawEntry(pDC, rc);
    ::SelectObject(pDC->GetSafeHdc(), hOldBrush);
    // Deleted only after the old brush is back in the context, as a brush must not be deleted
    // while selected. The stock brush is not ours to delete.
    if (hBrush)
        ::DeleteObject(hBrush);
}

void CXTPTabPaintManager::DrawFocusRect(CDC* pDC, CXTPTabManagerItem*, CRect rcItem)
{
    if (!m_bDrawFocusRect)
        return;
    rcItem.DeflateRect(3, 3);
    // The dotted pattern depends on the context's text and background colours, so fixed ones keep
    // it independent of the caption colour used before.
    pDC->SetTextColor(RGB(0, 0, 0));
    pDC->SetBkColor(RGB(255, 255, 255));
    pDC->DrawFocusRect(rcItem);
}

void CXTPTabPaintManager::EnsureVisible(CXTPTabManager* pTabManager, CXTPTabManagerItem* pItem)
{
    const CRect rcHeader = pTabManager->GetHeaderRect();
    const CRect rcItem = pItem->GetRect();
    // An empty rectangle means there is no layout to scroll yet, and tabs sized to fit need no
    // scrolling.
    if (rcHeader.IsRectEmpty() || rcItem.IsRectEmpty() || m_tabLayout == xtpTabLayoutSizeToFit)
        return;
    const BOOL bHorizontal = pTabManager->IsHorizontalPosition();
    const int nHeaderStart = bHorizontal ? rcHeader.left : rcHeader.top;
    const int nHeaderEnd = bHorizontal ? rcHeader.right : rcHeader.bottom;
    const int nItemStart = bHorizontal ? rcItem.left : rcItem.top;
    const int nItemEnd = bHorizontal ? rcItem.right : rcItem.bottom;
    int nOffset = pTabManager->GetScrollOffset();
    // A larger offset moves the tabs toward the end of the row. With the header at 0 to 200 and a
    // tab at 230 to 290, an offset of 0 becomes -92, which puts the tab's end at 198. If a tab
    // sticks out at both ends, its start is brought into view.
    if (nItemStart < nHeaderStart)
        nOffset += nHeaderStart - nItemStart + m_pAppearanceSet->GetHeaderMargin().left;
    else if (nItemEnd > nHeaderEnd)
        nOffset = nOffset - (nItemEnd - nHeaderEnd) - 2;
    else
        return;
    pTabManager->SetScrollOffset(nOffset);
}

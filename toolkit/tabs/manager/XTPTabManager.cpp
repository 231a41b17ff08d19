/*
 * Holds an ordered list of reference-counted tabs with one selected, and the row's scroll offset
 * and navigate buttons. Adding or deleting tabs ends in OnItemsChanged, which renumbers them and
 * lays the row out again; a new selection, scroll offset or active state calls Reposition
 * directly, and only when the value really changed. Sizes, position and layout style are read from
 * the paint manager. The arrow buttons compare the tabs' total length and the scroll offset with
 * the free length to decide whether they show and are enabled, and call back into ScrollTabs. Tab
 * markup elements depend on the manager's markup context, so they are released before it.
 */
#include "toolkit/tabs/manager/XTPTabManager.h"

#include <algorithm>

#include "toolkit/common/XTPMarkupSlot.h"
#include "toolkit/common/XTPResource.h"
#include "toolkit/common/system/XTPResourceManager.h"
#include "toolkit/tabs/paint/XTPTabAppearanceSet.h"
#include "toolkit/tabs/paint/XTPTabPaintManager.h"

namespace
{

// The eight automatic tab colours, in the order tabs take them.
constexpr COLORREF kAutomaticColors[xtpTabAutomaticColorCount] = {
    RGB(138, 168, 228), RGB(255, 219, 117), RGB(189, 205, 159), RGB(240, 158, 159),
    RGB(186, 166, 225), RGB(154, 191, 180), RGB(247, 182, 131), RGB(216, 171, 192),
};

CString LoadTooltip(UINT nID)
{
    CString str;
    XTPResourceManager()->LoadString(&str, nID);
    return str;
}

} // namespace

// Runs inside the manager's own constructor, so it may use only what is already built there; the
// tab list is still empty and the single row starts out as 0 to -1.
CXTPTabManager::CRowIndexer::CRowIndexer(CXTPTabManager* pManager) : m_pManager(pManager)
{
    CreateIndexer(1);
}

// Throws away the previous rows and returns the array's own storage, so the pointer holds only
// until the next call. A count below 1 still gives one row. A single row is filled in here with
// all the tabs (4 tabs give 0 to 3, none give 0 to -1); with more rows the caller has to set the
// first and last index of each.
CXTPTabManager::CRowIndexer::ROW_ITEMS* CXTPTabManager::CRowIndexer::CreateIndexer(int nRowCount)
{
    m_arrRows.SetSize(std::max(nRowCount, 1));
    for (INT_PTR i = 0; i < m_arrRows.GetSize(); ++i)
        m_arrRows[i] = ROW_ITEMS();
    if (m_arrRows.GetSize() == 1)
    {
        m_arrRows[0].nFirstItem = 0;
        m_arrRows[0].nLastItem = m_pManager->GetItemCount() - 1;
    }
    return m_arrRows.GetData();
}

CXTPTabManager::CXTPTabManager() : m_pRowIndexer(nullptr)
{
    // The manager owns these buttons and deletes them in its destructor. The arrows start in
    // automatic mode, shown when the tabs overflow, while the close button starts with the none
    // flag.
    m_arrNavigateButtons.Add(new CNavigateButtonArrowLeft(this, xtpTabNavigateButtonAutomatic));
    m_arrNavigateButtons.Add(new CNavigateButtonArrowRight(this, xtpTabNavigateButtonAutomatic));
    m_arrNavigateButtons.Add(new CNavigateButtonClose(this, xtpTabNavigateButtonNone));
    m_pRowIndexer = new CRowIndexer(this);
}

CXTPTabManager::~CXTPTabManager()
{
    // A tab may outlive the manager (a loop's reference): its element goes now, with the context.
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); ++i)
    {
        m_arrItems[i]->OnRemoved();
        m_arrItems[i]->ReleaseMarkupElement();
        m_arrItems[i]->InternalRelease();
    }
    m_arrItems.RemoveAll();
    for (INT_PTR i = 0; i < m_arrNavigateButtons.GetSize(); ++i)
        delete m_arrNavigateButtons[i];
    m_arrNavigateButtons.RemoveAll();
    delete m_pRowIndexer;
    ReleaseMarkupContext();
    m_themeTabs.CloseThemeData();
}

CString CXTPTabManager::GetItemCaption(const CXTPTabManagerItem* pItem) const
{
    return pItem->m_strCaption;
}

HICON CXTPTabManager::GetItemIcon(const CXTPTabManagerItem* pItem) const
{
    return pItem->m_hIcon;
}

COLORREF CXTPTabManager::GetItemColor(const CXTPTabManagerItem* pItem) const
{
    return TranslateAutomaticColor(pItem->m_clrItem);
}

// The automatic colours are a run of consecutive marker values starting at xtpTabColorBlue, not
// real RGB values. A marker is turned into an index by subtraction: xtpTabColorBlue + 2 gives
// entry 2, RGB(189, 205, 159). Any value outside the run is returned unchanged as an ordinary
// colour.
COLORREF CXTPTabManager::TranslateAutomaticColor(COLORREF clr)
{
    if (clr >= xtpTabColorBlue && clr < xtpTabColorBlue + xtpTabAutomaticColorCount)
        return kAutomaticColors[clr - xtpTabColorBlue];
    return clr;
}

CString CXTPTabManager::GetItemTooltip(const CXTPTabManagerItem* pItem) const
{
    return pItem->m_strToolTip;
}

// Has to follow each change of the list: the indexes stored in the tabs are rewritten from their
// array positions before the layout runs, since an insert or removal shifts every later tab.
void CXTPTabManager::OnItemsChanged()
{
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); ++i)
        m_arrItems[i]->m_nIndex = (int)i;
    Reposition();
}

void CXTPTabManager::SetSelectedItem(CXTPTabManagerItem* pItem)
{
    // Selecting the same tab again neither lays out nor scrolls. For a new one the layout comes
    // first, so that EnsureVisible works with current positions; null clears the selection and
    // skips the scrolling.
    if (m_pSelected == pItem)
        return;
    m_pSelected = pItem;
    Reposition();
    EnsureVisible(pItem);
}

// Returns whether the click was allowed, not whether a tab was activated: an allowed click with a
// null tab activates nothing and still returns TRUE.
BOOL CXTPTabManager::OnItemClick(CXTPTabManagerItem* pItem)
{
    const BOOL bAllowed = OnBeforeItemClick(pItem);
    if (bAllowed && pItem)
        ActivateItem(pItem);
    return bAllowed;
}

// Only the widths carry information, the heights are always 0. A caller passes null for each size
// it does not want.
void CXTPTabManager::GetItemMetrics(CSize* lpszNormal, CSize* lpszMin, CSize* lpszMax) const
{
    const CXTPTabPaintManager* pPaintManager = GetPaintManager();
    if (lpszNormal)
        *lpszNormal = CSize(pPaintManager->m_nFixedTabWidth, 0);
    if (lpszMin)
        *lpszMin = CSize(pPaintManager->m_nMinTabWidth, 0);
    if (lpszMax)
        *lpszMax = CSize(pPaintManager->m_nMaxTabWidth, 0);
}

int CXTPTabManager::GetItemsLength() const
{
    // Rotated tabs each take one button height along the row, so 5 tabs of height 20 make 100 and
    // their stored lengths are not used. The other layouts add up m_nLength, which must therefore
    // be up to date.
    if (GetLayout() == xtpTabLayoutRotated)
        return GetItemCount() * GetPaintManager()->GetAppearanceSet()->GetButtonHeight(this);
    int nLength = 0;
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); ++i)
        nLength += m_arrItems[i]->m_nLength;
    return nLength;
}

BOOL CXTPTabManager::IsFrameDrawn() const
{
    return GetPaintManager()->m_bStaticFrame;
}

XTPTabPosition CXTPTabManager::GetPosition() const
{
    return GetPaintManager()->GetPosition();
}

XTPTabLayoutStyle CXTPTabManager::GetLayout() const
{
    return GetPaintManager()->GetLayout();
}

BOOL CXTPTabManager::IsHorizontalPosition() const
{
    const XTPTabPosition position = GetPosition();
    return position == xtpTabPositionTop || position == xtpTabPositionBottom;
}

BOOL CXTPTabManager::DrawParentBackground(CDC*, CRect)
{
    return FALSE;
}

BOOL CXTPTabManager::IsNavigateButtonNeeded(CXTPTabManagerNavigateButton* pButton)
{
    // Only the close button depends on the selection: it is needed while the selected tab is
    // closable, and not when nothing is selected.
    if (pButton->GetID() != xtpTabNavigateButtonClose)
        return TRUE;
    return m_pSelected ? m_pSelected->IsClosable() : FALSE;
}

void CXTPTabManager::ActivateItem(CXTPTabManagerItem* pItem)
{
    SetSelectedItem(pItem);
}

BOOL CXTPTabManager::OnBeforeItemClick(CXTPTabManagerItem*)
{
    return TRUE;
}

BOOL CXTPTabManager::OnItemMoved(CXTPTabManagerItem*, CXTPTabManagerItem*)
{
    return FALSE;
}

// Empty here; the arrows scroll through their own Execute and do not rely on this command.
void CXTPTabManager::OnNavigateButtonCommand(UINT) {}

void CXTPTabManager::OnNavigateButtonClick(CXTPTabManagerNavigateButton* pButton)
{
    OnNavigateButtonCommand(pButton->GetID());
}

void CXTPTabManager::SetActive(BOOL bActive)
{
    if (m_bActive == bActive)
        return;
    m_bActive = bActive;
    Reposition();
}

// Takes over the caller's reference: none is added here, and removal releases one. A null tab is
// replaced by a new one, and an index that is negative or past the end appends. Returns the tab
// actually inserted.
CXTPTabManagerItem* CXTPTabManager::AddItem(int nItem, CXTPTabManagerItem* pItem)
{
    if (!pItem)
        pItem = new CXTPTabManagerItem();
    // Must be set before the close button is made below, because that button's constructor asks
    // the tab for its manager.
    pItem->m_pTabManager = this;
    if (nItem < 0 || nItem > GetItemCount())
        nItem = GetItemCount();
    m_arrItems.InsertAt(nItem, pItem);

    // A manager without a paint manager (a workspace without its window) has no counter to read.
    CXTPTabPaintManager* pPaintManager = GetPaintManager();
    // A tab that has its colour already (one moved here from another manager) keeps it.
    if (pItem->m_clrItem == 0)
        pItem->m_clrItem = pPaintManager ? pPaintManager->NextAutomaticColor() : xtpTabColorBlue;

    if (m_nCloseItemMode != 0)
    {
        // The tab's own close button is separate from the row's close button, and takes its show
        // mode from m_nCloseItemMode.
        pItem->m_arrNavigateButtons.Add(
            new CNavigateButtonTabClose(pItem, (XTPTabNavigateButtonFlags)m_nCloseItemMode));
    }
    pItem->UpdateMarkupElement();
    OnItemsChanged();
    return pItem;
}

BOOL CXTPTabManager::DeleteItem(int nItem)
{
    if (nItem < 0 || nItem >= GetItemCount())
        return FALSE;
    CXTPTabManagerItem* pItem = m_arrItems[nItem];
    if (m_pHighlighted == pItem)
        m_pHighlighted = nullptr;
    // A click loop may be running on it: the pressed pointer must not outlive the tab.
    if (m_pPressed == pItem)
        m_pPressed = nullptr;
    // Noted now because m_pSelected is cleared before the replacement is chosen.
    const BOOL bSelected = m_pSelected == pItem;
    m_arrItems.RemoveAt(nItem);
    // Whoever still holds the tab must not reach another one through its old index.
    pItem->m_nIndex = -1;
    pItem->OnRemoved();
    // Cleared before the release, so that the selection never points to a freed tab and SetCurSel
    // below sees a real change.
    if (bSelected)
        m_pSelected = nullptr;
    pItem->InternalRelease();
    // The old index now belongs to the tab that followed, so that one is selected. With tabs 0 to
    // 2, deleting selected tab 1 selects the former tab 2; deleting selected tab 2 is clamped to
    // tab 1. If no tab is left the selection stays null.
    if (bSelected)
        SetCurSel(nItem);
    OnItemsChanged();
    return TRUE;
}

void CXTPTabManager::DeleteAllItems()
{
    // The tabs leave first: what a tab's removal sets off finds the manager empty, never a tab
    // released before it.
    CArray<CXTPTabManagerItem*, CXTPTabManagerItem*> arrItems;
    // Copies bare pointers without adding references, so each tab is still released exactly once
    // below.
    arrItems.Copy(m_arrItems);
    m_arrItems.RemoveAll();
    m_pSelected = m_pHighlighted = m_pPressed = nullptr;
    for (INT_PTR i = 0; i < arrItems.GetSize(); ++i)
    {
        arrItems[i]->m_nIndex = -1;
        arrItems[i]->OnRemoved();
        arrItems[i]->InternalRelease();
    }
    OnItemsChanged();
}

CXTPTabManagerItem* CXTPTabManager::GetItem(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetItemCount() ? m_arrItems[nIndex] : nullptr;
}

// Compares addresses without touching the tab, so it can be asked about a pointer whose tab may
// already have been released.
BOOL CXTPTabManager::HasItem(const CXTPTabManagerItem* pItem) const
{
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); ++i)
    {
        if (m_arrItems[i] == pItem)
            return TRUE;
    }
    return FALSE;
}

int CXTPTabManager::GetCurSel() const
{
    return m_pSelected ? m_pSelected->GetIndex() : -1;
}

void CXTPTabManager::SetCurSel(int nIndex)
{
    // An empty list must be handled first: the clamp below would get an upper bound of -1, under
    // its lower bound. With 3 tabs, index -1 selects tab 0 and index 7 selects tab 2.
    if (GetItemCount() == 0)
    {
        SetSelectedItem(nullptr);
        return;
    }
    SetSelectedItem(m_arrItems[std::clamp(nIndex, 0, GetItemCount() - 1)]);
}

// Clears the highlight only if it is on this very button, so another button's highlight survives.
void CXTPTabManager::ClearHighlightedButton(const CXTPTabManagerNavigateButton* pButton)
{
    if (m_pHighlightedNavigateButton == pButton)
        m_pHighlightedNavigateButton = nullptr;
}

CXTPTabManagerNavigateButton* CXTPTabManager::GetNavigateButton(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetNavigateButtonCount() ? m_arrNavigateButtons[nIndex] : nullptr;
}

CXTPTabManagerNavigateButton* CXTPTabManager::FindNavigateButton(UINT nID) const
{
    for (INT_PTR i = 0; i < m_arrNavigateButtons.GetSize(); ++i)
    {
        if (m_arrNavigateButtons[i]->GetID() == nID)
            return m_arrNavigateButtons[i];
    }
    return nullptr;
}

// The offset is zero or negative, and moving toward the end makes it more negative. With a step of
// 20, one step from 0 gives -20, a step back gives 0, and a further step back stays at 0.
void CXTPTabManager::ScrollTabs(BOOL bTowardEnd)
{
    SetScrollOffset(m_nScrollDelta + (bTowardEnd ? -m_nScrollStep : m_nScrollStep));
}

void CXTPTabManager::SetScrollOffset(int nScrollOffset)
{
    // Only the start is limited here: a positive offset would leave a gap before the first tab.
    // There is no limit at the far end, which the right arrow respects by being disabled.
    nScrollOffset = std::min(nScrollOffset, 0);
    if (nScrollOffset == m_nScrollDelta)
        return;
    m_nScrollDelta = nScrollOffset;
    Reposition();
}

void CXTPTabManager::EnsureVisible(CXTPTabManagerItem* pItem)
{
    if (pItem)
        GetPaintManager()->EnsureVisible(this, pItem);
}

void CXTPTabManager::ReleaseMarkupContext()
{
    // The pointer is reset even when there is no markup API, so the tabs are never left with a
    // stale context.
    if (CXTPMarkupEntryApi* pApi = XTPMarkupEntryApi())
        pApi->ReleaseContext(m_pMarkupContext);
    m_pMarkupContext = nullptr;
}

void CXTPTabManager::EnableMarkup(BOOL bEnable)
{
    // The tabs' elements belong to the old context: they go first, and come back parsed anew.
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); ++i)
        m_arrItems[i]->ReleaseMarkupElement();
    ReleaseMarkupContext();
    CXTPMarkupEntryApi* pApi = XTPMarkupEntryApi();
    // When markup is switched off or its API is absent the context stays null, and the tabs are
    // updated and laid out without one.
    if (bEnable && pApi)
        m_pMarkupContext = pApi->CreateContext(NULL);
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); ++i)
        m_arrItems[i]->UpdateMarkupElement();
    Reposition();
}

// The navigate buttons of the row.

void CXTPTabManager::CNavigateButtonArrow::RepositionArrow(CRect& rc)
{
    const XTPTabLayoutStyle layout = m_pManager->GetLayout();
    BOOL bShow = FALSE;
    // Several rows need no scrolling, so the arrows stay hidden there whatever their flags say.
    if (layout == xtpTabLayoutMultiRow)
    {
        bShow = FALSE;
    }
    else if (m_dwFlags == xtpTabNavigateButtonAutomatic)
    {
        // Automatic arrows also stay hidden when tabs are sized to fit, since the tabs then adapt
        // to the row instead of overflowing it.
        if (layout != xtpTabLayoutSizeToFit)
        {
            const BOOL bHorizontal = m_pManager->IsHorizontalPosition();
            const int nExtent = bHorizontal ? rc.Width() : rc.Height();
            const CRect rcMargin = m_pManager->GetPaintManager()->GetAppearanceSet()->GetHeaderMargin();
            const int nOffset = m_pManager->GetScrollOffset();
            // With an extent of 300 and a right margin of 4, tabs of total length 298 at offset 0
            // give 297 > 296 and the arrows show; at length 280 they do not. A scrolled row keeps
            // its arrows even if the rest now fits, otherwise there would be no way back to the
            // first tabs.
            bShow = m_pManager->GetItemsLength() + nOffset - 1 > nExtent - rcMargin.right || nOffset < 0;
        }
    }
    else
    {
        bShow = IsShownByMode();
    }
    Place(rc, bShow);
}

CXTPTabManager::CNavigateButtonArrowLeft::CNavigateButtonArrowLeft(CXTPTabManager* pManager,
                                                                   XTPTabNavigateButtonFlags dwFlags)
    : CNavigateButtonArrow(pManager, xtpTabNavigateButtonLeft, dwFlags)
{
}

void CXTPTabManager::CNavigateButtonArrowLeft::Reposition(CRect& rc)
{
    // Chosen again at each layout because the tab position can change between horizontal and
    // vertical.
    m_strToolTip =
        LoadTooltip(m_pManager->IsHorizontalPosition() ? XTP_IDS_TABNAVIGATEBUTTON_LEFT : XTP_IDS_TABNAVIGATEBUTTON_UP);
    // A negative offset means that tabs are hidden before the start, so there is something to
    // scroll back to.
    m_bEnabled = m_pManager->GetScrollOffset() < 0;
    RepositionArrow(rc);
}

void CXTPTabManager::CNavigateButtonArrowLeft::DrawEntry(CDC* pDC, CRect rc)
{
    // Draws a filled triangle with the pen and brush already selected in the DC. Around a centre
    // of (10, 10) the points are (12, 5), (8, 9) and (12, 13), with the tip to the left; in a
    // vertical row the tip points up instead.
    const CPoint c = rc.CenterPoint();
    if (m_pManager->IsHorizontalPosition())
    {
        const POINT pts[] = {{c.x + 2, c.y - 5}, {c.x - 2, c.y - 1}, {c.x + 2, c.y + 3}};
        pDC->Polygon(pts, 3);
    }
    else
    {
        const POINT pts[] = {{c.x - 5, c.y + 2}, {c.x - 1, c.y - 2}, {c.x + 3, c.y + 2}};
        pDC->Polygon(pts, 3);
    }
}

void CXTPTabManager::CNavigateButtonArrowLeft::Execute(BOOL bTick)
{
    // Scrolling happens only on calls with bTick set; a call without it does nothing, so one press
    // does not scroll an extra step.
    if (bTick)
        m_pManager->ScrollTabs(FALSE);
}

CXTPTabManager::CNavigateButtonArrowRight::CNavigateButtonArrowRight(CXTPTabManager* pManager,
                                                                     XTPTabNavigateButtonFlags dwFlags)
    : CNavigateButtonArrow(pManager, xtpTabNavigateButtonRight, dwFlags)
{
}

void CXTPTabManager::CNavigateButtonArrowRight::Reposition(CRect& rc)
{
    const BOOL bHorizontal = m_pManager->IsHorizontalPosition();
    m_strToolTip = LoadTooltip(bHorizontal ? XTP_IDS_TABNAVIGATEBUTTON_RIGHT : XTP_IDS_TABNAVIGATEBUTTON_DOWN);
    // Room for both arrows is taken off the free length before the tabs are compared with it.
    const CRect rcMargin = m_pManager->GetPaintManager()->GetAppearanceSet()->GetHeaderMargin();
    const int nFree = (bHorizontal ? rc.Width() : rc.Height()) - rcMargin.left - rcMargin.right - 28;
    // Enabled while the tabs still reach past the free length. An extent of 300 with margins of 4
    // and 4 leaves 264: tabs of length 320 at offset 0 enable the arrow, and at offset -60 they
    // end at 260 and disable it.
    m_bEnabled = nFree < m_pManager->GetItemsLength() + m_pManager->GetScrollOffset();
    RepositionArrow(rc);
}

void CXTPTabManager::CNavigateButtonArrowRight::DrawEntry(CDC* pDC, CRect rc)
{
    // Mirror image of the left arrow: the tip points right in a horizontal row and down in a
    // vertical one.
    const CPoint c = rc.CenterPoint();
    if (m_pManager->IsHorizontalPosition())
    {
        const POINT pts[] = {{c.x - 2, c.y - 5}, {c.x + 2, c.y - 1}, {c.x - 2, c.y + 3}};
        pDC->Polygon(pts, 3);
    }
    else
    {
        const POINT pts[] = {{c.x - 5, c.y - 2}, {c.x - 1, c.y + 2}, {c.x + 3, c.y - 2}};
        pDC->Polygon(pts, 3);
    }
}

void CXTPTabManager::CNavigateButtonArrowRight::Execute(BOOL bTick)
{
    if (bTick)
        m_pManager->ScrollTabs(TRUE);
}

CXTPTabManager::CNavigateButtonClose::CNavigateButtonClose(CXTPTabManager* pManager, XTPTabNavigateButtonFlags dwFlags)
    : CXTPTabManagerNavigateButton(pManager, xtpTabNavigateButtonClose, dwFlags)
{
    m_strToolTip = LoadTooltip(XTP_IDS_TABNAVIGATEBUTTON_CLOSE);
}

void CXTPTabManager::CNavigateButtonClose::DrawEntry(CDC* pDC, CRect rc)
{
    const CPoint c = rc.CenterPoint();
    // Each diagonal is drawn twice, one pixel apart, to make it thicker. LineTo leaves out its end
    // point, so the ends lie one step beyond the last pixel wanted: the first stroke runs from
    // (-4, -3) to (2, 3) around the centre.
    const POINT strokes[4][2] = {{{c.x - 4, c.y - 3}, {c.x + 3, c.y + 4}},
                                 {{c.x - 3, c.y - 3}, {c.x + 4, c.y + 4}},
                                 {{c.x - 4, c.y + 3}, {c.x + 3, c.y - 4}},
                                 {{c.x - 3, c.y + 3}, {c.x + 4, c.y - 4}}};
    for (const auto& stroke : strokes)
    {
        pDC->MoveTo(stroke[0]);
        pDC->LineTo(stroke[1]);
    }
}

// The tab must already belong to a manager, since the base class gets its manager from it. The
// stored tab ties the button to that one tab rather than to the row.
CXTPTabManager::CNavigateButtonTabClose::CNavigateButtonTabClose(CXTPTabManagerItem* pItem,
                                                                 XTPTabNavigateButtonFlags dwFlags)
    : CNavigateButtonClose(pItem->GetTabManager(), dwFlags)
{
    m_pItem = pItem;
}

/*
 * Keeps a tab's groups in order and lays the visible ones out in a row. Groups join through
 * InsertAt and leave through RemoveAll, also when they are copied or loaded, so back pointers,
 * indexes and the one reference per group stay in step. A layout measures the groups, then grows
 * one gallery or reduces groups step by step, then scrolls what still overflows and places the
 * result. The scroll offset is shared with the scrollable bar the groups lie on: the layout reads
 * it there, clamps it and writes it back.
 */
#include "toolkit/ribbon/groups/XTPRibbonGroups.h"

#include "toolkit/commandbars/bars/XTPCommandBarsLayout.h"
#include "toolkit/ribbon/XTPRibbonBar.h"
#include "toolkit/ribbon/groups/XTPRibbonGroup.h"
#include "toolkit/ribbon/groups/XTPRibbonScrollableBar.h"
#include "toolkit/ribbon/tabs/XTPRibbonTab.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
// The room between two groups.
constexpr int kGroupGap = 7;
// Reduce is asked for levels 0 to 3.
constexpr int kReduceLevels = 4;
} // namespace

CXTPRibbonGroups::CXTPRibbonGroups(CXTPRibbonTab* pTab) : m_pTab(pTab) {}

CXTPRibbonGroups::~CXTPRibbonGroups()
{
    RemoveAll();
}

CXTPRibbonGroup* CXTPRibbonGroups::GetAt(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_arrGroups[nIndex] : nullptr;
}

CXTPRibbonBar* CXTPRibbonGroups::GetRibbonBar() const
{
    return m_pTab ? m_pTab->GetRibbonBar() : nullptr;
}

CXTPCommandBar* CXTPRibbonGroups::GetParentBar() const
{
    return m_pTab ? m_pTab->GetParent() : nullptr;
}

void CXTPRibbonGroups::RefreshIndexes()
{
    for (int i = 0; i < GetCount(); ++i)
        m_arrGroups[i]->m_nIndex = i;
}

CXTPRibbonGroup* CXTPRibbonGroups::InsertAt(int nIndex, CXTPRibbonGroup* pGroup)
{
    if (!pGroup)
        return nullptr;
    if (nIndex < 0 || nIndex > GetCount())
        nIndex = GetCount();
    // The back pointers and the index are set before OnAdded, so that whatever it runs already
    // finds the group in its place.
    pGroup->m_pGroups = this;
    pGroup->m_pParent = GetParentBar();
    pGroup->m_pRibbonBar = GetRibbonBar();
    m_arrGroups.InsertAt(nIndex, pGroup);
    RefreshIndexes();
    pGroup->OnAdded();
    return pGroup;
}

void CXTPRibbonGroups::RemoveAll()
{
    // Taken out first: whatever a group's removal runs finds the collection as it will be.
    CArray<CXTPRibbonGroup*, CXTPRibbonGroup*> arrGroups;
    // Only the pointers are copied: the references move with them and are given up one by one
    // below.
    arrGroups.Copy(m_arrGroups);
    m_arrGroups.RemoveAll();
    for (INT_PTR i = 0; i < arrGroups.GetSize(); ++i)
    {
        CXTPRibbonGroup* pGroup = arrGroups[i];
        // OnRemoved runs while the group still knows its bar and ribbon bar; they are cleared only
        // afterwards. The release comes last, since it may destroy the group.
        pGroup->OnRemoved();
        // A group somebody still holds belongs nowhere now.
        pGroup->m_nIndex = -1;
        pGroup->m_pGroups = nullptr;
        pGroup->m_pParent = nullptr;
        pGroup->m_pRibbonBar = nullptr;
        pGroup->InternalRelease();
    }
}

void CXTPRibbonGroups::Copy(const CXTPRibbonGroups* pGroups)
{
    // Copying from itself would empty the source in RemoveAll before anything was read from it.
    if (!pGroups || pGroups == this)
        return;
    RemoveAll();
    for (int i = 0; i < pGroups->GetCount(); ++i)
    {
        CXTPRibbonGroup* pSource = pGroups->GetAt(i);
        auto* pGroup = static_cast<CXTPRibbonGroup*>(pSource->GetRuntimeClass()->CreateObject());
        // A class that cannot be created is skipped. Later groups close up, because InsertAt
        // appends when the index is past the end: if source 1 of 0..2 fails, source 2 asks for
        // index 2 with one group present and lands at 1.
        if (!pGroup)
            continue;
        // Inserted before its contents are copied, so that the group knows its bar and ribbon bar
        // by then.
        InsertAt(i, pGroup);
        pGroup->Copy(pSource);
    }
}

CXTPRibbonGroup* CXTPRibbonGroups::HitTest(CPoint point) const
{
    for (int i = 0; i < GetCount(); ++i)
    {
        CXTPRibbonGroup* pGroup = m_arrGroups[i];
        // Hidden groups are passed over because a layout does not place them, so their rectangles
        // may be out of date.
        if (pGroup->IsVisible() && pGroup->GetRect().PtInRect(point))
            return pGroup;
    }
    return nullptr;
}

void CXTPRibbonGroups::RepositionGroups(CDC* pDC, int nWidth, const RECT& rcMargins)
{
    std::vector<CXTPRibbonGroup*> groups;
    for (int i = 0; i < GetCount(); ++i)
    {
        if (m_arrGroups[i]->IsVisible())
            groups.push_back(m_arrGroups[i]);
    }
    const int nGroups = (int)groups.size();
    std::vector<int> widths(nGroups);
    // What the groups' sizes are measured with, read once for all of them.
    const XTP_MEASURE_CONTEXT context = XTP_MEASURE_CONTEXT::Of(GetParentBar());
    for (CXTPRibbonGroup* pGroup : groups)
    {
        pGroup->SetMeasureContext(context);
        pGroup->BeginLayout(pDC);
    }
    for (int i = 0; i < nGroups; ++i)
        widths[i] = groups[i]->CalcWidth(pDC);

    const int nAvailable = nWidth - rcMargins.left - rcMargins.right;
    // The widths with the gaps after every group of some width but the last.
    int nSum = 0;
    // Widths of 200, 150 and 100 give 207 + 157 + 100 = 464.
    for (int i = 0; i < nGroups; ++i)
        nSum += widths[i] + (widths[i] > 0 && i < nGroups - 1 ? kGroupGap : 0);

    if (nSum < nAvailable)
    {
        // One gallery grows per pass, in the rightmost group that has one to grow.
        for (int i = nGroups - 1; i >= 0; --i)
        {
            if (groups[i]->ExpandGallery(nAvailable - nSum))
            {
                // nSum stays as it was: it was below nAvailable, so the reducing loop does not
                // run, and the total is counted afresh further down.
                widths[i] = groups[i]->CalcWidth(pDC);
                break;
            }
        }
    }
    // Every successful step starts the search again at level 0 from the right, with the excess
    // that is left. With 464 needed and 450 available the excess is 14; if the last group shrinks
    // from 100 to 80, nSum becomes 444 and the loop ends.
    while (nSum > nAvailable)
    {
        // One step at a time: the lowest level first, within it the rightmost group that takes it.
        BOOL bReduced = FALSE;
        for (int nLevel = 0; nLevel < kReduceLevels && !bReduced; ++nLevel)
        {
            for (int i = nGroups - 1; i >= 0 && !bReduced; --i)
            {
                if (!groups[i]->Reduce(nLevel, nSum - nAvailable))
                    continue;
                const int nNewWidth = groups[i]->CalcWidth(pDC);
                nSum += nNewWidth - widths[i];
                widths[i] = nNewWidth;
                bReduced = TRUE;
            }
        }
        if (!bReduced)
            break; // the groups overflow: the scroll buttons take over
    }

    // Counted from the final widths, with the gaps that the placing loop below adds.
    int nTotal = 0;
    for (int i = 0; i < nGroups; ++i)
        nTotal += widths[i] + (i > 0 ? kGroupGap : 0);

    CXTPRibbonScrollableBar* pScrollableBar = CXTPRibbonScrollableBar::GetScrollableBar(GetParentBar());
    int nScrollPos = 0;
    // Only an overflow scrolls, which also keeps the upper bound of the clamp above 0. With a
    // total of 500 and 450 available, an offset of 80 becomes 50: the left button shows, and the
    // right one does not, since 500 - 50 - 450 is 0.
    if (nTotal > nAvailable)
        nScrollPos =
            std::clamp(pScrollableBar ? pScrollableBar->GetGroupsScrollPos() : m_nScrollPos, 0, nTotal - nAvailable);
    m_nScrollPos = nScrollPos;
    if (pScrollableBar)
    {
        pScrollableBar->SetGroupsScrollPos(nScrollPos);
        pScrollableBar->ShowScrollButtons(nScrollPos >= 1, nTotal - nScrollPos - nAvailable >= 1);
    }

    int x = rcMargins.left - nScrollPos;
    for (int i = 0; i < nGroups; ++i)
    {
        groups[i]->Reposition(widths[i], x, rcMargins.top);
        x += widths[i] + kGroupGap;
    }
    // Ends the layout begun above for the same visible groups, once all of them are placed.
    for (CXTPRibbonGroup* pGroup : groups)
        pGroup->EndLayout();
}

void CXTPRibbonGroups::DoPropExchange(CXTPPropExchange* pPX)
{
    std::unique_ptr<CXTPPropExchangeEnumerator> pEnumerator(pPX->GetEnumerator(_T("Group")));
    if (!pPX->IsLoading())
    {
        POSITION pos = pEnumerator->GetPosition((DWORD)GetCount());
        for (int i = 0; i < GetCount() && pos; ++i)
        {
            CXTPRibbonGroup* pGroup = m_arrGroups[i];
            CXTPLayoutSectionPtr pSection(pEnumerator->GetNext(pos));
            CObject* pObject = pGroup;
            // The class goes into the section before the group's own keys, because loading has to
            // create the object before it can read them.
            pSection->ExchangeObjectInstance(pObject, RUNTIME_CLASS(CXTPRibbonGroup));
            pGroup->DoPropExchange(pSection.get());
        }
        return;
    }

    RemoveAll();
    POSITION pos = pEnumerator->GetPosition(0);
    while (pos)
    {
        CXTPLayoutSectionPtr pSection(pEnumerator->GetNext(pos));
        std::unique_ptr<CXTPRibbonGroup, CXTPLayoutReleaser> pGroup(
            static_cast<CXTPRibbonGroup*>(XTPLoadLayoutObject(pSection.get(), RUNTIME_CLASS(CXTPRibbonGroup))));
        // The group loads knowing where it will stand, and joins only whole: a group whose keys
        // fail goes, and takes its controls out of the bar with it.
        pGroup->m_pGroups = this;
        pGroup->m_pParent = GetParentBar();
        pGroup->m_pRibbonBar = GetRibbonBar();
        pGroup->DoPropExchange(pSection.get());
        // Hands the reference over to the collection. OnAdded therefore runs after the keys are
        // read, whereas in Copy it runs before the contents arrive.
        InsertAt(GetCount(), pGroup.release());
    }
}

// CXTPRibbonGroups: the groups of one ribbon tab, in order, one reference each. Every insertion or
// removal renumbers them (each group's index is its place). Stored as the enumerator "Group", each
// group as its run-time class and its keys.
#pragma once

#include "platform/framework/Afx.h"

class CXTPCommandBar;
class CXTPPropExchange;
class CXTPRibbonBar;
class CXTPRibbonGroup;
class CXTPRibbonTab;

class CXTPRibbonGroups : public CCmdTarget
{
public:
    explicit CXTPRibbonGroups(CXTPRibbonTab* pTab = nullptr);
    ~CXTPRibbonGroups() override;

    int GetCount() const { return (int)m_arrGroups.GetSize(); }
    // Null out of range.
    CXTPRibbonGroup* GetAt(int nIndex) const;
    CXTPRibbonTab* GetRibbonTab() const { return m_pTab; }
    // The tab's ribbon bar and the bar it lies on (null without a tab).
    CXTPRibbonBar* GetRibbonBar() const;
    CXTPCommandBar* GetParentBar() const;
    // The offset the last layout scrolled the groups by.
    int GetScrollPos() const { return m_nScrollPos; }
    void SetScrollPos(int nScrollPos) { m_nScrollPos = nScrollPos; }

    // Takes over the caller's reference; an index outside 0..count inserts at the end. The group
    // learns its collection, bar and ribbon bar, the groups are renumbered, then OnAdded.
    CXTPRibbonGroup* InsertAt(int nIndex, CXTPRibbonGroup* pGroup);
    // Each group's OnRemoved, then its release.
    void RemoveAll();
    // Removes all, then a copy of every group of the other collection at its index.
    void Copy(const CXTPRibbonGroups* pGroups);
    // The first visible group whose rectangle holds the point, else null.
    CXTPRibbonGroup* HitTest(CPoint point) const;
    // Lays the visible groups out side by side in nWidth: margins.left is where the first starts,
    // margins.top their top, margins.right the room kept free on the right (margins.bottom is not
    // used). Groups that do not fit are reduced, from the right and the lowest reduction first;
    // spare width may grow one gallery; what still overflows scrolls, by the offset of the
    // scrollable bar the groups lie on, clamped here.
    void RepositionGroups(CDC* pDC, int nWidth, const RECT& rcMargins);

    // Loading replaces the groups; an entry whose class cannot be made raises the archive's
    // bad-class exception and keeps the groups loaded before it.
    virtual void DoPropExchange(CXTPPropExchange* pPX);

protected:
    void RefreshIndexes();

    CArray<CXTPRibbonGroup*, CXTPRibbonGroup*> m_arrGroups;
    CXTPRibbonTab* m_pTab;
    int m_nScrollPos = 0;
};

// CXTPRibbonTabContextHeader: the band in the caption row over neighbouring context tabs of one
// colour and caption. CXTPRibbonTabContextHeaders: the ribbon bar's headers, which it owns.
#pragma once

#include "toolkit/themes/XTPRibbonPaintTargets.h"

class CXTPRibbonTab;

class CXTPRibbonTabContextHeader : public IXTPRibbonContextHeaderPaint
{
public:
    // A header for the tab alone: its context caption and colour; the tab points to it.
    explicit CXTPRibbonTabContextHeader(CXTPRibbonTab* pFirstTab);

    CRect GetRect() const override { return m_rcHeader; }
    int GetColor() const override { return m_nColor; }
    CString GetCaption() const override { return m_strCaption; }
    CXTPRibbonTab* GetFirstTab() const { return m_pFirstTab; }
    CXTPRibbonTab* GetLastTab() const { return m_pLastTab; }

    CXTPRibbonTab* m_pFirstTab;
    CXTPRibbonTab* m_pLastTab;
    CString m_strCaption;
    int m_nColor;
    CRect m_rcHeader;
};

class CXTPRibbonTabContextHeaders
{
public:
    CXTPRibbonTabContextHeaders() = default;
    ~CXTPRibbonTabContextHeaders() { RemoveAll(); }

    CXTPRibbonTabContextHeaders(const CXTPRibbonTabContextHeaders&) = delete;
    CXTPRibbonTabContextHeaders& operator=(const CXTPRibbonTabContextHeaders&) = delete;

    int GetSize() const { return (int)m_arrHeaders.GetSize(); }
    // Out of range raises the framework's invalid-argument exception.
    CXTPRibbonTabContextHeader* GetAt(int nIndex) const { return m_arrHeaders.GetAt(nIndex); }
    // Takes the header over.
    void Add(CXTPRibbonTabContextHeader* pHeader) { m_arrHeaders.Add(pHeader); }
    // The first header whose rectangle holds the point, else null.
    CXTPRibbonTabContextHeader* HitTest(CPoint point) const;
    // Deletes every header.
    void RemoveAll();

private:
    CArray<CXTPRibbonTabContextHeader*, CXTPRibbonTabContextHeader*> m_arrHeaders;
};

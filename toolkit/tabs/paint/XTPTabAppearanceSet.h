// Appearance sets: the shape and metrics of a paint manager's tabs (header size and margins, row
// height, client area, the rectangle a tab paints in, the drawing of a tab and of the client). The
// base holds the common metrics; the property-page appearance is the default one.
#pragma once

#include "toolkit/tabs/paint/XTPTabPaintManager.h"

class CXTPTabPaintManager::CAppearanceSet
{
public:
    CAppearanceSet() = default;
    virtual ~CAppearanceSet() = default;

    CAppearanceSet(const CAppearanceSet&) = delete;
    CAppearanceSet& operator=(const CAppearanceSet&) = delete;

    // Row height: a space of the normal font + 3, at least 18.
    virtual void RefreshMetrics();
    virtual CRect GetHeaderRect(CRect rcControl, CXTPTabManager* pTabManager);
    virtual CRect GetClientRect(CRect rcControl, CXTPTabManager* pTabManager);
    virtual CRect GetHeaderMargin() { return m_rcHeaderMargin; }
    virtual CRect GetClientMargin();
    virtual int GetItemLength(CDC* pDC, CXTPTabManagerItem* pItem);
    virtual int GetButtonHeight(const CXTPTabManager* pTabManager);
    virtual CRect GetButtonDrawRect(const CXTPTabManagerItem* pItem);
    virtual void DrawTabControl(CXTPTabManager* pTabManager, CDC* pDC, CRect rcControl);
    // Fills the client area; answers the part of the header the colour set fills.
    virtual CRect FillClient(CDC* pDC, CRect rc, CXTPTabManager* pTabManager);
    virtual void RepositionTabControl(CXTPTabManager* pTabManager, CDC* pDC, CRect rcClient);
    virtual void AdjustClientRect(CXTPTabManager* pTabManager, CRect& rcClient);
    virtual void DrawSingleButton(CDC* pDC, CXTPTabManagerItem* pItem);
    virtual void DrawClientFrame(CDC* pDC, CRect rc, XTPTabPosition position);
    virtual int GetSupportedColorSets()
    {
        return xtpTabColorDefault | xtpTabColorVisualStudio | xtpTabColorOffice2003 | xtpTabColorWinXP |
               xtpTabColorWhidbey | xtpTabColorVisualStudio2008;
    }
    virtual XTPTabColorStyle GetDefaultColorSet() { return xtpTabColorDefault; }

    int GetRowHeight() const { return m_nRowHeight; }
    int GetRowSpacing() const { return m_nRowSpacing; }
    BOOL IsDrawLeftToRight() const { return m_bButtonsReverseZOrder; }
    CXTPTabPaintManager* GetPaintManager() const { return m_pPaintManager; }
    CColorSet* GetColorSet() const;

    CRect m_rcHeaderMargin{0, 0, 0, 0};

protected:
    friend class CXTPTabPaintManager;

    int m_nRowSpacing = -2;
    int m_nRowHeight = 18;
    CXTPTabPaintManager* m_pPaintManager = nullptr;
    BOOL m_bButtonsReverseZOrder = FALSE;
};

// The classic property sheet's tabs: raised 3-D edges, the selected tab larger and joined to the
// client.
class CXTPTabPaintManager::CAppearanceSetPropertyPage : public CXTPTabPaintManager::CAppearanceSet
{
public:
    CAppearanceSetPropertyPage() { m_rcHeaderMargin.SetRect(2, 3, 6, 0); }

    CRect GetClientMargin() override;
    CRect FillClient(CDC* pDC, CRect rc, CXTPTabManager* pTabManager) override;
    void DrawSingleButton(CDC* pDC, CXTPTabManagerItem* pItem) override;
    int GetSupportedColorSets() override { return xtpTabColorDefault | xtpTabColorOffice2003 | xtpTabColorWinXP; }
};

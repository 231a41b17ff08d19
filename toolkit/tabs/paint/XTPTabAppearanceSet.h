// Appearance sets: the shape and metrics of a paint manager's tabs (header size and margins, row
// height, client area, the rectangle a tab paints in, the drawing of a tab and of the client). The
// base holds the common metrics; the property-page appearance is the default one. Every tab is
// drawn as the figure of a row at the top, turned for the row's position (XTPTabTurnedFigure.h).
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

    // The common client fill: the header filled (by the colour set, or solid in the header face's
    // first colour), then the client by frame style: style 0 the colour set's fill and a 3-D
    // rectangle, style 1 the edge on the header side (top or left in the first colour, bottom or
    // right in the second) over the colour set's fill when bFillSingleLine, style 2 nothing.
    // Answers the header rectangle.
    CRect FillClientFramed(CDC* pDC, CRect rc, CXTPTabManager* pTabManager, COLORREF clrTopLeft,
                           COLORREF clrBottomRight, BOOL bFillSingleLine, BOOL bSolidHeader = FALSE);
    // The item's rectangle lengthened by nStart toward the row start and nEnd at its far end.
    static CRect LengthenItemRect(const CXTPTabManagerItem* pItem, int nStart, int nEnd);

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

// Only the selected and the hot tab get the property-page face; the others show icon and caption.
class CXTPTabPaintManager::CAppearanceSetPropertyPageSelected : public CXTPTabPaintManager::CAppearanceSetPropertyPage
{
public:
    void DrawSingleButton(CDC* pDC, CXTPTabManagerItem* pItem) override;
};

// Flat tabs: the property-button face and a frame in the frame-border colour.
class CXTPTabPaintManager::CAppearanceSetFlat : public CXTPTabPaintManager::CAppearanceSet
{
public:
    CAppearanceSetFlat() { m_rcHeaderMargin.SetRect(2, 2, 4, 0); }

    CRect FillClient(CDC* pDC, CRect rc, CXTPTabManager* pTabManager) override;
    void DrawSingleButton(CDC* pDC, CXTPTabManagerItem* pItem) override;
    int GetSupportedColorSets() override
    {
        return xtpTabColorDefault | xtpTabColorVisualStudio | xtpTabColorOffice2003;
    }
    XTPTabColorStyle GetDefaultColorSet() override { return xtpTabColorVisualStudio; }
};

// Flat property-page tabs: rounded corners, smoothed, the selected tab open toward the client.
class CXTPTabPaintManager::CAppearanceSetPropertyPageFlat : public CXTPTabPaintManager::CAppearanceSetFlat
{
public:
    void DrawSingleButton(CDC* pDC, CXTPTabManagerItem* pItem) override;
    XTPTabColorStyle GetDefaultColorSet() override { return xtpTabColorDefault; }

    BOOL m_bBlurPoints = TRUE; // the rounded corners smoothed
    BOOL m_bHotBorder = FALSE; // the hot tab outlined in the button border's second colour
};

// Slanted tabs: the row start of each tab slants down over the previous one.
class CXTPTabPaintManager::CAppearanceSetPropertyPage2003 : public CXTPTabPaintManager::CAppearanceSet
{
public:
    CAppearanceSetPropertyPage2003() { m_rcHeaderMargin.SetRect(2, 3, 6, 0); }

    CRect GetHeaderMargin() override;
    CRect GetButtonDrawRect(const CXTPTabManagerItem* pItem) override;
    CRect FillClient(CDC* pDC, CRect rc, CXTPTabManager* pTabManager) override;
    void DrawSingleButton(CDC* pDC, CXTPTabManagerItem* pItem) override;
    int GetSupportedColorSets() override
    {
        return xtpTabColorDefault | xtpTabColorOffice2003 | xtpTabColorWhidbey | xtpTabColorVisualStudio2008;
    }
    XTPTabColorStyle GetDefaultColorSet() override { return xtpTabColorOffice2003; }

    BOOL m_bDoubleHighlightedBorder = FALSE; // the hot tab outlined in the button border's second colour
};

// Tabs as state buttons: the selected one pressed, the others separated by etched lines.
class CXTPTabPaintManager::CAppearanceSetStateButtons : public CXTPTabPaintManager::CAppearanceSet
{
public:
    CAppearanceSetStateButtons()
    {
        m_rcHeaderMargin.SetRect(2, 2, 4, 2);
        m_nRowSpacing = 0;
    }

    CRect FillClient(CDC* pDC, CRect rc, CXTPTabManager* pTabManager) override;
    void DrawSingleButton(CDC* pDC, CXTPTabManagerItem* pItem) override;
    XTPTabColorStyle GetDefaultColorSet() override { return xtpTabColorVisualStudio; }
};

// The development environment's tabs: the selected one raised in a 3-D frame, separators between
// the others.
class CXTPTabPaintManager::CAppearanceSetVisualStudio : public CXTPTabPaintManager::CAppearanceSet
{
public:
    CAppearanceSetVisualStudio() { m_rcHeaderMargin.SetRect(4, 2, 4, 0); }

    CRect FillClient(CDC* pDC, CRect rc, CXTPTabManager* pTabManager) override;
    void DrawSingleButton(CDC* pDC, CXTPTabManagerItem* pItem) override;
    int GetSupportedColorSets() override
    {
        return xtpTabColorDefault | xtpTabColorVisualStudio | xtpTabColorOffice2003;
    }
    XTPTabColorStyle GetDefaultColorSet() override { return xtpTabColorVisualStudio; }
};

// Spreadsheet sheet tabs: trapezoids overlapping by half their height.
class CXTPTabPaintManager::CAppearanceSetExcel : public CXTPTabPaintManager::CAppearanceSetFlat
{
public:
    CAppearanceSetExcel() { m_rcHeaderMargin.SetRect(2, 3, 2, 0); }

    CRect GetHeaderMargin() override;
    CRect GetButtonDrawRect(const CXTPTabManagerItem* pItem) override;
    void DrawSingleButton(CDC* pDC, CXTPTabManagerItem* pItem) override;
};

// No header: the tabs are bars stacked above and below the client, which lies under the selected
// one.
class CXTPTabPaintManager::CAppearanceSetVisio : public CXTPTabPaintManager::CAppearanceSet
{
public:
    CRect GetHeaderRect(CRect rcControl, CXTPTabManager* pTabManager) override;
    CRect GetClientRect(CRect rcControl, CXTPTabManager* pTabManager) override;
    void AdjustClientRect(CXTPTabManager* pTabManager, CRect& rcClient) override;
    void RepositionTabControl(CXTPTabManager* pTabManager, CDC* pDC, CRect rcClient) override;
    void DrawTabControl(CXTPTabManager* pTabManager, CDC* pDC, CRect rcControl) override;
    void DrawSingleButton(CDC* pDC, CXTPTabManagerItem* pItem) override;
    int GetSupportedColorSets() override { return xtpTabColorDefault | xtpTabColorOffice2003; }
};

// The later development environment's tabs: a long slant at the row start, a short one at the end.
class CXTPTabPaintManager::CAppearanceSetVisualStudio2005 : public CXTPTabPaintManager::CAppearanceSetPropertyPage2003
{
public:
    CAppearanceSetVisualStudio2005() { m_bButtonsReverseZOrder = TRUE; }

    CRect GetHeaderMargin() override;
    CRect GetButtonDrawRect(const CXTPTabManagerItem* pItem) override;
    void DrawSingleButton(CDC* pDC, CXTPTabManagerItem* pItem) override;
};

// Tab faces from the Office 2007 image set ("RIBBONTAB" for the selected or hot tab); nothing of a
// tab is drawn without the image set.
class CXTPTabPaintManager::CAppearanceSetPropertyPage2007 : public CXTPTabPaintManager::CAppearanceSet
{
public:
    CAppearanceSetPropertyPage2007() { m_rcHeaderMargin.SetRect(4, 1, 0, 0); }

    CRect FillClient(CDC* pDC, CRect rc, CXTPTabManager* pTabManager) override;
    void DrawSingleButton(CDC* pDC, CXTPTabManagerItem* pItem) override;
    int GetSupportedColorSets() override { return xtpTabColorOffice2007; }
    XTPTabColorStyle GetDefaultColorSet() override { return xtpTabColorOffice2007; }
    // Draws the tab's face from the image set, turned for the row's position.
    virtual void DrawButtonFace(CDC* pDC, CXTPTabManagerItem* pItem, CRect rc);

protected:
    // Draws band nState of nStates of the image into rc turned for the position, magenta
    // transparent; FALSE when the image set or the image is missing.
    BOOL DrawImageTurned(CDC* pDC, LPCTSTR lpszImage, int nState, int nStates, const CRect& rcMargins, CRect rc,
                         XTPTabPosition position);
};

// Access-style tabs: every tab drawn from "ACCESSTAB", lengthened at its far end.
class CXTPTabPaintManager::CAppearanceSetPropertyPageAccess2007
    : public CXTPTabPaintManager::CAppearanceSetPropertyPage2007
{
public:
    void RefreshMetrics() override;
    CRect GetHeaderMargin() override;
    CRect GetButtonDrawRect(const CXTPTabManagerItem* pItem) override;
    CRect FillClient(CDC* pDC, CRect rc, CXTPTabManager* pTabManager) override;
    void DrawSingleButton(CDC* pDC, CXTPTabManagerItem* pItem) override;
    void DrawButtonFace(CDC* pDC, CXTPTabManagerItem* pItem, CRect rc) override;
    int GetSupportedColorSets() override { return xtpTabColorAccess2007; }
    XTPTabColorStyle GetDefaultColorSet() override { return xtpTabColorAccess2007; }
};

// Shared by the ribbon theme's tests: the fixture that installs the theme over the coded image set,
// the fakes of the ribbon's pieces it draws for (tabs, groups, reduced-group buttons, context
// headers, the ribbon bar), and damaged sets of the ribbon's pictures.
#pragma once

#include "tests/toolkit/themes/Office2007ThemeSupport.h"
#include "toolkit/commandbars/bars/XTPCommandBar.h"
#include "toolkit/tabs/manager/XTPTabManager.h"
#include "toolkit/tabs/manager/XTPTabManagerItem.h"
#include "toolkit/themes/XTPRibbonPaintTargets.h"
#include "toolkit/themes/XTPRibbonTheme.h"

#include <regex>
#include <string>
#include <vector>

namespace themetest
{

class RibbonTheme : public Office2007Test
{
protected:
    void SetUp() override
    {
        Office2007Test::SetUp();
        m_pTheme = UseRibbon();
    }
    CXTPRibbonTheme* UseRibbon(const char* lpszIni = imageset::kIniResource)
    {
        EXPECT_TRUE(XTPOffice2007Images()->SetHandle(tktest::CodedSetModule(), lpszIni));
        return static_cast<CXTPRibbonTheme*>(UseTheme(xtpThemeRibbon, FALSE));
    }
    // The coded piece at the pixel; "(none)" where the canvas shows through.
    std::string At(tktest::MemoryDC& dc, int x, int y)
    {
        return dc.Pixel(x, y) == kProbeBackground ? "(none)" : Describe(DecodeAt(dc, x, y));
    }
    static LOGFONT FontOf(CFont* pFont)
    {
        LOGFONT lf{};
        pFont->GetLogFont(&lf);
        return lf;
    }

    CXTPRibbonTheme* m_pTheme = nullptr;
};

// The smallest rectangle holding every pixel of the colour inside rcSearch; empty without one.
CRect InkBox(tktest::MemoryDC& dc, COLORREF clr, CRect rcSearch);

enum class RibbonImages
{
    Coded,   // the coded pictures, less the ones a case leaves out
    Tiny,    // 1 x 1, smaller than every margin
    OffBand, // one row more than the bands
};

// A resource module of the INI text and the images, each left out when its name says so.
HMODULE RibbonSetModule(const std::string& strIni, RibbonImages images, const std::regex& leftOut);

class CFakeTabManager : public CXTPTabManager
{
public:
    CXTPTabPaintManager* GetPaintManager() const override { return m_pPaintManager; }
    void Reposition() override {}
    void RedrawControl(LPCRECT, BOOL) override {}
    BOOL DrawIcon(CDC*, CPoint, CXTPTabManagerItem*, BOOL, CSize&) const override { return FALSE; }
    void SetSelectedItem(CXTPTabManagerItem* pItem) override { m_pSelected = pItem; }
    BOOL IsActive() const override { return m_bActiveManager; }
    void SetHot(CXTPTabManagerItem* pItem) { m_pHighlighted = pItem; }
    void SetPressed(CXTPTabManagerItem* pItem) { m_pPressed = pItem; }

    CXTPTabPaintManager* m_pPaintManager = nullptr;
    BOOL m_bActiveManager = FALSE;
};

class CFakeTab : public CXTPTabManagerItem, public IXTPRibbonTabPaint
{
public:
    int GetContextColor() const override { return m_nContextColor; }
    BOOL IsFirstInContextGroup() const override { return m_bFirst; }
    BOOL IsLastInContextGroup() const override { return m_bLast; }
    BOOL IsRibbonMinimized() const override { return m_bMinimized; }
    BOOL IsPopupOpen() const override { return m_bPopupOpen; }
    BOOL IsTabControlSelected() const override { return m_bControlSelected; }

    int m_nContextColor = 0;
    BOOL m_bFirst = FALSE;
    BOOL m_bLast = FALSE;
    BOOL m_bMinimized = FALSE;
    BOOL m_bPopupOpen = FALSE;
    BOOL m_bControlSelected = FALSE;
};

class CFakeGroup : public IXTPRibbonGroupPaint
{
public:
    CRect GetRect() const override { return m_rc; }
    BOOL IsReduced() const override { return m_bReduced; }
    BOOL IsHighlighted() const override { return m_bHighlighted; }
    CString GetCaption() const override { return m_strCaption; }
    BOOL IsOptionButtonVisible() const override { return m_bOption; }
    int GetContextColor() const override { return m_nContextColor; }

    CRect m_rc{10, 4, 110, 94};
    BOOL m_bReduced = FALSE;
    BOOL m_bHighlighted = FALSE;
    CString m_strCaption = "&Font";
    BOOL m_bOption = FALSE;
    int m_nContextColor = 0;
};

class CFakePopupButton : public CStateControl, public IXTPRibbonGroupPopupButtonPaint
{
public:
    CFakePopupButton() : CStateControl(xtpControlButtonPopup) {}
    IXTPRibbonGroupPaint* GetRibbonGroup() const override { return m_pGroup; }
    // The theme draws the face; the tool-bar rule adds the icon only.
    BOOL HasOwnButtonFace() const override { return TRUE; }
    IXTPRibbonGroupPaint* m_pGroup = nullptr;
};

class CFakeHeader : public IXTPRibbonContextHeaderPaint
{
public:
    CFakeHeader(CRect rc, int nColor, CString strCaption = "") : m_rc(rc), m_nColor(nColor), m_strCaption(strCaption) {}
    CRect GetRect() const override { return m_rc; }
    int GetColor() const override { return m_nColor; }
    CString GetCaption() const override { return m_strCaption; }

    CRect m_rc;
    int m_nColor;
    CString m_strCaption;
};

class CFakeRibbonBar : public IXTPRibbonBarPaint
{
public:
    BOOL IsDwmEnabled() const override { return m_bDwm; }
    BOOL IsFrameThemeEnabled() const override { return m_bFrameTheme; }
    BOOL IsCaptionVisible() const override { return m_bCaption; }
    BOOL IsTabRowVisible() const override { return m_bTabRow; }
    BOOL IsGroupsVisible() const override { return m_bGroupsVisible; }
    CRect GetClientRect() const override { return CRect(0, 0, 200, 120); }
    CRect GetCaptionRect() const override { return CRect(0, 0, 200, 26); }
    CRect GetCaptionTextRect() const override { return CRect(60, 0, 160, 26); }
    BOOL IsQuickAccessVisible() const override { return TRUE; }
    BOOL IsQuickAccessBelowRibbon() const override { return m_bQuickAccessBelow; }
    CRect GetQuickAccessRect() const override
    {
        return m_bQuickAccessBelow ? CRect(0, 120, 200, 146) : CRect(40, 2, 90, 24);
    }
    BOOL HasVisibleQuickAccessControls() const override { return TRUE; }
    int GetQuickAccessHeight() const override { return 22; }
    BOOL HasSystemButton() const override { return TRUE; }
    int GetContextHeaderCount() const override { return (int)m_headers.size(); }
    IXTPRibbonContextHeaderPaint* GetContextHeader(int nIndex) const override
    {
        return const_cast<CFakeHeader*>(&m_headers[size_t(nIndex)]);
    }
    int GetFrameBorder() const override { return 4; }
    CWnd* GetFrameWnd() const override { return m_pFrame; }

    BOOL m_bDwm = FALSE;
    BOOL m_bFrameTheme = TRUE;
    BOOL m_bCaption = TRUE;
    BOOL m_bTabRow = TRUE;
    CWnd* m_pFrame = nullptr;
    BOOL m_bGroupsVisible = TRUE;
    BOOL m_bQuickAccessBelow = FALSE;
    std::vector<CFakeHeader> m_headers;
};

// A command bar that answers as a ribbon bar does, for the controls on it.
class CFakeRibbonOnBar : public CXTPCommandBar, public CFakeRibbonBar
{
};

} // namespace themetest

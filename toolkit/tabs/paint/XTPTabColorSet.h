// Colour sets: the colours of a paint manager's tabs (faces by state, captions, header and client
// fills, frame and 3-D edge colours, navigate buttons). The base derives them from the toolkit's
// colour index; the default set is the classic look.
#pragma once

#include "toolkit/common/drawing/XTPPaintManagerColor.h"
#include "toolkit/common/drawing/XTPWinThemeWrapper.h"
#include "toolkit/tabs/paint/XTPTabPaintManager.h"

class CXTPTabPaintManager::CColorSet
{
public:
    CColorSet() = default;
    virtual ~CColorSet() = default;

    CColorSet(const CColorSet&) = delete;
    CColorSet& operator=(const CColorSet&) = delete;

    virtual void RefreshMetrics();
    virtual void SetTextColor(CDC* pDC, CXTPTabManagerItem* pItem);
    virtual void FillHeader(CDC* pDC, CRect rc, CXTPTabManager* pTabManager);
    virtual void FillClient(CDC* pDC, CRect rc, CXTPTabManager* pTabManager);
    virtual void FillStateButton(CDC* pDC, CRect rc, CXTPTabManagerItem* pItem);
    virtual void FillPropertyButton(CDC* pDC, CRect rc, CXTPTabManagerItem* pItem);
    virtual void AdjustHeaderClip(CDC* pDC, CRect rc, CXTPTabManager* pTabManager);
    virtual void DrawNavigateButton(CDC* pDC, CXTPTabManagerNavigateButton* pButton, CRect& rc);
    virtual COLORREF GetItemColor(CXTPTabManagerItem* pItem);
    virtual BOOL IsAppStyleSupported() { return FALSE; }

    // The one gradient rule: a first colour without value is a checkerboard of the face and
    // highlight colours; else from c1 to c2 along the position (turned for bottom and right rows,
    // and once more when the paint manager inverts gradients).
    void GradientFill(CDC* pDC, CRect rc, COLORREF clrLight, COLORREF clrDark, XTPTabPosition position);
    void GradientFill(CDC* pDC, CRect rc, const CXTPPaintManagerColorGradient& grc, XTPTabPosition position);
    CXTPTabPaintManager* GetPaintManager() const { return m_pPaintManager; }
    // The paint manager's option or the colour manager's switch turns the scheme colours off.
    BOOL IsLunaColorsDisabled() const;
    XTPTabAppearanceStyle GetAppearance() const;

    CXTPPaintManagerColorGradient m_clrHeaderFace;
    CXTPPaintManagerColorGradient m_clrAutoHideFace;
    CXTPPaintManagerColor m_clrFrameBorder;
    CXTPPaintManagerColor m_clrControlFace;
    CXTPPaintManagerColor m_clrPaneFace;
    CXTPPaintManagerColor m_clrBorderHighlight;
    CXTPPaintManagerColor m_clrButtonSelected;
    CXTPPaintManagerColor m_clrButtonHighlighted;
    CXTPPaintManagerColor m_clrButtonPressed;
    CXTPPaintManagerColor m_clrButtonNormal;
    CXTPPaintManagerColor m_clrNormalText;
    CXTPPaintManagerColor m_clrInActiveText;
    CXTPPaintManagerColor m_clrSelectedText;
    CXTPPaintManagerColor m_clrHighlightText;
    CXTPPaintManagerColor m_clrDisabledText;
    CXTPPaintManagerColorGradient m_clrButtonSelectedFace;
    CXTPPaintManagerColorGradient m_clrButtonBorder;
    CXTPPaintManagerColor m_csPropertyPage[7]; // the 3-D edges 1-7
    CXTPPaintManagerColor m_csExcelSelected[6];
    CXTPPaintManagerColor m_csExcelNormal[6];

protected:
    friend class CXTPTabPaintManager;

    CXTPTabPaintManager* m_pPaintManager = nullptr;
};

class CXTPTabPaintManager::CColorSetDefault : public CXTPTabPaintManager::CColorSet
{
public:
    void RefreshMetrics() override;
    void DrawNavigateButton(CDC* pDC, CXTPTabManagerNavigateButton* pButton, CRect& rc) override;
};

// The development environment's colours: a darker header, its own navigate buttons.
class CXTPTabPaintManager::CColorSetVisualStudio : public CXTPTabPaintManager::CColorSetDefault
{
public:
    void RefreshMetrics() override;
    void DrawNavigateButton(CDC* pDC, CXTPTabManagerNavigateButton* pButton, CRect& rc) override;
};

// Office 2003: gradients, and fixed colours per Windows colour scheme.
class CXTPTabPaintManager::CColorSetOffice2003 : public CXTPTabPaintManager::CColorSetDefault
{
public:
    void RefreshMetrics() override;
    void FillPropertyButton(CDC* pDC, CRect rc, CXTPTabManagerItem* pItem) override;
    void DrawNavigateButton(CDC* pDC, CXTPTabManagerNavigateButton* pButton, CRect& rc) override;

    CXTPPaintManagerColor m_clrNavigateButtonBorder; // the frame of a hot or pressed navigate button
    BOOL m_bLunaTheme = FALSE;                       // the scheme table decided the colours

protected:
    // The face colour of a tab: its own, or the pressed face (when bPressedFace) or the hot face.
    COLORREF GetFaceColor(CXTPTabManagerItem* pItem, BOOL bPressedFace);
    // The face gradient, turned for the row, from 30 % of clr on white down to clr.
    void FillFaceGradient(CDC* pDC, CRect rc, CXTPTabManagerItem* pItem, COLORREF clr);
    // The start the designer sets share: the default colours with their own selected, hot and
    // pressed ones, the scheme flag cleared.
    void RefreshDesignerMetrics();
};

// Windows XP: the visual style's tab and toolbar parts while "TAB" is open, the default drawing
// otherwise.
class CXTPTabPaintManager::CColorSetWinXP : public CXTPTabPaintManager::CColorSetDefault
{
public:
    void RefreshMetrics() override;
    void FillClient(CDC* pDC, CRect rc, CXTPTabManager* pTabManager) override;
    void FillPropertyButton(CDC* pDC, CRect rc, CXTPTabManagerItem* pItem) override;
    void FillStateButton(CDC* pDC, CRect rc, CXTPTabManagerItem* pItem) override;
    void AdjustHeaderClip(CDC* pDC, CRect rc, CXTPTabManager* pTabManager) override;
    void DrawNavigateButton(CDC* pDC, CXTPTabManagerNavigateButton* pButton, CRect& rc) override;
    BOOL IsAppStyleSupported() override { return m_themeTab.GetThemeHandle() != NULL; }

protected:
    BOOL IsToolbarThemed() const { return m_themeToolbar.GetThemeHandle() != NULL; }

    CXTPWinThemeWrapper m_themeTab;
    CXTPWinThemeWrapper m_themeToolbar;
};

// The designer's colours: Office 2003's with the scheme colours on, plainer ones with them off.
class CXTPTabPaintManager::CColorSetWhidbey : public CXTPTabPaintManager::CColorSetOffice2003
{
public:
    void RefreshMetrics() override;
    void FillPropertyButton(CDC* pDC, CRect rc, CXTPTabManagerItem* pItem) override;

    BOOL m_bGradientButton = FALSE; // tab faces as gradients
};

// The later designer's colours: Office 2003's with the scheme colours on, its own table without.
class CXTPTabPaintManager::CColorSetVisualStudio2008 : public CXTPTabPaintManager::CColorSetOffice2003
{
public:
    void RefreshMetrics() override;
    void FillPropertyButton(CDC* pDC, CRect rc, CXTPTabManagerItem* pItem) override;

    BOOL m_bGradientButton = FALSE; // every tab face a gradient
};

// Office 2007: Office 2003's colours, then the image set's keys when it is loaded.
class CXTPTabPaintManager::CColorSetOffice2007 : public CXTPTabPaintManager::CColorSetOffice2003
{
public:
    void RefreshMetrics() override;
    void DrawNavigateButton(CDC* pDC, CXTPTabManagerNavigateButton* pButton, CRect& rc) override;

    CXTPPaintManagerColor m_clrNavigateButtonGlyph;

protected:
    // Sets the colour from the image set's key when the key holds one.
    static void ReadColor(CXTPPaintManagerColor& clr, LPCTSTR lpszSection, LPCTSTR lpszKey);
    static void ReadColor(CXTPPaintManagerColorGradient& clr, LPCTSTR lpszSection, LPCTSTR lpszKey);
};

class CXTPTabPaintManager::CColorSetAccess2007 : public CXTPTabPaintManager::CColorSetOffice2007
{
public:
    void RefreshMetrics() override;
};

// Colour sets: the colours of a paint manager's tabs (faces by state, captions, header and client
// fills, frame and 3-D edge colours, navigate buttons). The base derives them from the toolkit's
// colour index; the default set is the classic look.
#pragma once

#include "toolkit/common/drawing/XTPPaintManagerColor.h"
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

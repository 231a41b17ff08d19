#include "toolkit/themes/XTPOffice2007Theme.h"

#include "toolkit/common/images/XTPOffice2007Images.h"

CXTPOffice2007Theme::CXTPOffice2007Theme()
{
    m_pImages = XTPOffice2007Images();
}

CXTPOffice2007Theme::~CXTPOffice2007Theme() = default;

CXTPOffice2007Image* CXTPOffice2007Theme::LoadImage(LPCTSTR lpszImageFile) const
{
    return m_pImages ? m_pImages->LoadImage(lpszImageFile) : nullptr;
}

COLORREF CXTPOffice2007Theme::GetStateTextColor(BOOL bSelected, BOOL bPressed, BOOL bEnabled, BOOL bChecked,
                                                BOOL bPopuped, XTPBarType barType, XTPBarPosition barPosition)
{
    return CXTPOffice2003Theme::GetStateTextColor(bSelected, bPressed, bEnabled, bChecked, bPopuped, barType,
                                                  barPosition);
}

void CXTPOffice2007Theme::DrawStatusBarPaneBorder(CDC* pDC, CRect rc, CXTPStatusBarPane* pPane, BOOL bGripperPane)
{
    CXTPOffice2003Theme::DrawStatusBarPaneBorder(pDC, rc, pPane, bGripperPane);
}

void CXTPOffice2007Theme::DrawStatusBarGripper(CDC* pDC, CRect rcClient)
{
    CXTPOffice2003Theme::DrawStatusBarGripper(pDC, rcClient);
}

void CXTPOffice2007Theme::FillMessageBar(CDC* pDC, CXTPMessageBar* pBar)
{
    CXTPOffice2003Theme::FillMessageBar(pDC, pBar);
}

void CXTPOffice2007Theme::DrawMessageBarButton(CDC* pDC, CXTPMessageBarButton* pButton)
{
    CXTPOffice2003Theme::DrawMessageBarButton(pDC, pButton);
}

void CXTPOffice2007Theme::FillStatusBar(CDC* pDC, CXTPStatusBar* pBar)
{
    CXTPOffice2003Theme::FillStatusBar(pDC, pBar);
}

void CXTPOffice2007Theme::RefreshMetrics()
{
    CXTPOffice2003Theme::RefreshMetrics();
}

void CXTPOffice2007Theme::FillWorkspace(CDC* pDC, CRect rcClient)
{
    CXTPOffice2003Theme::FillWorkspace(pDC, rcClient);
}

#include "toolkit/commandbars/paintmanager/XTPFramePaintManager.h"

#include "toolkit/common/images/XTPOffice2007Images.h"

#include <algorithm>

void CXTPFramePaintManager::RefreshMetrics()
{
    m_nFrameCaptionHeight = std::max(::GetSystemMetrics(SM_CYCAPTION), 17);

    CXTPOffice2007Images* pImages = XTPOffice2007Images();
    const BOOL bLoaded = pImages->IsValid();
    auto color = [&](LPCTSTR lpszKey) { return bLoaded ? pImages->GetImageColor("Window", lpszKey) : (COLORREF)-1; };
    static const LPCTSTR kActive[4] = {"BorderActive0", "BorderActive1", "BorderActive2", "BorderActive3"};
    static const LPCTSTR kInactive[4] = {"BorderInactive0", "BorderInactive1", "BorderInactive2", "BorderInactive3"};
    for (int i = 0; i < 4; ++i)
    {
        m_clrFrameBorderActive[i] = color(kActive[i]);
        m_clrFrameBorderInactive[i] = color(kInactive[i]);
    }
    m_clrFrameCaptionTextActive = color("CaptionTextActive");
    m_clrFrameCaptionTextInActive = color("CaptionTextInActive");
    m_clrFrameCaptionTextActiveTitle = color("CaptionTextActiveTitle");
}

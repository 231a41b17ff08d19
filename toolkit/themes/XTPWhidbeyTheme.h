// CXTPWhidbeyTheme: the Office 2003 look in the development environment's quieter colours. It never
// takes the Office 2003 scheme tables; its own follow the colour manager's scheme, and its
// separators are single lines.
#pragma once

#include "toolkit/themes/XTPOffice2003Theme.h"

class CXTPWhidbeyTheme : public CXTPOffice2003Theme
{
public:
    CXTPWhidbeyTheme();

    void RefreshMetrics() override;
    XTPPaintTheme GetThemeType() const override { return xtpThemeWhidbey; }
};

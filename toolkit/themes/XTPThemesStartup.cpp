#include "toolkit/themes/XTPThemesStartup.h"

#include "toolkit/themes/XTPDefaultTheme.h"
#include "toolkit/themes/XTPOfficeTheme.h"

namespace
{

template <class TTheme>
CXTPPaintManager* CreateThemeOf()
{
    return new TTheme;
}

} // namespace

void XTPThemesStartup()
{
    CXTPPaintManager::RegisterTheme(xtpThemeDefault, &CreateThemeOf<CXTPDefaultTheme>);
    CXTPPaintManager::RegisterTheme(xtpThemeOffice, &CreateThemeOf<CXTPOfficeTheme>);
}

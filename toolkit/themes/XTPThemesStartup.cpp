/*
 * Gives the paint manager one factory function per theme value; registration itself passes only
 * function addresses and builds no theme.
 */
#include "toolkit/themes/XTPThemesStartup.h"

#include "toolkit/themes/XTPDefaultTheme.h"
#include "toolkit/themes/XTPNativeXPTheme.h"
#include "toolkit/themes/XTPOfficeTheme.h"
#include "toolkit/themes/XTPOffice2003Theme.h"
#include "toolkit/themes/XTPOffice2007Theme.h"
#include "toolkit/themes/XTPRibbonTheme.h"
#include "toolkit/themes/XTPVisualStudio2008Theme.h"
#include "toolkit/themes/XTPWhidbeyTheme.h"

namespace
{

// Each instantiation is an ordinary function, so its address can be registered like any other. The
// theme comes from new and goes back as a base-class pointer, so whoever calls the factory takes
// over the object.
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
    CXTPPaintManager::RegisterTheme(xtpThemeNativeXP, &CreateThemeOf<CXTPNativeXPTheme>);
    CXTPPaintManager::RegisterTheme(xtpThemeOffice2003, &CreateThemeOf<CXTPOffice2003Theme>);
    CXTPPaintManager::RegisterTheme(xtpThemeOffice2007, &CreateThemeOf<CXTPOffice2007Theme>);
    CXTPPaintManager::RegisterTheme(xtpThemeRibbon, &CreateThemeOf<CXTPRibbonTheme>);
    CXTPPaintManager::RegisterTheme(xtpThemeWhidbey, &CreateThemeOf<CXTPWhidbeyTheme>);
    CXTPPaintManager::RegisterTheme(xtpThemeVisualStudio2008, &CreateThemeOf<CXTPVisualStudio2008Theme>);
}

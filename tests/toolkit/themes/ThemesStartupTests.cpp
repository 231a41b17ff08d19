// The themes' start-up: which theme the factory makes for each theme value.
#include <gtest/gtest.h>

#include "tests/support/toolkit/TestSystem.h"
#include "toolkit/common/XTPToolkitStartup.h"
#include "toolkit/themes/XTPDefaultTheme.h"
#include "toolkit/themes/XTPOfficeTheme.h"
#include "toolkit/themes/XTPThemesStartup.h"

namespace
{

class ThemesStartup : public tktest::ToolkitTest
{
protected:
    void SetUp() override
    {
        tktest::ToolkitTest::SetUp();
        XTPToolkitStartup();
        XTPThemesStartup();
    }
};

// The class made for a theme value, by its theme type and its dynamic type.
TEST_F(ThemesStartup, FactoryMakesTheRegisteredThemeAndTheDefaultForUnknownValues)
{
    struct Case
    {
        int nTheme;
        XTPPaintTheme themeType;
        bool bOffice;
    };
    const Case cases[] = {
        {xtpThemeDefault, xtpThemeDefault, false},
        {xtpThemeOffice, xtpThemeOffice, true},
        {xtpThemeOffice2007, xtpThemeOffice2007, true},
        {xtpThemeCustom, xtpThemeDefault, false},
        {15, xtpThemeDefault, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nTheme);
        CXTPPaintManager* pTheme = CXTPPaintManager::CreateTheme((XTPPaintTheme)c.nTheme);
        ASSERT_NE(pTheme, nullptr);
        EXPECT_EQ(pTheme->GetThemeType(), c.themeType);
        EXPECT_EQ(pTheme->GetCurrentTheme(), (XTPPaintTheme)c.nTheme);
        EXPECT_EQ(dynamic_cast<CXTPOfficeTheme*>(pTheme) != nullptr, c.bOffice);
        EXPECT_EQ(dynamic_cast<CXTPDefaultTheme*>(pTheme) != nullptr, !c.bOffice);
        pTheme->InternalRelease();
    }
}

// Installing by value through the process-wide paint manager takes the same table.
TEST_F(ThemesStartup, SetThemeInstallsTheOfficeTheme)
{
    CXTPPaintManager::SetTheme(xtpThemeOffice);
    EXPECT_EQ(XTPPaintManager()->GetThemeType(), xtpThemeOffice);
    CXTPPaintManager::SetTheme(xtpThemeDefault);
    EXPECT_EQ(XTPPaintManager()->GetThemeType(), xtpThemeDefault);
}

} // namespace

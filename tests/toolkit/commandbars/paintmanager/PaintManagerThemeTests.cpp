// The theme factory and the installed paint manager: made on first request, replaced whole,
// released at exit in its place among the start-up's exit handlers, and never used after it went.
#include "tests/support/commandbars/CommandBarsTestSupport.h"
#include "toolkit/commandbars/bars/XTPCommandBar.h"
#include "toolkit/commandbars/bars/XTPCommandBars.h"
#include "toolkit/common/hooks/XTPKeyboardManager.h"
#include "toolkit/common/hooks/XTPMouseManager.h"
#include "toolkit/common/system/XTPResourceManager.h"
#include "toolkit/common/XTPToolkitStartup.h"
#include "toolkit/common/drawing/XTThemeManager.h"

#include <string>

using namespace cbtest;

namespace
{

// Checks that the theme factory makes what was registered for a value, and that the one paint
// manager in XTPPaintManagerSlot is made, swapped and released with its references balanced. Tests
// that call CreateTheme own the result and release it; those that go through SetTheme or
// SetCustomTheme leave that reference with the slot. CTestTheme does the observing, counting live
// objects and metric refreshes. For the exit test CExitOrderTheme takes its place, and its
// destructor notes which other slots are still filled.
class PaintManagerTheme : public CommandBarsTest
{
};

// Not a passive look: XTPPaintManager makes the global one if the slot is empty, so a check that
// nothing exists yet has to read GetDataNA first. Null when the installed object is not a
// CTestTheme.
CTestTheme* Installed()
{
    return dynamic_cast<CTestTheme*>(XTPPaintManager());
}

// A test theme that notes, as it goes, which start-up slots still hold their objects.
class CExitOrderTheme : public CTestTheme
{
public:
    ~CExitOrderTheme() override
    {
        s_strAlive.clear();
        if (XTThemeManagerSlot().GetDataNA())
            s_strAlive += "theme ";
        if (XTPResourceManagerSlot().GetDataNA())
            s_strAlive += "resource ";
        if (XTPMouseManagerSlot().GetDataNA())
            s_strAlive += "mouse ";
        if (XTPKeyboardManagerSlot().GetDataNA())
            s_strAlive += "keyboard ";
        // Tells a destructor that found the four slots empty from one that never ran; s_strAlive
        // is empty in both cases.
        s_bDeleted = true;
    }
    // Takes no theme value, so CreateTheme has to store the requested one in the new object
    // itself.
    static CXTPPaintManager* Create() { return new CExitOrderTheme; }
    static std::string s_strAlive;
    static bool s_bDeleted;
};
std::string CExitOrderTheme::s_strAlive;
bool CExitOrderTheme::s_bDeleted = false;

TEST_F(PaintManagerTheme, TheFactoryMakesTheRegisteredThemeAndStoresTheValuePassed)
{
    // 9 has no constructor of its own: the default registration makes it, keeping 9.
    for (int value : {0, 1, 2, 3, 4, 5, 6, 7, 9})
    {
        CXTPPaintManager* pPaintManager = CXTPPaintManager::CreateTheme((XTPPaintTheme)value);
        ASSERT_NE(dynamic_cast<CTestTheme*>(pPaintManager), nullptr) << value;
        EXPECT_EQ(pPaintManager->GetCurrentTheme(), value);
        EXPECT_EQ(pPaintManager->m_dwRef, 1) << "the caller's creation reference";
        pPaintManager->InternalRelease();
    }
    EXPECT_EQ(CTestTheme::LiveCount(), 0);
}

TEST_F(PaintManagerTheme, AValueWithItsOwnConstructorDoesNotTakeTheDefaults)
{
    CXTPPaintManager::RegisterTheme(xtpThemeOffice2007, &CExitOrderTheme::Create);
    CXTPPaintManager* p2007 = CXTPPaintManager::CreateTheme(xtpThemeOffice2007);
    CXTPPaintManager* pOther = CXTPPaintManager::CreateTheme(xtpThemeOffice);
    // CExitOrderTheme is itself a CTestTheme, so only a cast to the derived type shows which
    // constructor was used.
    EXPECT_NE(dynamic_cast<CExitOrderTheme*>(p2007), nullptr);
    EXPECT_EQ(dynamic_cast<CExitOrderTheme*>(pOther), nullptr);
    p2007->InternalRelease();
    pOther->InternalRelease();
}

using PaintManagerThemeDeathTest = PaintManagerTheme;

TEST_F(PaintManagerThemeDeathTest, AFactoryWithNothingRegisteredAbortsNamingTheValue)
{
    // Both entries have to go: with the default still registered, theme 2 would fall back to it
    // and nothing would abort.
    CXTPPaintManager::RegisterTheme(xtpThemeDefault, nullptr);
    CXTPPaintManager::RegisterTheme(xtpThemeOffice2003, nullptr);
    EXPECT_DEATH(CXTPPaintManager::CreateTheme(xtpThemeOffice2003), "theme 2 nor for the default theme");
    EXPECT_DEATH(CXTPPaintManager::CreateTheme((XTPPaintTheme)42), "theme 42");
}

TEST_F(PaintManagerTheme, TheGlobalPaintManagerIsMadeOnFirstRequestInstalledAndRefreshedOnce)
{
    EXPECT_EQ(XTPPaintManagerSlot().GetDataNA(), nullptr) << "nothing made before the first request";
    CTestTheme* pInstalled = Installed();
    ASSERT_NE(pInstalled, nullptr);
    EXPECT_EQ(pInstalled->GetCurrentTheme(), xtpThemeDefault);
    EXPECT_EQ(pInstalled->m_nRefreshMetrics, 1);
    // The slot is filled before the refresh, so metrics code that asks for XTPPaintManager() gets
    // this same object.
    EXPECT_TRUE(pInstalled->m_bInstalledAtRefresh);
    EXPECT_EQ(XTPPaintManager(), pInstalled) << "the same one on the next request";
    EXPECT_EQ(pInstalled->m_nRefreshMetrics, 1);
}

TEST_F(PaintManagerTheme, SetCustomThemeInstallsMarksCustomRefreshesOnceThenSetThemeStoresTheValue)
{
    CTestTheme* pCustom = new CTestTheme;
    CXTPPaintManager::SetCustomTheme(pCustom);
    EXPECT_EQ(XTPPaintManager(), pCustom);
    EXPECT_EQ(pCustom->GetCurrentTheme(), xtpThemeCustom);
    EXPECT_EQ(pCustom->m_nRefreshMetrics, 1);
    EXPECT_TRUE(pCustom->m_bInstalledAtRefresh) << "refreshed once installed";
    EXPECT_EQ(pCustom->m_dwRef, 1) << "the caller's reference was taken over, none added";

    // Drops the last reference to pCustom; from here on the pointer may be compared but not
    // dereferenced.
    CXTPPaintManager::SetTheme(xtpThemeWhidbey);
    EXPECT_NE(XTPPaintManager(), pCustom);
    EXPECT_EQ(XTPPaintManager()->GetCurrentTheme(), xtpThemeWhidbey);
    EXPECT_EQ(Installed()->m_nRefreshMetrics, 1);
    EXPECT_EQ(CTestTheme::LiveCount(), 1) << "the custom one was released";
}

TEST_F(PaintManagerTheme, InstallingTheInstalledOneOrNullChangesNothing)
{
    CTestTheme* pInstalled = Installed();
    const LONG nRef = pInstalled->m_dwRef;
    // The caller gives up no reference here, unlike with a new theme, so the count must neither
    // rise nor fall and the theme must not turn custom.
    CXTPPaintManager::SetCustomTheme(pInstalled); // used after it was freed, before
    EXPECT_EQ(XTPPaintManager(), pInstalled);
    EXPECT_EQ(pInstalled->m_dwRef, nRef);
    EXPECT_EQ(pInstalled->m_nRefreshMetrics, 1);
    EXPECT_EQ(pInstalled->GetCurrentTheme(), xtpThemeDefault);

    CXTPPaintManager::SetCustomTheme(nullptr); // dereferenced, before
    EXPECT_EQ(XTPPaintManager(), pInstalled);
    EXPECT_EQ(CTestTheme::LiveCount(), 1);
}

TEST_F(PaintManagerTheme, RepeatedSetThemeKeepsOnlyTheInstalledOne)
{
    for (int i = 0; i < 20; ++i)
        CXTPPaintManager::SetTheme((XTPPaintTheme)(i % 8));
    EXPECT_EQ(CTestTheme::LiveCount(), 1);
    // The last pass has i = 19, and 19 % 8 is 3.
    EXPECT_EQ(XTPPaintManager()->GetCurrentTheme(), (XTPPaintTheme)(19 % 8));
    CXTPPaintManager::ReleaseGlobal();
    EXPECT_EQ(CTestTheme::LiveCount(), 0);
    EXPECT_NE(XTPPaintManager(), nullptr) << "made again on the next request";
}

TEST_F(PaintManagerTheme, BarsAndManagersFallBackToTheInstalledOneAndKeepTheirOwn)
{
    // Declared before the bar, so it is destroyed after the bar that is given its address.
    CXTPCommandBars commandBars;
    CXTPCommandBar bar;
    EXPECT_EQ(bar.GetPaintManager(), XTPPaintManager());
    bar.SetCommandBars(&commandBars);
    EXPECT_EQ(bar.GetPaintManager(), XTPPaintManager());

    CTestTheme* pOwn = new CTestTheme;
    commandBars.SetPaintManager(pOwn);
    EXPECT_EQ(bar.GetPaintManager(), pOwn) << "the manager's";
    pOwn->InternalRelease(); // the manager keeps its reference
    // Two are alive: pOwn, and the global one made by the first comparison above.
    EXPECT_EQ(CTestTheme::LiveCount(), 2);

    CTestTheme* pBarOwn = new CTestTheme;
    bar.SetPaintManager(pBarOwn);
    pBarOwn->InternalRelease();
    EXPECT_EQ(bar.GetPaintManager(), pBarOwn) << "the bar's own first";
}

TEST_F(PaintManagerTheme, TheExitHandlersReleaseItAfterTheManagersMadeLaterAndBeforeTheResourceManager)
{
    plat::RunFrameworkExitHandlers(); // start from an empty exit list
    XTPToolkitStartup();
    // Has to precede XTPPaintManager() below, which makes the default theme on that first request.
    CXTPPaintManager::RegisterTheme(xtpThemeDefault, &CExitOrderTheme::Create);
    // Everything the start-up entries release, made after them.
    XTThemeManager();
    XTPResourceManager();
    XTPPaintManager();
    // The mouse and keyboard managers must really be made: a slot never filled would look like one
    // already released.
    XTPMouseManager();
    XTPKeyboardManager();

    plat::RunFrameworkExitHandlers();
    ASSERT_TRUE(CExitOrderTheme::s_bDeleted);
    // The words follow the order of the checks in the destructor, not the order of release.
    EXPECT_EQ(CExitOrderTheme::s_strAlive, "theme resource ")
        << "released third: after the mouse and keyboard managers, before the resource and theme managers";
    EXPECT_EQ(XTPPaintManagerSlot().GetDataNA(), nullptr);
}

} // namespace

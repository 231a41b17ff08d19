// The toolkit's start-up registrations: messages, clipboard formats, run-time classes, and the
// exit handlers that must run after every singleton made later.
#include "tests/support/toolkit/TestSystem.h"
#include "toolkit/common/drawing/XTPColorManager.h"
#include "toolkit/common/hooks/XTPHookManager.h"
#include "toolkit/common/hooks/XTPKeyboardManager.h"
#include "toolkit/common/hooks/XTPMouseManager.h"
#include "toolkit/common/persistence/XTPPropExchange.h"
#include "toolkit/common/system/XTPResourceManager.h"
#include "toolkit/common/XTPToolkitStartup.h"
#include "toolkit/common/drawing/XTThemeManager.h"

#include <algorithm>
#include <string>
#include <vector>

// Classes to register in an order of the test's own (outside the anonymous namespace, so that
// their archive operators need no caller).
class CStartupFirst : public CObject
{
    DECLARE_SERIAL(CStartupFirst)
};
IMPLEMENT_SERIAL(CStartupFirst, CObject, VERSIONABLE_SCHEMA | XTP_SCHEMA_CURRENT)

class CStartupSecond : public CObject
{
    DECLARE_SERIAL(CStartupSecond)
};
IMPLEMENT_SERIAL(CStartupSecond, CObject, VERSIONABLE_SCHEMA | XTP_SCHEMA_CURRENT)

class CStartupThird : public CObject
{
    DECLARE_SERIAL(CStartupThird)
};
IMPLEMENT_SERIAL(CStartupThird, CObject, VERSIONABLE_SCHEMA | XTP_SCHEMA_CURRENT)

// A theme factory that notes, as the theme manager deletes it, which of the other start-up slots
// still hold their objects.
class CStartupOrderFactory : public CXTThemeManagerStyleFactory
{
    DECLARE_DYNCREATE(CStartupOrderFactory)
public:
    ~CStartupOrderFactory() override
    {
        // GetDataNA reports what a slot holds without creating anything. GetData would make a new
        // manager in an emptied slot, and the probe would then change the release it is watching.
        s_strAlive.clear();
        if (XTPResourceManagerSlot().GetDataNA())
            s_strAlive += "resource ";
        if (XTPMouseManagerSlot().GetDataNA())
            s_strAlive += "mouse ";
        if (XTPKeyboardManagerSlot().GetDataNA())
            s_strAlive += "keyboard ";
        s_bDeleted = true;
    }
    // Static, because the factory is already deleted when the test reads the results.
    static std::string s_strAlive;
    static bool s_bDeleted;
};
IMPLEMENT_DYNCREATE(CStartupOrderFactory, CXTThemeManagerStyleFactory)
std::string CStartupOrderFactory::s_strAlive;
bool CStartupOrderFactory::s_bDeleted = false;

using namespace tktest;

namespace
{

// A singleton that counts what it made and destroyed.
struct CCountedSingleton
{
    static int s_nMade, s_nDestroyed;
    CCountedSingleton() { ++s_nMade; }
    ~CCountedSingleton() { ++s_nDestroyed; }
    int m_nTouched = 0;
};
int CCountedSingleton::s_nMade = 0;
int CCountedSingleton::s_nDestroyed = 0;

class ToolkitStartup : public ToolkitTest
{
protected:
    void SetUp() override
    {
        ToolkitTest::SetUp();
        // The counts are the program's: each case counts from nothing, whatever ran before it.
        CCountedSingleton::s_nMade = 0;
        CCountedSingleton::s_nDestroyed = 0;
    }
};

std::string ClipboardFormatName(UINT nFormat)
{
    // The zeroed buffer makes the result an empty string when the call fails, for example for an
    // id that is not a registered format. Names longer than 63 characters are cut; the two
    // compared here are far shorter.
    char name[64] = {};
    ::GetClipboardFormatName(nFormat, name, sizeof(name));
    return name;
}

TEST_F(ToolkitStartup, MessagesAndClipboardFormatsAreRegisteredUnderTheirNames)
{
    XTPToolkitStartup();
    // Zero means that registration failed. It is ruled out first, because two failed registrations
    // would both give zero and compare equal on the next line.
    EXPECT_NE(WM_HOOKMANAGER_SINKREMOVED, 0u);
    // Windows gives the same id for the same string throughout a session, so registering the name
    // again here yields the id that start-up must have stored.
    EXPECT_EQ(WM_HOOKMANAGER_SINKREMOVED, ::RegisterWindowMessage("WM_HOOKMANAGER_SINKREMOVED"));
    for (UINT nMessage : WM_XTP_NOTIFICATIONSINK_MTONEVENT)
        EXPECT_EQ(nMessage, ::RegisterWindowMessage("XTPNotificationSinkMTOnEvent"));
    EXPECT_EQ(WM_XTP_CALENDAR_SWITCHVIEW, ::RegisterWindowMessage("XTPCalendarSwitchView"));
    EXPECT_EQ(WM_XTP_CALENDAR_USERACTION, ::RegisterWindowMessage("XTPCalendarUserAction"));
    EXPECT_NE(WM_XTP_CALENDAR_SWITCHVIEW, WM_XTP_CALENDAR_USERACTION);
    EXPECT_EQ(ClipboardFormatName(CF_XTP_TOOLBARIMAGE), "Toolkit ToolBar Image");
    EXPECT_EQ(ClipboardFormatName(CF_XTP_ALPHABITMAP), "Alpha Bitmap Image");
}

TEST_F(ToolkitStartup, TheClassTableKeepsItsOrderAndEveryRegisteredClassIsVersionable33AndCreatable)
{
    const std::vector<std::string> expected = {
        "CXTPToolBar",
        "CXTPCommandBar",
        "CXTPControl",
        "CXTPControlButton",
        "CXTPControlPopup",
        "CXTPPopupBar",
        "CXTPPopupToolBar",
        "CXTPControlComboBox",
        "CXTPControlComboBoxPopupBar",
        "CXTPControlComboBoxList",
        "CXTPControlEdit",
        "CXTPMenuBar",
        "CXTPControlWindowList",
        "CXTPControlToolbars",
        "CXTPControlOleItems",
        "CXTPControlRecentFileList",
        "CXTPControlSelector",
        "CXTPControlWorkspaceActions",
        "CXTPControlLabel",
        "CXTPControlCheckBox",
        "CXTPControlRadioButton",
        "CXTPControlMarkupLabel",
        "CXTPControlBitmap",
        "CXTPControlHyperlink",
        "CXTPControlTabWorkspace",
        "CXTPRibbonBar",
        "CXTPRibbonBarControlQuickAccessPopup",
        "CXTPDialogBar",
        "CXTPControlGallery",
        "CXTPControlComboBoxGalleryPopupBar",
        "CXTPControlCustom",
        "CXTPControlProgress",
        "CXTPRibbonTab",
        "CXTPRibbonGroupPopupToolBar",
        "CXTPRibbonGroup",
        "CXTPRibbonGroupOption",
        "CXTPRibbonGroupControlPopup",
        "CXTPRibbonControlTab",
        "CXTPRibbonControlSystemButton",
        "CXTPRibbonSystemPopupBar",
        "CXTPRibbonControlSystemPopupBarButton",
        "CXTPRibbonControlSystemPopupBarListItem",
        "CXTPRibbonControlSystemPopupBarListCaption",
        "CXTPRibbonControlSystemRecentFileList",
        "CXTPRibbonSystemPopupBarPage",
    };
    int nCount = 0;
    const LPCSTR* pNames = XTPToolkitClassNames(&nCount);
    ASSERT_EQ(nCount, 45);
    EXPECT_EQ(std::vector<std::string>(pNames, pNames + nCount), expected);

    // Those the program has: versionable with schema 33, creatable by name, in the table's order.
    const std::vector<CRuntimeClass*> classList = plat::RegisteredRuntimeClasses();
    // Holds the position of the last class found plus one, so zero can mean that none was found
    // yet. Classes at positions 4 and 7 would compare 5 with 0 and then 8 with 5; a class at 2
    // after them gives 3 against 8 and fails.
    size_t nLastPosition = 0;
    for (const std::string& name : expected)
    {
        CRuntimeClass* pClass = CRuntimeClass::FromName(name.c_str());
        if (!pClass)
            continue; // not built into this program
        EXPECT_EQ(pClass->m_wSchema, VERSIONABLE_SCHEMA | XTP_SCHEMA_CURRENT) << name;
        std::unique_ptr<CObject> pObject(CRuntimeClass::CreateObject(name.c_str()));
        EXPECT_TRUE(pObject && pObject->GetRuntimeClass() == pClass) << name;
        const size_t nPosition = std::find(classList.begin(), classList.end(), pClass) - classList.begin();
        EXPECT_GT(nPosition + 1, nLastPosition) << name << " is registered out of order";
        nLastPosition = nPosition + 1;
    }
}

TEST_F(ToolkitStartup, ClassesAreRegisteredInTheOrderGivenAndOnlyThoseThatExist)
{
    // The names are in neither declaration nor alphabetical order, so a list built in either would
    // fail. CStartupMissing has no class and must be skipped without ending the pass: four names
    // give a count of 3.
    const LPCSTR names[] = {"CStartupThird", "CStartupFirst", "CStartupMissing", "CStartupSecond"};
    EXPECT_EQ(XTPRegisterRuntimeClasses(names, (int)std::size(names)), 3);
    const std::vector<CRuntimeClass*> classList = plat::RegisteredRuntimeClasses();
    ASSERT_GE(classList.size(), 3u);
    // Only the tail of the list is compared, as the classes registered before this call stand
    // ahead of these three. The size check above keeps end() - 3 inside the list.
    EXPECT_EQ(std::vector<CRuntimeClass*>(classList.end() - 3, classList.end()),
              (std::vector<CRuntimeClass*>{RUNTIME_CLASS(CStartupThird), RUNTIME_CLASS(CStartupFirst),
                                           RUNTIME_CLASS(CStartupSecond)}));
}

TEST_F(ToolkitStartup, TheThemeAndResourceManagersGoAfterEverySingletonMadeLater)
{
    plat::RunFrameworkExitHandlers(); // start from an empty exit list
    std::string order;
    // Each flag starts at the value that fails the test, so a handler that does not run cannot
    // pass for one that saw the right state.
    bool bAliveAtFirst = true, bAliveAtLast = false;
    // Exit handlers run in reverse order of registration, so this one, set before start-up, runs
    // after the handlers that start-up arms. It captures locals by reference, which works because
    // the list is run before the function returns.
    plat::AtFrameworkExit(
        [&]
        {
            order += "first ";
            bAliveAtFirst = XTThemeManagerSlot().GetDataNA() || XTPResourceManagerSlot().GetDataNA();
        });
    XTPToolkitStartup();
    plat::AtFrameworkExit(
        [&]
        {
            order += "last ";
            bAliveAtLast = XTThemeManagerSlot().GetDataNA() && XTPResourceManagerSlot().GetDataNA();
        });
    // Made after both handlers, and after a colour manager.
    XTPColorManager();
    // Were the release armed only on creation, it would run ahead of the handler that notes
    // "last", and bAliveAtLast would stay false.
    XTThemeManager();
    XTPResourceManager();

    plat::RunFrameworkExitHandlers();
    EXPECT_EQ(order, "last first ");
    EXPECT_TRUE(bAliveAtLast) << "their handlers were armed at start-up, before the last one";
    EXPECT_FALSE(bAliveAtFirst) << "and they ran before the first one";
    EXPECT_EQ(XTThemeManagerSlot().GetDataNA(), nullptr);
    EXPECT_EQ(XTPResourceManagerSlot().GetDataNA(), nullptr);
}

TEST_F(ToolkitStartup, TheThemeManagerGoesLastOfTheStartUpEntries)
{
    plat::RunFrameworkExitHandlers(); // start from an empty exit list
    XTPToolkitStartup();
    // Everything the start-up entries release, made after them (the theme manager first of all).
    XTThemeManager()->GetFactory(RUNTIME_CLASS(CStartupOrderFactory));
    XTPResourceManager();
    XTPMouseManager();
    XTPKeyboardManager();

    // Releasing the theme manager deletes the factory that GetFactory made, and the factory's
    // destructor looks at the other three slots at that moment.
    plat::RunFrameworkExitHandlers();
    // The expected string is also the initial value of s_strAlive, so the deletion is asserted
    // first: it proves that the destructor took its snapshot.
    ASSERT_TRUE(CStartupOrderFactory::s_bDeleted);
    EXPECT_EQ(CStartupOrderFactory::s_strAlive, "") << "armed first, the theme manager's slot is released last";
}

TEST_F(ToolkitStartup, TheMainThreadsMouseAndKeyboardManagersGoInTheStartUpHandlersPlace)
{
    plat::RunFrameworkExitHandlers(); // start from an empty exit list
    bool bGoneForEarlier = false, bAliveForLater = false;
    // True only while both managers exist. Its negation would accept one survivor, so the handler
    // for the earlier stage tests both slots for null on its own.
    auto alive = [] { return XTPMouseManagerSlot().GetDataNA() && XTPKeyboardManagerSlot().GetDataNA(); };
    plat::AtFrameworkExit(
        [&] { bGoneForEarlier = !XTPMouseManagerSlot().GetDataNA() && !XTPKeyboardManagerSlot().GetDataNA(); });
    XTPToolkitStartup();
    plat::AtFrameworkExit([&] { bAliveForLater = alive(); });
    // Made after every handler above, as the program makes them.
    XTPMouseManager();
    XTPKeyboardManager();
    XTPHookManager();

    plat::RunFrameworkExitHandlers();
    EXPECT_TRUE(bAliveForLater) << "alive for what was set up after start-up";
    EXPECT_TRUE(bGoneForEarlier) << "gone before what was set up before it";
    EXPECT_FALSE(alive());
}

CCountedSingleton* CountedSingleton()
{
    // The slot is a static that stays for the whole program, while its object comes and goes.
    // GetData makes one whenever the slot is empty, so a call after a release gives a new object,
    // not the old pointer.
    static CProcessLocal<CCountedSingleton> instance;
    return instance.GetData();
}

TEST_F(ToolkitStartup, AHandlerThatTouchesASingletonAfterItsHandlerRanGetsAFreshOneThatGoesBeforeTheEnd)
{
    // Registered before the singletons are made, as the start-up entries are.
    plat::AtFrameworkExit(
        []
        {
            CountedSingleton()->m_nTouched++;
            XTPColorManager()->GetColor(COLOR_BTNFACE);
        });
    CountedSingleton();
    XTPColorManager();
    // The singleton made above is released first, as its handler was registered later. The earlier
    // handler then makes a second one, whose release is added while the list is already running
    // and has to run in the same pass, hence 2 made and 2 destroyed.
    plat::RunFrameworkExitHandlers();
    EXPECT_EQ(CCountedSingleton::s_nMade, 2);
    EXPECT_EQ(CCountedSingleton::s_nDestroyed, 2) << "none is alive after the exit handlers";
}

TEST_F(ToolkitStartup, AfterTheExitHandlersRanTheNextUseMakesAFreshSingletonAndStartUpArmsAgain)
{
    CountedSingleton();
    plat::RunFrameworkExitHandlers();
    CountedSingleton();
    EXPECT_EQ(CCountedSingleton::s_nMade, 2);
    // The second object is still alive here; the next run of the exit handlers releases it.
    EXPECT_EQ(CCountedSingleton::s_nDestroyed, 1);

    const std::vector<CRuntimeClass*> classesBefore = plat::RegisteredRuntimeClasses();
    const UINT nMessage = WM_HOOKMANAGER_SINKREMOVED;
    plat::RunFrameworkExitHandlers();
    XTPToolkitStartup();
    EXPECT_EQ(plat::RegisteredRuntimeClasses(), classesBefore) << "nothing registered twice";
    EXPECT_EQ(WM_HOOKMANAGER_SINKREMOVED, nMessage);

    bool bAlive = false;
    // Runs before start-up's theme handler, being registered after it. Without a handler armed
    // again by start-up, the manager made next would arm its own, be released first and leave
    // bAlive false.
    plat::AtFrameworkExit([&] { bAlive = XTThemeManagerSlot().GetDataNA() != nullptr; });
    XTThemeManager();
    plat::RunFrameworkExitHandlers();
    EXPECT_TRUE(bAlive) << "the theme manager's handler was armed again";
}

} // namespace

/*
 * Checks that message boxes take their reading direction from the resource language and that a
 * cursor the resource module lacks is sought in the program.
 */
#include "tests/toolkit/common/TestSystem.h"
#include "platform/win/UserInteraction.h"
#include "toolkit/common/XTPResourceManager.h"

using namespace tktest;

namespace {

class ResourceLoaders : public ToolkitTest {
protected:
    CXTPResourceManager* rm() { return XTPResourceManager(); }
};

TEST_F(ResourceLoaders, MessageBoxesReadRightToLeftForHebrewAndArabic)
{
    for (LANGID language : {0x040D, 0x0401, 0x0409}) {
        rm()->SetResourcesLangID(language);
        // The answer is queued first, because ShowMessageBox asks for it before it returns.
        plat::interaction::PushMessageBoxAnswer(IDOK);
        EXPECT_EQ(rm()->ShowMessageBox("Text", MB_OKCANCEL), IDOK);
        ASSERT_FALSE(plat::interaction::Records().empty());
        const UINT type = plat::interaction::Records().back().flags;
        EXPECT_EQ((type & MB_RTLREADING) != 0, language != 0x0409) << std::hex << language;
        // The reading flag is added to the caller's flags and does not replace them.
        EXPECT_EQ(type & MB_OKCANCEL, (UINT)MB_OKCANCEL);
    }
}

TEST_F(ResourceLoaders, CursorsComeFromTheProgramWhenTheModuleLacksThem)
{
    ASSERT_TRUE(rm()->SetResourceFile("tkcommon_ru"));
    EXPECT_EQ(rm()->LoadCursor(9308), ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCE(9308)));
    // Without this check, two failed loads would also compare equal above.
    EXPECT_NE(rm()->LoadCursor(9308), (HCURSOR)NULL);
    EXPECT_EQ(rm()->LoadCursor(4242), (HCURSOR)NULL);
    EXPECT_EQ(AfxGetResourceHandle(), ::GetModuleHandleA(NULL)) << "the resource handle is restored";
}

} // namespace

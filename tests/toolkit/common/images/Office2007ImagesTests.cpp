// The image set: its INI reader, taking a module (SetHandle), the cache, the images it loads and the
// ones it refuses, and loading from two threads at once.
#include "toolkit/common/images/XTPOffice2007Images.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <thread>

#include "platform/kernel/UserModules.h"
#include "tests/support/toolkit/TestSystem.h"
#include "tests/support/toolkit/ImageSetTestSupport.h"
#include "tests/toolkit/common/images/ImageTestSupport.h"
#include "toolkit/common/system/XTPNotificationConnection.h"
#include "toolkit/common/images/XTPOffice2007Image.h"

using namespace tktest;

namespace
{

// No terminating zero is added, so the resource ends right at the last character and a reader has
// to go by its size.
Bytes Text(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

// Builds a named resource of type "TEXTFILE", the type SetHandle searches when it falls back to
// the first text of a module.
TestResource Ini(const std::string& name, const std::string& text)
{
    return TestResource{"TEXTFILE", 0, Text(text), name};
}

// Paints the image from a function of x and y that returns one DWORD per pixel, alpha in the top
// byte, and encodes it as a PNG resource. Rows go in from the top, x running fastest.
TestResource Png(const std::string& name, int cx, int cy, const PixelFn& pixel)
{
    PngSpec spec;
    spec.width = cx;
    spec.height = cy;
    spec.colorType = 6; // RGBA
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x)
        {
            const DWORD p = pixel(x, y);
            // The DWORD is taken apart into the byte order of colour type 6: Argb(255, 1, 2, 3) is
            // 0xFF010203 and goes in as 01 02 03 FF.
            spec.samples.insert(spec.samples.end(), {BYTE(p >> 16), BYTE(p >> 8), BYTE(p), BYTE(p >> 24)});
        }
    return TestResource{"PNG", 0, WritePng(spec), name};
}

class ImageSet : public ToolkitTest
{
protected:
    // The tests work on the one set that XTPOffice2007Images() returns, not on a copy of their
    // own, so those that depend on certain contents call SetHandle first.
    CXTPOffice2007Images* Set() { return XTPOffice2007Images(); }
};

// ---- the INI text ------------------------------------------------------------------------------

struct ProfileCase
{
    const char* what;
    std::string text;
    const char* section;
    const char* key;
    const char* expected;
};

TEST_F(ImageSet, ProfileStringsFollowTheLineSectionAndCommentRules)
{
    const ProfileCase cases[] = {
        {"CR LF lines", "[Window]\r\nButtonFace=1 2 3\r\n", "Window", "ButtonFace", "1 2 3"},
        {"CR lines", "[Window]\rButtonFace=1 2 3\rOther=4\r", "Window", "Other", "4"},
        {"the last line needs no end", "[Window]\r\nButtonFace=7", "Window", "ButtonFace", "7"},
        {"a lower-case lookup finds an upper-case key", "[WINDOW]\r\nBUTTONFACE=5\r\n", "window", "buttonface", "5"},
        {"keys, values and section names are trimmed", "[ Window ]\r\n \t Key \t=  a b  \r\n", "Window", "Key", "a b"},
        {"a value keeps its own '='", "[S]\r\nKey=a=b\r\n", "S", "Key", "a=b"},
        {"an empty value", "[S]\r\nKey=\r\n", "S", "Key", ""},
        {"a comment line is skipped", "[S]\r\n;Key=1\r\nKey=2\r\n", "S", "Key", "2"},
        {"a comment ends a line", "[S]\r\nKey=1 ; one\r\n", "S", "Key", "1"},
        {"a line without '=' holds no key", "[S]\r\nKey\r\nKey=3\r\n", "S", "Key", "3"},
        {"keys before any section belong to none", "Key=1\r\n[S]\r\n", "S", "Key", ""},
        {"the search stops at the next section", "[A]\r\nx=1\r\n[B]\r\ny=2\r\n[A]\r\ny=3\r\n", "A", "y", ""},
        {"a later section is found", "[A]\r\nx=1\r\n[B]\r\ny=2\r\n", "B", "y", "2"},
        {"a section without ']' takes the rest of its line", "[Window\r\nKey=1\r\n", "Window", "Key", "1"},
        {"a missing section", "[A]\r\nx=1\r\n", "Z", "x", ""},
        {"a missing key", "[A]\r\nx=1\r\n", "A", "z", ""},
        {"LF alone ends no line: the text is one section line", "[A]\nx=1\n", "A", "x", ""},
    };
    // All texts sit in one module under the names CASE0, CASE1 and so on. The handle therefore
    // stays the same from case to case, and SetHandle has to read the text anew although the
    // module did not change.
    std::vector<TestResource> resources;
    for (size_t i = 0; i < std::size(cases); ++i)
        resources.push_back(Ini("CASE" + std::to_string(i), cases[i].text));
    HMODULE hModule = RegisterResourceModule("imageset_profile_cases", resources);

    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(cases[i].what);
        ASSERT_TRUE(Set()->SetHandle(hModule, ("CASE" + std::to_string(i)).c_str()));
        // What is not found is expected as an empty string, not as null: EXPECT_STREQ tells the
        // two apart. A missing key and a key with an empty value thus look the same to a caller.
        EXPECT_STREQ(Set()->GetProfileString(cases[i].section, cases[i].key), cases[i].expected);
    }
}

// A channel is reduced to its low byte, so 256 becomes 0 and -1 becomes 255. A fourth number is
// ignored, but fewer than three, or a separator that is not white space, makes the whole value no
// colour.
TEST_F(ImageSet, ColoursAreThreeNumbersTakenAsBytesAndAnythingElseIsNoColour)
{
    const struct
    {
        const char* value;
        COLORREF expected;
    } cases[] = {
        {"255 0 128", RGB(255, 0, 128)},
        {"  1\t2   3  ", RGB(1, 2, 3)},
        {"0x10 010 9", RGB(16, 8, 9)}, // read as "%i" reads: hex and octal
        {"256 -1 3", RGB(0, 255, 3)},  // each taken as a byte
        {"1 2 3 4", RGB(1, 2, 3)},
        {"255 0", (COLORREF)-1}, // two numbers would leave a channel undefined
        {"1,2,3", (COLORREF)-1},
        {"red", (COLORREF)-1},
        {"", (COLORREF)-1},
    };
    // Gives the values the keys C0, C1 and so on in table order, the first line being "C0=255 0
    // 128". The loop below asks for them by the same index.
    std::string text = "[Colors]\r\n";
    for (size_t i = 0; i < std::size(cases); ++i)
        text += "C" + std::to_string(i) + "=" + cases[i].value + "\r\n";
    ASSERT_TRUE(Set()->SetHandle(RegisterResourceModule("imageset_colours", {Ini("OFFICE2007BLUE_INI", text)})));

    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(cases[i].value);
        // The value for no colour, (COLORREF)-1, has all 32 bits set. RGB() leaves the top byte
        // zero, so no real colour, not even white, can be mistaken for it.
        EXPECT_EQ(vextest::Color(Set()->GetImageColor("Colors", ("C" + std::to_string(i)).c_str())),
                  vextest::Color(cases[i].expected));
    }
    EXPECT_EQ(Set()->GetImageColor("Colors", "Missing"), (COLORREF)-1);
    EXPECT_EQ(Set()->GetImageColor("Nowhere", "C0"), (COLORREF)-1);
}

// The name is looked up without regard to case and the value found is turned into a resource name:
// "Blue\Frame.png" gives "Blue_Frame_png". Without an entry the name asked for is turned in the
// same way.
TEST_F(ImageSet, ImageFilesComeFromTheImagesSectionWithDotsAndBackslashesTurned)
{
    ASSERT_TRUE(Set()->SetHandle(RegisterResourceModule(
        "imageset_files", {Ini("OFFICE2007BLUE_INI", "[Images]\r\nFRAME=Blue\\Frame.png\r\nplain=Other\r\n")})));
    EXPECT_STREQ(Set()->GetImageFile("FRAME"), "Blue_Frame_png");
    EXPECT_STREQ(Set()->GetImageFile("frame"), "Blue_Frame_png");
    EXPECT_STREQ(Set()->GetImageFile("PLAIN"), "Other");
    EXPECT_STREQ(Set()->GetImageFile("no.entry\\here"), "no_entry_here");
}

TEST_F(ImageSet, ADottedNameWithoutAnEntryLoadsFromTheResourceWithUnderscores)
{
    // The [Images] section is present but empty, so the name itself has to lead to the resource.
    // It becomes "extra_image_png", which finds EXTRA_IMAGE_PNG because resource names match in
    // any case.
    ASSERT_TRUE(Set()->SetHandle(RegisterResourceModule(
        "imageset_dotted", {Ini("OFFICE2007BLUE_INI", "[Images]\r\n"),
                            Png("EXTRA_IMAGE_PNG", 3, 2, [](int, int) { return Argb(255, 1, 2, 3); })})));
    CXTPOffice2007Image* pImage = Set()->LoadImage("extra.image.png");
    ASSERT_NE(pImage, nullptr);
    EXPECT_EQ(pImage->GetExtent(), CSize(3, 2));
    // Comparing the pointers, not the sizes, is what shows the second call created no new image.
    EXPECT_EQ(Set()->LoadImage("extra.image.png"), pImage) << "cached under its name";
}

// ---- the module --------------------------------------------------------------------------------

TEST_F(ImageSet, TheProcessWideSetStartsWithTheApplicationsResourceModule)
{
    EXPECT_EQ(Set()->GetHandle(), AfxGetResourceHandle());
    // The test program's own module holds no INI text: colours are missing, images looked up by name.
    EXPECT_FALSE(Set()->IsValid());
    EXPECT_EQ(Set()->GetImageColor("Window", "ButtonFace"), (COLORREF)-1);
}

TEST_F(ImageSet, SetHandleTakesTheNamedTextOrTheFirstTextFileForTheMissingDefault)
{
    HMODULE hNamed = RegisterResourceModule("imageset_named", {Ini("MY_SET_INI", "[S]\r\nk=named\r\n")});
    EXPECT_TRUE(Set()->SetHandle(hNamed, "my.set.ini")) << "'.' becomes '_'";
    EXPECT_STREQ(Set()->GetProfileString("S", "k"), "named");

    // The PNG resource stands first on purpose: the fallback has to choose by type, and taking the
    // module's first resource would give "not a text".
    HMODULE hOther = RegisterResourceModule("imageset_other", {TestResource{"PNG", 0, Text("not a text"), "FIRST"},
                                                               Ini("OTHER_INI", "[S]\r\nk=other\r\n")});
    EXPECT_TRUE(Set()->SetHandle(hOther)) << "no name given: the first TEXTFILE stands in";
    EXPECT_STREQ(Set()->GetProfileString("S", "k"), "other");

    EXPECT_FALSE(Set()->SetHandle(hOther, "MISSING_INI")) << "a name given is not replaced";
    EXPECT_FALSE(Set()->IsValid());
    EXPECT_EQ(Set()->GetProfileString("S", "k"), "");
    // A call that finds no text still takes the module. SetHandle returning FALSE therefore does
    // not mean the earlier module is still in place, and the earlier text is gone as well.
    EXPECT_EQ(Set()->GetHandle(), hOther);

    EXPECT_FALSE(Set()->SetHandle(NULL));
    EXPECT_EQ(Set()->LoadImage("ANY"), nullptr) << "a set without a module loads nothing";
}

// Ownership is the third argument of SetHandle. GetModuleHandle serves as the probe, since it
// returns null once the last reference to a module has been freed.
TEST_F(ImageSet, AnOwnedModuleIsFreedWhenReplacedOrWhenTheSetEnds)
{
    RegisterResourceModule("imageset_owned", {Ini("OFFICE2007BLUE_INI", "[S]\r\n")});
    RegisterResourceModule("imageset_borrowed", {Ini("OFFICE2007BLUE_INI", "[S]\r\n")});
    HMODULE hOwned = ::LoadLibrary("imageset_owned");
    HMODULE hBorrowed = ::LoadLibrary("imageset_borrowed");
    ASSERT_NE(hOwned, nullptr);
    ASSERT_NE(hBorrowed, nullptr);

    Set()->SetHandle(hBorrowed);
    // With TRUE the set takes over the reference from LoadLibrary, so this test never frees hOwned
    // itself. hBorrowed was set without it and keeps its reference for the FreeLibrary at the end.
    Set()->SetHandle(hOwned, NULL, TRUE);
    EXPECT_EQ(::GetModuleHandle("imageset_borrowed"), hBorrowed) << "a module not owned stays loaded";
    Set()->SetHandle(hBorrowed);
    EXPECT_EQ(::GetModuleHandle("imageset_owned"), nullptr);

    {
        CXTPOffice2007Images set;
        set.SetHandle(::LoadLibrary("imageset_owned"), NULL, TRUE);
        // Checked while the set is alive, so that the null after the block can be put down to the
        // set's destructor and not to a load that had failed.
        EXPECT_NE(::GetModuleHandle("imageset_owned"), nullptr);
    }
    EXPECT_EQ(::GetModuleHandle("imageset_owned"), nullptr);
    ::FreeLibrary(hBorrowed);
}

// Records the four arguments of each event in order of arrival, narrowed to DWORD so that a whole
// sequence can be compared with one list of arrays.
class CEventLog : public CXTPNotificationSink
{
public:
    void OnEvent(XTP_NOTIFY_CODE event, WPARAM wParam, LPARAM lParam, DWORD dwFlags) override
    {
        m_events.push_back({event, DWORD(wParam), DWORD(lParam), dwFlags});
    }
    std::vector<std::array<DWORD, 4>> m_events;
};

TEST_F(ImageSet, EveryModuleChangeEmptiesTheCacheAndTellsTheConnection)
{
    CEventLog sink;
    // Connected before the first SetHandle, so that change is recorded too: the two SetHandle
    // calls below account for the two events expected.
    Set()->GetConnection()->Advise(XTP_NC_COMMON_OFFICE2007IMAGES_CHANGED, &sink);
    ASSERT_TRUE(Set()->SetHandle(CodedSetModule()));
    ASSERT_NE(Set()->LoadImage("TOOLTIPFRAME"), nullptr);
    ASSERT_NE(Set()->LoadImage("RIBBONTAB"), nullptr);
    EXPECT_EQ(Set()->GetCachedCount(), 2);

    // The same module with another text name counts as a full change: the two cached images go and
    // an event is sent, although the handle is the same as before.
    Set()->SetHandle(CodedSetModule(), "OFFICE2007SPARSE_INI");
    EXPECT_EQ(Set()->GetCachedCount(), 0);
    EXPECT_EQ(sink.m_events, (std::vector<std::array<DWORD, 4>>{{10575, 0, 0, 0}, {10575, 0, 0, 0}}));

    ASSERT_NE(Set()->LoadImage("TOOLTIPFRAME"), nullptr);
    Set()->RemoveAll();
    EXPECT_EQ(Set()->GetCachedCount(), 0);
    EXPECT_EQ(sink.m_events.size(), 2u) << "emptying the cache is no module change";
}

// ---- images ------------------------------------------------------------------------------------

TEST_F(ImageSet, PngAlphaBitmapsAndPlainBitmapsLoadWithTheirSizesAndKinds)
{
    // Column 0 is opaque and the others are half transparent. The pixel check further down
    // compares column 0 alone, because blending would alter the rest.
    const PixelFn pixel = [](int x, int y) { return Argb(x == 0 ? 255 : 128, BYTE(10 * x), BYTE(10 * y), 5); };
    // P goes through its entry: "P.png" becomes the resource P_PNG. ALPHA and PLAIN have no entry
    // and are found under their own names. "#2" is the number form of the type RT_BITMAP, 32 bits
    // deep for one and 24 for the other.
    ASSERT_TRUE(Set()->SetHandle(RegisterResourceModule(
        "imageset_kinds", {Ini("OFFICE2007BLUE_INI", "[Images]\r\nP=P.png\r\n"), Png("P_PNG", 3, 4, pixel),
                           TestResource{"#2", 0, PackedDib(5, 2, 32, pixel), "ALPHA"},
                           TestResource{"#2", 0, PackedDib(2, 6, 24, pixel), "PLAIN"}})));
    const struct
    {
        const char* name;
        CSize size;
        BOOL alpha;
    } cases[] = {{"P", CSize(3, 4), TRUE}, {"ALPHA", CSize(5, 2), TRUE}, {"PLAIN", CSize(2, 6), FALSE}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CXTPOffice2007Image* pImage = Set()->LoadImage(c.name);
        ASSERT_NE(pImage, nullptr);
        EXPECT_EQ(pImage->GetExtent(), c.size);
        EXPECT_EQ(pImage->IsAlphaImage(), c.alpha);

        // The pixels are kept as read: drawn at their size, an opaque column shows exactly.
        Canvas canvas(c.size.cx, c.size.cy, Argb(0, 0, 0, 0));
        pImage->DrawImagePart(canvas.dc(), CRect(CPoint(0, 0), c.size), pImage->GetSource(), CRect(0, 0, 0, 0));
        for (int y = 0; y < c.size.cy; ++y)
            EXPECT_EQ(canvas.Rgb(0, y), pixel(0, y) & 0x00FFFFFF) << "row " << y;
    }
}

TEST_F(ImageSet, BrokenImagesGiveNullAndStayOutOfTheCacheWhileTheOthersLoad)
{
    const PixelFn pixel = [](int, int) { return Argb(255, 20, 40, 60); };
    Bytes truncated = Png("", 8, 8, pixel).data;
    // The first half is kept, so the file still begins as a PNG and the failure has to be noticed
    // during decoding.
    truncated.resize(truncated.size() / 2);
    Bytes badDib = PackedDib(4, 4, 32, pixel);
    // A 4 by 4 bitmap of 32 bits needs 64 bytes of pixels; 55 are left.
    badDib.resize(badDib.size() - 9); // the header promises more bits than follow
    ASSERT_TRUE(Set()->SetHandle(RegisterResourceModule(
        "imageset_broken",
        {Ini("OFFICE2007BLUE_INI", "[Images]\r\nGOOD=Good.png\r\nCUT=Cut.png\r\nDIB=Dib\r\nNOWHERE=Nowhere.png\r\n"),
         Png("GOOD_PNG", 4, 4, pixel), TestResource{"PNG", 0, truncated, "CUT_PNG"},
         TestResource{"#2", 0, badDib, "DIB"}})));

    // The names fail at different points: CUT and DIB have a resource that cannot be read, NOWHERE
    // has an entry but no resource, and NOT_IN_THE_SET has neither.
    for (const char* name : {"CUT", "DIB", "NOWHERE", "NOT_IN_THE_SET"})
        EXPECT_EQ(Set()->LoadImage(name), nullptr) << name;
    CXTPOffice2007Image* pGood = Set()->LoadImage("GOOD");
    ASSERT_NE(pGood, nullptr);
    EXPECT_EQ(Set()->GetCachedCount(), 1);
    EXPECT_EQ(Set()->LoadImage("CUT"), nullptr) << "asked again, still nothing";

    Canvas canvas(6, 6, Argb(0, 0, 0, 0));
    pGood->DrawImagePart(canvas.dc(), CRect(1, 1, 5, 5), pGood->GetSource(), CRect(0, 0, 0, 0));
    // The image covers 1 to 4 in both directions, so (2, 2) lies inside it. The colour 20, 40, 60
    // is 0x14, 0x28, 0x3C.
    EXPECT_EQ(canvas.Rgb(2, 2), DWORD(0x14283C));
    EXPECT_EQ(Set()->LoadImage(nullptr), nullptr);
}

TEST_F(ImageSet, TwoThreadsLoadingAtOnceShareOneImagePerName)
{
    ASSERT_TRUE(Set()->SetHandle(CodedSetModule()));
    CXTPOffice2007Images* pSet = Set();
    const auto& rows = imageset::Images();
    // One vector per thread, so the threads do not write to shared storage. Images are placed by
    // their row and not by the order of loading, which lets the two vectors be compared directly.
    std::vector<CXTPOffice2007Image*> loaded[2];
    std::atomic<int> ready{0};
    auto load = [&](int t)
    {
        // Both threads count themselves in and spin until the other has arrived. Without this the
        // first could be through the list before the second has started.
        ++ready;
        while (ready < 2)
            std::this_thread::yield();
        // One thread from the first image, the other from the last, so they meet on every name.
        loaded[t].resize(rows.size());
        for (size_t k = 0; k < rows.size(); ++k)
        {
            const size_t i = t == 0 ? k : rows.size() - 1 - k;
            loaded[t][i] = pSet->LoadImage(rows[i].name.c_str());
        }
    };
    std::thread a(load, 0), b(load, 1);
    a.join();
    b.join();
    // Equal pointers row by row: had both threads created an image for the same name, the two
    // entries would differ.
    EXPECT_EQ(loaded[0], loaded[1]);
    // Needed beside the comparison above, since two threads that both got null would also agree.
    EXPECT_EQ(std::count(loaded[0].begin(), loaded[0].end(), nullptr), 0);
    EXPECT_EQ(pSet->GetCachedCount(), int(rows.size()));
}

} // namespace

// The reference-image comparison and its folder runner: a mismatch is reported with the actual and
// difference images written, references change only on purpose, and a folder's cases become tests.
#include "platform/gdi/GdiPlatform.h"
#include "tests/support/platform/GdiTestSupport.h"
#include "tests/support/platform/ImageCompare.h"
#include "tests/support/platform/ReferenceImages.h"
#include "tests/support/platform/ScratchTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

namespace fs = std::filesystem;

namespace
{

constexpr COLORREF kGrey = RGB(100, 100, 100);

// The swatches folder: each "<name>.txt" holds the colour ("r g b") its 4 by 3 image is filled with.
HBITMAP RenderSwatch(const vextest::ReferenceCase& c)
{
    // The zeros stand if the file cannot be opened, so the swatch comes out black and the
    // comparison shows the problem.
    int r = 0, g = 0, b = 0;
    std::ifstream(c.input) >> r >> g >> b;
    // Detach hands the bitmap to the caller, so it outlives the temporary canvas.
    return gditest::Canvas(4, 3, RGB(r, g, b)).Detach();
}

// The initialiser runs before main, which is what puts the tests in place before GoogleTest starts
// running; the count it returns is checked further down.
const int kSwatches = vextest::RegisterReferenceImageTests(
    "ReferenceSwatches", {"tests/platform/selftest/fixtures/swatches", 0, ".txt", {}}, RenderSwatch);

// GoogleTest builds a new fixture object for each test, so each has its own temporary folder: the
// reference goes under refs and the failure images under output.
class ReferenceImage : public ::testing::Test
{
protected:
    // A 4 by 3 grey picture, changed by `edit`.
    static void Paint(gditest::Canvas& canvas, const std::function<void(gditest::Canvas&)>& edit)
    {
        // The fill comes first because the edits add to the grey already there. An empty edit
        // leaves the plain picture.
        canvas.Fill(kGrey);
        if (edit)
            edit(canvas);
    }
    std::string Reference() const { return m_folder / "refs/scene.png"; }
    // Writes the reference as the grey picture.
    void WriteReference() const
    {
        gditest::Canvas reference(4, 3, kGrey);
        fs::create_directories(m_folder.Root() / "refs");
        // A failed ASSERT in a helper returns from the helper alone; the test is marked as failed
        // but carries on.
        ASSERT_TRUE(plat::SavePng(reference.bitmap(), Reference()));
    }
    vextest::CompareOptions Options(int tolerance, bool update = false) const
    {
        vextest::CompareOptions options;
        options.tolerance = tolerance;
        options.update = update;
        // Without this the images of these deliberate failures would go to the default test-output
        // folder of the build.
        options.outputFolder = m_folder / "output";
        return options;
    }
    vextest::ComparisonImages Written() const { return vextest::ComparisonImagesFor(Reference(), m_folder / "output"); }
    // The pixels of a PNG, top row first (0x00RRGGBB).
    static std::vector<uint32_t> PngPixels(const fs::path& path, int& w, int& h)
    {
        HBITMAP bitmap = plat::LoadPngForTests(path.string());
        std::vector<uint32_t> pixels = vextest::BitmapPixels(bitmap, w, h);
        DeleteObject(bitmap);
        return pixels;
    }

    vextest::TempFolder m_folder{"vextest-references"};
};

struct MismatchCase
{
    const char* name;
    int tolerance;
    std::function<void(gditest::Canvas&)> edit;
    int differing;          // 0: the compare passes
    std::vector<POINT> red; // where the difference image is red
    const char* message;    // part of the failure
};

// GoogleTest finds this by argument and prints the case's name instead of the bytes of the struct.
void PrintTo(const MismatchCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReferenceMismatch : public ReferenceImage, public ::testing::WithParamInterface<MismatchCase>
{
};

// (1,0) off by 40 in red, (2,2) by 4 in blue, (0,1) by 3 in green.
void ThreeOff(gditest::Canvas& c)
{
    // Raw pixels are 0x00RRGGBB, so red is shifted by 16 and green by 8. The grey is 100 a
    // channel, and 140, 104 and 103 all stay below 256, so nothing carries into the next channel.
    c.Raw(1, 0) += 40 << 16;
    c.Raw(2, 2) += 4;
    c.Raw(0, 1) += 3 << 8;
}

// The offsets are 40, 4 and 3, and a pixel differs when it is off by more than the tolerance. At
// 40 none differ, at 3 the green one still passes, at 0 all three count. The first one reported is
// (1,0), not (0,1), since the scan goes row by row.
INSTANTIATE_TEST_SUITE_P(
    Tolerances, ReferenceMismatch,
    ::testing::Values(
        MismatchCase{"Identical", 0, nullptr, 0, {}, ""}, MismatchCase{"AllWithinTolerance", 40, ThreeOff, 0, {}, ""},
        MismatchCase{
            "TwoBeyondTolerance", 3, ThreeOff, 2, {{1, 0}, {2, 2}}, "2 pixels differ by more than 3 (up to 40)"},
        MismatchCase{"AllBeyondNoTolerance",
                     0,
                     ThreeOff,
                     3,
                     {{1, 0}, {0, 1}, {2, 2}},
                     "the first at (1,0) is RGB(140, 100, 100) instead of RGB(100, 100, 100)"}),
    [](const ::testing::TestParamInfo<MismatchCase>& info) { return std::string(info.param.name); });

TEST_P(ReferenceMismatch, IsReportedWithTheActualAndDifferenceImagesWritten)
{
    const MismatchCase& c = GetParam();
    WriteReference();
    gditest::Canvas actual(4, 3);
    Paint(actual, c.edit);
    const ::testing::AssertionResult result =
        vextest::CompareWithReference(actual.bitmap(), Reference(), Options(c.tolerance));
    const vextest::ComparisonImages written = Written();
    // A passing comparison must leave no images behind.
    if (!c.differing)
    {
        EXPECT_TRUE(result);
        EXPECT_FALSE(fs::exists(written.actual));
        EXPECT_FALSE(fs::exists(written.diff));
        return;
    }
    ASSERT_FALSE(result);
    EXPECT_NE(std::string(result.message()).find(c.message), std::string::npos) << result.message();
    EXPECT_NE(std::string(result.message()).find(written.diff.string()), std::string::npos) << result.message();

    int w = 0, h = 0;
    EXPECT_EQ(PngPixels(written.actual, w, h), vextest::BitmapPixels(actual.bitmap(), w, h));
    const std::vector<uint32_t> diff = PngPixels(written.diff, w, h);
    // Stops here on a wrong size, before the loop indexes 4 x 3 pixels.
    ASSERT_EQ(diff.size(), 12u);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
        {
            const bool red =
                std::count_if(c.red.begin(), c.red.end(), [&](POINT p) { return p.x == x && p.y == y; }) != 0;
            // Tested both ways, so a red pixel in the wrong place fails as much as a missing one.
            // In this 0x00RRGGBB order the value is red; as a COLORREF it would be blue.
            EXPECT_EQ(diff[size_t(y) * 4 + x] == 0x00FF0000, red) << "difference image at " << x << "," << y;
        }
    // Ties the count in the case to its list of points, which are written separately.
    EXPECT_EQ(std::count(diff.begin(), diff.end(), 0x00FF0000u), c.differing);
}

TEST_F(ReferenceImage, AnotherSizeOrNoReferenceFailsWithTheActualImageWritten)
{
    gditest::Canvas wider(5, 3, kGrey);
    const auto result = vextest::CompareWithReference(wider.bitmap(), Reference(), Options(0));
    ASSERT_FALSE(result);
    EXPECT_NE(std::string(result.message()).find("VEXEDIT_UPDATE_REFERENCES=1"), std::string::npos) << result.message();
    EXPECT_FALSE(fs::exists(Reference())) << "a missing reference is written only on purpose";
    EXPECT_TRUE(fs::exists(Written().actual));

    WriteReference();
    // Removed so that the check below proves the second comparison wrote the image itself.
    fs::remove(Written().actual);
    const auto sized = vextest::CompareWithReference(wider.bitmap(), Reference(), Options(0));
    ASSERT_FALSE(sized);
    EXPECT_NE(std::string(sized.message()).find("size 5x3"), std::string::npos) << sized.message();
    EXPECT_TRUE(fs::exists(Written().actual));
    // A 5 x 3 and a 4 x 3 image have no pixel-by-pixel match, so there is no difference image,
    // just the actual one.
    EXPECT_FALSE(fs::exists(Written().diff));
}

TEST_F(ReferenceImage, UpdatingRewritesOnlyReferencesThatNoLongerMatch)
{
    gditest::Canvas image(4, 3);
    Paint(image, nullptr);
    // Nothing has created the refs folder in this test, so updating has to make it as well as the
    // file.
    EXPECT_TRUE(vextest::CompareWithReference(image.bitmap(), Reference(), Options(0, true))) << "missing: written";
    EXPECT_TRUE(vextest::CompareWithReference(image.bitmap(), Reference(), Options(0))) << "and now it matches";

    // Within the tolerance the file stays as it is, so regenerating does not churn the repository.
    image.Raw(0, 0) += 2;
    EXPECT_TRUE(vextest::CompareWithReference(image.bitmap(), Reference(), Options(2, true)));
    int w = 0, h = 0;
    // Blue in the image is now 102, off by exactly the tolerance of 2, yet the file still holds
    // 100 (0x64).
    EXPECT_EQ(PngPixels(Reference(), w, h)[0], 0x00646464u);

    // Red goes to 110 (0x6E), 10 beyond the reference. The rewrite takes the whole image, so the
    // earlier blue change (0x66) reaches the file too.
    image.Raw(0, 0) += 10 << 16;
    EXPECT_TRUE(vextest::CompareWithReference(image.bitmap(), Reference(), Options(2, true)));
    EXPECT_EQ(PngPixels(Reference(), w, h)[0], 0x006E6466u) << "beyond the tolerance: rewritten";
    EXPECT_FALSE(fs::exists(Written().actual)) << "nothing failed";
}

TEST(ReferenceOutput, KeepsTheReferencesPathFromTheSourceRoot)
{
    const fs::path out = "/out";
    struct Case
    {
        std::string reference;
        fs::path actual, diff;
    };
    // A relative path is kept under the output folder, an absolute one below the source root loses
    // that root, and one from elsewhere keeps just its file name.
    const Case cases[] = {
        {"tests/x/fixtures/scene.png", out / "tests/x/fixtures/scene.actual.png",
         out / "tests/x/fixtures/scene.diff.png"},
        {std::string(VEX_SOURCE_DIR) + "/tests/y/case.png", out / "tests/y/case.actual.png",
         out / "tests/y/case.diff.png"},
        {"/elsewhere/folder/case.png", out / "case.actual.png", out / "case.diff.png"},
    };
    for (const Case& c : cases)
    {
        const vextest::ComparisonImages images = vextest::ComparisonImagesFor(c.reference, out);
        EXPECT_EQ(images.actual, c.actual) << c.reference;
        EXPECT_EQ(images.diff, c.diff) << c.reference;
    }
    EXPECT_EQ(vextest::ComparisonImagesFor("tests/x/a.png").actual,
              fs::path(VEX_BINARY_DIR) / "test-output/tests/x/a.actual.png");
}

TEST_F(ReferenceImage, AFoldersCasesAreItsInputFilesOrTheNamesGiven)
{
    // The files are written out of order and mixed with another extension, an image and a
    // subfolder, so the list must sort, filter and stay in the top folder.
    for (const char* file : {"b.xaml", "a.xaml", "a.png", "notes.txt", "sub/c.xaml"})
        m_folder.Write(std::string("cases/") + file, "");
    const std::string folder = m_folder / "cases";

    // With an extension given, the files decide the cases and the names in the last field are not
    // used.
    const auto inputs = vextest::ListReferenceCases({folder, 0, ".xaml", {"ignored"}});
    ASSERT_EQ(inputs.size(), 2u);
    EXPECT_EQ(inputs[0].name, "a");
    EXPECT_EQ(inputs[0].input, fs::path(folder) / "a.xaml");
    EXPECT_EQ(inputs[0].reference, folder + "/a.png");
    EXPECT_EQ(inputs[1].name, "b");
    EXPECT_EQ(inputs[1].reference, folder + "/b.png") << "a case without its reference yet is still a case";

    // With no extension the names themselves are the cases, sorted, and they have no input file.
    const auto named = vextest::ListReferenceCases({folder, 0, "", {"office2003", "default"}});
    ASSERT_EQ(named.size(), 2u);
    EXPECT_EQ(named[0].name, "default");
    EXPECT_TRUE(named[0].input.empty());
    EXPECT_EQ(named[1].reference, folder + "/office2003.png");

    // A folder that does not exist gives an empty list, not an exception.
    EXPECT_TRUE(vextest::ListReferenceCases({m_folder / "missing", 0, ".xaml", {}}).empty());
}

TEST(ReferenceRunner, RegistersOneTestPerCaseOfTheFolder)
{
    EXPECT_EQ(kSwatches, 2);
    const ::testing::UnitTest& unit = *::testing::UnitTest::GetInstance();
    std::vector<std::string> registered;
    for (int i = 0; i < unit.total_test_suite_count(); ++i)
    {
        const ::testing::TestSuite& suite = *unit.GetTestSuite(i);
        // The filter also protects the loop below: value_param() is null for a plain test and must
        // not be added to a string.
        if (std::string(suite.name()) != "ReferenceSwatches")
            continue;
        for (int t = 0; t < suite.total_test_count(); ++t)
            registered.push_back(std::string(suite.GetTestInfo(t)->name()) + " " + suite.GetTestInfo(t)->value_param());
    }
    EXPECT_EQ(registered, (std::vector<std::string>{"red tests/platform/selftest/fixtures/swatches/red.png",
                                                    "teal tests/platform/selftest/fixtures/swatches/teal.png"}));
}

TEST(ReferenceRunner, ACaseThatDrawsNothingFails)
{
    // The reference names a real swatch, so the failure has to come from the missing drawing.
    const vextest::ReferenceCase c{"blank", {}, "tests/platform/selftest/fixtures/swatches/red.png"};
    const auto result = vextest::CheckReferenceCase(c, vextest::CompareOptions{},
                                                    [](const vextest::ReferenceCase&) -> HBITMAP { return nullptr; });
    ASSERT_FALSE(result);
    EXPECT_STREQ(result.message(), "case blank drew nothing");
}

} // namespace

/*
 * Checks a bitmap against a stored PNG pixel by pixel and turns the outcome into a GoogleTest
 * result. CompareWithReference resolves the reference against the source tree, reads both images
 * as 0x00RRGGBB arrays and tests three conditions in order: no readable reference, another size,
 * pixels out of tolerance. Each mismatch either rewrites the reference, when the options ask for
 * an update, or saves the actual image and reports its place. Only the last can also give a
 * difference image, which needs two arrays of equal length.
 */
#include "tests/support/platform/ImageCompare.h"

#include "platform/gdi/GdiPlatform.h"
#include "platform/win/WinUser.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace fs = std::filesystem;

namespace vextest
{

namespace
{

int ChannelDistance(uint32_t a, uint32_t b)
{
    // The largest of the three channel differences counts, not their sum; the shifts stop before
    // the alpha byte. 0x102030 against 0x112533 differs by 1, 5 and 3, so the distance is 5.
    int d = 0;
    for (int shift = 0; shift < 24; shift += 8)
        d = std::max(d, std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF)));
    return d;
}

// Red sits in bits 16 to 23 of a DIB pixel but in the low byte of a COLORREF, so the outer bytes
// change places: 0x00FF8000 becomes RGB(255, 128, 0), stored as 0x000080FF.
COLORREF ToColor(uint32_t p)
{
    return RGB(p >> 16 & 0xFF, p >> 8 & 0xFF, p & 0xFF);
}

// The reference pixel three quarters of the way to white: pure red never comes out of it.
uint32_t Faded(uint32_t p)
{
    uint32_t out = 0;
    // Each channel keeps a quarter of its distance from white: 0 becomes 255 - 63 = 192 and 255
    // stays 255. Pure red in a reference thus turns into 0xFFC0C0 and cannot be taken for the mark
    // of a difference.
    for (int shift = 0; shift < 24; shift += 8)
        out |= uint32_t(255 - (255 - int(p >> shift & 0xFF)) / 4) << shift;
    return out;
}

// Expects exactly w * h pixels, top row first. The negative height makes the section top-down to
// match, and 32-bit rows have no padding, so one straight copy fills it.
bool SavePixels(const std::vector<uint32_t>& pixels, int w, int h, const fs::path& path)
{
    BITMAPINFO bmi{};
    bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap)
        return false;
    std::copy(pixels.begin(), pixels.end(), static_cast<uint32_t*>(bits));
    const bool saved = plat::SavePng(bitmap, path.string());
    DeleteObject(bitmap);
    return saved;
}

// Writes the actual image where a failed compare puts it; says where in the failure.
::testing::AssertionResult WithActual(::testing::AssertionResult failure, HBITMAP image, const ComparisonImages& out)
{
    // An error here is not reported on its own: if the folder is not there, the save fails too and
    // the message merely lacks the path. The compare's own failure is returned either way.
    std::error_code ignored;
    fs::create_directories(out.actual.parent_path(), ignored);
    if (plat::SavePng(image, out.actual.string()))
        failure << "; actual image written to " << out.actual;
    return failure;
}

} // namespace

bool UpdatingReferences()
{
    // Only the exact text "1" turns updating on; an unset variable, "0" or "true" leaves the
    // references alone.
    const char* update = std::getenv("VEXEDIT_UPDATE_REFERENCES");
    return update && std::string(update) == "1";
}

ComparisonImages ComparisonImagesFor(const std::string& reference, const fs::path& outputFolder)
{
    const fs::path folder = outputFolder.empty() ? fs::path(VEX_BINARY_DIR) / "test-output" : outputFolder;
    fs::path under = fs::path(reference);
    if (under.is_absolute())
    {
        // A reference inside the source tree keeps its path from the root; any other only its name.
        const fs::path relative = under.lexically_relative(VEX_SOURCE_DIR);
        // With a source root of /src, /src/tests/a.png gives tests/a.png, while /tmp/a.png gives
        // ../tmp/a.png and is cut to a.png. Without the cut, the ".." would lead the output out of
        // its folder. Two references outside the tree with the same name therefore share their
        // output files.
        under = relative.empty() || *relative.begin() == ".." ? under.filename() : relative;
    }
    // Only the last extension goes, so "a.b.png" becomes "a.b" and then "a.b.actual.png".
    under.replace_extension();
    return {folder / (under.string() + ".actual.png"), folder / (under.string() + ".diff.png")};
}

::testing::AssertionResult CompareWithReference(HBITMAP image, const std::string& reference,
                                                const CompareOptions& options)
{
    // Joining with an absolute path yields that path alone, which is how an absolute reference
    // gets through unchanged.
    const fs::path fixture = fs::path(VEX_SOURCE_DIR) / reference;
    const ComparisonImages out = ComparisonImagesFor(fixture.string(), options.outputFolder);
    // A rewrite counts as success, so an updating run passes with the reason in its message; it
    // fails only when the PNG cannot be saved.
    const auto rewrite = [&](const char* why)
    {
        std::error_code ignored;
        fs::create_directories(fixture.parent_path(), ignored);
        if (!plat::SavePng(image, fixture.string()))
            return ::testing::AssertionFailure() << "cannot rewrite " << fixture;
        return ::testing::AssertionSuccess() << "reference " << fixture << " rewritten: " << why;
    };

    int w = 0, h = 0, rw = 0, rh = 0;
    const std::vector<uint32_t> got = BitmapPixels(image, w, h);
    HBITMAP ref = fs::exists(fixture) ? plat::LoadPngForTests(fixture.string()) : nullptr;
    if (!ref)
    {
        if (options.update)
            return rewrite("it was missing");
        return WithActual(::testing::AssertionFailure() << "missing or unreadable reference " << fixture
                                                        << " (VEXEDIT_UPDATE_REFERENCES=1 writes it)",
                          image, out);
    }
    const std::vector<uint32_t> want = BitmapPixels(ref, rw, rh);
    DeleteObject(ref);
    // The sizes must agree before the loop below, which uses one index for both arrays. Equal
    // pixel counts would not do: 4x2 and 2x4 both hold 8 pixels.
    if (w != rw || h != rh)
    {
        if (options.update)
            return rewrite("its size changed");
        return WithActual(::testing::AssertionFailure()
                              << "size " << w << "x" << h << ", reference " << fixture << " is " << rw << "x" << rh,
                          image, out);
    }

    int differing = 0, worst = 0;
    size_t first = 0;
    std::vector<uint32_t> diff(got.size());
    for (size_t i = 0; i < got.size(); ++i)
    {
        const int distance = ChannelDistance(got[i], want[i]);
        // A distance equal to the tolerance still matches: with a tolerance of 2, a channel off by
        // 2 is faded and one off by 3 is red.
        diff[i] = distance > options.tolerance ? 0x00FF0000 : Faded(want[i]);
        if (distance <= options.tolerance)
            continue;
        // The count is zero only at the first mismatch, so `first` keeps the earliest index in row
        // order.
        if (!differing++)
            first = i;
        worst = std::max(worst, distance);
    }
    if (!differing)
        return ::testing::AssertionSuccess();
    // Reached only after a real mismatch, so updating leaves a reference within tolerance
    // untouched on disk.
    if (options.update)
        return rewrite("it no longer matched");

    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    // The index is split back into a point by the width: index 35 in an image 16 wide is (3, 2).
    failure << differing << " pixels differ by more than " << options.tolerance << " (up to " << worst << ") from "
            << fixture << "; the first at (" << first % size_t(w) << "," << first / size_t(w) << ") is "
            << ColorName(ToColor(got[first])) << " instead of " << ColorName(ToColor(want[first]));
    failure = WithActual(failure, image, out);
    if (SavePixels(diff, w, h, out.diff))
        failure << ", difference image (red where they differ) to " << out.diff;
    return failure;
}

} // namespace vextest

// The image sets the build draws (tools/imageset): the generator's rules (the same bytes on every
// run, sizes, bands larger than their margins, names), the look set as the program loads it (every
// image at its table size, every [Images] entry a resource, the INI text), the coded set's colours,
// and a contact sheet of the look.
#include "tools/imageset/ImageSetWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "tests/support/platform/ImageCompare.h"
#include "tests/support/platform/ScratchTree.h"
#include "tests/support/toolkit/TestSystem.h"
#include "tests/support/toolkit/ImageSetTestSupport.h"
#include "tests/toolkit/common/images/ImageTestSupport.h"
#include "toolkit/common/images/XTPGraphicBitmapPng.h"
#include "toolkit/common/images/XTPOffice2007Image.h"
#include "toolkit/common/images/XTPOffice2007Images.h"

using namespace tktest;
using imageset::ImageRow;
using imageset::Kind;

namespace fs = std::filesystem;

namespace
{

// Returns the raw bytes of a TEXTFILE resource, or an empty string if the module has none by that
// name. The length comes from SizeofResource because a resource need not end in a zero byte, and
// the bytes are copied out of the module's memory into the string.
std::string IniBytes(HMODULE hModule, const char* name)
{
    HRSRC hRes = ::FindResource(hModule, name, "TEXTFILE");
    if (!hRes)
        return {};
    const char* p = static_cast<const char*>(::LockResource(::LoadResource(hModule, hRes)));
    return std::string(p, ::SizeofResource(hModule, hRes));
}

// Maps each file's path relative to root to its whole contents. Because the root is left out of
// the key, two trees written to different folders compare equal with == when their names and bytes
// agree.
std::map<std::string, std::string> FilesUnder(const fs::path& root)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file())
        {
            // Binary mode keeps CR LF pairs as they are on disk; text mode would turn them into LF
            // and hide a difference in line ends.
            std::ifstream in(entry.path(), std::ios::binary);
            files[fs::relative(entry.path(), root).string()] =
                std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        }
    return files;
}

// A row's image as the PNG loader reads its resource: pixels as stored (top-down, B G R A).
struct StoredImage
{
    // Stays false when the resource is missing or the loader rejects it, so callers assert it
    // before they trust the other fields.
    bool loaded = false;
    bool alpha = false;
    int cx = 0, cy = 0;
    std::vector<DWORD> pixels;
};
StoredImage Stored(HMODULE hModule, const ImageRow& row)
{
    StoredImage image;
    CXTPGraphicBitmapPng png;
    HRSRC hRes = ::FindResource(hModule, row.ResourceName().c_str(), "PNG");
    if (!hRes || !png.LoadFromResource(hModule, hRes))
        return image;
    // Asking for a DIBSECTION rather than a plain handle gives the size and a pointer to the
    // bitmap's own pixel memory.
    DIBSECTION ds = {};
    ::GetObject((HBITMAP)png.GetSafeHandle(), sizeof(ds), &ds);
    image.loaded = true;
    image.alpha = png.IsAlpha() != FALSE;
    image.cx = ds.dsBm.bmWidth;
    image.cy = ds.dsBm.bmHeight;
    const auto* bits = static_cast<const DWORD*>(ds.dsBm.bmBits);
    // One DWORD per pixel means rows have no padding, so the image is a single run of cx * cy
    // values. They are copied because the bitmap belongs to the local png, while the result
    // outlives this function.
    image.pixels.assign(bits, bits + size_t(image.cx) * size_t(image.cy));
    return image;
}

class ImageSets : public ToolkitTest
{
};

// ---- the generator -----------------------------------------------------------------------------

TEST_F(ImageSets, TheGeneratorWritesTheSameBytesOnEveryRunAndLeavesUnchangedFilesAlone)
{
    vextest::TempFolder first("imageset-a"), second("imageset-b");
    std::string error;
    ASSERT_TRUE(imageset::WriteSets(first.Path(), error)) << error;
    ASSERT_TRUE(imageset::WriteSets(second.Path(), error)) << error;
    const auto files = FilesUnder(first.Root());
    // Every row is written once for the look set and once for the coded set. With the 141 rows the
    // next test expects, that is 282 images plus 5 texts and scripts, 287 files.
    EXPECT_EQ(files.size(), 2 * imageset::Images().size() + 3 + 2) << "images, three INI texts, two scripts";
    // A plain comparison inside EXPECT_TRUE keeps a failure short; EXPECT_EQ would print the
    // contents of the files.
    EXPECT_TRUE(files == FilesUnder(second.Root()));

    const fs::path script = first.Root() / "look" / "look.rc";
    const auto written = fs::last_write_time(script);
    // The script is backdated by an hour so that a rewrite shows. Without this, a second write
    // soon after the first could carry nearly the same time and pass unnoticed.
    fs::last_write_time(script, written - std::chrono::hours(1));
    ASSERT_TRUE(imageset::WriteSets(first.Path(), error)) << error;
    EXPECT_EQ(fs::last_write_time(script), written - std::chrono::hours(1)) << "the build sees nothing new";
}

TEST_F(ImageSets, EveryImageFitsTheScratchBufferWithBandsLargerThanTheirMargins)
{
    const auto& rows = imageset::Images();
    // A fixed count, so adding or removing an image in the table means changing this number too.
    EXPECT_EQ(rows.size(), 141u) << "the themes' images, 28 colour variants and the second tab appearance";
    std::set<std::string> names, resources;
    std::set<Kind> kinds;
    for (const ImageRow& row : rows)
    {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(names.insert(row.name).second) << "named twice";
        // Checked apart from the row names, since two different names could still lead to one
        // resource name, and then both rows would be read from the same image.
        EXPECT_TRUE(resources.insert(row.ResourceName()).second) << "a resource name taken twice";
        kinds.insert(row.kind);
        EXPECT_LE(row.Width(), 512);
        EXPECT_LE(row.Height(), 512);
        // Strictly greater, so at least one pixel is left between the margins: margins of 3 and 3
        // need a band at least 7 wide. The next check asks the same of the height.
        EXPECT_GT(row.bandWidth, row.margins.left + row.margins.right);
        EXPECT_GT(row.bandHeight, row.margins.top + row.margins.bottom);
        EXPECT_EQ(row.states.size(), size_t(row.bands));
        // Glyphs are optional, but a row that has them needs one for each band.
        EXPECT_TRUE(row.glyphs.empty() || row.glyphs.size() == size_t(row.bands));
    }
    EXPECT_EQ(kinds.size(), 2u) << "both alpha and keyed images";
    const ImageRow& menu = ImageRowOf("RIBBONSYSTEMMENU");
    EXPECT_GE(menu.bandWidth, 13);
    EXPECT_GE(menu.bandHeight, 48) << "top + bottom are 47: a shorter source would not be drawn at all";
    EXPECT_EQ(ImageRowOf("CONTROLGALLERYSCROLLARROWGLYPHS").bands, 16);
    EXPECT_EQ(ImageRowOf("CONTROLGALLERYSCROLLARROWGLYPHS").bandHeight, 9);
}

// ---- the look set ------------------------------------------------------------------------------

TEST_F(ImageSets, TheLookSetLoadsEveryImageAtItsTableSizeAndKind)
{
    // The images object is shared and keeps the module it was last given. Later LoadImage,
    // GetImageFile and GetImageColor calls read from that module, so each test that uses it
    // selects its set first.
    ASSERT_TRUE(XTPOffice2007Images()->SetHandle(LookSetModule()));
    for (const ImageRow& row : imageset::Images())
    {
        SCOPED_TRACE(row.name);
        CXTPOffice2007Image* pImage = XTPOffice2007Images()->LoadImage(row.name.c_str());
        // Asserted rather than expected, because the lines below use the pointer.
        ASSERT_NE(pImage, nullptr);
        EXPECT_EQ(pImage->GetExtent(), CSize(row.bandWidth, row.bandHeight * row.bands));
        // Bands are stacked from top to bottom, so the last one must end at the image's lower
        // edge. With 16 bands of 9 rows the image is 144 high and the last band covers rows 135 to
        // 144.
        EXPECT_EQ(pImage->GetSource(row.bands - 1, row.bands),
                  CRect(0, row.Height() - row.bandHeight, row.bandWidth, row.Height()));
        EXPECT_EQ(pImage->IsAlphaImage(), row.kind == Kind::Alpha);
    }
}

TEST_F(ImageSets, EveryImagesEntryNamesAResourceAndEveryImageHasAnEntry)
{
    for (HMODULE hModule : {LookSetModule(), CodedSetModule()})
    {
        ASSERT_TRUE(XTPOffice2007Images()->SetHandle(hModule));
        const std::string text = IniBytes(hModule, imageset::kIniResource);
        // The line end is part of the search text, so the header must stand complete on its line.
        const size_t images = text.find("[Images]\r\n");
        ASSERT_NE(images, std::string::npos);
        std::set<std::string> entries;
        // The 10 skips the 8 characters of the header and its CR LF. The loop then reads to the
        // end of the text, so [Images] has to be the last section: a later header or a blank line
        // would be taken for an entry and fail the resource lookup.
        for (size_t at = images + 10; at < text.size();)
        {
            const size_t end = text.find("\r\n", at);
            const std::string line = text.substr(at, end - at);
            at = end + 2;
            const std::string name = line.substr(0, line.find('='));
            entries.insert(name);
            // The name goes through the program's own lookup instead of being cut from the line,
            // so this covers both the INI reading and the resource it leads to.
            const CString resource = XTPOffice2007Images()->GetImageFile(name.c_str());
            EXPECT_NE(::FindResource(hModule, resource, "PNG"), nullptr) << line;
        }
        // The reverse direction: the loop above shows that entries lead to resources, this one
        // that no table row lacks an entry. A set cannot show repeats; the next test looks for
        // those in the look text.
        for (const ImageRow& row : imageset::Images())
            EXPECT_EQ(entries.count(row.name), 1u) << row.name;
        EXPECT_STREQ(XTPOffice2007Images()->GetImageFile("TOOLTIPFRAME"), "Blue_TooltipFrame_png");
    }
}

TEST_F(ImageSets, TheIniTextEndsLinesInCrLfAndHoldsEverySectionAndKeyOnce)
{
    const std::string text = IniBytes(LookSetModule(), imageset::kIniResource);
    for (size_t i = 0; i < text.size(); ++i)
    {
        // The two checks together allow only whole CR LF pairs: a CR needs an LF after it, and an
        // LF needs a CR before it.
        if (text[i] == '\r')
        {
            ASSERT_TRUE(i + 1 < text.size() && text[i + 1] == '\n') << "a lone CR at " << i;
        }
        if (text[i] == '\n')
        {
            ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << "a lone LF at " << i;
        }
    }
    // Must hold before the line loop below. If the last line had no CR LF, find would return npos,
    // and npos + 2 wraps round to 1, sending the loop back to the start of the text.
    ASSERT_TRUE(text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0);

    std::set<std::string> sections;
    std::set<std::pair<std::string, std::string>> keys;
    std::string section;
    size_t colourKeys = 0;
    for (size_t at = 0; at < text.size();)
    {
        const size_t end = text.find("\r\n", at);
        const std::string line = text.substr(at, end - at);
        at = end + 2;
        if (line.empty() || line[0] == ';')
            continue;
        if (line[0] == '[')
        {
            // For "[Images]" the bracket is found at 7, so 6 characters are taken from position 1,
            // giving "Images".
            section = line.substr(1, line.find(']') - 1);
            EXPECT_TRUE(sections.insert(section).second) << section << " written twice: lookups stop at the first";
            continue;
        }
        EXPECT_TRUE(keys.insert({section, line.substr(0, line.find('='))}).second) << section << " " << line;
        // Image entries are left out, so the total covers colour keys alone. It also catches a key
        // in the text that the generator's list lacks, which the loop over ColorKeys() cannot see.
        colourKeys += section == "Images" ? 0 : 1;
    }
    EXPECT_EQ(colourKeys, 95u);

    ASSERT_TRUE(XTPOffice2007Images()->SetHandle(LookSetModule()));
    for (const imageset::ColorKey& key : imageset::ColorKeys())
    {
        EXPECT_EQ(keys.count({key.section, key.key}), 1u) << key.section << " " << key.key;
        EXPECT_EQ(vextest::Color(XTPOffice2007Images()->GetImageColor(key.section.c_str(), key.key.c_str())),
                  vextest::Color(ColorOf(key.look)))
            << key.section << " " << key.key;
    }
    // The same key in two sections is two keys.
    EXPECT_EQ(keys.count({"Toolbar", "MenuPopupExpandedGripperDark"}), 1u);
    EXPECT_EQ(keys.count({"Ribbon", "MenuPopupExpandedGripperDark"}), 1u);
}

TEST_F(ImageSets, TheCodedTextGivesEveryKeyItsOwnColourAndTheSparseOneLeavesKeysOut)
{
    const auto& keys = imageset::ColorKeys();
    ASSERT_TRUE(XTPOffice2007Images()->SetHandle(CodedSetModule()));
    std::set<COLORREF> colours;
    for (size_t i = 0; i < keys.size(); ++i)
    {
        const COLORREF clr = XTPOffice2007Images()->GetImageColor(keys[i].section.c_str(), keys[i].key.c_str());
        EXPECT_EQ(clr, ColorOf(imageset::CodedKeyColor(int(i)))) << keys[i].key;
        colours.insert(clr);
    }
    // Equal sizes mean no two keys share a colour, so a lookup that answered with another key's
    // value would have failed above.
    EXPECT_EQ(colours.size(), keys.size());

    // Same module, but with the INI text that lacks some keys. A missing key must read as
    // (COLORREF)-1, which no RGB() colour can equal because their top byte is 0.
    ASSERT_TRUE(XTPOffice2007Images()->SetHandle(CodedSetModule(), imageset::kSparseIniResource));
    size_t left = 0;
    for (size_t i = 0; i < keys.size(); ++i)
    {
        const COLORREF clr = XTPOffice2007Images()->GetImageColor(keys[i].section.c_str(), keys[i].key.c_str());
        const bool kept = imageset::KeptInSparseIni(int(i));
        EXPECT_EQ(clr, kept ? ColorOf(imageset::CodedKeyColor(int(i))) : (COLORREF)-1) << keys[i].key;
        left += kept ? 0 : 1;
    }
    // Makes sure the sparse text really leaves keys out; otherwise the missing-key case above
    // would go untested.
    EXPECT_GT(left, 3u);
    EXPECT_EQ(XTPOffice2007Images()->GetImageColor("Window", "TooltipDark"), (COLORREF)-1);
    EXPECT_NE(XTPOffice2007Images()->LoadImage("TOOLTIPFRAME"), nullptr) << "the images stay";
}

// ---- the pixels --------------------------------------------------------------------------------

TEST_F(ImageSets, AlphaImagesArePremultipliedAndKeyedOnesAreRgbWithMagenta)
{
    for (HMODULE hModule : {LookSetModule(), CodedSetModule()})
        for (const ImageRow& row : imageset::Images())
        {
            SCOPED_TRACE(row.name);
            const StoredImage image = Stored(hModule, row);
            ASSERT_TRUE(image.loaded);
            ASSERT_EQ(image.alpha, row.kind == Kind::Alpha);
            if (image.alpha)
            {
                // Bad pixels are counted and reported once per image, which avoids a failure
                // message for each pixel.
                size_t bad = 0;
                for (DWORD p : image.pixels)
                {
                    const DWORD a = p >> 24;
                    // Premultiplied means no colour byte exceeds alpha. At alpha 128, 0x80800000
                    // passes since red is 128, while 0x80FF0000 is counted as bad since red is
                    // 255.
                    bad += ((p >> 16) & 0xFF) > a || ((p >> 8) & 0xFF) > a || (p & 0xFF) > a ? 1 : 0;
                }
                EXPECT_EQ(bad, 0u) << "colour above alpha (or colour where alpha is 0)";
            }
            else
            {
                // The whole DWORD is compared, so the top byte must be 0 as well as the colour
                // being magenta.
                EXPECT_NE(std::count(image.pixels.begin(), image.pixels.end(), DWORD(0xFF00FF)), 0)
                    << "magenta outside the shape";
            }
        }
}

TEST_F(ImageSets, EveryCodedPixelNamesItsImageBandAndPiece)
{
    const auto& rows = imageset::Images();
    // The index matters as well as the row: the coded colour carries the image's position in
    // Images(), so the order of that table is part of what is checked.
    for (size_t index = 0; index < rows.size(); ++index)
    {
        const ImageRow& row = rows[index];
        SCOPED_TRACE(row.name);
        const StoredImage image = Stored(CodedSetModule(), row);
        ASSERT_TRUE(image.loaded);
        size_t bad = 0;
        for (int y = 0; y < image.cy; ++y)
            for (int x = 0; x < image.cx; ++x)
            {
                const DWORD p = image.pixels[size_t(y) * size_t(image.cx) + size_t(x)];
                // The row within its own band. With bands 9 high, y = 20 lies in band 2 at row 2.
                const int by = y % row.bandHeight;
                const bool corner = (x == 0 || x == row.bandWidth - 1) && (by == 0 || by == row.bandHeight - 1);
                // Keyed images have magenta in the four corner pixels of every band, and that
                // holds no code, so these are checked for the key colour and skipped. Alpha images
                // have their corners decoded like any other pixel.
                if (row.kind == Kind::Keyed && corner)
                {
                    bad += (p & 0xFFFFFF) == 0xFF00FF ? 0 : 1;
                    continue;
                }
                int decodedImage = -1, band = -1;
                imageset::Piece piece;
                // The shifts pass red, green and blue in that order; alpha takes no part in the
                // code.
                const bool decoded =
                    imageset::DecodeColor({BYTE(p >> 16), BYTE(p >> 8), BYTE(p)}, decodedImage, band, piece);
                // decoded is tested first because piece starts unset and may be read only after a
                // successful decode.
                const bool ok = decoded && decodedImage == int(index) && band == y / row.bandHeight &&
                                piece == imageset::PieceAt(row, x, by);
                bad += ok ? 0 : 1;
            }
        EXPECT_EQ(bad, 0u);
    }
}

TEST_F(ImageSets, TheLookSetsContactSheetMatchesItsReference)
{
    ASSERT_TRUE(XTPOffice2007Images()->SetHandle(LookSetModule()));
    // Each image's bands at their size, and below them each band stretched; the images packed in
    // shelves, tallest first.
    struct Placed
    {
        const ImageRow* row;
        int stretchedX, stretchedY, width, height;
        int x = 0, y = 0;
    };
    const int kWidth = 1000, kGap = 4;
    std::vector<Placed> placed;
    for (const ImageRow& row : imageset::Images())
    {
        const int sw = row.bandWidth + 8;
        const int sh = row.bandHeight + 6;
        // Columns are as wide as the stretched band, the wider of the two. Three bands of 20 by 10
        // stretch to 28 by 16, so the block is 3 * 32 = 96 wide and 10 + 4 + 16 + 8 = 38 high; the
        // last 8 is the space below it.
        placed.push_back({&row, sw, sh, row.bands * (sw + kGap), row.bandHeight + kGap + sh + 2 * kGap});
    }
    // A stable sort keeps images of equal height in table order, so the layout, and with it the
    // reference picture, does not depend on how the library orders ties.
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Placed& a, const Placed& b) { return a.height > b.height; });
    int x = kGap, y = kGap, shelf = 0;
    for (Placed& p : placed)
    {
        // An image that would pass the right edge starts a new shelf, placed below the tallest
        // image of the current one.
        if (x + p.width > kWidth)
        {
            x = kGap;
            y += shelf;
            shelf = 0;
        }
        p.x = x;
        p.y = y;
        x += p.width + kGap;
        // The last shelf is never added to y, which is why the sheet's height is y + shelf.
        shelf = std::max(shelf, p.height);
    }
    // A plain background (not white, so white parts show) keeps the reference small.
    Canvas sheet(kWidth, y + shelf, Argb(0, 232, 236, 242));
    for (const Placed& p : placed)
    {
        const ImageRow& row = *p.row;
        CXTPOffice2007Image* pImage = XTPOffice2007Images()->LoadImage(row.name.c_str());
        ASSERT_NE(pImage, nullptr) << row.name;
        // Used as four separate margins, not as a rectangle with corners.
        const CRect margins(row.margins.left, row.margins.top, row.margins.right, row.margins.bottom);
        for (int band = 0; band < row.bands; ++band)
        {
            const CRect src = pImage->GetSource(band, row.bands);
            // Both drawings of a band share this left edge, so the stretched copy sits directly
            // below the original.
            const int left = p.x + band * (p.stretchedX + kGap);
            // Drawn first at its own size, then 8 wider and 6 higher to show how the band
            // stretches around its margins. The colour passed is the magenta that keyed images
            // hold outside their shape.
            pImage->DrawImage(sheet.dc(), CRect(CPoint(left, p.y), CSize(row.bandWidth, row.bandHeight)), src, margins,
                              RGB(255, 0, 255));
            pImage->DrawImage(sheet.dc(),
                              CRect(CPoint(left, p.y + row.bandHeight + kGap), CSize(p.stretchedX, p.stretchedY)), src,
                              margins, RGB(255, 0, 255));
        }
    }
    // The sheet depends on the layout as well as the images: a change to the gaps, the sheet
    // width, the stretch amounts or the table's order or contents calls for a new reference.
    EXPECT_TRUE(
        vextest::CompareWithReference(sheet.bitmap(), "tests/toolkit/common/fixtures/office2007_look_sheet.png", 0));
}

} // namespace

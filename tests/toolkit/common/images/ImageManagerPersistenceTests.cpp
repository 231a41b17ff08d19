// Icon sets through the property exchange's archive back end: the exact bytes stored, records of
// the older schemas, round trips that draw the same, and crafted or cut-off streams that must
// end in the archive exception with the manager as it was.
#include "toolkit/common/images/XTPImageManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>

#include "tests/toolkit/common/images/ImageTestSupport.h"
#include "tests/support/toolkit/TestSystem.h"
#include "toolkit/common/persistence/XTPPropExchange.h"

using namespace tktest;

namespace
{

// Alpha is 0 as well, so this one value stands for a masked-out pixel in an icon's colour bitmap
// and for pixels a short record leaves unfilled.
const DWORD kBlack = Argb(0, 0, 0, 0);

// The archive's encodings, appended in call order.
class Stream
{
public:
    // Low byte first: 33, the schema number most tests write, becomes 21 00 00 00.
    Stream& Dword(DWORD v)
    {
        for (int shift = 0; shift < 32; shift += 8)
            m_bytes.push_back(BYTE(v >> shift));
        return *this;
    }
    // Short form below 0xFFFF, two bytes; from there on a 0xFFFF marker and then four bytes.
    // 0x7FFFFFFF comes out as FF FF FF FF FF 7F, which is how the crafted records below claim huge
    // lengths.
    Stream& Count(DWORD v)
    {
        if (v < 0xFFFF)
            return Word(WORD(v));
        return Word(0xFFFF).Dword(v);
    }
    // One length byte and no terminator. The byte cast limits this to short strings; the 21
    // characters of the usual check sum take 22 bytes.
    Stream& String(const std::string& s)
    {
        m_bytes.push_back(BYTE(s.size()));
        m_bytes.insert(m_bytes.end(), s.begin(), s.end());
        return *this;
    }
    Stream& Raw(const Bytes& b)
    {
        m_bytes.insert(m_bytes.end(), b.begin(), b.end());
        return *this;
    }
    Stream& Word(WORD v)
    {
        m_bytes.push_back(BYTE(v));
        m_bytes.push_back(BYTE(v >> 8));
        return *this;
    }
    // A bitmap record: the header (and a table of the record's size) and the bits.
    Stream& Bitmap(LONG width, LONG height, WORD bitCount, const Bytes& bits, DWORD clrUsed = 0, DWORD biSize = 40,
                   DWORD infoSize = 0, DWORD compression = BI_RGB)
    {
        BITMAPINFOHEADER bih = {};
        bih.biSize = biSize;
        bih.biWidth = width;
        bih.biHeight = height;
        bih.biPlanes = 1;
        bih.biBitCount = bitCount;
        bih.biCompression = compression;
        // Follows the bits actually passed, even when a test makes them disagree with width and
        // height.
        bih.biSizeImage = (DWORD)bits.size();
        bih.biClrUsed = clrUsed;
        // Default length is the 40-byte header plus a full colour table: 16 entries for 4 bits
        // (104), 256 for 8 bits (1064), otherwise 3 (52). A test passes infoSize itself to break
        // that relation.
        if (!infoSize)
            infoSize = 40 + 4 * (bitCount == 4 ? 16 : bitCount == 8 ? 256 : 3);
        // Zero-filled, so table entries not set below are black. The copy is clipped to the
        // record, so an infoSize under 40 cannot overrun the vector.
        Bytes info(infoSize, 0);
        std::memcpy(info.data(), &bih, std::min<size_t>(sizeof(bih), info.size()));
        // Entry 0 sits at bytes 40 to 43 and stays black; entry 1 at 44 to 47 turns white, its
        // reserved byte left 0. Both must fit, hence the test for 48.
        if (bitCount == 1 && infoSize >= 48)
        {
            // Black, then white.
            info[44] = info[45] = info[46] = 0xFF;
        }
        // Both parts carry their own length, so a reader can step over bits it cannot use.
        Count(infoSize).Raw(info);
        return Count((DWORD)bits.size()).Raw(bits);
    }
    // A 1 x 1 alpha bitmap and the empty second record: one image record.
    Stream& AlphaImage(DWORD pixel) { return Bitmap(1, 1, 32, PixelBytes({pixel})).Empty(); }
    // A zero info length is the whole record: no length for the bits follows it.
    Stream& Empty() { return Count(0); }
    // One state image is two bitmap records, colour then mask, so an absent image still takes four
    // bytes.
    Stream& EmptyImage() { return Empty().Empty(); }
    // The form inside a whole manager's stream. A set exchanged on its own starts at the check
    // sum, because its id is then given by the caller.
    Stream& IconSetHeader(DWORD id, DWORD icons, const std::string& checkSum = "CXTPImageManagerIcons")
    {
        return Dword(id).String(checkSum).Count(icons);
    }

    // Low byte first gives the blue, green, red, alpha order of a 32-bit DIB: Argb(128, 50, 30,
    // 10) becomes 10, 30, 50, 128.
    static Bytes PixelBytes(std::initializer_list<DWORD> pixels)
    {
        Bytes out;
        for (DWORD p : pixels)
            for (int shift = 0; shift < 32; shift += 8)
                out.push_back(BYTE(p >> shift));
        return out;
    }

    const Bytes& bytes() const { return m_bytes; }

private:
    Bytes m_bytes;
};

// Loads the bytes with fn; the archive exception's cause, or -1.
int Load(const Bytes& bytes, const std::function<void(CArchive&)>& fn)
{
    // CMemFile takes a writable pointer and does not own an attached buffer, so the copy has to
    // outlive both the file and the archive; being declared first, it is destroyed last.
    Bytes copy = bytes;
    CMemFile file(copy.data(), (UINT)copy.size());
    CArchive ar(&file, CArchive::load);
    try
    {
        fn(ar);
    }
    catch (CArchiveException* e)
    {
        // Read before Delete, which may free the exception object.
        const int nCause = e->m_cause;
        e->Delete();
        return nCause;
    }
    // Causes are not negative, so -1 cannot be mistaken for one. Another exception type is not
    // caught here and fails the test.
    return -1;
}

// Runs fn against a storing archive over a growing memory file and hands back what was written.
Bytes Store(const std::function<void(CArchive&)>& fn)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        fn(ar);
        // Flushes the archive's buffer into the file; without it the length read below could miss
        // the last bytes.
        ar.Close();
    }
    // Must come before Detach, which leaves the file empty with a length of 0.
    const UINT nLength = (UINT)file.GetLength();
    BYTE* p = file.Detach();
    Bytes bytes(p, p + nLength);
    // Detach passes ownership of the block to the caller, and CMemFile allocates it with malloc by
    // default.
    std::free(p);
    return bytes;
}

// Each helper here drives one of two entrances: Serialize for a whole manager, which starts with a
// count of sets, or ExchangeIconSet for a single command's set.
class ImagePersistence : public ToolkitTest
{
protected:
    void SetUp() override
    {
        ToolkitTest::SetUp();
        // Image lists keep per-pixel alpha from version 6 of the common controls on, which the
        // soft-edged icon case depends on.
        InstallCommonControls(6, 0);
    }
    int LoadInto(CXTPImageManager& manager, const Bytes& bytes)
    {
        return Load(bytes, [&](CArchive& ar) { manager.Serialize(ar); });
    }
    // The bytes start at the check sum string; the set's id is nCommand, not something read from
    // the stream.
    int LoadIconSet(CXTPImageManager& manager, UINT nCommand, const Bytes& bytes)
    {
        return Load(bytes,
                    [&](CArchive& ar)
                    {
                        CXTPPropExchangeArchive px(ar);
                        manager.ExchangeIconSet(nCommand, &px);
                    });
    }
    static Bytes StoreFrom(CXTPImageManager& manager)
    {
        return Store([&](CArchive& ar) { manager.Serialize(ar); });
    }
    // The colours are given with straight alpha. The source bitmap is deleted before returning, so
    // whatever a test later draws or stores comes from the manager's own copy.
    static BOOL SetAlpha(CXTPImageManager& manager, UINT nCommand, int cx, int cy, const PixelFn& straight)
    {
        HBITMAP hBitmap = MakeBitmap(cx, cy, straight);
        const BOOL bPlaced = manager.SetIcon(CXTPImageManagerIconHandle(hBitmap), nCommand);
        ::DeleteObject(hBitmap);
        return bPlaced;
    }
    // opaque decides the mask: where it returns false the icon is transparent and color should
    // give black. As in SetAlpha, the source handle is gone once this returns.
    static BOOL SetIcon(CXTPImageManager& manager, UINT nCommand, int cx, int cy, const PixelFn& color,
                        const std::function<bool(int, int)>& opaque)
    {
        HICON hIcon = MakeIcon(cx, cy, color, opaque);
        const BOOL bPlaced = manager.SetIcon(CXTPImageManagerIconHandle(hIcon), nCommand);
        ::DestroyIcon(hIcon);
        return bPlaced;
    }
    // The icon drawn over a fixed background, every pixel.
    static std::vector<DWORD> Drawn(CXTPImageManager& manager, UINT nCommand, int nWidth, int nState = 0)
    {
        // Takes the nearest width when the exact one is missing. Without an icon the result is an
        // empty vector, on which the callers' at(0) throws instead of yielding a false match.
        CXTPImageManagerIcon* pIcon = manager.GetImage(nCommand, nWidth);
        if (!pIcon)
            return {};
        // The background is neither black nor any colour the tests place, so a pixel left
        // transparent shows up as different from one drawn black.
        Canvas canvas(pIcon->GetWidth(), pIcon->GetHeight(), Argb(0, 90, 60, 30));
        pIcon->Draw(canvas.dc(), CPoint(0, 0), pIcon->GetIconForState(nState));
        return Pixels(canvas.bitmap());
    }
};

// Also checks the reverse: loading a set with no icons takes away the icons the command had.
TEST_F(ImagePersistence, EmptyManagersAndEmptySetsStoreOnlyTheirCounts)
{
    CXTPImageManager manager;
    EXPECT_EQ(StoreFrom(manager), (Bytes{0, 0}));
    // Command 5 has no icons yet. The stream still carries the check sum, so it is 1 + 21 + 2 = 24
    // bytes and can be loaded back.
    const Bytes emptySet = Store(
        [&](CArchive& ar)
        {
            CXTPPropExchangeArchive px(ar);
            manager.ExchangeIconSet(5, &px);
        });
    EXPECT_EQ(emptySet, Stream().String("CXTPImageManagerIcons").Count(0).bytes());

    ASSERT_TRUE(SetAlpha(manager, 5, 2, 2, [](int, int) { return Argb(255, 1, 2, 3); }));
    EXPECT_EQ(LoadIconSet(manager, 5, emptySet), -1);
    EXPECT_FALSE(manager.HasIcon(5, 0));
    EXPECT_EQ(manager.GetImage(5, 2), nullptr);
}

// Fixes the layout itself, so a change made alike to the reader and the writer, which a round trip
// would not notice, fails here.
TEST_F(ImagePersistence, StoresIconsByteForByte)
{
    CXTPImageManager manager;
    // Stored premultiplied and rounded down: 100 * 128 / 255 = 50, 60 * 128 / 255 = 30 and 20 *
    // 128 / 255 = 10.
    ASSERT_TRUE(SetAlpha(manager, 7, 1, 1, [](int, int) { return Argb(128, 100, 60, 20); }));
    Stream alpha;
    // One set, id 7, holding one icon: width 1, height 1, then schema 33.
    alpha.Count(1).IconSetHeader(7, 1).Dword(1).Dword(1).Dword(33);
    alpha.Bitmap(1, 1, 32, Stream::PixelBytes({Argb(128, 50, 30, 10)})).Empty();
    // Schema 33 writes five images per icon. The normal one is above, and the four absent state
    // images still have to take their places.
    for (int i = 0; i < 4; ++i)
        alpha.EmptyImage();
    EXPECT_EQ(StoreFrom(manager), alpha.bytes());

    // An icon: its colour bitmap, then its mask (1 bit, black and white, 1 where transparent).
    CXTPImageManager icons;
    // With sharing off the icon keeps a mask of its own, so the second bitmap record is not empty
    // as it was above.
    icons.SetUseResources(FALSE);
    ASSERT_TRUE(SetIcon(
        icons, 9, 2, 1, [](int x, int) { return x == 0 ? Argb(0, 255, 0, 0) : kBlack; },
        [](int x, int) { return x == 0; }));
    Stream icon;
    icon.Count(1).IconSetHeader(9, 1).Dword(2).Dword(1).Dword(33);
    icon.Bitmap(2, 1, 32, Stream::PixelBytes({Argb(0, 255, 0, 0), kBlack}));
    // 0x40 is 01000000: the top bit, pixel 0, is 0 and opaque; the next, pixel 1, is 1 and
    // transparent. The row is padded to four bytes.
    icon.Bitmap(2, 1, 1, Bytes{0x40, 0, 0, 0});
    for (int i = 0; i < 4; ++i)
        icon.EmptyImage();
    EXPECT_EQ(StoreFrom(icons), icon.bytes());
}

// The schema decides how many image records follow an icon. Reading one too many or too few would
// shift whatever comes after, which the second icon of each stream shows.
TEST_F(ImagePersistence, OlderSchemasHoldFewerStateImagesAndStraightAlpha)
{
    // Each image has a colour of its own, so the drawn colour tells which record a state was
    // served from.
    const DWORD kNormal = Argb(128, 100, 60, 20), kDisabled = Argb(255, 1, 1, 1), kHot = Argb(255, 2, 2, 2),
                kChecked = Argb(255, 3, 3, 3), kPressed = Argb(255, 4, 4, 4);
    struct Case
    {
        DWORD schema;
        int records;
        // A state the schema lacks falls back to the hot image: schema 7 has neither checked nor
        // pressed, schema 16 lacks only pressed.
        DWORD checked, pressed; // the images drawn for those states
        // Below 33 the loader premultiplies, so 100 at alpha 128 becomes 50. At 33 the bytes count
        // as premultiplied already and must come through unchanged.
        DWORD normal;           // as held: premultiplied
    } cases[] = {
        {7, 3, kHot, kHot, Argb(128, 50, 30, 10)},
        {16, 4, kChecked, kHot, Argb(128, 50, 30, 10)},
        {24, 5, kChecked, kPressed, Argb(128, 50, 30, 10)},
        {33, 5, kChecked, kPressed, kNormal},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.schema);
        const DWORD images[] = {kNormal, kDisabled, kHot, kChecked, kPressed};
        Stream s;
        // Width 3 (widths 0 and 1 ask for the narrowest and the widest), an image of 1 x 1.
        s.Count(1).IconSetHeader(3, 2).Dword(3).Dword(1).Dword(c.schema);
        // Records are in the order of images[]: schema 7 stops after hot, 16 after checked, and 24
        // and 33 hold all five.
        for (int i = 0; i < c.records; ++i)
            s.AlphaImage(images[i]);
        // A second icon after it must read from the right place.
        s.Dword(2).Dword(1).Dword(33).AlphaImage(kHot);
        for (int i = 0; i < 4; ++i)
            s.EmptyImage();
        CXTPImageManager manager;
        ASSERT_EQ(LoadInto(manager, s.bytes()), -1);
        CXTPImageManagerIcon* pIcon = manager.GetImage(3, 3);
        ASSERT_NE(pIcon, nullptr);
        CXTPImageManagerIconHandle hNormal;
        // A copy of its own, since the held image may lie in a bitmap shared with others, whose
        // first pixel need not belong to this icon.
        hNormal.CopyFreeStanding(pIcon->GetIcon());
        EXPECT_EQ(Pixels(hNormal.GetBitmap()).at(0), c.normal);
        // The alpha byte is masked off because only the colour that reached the canvas matters.
        // The state images are opaque, so no background is mixed in.
        EXPECT_EQ(Drawn(manager, 3, 3, xtpImageChecked).at(0) & 0xFFFFFF, c.checked & 0xFFFFFF);
        EXPECT_EQ(Drawn(manager, 3, 3, xtpImagePressed).at(0) & 0xFFFFFF, c.pressed & 0xFFFFFF);
        EXPECT_EQ(Drawn(manager, 3, 3, xtpImageDisabled).at(0) & 0xFFFFFF, kDisabled & 0xFFFFFF);
        // Width 2 is the second icon, whose normal image was written with the hot colour.
        EXPECT_EQ(Drawn(manager, 3, 2).at(0) & 0xFFFFFF, kHot & 0xFFFFFF);
    }
}

// Each case places one image, stores it, loads it into a second manager and compares both the
// drawing and a second store. The alpha case runs through alphas 20, 80, 140 and 200 from left to
// right.
TEST_F(ImagePersistence, RoundTripsDrawTheSame)
{
    struct Case
    {
        const char* name;
        // Whether images go into the shared bitmaps; an icon is held differently in each mode, so
        // both are covered.
        BOOL share;
        std::function<BOOL(CXTPImageManager&)> place;
    } cases[] = {
        {"alpha image", TRUE,
         [](CXTPImageManager& m)
         { return SetAlpha(m, 1, 4, 3, [](int x, int y) { return Argb(BYTE(60 * x + 20), BYTE(40 * y), 200, 7); }); }},
        // Soft edges: the colour keeps its alpha, so the image list that takes it back must too.
        {"icon with soft edges", FALSE,
         [](CXTPImageManager& m)
         {
             // Columns 0 and 1 are solid, column 2 is at alpha 96, and column 3 is masked out.
             return SetIcon(
                 m, 1, 4, 3,
                 [](int x, int) { return x < 2    ? Argb(255, 200, 0, 0)
                                         : x == 2 ? Argb(96, 200, 0, 0)
                                                  : kBlack; },
                 [](int x, int) { return x < 3; });
         }},
        // Alpha bytes all 0: back through a 24-bit list, or it would draw invisible.
        {"ordinary icon", FALSE,
         [](CXTPImageManager& m)
         {
             // On a 4 x 3 icon x + y < 4 leaves three transparent pixels, (3, 1), (2, 2) and (3,
             // 2), so the mask is not symmetrical and a flip would show.
             return SetIcon(
                 m, 1, 4, 3, [](int x, int y) { return x + y < 4 ? Argb(0, 0, BYTE(50 * x), 150) : kBlack; },
                 [](int x, int y) { return x + y < 4; });
         }},
        {"ordinary icon in a colour slot", TRUE,
         [](CXTPImageManager& m)
         {
             return SetIcon(
                 m, 1, 4, 3, [](int x, int y) { return x + y < 4 ? Argb(0, 0, BYTE(50 * x), 150) : kBlack; },
                 [](int x, int y) { return x + y < 4; });
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CXTPImageManager before, after;
        // Both managers need the same setting, or the comparison would cover two ways of holding
        // the image and not only the stream.
        before.SetUseResources(c.share);
        after.SetUseResources(c.share);
        ASSERT_TRUE(c.place(before));
        const Bytes bytes = StoreFrom(before);
        ASSERT_EQ(LoadInto(after, bytes), -1);
        EXPECT_EQ(Drawn(after, 1, 4), Drawn(before, 1, 4));
        // And stored again, the same bytes.
        EXPECT_EQ(StoreFrom(after), bytes);
    }
}

// The check sum is compared before anything is replaced.
TEST_F(ImagePersistence, AWrongCheckSumLeavesTheSetAsItWas)
{
    CXTPImageManager manager;
    ASSERT_TRUE(SetAlpha(manager, 4, 2, 2, [](int, int) { return Argb(255, 9, 8, 7); }));
    const std::vector<DWORD> drawn = Drawn(manager, 4, 2);
    // Only the last letter differs. The count of 0 matters: a loader that let the string pass
    // would empty the set, and the drawing below would come back empty.
    const Bytes bytes = Stream().String("CXTPImageManagerIconz").Count(0).bytes();
    EXPECT_EQ(LoadIconSet(manager, 4, bytes), CArchiveException::badClass);
    EXPECT_EQ(Drawn(manager, 4, 2), drawn);
}

// Loading one set, loading a whole manager and storing a set all raise the counter, even when the
// set holds no icons.
TEST_F(ImagePersistence, TheNextCustomIdIsRaisedNeverLowered)
{
    CXTPImageManager manager;
    EXPECT_EQ(manager.GetNextCustomID(), 0x10AAAu);
    const Bytes empty = Stream().String("CXTPImageManagerIcons").Count(0).bytes();
    EXPECT_EQ(LoadIconSet(manager, 0x20000, empty), -1);
    // The counter becomes the id itself, not the one after it.
    EXPECT_EQ(manager.GetNextCustomID(), 0x20000u);
    // 5 lies below the counter, so it stays put.
    EXPECT_EQ(LoadIconSet(manager, 5, empty), -1);
    EXPECT_EQ(manager.GetNextCustomID(), 0x20000u);
    ASSERT_EQ(LoadInto(manager, Stream().Count(1).IconSetHeader(0x20010, 0).bytes()), -1);
    EXPECT_EQ(manager.GetNextCustomID(), 0x20010u);
    // Storing raises it as well; the bytes written are of no interest here.
    Store(
        [&](CArchive& ar)
        {
            CXTPPropExchangeArchive px(ar);
            manager.ExchangeIconSet(0x30000, &px);
        });
    EXPECT_EQ(manager.GetNextCustomID(), 0x30000u);
}

TEST_F(ImagePersistence, BitmapsThatCannotBeMadeOrOverrunTheirRecordAreReadPast)
{
    // Only the first 8 bytes belong to a 2 x 1 bitmap of 32 bits. The 0xAB filler must be skipped,
    // neither copied into the bitmap nor read as the next record.
    Bytes lots(1000, 0xAB);
    std::memcpy(lots.data(), Stream::PixelBytes({Argb(255, 1, 2, 3), Argb(255, 4, 5, 6)}).data(), 8);
    struct Case
    {
        const char* name;
        // The oversized case declares 5000 x 5000 pixels, 100,000,000 bytes at 32 bits, but stores
        // 16. The short case gives 4 bytes for two rows, which fill the bottom row and leave the
        // top one zero.
        std::function<void(Stream&)> first; // the normal image's first bitmap record
        std::vector<DWORD> normal;          // its pixels; empty: no image
    } cases[] = {
        {"beyond the pixel limit", [](Stream& s) { s.Bitmap(5000, 5000, 32, Bytes(16, 1)); }, {}},
        {"compressed", [](Stream& s) { s.Bitmap(2, 2, 8, Bytes(16, 1), 0, 40, 0, BI_RLE8); }, {}},
        {"more bits than the bitmap holds",
         [&](Stream& s) { s.Bitmap(2, 1, 32, lots); },
         {Argb(255, 1, 2, 3), Argb(255, 4, 5, 6)}},
        {"fewer bits than the bitmap holds (bottom row first)",
         [](Stream& s) { s.Bitmap(1, 2, 32, Stream::PixelBytes({Argb(255, 7, 7, 7)})); },
         {kBlack, Argb(255, 7, 7, 7)}},
        {"an 8-bit bitmap with its table",
         [](Stream& s)
         {
             // The table alone: 1064 - 40 = 1024 bytes, 256 entries of four.
             Bytes info(1064 - 40, 0);
             BITMAPINFOHEADER bih = {40, 2, 1, 1, 8, BI_RGB, 4, 0, 0, 2, 0};
             Bytes header(40);
             std::memcpy(header.data(), &bih, 40);
             // Entry 1 covers bytes 4 to 7, and blue comes first in each entry.
             info[4] = 0xFF; // entry 1: blue
             // The bits 1, 0 pick entry 1 and then entry 0, so blue and then black; the other two
             // bytes pad the row to four.
             s.Count(1064).Raw(header).Raw(info).Count(4).Raw(Bytes{1, 0, 0, 0});
         },
         {Argb(0, 0, 0, 0xFF), kBlack}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Stream s;
        s.Count(1).IconSetHeader(6, 1).Dword(2).Dword(2).Dword(33);
        c.first(s);
        // The empty record is the normal image's mask. The disabled image after it is a marker
        // that only reads right if the first record was passed by its stated lengths.
        s.Empty().AlphaImage(Argb(255, 50, 60, 70));
        for (int i = 0; i < 3; ++i)
            s.EmptyImage();
        CXTPImageManager manager;
        // With sharing off, GetBitmap gives the image's own bitmap, so all its pixels can be
        // compared.
        manager.SetUseResources(FALSE);
        ASSERT_EQ(LoadInto(manager, s.bytes()), -1);
        CXTPImageManagerIcon* pIcon = manager.GetImage(6, 2);
        ASSERT_NE(pIcon, nullptr);
        // An unusable bitmap costs only that image: the load succeeds and the icon exists with an
        // empty normal image.
        if (c.normal.empty())
            EXPECT_TRUE(pIcon->GetIcon().IsEmpty());
        else
            EXPECT_EQ(Pixels(pIcon->GetIcon().GetBitmap()), c.normal);
        // The record after it read right.
        CXTPImageManagerIconHandle& hDisabled = pIcon->GetDisabledIcon(FALSE);
        ASSERT_NE(hDisabled.GetBitmap(), nullptr);
        EXPECT_EQ(Pixels(hDisabled.GetBitmap()).at(0), Argb(255, 50, 60, 70));
    }
}

// Unlike bitmaps that are merely unusable, these records have lengths or headers that cannot be
// relied on to find the next record, so the whole load ends.
TEST_F(ImagePersistence, RecordsThatContradictThemselvesEndInTheArchiveExceptionWithNothingChanged)
{
    struct Case
    {
        const char* name;
        std::function<void(Stream&)> record;
        int cause;
    } cases[] = {
        {"a BITMAPINFO longer than the data", [](Stream& s) { s.Count(0x7FFFFFFF).Raw(Bytes(100, 0)); },
         CArchiveException::endOfFile},
        {"bits longer than the data",
         [](Stream& s)
         {
             // A proper 2 x 2 header whose 16 bytes of bits are all there; only the count in front
             // of them claims 0x7FFFFFF0.
             BITMAPINFOHEADER bih = {40, 2, 2, 1, 32, BI_RGB, 16, 0, 0, 0, 0};
             Bytes info(52, 0);
             std::memcpy(info.data(), &bih, 40);
             s.Count(52).Raw(info).Count(0x7FFFFFF0).Raw(Bytes(16, 0));
         },
         CArchiveException::endOfFile},
        {"an 8-bit header in 52 bytes", [](Stream& s) { s.Bitmap(2, 2, 8, Bytes(8, 0), 0, 40, 52); },
         CArchiveException::genericException},
        {"a header whose size is not 40", [](Stream& s) { s.Bitmap(2, 2, 32, Bytes(16, 0), 0, 12); },
         CArchiveException::genericException},
        {"a BITMAPINFO of no known length", [](Stream& s) { s.Bitmap(2, 2, 32, Bytes(16, 0), 0, 40, 60); },
         CArchiveException::genericException},
        {"more colours than the record holds", [](Stream& s) { s.Bitmap(2, 2, 32, Bytes(16, 0), 4); },
         CArchiveException::genericException},
    };
    // Icons sized beyond any image: drawing would size itself by them.
    struct IconCase
    {
        const char* name;
        LONG width;
        DWORD height;
    } iconCases[] = {{"no height", 2, 0},
                     {"taller than any image", 2, 0x70000000},
                     {"no width", 0, 2},
                     {"wider than any image", 0x10000, 2}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CXTPImageManager manager;
        // An icon already held, drawn before and after, shows that the failed load changed
        // nothing.
        ASSERT_TRUE(SetAlpha(manager, 1, 2, 2, [](int, int) { return Argb(255, 3, 4, 5); }));
        const std::vector<DWORD> drawn = Drawn(manager, 1, 2);
        Stream s;
        s.Count(1).IconSetHeader(2, 1).Dword(2).Dword(2).Dword(33);
        c.record(s);
        // Created just before the load, after the manager and the stream have been set up.
        LargestAllocation largest;
        EXPECT_EQ(LoadInto(manager, s.bytes()), c.cause);
        // Under 1 MiB, although two of the records claim about 2 GiB: a length must not be
        // allocated before the data is known to be there.
        EXPECT_LT(largest.Get(), (size_t)1 << 20);
        EXPECT_EQ(manager.GetIconSet(2), nullptr);
        EXPECT_EQ(Drawn(manager, 1, 2), drawn);
    }
    for (const IconCase& c : iconCases)
    {
        SCOPED_TRACE(c.name);
        CXTPImageManager manager;
        Stream s;
        s.Count(1).IconSetHeader(2, 1).Dword((DWORD)c.width).Dword(c.height).Dword(33).AlphaImage(Argb(255, 1, 1, 1));
        // The stream is finished properly, so a loader that missed the bad size would succeed here
        // and not run into the end of the file.
        for (int i = 0; i < 4; ++i)
            s.EmptyImage();
        EXPECT_EQ(LoadInto(manager, s.bytes()), CArchiveException::genericException);
        EXPECT_EQ(manager.GetIconSetCount(), 0);
    }
}

// Sets read before the cut must not appear either, so the new content can only take over once the
// last byte has been read.
TEST_F(ImagePersistence, AStreamCutOffLeavesTheManagersIconsAndAWholeOneReplacesThem)
{
    CXTPImageManager manager;
    ASSERT_TRUE(SetAlpha(manager, 1, 2, 2, [](int, int) { return Argb(255, 3, 4, 5); }));
    const std::vector<DWORD> drawn = Drawn(manager, 1, 2);
    Stream s;
    s.Count(2).IconSetHeader(10, 1).Dword(2).Dword(2).Dword(33).AlphaImage(Argb(255, 9, 9, 9));
    for (int i = 0; i < 4; ++i)
        s.EmptyImage();
    // Taken before the second set is appended to the same stream: its length marks where set 11
    // begins.
    const Bytes firstSet = s.bytes();
    s.IconSetHeader(11, 1).Dword(2).Dword(2).Dword(33).AlphaImage(Argb(255, 8, 8, 8));
    // Works on a copy of s and adds the last icon's four absent images.
    const Bytes whole = [&]
    {
        Stream rest = s;
        for (int i = 0; i < 4; ++i)
            rest.EmptyImage();
        return rest.bytes();
    }();
    // The first cut falls inside set 11's id, 3 of its 4 bytes; the second leaves out only the
    // final byte of the stream.
    for (size_t nCut : {firstSet.size() + 3, whole.size() - 1})
    {
        SCOPED_TRACE(nCut);
        EXPECT_EQ(LoadInto(manager, Bytes(whole.begin(), whole.begin() + (long)nCut)), CArchiveException::endOfFile);
        EXPECT_EQ(Drawn(manager, 1, 2), drawn);
        // Set 10 was complete in both cut streams and is still not kept.
        EXPECT_EQ(manager.GetIconSet(10), nullptr);
        EXPECT_EQ(manager.GetIconSetCount(), 1);
    }
    ASSERT_EQ(LoadInto(manager, whole), -1);
    // A load replaces and does not merge: command 1 is not in the stream, so its set goes.
    EXPECT_EQ(manager.GetIconSet(1), nullptr);
    EXPECT_EQ(Drawn(manager, 10, 2).at(0) & 0xFFFFFF, 0x090909u);
    EXPECT_EQ(Drawn(manager, 11, 2).at(0) & 0xFFFFFF, 0x080808u);
}

} // namespace

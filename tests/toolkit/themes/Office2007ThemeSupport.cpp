/*
 * Installs the theme over the coded image set and turns keys, pixels and image pieces into values
 * the tests can compare. SetUp saves the system settings, and TearDown puts them back after
 * releasing the theme and detaching the set. Expected colours go through KeyIndex, which finds a
 * key in the generator's table, while drawn pixels go through DecodeAt and Describe to the same
 * text that Coded writes. RegisterDamagedSet keeps each registered set for the life of the
 * process.
 */
#include "tests/toolkit/themes/Office2007ThemeSupport.h"

#include "platform/resources/ResourceStore.h"
#include "tools/imageset/ImageSetWriter.h"

#include <deque>

namespace themetest
{

void Office2007Test::SetUp()
{
    ThemeTest::SetUp();
    m_savedSettings = plat::GetSystemSettings();
    ASSERT_NE(tktest::CodedSetModule(), nullptr);
}

void Office2007Test::TearDown()
{
    CXTPPaintManager::ReleaseGlobal();
    // The set may be gone already, as after a test that runs the exit handlers.
    if (CXTPOffice2007Images* pImages = XTPOffice2007Images())
        pImages->SetHandle(NULL);
    // Metrics and fonts a case changed do not reach the next one.
    plat::ChangeSystemSettings(m_savedSettings);
    ThemeTest::TearDown();
}

CXTPOffice2007Theme* Office2007Test::UseOffice2007(const char* lpszIni)
{
    EXPECT_TRUE(XTPOffice2007Images()->SetHandle(tktest::CodedSetModule(), lpszIni));
    return static_cast<CXTPOffice2007Theme*>(UseTheme(xtpThemeOffice2007, FALSE));
}

int KeyIndex(const std::string& section, const std::string& key)
{
    const auto& keys = imageset::ColorKeys();
    for (size_t i = 0; i < keys.size(); ++i)
        if (keys[i].section == section && keys[i].key == key)
            return int(i);
    ADD_FAILURE() << "no key [" << section << "] " << key << " in the table";
    // ADD_FAILURE does not stop the test, so index 0 goes back and the caller can still look up a
    // colour.
    return 0;
}

COLORREF CodedKey(const std::string& section, const std::string& key)
{
    return tktest::ColorOf(imageset::CodedKeyColor(KeyIndex(section, key)));
}

DecodedPiece DecodeAt(tktest::MemoryDC& dc, int x, int y)
{
    const COLORREF clr = dc.Pixel(x, y);
    int nImage = 0;
    DecodedPiece decoded;
    if (imageset::DecodeColor({GetRValue(clr), GetGValue(clr), GetBValue(clr)}, nImage, decoded.band, decoded.piece))
        decoded.image = imageset::Images()[size_t(nImage)].name;
    return decoded;
}

std::string Describe(const DecodedPiece& piece)
{
    if (piece.image.empty())
        return "(none)";
    return piece.image + "/" + std::to_string(piece.band) + "/" + std::to_string(int(piece.piece));
}

std::string Coded(const std::string& image, int band, imageset::Piece piece)
{
    return Describe(DecodedPiece{image, band, piece});
}

HMODULE RegisterDamagedSet(const std::string& strModule, std::string strIni, PictureList pictures)
{
    struct Module
    {
        std::string name, ini;
        PictureList pictures;
        std::vector<plat::ResourceEntry> entries;
    };
    // The resource entries point into the strings and pictures held here. A deque does not move
    // its elements when it grows at the end, so earlier modules keep valid addresses; a vector
    // would not promise that.
    static std::deque<Module> modules;
    Module& m = modules.emplace_back(Module{strModule, std::move(strIni), std::move(pictures), {}});
    m.entries.push_back(plat::ResourceEntry{plat::ResourceName("TEXTFILE"), plat::ResourceName(kDamagedIniResource),
                                            MAKELANGID(LANG_NEUTRAL, 0), reinterpret_cast<const BYTE*>(m.ini.data()),
                                            (DWORD)m.ini.size()});
    for (const auto& [name, bytes] : m.pictures)
        m.entries.push_back(plat::ResourceEntry{plat::ResourceName("PNG"), plat::ResourceName(name.c_str()),
                                                MAKELANGID(LANG_NEUTRAL, 0), bytes.data(), (DWORD)bytes.size()});
    return plat::RegisterResourceModule(m.name.c_str(), false, m.entries.data(), m.entries.size());
}

std::vector<uint8_t> PlainPicture(const imageset::ImageRow& row, bool bTiny)
{
    const int cx = bTiny ? 1 : row.Width();
    // The extra row breaks the band split: three bands of 10 make a picture 31 high, which 3 does
    // not divide.
    const int cy = bTiny ? 1 : row.Height() + 1;
    imageset::Canvas canvas(cx, cy);
    canvas.Fill({0, 0, cx, cy}, imageset::Solid({40, 50, 60}));
    return imageset::EncodePng(canvas, row.kind);
}

} // namespace themetest

// Shared by the skinned theme's tests: the fixture that installs the theme over the coded image set
// (every key a colour of its own, every image band and margin piece a colour of its own), and the
// look-ups from a key or an image piece to its coded colour.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/win/UserSettings.h"

#include "tests/support/toolkit/ImageSetTestSupport.h"
#include "tests/toolkit/themes/ThemeTestSupport.h"
#include "toolkit/commandbars/paintmanager/XTPFramePaintManager.h"
#include "toolkit/common/images/XTPOffice2007Images.h"
#include "toolkit/themes/XTPOffice2007Theme.h"

namespace themetest
{

using vextest::Color;

class Office2007Test : public ThemeTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Selects the coded set's INI text (the full one, or the sparse one that leaves keys out) and
    // installs the theme in its own colours.
    CXTPOffice2007Theme* UseOffice2007(const char* lpszIni = imageset::kIniResource);

private:
    plat::SystemSettings m_savedSettings;
};

// The key's place in the generator's table; fails the test for a key it does not hold.
int KeyIndex(const std::string& section, const std::string& key);
// The coded INI's colour of the key.
COLORREF CodedKey(const std::string& section, const std::string& key);

// The coded image piece at a pixel: the image's name, band and piece, or an empty name.
struct DecodedPiece
{
    std::string image;
    int band = -1;
    imageset::Piece piece = imageset::Piece::Centre;
};
DecodedPiece DecodeAt(tktest::MemoryDC& dc, int x, int y);
std::string Describe(const DecodedPiece& piece);
// "NAME/band/piece" for the coded piece, as Describe writes it.
std::string Coded(const std::string& image, int band, imageset::Piece piece = imageset::Piece::Centre);

// A damaged image set as a resource module of its own, kept for the process (the store reads its
// bytes in place): the INI text under kDamagedIniResource and each picture under its name.
constexpr const char* kDamagedIniResource = "DAMAGED_INI";
using PictureList = std::vector<std::pair<std::string, std::vector<uint8_t>>>;
HMODULE RegisterDamagedSet(const std::string& strModule, std::string strIni, PictureList pictures);
// The row's picture in one plain colour: 1 x 1 (smaller than every margin) with bTiny, else its
// own width and one pixel taller than its bands.
std::vector<uint8_t> PlainPicture(const imageset::ImageRow& row, bool bTiny);

} // namespace themetest

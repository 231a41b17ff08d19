#include "tests/toolkit/themes/RibbonThemeSupport.h"

#include "tools/imageset/ImageSetDraw.h"
#include "tools/imageset/ImageSetWriter.h"

#include <algorithm>
#include <climits>

namespace themetest
{

// The smallest rectangle holding every pixel of the colour inside rcSearch; empty without one.
CRect InkBox(tktest::MemoryDC& dc, COLORREF clr, CRect rcSearch)
{
    CRect rcInk(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
    for (int y = rcSearch.top; y < rcSearch.bottom; ++y)
        for (int x = rcSearch.left; x < rcSearch.right; ++x)
            if (dc.Pixel(x, y) == clr)
                rcInk = CRect(std::min((int)rcInk.left, x), std::min((int)rcInk.top, y),
                              std::max((int)rcInk.right, x + 1), std::max((int)rcInk.bottom, y + 1));
    return rcInk.left == INT_MAX ? CRect(0, 0, 0, 0) : rcInk;
}

// A resource module of the INI text and the images, each left out when its name says so.
HMODULE RibbonSetModule(const std::string& strIni, RibbonImages images, const std::regex& leftOut)
{
    static int nModules = 0;
    PictureList pictures;
    const auto& rows = imageset::Images();
    for (size_t i = 0; i < rows.size(); ++i)
    {
        const imageset::ImageRow& row = rows[i];
        if (std::regex_search(row.name, leftOut))
            continue;
        pictures.emplace_back(row.ResourceName(), images == RibbonImages::Coded
                                                      ? imageset::EncodePng(imageset::DrawCoded(row, int(i)), row.kind)
                                                      : PlainPicture(row, images == RibbonImages::Tiny));
    }
    return RegisterDamagedSet("ribbon_damaged_" + std::to_string(++nModules), strIni, std::move(pictures));
}

} // namespace themetest

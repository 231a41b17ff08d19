// The image sets the build draws (tools/imageset), as the toolkit tests see them: the look set and
// the coded set are resource-only modules of the test program, and the generator's table says what
// each holds.
#pragma once

#include "platform/resources/ResourceStore.h"
#include "tools/imageset/ImageSetTable.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/framework/Afx.h"

namespace tktest
{

inline HMODULE LookSetModule()
{
    return plat::FindResourceModule("office2007_look");
}
inline HMODULE CodedSetModule()
{
    return plat::FindResourceModule("office2007_coded");
}

// The row's place in the generator's table; fails the test for a name it does not hold.
inline int ImageIndex(const std::string& name)
{
    const auto& rows = imageset::Images();
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].name == name)
            return int(i);
    ADD_FAILURE() << "no image " << name << " in the table";
    return 0;
}
inline const imageset::ImageRow& ImageRowOf(const std::string& name)
{
    return imageset::Images()[size_t(ImageIndex(name))];
}

inline COLORREF ColorOf(imageset::Rgb c)
{
    return RGB(c.r, c.g, c.b);
}
// The coded colour of a piece of a band of the named image.
inline COLORREF CodedPiece(const std::string& name, int band, imageset::Piece piece)
{
    return ColorOf(imageset::CodedColor(ImageIndex(name), band, piece));
}

} // namespace tktest

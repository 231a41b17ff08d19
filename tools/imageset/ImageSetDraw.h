// Draws a row of the table: the look (the blue scheme, for the program) and the coded image (solid
// colours that name image, band and piece, for tests). Both give premultiplied canvases of the row's
// size; keyed rows are flattened to RGB with magenta outside their shape when written.
#pragma once

#include "tools/imageset/ImageSetCanvas.h"
#include "tools/imageset/ImageSetTable.h"

namespace imageset
{

Canvas DrawLook(const ImageRow& row);
// `index` is the row's place in Images().
Canvas DrawCoded(const ImageRow& row, int index);

// A keyed row's pixels as written: opaque colour where the shape covers at least half a pixel,
// magenta elsewhere.
Rgb Flatten(const Pixel& p);

} // namespace imageset

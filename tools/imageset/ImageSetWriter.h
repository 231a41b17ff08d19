// Writes the image sets as files the resource compiler takes: PNG images, INI texts in CR LF and a
// resource script naming them.
//
//   <folder>/look/   the program's set: Office2007Blue.ini, Blue/*.png, look.rc
//   <folder>/coded/  the tests' set: Office2007Blue.ini (every key a distinct colour),
//                    Office2007Sparse.ini (keys left out), Blue/*.png, coded.rc
//
// The same table gives the same bytes on every run; a file whose bytes are already there is left
// untouched, so the build recompiles the resources only when something changed.
#pragma once

#include "tools/imageset/ImageSetCanvas.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace imageset
{

// PNG bytes: 8-bit RGBA as drawn (premultiplied) for alpha rows, 8-bit RGB with magenta outside
// the shape for keyed rows.
std::vector<uint8_t> EncodePng(const Canvas& canvas, Kind kind);

// An INI text: a comment line, each colour section with the keys `color` answers for (a key it
// answers nothing for is left out), then [Images] with every image. Lines end in CR LF.
std::string IniText(const std::function<std::optional<Rgb>(int key)>& color);
std::string LookIni();
std::string CodedIni();
std::string SparseIni();

// Writes both sets under `folder`. False, with the reason in `error`, when a file cannot be written.
bool WriteSets(const std::string& folder, std::string& error);

} // namespace imageset

// Drawing tests compare an image with a reference PNG kept in the repository, with a stated
// tolerance per colour channel (alpha is ignored). References are rewritten only on purpose, when
// VEXEDIT_UPDATE_REFERENCES=1, and then only where they no longer match. A failed compare writes
// the actual image and a difference image (the reference faded, red where they differ) under
// <build>/test-output/, at the reference's path from the source root: a reference
// "tests/x/fixtures/scene.png" gives test-output/tests/x/fixtures/scene.actual.png and scene.diff.png.
// A folder of such cases, one test each, is ReferenceImages.h.
#pragma once
#include "platform/gdi/WinGdi.h"
#include "tests/support/platform/Pixels.h"
#include "tests/support/platform/Printers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace vextest
{

// True when VEXEDIT_UPDATE_REFERENCES=1: references are being regenerated.
bool UpdatingReferences();

struct CompareOptions
{
    int tolerance = 0;                  // how far each colour channel may be off
    bool update = UpdatingReferences(); // rewrite a reference that is missing or does not match
    std::filesystem::path outputFolder; // where failures write their images; empty: <build>/test-output
};

// Where a failed compare with `reference` writes the actual image and the difference image.
struct ComparisonImages
{
    std::filesystem::path actual, diff;
};
ComparisonImages ComparisonImagesFor(const std::string& reference, const std::filesystem::path& outputFolder = {});

// `reference` is relative to the source tree (e.g. "tests/platform/gdi/fixtures/scene.png") or
// absolute.
::testing::AssertionResult CompareWithReference(HBITMAP image, const std::string& reference,
                                                const CompareOptions& options);
inline ::testing::AssertionResult CompareWithReference(HBITMAP image, const std::string& reference, int tolerance)
{
    CompareOptions options;
    options.tolerance = tolerance;
    return CompareWithReference(image, reference, options);
}

} // namespace vextest

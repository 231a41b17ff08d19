// Drawing tests compare an image with a reference PNG kept in the repository. The references are
// rewritten only on purpose, when VEXEDIT_UPDATE_REFERENCES=1; a failed compare writes the actual
// image and a difference image (red where they differ) into <build>/test-output/.
#pragma once
#include "platform/gdi/WinGdi.h"
#include "tests/support/platform/Pixels.h"
#include "tests/support/platform/Printers.h"

#include <gtest/gtest.h>

#include <string>

namespace vextest
{

// `reference` is relative to the source tree (e.g. "tests/platform/gdi/fixtures/scene.png");
// pixels may differ by up to `tolerance` in each colour channel (alpha is ignored).
::testing::AssertionResult CompareWithReference(HBITMAP image, const std::string& reference, int tolerance);

} // namespace vextest

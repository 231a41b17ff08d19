// Drawing tests compare an image with a reference PNG kept in the repository. The references are
// rewritten only on purpose, when VEXEDIT_UPDATE_REFERENCES=1; a failed compare writes the actual
// image and a difference image (red where they differ) into <build>/test-output/.
#pragma once
#include "platform/gdi/WinGdi.h"
#include "tests/support/platform/Printers.h"

#include <gtest/gtest.h>

#include <string>

namespace vextest
{

// `reference` is relative to the source tree (e.g. "tests/platform/gdi/fixtures/scene.png");
// pixels may differ by up to `tolerance` in each colour channel (alpha is ignored).
::testing::AssertionResult CompareWithReference(HBITMAP image, const std::string& reference, int tolerance);

// The window as PrintWindow renders it, into a new bitmap of cx by cy (the window's own size when
// cx or cy is 0); the caller deletes it.
HBITMAP PrintWindowImage(HWND hWnd, int cx = 0, int cy = 0);

} // namespace vextest

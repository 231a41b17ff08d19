// The frame's command bars in each theme and colour scheme against their reference images: the
// menu bar with its popup menu open, tool bars with buttons in every state, split and large
// buttons, grippers, separators, a floating bar, a dialog bar, the message bar and the status bar.
// The drawing is aliased and the test face fixed: the images match exactly.
#include "tests/toolkit/themes/ThemeTestSupport.h"

namespace themetest
{
namespace
{

const int kShellCases = vextest::RegisterReferenceImageTests<ThemeTest>(
    "ThemeShellLooksAsBefore", {"tests/toolkit/themes/fixtures/shell", 0, "", ShellCaseNames()}, RenderShell);

} // namespace
} // namespace themetest

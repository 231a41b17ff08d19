// The themes' start-up registration: fills the paint manager's table of theme constructors for the
// theme values this layer builds (the Default theme also standing for every value without one of
// its own). An explicit call beside XTPToolkitStartup, like the mark-up engine's; repeated calls
// register the same constructors again and change nothing.
#pragma once

void XTPThemesStartup();

// Measure stamps. A size measured from a control, its caption, its icons and the fonts and metrics
// it is drawn with may be kept from one layout to the next while nothing it was measured from has
// changed. Each such input takes a fresh stamp whenever it changes: a value never handed out before,
// so a size stored under an earlier stamp is never taken for a current one, even once the object
// that held the stamp is gone and another lives at its address.
#pragma once

#include "platform/win/Win.h"

// A value no caller has had before (never 0, which stands for "measured under no stamp").
ULONGLONG XTPNewMeasureStamp();

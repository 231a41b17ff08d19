// The framework's geometry as GoogleTest prints it in a failure: CRect, CPoint and CSize print as the
// platform's structures they extend (Printers.h) instead of as raw bytes. Every test source that
// compares them must see these (the framework's and the toolkit's support headers include this one):
// a source without them would build GoogleTest's byte printer for the same type, and the program
// would keep one of the two. Kept apart from Printers.h, which the layers below the framework use.
#pragma once

#include "platform/framework/core/Types.h"
#include "tests/support/platform/Printers.h"

#include <ostream>

void PrintTo(const CRect& rc, std::ostream* os);  // {left,top,right,bottom}
void PrintTo(const CPoint& pt, std::ostream* os); // (x,y)
void PrintTo(const CSize& sz, std::ostream* os);  // cx x cy

// A boxed point of two numbers: the start and end of a gradient, relative to the filled box.
#pragma once

#include "toolkit/markup/core/XTPMarkupObject.h"

class CXTPMarkupPoint : public CXTPMarkupObject
{
    DECLARE_MARKUPCLASS(CXTPMarkupPoint)

public:
    CXTPMarkupPoint(double x = 0, double y = 0) : x(x), y(y) {}

    // "x,y": two numbers of the builder's number reader around one comma; null otherwise.
    CXTPMarkupObject* ConvertFrom(CXTPMarkupObject* pObject) const override;

    double x;
    double y;
};

// Rectangle functions. Rectangles are exclusive of their right and bottom edges: a rectangle whose
// right is not greater than its left (or bottom not greater than top) is empty, and a point on the
// right or bottom edge is outside.
#pragma once
#include "platform/win/WinTypes.h"

BOOL WINAPI SetRect(LPRECT lprc, int xLeft, int yTop, int xRight, int yBottom);
BOOL WINAPI SetRectEmpty(LPRECT lprc);
BOOL WINAPI CopyRect(LPRECT lprcDst, const RECT* lprcSrc);
BOOL WINAPI IsRectEmpty(const RECT* lprc);
BOOL WINAPI EqualRect(const RECT* lprc1, const RECT* lprc2);
BOOL WINAPI PtInRect(const RECT* lprc, POINT pt);
BOOL WINAPI OffsetRect(LPRECT lprc, int dx, int dy);
BOOL WINAPI InflateRect(LPRECT lprc, int dx, int dy);
// Empty (all zero) and FALSE when the two do not overlap; touching rectangles do not overlap.
BOOL WINAPI IntersectRect(LPRECT lprcDst, const RECT* lprcSrc1, const RECT* lprcSrc2);
// The bounding rectangle of the two, ignoring an empty one; FALSE when both are empty.
BOOL WINAPI UnionRect(LPRECT lprcDst, const RECT* lprcSrc1, const RECT* lprcSrc2);
// lprcSrc1 less lprcSrc2, where the rest is a rectangle (lprcSrc2 spans lprcSrc1 fully in one
// direction and covers one of its ends); otherwise lprcSrc1 unchanged.
BOOL WINAPI SubtractRect(LPRECT lprcDst, const RECT* lprcSrc1, const RECT* lprcSrc2);

// CPoint, CSize and CRect: the framework's value types over POINT, SIZE and RECT.
//
// CRect follows the platform's rectangle rules (platform/win/WinUser.h): right and bottom are
// exclusive. TopLeft()/BottomRight() return copies; the mutating operators of CPoint and CSize only
// bind to lvalues, so an assignment to such a copy ("rc.TopLeft() = pt") does not compile instead of
// silently doing nothing. Use SetRect or MoveToXY to change a corner.
#pragma once
#include "platform/win/WinUser.h"
#include "platform/kernel/WinTypes.h"

// Adds constructors, arithmetic and comparison to the platform's plain point, size and rectangle
// structs, with no data members of its own, so an object can be passed where the base struct is
// expected. Points and sizes are combined field by field, while much of the rectangle work is
// handed to the global rectangle functions. The operand's type decides what rectangle arithmetic
// means: a point or size moves the rectangle, a RECT pointer grows or shrinks it. The classes
// return one another by value, so operators that need a class still incomplete at their
// declaration are only declared there and defined after CRect.
class CSize;
class CRect;

// Arithmetic with a SIZE gives another point. Subtracting a POINT gives a CSize, while adding one
// gives a CPoint.
class CPoint : public POINT
{
public:
    // POINT has no initializers of its own, so a default-constructed point is set to the origin
    // here.
    CPoint() noexcept
    {
        x = 0;
        y = 0;
    }
    CPoint(int initX, int initY) noexcept
    {
        x = initX;
        y = initY;
    }
    CPoint(POINT initPt) noexcept
    {
        x = initPt.x;
        y = initPt.y;
    }
    CPoint(SIZE initSize) noexcept
    {
        x = initSize.cx;
        y = initSize.cy;
    }
    // Low word x, high word y, both signed: the packing of mouse-message positions.
    explicit CPoint(LPARAM dwPoint) noexcept
    {
        // LOWORD and HIWORD give unsigned 16-bit halves; the cast to short restores the sign. For
        // 0xFFFE0005, x is 5 and y is 0xFFFE, read as -2 and not 65534. Without the casts,
        // positions left of or above the origin would turn into large positive ones.
        x = (short)LOWORD(dwPoint);
        y = (short)HIWORD(dwPoint);
    }
    CPoint(const CPoint&) noexcept = default;

    CPoint& operator=(const CPoint&) & noexcept = default;
    void Offset(int xOffset, int yOffset) noexcept
    {
        x += xOffset;
        y += yOffset;
    }
    void Offset(POINT point) noexcept { Offset(point.x, point.y); }
    void Offset(SIZE size) noexcept { Offset(size.cx, size.cy); }
    void SetPoint(int X, int Y) noexcept
    {
        x = X;
        y = Y;
    }

    BOOL operator==(POINT point) const noexcept { return x == point.x && y == point.y; }
    BOOL operator!=(POINT point) const noexcept { return !(*this == point); }
    CPoint& operator+=(SIZE size) & noexcept
    {
        Offset(size);
        return *this;
    }
    CPoint& operator-=(SIZE size) & noexcept
    {
        Offset(-size.cx, -size.cy);
        return *this;
    }
    CPoint& operator+=(POINT point) & noexcept
    {
        Offset(point);
        return *this;
    }
    CPoint& operator-=(POINT point) & noexcept
    {
        Offset(-point.x, -point.y);
        return *this;
    }

    CPoint operator+(SIZE size) const noexcept { return CPoint(x + size.cx, y + size.cy); }
    CPoint operator-(SIZE size) const noexcept { return CPoint(x - size.cx, y - size.cy); }
    CPoint operator-() const noexcept { return CPoint(-x, -y); }
    CPoint operator+(POINT point) const noexcept { return CPoint(x + point.x, y + point.y); }
    // The difference of two points is a size.
    inline CSize operator-(POINT point) const noexcept;
    // The result is the rectangle moved by this point, not inflated by it.
    inline CRect operator+(const RECT* lpRect) const noexcept;
    // Despite the operand order this is the rectangle minus the point: CPoint(2, 3) minus (10, 10,
    // 20, 20) gives (8, 7, 18, 17).
    inline CRect operator-(const RECT* lpRect) const noexcept;
};

// Fields may be negative, as the difference of two points can be; nothing here clamps them.
class CSize : public SIZE
{
public:
    CSize() noexcept
    {
        cx = 0;
        cy = 0;
    }
    CSize(int initCX, int initCY) noexcept
    {
        cx = initCX;
        cy = initCY;
    }
    CSize(SIZE initSize) noexcept
    {
        cx = initSize.cx;
        cy = initSize.cy;
    }
    CSize(POINT initPt) noexcept
    {
        cx = initPt.x;
        cy = initPt.y;
    }
    // Low word to cx, high word to cy, each sign-extended: 0x00640032 gives 50 by 100, and a half
    // of 0xFFFF gives -1. Being explicit, it keeps a bare DWORD from turning into a size
    // unnoticed.
    explicit CSize(DWORD dwSize) noexcept
    {
        cx = (short)LOWORD(dwSize);
        cy = (short)HIWORD(dwSize);
    }
    CSize(const CSize&) noexcept = default;

    CSize& operator=(const CSize&) & noexcept = default;
    void SetSize(int CX, int CY) noexcept
    {
        cx = CX;
        cy = CY;
    }

    BOOL operator==(SIZE size) const noexcept { return cx == size.cx && cy == size.cy; }
    BOOL operator!=(SIZE size) const noexcept { return !(*this == size); }
    CSize& operator+=(SIZE size) & noexcept
    {
        cx += size.cx;
        cy += size.cy;
        return *this;
    }
    CSize& operator-=(SIZE size) & noexcept
    {
        cx -= size.cx;
        cy -= size.cy;
        return *this;
    }

    CSize operator+(SIZE size) const noexcept { return CSize(cx + size.cx, cy + size.cy); }
    CSize operator-(SIZE size) const noexcept { return CSize(cx - size.cx, cy - size.cy); }
    CSize operator-() const noexcept { return CSize(-cx, -cy); }
    // Mixing a size with a point gives a point, whichever of the two stands on the left.
    CPoint operator+(POINT point) const noexcept { return CPoint(cx + point.x, cy + point.y); }
    CPoint operator-(POINT point) const noexcept { return CPoint(cx - point.x, cy - point.y); }
    inline CRect operator+(const RECT* lpRect) const noexcept;
    inline CRect operator-(const RECT* lpRect) const noexcept;
};

// The corners are stored as given, so a rectangle may have a negative width or height until
// NormalizeRect is called.
class CRect : public RECT
{
public:
    CRect() noexcept { left = top = right = bottom = 0; }
    CRect(int l, int t, int r, int b) noexcept
    {
        left = l;
        top = t;
        right = r;
        bottom = b;
    }
    CRect(const RECT& srcRect) noexcept { ::CopyRect(this, &srcRect); }
    CRect(const RECT* lpSrcRect) noexcept { ::CopyRect(this, lpSrcRect); }
    // Since right and bottom are exclusive, adding the size needs no correction by one: point (10,
    // 20) with size 30 by 40 gives (10, 20, 40, 60), whose Width() is 30 again.
    CRect(POINT point, SIZE size) noexcept
    {
        left = point.x;
        top = point.y;
        right = point.x + size.cx;
        bottom = point.y + size.cy;
    }
    CRect(POINT topLeft, POINT bottomRight) noexcept
    {
        left = topLeft.x;
        top = topLeft.y;
        right = bottomRight.x;
        bottom = bottomRight.y;
    }
    CRect(const CRect&) noexcept = default;
    CRect& operator=(const CRect&) noexcept = default;
    CRect& operator=(const RECT& srcRect) noexcept
    {
        ::CopyRect(this, &srcRect);
        return *this;
    }

    // Negative when right lies left of left.
    int Width() const noexcept { return right - left; }
    int Height() const noexcept { return bottom - top; }
    CSize Size() const noexcept { return CSize(Width(), Height()); }
    CPoint TopLeft() const noexcept { return CPoint(left, top); }
    CPoint BottomRight() const noexcept { return CPoint(right, bottom); }
    // Integer division drops the fraction toward zero: edges 0 and 5 give 2, edges -5 and 0 give
    // -2.
    CPoint CenterPoint() const noexcept { return CPoint((left + right) / 2, (top + bottom) / 2); }

    // Both conversions give a pointer to this object itself, not to a copy, so a function taking
    // LPRECT writes straight into it, and the pointer must not outlive the object.
    operator LPRECT() noexcept { return this; }
    operator LPCRECT() const noexcept { return this; }

    // Empty means no area, wherever the rectangle lies: (5, 5, 5, 5) is empty but not null in the
    // sense of IsRectNull.
    BOOL IsRectEmpty() const noexcept { return ::IsRectEmpty(this); }
    // All four coordinates zero.
    BOOL IsRectNull() const noexcept { return left == 0 && right == 0 && top == 0 && bottom == 0; }
    // The left and top edges count as inside, the right and bottom ones do not: (0, 0, 10, 10)
    // holds (9, 9) but not (10, 10). Normalize first, as a rectangle with swapped edges contains
    // no point.
    BOOL PtInRect(POINT point) const noexcept { return ::PtInRect(this, point); }
    BOOL EqualRect(const RECT* lpRect) const noexcept { return ::EqualRect(this, lpRect); }

    void SetRect(int x1, int y1, int x2, int y2) noexcept { ::SetRect(this, x1, y1, x2, y2); }
    void SetRect(POINT topLeft, POINT bottomRight) noexcept
    {
        ::SetRect(this, topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
    }
    void SetRectEmpty() noexcept { ::SetRectEmpty(this); }
    void CopyRect(const RECT* lpSrcRect) noexcept { ::CopyRect(this, lpSrcRect); }

    // Each side moves outward, so the width grows by twice x and the height by twice y.
    void InflateRect(int x, int y) noexcept { ::InflateRect(this, x, y); }
    void InflateRect(SIZE size) noexcept { ::InflateRect(this, size.cx, size.cy); }
    // The argument's fields are read as four separate margins, not as a position: margins (1, 2,
    // 3, 4) turn (10, 10, 20, 20) into (9, 8, 23, 24).
    void InflateRect(const RECT* lpRect) noexcept
    {
        left -= lpRect->left;
        top -= lpRect->top;
        right += lpRect->right;
        bottom += lpRect->bottom;
    }
    void InflateRect(int l, int t, int r, int b) noexcept
    {
        left -= l;
        top -= t;
        right += r;
        bottom += b;
    }
    void DeflateRect(int x, int y) noexcept { ::InflateRect(this, -x, -y); }
    void DeflateRect(SIZE size) noexcept { ::InflateRect(this, -size.cx, -size.cy); }
    // Nothing stops the sides from crossing: margins of 3 on every side turn (0, 0, 4, 4) into (3,
    // 3, 1, 1), with a width of -2.
    void DeflateRect(const RECT* lpRect) noexcept
    {
        left += lpRect->left;
        top += lpRect->top;
        right -= lpRect->right;
        bottom -= lpRect->bottom;
    }
    void DeflateRect(int l, int t, int r, int b) noexcept
    {
        left += l;
        top += t;
        right -= r;
        bottom -= b;
    }

    void OffsetRect(int x, int y) noexcept { ::OffsetRect(this, x, y); }
    void OffsetRect(POINT point) noexcept { ::OffsetRect(this, point.x, point.y); }
    void OffsetRect(SIZE size) noexcept { ::OffsetRect(this, size.cx, size.cy); }
    void MoveToX(int x) noexcept
    {
        // The right edge must be set first, while left still holds the old value that Width()
        // reads. Moving edges 10 and 30 to x = 50 gives right 70, then left 50. In the other order
        // Width() would be -20 and right would stay at 30.
        right = Width() + x;
        left = x;
    }
    void MoveToY(int y) noexcept
    {
        // Same order as in MoveToX: bottom is derived from the old top before top changes.
        bottom = Height() + y;
        top = y;
    }
    void MoveToXY(int x, int y) noexcept
    {
        MoveToX(x);
        MoveToY(y);
    }
    void MoveToXY(POINT point) noexcept { MoveToXY(point.x, point.y); }
    // Swaps the coordinates where needed so that the rectangle has a non-negative width and height.
    void NormalizeRect() noexcept
    {
        // The axes are handled independently, so (30, 5, 10, 25) becomes (10, 5, 30, 25) with top
        // and bottom untouched.
        if (left > right)
        {
            LONG t = left;
            left = right;
            right = t;
        }
        if (top > bottom)
        {
            LONG t = top;
            top = bottom;
            bottom = t;
        }
    }

    // This object receives the overlap; the result is FALSE, and the rectangle empty, when there
    // is none.
    BOOL IntersectRect(const RECT* lpRect1, const RECT* lpRect2) noexcept
    {
        return ::IntersectRect(this, lpRect1, lpRect2);
    }
    BOOL UnionRect(const RECT* lpRect1, const RECT* lpRect2) noexcept { return ::UnionRect(this, lpRect1, lpRect2); }
    // The result must be a single rectangle, so the second one is cut away only where it spans the
    // first completely in one direction: (0, 0, 10, 10) minus (6, 0, 10, 10) leaves (0, 0, 6, 10),
    // while cutting off just a corner leaves the first unchanged.
    BOOL SubtractRect(const RECT* lpRectSrc1, const RECT* lpRectSrc2) noexcept
    {
        return ::SubtractRect(this, lpRectSrc1, lpRectSrc2);
    }

    BOOL operator==(const RECT& rect) const noexcept { return ::EqualRect(this, &rect); }
    BOOL operator!=(const RECT& rect) const noexcept { return !::EqualRect(this, &rect); }
    void operator+=(POINT point) noexcept { OffsetRect(point); }
    void operator+=(SIZE size) noexcept { OffsetRect(size); }
    // Unlike the two overloads above, this changes the size. A CRect operand ends up here too,
    // through its pointer conversion, and is taken as margins.
    void operator+=(const RECT* lpRect) noexcept { InflateRect(lpRect); }
    void operator-=(POINT point) noexcept { OffsetRect(-point.x, -point.y); }
    void operator-=(SIZE size) noexcept { OffsetRect(-size.cx, -size.cy); }
    void operator-=(const RECT* lpRect) noexcept { DeflateRect(lpRect); }
    // This object is both source and destination, which relies on the global function allowing the
    // two to be the same.
    void operator&=(const RECT& rect) noexcept { ::IntersectRect(this, this, &rect); }
    void operator|=(const RECT& rect) noexcept { ::UnionRect(this, this, &rect); }

    CRect operator+(POINT point) const noexcept
    {
        CRect r(*this);
        r.OffsetRect(point);
        return r;
    }
    CRect operator-(POINT point) const noexcept
    {
        CRect r(*this);
        r -= point;
        return r;
    }
    CRect operator+(SIZE size) const noexcept
    {
        CRect r(*this);
        r.OffsetRect(size);
        return r;
    }
    CRect operator-(SIZE size) const noexcept
    {
        CRect r(*this);
        r -= size;
        return r;
    }
    CRect operator+(const RECT* lpRect) const noexcept
    {
        CRect r(*this);
        r.InflateRect(lpRect);
        return r;
    }
    CRect operator-(const RECT* lpRect) const noexcept
    {
        CRect r(*this);
        r.DeflateRect(lpRect);
        return r;
    }
    CRect operator&(const RECT& rect2) const noexcept
    {
        // The BOOL result is dropped; callers recognize a missing overlap by the empty rectangle
        // returned.
        CRect r;
        ::IntersectRect(&r, this, &rect2);
        return r;
    }
    CRect operator|(const RECT& rect2) const noexcept
    {
        CRect r;
        ::UnionRect(&r, this, &rect2);
        return r;
    }
};

inline CSize CPoint::operator-(POINT point) const noexcept
{
    return CSize(x - point.x, y - point.y);
}
inline CRect CPoint::operator+(const RECT* lpRect) const noexcept
{
    // *this binds to the POINT overload of CRect's operator+, so the copy is moved; the caller's
    // rectangle stays as it was.
    return CRect(lpRect) + *this;
}
inline CRect CPoint::operator-(const RECT* lpRect) const noexcept
{
    return CRect(lpRect) - *this;
}
inline CRect CSize::operator+(const RECT* lpRect) const noexcept
{
    // Here *this is taken as a SIZE, which also moves the copy: cx shifts left and right, cy
    // shifts top and bottom.
    return CRect(lpRect) + *this;
}
inline CRect CSize::operator-(const RECT* lpRect) const noexcept
{
    return CRect(lpRect) - *this;
}

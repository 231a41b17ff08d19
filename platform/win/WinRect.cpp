/*
 * Rectangle arithmetic on plain coordinates, with no shared state. Calls that need a rectangle
 * answer FALSE for a null pointer and leave the destination alone, while the emptiness test counts
 * null as empty. The combining functions rest on that test: they build their result in a local and
 * store it last, so the destination may be one of the sources. A result with no area is stored as
 * four zeros with FALSE.
 */
#include "platform/win/WinRect.h"

BOOL WINAPI SetRect(LPRECT lprc, int xLeft, int yTop, int xRight, int yBottom)
{
    if (!lprc)
        return FALSE;
    lprc->left = xLeft;
    lprc->top = yTop;
    lprc->right = xRight;
    lprc->bottom = yBottom;
    return TRUE;
}

BOOL WINAPI SetRectEmpty(LPRECT lprc)
{
    return SetRect(lprc, 0, 0, 0, 0);
}

BOOL WINAPI CopyRect(LPRECT lprcDst, const RECT* lprcSrc)
{
    if (!lprcDst || !lprcSrc)
        return FALSE;
    *lprcDst = *lprcSrc;
    return TRUE;
}

BOOL WINAPI IsRectEmpty(const RECT* lprc)
{
    // An inverted rectangle counts as empty too, so left 6 and right 4 is no different from zero
    // width.
    return !lprc || lprc->right <= lprc->left || lprc->bottom <= lprc->top;
}

BOOL WINAPI EqualRect(const RECT* lprc1, const RECT* lprc2)
{
    if (!lprc1 || !lprc2)
        return FALSE;
    // Compares edges, not areas: two empty rectangles at different places are unequal.
    return lprc1->left == lprc2->left && lprc1->top == lprc2->top && lprc1->right == lprc2->right &&
           lprc1->bottom == lprc2->bottom;
}

BOOL WINAPI PtInRect(const RECT* lprc, POINT pt)
{
    if (!lprc)
        return FALSE;
    // Half-open ranges let neighbours share an edge without sharing a point: with 0..10 beside
    // 10..20, x = 10 belongs to the second only.
    return pt.x >= lprc->left && pt.x < lprc->right && pt.y >= lprc->top && pt.y < lprc->bottom;
}

BOOL WINAPI OffsetRect(LPRECT lprc, int dx, int dy)
{
    if (!lprc)
        return FALSE;
    lprc->left += dx;
    lprc->right += dx;
    lprc->top += dy;
    lprc->bottom += dy;
    return TRUE;
}

BOOL WINAPI InflateRect(LPRECT lprc, int dx, int dy)
{
    if (!lprc)
        return FALSE;
    // Each side moves, so the width changes by 2 * dx. A negative dx shrinks and may invert: 0..10
    // with dx -6 becomes 6..4, which is stored as it is.
    lprc->left -= dx;
    lprc->right += dx;
    lprc->top -= dy;
    lprc->bottom += dy;
    return TRUE;
}

BOOL WINAPI IntersectRect(LPRECT lprcDst, const RECT* lprcSrc1, const RECT* lprcSrc2)
{
    if (!lprcDst || !lprcSrc1 || !lprcSrc2)
        return FALSE;
    RECT r;
    r.left = lprcSrc1->left > lprcSrc2->left ? lprcSrc1->left : lprcSrc2->left;
    r.top = lprcSrc1->top > lprcSrc2->top ? lprcSrc1->top : lprcSrc2->top;
    r.right = lprcSrc1->right < lprcSrc2->right ? lprcSrc1->right : lprcSrc2->right;
    r.bottom = lprcSrc1->bottom < lprcSrc2->bottom ? lprcSrc1->bottom : lprcSrc2->bottom;
    // Disjoint inputs give inverted edges: 0..10 and 20..30 yield left 20, right 10. Zeroing keeps
    // such values from the caller.
    if (IsRectEmpty(lprcSrc1) || IsRectEmpty(lprcSrc2) || IsRectEmpty(&r))
    {
        SetRectEmpty(lprcDst);
        return FALSE;
    }
    *lprcDst = r;
    return TRUE;
}

BOOL WINAPI UnionRect(LPRECT lprcDst, const RECT* lprcSrc1, const RECT* lprcSrc2)
{
    if (!lprcDst || !lprcSrc1 || !lprcSrc2)
        return FALSE;
    // Empty inputs must be set aside before taking the minimum and maximum, or their position
    // would stretch the result: all zeros with 50..60 would give 0..60.
    const BOOL empty1 = IsRectEmpty(lprcSrc1);
    const BOOL empty2 = IsRectEmpty(lprcSrc2);
    if (empty1 && empty2)
    {
        SetRectEmpty(lprcDst);
        return FALSE;
    }
    if (empty1 || empty2)
    {
        *lprcDst = empty1 ? *lprcSrc2 : *lprcSrc1;
        return TRUE;
    }
    RECT r;
    r.left = lprcSrc1->left < lprcSrc2->left ? lprcSrc1->left : lprcSrc2->left;
    r.top = lprcSrc1->top < lprcSrc2->top ? lprcSrc1->top : lprcSrc2->top;
    r.right = lprcSrc1->right > lprcSrc2->right ? lprcSrc1->right : lprcSrc2->right;
    r.bottom = lprcSrc1->bottom > lprcSrc2->bottom ? lprcSrc1->bottom : lprcSrc2->bottom;
    *lprcDst = r;
    return TRUE;
}

BOOL WINAPI SubtractRect(LPRECT lprcDst, const RECT* lprcSrc1, const RECT* lprcSrc2)
{
    if (!lprcDst || !lprcSrc1 || !lprcSrc2)
        return FALSE;
    if (IsRectEmpty(lprcSrc1))
    {
        SetRectEmpty(lprcDst);
        return FALSE;
    }
    RECT rest = *lprcSrc1;
    RECT cut;
    if (IntersectRect(&cut, lprcSrc1, lprcSrc2))
    {
        if (EqualRect(&cut, lprcSrc1))
        {
            SetRectEmpty(lprcDst);
            return FALSE;
        }
        // At most one branch below applies, since a cut matching all four edges has already
        // returned. For 0,0,10,10 less 6,0,20,10 the cut is 6,0,10,10: full height at the right
        // end, leaving 0,0,6,10. A cut at a corner or in the middle matches no branch.
        const bool fullHeight = cut.top == rest.top && cut.bottom == rest.bottom;
        const bool fullWidth = cut.left == rest.left && cut.right == rest.right;
        if (fullHeight && cut.left == rest.left)
            rest.left = cut.right;
        else if (fullHeight && cut.right == rest.right)
            rest.right = cut.left;
        else if (fullWidth && cut.top == rest.top)
            rest.top = cut.bottom;
        else if (fullWidth && cut.bottom == rest.bottom)
            rest.bottom = cut.top;
    }
    *lprcDst = rest;
    // TRUE means that something is left, not that anything was cut away.
    return TRUE;
}

// A boxed thickness: four sides in whole device units (margins, paddings, border widths).
#pragma once

#include "toolkit/markup/core/XTPMarkupObject.h"

class CXTPMarkupThickness : public CXTPMarkupObject
{
    DECLARE_MARKUPCLASS(CXTPMarkupThickness)

public:
    explicit CXTPMarkupThickness(int nThickness = 0);
    CXTPMarkupThickness(int nLeft, int nTop, int nRight, int nBottom);

    // The shared zero thickness.
    static CXTPMarkupThickness* CreateValue();

    int GetLeft() const { return m_nLeft; }
    int GetTop() const { return m_nTop; }
    int GetRight() const { return m_nRight; }
    int GetBottom() const { return m_nBottom; }
    BOOL IsZero() const { return !m_nLeft && !m_nTop && !m_nRight && !m_nBottom; }

    // The rectangle moved in by the thickness, its width and height clamped at 0; unchanged for a
    // null thickness.
    static CRect DeflateRect(CRect rc, const CXTPMarkupThickness* pThickness);

    // "l, t, r, b" (four integers, each as "%i" reads it) or one integer for every side; null when
    // the text is neither or a number does not fit 32 bits.
    CXTPMarkupObject* ConvertFrom(CXTPMarkupObject* pObject) const override;
    UINT GetHashKey() const override;
    BOOL IsEqual(const CXTPMarkupObject* pObject) const override;

private:
    int m_nLeft, m_nTop, m_nRight, m_nBottom;
};

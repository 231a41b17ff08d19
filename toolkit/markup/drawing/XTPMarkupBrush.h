// Fills of mark-up elements: the abstract brush and the solid colour brush.
#pragma once

#include "toolkit/markup/core/XTPMarkupObject.h"

class CXTPMarkupDrawingContext;

class CXTPMarkupBrush : public CXTPMarkupObject
{
    DECLARE_MARKUPCLASS(CXTPMarkupBrush)

public:
    // Fills the rectangle; nothing here.
    virtual void FillRect(CXTPMarkupDrawingContext* pDC, CRect rc);
    // The brush's one colour; 0 here and for brushes of several colours.
    virtual COLORREF GetColor() const;

    // Colour text gives a new solid colour brush; anything else nothing.
    CXTPMarkupObject* ConvertFrom(CXTPMarkupObject* pObject) const override;

protected:
    // An opaque fill in one colour, the DC's background colour left as it was.
    static void FillSolid(CXTPMarkupDrawingContext* pDC, const CRect& rc, COLORREF clr);
};

class CXTPMarkupSolidColorBrush : public CXTPMarkupBrush
{
    DECLARE_MARKUPCLASS(CXTPMarkupSolidColorBrush)

public:
    CXTPMarkupSolidColorBrush();
    explicit CXTPMarkupSolidColorBrush(COLORREF clr);

    // Nothing while Color is unset.
    void FillRect(CXTPMarkupDrawingContext* pDC, CRect rc) override;
    COLORREF GetColor() const override;
    // Another solid colour brush of the same colour; equal brushes hash alike.
    BOOL IsEqual(const CXTPMarkupObject* pObject) const override;
    UINT GetHashKey() const override;

    static CXTPMarkupDependencyProperty* m_pColorProperty;

private:
    static void RegisterMarkupClass();
};

// A fill that blends between colour stops along the line from a start point to an end point, both
// relative to the filled box.
#pragma once

#include "toolkit/markup/drawing/XTPMarkupBrush.h"
#include "toolkit/markup/core/XTPMarkupCollection.h"

class CXTPMarkupGradientStop : public CXTPMarkupObject
{
    DECLARE_MARKUPCLASS(CXTPMarkupGradientStop)

public:
    CXTPMarkupGradientStop();
    CXTPMarkupGradientStop(COLORREF clr, double dOffset);

    // 0 and 0.0 while unset.
    COLORREF GetColor() const;
    double GetOffset() const;

    static CXTPMarkupDependencyProperty* m_pColorProperty;
    static CXTPMarkupDependencyProperty* m_pOffsetProperty;

private:
    static void RegisterMarkupClass();
};

class CXTPMarkupGradientStops : public CXTPMarkupCollection
{
public:
    CXTPMarkupGradientStops();

    CXTPMarkupGradientStop* GetItem(int nIndex) const
    {
        return static_cast<CXTPMarkupGradientStop*>(CXTPMarkupCollection::GetItem(nIndex));
    }
};

class CXTPMarkupLinearGradientBrush : public CXTPMarkupBrush
{
    DECLARE_MARKUPCLASS(CXTPMarkupLinearGradientBrush)

public:
    CXTPMarkupLinearGradientBrush();

protected:
    ~CXTPMarkupLinearGradientBrush() override;

public:
    CXTPMarkupGradientStops* GetGradientStops() const { return m_pGradientStops; }

    // Only the part inside the clip box is computed, into a bitmap of that part alone.
    void FillRect(CXTPMarkupDrawingContext* pDC, CRect rc) override;

    // Content goes to the stops; what is not a stop is dropped without a word.
    void SetContentObject(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pContent) override;
    BOOL HasContentObject() const override;
    int GetLogicalChildrenCount() const override { return 1; }
    CXTPMarkupObject* GetLogicalChild(int nIndex) const override;

    // CXTPMarkupPoint values; unset they are (0, 0) and (1, 1).
    static CXTPMarkupDependencyProperty* m_pStartPointProperty;
    static CXTPMarkupDependencyProperty* m_pEndPointProperty;

private:
    static void RegisterMarkupClass();

    CXTPMarkupGradientStops* m_pGradientStops;
};

/*
 * Archives themable colours and copies gradients; storing and loading share one method, so the
 * fields keep the same order both ways.
 */
#include "toolkit/common/drawing/XTPPaintManagerColor.h"

#include "platform/framework/Afx.h"

void CXTPPaintManagerColor::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << (DWORD)m_clrStandardValue;
        ar << (DWORD)m_clrCustomValue;
    }
    else
    {
        // Reads the two words in the order they were written; swapped, a standard colour would
        // come back as an override.
        DWORD standard = 0, custom = 0;
        ar >> standard;
        ar >> custom;
        m_clrStandardValue = standard;
        m_clrCustomValue = custom;
    }
}

void CXTPPaintManagerColorGradient::SetStandardValue(COLORREF light, COLORREF dark, float factor)
{
    clrLight.SetStandardValue(light);
    clrDark.SetStandardValue(dark);
    fGradientFactor = factor;
}

void CXTPPaintManagerColorGradient::SetStandardValueFrom(const CXTPPaintManagerColorGradient& other)
{
    // An override in the other gradient arrives here as a plain standard value; this gradient's
    // own overrides stay and still win.
    SetStandardValue(other.clrLight.GetValue(), other.clrDark.GetValue(), other.fGradientFactor);
}

void CXTPPaintManagerColorGradient::Serialize(CArchive& ar)
{
    clrLight.Serialize(ar);
    clrDark.Serialize(ar);
    if (ar.IsStoring())
        ar << fGradientFactor;
    else
        ar >> fGradientFactor;
}

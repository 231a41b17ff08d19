// Themable colours: a standard value that themes set, with an optional override that wins.
#pragma once

#include "platform/win/Win.h"

class CArchive;

class CXTPPaintManagerColor
{
public:
    CXTPPaintManagerColor() = default;
    CXTPPaintManagerColor(COLORREF standard) : m_clrStandardValue(standard) {}
    virtual ~CXTPPaintManagerColor() = default;

    // The custom value when set, else the standard value.
    operator COLORREF() const { return GetValue(); }
    COLORREF GetValue() const { return IsCustomValue() ? m_clrCustomValue : m_clrStandardValue; }
    COLORREF GetStandardColor() const { return m_clrStandardValue; }
    COLORREF GetCustomColor() const { return m_clrCustomValue; }

    void SetStandardValue(COLORREF clr) { m_clrStandardValue = clr; }
    void SetCustomValue(COLORREF clr) { m_clrCustomValue = clr; }
    void SetDefaultValue() { m_clrCustomValue = kUnset; }

    BOOL IsDefaultValue() const { return !IsCustomValue(); }
    BOOL IsCustomValue() const { return m_clrCustomValue != kUnset; }
    // Neither value set.
    BOOL IsEmpty() const { return GetValue() == kUnset; }

    // Standard value, then custom value, each a 32-bit word.
    virtual void Serialize(CArchive& ar);

    static constexpr COLORREF kUnset = (COLORREF)-1;

private:
    COLORREF m_clrStandardValue = kUnset;
    COLORREF m_clrCustomValue = kUnset;
};

class CXTPPaintManagerColorGradient
{
public:
    CXTPPaintManagerColorGradient() = default;
    CXTPPaintManagerColorGradient(COLORREF clr) : clrLight(clr), clrDark(clr) {}
    virtual ~CXTPPaintManagerColorGradient() = default;

    void SetStandardValue(COLORREF light, COLORREF dark, float factor = 0.5f);
    void SetStandardColor(COLORREF clr) { SetStandardValue(clr, clr, 0.5f); }
    // The other gradient's effective colours become this one's standard values.
    void SetStandardValueFrom(const CXTPPaintManagerColorGradient& other);
    void SetCustomValue(COLORREF light, COLORREF dark)
    {
        clrLight.SetCustomValue(light);
        clrDark.SetCustomValue(dark);
    }

    BOOL IsEmpty() const { return clrLight.IsEmpty(); }

    // Light colour, dark colour, then the factor as a 32-bit float.
    virtual void Serialize(CArchive& ar);

    CXTPPaintManagerColor clrLight;
    CXTPPaintManagerColor clrDark;
    float fGradientFactor = 0.5f;
};

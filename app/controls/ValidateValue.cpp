#include "app/controls/ValidateValue.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace
{

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// The parts of a range specification; valid is false when the text sets no range.
struct RangeSpec
{
    bool valid = false;
    CString name;
    CString lowText, highText;
    bool hasLow = false, hasHigh = false;
    double low = -DBL_MAX, high = DBL_MAX;
    bool lowInclusive = false, highInclusive = false;
    CString interval; // from the opening to the closing bracket
};

// The later of the first occurrences of two characters; -1 when neither occurs.
int LaterOfFirst(const CString& text, char a, char b)
{
    const int ia = text.Find(a);
    const int ib = text.Find(b);
    return ia > ib ? ia : ib;
}

RangeSpec ParseSpec(const CString& spec)
{
    RangeSpec r;
    const int open = LaterOfFirst(spec, '(', '[');
    const int close = LaterOfFirst(spec, ')', ']');
    if (open < 0 || close < 0)
        return r;
    const int comma = spec.Find(',', open + 1);
    if (comma < 0 || close < comma)
        return r;

    r.valid = true;
    r.name = spec.Left(open);
    if (r.name.IsEmpty())
        r.name = "Value ";
    r.lowInclusive = spec[open] == '[';
    r.highInclusive = spec[close] == ']';
    r.interval = spec.Mid(open, close - open + 1);

    r.lowText = spec.Mid(open + 1, comma - open - 1);
    r.lowText.Trim();
    r.highText = spec.Mid(comma + 1, close - comma - 1);
    r.highText.Trim();
    r.hasLow = !(r.lowText == "-~" || r.lowText.CompareNoCase("-inf") == 0);
    r.hasHigh = !(r.highText == "~" || r.highText.CompareNoCase("inf") == 0);
    if (r.hasLow)
        r.low = std::strtod(r.lowText, nullptr);
    if (r.hasHigh)
        r.high = std::strtod(r.highText, nullptr);
    return r;
}

bool IsVisibleAndEnabled(HWND hWnd)
{
    return ::IsWindowVisible(hWnd) && ::IsWindowEnabled(hWnd);
}

CString ControlText(HWND hWnd)
{
    char text[33] = {};
    ::GetWindowText(hWnd, text, sizeof text);
    return text;
}

// The common part of both forms: the parsed text on saving (false: no number), the formatted value
// on loading, then the range check.
template <typename T>
void ExchangeValidated(CDataExchange* pDX, int nIDC, T& value, LPCTSTR lpszSpec, bool (*parse)(const char*, T*),
                       const char* format)
{
    HWND hWnd = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
    {
        T parsed{};
        if (parse(ControlText(hWnd), &parsed))
            value = parsed;
        else if (IsVisibleAndEnabled(hWnd))
        {
            AfxMessageBox("Enter a number.", MB_ICONEXCLAMATION);
            pDX->Fail();
        }
    }
    else
    {
        CString text;
        // A negative zero (a typed number too small for a float becomes one) shows as "0": the field
        // refuses "-0".
        text.Format(format, value == 0 ? 0.0 : static_cast<double>(value));
        // Next to the largest value the short form rounds beyond it and would not read back; next to
        // a bound of the range it may round out of the range, and the field would refuse its own
        // text. Such a value is shown in full.
        T back{};
        if (std::isfinite(value) &&
            (!parse(text, &back) ||
             (lpszSpec && DValidateValue::CheckValue(static_cast<double>(value), lpszSpec, false) &&
              !DValidateValue::CheckValue(static_cast<double>(back), lpszSpec, false))))
            text.Format("%.*g", std::numeric_limits<T>::max_digits10, static_cast<double>(value));
        CString shown;
        CWnd::FromHandle(hWnd)->GetWindowText(shown);
        if (shown != text)
            ::SetWindowText(hWnd, text);
    }
    if (!lpszSpec)
        return;
    const bool report = pDX->m_bSaveAndValidate && IsVisibleAndEnabled(hWnd);
    if (!DValidateValue::CheckValue(static_cast<double>(value), lpszSpec, report) && report)
        pDX->Fail();
}

bool ParseDouble(const char* text, double* result)
{
    return DValidateValue::ParseNumber(text, result);
}

bool ParseFloat(const char* text, float* result)
{
    double d = 0.0;
    if (!DValidateValue::ParseNumber(text, &d) || std::fabs(d) > FLT_MAX)
        return false;
    *result = static_cast<float>(d);
    return true;
}

} // namespace

bool DValidateValue::ParseNumber(const char* text, double* result)
{
    if (!text)
        return false;
    const char* p = text;
    while (IsBlank(*p))
        ++p;
    char* end = nullptr;
    const double v = std::strtod(p, &end);
    if (end == p || !std::isfinite(v))
        return false;
    if (v == 0.0 && *p != '0')
        return false;
    while (IsBlank(*end))
        ++end;
    if (*end)
        return false;
    *result = v;
    return true;
}

bool DValidateValue::CheckRange(double value, const CString& spec, CString& message)
{
    const RangeSpec r = ParseSpec(spec);
    if (!r.valid || (!r.hasLow && !r.hasHigh))
        return true;
    const bool aboveLow = r.lowInclusive ? value >= r.low : value > r.low;
    const bool belowHigh = r.highInclusive ? value <= r.high : value < r.high;
    if (!r.hasLow)
    {
        if (belowHigh)
            return true;
        message = r.name + "is out of range. The value should be less than " + (r.highInclusive ? "or equal to " : "") +
                  r.highText;
        return false;
    }
    if (!r.hasHigh)
    {
        if (aboveLow)
            return true;
        message = r.name + "is out of range. The value should be greater than " +
                  (r.lowInclusive ? "or equal to " : "") + r.lowText;
        return false;
    }
    if (aboveLow && belowHigh)
        return true;
    message = r.name + "is out of range. The valid value range is " + r.interval + ".";
    return false;
}

BOOL DValidateValue::CheckValue(double value, const CString& spec, bool bShowMessage)
{
    CString message;
    if (CheckRange(value, spec, message))
        return TRUE;
    if (bShowMessage)
        AfxMessageBox(message, MB_ICONEXCLAMATION);
    return FALSE;
}

void AFXAPI DDX_ValidatedDouble(CDataExchange* pDX, int nIDC, double& value, LPCTSTR lpszSpec)
{
    ExchangeValidated<double>(pDX, nIDC, value, lpszSpec, &ParseDouble, "%.15g");
}

void AFXAPI DDX_ValidatedFloat(CDataExchange* pDX, int nIDC, float& value, LPCTSTR lpszSpec)
{
    ExchangeValidated<float>(pDX, nIDC, value, lpszSpec, &ParseFloat, "%.6g");
}

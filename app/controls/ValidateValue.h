// Number fields checked against a range written in interval notation inside a text, such as a
// label "Speed [0, 100)": the text's name goes into the message that a value out of range gives.
//
// A range specification is an optional name, an opening bracket, the lower bound, a comma, the
// upper bound and a closing bracket. The opening bracket is the later of the first "(" and the
// first "["; the closing bracket the later of the first ")" and the first "]". "[" and "]" include
// their bound, "(" and ")" exclude it. A lower bound "-~" or "-inf" and an upper bound "~" or
// "inf" (either case) leave that side open. The name is the text before the opening bracket;
// an empty name reads "Value ". A text without brackets, without a comma after the opening bracket
// or with its closing bracket before the comma sets no range: every value passes.
#pragma once

#include "platform/framework/Afx.h"

class DValidateValue
{
public:
    virtual ~DValidateValue() = default;

    // A finite number with nothing but blanks (spaces, tabs) around it. A text that reads as 0
    // counts only when its first character is "0" (so "-0" does not). *result is written only on
    // success.
    static bool ParseNumber(const char* text, double* result);
    // True when the value lies in the range; otherwise false and the message naming the field.
    static bool CheckRange(double value, const CString& spec, CString& message);
    // CheckRange, with the message shown in a message box on failure when bShowMessage is set.
    static BOOL CheckValue(double value, const CString& spec, bool bShowMessage);
};

// Dialog data exchange of a number with an edit control, checked against the range in lpszSpec
// (null: no range). Saving reads at most 32 characters; a text that is not a number, or a value out
// of range, fails the exchange with its message while the control is visible and enabled. Loading
// writes "%.*g" with 15 digits (the float form "%.6g") and replaces the control's text only when it
// differs; a value out of range is not reported then.
void AFXAPI DDX_ValidatedDouble(CDataExchange* pDX, int nIDC, double& value, LPCTSTR lpszSpec);
// As the double form; a number beyond a float's range is not a number to it.
void AFXAPI DDX_ValidatedFloat(CDataExchange* pDX, int nIDC, float& value, LPCTSTR lpszSpec);

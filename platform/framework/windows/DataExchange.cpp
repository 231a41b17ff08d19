/*
 * Moves values between a dialog's controls and the caller's variables, in the direction
 * m_bSaveAndValidate gives, and checks them. A DDX_ routine gets its window through PrepareCtrl or
 * PrepareEditCtrl, which record it in the CDataExchange, then reads or writes it with window text
 * or control messages. The DDV_ routines take no control id and act on the control recorded last,
 * so a check must directly follow the exchange of its own field. Parse and range failures go
 * through FailWith to Fail, which throws, so the rest of the caller's exchange does not run.
 */
#include "platform/framework/windows/DataExchange.h"
#include "platform/framework/core/Exceptions.h"
#include "platform/framework/windows/WinApp.h"
#include "platform/framework/windows/Wnd.h"

#include "platform/win/ButtonApi.h"

#include <cerrno>
#include <cfloat>
#include <limits>
#include <cmath>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <type_traits>

namespace
{

// The list and combo box messages the routines send (their controls' API lives with them).
constexpr UINT kEmSetSel = 0x00B1;
constexpr UINT kEmLimitText = 0x00C5;
constexpr UINT kCbGetLbText = 0x0148;
constexpr UINT kCbGetLbTextLen = 0x0149;
constexpr UINT kCbLimitText = 0x0141;
constexpr UINT kCbGetCurSel = 0x0147;
constexpr UINT kCbSelectString = 0x014D;
constexpr UINT kCbSetCurSel = 0x014E;
constexpr UINT kLbSetCurSel = 0x0186;
constexpr UINT kLbGetCurSel = 0x0188;
constexpr UINT kLbGetText = 0x0189;
constexpr UINT kLbGetTextLen = 0x018A;
constexpr UINT kLbSelectString = 0x018C;

const char kParseInt[] = "Enter an integer.";
const char kParseUInt[] = "Enter a positive integer.";
const char kParseByte[] = "Enter an integer between 0 and 255.";
const char kParseReal[] = "Enter a number.";
// AfxFormatString1 and AfxFormatString2 fill in the %1 and %2 of these templates; the parse
// messages above are shown as they are.
const char kIntRange[] = "Enter an integer between %1 and %2.";
const char kRealRange[] = "Enter a number between %1 and %2.";
const char kMaxChars[] = "Enter no more than %1 characters.";

// The box comes first and the focus moves only once it is closed. Because this never returns, the
// assignment after a failed parse is not reached and the caller's variable keeps its old value.
[[noreturn]] void FailWith(CDataExchange* pDX, const CString& message)
{
    AfxMessageBox(message, MB_ICONEXCLAMATION);
    pDX->Fail();
}

CString WindowText(HWND hWnd)
{
    CString text;
    // The length excludes the terminating zero, so the call below is given n + 1 characters of
    // room.
    const int n = ::GetWindowTextLength(hWnd);
    ::GetWindowText(hWnd, text.GetBufferSetLength(n), n + 1);
    // GetWindowTextLength may report more than the text really has; this cuts the string at the
    // terminator actually written.
    text.ReleaseBuffer();
    return text;
}

// Numbers as the user types them: blanks around them allowed, nothing else.
bool ParseSigned(const CString& text, long long minVal, long long maxVal, long long* out)
{
    const char* p = text;
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so a stale ERANGE would
    // reject a good number.
    errno = 0;
    const long long v = std::strtoll(p, &end, 10);
    if (end == p || errno == ERANGE)
        return false;
    // strtoll skips leading blanks itself, so only trailing ones are left. " 42 " gives 42 and
    // ends at the terminator; "12a" stops at the a and is refused, and an empty text already
    // failed because end equals p.
    while (*end == ' ' || *end == '\t')
        ++end;
    if (*end || v < minVal || v > maxVal)
        return false;
    *out = v;
    return true;
}

// Works like ParseSigned, but has to look at the first character itself: strtoull accepts a minus
// sign and negates modulo 2^64, so "-18446744073709551615" would come back as 1 and pass the
// limit.
bool ParseUnsigned(const CString& text, unsigned long long maxVal, unsigned long long* out)
{
    const char* p = text;
    while (*p == ' ' || *p == '\t')
        ++p;
    // A leading plus is let through: "+7" gives 7, while "+" alone converts nothing and fails at
    // the end == p test.
    if (!(*p >= '0' && *p <= '9') && *p != '+')
        return false; // no sign of a negative number
    char* end = nullptr;
    errno = 0;
    const unsigned long long v = std::strtoull(p, &end, 10);
    if (end == p || errno == ERANGE)
        return false;
    while (*end == ' ' || *end == '\t')
        ++end;
    if (*end || v > maxVal)
        return false;
    *out = v;
    return true;
}

// A finite number the member can hold: "inf", "nan" and what overflows the member are not numbers
// to it. One too small for a normal number is the nearest the member holds, as typed.
bool ParseReal(const CString& text, double maxMagnitude, double* out)
{
    const char* p = text;
    char* end = nullptr;
    const double v = std::strtod(p, &end);
    // Overflow needs no errno here, since strtod then returns an infinity that isfinite refuses.
    // The magnitude test covers narrower members: "1e39" is a fine double but exceeds the largest
    // float, about 3.4e38.
    if (end == p || !std::isfinite(v) || std::fabs(v) > maxMagnitude)
        return false;
    while (*end == ' ' || *end == '\t')
        ++end;
    if (*end)
        return false;
    *out = v;
    return true;
}

// Shared by the signed members. The parse is done in long long against the limits of the member's
// type, so text that is out of range is reported in the same way as text that is no number.
template <typename T>
void TextSigned(CDataExchange* pDX, int nIDC, T& value, long long minVal, long long maxVal)
{
    HWND hWnd = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
    {
        long long v = 0;
        if (!ParseSigned(WindowText(hWnd), minVal, maxVal, &v))
            FailWith(pDX, kParseInt);
        // The limits were checked above, so the narrowing loses nothing.
        value = static_cast<T>(v);
    }
    else
    {
        CString text;
        text.Format("%lld", static_cast<long long>(value));
        ::SetWindowText(hWnd, text);
    }
}

// The caller passes the message because the text for a BYTE names its limits and the one for a
// UINT does not.
template <typename T>
void TextUnsigned(CDataExchange* pDX, int nIDC, T& value, unsigned long long maxVal, const char* message)
{
    HWND hWnd = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
    {
        unsigned long long v = 0;
        if (!ParseUnsigned(WindowText(hWnd), maxVal, &v))
            FailWith(pDX, message);
        value = static_cast<T>(v);
    }
    else
    {
        CString text;
        text.Format("%llu", static_cast<unsigned long long>(value));
        ::SetWindowText(hWnd, text);
    }
}

// Both types are parsed and printed as double; T sets the largest magnitude accepted and digits
// the usual precision shown.
template <typename T>
void TextReal(CDataExchange* pDX, int nIDC, T& value, int digits)
{
    HWND hWnd = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
    {
        double v = 0;
        if (!ParseReal(WindowText(hWnd), std::numeric_limits<T>::max(), &v))
            FailWith(pDX, kParseReal);
        value = static_cast<T>(v);
    }
    else
    {
        CString text;
        // The short form hides the noise of binary fractions: the float 0.1 shows as 0.1, where
        // nine digits would give 0.100000001.
        text.Format("%.*g", digits, static_cast<double>(value));
        // Next to the largest value the short form rounds beyond it and would not read back: such
        // a value is shown in full.
        double shown = 0;
        // The largest double in 15 digits is 1.79769313486232e+308, which rounds up past the
        // maximum and fails to parse; 17 digits give 1.7976931348623157e+308, which reads back.
        // Infinity and NaN skip the retry, as no number of digits would make them parse.
        if (std::isfinite(value) && !ParseReal(text, std::numeric_limits<T>::max(), &shown))
            text.Format("%.*g", std::numeric_limits<T>::max_digits10, static_cast<double>(value));
        ::SetWindowText(hWnd, text);
    }
}

// Does nothing while loading, so CheckRange and CheckRealRange then simply return to the caller;
// while saving it does not return.
void FailRange(CDataExchange* pDX, const char* format, const CString& minText, const CString& maxText)
{
    // Members are checked when they are saved; out-of-range initial data is shown as it is.
    if (!pDX->m_bSaveAndValidate)
        return;
    CString message;
    AfxFormatString2(message, format, minText, maxText);
    FailWith(pDX, message);
}

template <typename T>
void CheckRange(CDataExchange* pDX, T value, T minVal, T maxVal)
{
    // Both limits are inclusive.
    if (value >= minVal && value <= maxVal)
        return;
    CString a, b;
    // The limits are widened to 64 bits to match the format, so a BYTE limit prints as a number:
    // 10 and 20 give "Enter an integer between 10 and 20."
    if constexpr (std::is_signed_v<T>)
    {
        a.Format("%lld", static_cast<long long>(minVal));
        b.Format("%lld", static_cast<long long>(maxVal));
    }
    else
    {
        a.Format("%llu", static_cast<unsigned long long>(minVal));
        b.Format("%llu", static_cast<unsigned long long>(maxVal));
    }
    FailRange(pDX, kIntRange, a, b);
}

template <typename T>
void CheckRealRange(CDataExchange* pDX, T value, T minVal, T maxVal, int digits)
{
    // The test is written as "inside the range" so that a NaN, for which both comparisons are
    // false, counts as outside.
    if (value >= minVal && value <= maxVal)
        return;
    CString a, b;
    a.Format("%.*g", digits, static_cast<double>(minVal));
    b.Format("%.*g", digits, static_cast<double>(maxVal));
    FailRange(pDX, kRealRange, a, b);
}

// Serves combo and list boxes alike, because both kinds of message take the index in wParam and
// the buffer in lParam.
CString ItemText(HWND hWnd, UINT lenMsg, UINT textMsg, int index)
{
    CString text;
    // The control answers a bad index with a negative length; the result is then an empty string
    // and no buffer is requested.
    const LRESULT n = ::SendMessage(hWnd, lenMsg, index, 0);
    if (n < 0)
        return text;
    ::SendMessage(hWnd, textMsg, index, reinterpret_cast<LPARAM>(text.GetBufferSetLength(int(n))));
    text.ReleaseBuffer();
    return text;
}

} // namespace

// No control is recorded yet, so a Fail before the first PrepareCtrl throws without moving the
// focus.
CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd)
{
}

HWND CDataExchange::PrepareCtrl(int nIDC)
{
    HWND hWnd = ::GetDlgItem(plat::SafeHwnd(m_pDlgWnd), nIDC);
    if (!hWnd)
    {
        // A programming error: the template has no such control. Nothing can be exchanged.
        std::fprintf(stderr, "data exchange: the dialog has no control %d\n", nIDC);
        // This is not the CUserException of a failed field, so it is not taken for bad input from
        // the user.
        AfxThrowNotSupportedException();
    }
    m_hWndLastControl = hWnd;
    // Cleared for each control; otherwise a combo box that follows an edit would get the edit's
    // selection and limit messages.
    m_bEditLastControl = FALSE;
    return hWnd;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC)
{
    // PrepareCtrl clears the edit flag, so the flag must be set after this call.
    HWND hWnd = PrepareCtrl(nIDC);
    m_bEditLastControl = TRUE;
    return hWnd;
}

void CDataExchange::Fail()
{
    // The window may have gone away while the message box was open.
    if (m_hWndLastControl && ::IsWindow(m_hWndLastControl))
    {
        ::SetFocus(m_hWndLastControl);
        // The range 0 to -1 selects the whole text, so typing replaces the refused entry.
        if (m_bEditLastControl)
            ::SendMessage(m_hWndLastControl, kEmSetSel, 0, -1);
    }
    AfxThrowUserException();
}

// Any text is accepted here; DDV_MaxChars is the check that limits its length.
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWnd = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = WindowText(hWnd);
    else
        ::SetWindowText(hWnd, value);
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, int& value)
{
    TextSigned(pDX, nIDC, value, INT_MIN, INT_MAX);
}
// long keeps the 32 bits it had where the program was written.
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, long& value)
{
    TextSigned(pDX, nIDC, value, INT_MIN, INT_MAX);
}
// The short limits apply while parsing, so "40000" is refused instead of wrapping to -25536.
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, short& value)
{
    TextSigned(pDX, nIDC, value, SHRT_MIN, SHRT_MAX);
}
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, UINT& value)
{
    TextUnsigned(pDX, nIDC, value, UINT_MAX, kParseUInt);
}
// A BYTE is exchanged as a number, not a character: 65 shows as "65". "256" is refused with the
// message that names the limits.
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value)
{
    TextUnsigned(pDX, nIDC, value, 255, kParseByte);
}
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, float& value)
{
    TextReal(pDX, nIDC, value, FLT_DIG);
}
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, double& value)
{
    TextReal(pDX, nIDC, value, DBL_DIG);
}

// The value is the button's check state itself: 0 unchecked, 1 checked, 2 indeterminate.
void AFXAPI DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hWnd = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = int(::SendMessage(hWnd, BM_GETCHECK, 0, 0));
    else
        ::SendMessage(hWnd, BM_SETCHECK, WPARAM(value), 0);
}

void AFXAPI DDX_Radio(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hWnd = pDX->PrepareCtrl(nIDC);
    // Stays -1 when no button in the group is checked.
    if (pDX->m_bSaveAndValidate)
        value = -1;
    // The group's radio buttons, from the first one up to the next WS_GROUP control.
    int index = 0;
    // Walks the sibling windows in z-order, so the index of a button depends on the order of the
    // controls in the dialog.
    for (HWND h = hWnd; h; h = ::GetWindow(h, GW_HWNDNEXT))
    {
        // The first button normally has WS_GROUP itself, so it is exempt from the stop test.
        if (h != hWnd && (::GetWindowLong(h, GWL_STYLE) & WS_GROUP))
            break;
        // Other controls inside the group are passed over without using up an index: radio, edit,
        // radio gives the buttons 0 and 1.
        if (!(::SendMessage(h, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON))
            continue;
        if (pDX->m_bSaveAndValidate)
        {
            if (::SendMessage(h, BM_GETCHECK, 0, 0) == BST_CHECKED)
                value = index;
        }
        else
        {
            ::SendMessage(h, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
        }
        // Loading visits the whole group and clears every button but the one at value, so -1
        // leaves none checked.
        ++index;
    }
}

// -1 stands for no selection both ways: the box returns it when nothing is selected, and setting
// it clears the selection.
void AFXAPI DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    HWND hWnd = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        index = int(::SendMessage(hWnd, kCbGetCurSel, 0, 0));
    else
        ::SendMessage(hWnd, kCbSetCurSel, WPARAM(index), 0);
}

void AFXAPI DDX_CBString(CDataExchange* pDX, int nIDC, CString& value)
{
    // Prepared as a plain control although it may have an edit part: the edit flag would make
    // DDV_MaxChars and Fail send edit messages to the combo box itself.
    HWND hWnd = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
    {
        // A drop-down list shows its selection as its text; a box with an edit part, what was typed.
        if ((::GetWindowLong(hWnd, GWL_STYLE) & 0x3) == 0x3)
        {
            const int sel = int(::SendMessage(hWnd, kCbGetCurSel, 0, 0));
            // Reads the entry from the list by its index; with no selection the value becomes
            // empty.
            value = sel < 0 ? CString() : ItemText(hWnd, kCbGetLbTextLen, kCbGetLbText, sel);
        }
        else
        {
            value = WindowText(hWnd);
        }
    }
    else
    {
        // The first entry that begins with the value, else the text as it is.
        if (::SendMessage(hWnd, kCbSelectString, WPARAM(-1), reinterpret_cast<LPARAM>(LPCTSTR(value))) < 0)
            ::SetWindowText(hWnd, value);
    }
}

// As with DDX_CBIndex, -1 means no selection in both directions.
void AFXAPI DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    HWND hWnd = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        index = int(::SendMessage(hWnd, kLbGetCurSel, 0, 0));
    else
        ::SendMessage(hWnd, kLbSetCurSel, WPARAM(index), 0);
}

void AFXAPI DDX_LBString(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWnd = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
    {
        const int sel = int(::SendMessage(hWnd, kLbGetCurSel, 0, 0));
        value = sel < 0 ? CString() : ItemText(hWnd, kLbGetTextLen, kLbGetText, sel);
    }
    else
    {
        // Selects the first entry that begins with the value, ignoring case, so "Red" can select
        // "Reddish". A list box has no text to fall back on, so without a match the selection is
        // cleared.
        if (::SendMessage(hWnd, kLbSelectString, WPARAM(-1), reinterpret_cast<LPARAM>(LPCTSTR(value))) < 0)
            ::SendMessage(hWnd, kLbSetCurSel, WPARAM(-1), 0);
    }
}

void AFXAPI DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    // Already attached by an earlier exchange. DDX_Control ignores the direction, so both loading
    // and saving pass through here.
    if (rControl.m_hWnd)
        return;
    HWND hWnd = pDX->PrepareCtrl(nIDC);
    if (!rControl.SubclassWindow(hWnd))
        AfxThrowNotSupportedException();
}

// The integer checks differ only in type; signedness decides how CheckRange prints the limits.
void AFXAPI DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal)
{
    CheckRange(pDX, value, minVal, maxVal);
}
void AFXAPI DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal)
{
    CheckRange(pDX, value, minVal, maxVal);
}
void AFXAPI DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal)
{
    CheckRange(pDX, value, minVal, maxVal);
}
void AFXAPI DDV_MinMaxDWord(CDataExchange* pDX, DWORD value, DWORD minVal, DWORD maxVal)
{
    CheckRange(pDX, value, minVal, maxVal);
}
void AFXAPI DDV_MinMaxByte(CDataExchange* pDX, BYTE value, BYTE minVal, BYTE maxVal)
{
    CheckRange(pDX, value, minVal, maxVal);
}
void AFXAPI DDV_MinMaxShort(CDataExchange* pDX, short value, short minVal, short maxVal)
{
    CheckRange(pDX, value, minVal, maxVal);
}
// The digits affect only how the limits appear in the message; the comparison uses the full
// values.
void AFXAPI DDV_MinMaxFloat(CDataExchange* pDX, float const& value, float minVal, float maxVal)
{
    CheckRealRange(pDX, value, minVal, maxVal, FLT_DIG);
}
void AFXAPI DDV_MinMaxDouble(CDataExchange* pDX, double const& value, double minVal, double maxVal)
{
    CheckRealRange(pDX, value, minVal, maxVal, DBL_DIG);
}

void AFXAPI DDV_MaxChars(CDataExchange* pDX, CString const& value, int nChars)
{
    if (pDX->m_bSaveAndValidate)
    {
        // Exactly nChars characters still pass: with a limit of 10, 10 are accepted and 11 fail.
        if (value.GetLength() <= nChars)
            return;
        CString count;
        count.Format("%d", nChars);
        CString message;
        AfxFormatString1(message, kMaxChars, count);
        FailWith(pDX, message);
    }
    // Loading: the control itself refuses longer text.
    if (pDX->m_hWndLastControl)
    {
        // The flag left by the preceding DDX_ call tells whether the control takes the edit
        // message or the combo box one.
        if (pDX->m_bEditLastControl)
            ::SendMessage(pDX->m_hWndLastControl, kEmLimitText, WPARAM(nChars), 0);
        else
            ::SendMessage(pDX->m_hWndLastControl, kCbLimitText, WPARAM(nChars), 0);
    }
}

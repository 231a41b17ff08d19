// The number fields of dialogs on arbitrary typed text: DDX_Text of every number type, the editor's
// range-checked fields (DDX_ValidatedDouble and DDX_ValidatedFloat, the range from the text after
// the first new line) and GetDlgItemInt. The first byte chooses the field; the rest, up to a zero
// byte, is what the user typed into the edit control.
//
// A text is taken or refused with the field's message, never a crash. What is taken, shown again
// (the dialog's loading writes the member into the control) and taken once more, gives the same
// value, or for a real number one that shows the same: the shown form is exact for integers and
// reads back to itself for real numbers.
//
// Seeds: fuzz/corpus/data_exchange (numbers of every field kind, edges of their ranges, blanks,
// signs, exponents and texts that are no numbers). Dictionary: fuzz/ValidateValue.dict.
#include "app/controls/ValidateValue.h"
#include "platform/framework/Afx.h"
#include "platform/win/UserInteraction.h"

#include "fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{

constexpr int kEditId = 100;

struct Dialog
{
    CWnd host;
    CEdit edit;
    Dialog()
    {
        host.CreateEx(0, AfxRegisterWndClass(0), "fields", WS_POPUP | WS_VISIBLE, 0, 0, 300, 100, nullptr, nullptr);
        edit.Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, CRect(5, 5, 250, 25), &host, kEditId);
    }
};

// Saving (true) or loading (false) the one field; false when saving refused the text.
template <class Exchange>
bool Run(Dialog& dialog, bool bSave, Exchange exchange)
{
    // A refusal's message box takes the answer queued for it, silently.
    plat::interaction::PushMessageBoxAnswer(IDOK);
    CDataExchange dx(&dialog.host, bSave);
    bool bTaken = true;
    try
    {
        exchange(&dx);
    }
    catch (CUserException* e)
    {
        e->Delete();
        bTaken = false;
    }
    plat::interaction::ClearAnswers();
    return bTaken;
}

// Takes the text into a T, shows it and takes it again: both takes agree.
template <class T, class Same>
void RoundTrip(Dialog& dialog, Same same, void (*ddx)(CDataExchange*, int, T&))
{
    T first{};
    if (!Run(dialog, true, [&](CDataExchange* pDX) { ddx(pDX, kEditId, first); }))
        return;
    Run(dialog, false, [&](CDataExchange* pDX) { ddx(pDX, kEditId, first); });
    T second{};
    if (!Run(dialog, true, [&](CDataExchange* pDX) { ddx(pDX, kEditId, second); }) || !same(first, second))
        std::abort(); // the shown value does not read back as itself
}

template <class T>
void ExactRoundTrip(Dialog& dialog)
{
    RoundTrip<T>(
        dialog, [](T a, T b) { return a == b; }, &DDX_Text);
}

template <class T>
void RealRoundTrip(Dialog& dialog, const char* format)
{
    auto shown = [format](T v)
    {
        CString text;
        text.Format(format, double(v));
        return text;
    };
    RoundTrip<T>(
        dialog, [&](T a, T b) { return shown(a) == shown(b); }, &DDX_Text);
}

// The editor's fields: the range after the first new line of the input. What the field shows of the
// value it took, it takes back, and shows the same again.
template <class T>
void ValidatedRoundTrip(Dialog& dialog, const CString& spec, void (*ddx)(CDataExchange*, int, T&, LPCTSTR))
{
    T first{};
    if (!Run(dialog, true, [&](CDataExchange* pDX) { ddx(pDX, kEditId, first, spec); }))
        return;
    CString message;
    if (!DValidateValue::CheckRange(double(first), spec, message))
        std::abort(); // taken although out of its range
    Run(dialog, false, [&](CDataExchange* pDX) { ddx(pDX, kEditId, first, spec); });
    CString a, b;
    dialog.edit.GetWindowText(a);
    T second{};
    if (!Run(dialog, true, [&](CDataExchange* pDX) { ddx(pDX, kEditId, second, spec); }))
        std::abort(); // the field refuses what it shows
    Run(dialog, false, [&](CDataExchange* pDX) { ddx(pDX, kEditId, second, spec); });
    dialog.edit.GetWindowText(b);
    if (a != b)
        std::abort();
}

void DialogItemInt(Dialog& dialog, BOOL bSigned)
{
    BOOL bTranslated = FALSE;
    const UINT n = ::GetDlgItemInt(dialog.host.m_hWnd, kEditId, &bTranslated, bSigned);
    if (!bTranslated)
        return;
    ::SetDlgItemInt(dialog.host.m_hWnd, kEditId, n, bSigned);
    BOOL bAgain = FALSE;
    if (::GetDlgItemInt(dialog.host.m_hWnd, kEditId, &bAgain, bSigned) != n || !bAgain)
        std::abort();
}

enum Field : uint8_t
{
    fieldInt,
    fieldUInt,
    fieldLong,
    fieldByte,
    fieldShort,
    fieldFloat,
    fieldDouble,
    fieldValidatedDouble,
    fieldValidatedFloat,
    fieldItemInt,
    fieldItemUInt,
    fieldCount
};

void WriteSeeds()
{
    struct Seed
    {
        const char* name;
        Field field;
        const char* text;
    };
    const Seed seeds[] = {
        {"int-smallest", fieldInt, "-2147483648"},
        {"int-blanks", fieldInt, "  42\t"},
        {"uint-largest", fieldUInt, "+4294967295"},
        {"long-beyond", fieldLong, "2147483648"},
        {"byte-largest", fieldByte, "255"},
        {"short-smallest", fieldShort, "-32768"},
        {"float-largest", fieldFloat, "3.40282e+38"},
        {"float-tiny", fieldFloat, "1e-46"},
        {"double-inexact", fieldDouble, "0.30000000000000004"},
        {"double-largest", fieldDouble, "-1.7976931348623157e308"},
        {"double-hex", fieldDouble, "0x1p-3"},
        {"double-subnormal", fieldDouble, "1e-310"},
        {"validated-inside", fieldValidatedDouble, "12.5\nSpeed [0, 100)"},
        {"validated-excluded", fieldValidatedDouble, "100\nSpeed [0, 100)"},
        {"validated-float", fieldValidatedFloat, " -0.25 \nHeight (-~, 0]"},
        {"item-int", fieldItemInt, "-17"},
        {"item-uint", fieldItemUInt, "4294967295"},
        {"item-word", fieldItemUInt, "four"},
    };
    for (const Seed& seed : seeds)
        fuzzsupport::WriteSeed(std::string("seed-") + seed.name, std::string(1, char(seed.field)) + seed.text);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::WriteSeedsIfAsked(&WriteSeeds);
    fuzzsupport::StartHeadless();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Dialog* dialog = new Dialog;
    if (size == 0)
        return 0;
    const Field field = Field(data[0] % fieldCount);
    std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    text.resize(std::strlen(text.c_str()));
    CString spec;
    if (field == fieldValidatedDouble || field == fieldValidatedFloat)
    {
        const size_t split = text.find('\n');
        spec = split == std::string::npos ? "" : text.c_str() + split + 1;
        text = text.substr(0, split);
    }
    dialog->edit.SetWindowText(text.c_str());
    switch (field)
    {
    case fieldInt:
        ExactRoundTrip<int>(*dialog);
        break;
    case fieldUInt:
        ExactRoundTrip<UINT>(*dialog);
        break;
    case fieldLong:
        ExactRoundTrip<long>(*dialog);
        break;
    case fieldByte:
        ExactRoundTrip<BYTE>(*dialog);
        break;
    case fieldShort:
        ExactRoundTrip<short>(*dialog);
        break;
    case fieldFloat:
        RealRoundTrip<float>(*dialog, "%.6g");
        break;
    case fieldDouble:
        RealRoundTrip<double>(*dialog, "%.15g");
        break;
    case fieldValidatedDouble:
        ValidatedRoundTrip<double>(*dialog, spec, &DDX_ValidatedDouble);
        break;
    case fieldValidatedFloat:
        ValidatedRoundTrip<float>(*dialog, spec, &DDX_ValidatedFloat);
        break;
    case fieldItemInt:
        DialogItemInt(*dialog, TRUE);
        break;
    default:
        DialogItemInt(*dialog, FALSE);
        break;
    }
    return 0;
}

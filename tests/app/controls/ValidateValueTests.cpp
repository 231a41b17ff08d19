// Number fields: parsing what the user typed, ranges in interval notation with their messages, and
// the exchange with a real dialog's edit control.
#include "app/controls/ValidateValue.h"
#include "platform/kernel/Clock.h"
#include "platform/win/UserInteraction.h"
#include "resources/resource.h"
#include "tests/support/platform/TestShell.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <string>

namespace
{

struct ParseCase
{
    const char* text;
    bool ok;
    double value;
};
void PrintTo(const ParseCase& c, std::ostream* os)
{
    // Blanks and control characters by name, so that every case has a name of one line.
    *os << "[";
    for (const char* p = c.text; *p; ++p)
        if (*p == ' ')
            *os << "_";
        else if (static_cast<unsigned char>(*p) < 0x20)
            *os << "\\x" << std::hex << int(*p) << std::dec;
        else
            *os << *p;
    *os << "]";
}

class ParseNumber : public ::testing::TestWithParam<ParseCase>
{
};

TEST_P(ParseNumber, AcceptsOneFiniteNumberBetweenBlanks)
{
    const ParseCase& c = GetParam();
    double value = -12345.0;
    EXPECT_EQ(DValidateValue::ParseNumber(c.text, &value), c.ok) << c.text;
    EXPECT_EQ(value, c.ok ? c.value : -12345.0) << "a refused text leaves the result alone";
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ParseNumber,
    ::testing::Values(ParseCase{" \t42 \t", true, 42.0}, ParseCase{"0", true, 0.0}, ParseCase{"0.000", true, 0.0},
                      ParseCase{"-2.5e3", true, -2500.0}, ParseCase{"1 2", false, 0}, ParseCase{"abc", false, 0},
                      ParseCase{"-0", false, 0}, ParseCase{"", false, 0}, ParseCase{"   ", false, 0},
                      ParseCase{"12abc", false, 0}, ParseCase{"inf", false, 0}, ParseCase{"-INF", false, 0},
                      ParseCase{"nan", false, 0}, ParseCase{"1e999", false, 0}, ParseCase{"42\n", false, 0}));

struct RangeCase
{
    double value;
    const char* spec;
    bool ok;
    const char* message;
};
void PrintTo(const RangeCase& c, std::ostream* os)
{
    *os << c.value << " in \"" << c.spec << '"';
}

class CheckRange : public ::testing::TestWithParam<RangeCase>
{
};

TEST_P(CheckRange, PassesOrNamesTheFieldAndItsRange)
{
    const RangeCase& c = GetParam();
    CString message = "untouched";
    EXPECT_EQ(DValidateValue::CheckRange(c.value, c.spec, message), c.ok) << c.value << " in " << c.spec;
    EXPECT_STREQ(message, c.ok ? "untouched" : c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Specs, CheckRange,
    ::testing::Values(
        RangeCase{150, "Speed [0, 100)", false, "Speed is out of range. The valid value range is [0, 100)."},
        RangeCase{100, "Speed [0, 100)", false, "Speed is out of range. The valid value range is [0, 100)."},
        RangeCase{0, "Speed [0, 100)", true, ""}, RangeCase{99.5, "Speed [0, 100)", true, ""},
        RangeCase{0, "Speed (0, 100]", false, "Speed is out of range. The valid value range is (0, 100]."},
        RangeCase{100, "Count (-inf, 100]", true, ""},
        RangeCase{101, "Count (-inf, 100]", false,
                  "Count is out of range. The value should be less than or equal to 100"},
        RangeCase{100, "Count (-~, 100)", false, "Count is out of range. The value should be less than 100"},
        RangeCase{1e300, "[1, ~]", true, ""}, RangeCase{1, "[1, ~]", true, ""},
        RangeCase{0.5, "[1, ~]", false, "Value is out of range. The value should be greater than or equal to 1"},
        RangeCase{1, "Level ( 1 , INF)", false, "Level is out of range. The value should be greater than 1"},
        RangeCase{-1e300, "(-INF, ~)", true, ""},
        // Brackets in the wrong order, no comma after the opening one, or no brackets: no range.
        RangeCase{1e9, "Speed )0, 100(", true, ""}, RangeCase{1e9, "Speed [0; 100]", true, ""},
        RangeCase{1e9, "Speed", true, ""}, RangeCase{1e9, "", true, ""},
        // The first ")" closes, and it stands before the comma.
        RangeCase{1e9, "Speed (m/s) [0, 100)", true, ""}));

// A modeless dialog on the number prompt's template whose exchange the test gives.
class ExchangeDialog : public CDialog
{
public:
    std::function<void(CDataExchange*)> exchange;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        if (exchange)
            exchange(pDX);
    }
};

class ValidatedExchange : public vextest::WindowTest
{
protected:
    void SetUp() override
    {
        vextest::WindowTest::SetUp();
        plat::interaction::ClearAnswers();
        plat::interaction::ClearRecords();
        ASSERT_TRUE(m_dialog.Create(IDD_SET_VALUE));
        m_dialog.ShowWindow(SW_SHOW);
    }
    void TearDown() override
    {
        m_dialog.DestroyWindow();
        vextest::WindowTest::TearDown();
    }
    void Type(const char* text) { m_dialog.SetDlgItemText(IDC_VALUE, text); }
    std::string Shown() const
    {
        CString text;
        m_dialog.GetDlgItemText(IDC_VALUE, text);
        return text.GetString();
    }
    static std::vector<std::string> Boxes()
    {
        std::vector<std::string> texts;
        for (const auto& r : plat::interaction::Records())
        {
            EXPECT_EQ(r.flags & MB_ICONMASK, UINT(MB_ICONEXCLAMATION)) << r.text;
            texts.push_back(r.text);
        }
        return texts;
    }

    ExchangeDialog m_dialog;
};

TEST_F(ValidatedExchange, LoadingWritesTheSpecifiedFormatsAndOnlyChangedText)
{
    double d = 0.1;
    float f = 1.0f / 3.0f;
    m_dialog.exchange = [&](CDataExchange* pDX) { DDX_ValidatedDouble(pDX, IDC_VALUE, d, nullptr); };
    ASSERT_TRUE(m_dialog.UpdateData(FALSE));
    EXPECT_EQ(Shown(), "0.1");
    d = 1.0 / 3.0;
    ASSERT_TRUE(m_dialog.UpdateData(FALSE));
    EXPECT_EQ(Shown(), "0.333333333333333");

    // Next to the largest value the short form would round beyond it: the value is shown in full,
    // and taken back as it was.
    d = DBL_MAX;
    ASSERT_TRUE(m_dialog.UpdateData(FALSE));
    EXPECT_EQ(Shown(), "1.7976931348623157e+308");
    d = 0;
    EXPECT_TRUE(m_dialog.UpdateData(TRUE));
    EXPECT_EQ(d, DBL_MAX);
    // A negative zero shows as the "0" the field takes back (it refuses "-0").
    d = -0.0;
    ASSERT_TRUE(m_dialog.UpdateData(FALSE));
    EXPECT_EQ(Shown(), "0");

    m_dialog.exchange = [&](CDataExchange* pDX) { DDX_ValidatedFloat(pDX, IDC_VALUE, f, nullptr); };
    ASSERT_TRUE(m_dialog.UpdateData(FALSE));
    EXPECT_EQ(Shown(), "0.333333");
    // A number too small for a float is taken as a zero of its sign; a negative one shows as "0" too.
    Type("-1e-50");
    ASSERT_TRUE(m_dialog.UpdateData(TRUE));
    ASSERT_TRUE(m_dialog.UpdateData(FALSE));
    EXPECT_EQ(Shown(), "0");
    EXPECT_TRUE(m_dialog.UpdateData(TRUE));
    EXPECT_EQ(f, 0.0f);
    f = 1.0f / 3.0f;
    ASSERT_TRUE(m_dialog.UpdateData(FALSE));

    // The same text is not written again: the caret and selection the user has stay.
    HWND edit = ::GetDlgItem(m_dialog, IDC_VALUE);
    ::SendMessage(edit, EM_SETSEL, 2, 4);
    ASSERT_TRUE(m_dialog.UpdateData(FALSE));
    DWORD start = 0, end = 0;
    ::SendMessage(edit, EM_GETSEL, (WPARAM)&start, (LPARAM)&end);
    EXPECT_EQ(start, 2u);
    EXPECT_EQ(end, 4u);
    // A value inside its range whose short form rounds out of it is shown in full, and the field
    // takes its own text back.
    f = 0.12345669f;
    m_dialog.exchange = [&](CDataExchange* pDX) { DDX_ValidatedFloat(pDX, IDC_VALUE, f, "[0, 0.1234567]"); };
    ASSERT_TRUE(m_dialog.UpdateData(FALSE));
    EXPECT_EQ(Shown(), "0.123456687");
    EXPECT_TRUE(m_dialog.UpdateData(TRUE));
    EXPECT_EQ(f, 0.12345669f);
    EXPECT_TRUE(Boxes().empty());
    f = 1.0f / 3.0f;
    // Out of range is not reported while loading.
    m_dialog.exchange = [&](CDataExchange* pDX) { DDX_ValidatedFloat(pDX, IDC_VALUE, f, "[5, 6]"); };
    EXPECT_TRUE(m_dialog.UpdateData(FALSE));
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(ValidatedExchange, SavingParsesChecksAndReportsWithTheExclamationIcon)
{
    double d = 7.0;
    float f = 7.0f;
    m_dialog.exchange = [&](CDataExchange* pDX) { DDX_ValidatedDouble(pDX, IDC_VALUE, d, "Speed [0, 100)"); };

    Type(" 42 ");
    EXPECT_TRUE(m_dialog.UpdateData(TRUE));
    EXPECT_EQ(d, 42.0);

    Type("150");
    EXPECT_FALSE(m_dialog.UpdateData(TRUE));
    Type("inf");
    EXPECT_FALSE(m_dialog.UpdateData(TRUE));
    EXPECT_TRUE(std::isfinite(d));
    EXPECT_EQ(::GetFocus(), ::GetDlgItem(m_dialog, IDC_VALUE)) << "the failing field has the focus";

    m_dialog.exchange = [&](CDataExchange* pDX) { DDX_ValidatedFloat(pDX, IDC_VALUE, f, "[1, ~]"); };
    Type("abc");
    EXPECT_FALSE(m_dialog.UpdateData(TRUE)) << "a float field reports a text that is no number";
    EXPECT_EQ(f, 7.0f);
    Type("1e300");
    EXPECT_FALSE(m_dialog.UpdateData(TRUE)) << "beyond a float's range";
    EXPECT_EQ(f, 7.0f);
    Type("0.5");
    EXPECT_FALSE(m_dialog.UpdateData(TRUE));
    Type("2.5");
    EXPECT_TRUE(m_dialog.UpdateData(TRUE));
    EXPECT_EQ(f, 2.5f);

    EXPECT_EQ(Boxes(), (std::vector<std::string>{
                           "Speed is out of range. The valid value range is [0, 100).",
                           "Enter a number.",
                           "Enter a number.",
                           "Enter a number.",
                           "Value is out of range. The value should be greater than or equal to 1",
                       }));
}

TEST_F(ValidatedExchange, AHiddenOrDisabledFieldTakesWhatParsesAndReportsNothing)
{
    double d = 7.0;
    m_dialog.exchange = [&](CDataExchange* pDX) { DDX_ValidatedDouble(pDX, IDC_VALUE, d, "[0, 1]"); };
    ::EnableWindow(::GetDlgItem(m_dialog, IDC_VALUE), FALSE);
    Type("abc");
    EXPECT_TRUE(m_dialog.UpdateData(TRUE));
    EXPECT_EQ(d, 7.0);
    Type("5");
    EXPECT_TRUE(m_dialog.UpdateData(TRUE));
    EXPECT_EQ(d, 5.0);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(ValidatedExchange, CheckValueShowsItsMessageOnlyWhenAsked)
{
    EXPECT_FALSE(DValidateValue::CheckValue(3, "Rate (0, 1)", false));
    EXPECT_TRUE(Boxes().empty());
    EXPECT_FALSE(DValidateValue::CheckValue(3, "Rate (0, 1)", true));
    EXPECT_TRUE(DValidateValue::CheckValue(0.5, "Rate (0, 1)", true));
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Rate is out of range. The valid value range is (0, 1)."});
}

} // namespace

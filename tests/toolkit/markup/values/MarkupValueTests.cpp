// The boxed values: conversions from text, equality and hashing, shared values, the thickness
// arithmetic, colour names, the number readers and the builder's exception.
#include "tests/support/platform/FrameworkPrinters.h"
#include "toolkit/markup/values/XTPMarkupBool.h"
#include "toolkit/markup/parser/XTPMarkupBuilder.h"
#include "toolkit/markup/values/XTPMarkupColor.h"
#include "toolkit/markup/values/XTPMarkupDouble.h"
#include "toolkit/markup/values/XTPMarkupEnum.h"
#include "toolkit/markup/values/XTPMarkupInt.h"
#include "toolkit/markup/values/XTPMarkupNamedColors.h"
#include "toolkit/markup/core/XTPMarkupString.h"
#include "toolkit/markup/values/XTPMarkupThickness.h"
#include "toolkit/markup/core/XTPMarkupType.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

namespace
{

// Releases a reference at the end of a scope.
struct Ref
{
    // This is the one reference the object gives up on destruction. It may be null, as it is when
    // a conversion yields no value.
    CXTPMarkupObject* p;
    // Takes over the caller's reference without adding one, so pass it a fresh object or the
    // result of a Create or ConvertFrom call. A borrowed pointer would be released once too often.
    explicit Ref(CXTPMarkupObject* pObject) : p(pObject) {}
    ~Ref()
    {
        if (p)
            p->Release();
    }
    // A copy would hold the same pointer and release the same reference a second time.
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
};

// Cuts each wide character down to one char, so only ASCII text comes through intact. That is
// enough for the trace labels and failure messages it feeds.
std::string Narrow(std::wstring_view text)
{
    return std::string(text.begin(), text.end());
}

} // namespace

// Each row makes a blank object of the target type and uses it as the converter: ConvertFrom
// leaves the answer in a separate object, or returns null when the text is refused.
TEST(MarkupValues, ConvertFromTextAsEachClassReadsIt)
{
    struct Case
    {
        LPCWSTR lpszText;
        CXTPMarkupType* (*pfnType)();
        // A factory rather than a ready object, so a row creates its expected value only when the
        // loop reaches it, and a Ref takes it at once.
        std::function<CXTPMarkupObject*()> expected; // null: no value
    };
    // A COLORREF holds red in its lowest byte, so the text "#102030" (red 10, green 20, blue 30)
    // is expected as 0x302010.
    auto color = [](COLORREF clr) { return [clr] { return (CXTPMarkupObject*)new CXTPMarkupColor(clr); }; };
    auto thickness = [](int l, int t, int r, int b)
    { return [=] { return (CXTPMarkupObject*)new CXTPMarkupThickness(l, t, r, b); }; };
    auto integer = [](int n) { return [n] { return (CXTPMarkupObject*)new CXTPMarkupInt(n); }; };
    auto real = [](double d) { return [d] { return (CXTPMarkupObject*)new CXTPMarkupDouble(d); }; };
    // Bool values come from CreateValue, which hands out a shared object. The caller still owns
    // one reference to it and must release it.
    auto boolean = [](BOOL b) { return [b] { return (CXTPMarkupObject*)CXTPMarkupBool::CreateValue(b); }; };
    // One auto declaration must deduce a single type, so the five functions have to share one
    // signature. The list in the last loop of this test relies on that as well.
    const auto Color = &CXTPMarkupColor::GetMarkupType, Thickness = &CXTPMarkupThickness::GetMarkupType,
               Bool = &CXTPMarkupBool::GetMarkupType, Int = &CXTPMarkupInt::GetMarkupType,
               Double = &CXTPMarkupDouble::GetMarkupType;
    // The classes differ in strictness. Int takes a leading number and ignores the rest, so "-7x"
    // is -7 and "abc" is 0, but a number outside the int range gives null. Double wants the whole
    // text apart from surrounding blanks. Thickness looks for a comma: with one, all four numbers
    // are required; without one, a single integer sets all four sides. INT_MIN is written as a
    // subtraction because 2147483648 is not an int literal.
    const Case cases[] = {
        {L"#FF0000", Color, color(0x0000FF)},
        {L"#80FF0000", Color, color(0x0000FF)}, // alpha dropped
        {L"red", Color, color(0x0000FF)},
        {L"AliceBlue", Color, color(0xFFF8F0)},
        {L"#102030", Color, color(0x302010)},
        {L"#F00", Color, nullptr},
        {L"#GG0000", Color, nullptr},
        {L"#FF00 0", Color, nullptr},
        {L"Transparent", Color, nullptr},
        {L"Nope", Color, nullptr},
        {L"1, 2, 3, 4", Thickness, thickness(1, 2, 3, 4)},
        {L"1,2,3,4", Thickness, thickness(1, 2, 3, 4)},
        {L"5", Thickness, thickness(5, 5, 5, 5)},
        {L"1 2 3 4", Thickness, thickness(1, 1, 1, 1)},  // without "," the text is one integer
        {L"0x10", Thickness, thickness(16, 16, 16, 16)}, // "%i" reads hex
        {L"1, 2", Thickness, nullptr},
        {L"1 2, 3, 4", Thickness, nullptr}, // "%i," wants the comma right after the number
        {L"1, 2, 3, 99999999999", Thickness, nullptr},
        {L"99999999999", Thickness, nullptr},
        {L"true", Bool, boolean(TRUE)},
        {L"FALSE", Bool, boolean(FALSE)},
        {L"yes", Bool, nullptr},
        {L"-7x", Int, integer(-7)},
        {L"abc", Int, integer(0)},
        {L"-2147483648", Int, integer(-2147483647 - 1)},
        {L"99999999999", Int, nullptr},
        {L"2147483648", Int, nullptr},
        {L" 1.5 ", Double, real(1.5)},
        {L"-0.25", Double, real(-0.25)},
        {L"1.5.2", Double, nullptr},
        {L"1,5", Double, nullptr},
        {L"", Double, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(Narrow(c.lpszText));
        Ref text(new CXTPMarkupString(c.lpszText));
        Ref blank(c.pfnType()->CreateObject());
        Ref result(blank.p->ConvertFrom(text.p));
        // An empty std::function tests as false, which marks the rows whose text must be refused.
        if (!c.expected)
        {
            EXPECT_EQ(result.p, nullptr);
            continue;
        }
        Ref expected(c.expected());
        // Stops the test before the null pointer would be used below. The Refs still release their
        // objects on the way out.
        ASSERT_NE(result.p, nullptr);
        EXPECT_TRUE(result.p->IsEqual(expected.p));
    }
    // Only text converts.
    Ref number(new CXTPMarkupInt(1));
    for (auto pfnType : {Color, Thickness, Bool, Int, Double})
    {
        Ref blank(pfnType()->CreateObject());
        // Null is expected here, so there is no reference to hold or release.
        EXPECT_EQ(blank.p->ConvertFrom(number.p), nullptr);
        EXPECT_EQ(blank.p->ConvertFrom(nullptr), nullptr);
    }
}

// Equal objects must give equal hash keys, or a hashed lookup with one would miss an entry stored
// under the other.
TEST(MarkupValues, EqualValuesAreEqualAndHashAlikeAcrossObjectsButNotAcrossTypes)
{
    // The array owns one reference to each object until the release loop below. Bools are made
    // with new because CreateValue would return the same shared object twice, and the pairs must
    // be distinct. 0.0 and -0.0 compare equal although their bits differ, so a key taken straight
    // from the raw bytes would fail that pair.
    std::pair<CXTPMarkupObject*, CXTPMarkupObject*> pairs[] = {
        {new CXTPMarkupInt(42), new CXTPMarkupInt(42)},
        {new CXTPMarkupDouble(0.0), new CXTPMarkupDouble(-0.0)},
        {new CXTPMarkupDouble(2.5), new CXTPMarkupDouble(2.5)},
        {new CXTPMarkupEnum(9), new CXTPMarkupEnum(9)},
        {new CXTPMarkupColor(RGB(1, 2, 3)), new CXTPMarkupColor(RGB(1, 2, 3))},
        {new CXTPMarkupThickness(1, 2, 3, 4), new CXTPMarkupThickness(1, 2, 3, 4)},
        {new CXTPMarkupBool(TRUE), new CXTPMarkupBool(TRUE)},
        {new CXTPMarkupString(L"key"), new CXTPMarkupString(L"key")},
    };
    for (auto& [pA, pB] : pairs)
    {
        SCOPED_TRACE(Narrow(pA->GetType()->GetClassName()));
        // With two different addresses, the equality below has to come from the values and not
        // from identity.
        EXPECT_NE(pA, pB);
        EXPECT_TRUE(pA->IsEqual(pB));
        // Equality is checked from both sides because each call runs the method of the object on
        // its left.
        EXPECT_TRUE(pB->IsEqual(pA));
        EXPECT_EQ(pA->GetHashKey(), pB->GetHashKey());
        EXPECT_FALSE(pA->IsEqual(nullptr));
    }
    // Same number, other type; other value, same type.
    Ref i1(new CXTPMarkupInt(1)), e1(new CXTPMarkupEnum(1)), i2(new CXTPMarkupInt(2));
    // Both hold the same four numbers in opposite order, so equality and hash must depend on which
    // side a number belongs to. A plain sum would give both the same key.
    Ref t1(new CXTPMarkupThickness(1, 2, 3, 4)), t2(new CXTPMarkupThickness(4, 3, 2, 1));
    // "ab" is a prefix of "abc", so a comparison that stopped at the shorter length would wrongly
    // succeed. The longer one also serves the hash check below: from zero, 'a' gives 97, then 97 *
    // 33 + 98 = 3299, then 3299 * 33 + 99 = 108966.
    Ref s1(new CXTPMarkupString(L"ab")), s2(new CXTPMarkupString(L"abc"));
    EXPECT_FALSE(i1.p->IsEqual(e1.p));
    EXPECT_FALSE(i1.p->IsEqual(i2.p));
    EXPECT_FALSE(t1.p->IsEqual(t2.p));
    EXPECT_FALSE(s1.p->IsEqual(s2.p));
    EXPECT_NE(t1.p->GetHashKey(), t2.p->GetHashKey());
    // The pairs are raw pointers with no Ref around them, so this has to follow their last use.
    for (auto& [pA, pB] : pairs)
    {
        pA->Release();
        pB->Release();
    }

    // The string hash: h * 33 + c.
    EXPECT_EQ(s2.p->GetHashKey(), 108966u);
    // Other objects are equal only to themselves.
    Ref object(new CXTPMarkupObject()), other(new CXTPMarkupObject());
    EXPECT_TRUE(object.p->IsEqual(object.p));
    EXPECT_FALSE(object.p->IsEqual(other.p));
}

TEST(MarkupValues, FrequentValuesAreShared)
{
    // Consumes both references. Both objects are alive when their addresses are compared, so a
    // match cannot come from the allocator reusing freed memory; that is why the result is stored
    // before the releases.
    auto same = [](CXTPMarkupObject* pA, CXTPMarkupObject* pB)
    {
        const bool bSame = pA == pB;
        pA->Release();
        pB->Release();
        return bSame;
    };
    // Null text counts as empty text and yields the same shared object.
    EXPECT_TRUE(same(CXTPMarkupString::CreateValue(nullptr), CXTPMarkupString::CreateValue(L"")));
    EXPECT_TRUE(same(CXTPMarkupString::CreateValue(L"abc", 0), CXTPMarkupString::CreateValue(L"")));
    // The given length decides, not the terminator: one character of " x" is a single blank and
    // finds the shared one.
    EXPECT_TRUE(same(CXTPMarkupString::CreateValue(L" "), CXTPMarkupString::CreateValue(L" x", 1)));
    EXPECT_TRUE(same(CXTPMarkupString::CreateValue(L"\n"), CXTPMarkupString::CreateValue(L"\n")));
    // Being one character long is not enough to be shared, and neither is consisting of blanks, as
    // the next line shows.
    EXPECT_FALSE(same(CXTPMarkupString::CreateValue(L"x"), CXTPMarkupString::CreateValue(L"x")));
    EXPECT_FALSE(same(CXTPMarkupString::CreateValue(L"  "), CXTPMarkupString::CreateValue(L"  ")));
    for (int n = 0; n <= 7; ++n)
        EXPECT_TRUE(same(CXTPMarkupEnum::CreateValue(n), CXTPMarkupEnum::CreateValue(n))) << n;
    // 8 and -1 lie just outside the shared range 0 to 7, one at each end, so each call makes a new
    // object.
    EXPECT_FALSE(same(CXTPMarkupEnum::CreateValue(8), CXTPMarkupEnum::CreateValue(8)));
    EXPECT_FALSE(same(CXTPMarkupEnum::CreateValue(-1), CXTPMarkupEnum::CreateValue(-1)));
    EXPECT_TRUE(same(CXTPMarkupBool::CreateTrueValue(), CXTPMarkupBool::CreateValue(TRUE)));
    EXPECT_TRUE(same(CXTPMarkupBool::CreateFalseValue(), CXTPMarkupBool::CreateValue(FALSE)));
    EXPECT_TRUE(same(CXTPMarkupThickness::CreateValue(), CXTPMarkupThickness::CreateValue()));

    // A length copies exactly that many characters.
    Ref part(CXTPMarkupString::CreateValue(L"abcdef", 3));
    EXPECT_EQ(std::wstring(*static_cast<CXTPMarkupString*>(part.p)), L"abc");
    EXPECT_EQ(static_cast<CXTPMarkupString*>(part.p)->GetLength(), 3);
    // A string made through its type, without any text, must still be usable and report length
    // zero.
    Ref blank(CXTPMarkupString::GetMarkupType()->CreateObject());
    EXPECT_EQ(static_cast<CXTPMarkupString*>(blank.p)->GetLength(), 0);
}

// Left and top grow by their margins while right and bottom shrink by theirs. An edge that would
// cross its opposite is set to that opposite edge.
TEST(MarkupValues, DeflateRectMovesInAndClampsTheSizeAtZero)
{
    // In the first row right is 100 - 3 = 97 and bottom 50 - 4 = 46. In the second, left becomes
    // 18 and right would be 12, so right is raised to 18. A negative margin widens the rectangle.
    // The last two rows reach the int limits: INT_MAX - INT_MIN does not fit in an int, and the
    // edge must stay at INT_MAX instead of wrapping.
    struct Case
    {
        CRect rc;
        int l, t, r, b;
        CRect expected;
    } cases[] = {
        {CRect(0, 0, 100, 50), 1, 2, 3, 4, CRect(1, 2, 97, 46)},
        {CRect(10, 10, 20, 20), 8, 8, 8, 8, CRect(18, 18, 18, 18)},
        {CRect(0, 0, 10, 10), -5, 0, 0, 0, CRect(-5, 0, 10, 10)},
        {CRect(0, 0, 10, 10), INT_MAX, INT_MAX, INT_MAX, INT_MAX, CRect(INT_MAX, INT_MAX, INT_MAX, INT_MAX)},
        {CRect(INT_MIN, 0, INT_MAX, 0), 0, 0, INT_MIN, 0, CRect(INT_MIN, 0, INT_MAX, 0)},
    };
    for (const Case& c : cases)
    {
        Ref thickness(new CXTPMarkupThickness(c.l, c.t, c.r, c.b));
        EXPECT_EQ(CXTPMarkupThickness::DeflateRect(c.rc, static_cast<CXTPMarkupThickness*>(thickness.p)), c.expected);
    }
    // A null thickness means no margins, and the rectangle comes back unchanged.
    EXPECT_EQ(CXTPMarkupThickness::DeflateRect(CRect(1, 2, 3, 4), nullptr), CRect(1, 2, 3, 4));
}

TEST(MarkupValues, EveryColourNameResolvesWithoutRegardToCase)
{
    // The names as the table spells them; "Transparent" is among them but is no colour.
    const std::wstring names =
        L"ALICEBLUE ANTIQUEWHITE AQUA AQUAMARINE AZURE BEIGE BISQUE BLACK BLANCHEDALMOND BLUE BLUEVIOLET BROWN "
        L"BURLYWOOD CADETBLUE CHARTREUSE CHOCOLATE CORAL CORNFLOWERBLUE CORNSILK CRIMSON CYAN DARKBLUE DARKCYAN "
        L"DARKGOLDENROD DARKGRAY DARKGREEN DARKKHAKI DARKMAGENTA DARKOLIVEGREEN DARKORANGE DARKORCHID DARKRED "
        L"DARKSALMON DARKSEAGREEN DARKSLATEBLUE DARKSLATEGRAY DARKTURQUOISE DARKVIOLET DEEPPINK DEEPSKYBLUE DIMGRAY "
        L"DODGERBLUE FIREBRICK FLORALWHITE FORESTGREEN FUCHSIA GAINSBORO GHOSTWHITE GOLD GOLDENROD GRAY GREEN "
        L"GREENYELLOW HONEYDEW HOTPINK INDIANRED INDIGO IVORY KHAKI LAVENDER LAVENDERBLUSH LAWNGREEN LEMONCHIFFON "
        L"LIGHTBLUE LIGHTCORAL LIGHTCYAN LIGHTGOLDENRODYELLOW LIGHTGRAY LIGHTGREEN LIGHTPINK LIGHTSALMON "
        L"LIGHTSEAGREEN LIGHTSKYBLUE LIGHTSLATEGRAY LIGHTSTEELBLUE LIGHTYELLOW LIME LIMEGREEN LINEN MAGENTA MAROON "
        L"MEDIUMAQUAMARINE MEDIUMBLUE MEDIUMORCHID MEDIUMPURPLE MEDIUMSEAGREEN MEDIUMSLATEBLUE MEDIUMSPRINGGREEN "
        L"MEDIUMTURQUOISE MEDIUMVIOLETRED MIDNIGHTBLUE MINTCREAM MISTYROSE MOCCASIN NAVAJOWHITE NAVY OLDLACE OLIVE "
        L"OLIVEDRAB ORANGE ORANGERED ORCHID PALEGOLDENROD PALEGREEN PALETURQUOISE PALEVIOLETRED PAPAYAWHIP PEACHPUFF "
        L"PERU PINK PLUM POWDERBLUE PURPLE RED ROSYBROWN ROYALBLUE SADDLEBROWN SALMON SANDYBROWN SEAGREEN SEASHELL "
        L"SIENNA SILVER SKYBLUE SLATEBLUE SLATEGRAY SNOW SPRINGGREEN STEELBLUE TAN TEAL THISTLE TOMATO TRANSPARENT "
        L"TURQUOISE VIOLET WHEAT WHITE WHITESMOKE YELLOW YELLOWGREEN";
    // Extraction splits at whitespace, so each line of the joined literal above must keep its
    // trailing blank, or two names would fuse into one.
    std::wistringstream in(names);
    int nNames = 0, nColours = 0;
    for (std::wstring name; in >> name; ++nNames)
    {
        // The top byte of this marker is not zero, while every colour found must have a zero top
        // byte, so an untouched variable cannot pass for a result.
        COLORREF clr = 0x12345678;
        std::wstring lower = name;
        for (wchar_t& ch : lower)
            ch = (wchar_t)towlower(ch);
        const BOOL bFound = MarkupLookupNamedColor(name.c_str(), clr);
        EXPECT_EQ(bFound, name != L"TRANSPARENT") << Narrow(name);
        COLORREF clrLower = 0x12345678;
        EXPECT_EQ(MarkupLookupNamedColor(lower.c_str(), clrLower), bFound) << Narrow(lower);
        // Holds for the failed lookup too, where both variables keep the marker.
        EXPECT_EQ(clrLower, clr);
        if (bFound)
        {
            EXPECT_EQ(clr & 0xFF000000, 0u) << Narrow(name);
            ++nColours;
        }
        else
            EXPECT_EQ(clr, 0x12345678u) << "untouched";
    }
    // The totals guard the list itself, so a name dropped from it or fused with its neighbour is
    // noticed. They differ by one because of TRANSPARENT.
    EXPECT_EQ(nNames, 141);
    EXPECT_EQ(nColours, 140);

    // CLR_INVALID marks names that must not be found. A match has to cover the whole name: "Re" is
    // too short, "LightGoldenrodYellowX" too long, and "Red " fails on its trailing blank.
    struct Known
    {
        LPCWSTR lpszName;
        COLORREF clr;
    } known[] = {
        {L"AliceBlue", RGB(240, 248, 255)},
        {L"Black", RGB(0, 0, 0)},
        {L"DarkGray", RGB(169, 169, 169)},
        {L"Gray", RGB(128, 128, 128)},
        {L"Green", RGB(0, 128, 0)},
        {L"Lime", RGB(0, 255, 0)},
        {L"RebeccaPurple", CLR_INVALID},
        {L"Grey", CLR_INVALID},
        {L"YellowGreen", RGB(154, 205, 50)},
        {L"Tan", RGB(210, 180, 140)},
        {L"Re", CLR_INVALID},
        {L"LightGoldenrodYellowX", CLR_INVALID},
        {L"1Red", CLR_INVALID},
        {L"", CLR_INVALID},
        {L"Red ", CLR_INVALID},
    };
    for (const Known& k : known)
    {
        // Starting from CLR_INVALID lets one comparison serve both kinds of row, since a failed
        // lookup leaves the variable alone.
        COLORREF clr = CLR_INVALID;
        MarkupLookupNamedColor(k.lpszName, clr);
        EXPECT_EQ(clr, k.clr) << Narrow(k.lpszName);
    }
}

// On success the cursor moves past the number, the blanks around it and at most one separator. On
// failure neither the cursor nor the value changes.
TEST(MarkupNumbers, ReadNumberReadsOneNumberAndItsSeparator)
{
    // The limit applies to the whole part of the number: 2147483648 is refused, yet -2147483648.5
    // is read. Fraction digits do not count towards it, however many there are. Blanks may come
    // first, but a tab may not.
    struct Case
    {
        LPCWSTR lpszText;
        // With 0, only blanks may separate numbers, so "1,5" fails. With a comma, a single one is
        // taken: "1,,2" leaves ",2" for the next call.
        WCHAR chSeparator;
        // When set, anything left after the number and its blanks is a failure, as in "1 2".
        BOOL bMustEnd;
        BOOL bOk;
        double dValue;
        // Null in the failing rows, where it is not read.
        LPCWSTR lpszRest; // what follows the number when it was read
    } cases[] = {
        {L" 1.5 ", 0, TRUE, TRUE, 1.5, L""},
        {L"-2", 0, TRUE, TRUE, -2, L""},
        {L"+3.", 0, TRUE, TRUE, 3, L""},
        {L".5", 0, TRUE, TRUE, 0.5, L""},
        {L"0012.125", 0, TRUE, TRUE, 12.125, L""},
        {L"1 2", 0, FALSE, TRUE, 1, L"2"},
        {L"1 2", 0, TRUE, FALSE, 0, nullptr},
        {L"1,2", ',', FALSE, TRUE, 1, L"2"},
        {L"1 , 2", ',', FALSE, TRUE, 1, L"2"},
        {L"1,,2", ',', FALSE, TRUE, 1, L",2"},
        {L"1,5", 0, FALSE, FALSE, 0, nullptr},
        {L"1.5.2", 0, FALSE, FALSE, 0, nullptr},
        {L"1x", 0, FALSE, FALSE, 0, nullptr},
        {L"", 0, FALSE, FALSE, 0, nullptr},
        {L"-", 0, FALSE, FALSE, 0, nullptr},
        {L".", 0, FALSE, FALSE, 0, nullptr},
        {L"\t1", 0, FALSE, FALSE, 0, nullptr},
        {L"2147483647", 0, TRUE, TRUE, 2147483647.0, L""},
        {L"-2147483648.5", 0, TRUE, TRUE, -2147483648.5, L""},
        {L"2147483648", 0, TRUE, FALSE, 0, nullptr},
        {L"99999999999999999999999", 0, TRUE, FALSE, 0, nullptr},
        {L"1.00000000000000000000000000000000000001", 0, TRUE, TRUE, 1, L""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(Narrow(c.lpszText));
        LPCWSTR p = c.lpszText;
        // A value no row expects, so a write on failure would show.
        double dValue = -99;
        ASSERT_EQ(CXTPMarkupBuilder::ReadNumber(p, dValue, c.chSeparator, c.bMustEnd), c.bOk);
        if (c.bOk)
        {
            // Exact comparison works because the expected values are exactly representable as
            // doubles; the row with the very long fraction rounds to 1.
            EXPECT_EQ(dValue, c.dValue);
            EXPECT_EQ(std::wstring(p), c.lpszRest);
        }
        else
        {
            EXPECT_EQ(p, c.lpszText) << "the cursor stays";
            EXPECT_EQ(dValue, -99);
        }
    }
}

// Base 0 takes the base from the prefix: "0x" for hex, a leading "0" for octal, otherwise decimal.
// So "019" stops at the 9, giving 1 after two characters.
TEST(MarkupNumbers, ReadIntegerReadsAsTheRunTimeLibraryAndRefusesWhatDoesNotFit)
{
    struct Case
    {
        LPCWSTR lpszText;
        int nBase;
        BOOL bOk;
        int nValue;
        // Leading blanks, sign and prefix are counted, so " 42x" consumes 3. Without any digit the
        // cursor goes back to the start, and "+" consumes 0. A number that is too large is still
        // consumed to its last digit.
        int nConsumed;
        // Tells the two failures apart: FALSE when there was no number, TRUE when there was one
        // that does not fit.
        BOOL bOverflow;
    } cases[] = {
        {L" 42x", 10, TRUE, 42, 3, FALSE},
        {L"-7x", 10, TRUE, -7, 2, FALSE},
        {L"0x1F", 0, TRUE, 31, 4, FALSE},
        {L"010", 0, TRUE, 8, 3, FALSE},
        {L"019", 0, TRUE, 1, 2, FALSE},
        {L"0", 0, TRUE, 0, 1, FALSE},
        {L"1F", 16, TRUE, 31, 2, FALSE},
        {L"0x1f", 16, TRUE, 31, 4, FALSE},
        {L"0xg", 16, TRUE, 0, 1, FALSE},
        {L"abc", 10, FALSE, 0, 0, FALSE},
        {L"+", 10, FALSE, 0, 0, FALSE},
        {L"", 0, FALSE, 0, 0, FALSE},
        {L"2147483647", 10, TRUE, INT_MAX, 10, FALSE},
        {L"-2147483648", 10, TRUE, INT_MIN, 11, FALSE},
        {L"2147483648", 10, FALSE, 0, 10, TRUE},
        {L"0x100000000", 0, FALSE, 0, 11, TRUE},
        {L"999999999999999999999999999999", 10, FALSE, 0, 30, TRUE},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(Narrow(c.lpszText));
        LPCWSTR p = c.lpszText;
        int nValue = -99;
        // Neither TRUE nor FALSE, so the reader has to set the flag on every path, success
        // included.
        BOOL bOverflow = -1;
        EXPECT_EQ(CXTPMarkupBuilder::ReadInteger(p, c.nBase, nValue, &bOverflow), c.bOk);
        // On failure the output must keep its initial value; the zeros in those rows are not
        // compared.
        EXPECT_EQ(nValue, c.bOk ? c.nValue : -99);
        EXPECT_EQ(p - c.lpszText, c.nConsumed);
        EXPECT_EQ(bOverflow, c.bOverflow);
    }
}

TEST(MarkupBuilderException, CarriesAtMost255BytesAndNeverHalfACharacter)
{
    // Builds an exception from the text, checks that both ways of reading the message agree, and
    // returns a copy, since the exception itself ends with the call.
    auto message = [](const std::wstring& text)
    {
        CXTPMarkupBuilderException e(text.c_str());
        // Larger than the 255 bytes and terminator of the longest message, so this copy does not
        // shorten it further.
        char szCopy[300];
        EXPECT_TRUE(e.GetErrorMessage(szCopy, sizeof szCopy));
        EXPECT_STREQ(szCopy, e.GetMessage());
        return std::string(e.GetMessage());
    };
    EXPECT_EQ(message(L"plain"), "plain");
    EXPECT_EQ(message(std::wstring(300, L'a')), std::string(255, 'a'));
    // 254 ASCII bytes, then a two-byte character that does not fit whole.
    EXPECT_EQ(message(std::wstring(254, L'a') + L"\u00E9z"), std::string(254, 'a'));
    // Here 253 bytes plus the two of the accented letter make exactly 255, so it is kept whole and
    // only the "z" is dropped.
    EXPECT_EQ(message(std::wstring(253, L'a') + L"\u00E9z"), std::string(253, 'a') + "\xC3\xA9");

    try
    {
        // There are three placeholders for two arguments; the one left over must stay in the
        // message as plain text.
        CXTPMarkupBuilder::ThrowBuilderException(L"'%ls' and '%ls', then %ls", {L"one", L"two"});
    }
    catch (CXTPMarkupBuilderException* e)
    {
        EXPECT_STREQ(e->GetMessage(), "'one' and 'two', then %ls");
        // The exception is thrown as a pointer, so the handler that ends its journey has to
        // dispose of it, after the last use of its message.
        e->Delete();
    }
}

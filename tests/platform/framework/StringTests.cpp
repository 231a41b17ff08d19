/*
 * Pins down the behaviour of CString and its helper functions by comparing results with literal
 * text, lengths and positions. Most tests concentrate on the edges: arguments out of range, empty
 * patterns, missing terminators and null pointers. Searches and slices leave the string alone,
 * while the editing tests run one string through a chain of changes, so there each expectation
 * depends on the lines before it.
 */
#include "platform/framework/Afx.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <ostream>

// GoogleTest finds this by argument-dependent lookup on CString, so it stays outside the unnamed
// namespace; failures then show quoted text.
void PrintTo(const CString& s, std::ostream* os)
{
    *os << '"' << s.GetString() << '"';
}

namespace
{

TEST(String, MidLeftAndRightClampOutOfRangeArguments)
{
    const CString s("abcdef");
    struct Case
    {
        int nFirst;
        int nCount;
        const char* expectMid;
    };
    // A negative start becomes 0 and the count is kept, so (-3, 2) gives "ab". With (5, INT_MAX)
    // start plus count would overflow an int, so the count has to be clamped without forming that
    // sum.
    const Case mids[] = {
        {0, 3, "abc"}, {2, 2, "cd"}, {4, 10, "ef"},          {-3, 2, "ab"},     {2, -1, ""},
        {6, 1, ""},    {99, 1, ""},  {0, INT_MAX, "abcdef"}, {5, INT_MAX, "f"},
    };
    for (const Case& c : mids)
        EXPECT_EQ(s.Mid(c.nFirst, c.nCount), c.expectMid) << c.nFirst << "," << c.nCount;
    EXPECT_EQ(s.Mid(3), "def");
    EXPECT_EQ(s.Mid(-1), "abcdef");
    EXPECT_EQ(s.Mid(10), "");

    struct SideCase
    {
        int nCount;
        const char* expectLeft;
        const char* expectRight;
    };
    const SideCase sides[] = {
        {2, "ab", "ef"}, {0, "", ""}, {-5, "", ""}, {6, "abcdef", "abcdef"}, {60, "abcdef", "abcdef"}};
    for (const SideCase& c : sides)
    {
        EXPECT_EQ(s.Left(c.nCount), c.expectLeft) << c.nCount;
        EXPECT_EQ(s.Right(c.nCount), c.expectRight) << c.nCount;
    }
}

TEST(String, FormatFollowsPrintf)
{
    struct Case
    {
        CString actual;
        const char* expect;
    };
    // Taking the arguments by value turns string literals into plain pointers before they reach
    // Format.
    auto fmt = [](auto... args)
    {
        CString s;
        s.Format(args...);
        return s;
    };
    // Precision cuts before width pads: "%8.3s" shortens "abcdef" to "abc" and puts five spaces in
    // front. 4000000000 does not fit a signed int, so it shows that %u is read as unsigned.
    const Case cases[] = {
        {fmt("%d|%5d|%-5d|%05d", -42, 7, 7, 7), "-42|    7|7    |00007"},
        {fmt("%u %x %X %o", 4000000000u, 255, 255, 8), "4000000000 ff FF 10"},
        {fmt("%.2f %e %g", 3.14159, 12345.0, 0.0001), "3.14 1.234500e+04 0.0001"},
        {fmt("%s-%c-%%", "str", 'x'), "str-x-%"},
        {fmt("%8.3s|%-4s|", "abcdef", "ab"), "     abc|ab  |"},
        {fmt("%lld %llu", -9000000000LL, 18000000000ULL), "-9000000000 18000000000"},
        {fmt("%s", "caf\xC3\xA9"), "caf\xC3\xA9"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.actual, c.expect);

    CString s("x=");
    s.AppendFormat("%d", 1);
    s.AppendFormat(",%s", "y");
    EXPECT_EQ(s, "x=1,y");
    CString big;
    // The result is far longer than the format, so its length cannot be estimated from the format
    // text.
    big.Format("%0500d", 1);
    EXPECT_EQ(big.GetLength(), 500);
}

TEST(String, SearchesHonourTheStartAndReportMisses)
{
    const CString s("hello world, hello");
    EXPECT_EQ(s.Find('o'), 4);
    EXPECT_EQ(s.Find('o', 5), 7);
    // A start outside the string is a miss, not clamped as Mid does it.
    EXPECT_EQ(s.Find('o', -1), -1);
    EXPECT_EQ(s.Find('o', 100), -1);
    EXPECT_EQ(s.Find("hello", 1), 13);
    EXPECT_EQ(s.Find("xyz"), -1);
    EXPECT_EQ(s.ReverseFind('l'), 16);
    // The earliest match in the text wins, not the first character of the set: 'w' at 6 comes
    // before ',' at 11.
    EXPECT_EQ(s.FindOneOf(",w"), 6);
    EXPECT_EQ(s.FindOneOf("qz"), -1);
    EXPECT_EQ(s.SpanIncluding("ehl"), "hell");
    EXPECT_EQ(s.SpanExcluding(",r"), "hello wo");
}

TEST(String, EditsCountWhatTheyChange)
{
    // Replace and Remove return the number of matches, Insert and Delete the new length.
    CString s("a.b.c..d");
    EXPECT_EQ(s.Replace('.', '/'), 4);
    EXPECT_EQ(s, "a/b/c//d");
    EXPECT_EQ(s.Replace("//", "-+-"), 1);
    EXPECT_EQ(s, "a/b/c-+-d");
    // An empty pattern matches nothing and must not loop.
    EXPECT_EQ(s.Replace("", "x"), 0);
    EXPECT_EQ(s.Replace("/", ""), 2);
    EXPECT_EQ(s, "abc-+-d");
    EXPECT_EQ(s.Remove('-'), 2);
    EXPECT_EQ(s, "abc+d");
    EXPECT_EQ(s.Insert(3, "XY"), 7);
    // Positions are clamped: 100 appends to the seven characters and -4 inserts at the front.
    EXPECT_EQ(s.Insert(100, '!'), 8);
    EXPECT_EQ(s.Insert(-4, '<'), 9);
    EXPECT_EQ(s, "<abcXY+d!");
    EXPECT_EQ(s.Delete(4, 3), 6);
    EXPECT_EQ(s, "<abcd!");
    EXPECT_EQ(s.Delete(4, 100), 4);
    EXPECT_EQ(s.Delete(50, 1), 4);
    EXPECT_EQ(s, "<abc");
    EXPECT_EQ(s.MakeReverse(), "cba<");
    EXPECT_EQ(s.MakeUpper(), "CBA<");
    // Only ASCII letters change case; the two UTF-8 bytes of the accented capital stay as they
    // are.
    EXPECT_EQ(CString("MiXeD \xC3\x89").MakeLower(), "mixed \xC3\x89");
}

TEST(String, TrimsWhitespaceCharactersAndSets)
{
    EXPECT_EQ(CString(" \t x y \r\n").Trim(), "x y");
    EXPECT_EQ(CString("  x  ").TrimLeft(), "x  ");
    EXPECT_EQ(CString("  x  ").TrimRight(), "  x");
    EXPECT_EQ(CString("xxaxx").Trim('x'), "a");
    EXPECT_EQ(CString("xxxx").Trim('x'), "");
    EXPECT_EQ(CString("-=a=-").Trim("=-"), "a");
    // Trimming stops at the first character outside the set, so '=' protects what follows.
    EXPECT_EQ(CString("-=a=-").TrimLeft("-"), "=a=-");
    EXPECT_EQ(CString("   ").Trim(), "");
}

TEST(String, TokenizeSkipsDelimitersAndEndsWithMinusOne)
{
    const CString s(",,alpha, beta,,gamma,");
    int iStart = 0;
    std::vector<CString> tokens;
    // iStart is tested after the call, because the call that finds no further token sets it to -1.
    // The empty string it returns is therefore not stored, even though the text ends in a
    // delimiter.
    for (CString token = s.Tokenize(",", iStart); iStart != -1; token = s.Tokenize(",", iStart))
        tokens.push_back(token);
    EXPECT_EQ(tokens, (std::vector<CString>{"alpha", " beta", "gamma"}));
}

TEST(String, ComparesCaseSensitivelyOrNot)
{
    EXPECT_LT(CString("abc").Compare("abd"), 0);
    EXPECT_GT(CString("b").Compare("abc"), 0);
    EXPECT_EQ(CString("HeLLo").CompareNoCase("hello"), 0);
    EXPECT_NE(CString("HeLLo").Compare("hello"), 0);
    EXPECT_TRUE(CString("a") < CString("b"));
    EXPECT_TRUE(CString("x") == "x");
    EXPECT_TRUE("y" != CString("x"));
    EXPECT_EQ(CString("a") + 'b' + "c" + CString("d"), "abcd");
}

TEST(String, BuffersAreWrittenThroughAndReleased)
{
    CString s("old");
    char* p = s.GetBuffer(10);
    std::strcpy(p, "new text");
    // Without a length, ReleaseBuffer measures up to the terminator that strcpy wrote.
    s.ReleaseBuffer();
    EXPECT_EQ(s, "new text");
    EXPECT_EQ(s.GetLength(), 8);

    p = s.GetBufferSetLength(3);
    p[0] = 'N';
    s.ReleaseBuffer(3);
    EXPECT_EQ(s, "New");

    p = s.GetBuffer(20);
    std::memcpy(p, "abcdef", 6);
    // memcpy wrote no terminator, so the length must be passed; 4 also drops the last two of the
    // six characters.
    s.ReleaseBuffer(4);
    EXPECT_EQ(s, "abcd");
}

TEST(String, IndexesOutOfRangeThrow)
{
    CString s("ab");
    EXPECT_EQ(s[1], 'b');
    s.SetAt(0, 'x');
    EXPECT_EQ(s, "xb");
    // Index 2 equals the length and is already out of range, so the terminator cannot be read this
    // way.
    for (int nIndex : {-1, 2})
    {
        try
        {
            s.GetAt(nIndex);
            ADD_FAILURE() << nIndex;
        }
        catch (CInvalidArgException* e)
        {
            // The exception is thrown as a pointer, and the handler has to release it.
            e->Delete();
        }
    }
}

TEST(String, WideTextBecomesUtf8)
{
    // The four characters need one, two, three and four bytes in UTF-8. The last lies beyond 16
    // bits, so where wchar_t is that narrow a surrogate pair must be joined first.
    EXPECT_EQ(CString(L"A\u00e9\u20ac\U0001F600"), "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
    EXPECT_EQ(CString((const wchar_t*)nullptr), "");
}

TEST(String, ExtractsSubStringsAndFormatsPlaceholders)
{
    CString s;
    const char* full = "Editor\nLevel\n\nLVL";
    // The empty third field counts as found; only index 4, past the last field, returns FALSE.
    const char* expect[] = {"Editor", "Level", "", "LVL"};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_TRUE(AfxExtractSubString(s, full, i));
        EXPECT_EQ(s, expect[i]);
    }
    EXPECT_FALSE(AfxExtractSubString(s, full, 4));
    EXPECT_TRUE(AfxExtractSubString(s, "a|b", 1, '|'));
    EXPECT_EQ(s, "b");

    AfxFormatString1(s, "Cannot open %1.", "x.lvl");
    EXPECT_EQ(s, "Cannot open x.lvl.");
    // Placeholders may come in any order, and a percent sign without a matching argument stays as
    // text.
    AfxFormatString2(s, "%2 then %1, 100%, %3", "one", "two");
    EXPECT_EQ(s, "two then one, 100%, %3");
}

TEST(String, LoadStringFailsQuietlyWithoutResources)
{
    CString s("kept");
    EXPECT_FALSE(s.LoadString(0xE000));
    // A failed load must not clear the previous text.
    EXPECT_EQ(s, "kept");
}

} // namespace

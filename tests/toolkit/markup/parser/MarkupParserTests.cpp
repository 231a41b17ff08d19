// The mark-up tokenizer: token streams, entities, sections, errors, positions, encodings, and input
// that is malformed, cut short or very large.
#include "toolkit/markup/parser/XTPMarkupParser.h"

#include "platform/framework/core/ThreadLocal.h"
#include "platform/win/UserSettings.h"
#include "toolkit/common/system/XTPSystemHelpers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{

typedef CXTPMarkupParser P;

// A token as the reader sees it: words in a row are one word (a long run or an entity splits a word
// into several tokens), data tokens in a row are one datum, and white-space runs in a row are one.
struct Token
{
    int nToken;
    std::wstring strText; // tag name; "name=value"; word, space or data; error message

    bool operator==(const Token&) const = default;
};

void PrintTo(const Token& token, std::ostream* os)
{
    *os << "{" << token.nToken << ", \"";
    for (wchar_t ch : token.strText)
    {
        if (ch >= 0x20 && ch < 0x7F)
            *os << (char)ch;
        else
            *os << "\\u{" << std::hex << (unsigned)ch << std::dec << "}";
    }
    *os << "\"}";
}

// Reads to the end or the first error. nMaxTokens guards against a parser that never ends.
std::vector<Token> Tokens(P& parser, size_t nMaxTokens = 100000, int* pnRawTokens = nullptr)
{
    std::vector<Token> tokens;
    int nRaw = 0;
    for (size_t i = 0; i < nMaxTokens; ++i)
    {
        const int nToken = parser.GetToken();
        ++nRaw;
        std::wstring strText;
        switch (nToken)
        {
        case P::tokenElementStart:
        case P::tokenElementEnd:
            strText = parser.GetTagName();
            break;
        case P::tokenAttribute:
            strText = std::wstring(parser.GetAttributeName()) + L"=" + parser.GetValue();
            break;
        case P::tokenWord:
        case P::tokenSpace:
        case P::tokenData:
        case P::tokenError:
            strText = parser.GetValue();
            break;
        default:
            break;
        }
        const bool bJoins = nToken == P::tokenWord || nToken == P::tokenSpace || nToken == P::tokenData;
        if (bJoins && !tokens.empty() && tokens.back().nToken == nToken)
            tokens.back().strText += strText;
        else
            tokens.push_back({nToken, strText});
        if (nToken == P::tokenEof || nToken == P::tokenError)
            break;
    }
    if (pnRawTokens)
        *pnRawTokens = nRaw;
    return tokens;
}

std::vector<Token> Tokens(const std::string& text, UINT nCodePage = CP_ACP)
{
    P parser;
    parser.SetEncoding(nCodePage);
    parser.SetBuffer(text.data(), text.data() + text.size());
    return Tokens(parser);
}

std::vector<Token> WideTokens(const std::wstring& text)
{
    P parser;
    parser.SetBuffer(text.data(), text.data() + text.size());
    return Tokens(parser);
}

std::string Utf8(const std::wstring& text)
{
    std::string out(text.size() * 4, '\0');
    out.resize(
        WideCharToMultiByte(CP_UTF8, 0, text.data(), (int)text.size(), out.data(), (int)out.size(), nullptr, nullptr));
    return out;
}

const std::wstring kEndOfFile = L"Unexpected end of file has occurred.";
const std::wstring kExpectedGreater = L"Unexpected token. The expected token is '>'";
const std::wstring kGreaterInsteadOfEquals = L"'>' is an unexpected token. The expected token is '='";
const std::wstring kExpectedEquals = L"Unexpected token. The expected token is '='";
const std::wstring kLessInsteadOfEquals = L"'<' is an unexpected token. The expected token is '='";
const std::wstring kExpectedQuote = L"Unexpected token. The expected token is '\"' or '''";

struct StreamCase
{
    std::string text;
    std::vector<Token> expected;
};

const std::string kLongComment = "<!--" + std::string(2000, 'c') + "-->";

// The token table: one input, the whole stream it gives.
const StreamCase kStreams[] = {
    {"<TextBlock>&#65;&#x42;&lt;&unknown;</TextBlock>",
     {{1, L"TextBlock"}, {4, L"AB<&unknown;"}, {2, L"TextBlock"}, {0, L""}}},
    {"<TextBlock>&#x1F600;&#128512;&#x110000;&#99999999999;</TextBlock>",
     {{1, L"TextBlock"}, {4, L"\U0001F600\U0001F600&#x110000;&#99999999999;"}, {2, L"TextBlock"}, {0, L""}}},
    {"<TextBlock Text=\"a &amp; b\"/>", {{1, L"TextBlock"}, {3, L"Text=a &amp; b"}, {2, L"TextBlock"}, {0, L""}}},
    {"<a x=\"1\" y='2'/>", {{1, L"a"}, {3, L"x=1"}, {3, L"y=2"}, {2, L"a"}, {0, L""}}},
    {"<a></a >", {{1, L"a"}, {2, L"a"}, {0, L""}}},
    {"<a\n  x = \"1\"\t>t</a>", {{1, L"a"}, {3, L"x=1"}, {4, L"t"}, {2, L"a"}, {0, L""}}},
    {kLongComment, {{7, L""}, {6, std::wstring(2000, L'c')}, {8, L""}, {0, L""}}},
    {"<![CDATA[x<y]]>", {{9, L""}, {6, L"x<y"}, {10, L""}, {0, L""}}},
    {"<?xml version = \"1.0\" encoding = \"utf-8\"?>",
     {{11, L""}, {6, L"xmlversion=\"1.0\"encoding=\"utf-8\""}, {12, L""}, {0, L""}}},
    {"<!---->x", {{7, L""}, {6, L""}, {8, L""}, {4, L"x"}, {0, L""}}},
    {"a&lt;b c", {{4, L"a<b"}, {5, L" "}, {4, L"c"}, {0, L""}}},
    {" \t\r\n\f", {{5, L" \t\r\n\f"}, {0, L""}}},
    {"&quot;&apos;&gt;&amp;", {{4, L"\"'>&"}, {0, L""}}},
    // Numeric references are decimal, a leading zero no octal mark; "#x" and "#0x" are hexadecimal.
    {"&LT; &#0x41; &#065; &#; &#x;",
     {{4, L"&LT;"},
      {5, L" "},
      {4, L"A"},
      {5, L" "},
      {4, L"A"},
      {5, L" "},
      {4, L"&#;"},
      {5, L" "},
      {4, L"&#x;"},
      {0, L""}}},
    {"<>x</>", {{1, L""}, {4, L"x"}, {2, L""}, {0, L""}}},
    {"<a ", {{1, L"a"}, {0, L""}}},
    // Errors.
    {"<TextBlock Text=abc/>", {{1, L"TextBlock"}, {-1, kExpectedQuote}}},
    {"<TextBlock Text/>", {{1, L"TextBlock"}, {-1, kGreaterInsteadOfEquals}}},
    {"<TextBlock Text x=\"1\"/>", {{1, L"TextBlock"}, {-1, kExpectedEquals}}},
    {"<TextBlock Te<xt=\"1\"/>", {{1, L"TextBlock"}, {-1, kLessInsteadOfEquals}}},
    {"<TextBlock Text=\"abc", {{1, L"TextBlock"}, {-1, kExpectedQuote}}},
    {"<TextBlock", {{-1, kEndOfFile}}},
    {"<", {{-1, kEndOfFile}}},
    {"</a b>", {{-1, kExpectedGreater}}},
    {"<a /x>", {{1, L"a"}, {-1, kExpectedGreater}}},
};

} // namespace

TEST(MarkupParser, GivesTheTokenStreamOfEachInput)
{
    for (const StreamCase& c : kStreams)
    {
        SCOPED_TRACE(c.text.substr(0, 80));
        EXPECT_EQ(Tokens(c.text), c.expected);
    }
}

TEST(MarkupParser, ReadsWideTextTheSameWay)
{
    for (const StreamCase& c : kStreams)
    {
        SCOPED_TRACE(c.text.substr(0, 80));
        EXPECT_EQ(WideTokens(std::wstring(c.text.begin(), c.text.end())), c.expected);
    }
    EXPECT_EQ(WideTokens(L"<a>\U0001F600\uFFFE</a>"),
              (std::vector<Token>{{1, L"a"}, {4, L"\U0001F600\uFFFE"}, {2, L"a"}, {0, L""}}));
}

TEST(MarkupParser, LongSectionsArriveInSeveralDataTokensAndTheirEndIsFoundAcrossTheCut)
{
    P parser;
    parser.SetBuffer(kLongComment.data(), kLongComment.data() + kLongComment.size());
    int nRaw = 0;
    Tokens(parser, 100, &nRaw);
    EXPECT_GE(nRaw, 5) << "start, at least two data tokens, end, end of input";

    // "-->" and "]]>" straddling the point where the buffer fills, at every offset around it.
    for (int nFill = 1018; nFill <= 1024; ++nFill)
    {
        const std::string comment = "<!--" + std::string(nFill, '-') + "-->x";
        EXPECT_EQ(Tokens(comment),
                  (std::vector<Token>{{7, L""}, {6, std::wstring(nFill, L'-')}, {8, L""}, {4, L"x"}, {0, L""}}))
            << nFill;
        const std::string cdata = "<![CDATA[" + std::string(nFill, ']') + "]]>x";
        EXPECT_EQ(Tokens(cdata),
                  (std::vector<Token>{{9, L""}, {6, std::wstring(nFill, L']')}, {10, L""}, {4, L"x"}, {0, L""}}))
            << nFill;
        const std::string instruction = "<?" + std::string(nFill, '?') + "?>x";
        EXPECT_EQ(Tokens(instruction),
                  (std::vector<Token>{{11, L""}, {6, std::wstring(nFill, L'?')}, {12, L""}, {4, L"x"}, {0, L""}}))
            << nFill;
    }
    EXPECT_EQ(Tokens("<!-- never closed"), (std::vector<Token>{{7, L""}, {0, L""}}));
}

TEST(MarkupParser, AnErrorStaysTheAnswer)
{
    const std::string text = "</a b><c/>";
    P parser;
    parser.SetBuffer(text.data(), text.data() + text.size());
    EXPECT_EQ(parser.GetToken(), P::tokenError);
    EXPECT_EQ(parser.GetToken(), P::tokenError);
    EXPECT_EQ(std::wstring(parser.GetValue()), kExpectedGreater);
}

TEST(MarkupParser, EntitiesEndWhereTheirNameCannotGoOnAndUnknownOnesStayAsWritten)
{
    const std::wstring kLongName(40, L'b');
    struct Case
    {
        std::string text;
        std::vector<Token> expected;
    } cases[] = {
        {"<TextBlock>AT&T</TextBlock>", {{1, L"TextBlock"}, {4, L"AT&T"}, {2, L"TextBlock"}, {0, L""}}},
        {"AT&T<b/>", {{4, L"AT&T"}, {1, L"b"}, {2, L"b"}, {0, L""}}},
        {"&amp x", {{4, L"&amp"}, {5, L" "}, {4, L"x"}, {0, L""}}},
        {"&amp", {{4, L"&amp"}, {0, L""}}},
        {"x&am", {{4, L"x&am"}, {0, L""}}},
        {"&", {{4, L"&"}, {0, L""}}},
        {"&&lt;", {{4, L"&<"}, {0, L""}}},
        {"&" + std::string(kLongName.begin(), kLongName.end()) + ";", {{4, L"&" + kLongName + L";"}, {0, L""}}},
        {"&" + std::string(31, 'c') + ";", {{4, L"&" + std::wstring(31, L'c') + L";"}, {0, L""}}},
        {"&#x10FFFF;&#1114112;&#-1;", {{4, L"\U0010FFFF&#1114112;&#-1;"}, {0, L""}}},
        {"&#x" + std::string(40, '0') + "41;", {{4, L"&#x" + std::wstring(40, L'0') + L"41;"}, {0, L""}}},
        // A name of 31 characters is read whole; one of 32 is not an entity.
        {"&#" + std::string(28, '0') + "65;", {{4, L"A"}, {0, L""}}},
        {"&#" + std::string(29, '0') + "65;", {{4, L"&#" + std::wstring(29, L'0') + L"65;"}, {0, L""}}},
        {"&#xD7FF;&#00000000065;&#0;&#010;", {{4, L"\uD7FFA&#0;\n"}, {0, L""}}},
        {"&#0X42;&#0x;&#0xg;", {{4, L"B&#0x;&#0xg;"}, {0, L""}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text.substr(0, 80));
        EXPECT_EQ(Tokens(c.text), c.expected);
    }
}

TEST(MarkupParser, AnEntityHookResolvesNamesBeyondTheBuiltInOnes)
{
    class CNbspParser : public CXTPMarkupParser
    {
    protected:
        WCHAR ResolveEntity(LPCWSTR lpszName, int nLength) override
        {
            if (nLength == 4 && std::wcsncmp(lpszName, L"nbsp", 4) == 0)
                return 0xA0;
            return nLength == 2 && std::wcsncmp(lpszName, L"lt", 2) == 0
                       ? 'X'
                       : CXTPMarkupParser::ResolveEntity(lpszName, nLength);
        }
    } parser;
    const std::string text = "a&nbsp;b&lt;&#65;&nope;";
    parser.SetBuffer(text.data(), text.data() + text.size());
    EXPECT_EQ(Tokens(parser), (std::vector<Token>{{4, L"a\u00A0b<A&nope;"}, {0, L""}}));
}

TEST(MarkupParser, LongTextRunsArriveInPiecesAndLongAttributeValuesWhole)
{
    std::wstring strWord;
    for (int i = 0; i < 3000; ++i)
        strWord += (wchar_t)('a' + i % 26);
    const std::string word(strWord.begin(), strWord.end());
    const std::string text = "<TextBlock Text=\"" + word + "\">" + word + " " + word + "</TextBlock>";
    P parser;
    parser.SetBuffer(text.data(), text.data() + text.size());
    int nRaw = 0;
    EXPECT_EQ(Tokens(parser, 100, &nRaw), (std::vector<Token>{{1, L"TextBlock"},
                                                              {3, L"Text=" + strWord},
                                                              {4, strWord},
                                                              {5, L" "},
                                                              {4, strWord},
                                                              {2, L"TextBlock"},
                                                              {0, L""}}));
    EXPECT_GE(nRaw, 10) << "each 3000-character word in several tokens";

    // Names longer than 127 characters are cut, not refused.
    const std::string name(200, 'n');
    const std::string tag = "<" + name + " " + name + "='v'/>";
    EXPECT_EQ(Tokens(tag), (std::vector<Token>{{1, std::wstring(127, L'n')},
                                               {3, std::wstring(127, L'n') + L"=v"},
                                               {2, std::wstring(127, L'n')},
                                               {0, L""}}));
}

namespace
{

// The tokens of text as the builder reads them: words and the white space between them collapsed
// into one text (a space between two words, none before the first), the white space before and
// after the words marked by a space; the other tokens as they come, with where each ends.
std::vector<std::wstring> ReadAsTheBuilder(const std::string& text, BOOL bJoin, int* pnTokens)
{
    P parser;
    parser.SetBuffer(text.data(), text.data() + text.size());
    parser.SetJoinWords(bJoin);
    std::vector<std::wstring> read;
    std::wstring strText;
    bool bSpace = false;
    *pnTokens = 0;
    for (int nToken = -2; nToken != P::tokenEof && nToken != P::tokenError; ++*pnTokens)
    {
        nToken = parser.GetToken();
        if (nToken == P::tokenSpace)
        {
            bSpace = true;
            continue;
        }
        if (nToken == P::tokenWord)
        {
            if (bSpace && !strText.empty())
                strText += L' ';
            strText += parser.GetValue();
            bSpace = false;
            continue;
        }
        read.push_back(L"text '" + strText + L"'" + (bSpace ? L" then space" : L""));
        strText.clear();
        bSpace = false;
        read.push_back(std::to_wstring(nToken) + L" " +
                       (nToken == P::tokenAttribute ? parser.GetAttributeName() : parser.GetTagName()) + L" at " +
                       std::to_wstring(parser.GetLine()) + L":" + std::to_wstring(parser.GetPosition()));
    }
    return read;
}

} // namespace

TEST(MarkupParser, JoinedWordsReadAsTheBuilderReadsTheWordsApart)
{
    // Each text read with words joined gives the builder what the words apart give, with the other
    // tokens at the same lines and positions, in fewer tokens.
    std::string strLong;
    for (int i = 0; i < 400; ++i)
        strLong += "word" + std::to_string(i) + (i % 3 ? " " : " \r\n\t&lt;");
    for (const std::string& text : std::vector<std::string>{
             "<a> two words </a>",
             "<a>one</a>",
             "<a>\n  Item 5 says &lt;hello&gt; &amp; welcome,\r\n with &#169; and &#x20AC;<b/>x &nope; y&amp;</a>",
             "<a>a&lt; &gt;b &amp;&amp; c\t\td<!-- c -->e  f<![CDATA[g]]>h</a>",
             "<a>trailing at the end  ",
             "<a>x\ry\r\nz\n\nw</a><b/>",
             "<a>" + strLong + "</a>",
             "<a>" + std::string(2000, 'w') + " " + std::string(1500, 'v') + "</a>",
             "<a>\xC3\xA9t\xC3\xA9 \xE2\x82\xAC x</a>",
             "<a>words then an error < </a>",
         })
    {
        SCOPED_TRACE(text.substr(0, 60));
        int nApart = 0, nJoined = 0;
        EXPECT_EQ(ReadAsTheBuilder(text, TRUE, &nJoined), ReadAsTheBuilder(text, FALSE, &nApart));
        EXPECT_LE(nJoined, nApart);
    }
    int nApart = 0, nJoined = 0;
    ReadAsTheBuilder("<a>" + strLong + "</a>", FALSE, &nApart);
    ReadAsTheBuilder("<a>" + strLong + "</a>", TRUE, &nJoined);
    EXPECT_LT(nJoined * 20, nApart);
}

TEST(MarkupParser, ReadsUtf8WholeAndMarksBrokenSequences)
{
    const std::wstring text = L"\u00E9\u20AC\U0001F600";
    for (UINT nCodePage : {(UINT)CP_UTF8, (UINT)CP_ACP})
    {
        EXPECT_EQ(Tokens("<a>" + Utf8(text) + "</a>", nCodePage),
                  (std::vector<Token>{{1, L"a"}, {4, text}, {2, L"a"}, {0, L""}}))
            << nCodePage;
    }
    struct Case
    {
        std::string bytes;
        std::wstring word;
    } cases[] = {
        {"x\xC3", L"x\uFFFD"},                             // a lead byte as the last byte
        {"x\xF0\x9F\x98", L"x\uFFFD"},                     // a four-byte sequence cut short
        {"\xC3(", L"\uFFFD("},                             // the byte that does not continue is read again
        {"\x80\xBF", L"\uFFFD\uFFFD"},                     // continuation bytes out of place
        {"\xC0\xAF", L"\uFFFD\uFFFD"},                     // overlong
        {"\xED\xA0\x80", L"\uFFFD\uFFFD\uFFFD"},           // a surrogate
        {"\xF4\x90\x80\x80", L"\uFFFD\uFFFD\uFFFD\uFFFD"}, // beyond U+10FFFF
        {"\xF8\x88\x80\x80\x80", L"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"\xE2\x82", L"\uFFFD"},
        {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80", L"\U0001F600\U0001F600"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(c.bytes));
        EXPECT_EQ(Tokens(c.bytes, CP_UTF8), (std::vector<Token>{{4, c.word}, {0, L""}}));
    }
    // A zero byte ends the input for good.
    const std::string zero("a\0b", 3);
    EXPECT_EQ(Tokens(zero), (std::vector<Token>{{4, L"a"}, {0, L""}}));
}

TEST(MarkupParser, AnotherCodePageReadsSingleBytesThroughTheConverterAndTheDefaultOemPageHasNoLeadBytes)
{
    // Page 437: 0x82 is é, not a lead byte, since the OEM page is single-byte.
    EXPECT_EQ(Tokens("\xE1\x82z", 437), (std::vector<Token>{{4, L"\u00DF\u00E9z"}, {0, L""}}));
    EXPECT_EQ(Tokens("\xE1\x82z", 1252), (std::vector<Token>{{4, L"\u00E1\u201Az"}, {0, L""}}));
}

TEST(MarkupParser, ADoubleByteSystemReadsLeadBytesWithTheirTrailByte)
{
    plat::SystemSettings settings = plat::GetSystemSettings();
    settings.oemCodePage = 932;
    plat::ChangeSystemSettings(settings);
    plat::RunFrameworkExitHandlers(); // the OEM character size is kept process-wide
    ASSERT_EQ(XTPOEMCodePageMaxCharSize(), 2);

    struct Case
    {
        std::string bytes;
        std::wstring word;
    } cases[] = {
        {"\x82\xA0\x82\xA2", L"\u3042\u3044"},
        {"\xB1z", L"\uFF71z"}, // a single-byte character of the page
        {"x\x82", L"x\uFFFD"}, // a lead byte as the last byte
        {"\x82<", L"\uFFFD"},  // the pair is consumed whole, as the page's reader does
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(c.bytes));
        EXPECT_EQ(Tokens(c.bytes, 932)[0], (Token{4, c.word}));
    }
    // UTF-8 is still read whole when the text says so.
    EXPECT_EQ(Tokens(Utf8(L"\u3042"), CP_UTF8)[0], (Token{4, L"\u3042"}));
}

TEST(MarkupParser, CountsEachCharacterOnceAndEachLineEndOnce)
{
    // (text, then after each token: token, line, column). A character read again after it was put
    // back does not count again; the end of input does not count.
    struct Step
    {
        int nToken, nLine, nColumn;
    };
    struct Case
    {
        std::string text;
        std::vector<Step> steps;
    } cases[] = {
        {"ab\ncd", {{4, 1, 0}, {5, 1, 1}, {4, 1, 2}, {0, 1, 2}}},
        {"<a b=\"1\"/>x", {{1, 0, 4}, {3, 0, 8}, {2, 0, 10}, {4, 0, 11}, {0, 0, 11}}},
        {"<TextBlock/>x", {{1, 0, 11}, {2, 0, 12}, {4, 0, 13}, {0, 0, 13}}},
        {"a\r\nb\rc\n\nd", {{4, 1, 0}, {5, 1, 1}, {4, 2, 0}, {5, 2, 1}, {4, 3, 0}, {5, 4, 1}, {4, 4, 1}, {0, 4, 1}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(c.text));
        P parser;
        parser.SetBuffer(c.text.data(), c.text.data() + c.text.size());
        for (const Step& step : c.steps)
        {
            EXPECT_EQ(parser.GetToken(), step.nToken);
            EXPECT_EQ(parser.GetLine(), step.nLine);
            EXPECT_EQ(parser.GetPosition(), step.nColumn);
        }
    }

    // An error on the third line is on line counter 2, whatever the line ends.
    for (const char* lpszEnd : {"\n", "\r\n", "\r"})
    {
        const std::string text = std::string("<a>") + lpszEnd + "<b>" + lpszEnd + "  <c x/>";
        P parser;
        parser.SetBuffer(text.data(), text.data() + text.size());
        Tokens(parser);
        EXPECT_EQ(std::wstring(parser.GetValue()), kGreaterInsteadOfEquals);
        EXPECT_EQ(parser.GetLine(), 2) << testing::PrintToString(lpszEnd);
        EXPECT_EQ(parser.GetPosition(), 8);
    }
}

TEST(MarkupParser, InputCutAtEveryByteEndsInAnEndOrAnError)
{
    for (const StreamCase& c : kStreams)
    {
        for (size_t n = 0; n <= c.text.size(); ++n)
        {
            // Exactly sized, so the sanitizer sees any read past the end.
            std::unique_ptr<char[]> pCut(new char[n ? n : 1]);
            std::memcpy(pCut.get(), c.text.data(), n);
            P parser;
            parser.SetBuffer(pCut.get(), pCut.get() + n);
            const std::vector<Token> tokens = Tokens(parser, n + 2);
            ASSERT_FALSE(tokens.empty());
            const int nLast = tokens.back().nToken;
            EXPECT_TRUE(nLast == P::tokenEof || nLast == P::tokenError)
                << testing::PrintToString(c.text.substr(0, n)) << " ends in " << nLast;
        }
    }
}

TEST(MarkupParser, HugeInputIsReadWithoutAStackOrABufferOfItsOwn)
{
    // A 10 MB attribute value arrives whole.
    const size_t nSize = 10 * 1024 * 1024;
    std::string text = "<a v=\"";
    text.append(nSize, 'v');
    text += "\"/>";
    P parser;
    parser.SetBuffer(text.data(), text.data() + text.size());
    ASSERT_EQ(parser.GetToken(), P::tokenElementStart);
    ASSERT_EQ(parser.GetToken(), P::tokenAttribute);
    EXPECT_EQ(std::wcslen(parser.GetValue()), nSize);
    EXPECT_EQ(parser.GetToken(), P::tokenElementEnd);
    EXPECT_EQ(parser.GetToken(), P::tokenEof);

    // A 10 MB text run arrives in word tokens that fill the buffer.
    std::string run(nSize, 'w');
    P runParser;
    runParser.SetBuffer(run.data(), run.data() + run.size());
    size_t nTotal = 0, nTokens = 0;
    for (int nToken; (nToken = runParser.GetToken()) == P::tokenWord; ++nTokens)
        nTotal += std::wcslen(runParser.GetValue());
    EXPECT_EQ(nTotal, nSize);
    EXPECT_EQ(nTokens, (nSize + 1022) / 1023);

    // As many nested start tags as a document may hold.
    std::string nested;
    for (int i = 0; i < P::kMaxElements; ++i)
        nested += "<a>";
    P nestedParser;
    nestedParser.SetBuffer(nested.data(), nested.data() + nested.size());
    int nStarts = 0, nToken;
    while ((nToken = nestedParser.GetToken()) == P::tokenElementStart)
        ++nStarts;
    EXPECT_EQ(nStarts, P::kMaxElements);
    EXPECT_EQ(nToken, P::tokenEof);
}

// A document's text and its elements are bounded: what stays within the limits is read whole, the
// first character or start tag beyond them is an error where it stands, and nothing after it is read.
TEST(MarkupParser, TheTextsLengthAndItsElementsAreBounded)
{
    const std::wstring kTooLong =
        L"The text is too long. At most " + std::to_wstring(P::kMaxTextLength) + L" characters can be read";
    const std::wstring kTooMany =
        L"The document has too many elements. At most " + std::to_wstring(P::kMaxElements) + L" can be read";

    // Text: one character beyond the limit, in 8-bit text, in UTF-8 of two bytes a character (the
    // limit counts characters, not bytes) and in wide text, is refused after the limit's last
    // character; what came before it was read.
    const std::string strBeyond = "<a>\n" + std::string(P::kMaxTextLength - 5, 'w') + "</a>";
    const std::string strUtf8 = Utf8(L"<a>\n" + std::wstring(P::kMaxTextLength - 5, L'\u00E9') + L"</a>");
    const std::wstring strWide = L"<a>\n" + std::wstring(P::kMaxTextLength - 5, L'w') + L"</a>";
    for (int nInput = 0; nInput < 3; ++nInput)
    {
        SCOPED_TRACE(nInput);
        P parser;
        if (nInput == 0)
            parser.SetBuffer(strBeyond.data(), strBeyond.data() + strBeyond.size());
        else if (nInput == 1)
            parser.SetBuffer(strUtf8.data(), strUtf8.data() + strUtf8.size());
        else
            parser.SetBuffer(strWide.data(), strWide.data() + strWide.size());
        EXPECT_EQ(parser.GetToken(), P::tokenElementStart);
        EXPECT_EQ(parser.GetToken(), P::tokenSpace);
        size_t nWord = 0;
        int nToken;
        while ((nToken = parser.GetToken()) == P::tokenWord)
            nWord += std::wcslen(parser.GetValue());
        EXPECT_EQ(nWord, P::kMaxTextLength - 5u);
        EXPECT_EQ(nToken, P::tokenError);
        EXPECT_EQ(std::wstring(parser.GetValue()), kTooLong);
        // The limit's last character is the "<" of the end tag, the first of line 2's after its
        // start; the error stays the answer.
        EXPECT_EQ(parser.GetLine(), 1);
        EXPECT_EQ(parser.GetPosition(), P::kMaxTextLength - 4);
        EXPECT_EQ(parser.GetToken(), P::tokenError);
        EXPECT_EQ(std::wstring(parser.GetValue()), kTooLong);
    }

    // Elements: the limit's last start tag is read, the next one is refused after its name, empty
    // elements and property elements counting alike.
    std::string strElements = "<a>";
    for (int i = 1; i < P::kMaxElements; ++i)
        strElements += i % 2 ? "<b/>" : "<a.P></a.P>";
    P atElementLimit;
    const std::string strClosed = strElements + "</a>";
    atElementLimit.SetBuffer(strClosed.data(), strClosed.data() + strClosed.size());
    int nStarts = 0, nToken;
    while ((nToken = atElementLimit.GetToken()) > P::tokenEof)
        nStarts += nToken == P::tokenElementStart;
    EXPECT_EQ(nToken, P::tokenEof);
    EXPECT_EQ(nStarts, P::kMaxElements);

    strElements += "\n  <b/></a>";
    P beyondElements;
    beyondElements.SetBuffer(strElements.data(), strElements.data() + strElements.size());
    while ((nToken = beyondElements.GetToken()) > P::tokenEof)
    {
    }
    EXPECT_EQ(nToken, P::tokenError);
    EXPECT_EQ(std::wstring(beyondElements.GetValue()), kTooMany);
    EXPECT_EQ(beyondElements.GetLine(), 1);
    EXPECT_EQ(beyondElements.GetPosition(), 5);
}

// Text that begins with the UTF-8 byte-order mark is UTF-8, whatever the code page it was to be read
// in, and the mark is no character of it: neither a word nor a position. Elsewhere it is text.
TEST(MarkupParser, AByteOrderMarkAtTheStartIsSkippedAndTheTextReadAsUtf8)
{
    const std::string kMark = "\xEF\xBB\xBF";
    for (UINT nCodePage : {(UINT)CP_ACP, (UINT)CP_UTF8, 1252u, 437u})
    {
        SCOPED_TRACE(nCodePage);
        EXPECT_EQ(Tokens(kMark + "<a>" + Utf8(L"\u00E9\u20AC") + "</a>", nCodePage),
                  (std::vector<Token>{{1, L"a"}, {4, L"\u00E9\u20AC"}, {2, L"a"}, {0, L""}}));
    }
    P parser;
    const std::string strText = kMark + "<a/>";
    parser.SetBuffer(strText.data(), strText.data() + strText.size());
    EXPECT_EQ(parser.GetToken(), P::tokenElementStart);
    EXPECT_EQ(parser.GetPosition(), 3) << "the mark counts for nothing";
    EXPECT_EQ(Tokens("x" + kMark, CP_UTF8), (std::vector<Token>{{4, L"x\uFEFF"}, {0, L""}}));
    // Not the whole mark: a broken sequence, as anywhere else.
    EXPECT_EQ(Tokens(kMark.substr(0, 2) + "<a/>", CP_UTF8),
              (std::vector<Token>{{4, L"\uFFFD"}, {1, L"a"}, {2, L"a"}, {0, L""}}));
}

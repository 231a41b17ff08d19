// The rich-edit text services' readers: the rich-text subset case by case, plain text's line ends,
// and the story's runs.
//
// A story is compared as one string: each run as "<changes>" followed by its text, changes as
// b/i/u/s (set) or !b... (cleared), f:face, h:twips and c:RRGGBB; a paragraph end is written "\r",
// a line break "\v", a tab "\t".
#include "platform/controls/richedit/RichTextStory.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

using plat::richedit::CharChanges;
using plat::richedit::ReadPlainText;
using plat::richedit::ReadRtf;
using plat::richedit::Story;

namespace
{

// Turns the story that a reader produced into one readable string and compares it with the
// expected one. Describe walks the runs, writes what each run changes through Changes and its text
// through Narrow; ReadDescribed puts ReadRtf in front of that for the table of cases. The
// remaining tests call the plain-text reader and the story's own Append, RunAt and Truncate.
std::string Narrow(const std::wstring& w)
{
    std::string out;
    for (wchar_t c : w)
    {
        if (c == Story::kParagraphEnd)
            out += "\\r";
        else if (c == Story::kLineBreak)
            out += "\\v";
        else if (c == L'\t')
            out += "\\t";
        else if (c < 0x80)
            out += char(c);
        else
        {
            char hex[16];
            // At least four digits: é becomes U+00E9 and a code point above 16 bits gets five, as
            // U+1F600 does. That expectation needs a wchar_t wide enough for the whole code point.
            std::snprintf(hex, sizeof hex, "U+%04X", unsigned(c));
            out += hex;
        }
    }
    return out;
}

std::string Changes(const CharChanges& c)
{
    std::string out;
    auto add = [&](const std::string& s) { out += (out.empty() ? "" : ",") + s; };
    // An optional has three states here: unset writes nothing, true writes "b" and false writes
    // "!b". Format left alone and format switched off therefore compare as different.
    auto flag = [&](const std::optional<bool>& v, const char* name)
    {
        if (v)
            add(std::string(*v ? "" : "!") + name);
    };
    flag(c.bold, "b");
    flag(c.italic, "i");
    flag(c.underline, "u");
    flag(c.strikeOut, "s");
    if (c.face)
        add("f:" + Narrow(*c.face));
    if (c.height)
        add("h:" + std::to_string(*c.height));
    if (c.color)
    {
        char rgb[16];
        // A COLORREF keeps red in its lowest byte, so the channels are taken out one by one to
        // print them as RRGGBB.
        std::snprintf(rgb, sizeof rgb, "c:%02X%02X%02X", GetRValue(*c.color), GetGValue(*c.color), GetBValue(*c.color));
        add(rgb);
    }
    return "<" + out + ">";
}

std::string Describe(const Story& story)
{
    std::string out;
    for (size_t r = 0; r < story.runs.size(); ++r)
    {
        // A run stores just its start. It ends where the next one starts, or at the end of the
        // text for the last run.
        size_t end = r + 1 < story.runs.size() ? story.runs[r + 1].start : story.text.size();
        out +=
            Changes(story.runs[r].changes) + Narrow(story.text.substr(story.runs[r].start, end - story.runs[r].start));
    }
    return out;
}

std::string ReadDescribed(const std::string& rtf)
{
    Story story;
    // A failed read needs a text of its own, because a successful read of the header alone
    // describes as an empty string.
    if (!ReadRtf(rtf, story))
        return "(not read)";
    return Describe(story);
}

struct RtfCase
{
    // Becomes part of the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char* name;
    std::string rtf;
    const char* expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of its
// raw bytes.
void PrintTo(const RtfCase& c, std::ostream* os)
{
    *os << c.name;
}

class RtfReading : public ::testing::TestWithParam<RtfCase>
{
};

TEST_P(RtfReading, GivesTheTextAndItsRuns)
{
    EXPECT_EQ(ReadDescribed(GetParam().rtf), GetParam().expected) << GetParam().rtf;
}

const RtfCase kRtfCases[] = {
    {"TextMustBeginWithTheHeader", "{not rtf}", "(not read)"},
    {"EmptyTextIsNotRead", "", "(not read)"},
    {"HeaderAloneReadsNothing", "{\\rtf", ""},
    {"PlainText", "{\\rtf1 Hello, world}", "<>Hello, world"},
    {"GroupsKeepTheFormatAroundThem", "{\\rtf1 a{\\b b{\\i c}d}e}", "<>a<b>b<b,i>c<b>d<>e"},
    {"ZeroSwitchesOff", "{\\rtf1\\b a\\b0 b\\i c\\i0 d\\strike e\\strike0 f}",
     "<b>a<!b>b<!b,i>c<!b,!i>d<!b,!i,s>e<!b,!i,!s>f"},
    {"UnderlineOffTwoWays", "{\\rtf1\\ul a\\ulnone b\\ul c\\ul0 d}", "<u>a<!u>b<u>c<!u>d"},
    {"PlainGoesBackToTheDefault", "{\\rtf1\\b\\i\\fs30 a\\plain b}", "<b,i,h:300>a<>b"},
    {"ParagraphsLinesAndTabs", "{\\rtf1 a\\par b\\line c\\tab d\\pard e}", "<>a\\rb\\vc\\tde"},
    {"BackslashBeforeALineEndEndsAParagraph", "{\\rtf1 a\\\nb\\\r\nc}", "<>a\\rb\\rc"},
    {"RawLineEndsAreIgnored", "{\\rtf1 a\r\nb\nc}", "<>abc"},
    {"ControlCharactersAreDroppedButTabsKept",
     "{\\rtf1 a\x01"
     "b\tc}",
     "<>ab\\tc"},
    {"FontTableInGroups", "{\\rtf1{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\fmodern Courier New;}}\\f1 a\\f0 b\\f9 c}",
     "<f:Courier New>a<f:Arial>bc"},
    {"FontTableWithoutGroups", "{\\rtf1{\\fonttbl\\f0 Arial;\\f1 Times New Roman;}\\f1 x}", "<f:Times New Roman>x"},
    {"FontNamesSkipTheirAlternatives", "{\\rtf1{\\fonttbl{\\f0 Tahoma{\\*\\falt Other};}}\\f0 x}", "<f:Tahoma>x"},
    {"SizesAreHalfPoints", "{\\rtf1\\fs24 a\\fs0 b\\fs9999999 c}", "<h:240>ab<h:32760>c"},
    {"ColourTable", "{\\rtf1{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}\\cf1 a\\cf2 b\\cf0 c\\cf7 d}",
     "<c:FF0000>a<c:0000FF>b<>cd"},
    {"ColourChannelsAreClamped", "{\\rtf1{\\colortbl\\red999\\green-5\\blue16;}\\cf0 a}", "<c:FF0010>a"},
    {"CodePage1252Escapes", "{\\rtf1 caf\\'e9 \\'80\\'8d}", "<>cafU+00E9 U+20ACU+FFFD"},
    {"BrokenEscapeIsIgnored", "{\\rtf1 a\\'zb}", "<>azb"},
    {"UnicodeWithItsFallback", "{\\rtf1 \\u8364?x}", "<>U+20ACx"},
    {"UnicodeFallbackCountFromUc", "{\\rtf1\\uc2\\u8364??x\\uc0\\u8364 y}", "<>U+20ACxU+20ACy"},
    {"UnicodeFallbackMayBeAnEscape", "{\\rtf1 \\u8364\\'80x}", "<>U+20ACx"},
    {"UcHoldsForItsGroup", "{\\rtf1{\\uc2 a}\\u8364?x}", "<>aU+20ACx"},
    {"NegativeUnicodeCountsFrom65536", "{\\rtf1 \\u-3?}", "<>U+FFFD"},
    {"SurrogatePairsAreJoined", "{\\rtf1 \\u-10179?\\u-8704?}", "<>U+1F600"},
    {"LoneSurrogatesAreReplaced", "{\\rtf1 \\u-10179?a\\u-8704?}", "<>U+FFFDaU+FFFD"},
    {"EscapedSpecialCharacters", "{\\rtf1 \\\\ \\{ \\}}", "<>\\ { }"},
    {"UnknownControlWordsAreIgnored", "{\\rtf1\\ansi\\ansicpg1252\\deff0\\lang1033 a\\qc\\~b}", "<>ab"},
    {"StarredAndHiddenDestinationsAreSkipped",
     "{\\rtf1{\\*\\generator x;}{\\stylesheet{\\s0 Normal;}}{\\info{\\title T}}a{\\*\\unknown {nested} b}c}", "<>ac"},
    {"FieldResultIsShownButNotItsInstruction", "{\\rtf1{\\field{\\*\\fldinst HYPERLINK x}{\\fldrslt link}}}", "<>link"},
    {"EscapedBracesInsideSkippedGroupsDoNotCount", "{\\rtf1{\\*\\x \\} \\{ }a}", "<>a"},
    {"TruncatedTextKeepsWhatWasRead", "{\\rtf1 abc{\\b de", "<>abc<b>de"},
    {"TruncatedControlWord", "{\\rtf1 abc\\", "<>abc"},
    {"TextAfterTheLastGroupIsIgnored", "{\\rtf1 a}b}", "<>a"},
    {"EightBitTextIsUtf8", "{\\rtf1 \xC3\xA9t\xC3\xA9}", "<>U+00E9tU+00E9"},
    {"NestingBeyondTheLimitIsSkipped", "{\\rtf1 a" + std::string(300, '{') + "x" + std::string(300, '}') + "b}",
     "<>ab"},
    {"NestingWithinTheLimitIsKept", "{\\rtf1 a" + std::string(100, '{') + "\\b x" + std::string(100, '}') + "b}",
     "<>a<b>x<>b"},
};

INSTANTIATE_TEST_SUITE_P(Cases, RtfReading, ::testing::ValuesIn(kRtfCases),
                         [](const ::testing::TestParamInfo<RtfCase>& info) { return std::string(info.param.name); });

TEST(RtfReading, UnreadTextLeavesTheStoryAsItWas)
{
    Story story = ReadPlainText(L"kept");
    // The header is cut short, so the read fails and must not have cleared the story beforehand.
    EXPECT_FALSE(ReadRtf("{\\rt", story));
    EXPECT_EQ(Describe(story), "<>kept");
}

TEST(PlainTextReading, CrLfCrAndLfEachEndAParagraph)
{
    // CR LF counts as one end, but LF CR as two, which is why d is followed by an empty paragraph.
    EXPECT_EQ(Describe(ReadPlainText(L"a\r\nb\rc\nd\n\re")), "<>a\\rb\\rc\\rd\\r\\re");
    EXPECT_EQ(Describe(ReadPlainText(L"")), "");
    EXPECT_TRUE(ReadPlainText(L"").runs.empty());
}

TEST(Story, RunsMergeAndTruncateWithTheText)
{
    Story story;
    CharChanges bold;
    bold.bold = true;
    story.Append(L"ab", {});
    // Empty text must not open a run, and "e" joins the run of "cd" because its changes are equal.
    // That leaves runs starting at 0, 2 and 5.
    story.Append(L"", bold);
    story.Append(L"cd", bold);
    story.Append(L"e", bold);
    story.Append(L"f", {});
    EXPECT_EQ(Describe(story), "<>ab<b>cde<>f");
    EXPECT_EQ(story.RunAt(0), 0u);
    // Position 4 is the last character of "cde" (2 to 4); 5 is already the start of the third run.
    EXPECT_EQ(story.RunAt(4), 1u);
    EXPECT_EQ(story.RunAt(5), 2u);
    // The cut falls exactly on the third run's start, so that run goes too instead of staying
    // behind empty.
    story.Truncate(5);
    EXPECT_EQ(Describe(story), "<>ab<b>cde");
    story.Truncate(2);
    EXPECT_EQ(Describe(story), "<>ab");
    story.Truncate(0);
    EXPECT_TRUE(story.runs.empty());
}

} // namespace

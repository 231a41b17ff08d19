/*
 * Checks how the resource manager picks a language, converts text and loads strings. The language
 * id selects a row of the table, and that row's code page governs both FromUtf16 and CXTPA2W, so
 * the same text can give other bytes after SetResourcesLangID. Loading a module sets the language
 * from its resources and dropping it returns to English, which is why the string tests expect text
 * in the module's code page. The language stays set between calls, so a test sets it before it
 * converts.
 */
#include <string>

#include "tests/support/toolkit/TestSystem.h"
#include "toolkit/common/system/XTPResourceManager.h"

using namespace tktest;

namespace
{

class ResourceManager : public ToolkitTest
{
protected:
    CXTPResourceManager* rm() { return XTPResourceManager(); }

    std::string Convert(LANGID language, std::u16string text)
    {
        rm()->SetResourcesLangID(language);
        // The length is passed along, so the conversion does not depend on a terminator.
        const CString s = rm()->FromUtf16(reinterpret_cast<const WORD*>(text.data()), (int)text.size());
        return std::string((LPCSTR)s, s.GetLength());
    }
};

TEST_F(ResourceManager, TheLanguageTableHasItsThirtyFourRowsAndFallsBackToEnglish)
{
    int count = 0;
    CXTPResourceManager::GetLanguageTable(&count);
    EXPECT_EQ(count, 34);
    EXPECT_EQ(rm()->GetResourcesLangID(), 0x0409);
    EXPECT_EQ(rm()->GetLanguageInfo()->nCodePage, 0u);

    rm()->SetResourcesLangID(0x0412);
    EXPECT_EQ(rm()->GetLanguageInfo()->nCodePage, 949u);
    EXPECT_STREQ(rm()->GetLanguageInfo()->lpszEncoding, "ks_c_5601");
    EXPECT_EQ(rm()->GetLanguageInfo()->nFontCharSet, 129);
    // The match is on the whole id: 0x0C07 shares its primary language with German, 0x0407, but
    // still gives English, and not the Korean set before.
    rm()->SetResourcesLangID(0x0C07); // not in the table
    EXPECT_EQ(rm()->GetResourcesLangID(), 0x0409);
}

// One characteristic character per code page of the table, and its bytes there.
TEST_F(ResourceManager, TextIsConvertedInTheCodePageOfTheResourceLanguage)
{
    // The same character under 0x0804 and 0x0404 gives D6 D0 and A4 A4, so a conversion that
    // ignored the language would fail here.
    struct Case
    {
        LANGID language;
        std::u16string text;
        std::string bytes;
    } cases[] = {
        {0x0409, u"\u00E9", "\xC3\xA9"},             // 0: the system code page, UTF-8 here
        {0x041E, u"\u0E01", "\xA1"},                 // 874 Thai
        {0x0411, u"\u3042", "\x82\xA0"},             // 932 Japanese
        {0x0804, u"\u4E2D", "\xD6\xD0"},             // 936 Chinese (PRC)
        {0x0412, u"\uAC00", "\xB0\xA1"},             // 949 Korean
        {0x0404, u"\u4E2D", "\xA4\xA4"},             // 950 Chinese (Taiwan)
        {0x0405, u"\u010D", "\xE8"},                 // 1250 Czech
        {0x0419, u"\u0414", "\xC4"},                 // 1251 Russian
        {0x0407, u"\u00E9", "\xE9"},                 // 1252 German
        {0x0408, u"\u03A9", "\xD9"},                 // 1253 Greek
        {0x041F, u"\u011F", "\xF0"},                 // 1254 Turkish
        {0x040D, u"\u05D0", "\xE0"},                 // 1255 Hebrew
        {0x0401, u"\u0639", "\xDA"},                 // 1256 Arabic
        {0x0427, u"\u0117", "\xEB"},                 // 1257 Lithuanian
        {0x0409, u"\U0001F600", "\xF0\x9F\x98\x80"}, // a surrogate pair
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Convert(c.language, c.text), c.bytes) << "language " << std::hex << c.language;
        // And back: the bytes in that code page give the character again.
        if (c.text.size() == 1)
        {
            // CXTPA2W uses the language that Convert has just set, so this must follow it. The
            // surrogate pair is left out, since one of its halves is no character to compare with.
            EXPECT_EQ(std::wstring(CXTPA2W(c.bytes.c_str())), std::wstring(1, (wchar_t)c.text[0]))
                << "language " << std::hex << c.language;
        }
    }

    EXPECT_EQ(Convert(0x0409, u""), "");
}

TEST_F(ResourceManager, AnsiTextBecomesWideInTheResourceCodePage)
{
    rm()->SetResourcesLangID(0x0419);
    // Two letters of one byte each; the two bytes below are a single letter, as 0x0409 converts in
    // UTF-8 here.
    EXPECT_EQ(std::wstring(CXTPA2W("\xC4\xE0")), L"\u0414\u0430");
    rm()->SetResourcesLangID(0x0409);
    EXPECT_EQ(std::wstring(CXTPA2W("\xC3\xA9")), L"\u00E9");
    EXPECT_EQ(std::wstring(CXTPA2W(nullptr)), L"");
}

} // namespace

namespace
{

class ResourceModules : public ResourceManager
{
protected:
    // The marker keeps a failed load apart from a string that is empty.
    CString Load(UINT id)
    {
        CString s;
        return rm()->LoadString(&s, id) ? s : CString("<missing>");
    }
};

TEST_F(ResourceModules, StringsComeFromTheResourceModuleAndFallBackToTheProgram)
{
    ASSERT_TRUE(rm()->SetResourceFile("tkcommon_ru"));
    EXPECT_EQ(rm()->GetResourcesLangID(), 0x0419);
    // Block 1, first string; block 0x235, sixth string; both converted into code page 1251.
    EXPECT_STREQ((LPCSTR)Load(0), "\xCD\xEE\xEB\xFC");
    EXPECT_STREQ((LPCSTR)Load(0x2345), "\xD1\xF2\xF0\xEE\xEA\xE0");
    // 0x2346 lies in the same block 0x235 as the string above, so the fallback is decided for the
    // single string, not for the block.
    EXPECT_STREQ((LPCSTR)Load(0x2346), "Only in the program");
    // String ids are 16-bit: 0x100000 does not wrap round to string 0 of block 1.
    EXPECT_STREQ((LPCSTR)Load(0x100000), "<missing>");
    // Starts as FALSE so that TRUE can only come from LoadStringValue, whose empty result alone
    // does not tell failure.
    BOOL error = FALSE;
    EXPECT_STREQ((LPCSTR)rm()->LoadStringValue(0x7777, &error), "");
    EXPECT_TRUE(error);

    rm()->SetResourceHandle(NULL);
    EXPECT_EQ(rm()->GetResourcesLangID(), 0x0409);
    EXPECT_STREQ((LPCSTR)Load(0x2345), "Program 2345");
}

TEST_F(ResourceModules, LanguageIsTheFirstThatIsNeitherNeutralNorEnglish)
{
    ASSERT_TRUE(rm()->SetResourceFile("tkcommon_he"));
    EXPECT_EQ(rm()->GetResourcesLangID(), 0x040D);
    EXPECT_EQ(rm()->GetLanguageInfo()->nCodePage, 1255u);
    EXPECT_STREQ((LPCSTR)Load(0x2345), "\xF9\xEC\xE5\xED");

    ASSERT_TRUE(rm()->SetResourceFile("tkcommon_en"));
    EXPECT_EQ(rm()->GetResourcesLangID(), 0x0409);
    EXPECT_EQ(rm()->GetLanguageInfo()->nCodePage, 0u);
    EXPECT_FALSE(rm()->SetResourceFile("no_such_module"));
    EXPECT_STREQ((LPCSTR)Load(0x2345), "English 2345") << "a failed load keeps the module";
}

} // namespace

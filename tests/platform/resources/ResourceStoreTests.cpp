/*
 * Checks how resources are found, read, enumerated and turned into strings or icon directories,
 * mostly against the module that FixtureModule() returns. ResourceBytes hands a case the raw bytes
 * of a resource, and Word and Dword pick fields out of them at fixed offsets, so the stored layout
 * itself is under test. The registered program module and the current module are process-wide
 * state, so the cases that set them run inside InFreshProcess. The last two cases build their
 * bytes in memory and need no module.
 */
#include "platform/kernel/WinBase.h"
#include "platform/resources/IconDirectory.h"
#include "platform/resources/ResourceStore.h"
#include "platform/resources/WinRes.h"
#include "tests/support/platform/CaseIsolation.h"
#include "tests/support/platform/ResourceTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace vextest;

namespace
{

TEST(ResourceStore, FileResourcesComeBackByteForByte)
{
    HMODULE m = FixtureModule();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(ResourceBytes(m, "PNG", MAKEINTRESOURCE(1)), FixtureFile("pixels.png"));
    EXPECT_EQ(ResourceBytes(m, "textfile", "notes"), FixtureFile("notes.txt")); // names ignore case
    EXPECT_EQ(ResourceBytes(m, RT_HTML, MAKEINTRESOURCE(1)), FixtureFile("page.htm"));
    // A name made of # and decimal digits means the integer id, so this is the same resource as
    // RT_HTML with id 1.
    EXPECT_EQ(ResourceBytes(m, "#23", "#1"), FixtureFile("page.htm"));
}

TEST(ResourceStore, ToolBarResourceHoldsVersionSizeAndButtonsWithZeroSeparators)
{
    std::vector<uint8_t> bar = ResourceBytes(FixtureModule(), RT_TOOLBAR, MAKEINTRESOURCE(1));
    std::vector<uint16_t> words;
    for (size_t i = 0; i + 1 < bar.size(); i += 2)
        words.push_back(Word(bar, i));
    // Version 1, buttons of 16 by 15, then a count of 3 that includes the separator: 100, 0 and
    // 101.
    EXPECT_EQ(words, (std::vector<uint16_t>{1, 16, 15, 3, 100, 0, 101}));
}

TEST(ResourceStore, PngBitmapBecomesBottomUpDibWithAlpha)
{
    std::vector<uint8_t> dib = ResourceBytes(FixtureModule(), RT_BITMAP, MAKEINTRESOURCE(1));
    // A 40-byte header and 4 x 2 pixels of 4 bytes make 72 bytes; 32-bit rows need no padding.
    ASSERT_EQ(dib.size(), 40u + 4 * 2 * 4);
    EXPECT_EQ(Dword(dib, 0), 40u); // BITMAPINFOHEADER, no file header
    EXPECT_EQ(Dword(dib, 4), 4u);  // width
    EXPECT_EQ(Dword(dib, 8), 2u);  // height > 0: bottom-up
    EXPECT_EQ(Word(dib, 14), 32);  // the image has transparency
    // Takes y from the top and flips it, because the bottom row is stored first: (3,1) is read at
    // 40 + 3 * 4 = 52, (0,0) at 40 + 4 * 4 = 56.
    auto pixel = [&](int x, int y) { return Dword(dib, 40 + size_t((1 - y) * 4 + x) * 4); };
    EXPECT_EQ(pixel(0, 0), 0xFFFF0000u); // red, as BGRA
    EXPECT_EQ(pixel(2, 0), 0xFF0000FFu); // blue
    EXPECT_EQ(pixel(3, 0) >> 24, 0u);    // transparent
    // The colour is stored unmultiplied: 0xC8 is still 200, where premultiplying by alpha 128
    // would leave about 100.
    EXPECT_EQ(pixel(3, 1), 0x80C86432u); // (200, 100, 50) at alpha 128
}

TEST(ResourceStore, PngIconAndCursorBecomeGroupsWithTheirImages)
{
    HMODULE m = FixtureModule();
    std::vector<uint8_t> group = ResourceBytes(m, RT_GROUP_ICON, MAKEINTRESOURCE(1));
    auto dir = plat::ParseIconDirectory(group.data(), group.size());
    ASSERT_TRUE(dir);
    ASSERT_EQ(dir->entries.size(), 1u);
    EXPECT_TRUE(dir->icon);
    EXPECT_EQ(dir->entries[0].width, 4);
    EXPECT_EQ(dir->entries[0].height, 2);
    EXPECT_EQ(dir->entries[0].bitCount, 32);
    HRSRC groupRes = FindResourceA(m, MAKEINTRESOURCE(1), RT_GROUP_ICON);
    auto bits = static_cast<PBYTE>(LockResource(LoadResource(m, groupRes)));
    // The image id comes out of the group, and RT_ICON is then looked up by that id, not by the
    // group's own.
    int id = LookupIconIdFromDirectoryEx(bits, TRUE, 0, 0, LR_DEFAULTCOLOR);
    EXPECT_EQ(id, dir->entries[0].id);
    EXPECT_EQ(LookupIconIdFromDirectoryEx(bits, FALSE, 0, 0, LR_DEFAULTCOLOR), 0); // not a cursor group

    std::vector<uint8_t> image = ResourceBytes(m, RT_ICON, MAKEINTRESOURCE(id));
    ASSERT_EQ(image.size(), dir->entries[0].bytesInRes);
    EXPECT_EQ(Dword(image, 8), 4u); // height of colour and mask together
    // AND mask, bottom-up rows of 4 bytes: only the fully transparent top-right pixel is set.
    EXPECT_EQ(image[40 + 32 + 4], 0x10);
    // The mask follows 40 bytes of header and 32 of colour, so the bottom row is at 72 and the top
    // row at 76. The highest bit is x = 0, which makes 0x10 x = 3. The pixel at (3,1) has alpha
    // 128 and leaves its bit clear: partly transparent does not count as masked out.
    EXPECT_EQ(image[40 + 32], 0x00);

    std::vector<uint8_t> cursorGroup = ResourceBytes(m, RT_GROUP_CURSOR, MAKEINTRESOURCE(1));
    auto cursorDir = plat::ParseIconDirectory(cursorGroup.data(), cursorGroup.size());
    ASSERT_TRUE(cursorDir);
    EXPECT_FALSE(cursorDir->icon);
    std::vector<uint8_t> cursor = ResourceBytes(m, RT_CURSOR, MAKEINTRESOURCE(cursorDir->entries[0].id));
    // Cursor data starts with two words for the hot spot, ahead of the bitmap header; icon data
    // has no such prefix.
    EXPECT_EQ(Word(cursor, 0), 2); // the hot spot from the PNG's "Hotspot" text
    EXPECT_EQ(Word(cursor, 2), 1);
}

TEST(ResourceStore, LanguageFallsBackFromExactToPrimaryToNeutralToAny)
{
    HMODULE m = FixtureModule();
    auto language = [&](WORD wanted)
    {
        HRSRC r = FindResourceExA(m, RT_STRING, MAKEINTRESOURCE(2), wanted);
        return r ? SizeofResource(m, r) : 0u;
    };
    // The two versions of block 2 differ in size, so the size tells which language was found.
    // Sixteen length words take 32 bytes, leaving 19 UTF-16 units of German text and 41 of
    // English.
    const DWORD germanSize = 70, englishSize = 114;
    EXPECT_EQ(language(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN)), germanSize);
    EXPECT_EQ(language(MAKELANGID(LANG_GERMAN, 2)), germanSize);               // same primary language
    EXPECT_EQ(language(MAKELANGID(LANG_FRENCH, SUBLANG_FRENCH)), englishSize); // the user's default
    EXPECT_EQ(language(MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL)), englishSize);
    // The fallback chooses among the languages of an existing name; block 3 is not in the module
    // in any language.
    EXPECT_EQ(FindResourceExA(m, RT_STRING, MAKEINTRESOURCE(3), 0), nullptr);
}

// An id arrives as a pointer whose value is the number itself, so it must be tested before the
// pointer is read as text. Id 5 becomes "#5".
std::string NameText(LPCSTR n)
{
    return IS_INTRESOURCE(n) ? "#" + std::to_string(uintptr_t(n)) : std::string(n);
}

// The last argument carries the address of the caller's vector, whose element type must match the
// cast here. Returning TRUE asks for the next entry.
BOOL CALLBACK CollectType(HMODULE, LPSTR type, LONG_PTR out)
{
    reinterpret_cast<std::vector<std::string>*>(out)->push_back(NameText(type));
    return TRUE;
}

BOOL CALLBACK CollectName(HMODULE, LPCSTR, LPSTR name, LONG_PTR out)
{
    reinterpret_cast<std::vector<std::string>*>(out)->push_back(NameText(name));
    return TRUE;
}

BOOL CALLBACK CollectLanguage(HMODULE, LPCSTR, LPCSTR, WORD language, LONG_PTR out)
{
    reinterpret_cast<std::vector<WORD>*>(out)->push_back(language);
    return TRUE;
}

// Returning FALSE ends the enumeration, so the counter shows whether a further call was made.
BOOL CALLBACK StopAtFirst(HMODULE, LPSTR, LONG_PTR calls)
{
    ++*reinterpret_cast<int*>(calls);
    return FALSE;
}

TEST(ResourceStore, EnumeratesTypesNamesAndLanguagesInOrder)
{
    HMODULE m = FixtureModule();
    std::vector<std::string> types, names;
    EXPECT_TRUE(EnumResourceTypesA(m, CollectType, LONG_PTR(&types)));
    // Named types come first in upper case, then ids by number: as text, "#12" would come before
    // "#2".
    EXPECT_EQ(types, (std::vector<std::string>{"PNG", "TEXTFILE", "#1", "#2", "#3", "#4", "#5", "#6", "#9", "#12",
                                               "#14", "#23", "#241"}));
    EXPECT_TRUE(EnumResourceNamesA(m, RT_STRING, CollectName, LONG_PTR(&names)));
    // These are block numbers, id / 16 + 1: strings 0 to 15 are in block 1, 16 to 31 in block 2,
    // and string 100 is in block 7.
    EXPECT_EQ(names, (std::vector<std::string>{"#1", "#2", "#7"}));
    std::vector<WORD> languages;
    EXPECT_TRUE(EnumResourceLanguagesA(m, RT_STRING, MAKEINTRESOURCE(2), CollectLanguage, LONG_PTR(&languages)));
    EXPECT_EQ(languages, (std::vector<WORD>{0x0407, 0x0409}));
    int calls = 0;
    EXPECT_FALSE(EnumResourceTypesA(m, StopAtFirst, LONG_PTR(&calls)));
    EXPECT_EQ(calls, 1);
}

TEST(ResourceStore, LoadStringFindsStringsAcrossBlockBoundaries)
{
    HMODULE m = FixtureModule();
    char buf[64];
    struct Case
    {
        // Ids 15 and 16 are the last slot of block 1 and the first of block 2. Id 14 is an empty
        // slot in a block that exists, while 5000 belongs to block 313, which does not; both must
        // give an empty string.
        UINT id;
        const char* text;
    } cases[] = {{0, "zero"},
                 {15, "last of block one"},
                 {16, "first of block two"},
                 {17, "Open the file\nOpen"},
                 {31, "größe"},
                 {14, ""},
                 {5000, ""}};
    for (const Case& c : cases)
    {
        // The filler makes a missing terminator visible: an empty result must still write a zero
        // into buf[0].
        std::memset(buf, 'x', sizeof buf);
        EXPECT_EQ(LoadStringA(m, c.id, buf, sizeof buf), int(std::strlen(c.text))) << c.id;
        EXPECT_STREQ(buf, c.text) << c.id;
    }
}

TEST(ResourceStore, LoadStringCutsAndTerminatesWhenTheBufferIsSmall)
{
    HMODULE m = FixtureModule();
    char buf[8];
    EXPECT_EQ(LoadStringA(m, 100, buf, 8), 7);
    EXPECT_STREQ(buf, "A strin");
    // A cut never splits a character: "größe" is 7 bytes of UTF-8, "grö" 4.
    char small[4];
    // One of the 4 bytes is for the terminator. The letters g and r and the two-byte ö would need
    // 4 bytes where 3 are left, so the copy stops at 2.
    EXPECT_EQ(LoadStringA(m, 31, small, 4), 2);
    EXPECT_STREQ(small, "gr");
    EXPECT_EQ(LoadStringA(m, 100, buf, 0), 0);

    wchar_t wide[4];
    // The wide call counts UTF-16 units, and ö is a single unit, so three characters and the
    // terminator fit.
    EXPECT_EQ(LoadStringW(m, 31, wide, 4), 3);
    EXPECT_EQ(std::wstring(wide), L"grö");
}

TEST(ResourceStore, LoadStringWWithNoBufferSizeHandsOutAReadOnlyPointer)
{
    const wchar_t* text = nullptr;
    // With a size of 0 the buffer argument is really the address of a pointer to be filled in,
    // hence the cast.
    int length = LoadStringW(FixtureModule(), 17, reinterpret_cast<LPWSTR>(&text), 0);
    ASSERT_EQ(length, 18);
    // The string is built from the returned length, as nothing here promises a terminator after
    // the text.
    EXPECT_EQ(std::wstring(text, length), L"Open the file\nOpen");
    const wchar_t* again = nullptr;
    LoadStringW(FixtureModule(), 17, reinterpret_cast<LPWSTR>(&again), 0);
    EXPECT_EQ(again, text); // the same storage every time
}

// The program's module is registered once for the process: each case that registers its own runs as
// the program starts.
TEST(ResourceStore, NullModuleIsTheProgramAndResourceOnlyModulesOpenByName)
{
    vextest::InFreshProcess(
        []
        {
            // This has to run before the registration below, which cannot be undone within the
            // process.
            EXPECT_EQ(FindResourceA(nullptr, MAKEINTRESOURCE(1), "PNG"), nullptr); // no program module yet
            // Static storage keeps the bytes and the table valid after this block, whether or not
            // registration copies them.
            static const BYTE data[] = {1, 2, 3};
            static const plat::ResourceEntry entries[] = {
                {plat::ResourceName(10u), plat::ResourceName(5u), 0x0409, data, 3}};
            HMODULE program = plat::RegisterResourceModule("program", true, entries, 1);
            EXPECT_EQ(plat::ProgramResourceModule(), program);
            HRSRC r = FindResourceA(nullptr, MAKEINTRESOURCE(5), RT_RCDATA);
            ASSERT_NE(r, nullptr);
            EXPECT_EQ(SizeofResource(nullptr, r), 3u);
            // A resource handle is valid just with the module it was found in; with another one
            // the size is 0 and the load gives null.
            EXPECT_EQ(SizeofResource(FixtureModule(), r), 0u); // a resource of another module
            EXPECT_EQ(LoadResource(FixtureModule(), r), nullptr);

            EXPECT_EQ(GetModuleHandle(nullptr), program);
            EXPECT_EQ(plat::FindResourceModule("FIXTURE"), FixtureModule());
            EXPECT_EQ(LoadLibrary("fixture"), FixtureModule()); // the module table knows it as resource-only
            EXPECT_EQ(GetProcAddress(FixtureModule(), "anything"), nullptr);
            EXPECT_EQ(plat::FindResourceModule("program"), nullptr); // the program is not a resource-only module
            EXPECT_EQ(plat::FindResourceModule("missing"), nullptr);
            // Registering a name that is already taken returns the existing module instead of a
            // second one.
            EXPECT_EQ(plat::RegisterResourceModule("fixture", false, entries, 1), FixtureModule());
        });
}

// The program's module is registered once for the process: each case that registers its own runs as
// the program starts.
TEST(ResourceStore, ResourceHandleSearchStartsAtTheCurrentModuleThenTheProgram)
{
    vextest::InFreshProcess(
        []
        {
            static const BYTE data[] = {7};
            static const plat::ResourceEntry entries[] = {
                {plat::ResourceName(10u), plat::ResourceName(1u), 0, data, 1}};
            HMODULE program = plat::RegisterResourceModule("program", true, entries, 1);
            EXPECT_EQ(plat::CurrentResourceModule(), program);
            // RT_RCDATA 1 is only in the program; PNG 1 only in the fixture.
            EXPECT_EQ(plat::FindModuleWithResource(MAKEINTRESOURCE(1), RT_RCDATA), program);
            // The program is current and has no PNG, so the search goes on to the resource-only
            // module.
            EXPECT_EQ(plat::FindModuleWithResource(MAKEINTRESOURCE(1), "PNG"), FixtureModule());
            EXPECT_EQ(plat::FindModuleWithResource(MAKEINTRESOURCE(9), "PNG"), nullptr);
            plat::SetCurrentResourceModule(FixtureModule());
            EXPECT_EQ(plat::CurrentResourceModule(), FixtureModule());
            // The fixture is current now but has no such RT_RCDATA, so the search falls through to
            // the program.
            EXPECT_EQ(plat::FindModuleWithResource(MAKEINTRESOURCE(1), RT_RCDATA), program);
            EXPECT_EQ(plat::FindModuleWithResource(MAKEINTRESOURCE(1), RT_MENU), FixtureModule());
        });
}

TEST(ResourceStore, CutStringBlocksKeepTheStringsTheyHoldInFull)
{
    // "ab" then a string that claims 5 units but holds 1.
    const uint8_t block[] = {2, 0, 'a', 0, 'b', 0, 5, 0, 'c', 0};
    // The first string takes 6 of the 10 bytes. The next count asks for 10 bytes of text where 2
    // are left, so that slot stays empty, and the result is still filled up to 16 slots.
    std::vector<std::wstring> strings = plat::ParseStringBlock(block, sizeof block);
    ASSERT_EQ(strings.size(), 16u);
    EXPECT_EQ(strings[0], L"ab");
    EXPECT_EQ(strings[1], L"");
}

TEST(ResourceStore, LookupIconIdFromDirectoryPicksTheBestSize)
{
    std::vector<uint8_t> dir(6 + 3 * 14);
    WORD head[3] = {0, 1, 3};
    std::memcpy(dir.data(), head, 6);
    int sizes[3] = {16, 32, 48};
    for (int i = 0; i < 3; ++i)
    {
        // Ids run from 1 in the order of sizes, so a result of 2 means the 32-pixel image. An
        // entry takes 14 bytes, after a 6-byte header.
        GRPICONDIRENTRY e{BYTE(sizes[i]), BYTE(sizes[i]), 0, 0, 1, 32, 100, WORD(i + 1)};
        std::memcpy(dir.data() + 6 + i * 14, &e, 14);
    }
    EXPECT_EQ(LookupIconIdFromDirectoryEx(dir.data(), TRUE, 32, 32, 0), 2);
    EXPECT_EQ(LookupIconIdFromDirectoryEx(dir.data(), TRUE, 16, 16, 0), 1);
    // 20 is 4 away from 16 but 12 away from 32, so the smaller image wins even though it must be
    // enlarged.
    EXPECT_EQ(LookupIconIdFromDirectoryEx(dir.data(), TRUE, 20, 20, 0), 1);
    EXPECT_EQ(LookupIconIdFromDirectoryEx(dir.data(), TRUE, 40, 40, 0), 3); // equally far: the larger
    EXPECT_EQ(LookupIconIdFromDirectory(dir.data(), TRUE), 2);
    EXPECT_EQ(LookupIconIdFromDirectoryEx(dir.data(), FALSE, 32, 32, 0), 0); // not a cursor directory
}

} // namespace

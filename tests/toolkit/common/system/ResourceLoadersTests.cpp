/*
 * Runs the resource manager's loaders against prepared modules and judges from what comes back
 * whether it was taken from the module, from the program or not at all. Kinds() wraps one loader
 * per resource type into a probe, and ExpectOrigins() runs the probes over ids held by both, by
 * the program only and by neither. The module and language are state of the manager, so a test
 * sets them before it loads. Other tests feed it unreadable resources or check menu text, icon
 * sizes, message box flags and cursors.
 */
#include <functional>
#include <iterator>

#include "tests/toolkit/common/TestResources.h"
#include "tests/support/toolkit/TestSystem.h"
#include "platform/framework/gdi/Menu.h"
#include "platform/framework/controlbars/ToolBar.h"
#include "platform/resources/ResourceStore.h"
#include "platform/win/UserInteraction.h"
#include "toolkit/common/system/XTPResourceManager.h"

using namespace tktest;

namespace
{

// The module's images are green, the program's red.
const COLORREF kModuleColor = RGB(0, 160, 0), kProgramColor = RGB(200, 0, 0);

// Nowhere means that the loader reported failure; Elsewhere that it loaded something with neither
// the module's nor the program's mark.
enum class From
{
    Module,
    Program,
    Nowhere,
    Elsewhere
};

std::ostream& operator<<(std::ostream& os, From from)
{
    const char* names[] = {"the module", "the program", "nowhere", "elsewhere"};
    return os << names[(int)from];
}

From ByColor(COLORREF color)
{
    return color == kModuleColor ? From::Module : color == kProgramColor ? From::Program : From::Elsewhere;
}

COLORREF IconColor(HICON hIcon)
{
    // The background matches neither test colour, so an icon that paints nothing at (4,4) is
    // reported as Elsewhere.
    MemoryDC mem(8, 8, RGB(1, 2, 3));
    ::DrawIconEx(mem.hdc(), 0, 0, hIcon, 8, 8, 0, NULL, DI_NORMAL);
    return mem.Pixel(4, 4);
}

// Gives the address of the raw resource data in hModule, or null if it has none. The dialog probe
// compares addresses, so it needs no knowledge of the template's content.
const void* ResourceData(HMODULE hModule, UINT nID, LPCSTR type)
{
    HRSRC hRes = ::FindResourceA(hModule, MAKEINTRESOURCE(nID), type);
    return hRes ? ::LockResource(::LoadResource(hModule, hRes)) : nullptr;
}

class ResourceLoaders : public ToolkitTest
{
protected:
    CXTPResourceManager* rm() { return XTPResourceManager(); }

    // Where each loader found resource nID, told apart by what it holds.
    struct Kind
    {
        const char* name;
        std::function<From(UINT)> load;
    };
    // The probes capture this, so they must not outlive the fixture. Each returns Nowhere if its
    // loader fails and otherwise tells the origin by a mark in the loaded content or by its
    // address.
    std::vector<Kind> Kinds()
    {
        return {
            {"menu",
             [this](UINT nID)
             {
                 CMenu menu;
                 if (!rm()->LoadMenu(&menu, nID))
                     return From::Nowhere;
                 CString text;
                 rm()->GetMenuString(&menu, 0, text, MF_BYPOSITION);
                 // "&File" or "&Program" in the program; in the module "&Файл" in code page 1251.
                 return text == "&\xD4\xE0\xE9\xEB"               ? From::Module
                        : (text == "&File" || text == "&Program") ? From::Program
                                                                  : From::Elsewhere;
             }},
            {"bitmap",
             [this](UINT nID)
             {
                 CBitmap bitmap;
                 if (!rm()->LoadBitmap(&bitmap, nID))
                     return From::Nowhere;
                 HDC hdc = ::CreateCompatibleDC(NULL);
                 // The previous object is selected back before the DC is deleted, so that the
                 // bitmap is free when CBitmap's destructor deletes it.
                 HGDIOBJ hOld = ::SelectObject(hdc, bitmap.GetSafeHandle());
                 const COLORREF color = ::GetPixel(hdc, 4, 4);
                 ::SelectObject(hdc, hOld);
                 ::DeleteDC(hdc);
                 return ByColor(color);
             }},
            {"icon",
             [this](UINT nID)
             {
                 HICON hIcon = rm()->LoadIconById(nID, 16, 16);
                 if (!hIcon)
                     return From::Nowhere;
                 const From from = ByColor(IconColor(hIcon));
                 ::DestroyIcon(hIcon);
                 return from;
             }},
            {"cursor",
             [this](UINT nID)
             {
                 HCURSOR hCursor = rm()->LoadCursor(nID);
                 // Not destroyed, unlike the icon: Win32 shares the handles of LoadCursor, and the
                 // last test here gets the same one from ::LoadCursorA.
                 return hCursor ? ByColor(IconColor(hCursor)) : From::Nowhere;
             }},
            {"tool bar",
             [this](UINT nID)
             {
                 CToolBar bar;
                 if (!rm()->LoadToolBar(&bar, nID))
                     return From::Nowhere;
                 const UINT nButton = bar.GetItemID(0);
                 return nButton == ID_TEST_MODULE_BUTTON    ? From::Module
                        : nButton == ID_TEST_PROGRAM_BUTTON ? From::Program
                                                            : From::Elsewhere;
             }},
            {"dialog",
             [this](UINT nID)
             {
                 const void* pTemplate = rm()->LoadDialogTemplate(nID);
                 if (!pTemplate)
                     return From::Nowhere;
                 if (pTemplate == ResourceData(::GetModuleHandleA(NULL), nID, RT_DIALOG))
                     return From::Program;
                 HMODULE hModule = rm()->GetResourceHandle();
                 // A null handle must not reach FindResource, which would then search the program
                 // itself.
                 return hModule && pTemplate == ResourceData(hModule, nID, RT_DIALOG) ? From::Module : From::Elsewhere;
             }},
            {"HTML",
             [this](UINT nID)
             {
                 CString html;
                 if (!rm()->LoadHTML(&html, nID))
                     return From::Nowhere;
                 return html == "<p>module</p>"    ? From::Module
                        : html == "<p>program</p>" ? From::Program
                                                   : From::Elsewhere;
             }},
        };
    }

    void ExpectOrigins(From both, From programOnly)
    {
        // Taken before any loader runs and compared after each kind, so a loader that leaves the
        // handle switched is named in the failure.
        const HINSTANCE hProgram = AfxGetResourceHandle();
        for (const Kind& kind : Kinds())
        {
            EXPECT_EQ(kind.load(IDR_TEST_BOTH), both) << kind.name;
            EXPECT_EQ(kind.load(IDR_TEST_PROGRAM_ONLY), programOnly) << kind.name;
            EXPECT_EQ(kind.load(IDR_TEST_NOWHERE), From::Nowhere) << kind.name;
            EXPECT_EQ(AfxGetResourceHandle(), hProgram) << kind.name << ": the resource handle is restored";
        }
    }
};

TEST_F(ResourceLoaders, EachLoaderTakesTheModulesResourceElseTheProgramsElseNothing)
{
    ASSERT_TRUE(rm()->SetResourceFile("tkcommon_ru"));
    ExpectOrigins(From::Module, From::Program);

    rm()->SetResourceHandle(NULL);
    ExpectOrigins(From::Program, From::Program);
}

// A module whose resources cannot be read: each is taken from the program instead.
const BYTE kGarbage[] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
// The fields are version, button width, button height, item count and the ids. The rest is well
// formed, so the version is what makes the loader refuse it.
const WORD kToolBarVersion2[] = {2, 8, 8, 1, ID_TEST_MODULE_BUTTON};
// A string block holds 16 strings, each led by its length in characters. String id n is number n %
// 16 of block n / 16 + 1, so id 0 is the first of block 1.
const WORD kStringTooLong[] = {50, 'x', 'y'};     // block 1: string 0 claims 50 characters
// Id 0x2345 is string 5 of this block, since 0x2345 / 16 + 1 = 0x235. Reaching it means stepping
// over the empty strings 0 and 1 and then string 2, whose 1000 characters pass the end.
const WORD kSkipPastTheEnd[] = {0, 0, 1000, 'x'}; // block 0x235: string 2 runs past the block
// The columns are resource type, id, language, data and size. The types are the Win32 numbers: 2
// bitmap, 4 menu, 6 string, 12 group cursor, 14 group icon, 23 HTML, 241 tool bar. Dialogs (5)
// have no entry, so the dialog probe falls back because the template is absent, not because it is
// unreadable.
const plat::ResourceEntry kBroken[] = {
    {2u, IDR_TEST_BOTH, 0x0419, kGarbage, sizeof(kGarbage)},
    {4u, IDR_TEST_BOTH, 0x0419, kGarbage, sizeof(kGarbage)},
    {6u, 1u, 0x0419, reinterpret_cast<const BYTE*>(kStringTooLong), sizeof(kStringTooLong)},
    {6u, 0x235u, 0x0419, reinterpret_cast<const BYTE*>(kSkipPastTheEnd), sizeof(kSkipPastTheEnd)},
    {6u, 0x236u, 0x0419, kGarbage, 3},
    {12u, IDR_TEST_BOTH, 0x0419, kGarbage, sizeof(kGarbage)},
    {14u, IDR_TEST_BOTH, 0x0419, kGarbage, sizeof(kGarbage)},
    {23u, IDR_TEST_BOTH, 0x0419, nullptr, 0},
    {241u, IDR_TEST_BOTH, 0x0419, reinterpret_cast<const BYTE*>(kToolBarVersion2), sizeof(kToolBarVersion2)},
};

HMODULE BrokenModule()
{
    return plat::RegisterResourceModule("tkcommon_broken", false, kBroken, std::size(kBroken));
}

TEST_F(ResourceLoaders, WhatTheModuleCannotLoadComesFromTheProgram)
{
    rm()->SetResourceHandle(BrokenModule());
    // The language comes from the entries, not from their contents, so it is found although the
    // data cannot be read.
    ASSERT_EQ(rm()->GetResourcesLangID(), 0x0419);
    for (const Kind& kind : Kinds())
        EXPECT_EQ(kind.load(IDR_TEST_BOTH), From::Program) << kind.name;
    CString text;
    EXPECT_TRUE(rm()->LoadString(&text, 0));
    EXPECT_STREQ((LPCSTR)text, "Program zero");
    EXPECT_TRUE(rm()->LoadString(&text, 0x2345));
    EXPECT_STREQ((LPCSTR)text, "Program 2345");
    EXPECT_FALSE(rm()->LoadString(&text, 0x2350)) << "an odd-sized block, and nothing in the program";
    // This call looks in the given module only: it fails where LoadIconById, with the same id,
    // falls back to the program.
    EXPECT_EQ(rm()->CreateIconFromResource(BrokenModule(), MAKEINTRESOURCE(IDR_TEST_BOTH), 16, 16), (HICON)NULL);
}

TEST_F(ResourceLoaders, MenuTextComesInTheCodePageOfTheResourceLanguage)
{
    ASSERT_TRUE(rm()->SetResourceFile("tkcommon_ru"));
    CMenu menu;
    ASSERT_TRUE(rm()->LoadMenu(&menu, IDR_TEST_BOTH));
    CString text;
    // "&Открыть": eight characters in code page 1251, fifteen bytes in the system's.
    EXPECT_EQ(rm()->GetMenuString(&menu, ID_TEST_OPEN, text, MF_BYCOMMAND), 8);
    EXPECT_STREQ((LPCSTR)text, "&\xCE\xF2\xEA\xF0\xFB\xF2\xFC");
    // Only the conversion changes; the loaded menu stays. The ampersand is one byte and the seven
    // Cyrillic letters take two each in UTF-8: 1 + 7 * 2 = 15.
    rm()->SetResourcesLangID(0x0409);
    EXPECT_EQ(rm()->GetMenuString(&menu, ID_TEST_OPEN, text, MF_BYCOMMAND), 15);
    EXPECT_STREQ((LPCSTR)text, "&Открыть");

    // A missing item gives length 0 and also clears the text left by the previous call.
    EXPECT_EQ(rm()->GetMenuString(&menu, 4242, text, MF_BYCOMMAND), 0);
    EXPECT_STREQ((LPCSTR)text, "");
    EXPECT_EQ(rm()->GetMenuString(nullptr, ID_TEST_OPEN, text, MF_BYCOMMAND), 0);

    // A menu object that already holds a menu keeps it.
    const HMENU hHeld = menu.GetSafeHmenu();
    EXPECT_FALSE(rm()->LoadMenu(&menu, IDR_TEST_PROGRAM_ONLY));
    EXPECT_EQ(menu.GetSafeHmenu(), hHeld);
}

TEST_F(ResourceLoaders, IconsAreMadeAtTheSizeAsked)
{
    ASSERT_TRUE(rm()->SetResourceFile("tkcommon_ru"));
    HMODULE hModule = rm()->GetResourceHandle();
    for (int size : {16, 32})
    {
        HICON hIcon = rm()->CreateIconFromResource(hModule, MAKEINTRESOURCE(IDR_TEST_BOTH), size, size);
        ASSERT_NE(hIcon, (HICON)NULL);
        ICONINFO info = {};
        // GetIconInfo creates copies of both bitmaps, which the caller has to delete besides the
        // icon.
        ASSERT_TRUE(::GetIconInfo(hIcon, &info));
        BITMAP bm = {};
        ::GetObject(info.hbmColor, sizeof(bm), &bm);
        EXPECT_EQ(bm.bmWidth, size);
        EXPECT_EQ(bm.bmHeight, size);
        EXPECT_EQ(IconColor(hIcon), kModuleColor);
        ::DeleteObject(info.hbmColor);
        ::DeleteObject(info.hbmMask);
        ::DestroyIcon(hIcon);
    }
    EXPECT_EQ(rm()->CreateIconFromResource(hModule, MAKEINTRESOURCE(IDR_TEST_PROGRAM_ONLY), 16, 16), (HICON)NULL);

    HICON hByName = rm()->LoadIcon(MAKEINTRESOURCE(IDR_TEST_PROGRAM_ONLY), 24, 24);
    ASSERT_NE(hByName, (HICON)NULL);
    EXPECT_EQ(IconColor(hByName), kProgramColor);
    ::DestroyIcon(hByName);
}

TEST_F(ResourceLoaders, MessageBoxesReadRightToLeftForHebrewAndArabic)
{
    for (LANGID language : {0x040D, 0x0401, 0x0409})
    {
        rm()->SetResourcesLangID(language);
        // Queued before the box is shown, so that ShowMessageBox returns without a user.
        plat::interaction::PushMessageBoxAnswer(IDOK);
        EXPECT_EQ(rm()->ShowMessageBox("Text", MB_OKCANCEL), IDOK);
        ASSERT_FALSE(plat::interaction::Records().empty());
        const UINT type = plat::interaction::Records().back().flags;
        EXPECT_EQ((type & MB_RTLREADING) != 0, language != 0x0409) << std::hex << language;
        // The reading flag is added to the caller's flags and does not replace them.
        EXPECT_EQ(type & MB_OKCANCEL, (UINT)MB_OKCANCEL);
    }
}

TEST_F(ResourceLoaders, CursorsComeFromTheProgramWhenTheModuleLacksThem)
{
    ASSERT_TRUE(rm()->SetResourceFile("tkcommon_ru"));
    EXPECT_EQ(rm()->LoadCursor(9308), ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCE(9308)));
    EXPECT_NE(rm()->LoadCursor(9308), (HCURSOR)NULL);
    EXPECT_EQ(rm()->LoadCursor(4242), (HCURSOR)NULL);
    EXPECT_EQ(AfxGetResourceHandle(), ::GetModuleHandleA(NULL)) << "the resource handle is restored";
}

} // namespace

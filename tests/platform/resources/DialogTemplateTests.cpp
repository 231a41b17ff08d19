/*
 * Parses two dialog resources of the fixture module, number 10 in the plain form and number 11 in
 * the extended form, and compares headers and controls with what their scripts should produce. The
 * same bytes are then cut short, given a false item count, and written back from the parsed form
 * to be compared with the original. The tests share no state: they fetch their own copy of the
 * resource, so one can alter the bytes without touching another.
 */
#include "platform/controls/ControlDefs.h"
#include "platform/resources/DialogTemplate.h"
#include "platform/resources/WinRes.h"
#include "platform/win/WinUserDefs.h"
#include "tests/support/platform/ResourceTestSupport.h"

#include <gtest/gtest.h>

#include <strings.h>

#include <algorithm>

#include <vector>

using namespace vextest;

namespace
{

std::vector<uint8_t> Dialog(HMODULE module, int id)
{
    return ResourceBytes(module, RT_DIALOG, MAKEINTRESOURCE(id));
}

// What a control statement became: its class (atom or name), id, place and the style bits that
// distinguish the statement.
struct Control
{
    // Compared only when className is null; rows with a named class put 0 here.
    WORD atom;
    const char* className;
    DWORD id;
    SHORT x, y, cx, cy;
    // Only the bits set here are compared, so style must not hold a bit outside this mask or the
    // row can never match.
    DWORD styleMask;
    DWORD style;
    // Null skips the title check, while an empty string demands an empty title.
    const char* title;
};

// Compares by index, so the rows must stand in the order of the statements in the template. The
// size check comes first because the loop indexes both lists up to the expected count.
void ExpectControls(const plat::DialogTemplate& t, const std::vector<Control>& expected)
{
    ASSERT_EQ(t.items.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        const plat::DialogItemTemplate& item = t.items[i];
        const Control& c = expected[i];
        // Adds the index of the control to any failure below, which would otherwise not show which
        // row was wrong.
        SCOPED_TRACE("control " + std::to_string(i));
        if (c.className)
        {
            EXPECT_FALSE(item.windowClass.isOrdinal);
            EXPECT_EQ(strcasecmp(item.windowClass.text.c_str(), c.className), 0) << item.windowClass.text;
        }
        else
        {
            EXPECT_TRUE(item.windowClass.isOrdinal);
            EXPECT_EQ(item.windowClass.ordinal, c.atom);
        }
        EXPECT_EQ(item.id, c.id);
        EXPECT_EQ(item.x, c.x);
        EXPECT_EQ(item.y, c.y);
        EXPECT_EQ(item.cx, c.cx);
        EXPECT_EQ(item.cy, c.cy);
        EXPECT_EQ(item.style & c.styleMask, c.style);
        if (c.title)
        {
            EXPECT_EQ(item.title.text, c.title);
        }
    }
}

TEST(DialogTemplate, PlainTemplateKeepsEveryShorthandStatement)
{
    std::vector<uint8_t> bytes = Dialog(FixtureModule(), 10);
    auto t = plat::ParseDialogTemplate(bytes.data(), bytes.size());
    ASSERT_TRUE(t);
    EXPECT_FALSE(t->extended);
    EXPECT_EQ(t->title, "Plain");
    EXPECT_EQ(t->x, 10);
    EXPECT_EQ(t->y, 20);
    EXPECT_EQ(t->cx, 200);
    EXPECT_EQ(t->cy, 120);
    EXPECT_TRUE(t->hasFont);
    EXPECT_EQ(t->pointSize, 8);
    EXPECT_EQ(t->typeface, "MS Shell Dlg");
    using namespace plat;
    const DWORD kType = 0x1F; // the type bits of buttons and statics
    // The masks leave out style bits that a row does not test. Under 0x1F the default button reads
    // as 1 and a right-aligned static as 2, whatever other styles the compiler added. The OK row
    // adds WS_TABSTOP to its mask to check that bit too, and the combo box uses 0xF for its own
    // type bits.
    ExpectControls(
        *t, {
                {kButtonAtom, nullptr, IDOK, 140, 100, 50, 14, kType | WS_TABSTOP, BS_DEFPUSHBUTTON | WS_TABSTOP, "OK"},
                {kButtonAtom, nullptr, IDCANCEL, 84, 100, 50, 14, kType, BS_PUSHBUTTON, "Cancel"},
                {kEditAtom, nullptr, 1000, 5, 5, 100, 12, ES_AUTOHSCROLL | WS_BORDER, ES_AUTOHSCROLL | WS_BORDER, ""},
                {kStaticAtom, nullptr, 1001, 5, 20, 40, 8, kType, SS_LEFT, "Left"},
                {kStaticAtom, nullptr, 1002, 50, 20, 40, 8, kType, SS_RIGHT, "Right"},
                {kStaticAtom, nullptr, 1003, 95, 20, 40, 8, kType, SS_CENTER, "Centre"},
                {kButtonAtom, nullptr, 1004, 5, 30, 90, 40, kType, BS_GROUPBOX, "Group"},
                {kButtonAtom, nullptr, 1005, 10, 40, 50, 10, kType, BS_CHECKBOX, "Check"},
                {kButtonAtom, nullptr, 1006, 10, 52, 50, 10, kType, BS_AUTOCHECKBOX, "Auto check"},
                {kButtonAtom, nullptr, 1007, 100, 40, 50, 10, kType, BS_RADIOBUTTON, "Radio"},
                {kButtonAtom, nullptr, 1008, 100, 52, 50, 10, kType, BS_AUTORADIOBUTTON, "Auto radio"},
                {kComboBoxAtom, nullptr, 1009, 5, 75, 60, 50, 0xF, CBS_DROPDOWNLIST, nullptr},
                {kListBoxAtom, nullptr, 1010, 70, 75, 60, 20, LBS_SORT, LBS_SORT, nullptr},
                {kScrollBarAtom, nullptr, 1011, 140, 5, 10, 60, SBS_VERT, SBS_VERT, nullptr},
                {kStaticAtom, nullptr, 1012, 160, 70, 0, 0, kType, SS_ICON, nullptr}, // the icon sizes it
            });
    // An ICON statement names its image by ordinal.
    EXPECT_TRUE(t->items.back().title.isOrdinal);
    // The ordinal is the number of the icon resource, held in the title field in place of text.
    EXPECT_EQ(t->items.back().title.ordinal, 1);
}

// Covers what the extended form adds to the plain one: help ids, the font's weight, italic flag
// and character set, and control ids wider than 16 bits. Menu and window class show the two ways a
// field can name something, by ordinal and by text.
TEST(DialogTemplate, ExtendedTemplateKeepsHeaderFontClassesAndHelpIds)
{
    std::vector<uint8_t> bytes = Dialog(FixtureModule(), 11);
    auto t = plat::ParseDialogTemplate(bytes.data(), bytes.size());
    ASSERT_TRUE(t);
    EXPECT_TRUE(t->extended);
    EXPECT_EQ(t->helpId, 42u);
    EXPECT_EQ(t->exStyle, DWORD(WS_EX_TOOLWINDOW));
    EXPECT_EQ(t->title, "Extended ü");
    EXPECT_TRUE(t->menu.isOrdinal);
    EXPECT_EQ(t->menu.ordinal, 1);
    EXPECT_EQ(strcasecmp(t->windowClass.text.c_str(), "FixtureDialogClass"), 0); // class names ignore case
    EXPECT_EQ(t->pointSize, 9);
    EXPECT_EQ(t->weight, 700);
    EXPECT_EQ(t->italic, 1);
    EXPECT_EQ(t->charset, 1);
    EXPECT_EQ(t->typeface, "Segoe UI");
    // These classes have no predefined atom, so they are matched by name and the atom column is 0.
    // The id 70000 does not fit in 16 bits (the limit is 65535), so it would come back changed if
    // the reader took only a WORD.
    ExpectControls(
        *t, {
                {0, "SysTabControl32", 2000, 1, 2, 100, 50, TCS_TOOLTIPS | WS_TABSTOP, TCS_TOOLTIPS | WS_TABSTOP, ""},
                {0, "SysTreeView32", 2001, 1, 55, 50, 30, TVS_HASLINES, TVS_HASLINES, ""},
                {0, "SysListView32", 2002, 55, 55, 50, 30, LVS_TYPEMASK, LVS_REPORT, ""},
                {0, "msctls_updown32", 2003, 105, 2, 20, 12, UDS_ARROWKEYS | UDS_HORZ, UDS_ARROWKEYS | UDS_HORZ, ""},
                {0, "msctls_trackbar32", 2004, 105, 20, 70, 15, TBS_AUTOTICKS, TBS_AUTOTICKS, ""},
                {0, "msctls_progress32", 2005, 105, 40, 70, 10, PBS_SMOOTH, PBS_SMOOTH, ""},
                {0, "VexCustomCtrl", 70000, 110, 55, 60, 30, WS_TABSTOP, WS_TABSTOP, "Custom"},
            });
    // The last item is the custom control, the one whose extended style and help id are checked.
    EXPECT_EQ(t->items.back().exStyle, DWORD(WS_EX_CLIENTEDGE));
    EXPECT_EQ(t->items.back().helpId, 99u);
}

// Tries each length from 0 to one byte less than the whole for both forms.
TEST(DialogTemplate, EveryCutOfATemplateIsRefused)
{
    for (int id : {10, 11})
    {
        std::vector<uint8_t> bytes = Dialog(FixtureModule(), id);
        for (size_t cut = 0; cut < bytes.size(); ++cut)
        {
            std::vector<uint8_t> part(bytes.begin(), bytes.begin() + std::ptrdiff_t(cut));
            // The copy makes reading past the cut an error the sanitizer sees.
            auto t = plat::ParseDialogTemplate(part.data(), part.size());
            // A template may end inside the padding after its last item.
            if (t)
            {
                // Items are aligned to 4 bytes, so at most 3 bytes of padding can follow the last
                // one. For a resource of 100 bytes, cuts at 97, 98 and 99 may still parse, but one
                // at 96 may not.
                EXPECT_GE(cut, bytes.size() - 3) << id << " cut at " << cut;
            }
        }
    }
    // A null pointer is refused even when the size claims there is data.
    EXPECT_FALSE(plat::ParseDialogTemplate(nullptr, 100));
}

TEST(DialogTemplate, WritingWhatWasReadGivesTheCompilersBytesAgain)
{
    // Both forms: every header field, fonts, ordinal and named classes, help ids, creation data.
    for (int id : {10, 11})
    {
        SCOPED_TRACE("template " + std::to_string(id));
        std::vector<uint8_t> bytes = Dialog(FixtureModule(), id);
        auto t = plat::ParseDialogTemplate(bytes.data(), bytes.size());
        ASSERT_TRUE(t);
        const std::vector<BYTE> written = plat::WriteDialogTemplate(*t);
        // Must stop the test on failure, because the comparison below walks bytes for the full
        // length of written.
        ASSERT_LE(written.size(), bytes.size());
        EXPECT_TRUE(std::equal(written.begin(), written.end(), bytes.begin()));
        for (size_t i = written.size(); i < bytes.size(); ++i)
            EXPECT_EQ(bytes[i], 0) << "only padding after the end";
    }
}

// The parser must not trust the count in the header: it has to run out of data and give up instead
// of returning the items it did find.
TEST(DialogTemplate, ACountBeyondTheDataIsRefused)
{
    std::vector<uint8_t> bytes = Dialog(FixtureModule(), 11);
    // The count follows the version and signature words and the help id, extended style and style,
    // 2 + 2 + 4 + 4 + 4 = 16 bytes. With both of its bytes at 0xFF it reads 65535.
    bytes[16] = 0xFF; // cDlgItems of the extended header
    bytes[17] = 0xFF;
    EXPECT_FALSE(plat::ParseDialogTemplate(bytes.data(), bytes.size()));
}

} // namespace

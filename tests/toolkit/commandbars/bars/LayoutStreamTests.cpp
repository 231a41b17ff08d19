// The stored form of layouts: the bytes of a bar worked out by hand, older schemas written by hand,
// a stream without the marker, and damaged streams.
#include "tests/toolkit/commandbars/bars/LayoutTestSupport.h"
#include "toolkit/commandbars/controls/XTPControlButton.h"
#include "toolkit/commandbars/controls/XTPControlPopup.h"
#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/commandbars/popups/XTPPopupBar.h"
#include "toolkit/common/persistence/XTPPropExchange.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace cbtest;
using namespace layouttest;

namespace
{

// Adds no state to CommandBarsTest: the streams, command bars and lists are locals of each test,
// so no test leans on another's leftovers.
class LayoutStream : public CommandBarsTest
{
};

// The keys of a control of schema 33 with every value at its default but the ones given.
CStream& DefaultControlKeys(CStream& s, LONG nType, LONG nId, const char* pszCaption)
{
    // nType is written unchecked, so a caller can store a type no control has, as the damaged
    // stream with type 99 does.
    s.Long(nType).Long(nId).Long(0).Bool(FALSE).Long(0).Long(0).Long(0); // icon, group, tag, flags, hide
    s.Str(pszCaption).Str("").Str("").Str("").Str("");                   // caption ... parameter
    s.Long(0).Str("").Str("");                                           // custom icon, caption, category
    s.Word(0).Word(0);                                                   // template sets: no entries
    // The custom style is -1 because from schema 18 on a stored 0 is the automatic style, a real
    // choice, while -1 means the control has no custom style.
    s.Bool(FALSE).Bool(TRUE).Long(-1).Long(0).Long(0);    // default item, close, custom style, help, style
    // The keys stop here. The two flags for original and customised controls belong to the
    // collection, so the caller writes them once, after its last control.
    s.Long(0).Long(0).Long(0).Str("").Str("").Size(0, 0); // width ... icon size
    return s;
}

// The tool bar's keys before its controls.
CStream& ToolBarHead(CStream& s, LONG nBarID, const char* pszTitle)
{
    // Type, position, bar id, flags, style and title. The first five are four bytes each, which
    // puts the title's length byte 20 bytes after the class name; the damaged streams rely on that
    // distance.
    s.Long(xtpBarTypeNormal).Long(xtpBarTop).Long(nBarID).Long(63).Long(0x00400000).Str(pszTitle);
    // Customizable, remembered width, icon size, button size, text below icons, animation and
    // default button style. The caller goes on with the control count.
    s.Bool(TRUE).Long(32767).Size(0, 0).Size(0, 0).Long(2).Bool(FALSE).Long(0);
    return s;
}

// The tool bar's own keys, which follow the control collection and its two flags: built in, tear
// off, closeable, context menu present, customize dialog present. These are the values of a new
// bar, where tear off alone is FALSE.
CStream& ToolBarTail(CStream& s)
{
    return s.Bool(TRUE).Bool(FALSE).Bool(TRUE).Bool(TRUE).Bool(TRUE);
}

TEST_F(LayoutStream, OneToolBarWithOneButtonIsStoredByteForByte)
{
    CTestCommandBars commandBars;
    // The deleter gives back the reference NewToolBar handed out, also when the test leaves early.
    // Being declared after commandBars, the pointer lets go of its reference first.
    std::unique_ptr<CXTPToolBar, void (*)(CXTPToolBar*)> pBar(NewToolBar("Std", 200),
                                                              [](CXTPToolBar* p) { p->InternalRelease(); });
    pBar->SetPosition(xtpBarTop);
    CXTPControl* pButton = pBar->GetControls()->Add(new CXTPControlButton, 5);
    pButton->SetCaption("Go");
    // Buckets are id / 16 of 17: 35 goes to bucket 2, 3 to bucket 0, so 3 comes first.
    pButton->GetDocTemplatesAssigned().SetAt(35, TRUE);
    // The ids are set in the order 35, 3 and expected back as 3, 35, so the test pins the map's
    // walking order and not the order of insertion. The differing values also show that each flag
    // stays with its id.
    pButton->GetDocTemplatesAssigned().SetAt(3, FALSE);
    commandBars.Append(pBar.get());

    CStream expected;
    // Marker and schema, the count of bars, then the class record. The class is named in full
    // because this is its first use in the stream.
    expected.Header(33).Long(1).NewClass("CXTPToolBar", 33);
    ToolBarHead(expected, 200, "Std");
    expected.Long(1).NewClass("CXTPControlButton", 33);
    // Spelled out here and not taken from DefaultControlKeys because the assigned templates, which
    // that helper leaves empty, sit in the middle of the control's keys.
    expected.Long(xtpControlButton).Long(5).Long(0).Bool(FALSE).Long(0).Long(0).Long(0);
    expected.Str("Go").Str("").Str("").Str("").Str("").Long(0).Str("").Str("");
    expected.Word(0);                                            // no excluded templates
    // A map is stored as a 16-bit count followed by pairs of a 32-bit id and a 32-bit flag, so
    // these two entries take 2 + 2 * 8 = 18 bytes.
    expected.Word(2).Long(3).Bool(FALSE).Long(35).Bool(TRUE);    // assigned, in bucket order
    expected.Bool(FALSE).Bool(TRUE).Long(-1).Long(0).Long(0);    // default item ... style
    expected.Long(0).Long(0).Long(0).Str("").Str("").Size(0, 0); // width ... icon size
    expected.Bool(FALSE).Bool(FALSE);                            // original and customised controls
    ToolBarTail(expected);

    const Bytes actual = commandBars.Save(FALSE);
    // The sizes are compared on their own because the mismatch search below also reaches the end
    // of expected when the saved stream merely has extra bytes after it.
    EXPECT_EQ(expected.bytes.size(), actual.size());
    // Both end iterators are passed so the search stops at the shorter stream and does not run
    // past a saved stream that came out too short.
    const auto mismatch = std::mismatch(expected.bytes.begin(), expected.bytes.end(), actual.begin(), actual.end());
    EXPECT_EQ(expected.bytes.end(), mismatch.first)
        << "first difference at byte " << (mismatch.first - expected.bytes.begin());
}

// The counterpart of the byte test: the stream is built without Save, so an error made alike in
// storing and loading cannot cancel itself out. Neighbouring keys mostly hold different values, so
// reading one in another's place shows up.
TEST_F(LayoutStream, TheHandWrittenBarLoadsWithEveryKeyInItsPlace)
{
    CStream s;
    s.Header(33).Long(1).NewClass("CXTPToolBar", 33);
    // Type, position, bar id, flags, style, title; the values differ from those ToolBarHead
    // writes, so a key left at its default fails below.
    s.Long(xtpBarTypeNormal).Long(xtpBarLeft).Long(77).Long(5).Long(0x1234).Str("Edit");
    s.Bool(FALSE).Long(120).Size(24, 22).Size(30, 28).Long(1).Bool(TRUE).Long(xtpButtonIconAndCaption);
    s.Long(2).NewClass("CXTPControlButton", 33);
    s.Long(xtpControlButton).Long(7).Long(8).Bool(TRUE).Long(9).Long(0x10).Long(0x20);
    // Caption, shortcut, tooltip, description, parameter, custom icon, custom caption, category.
    // Both captions are filled to show which one the loaded control reports.
    s.Str("Cap").Str("Ctrl+K").Str("Tip").Str("Desc").Str("Par").Long(0).Str("Custom").Str("Cat");
    // One excluded template, id 12, then an empty assigned map. Reading the two maps in the wrong
    // order would fail both checks on them.
    s.Word(1).Long(12).Bool(TRUE).Word(0);
    // The custom style and the plain style are given different values, icon and caption, since
    // they lie two keys apart and have the same type.
    s.Bool(TRUE).Bool(FALSE).Long(xtpButtonIcon).Long(44).Long(xtpButtonCaption);
    s.Long(60).Long(25).Long(150).Str("Auto").Str("KT").Size(32, 24);
    // Classes and objects share one numbering that starts at 1: the tool bar class is 1, the bar
    // 2, the button class 3 and the first button 4. The second button therefore names its class by
    // 3. Putting another class or object earlier in the stream would shift this number.
    s.ClassRef(3);
    DefaultControlKeys(s, xtpControlButton, 8, "Second");
    s.Bool(FALSE).Bool(FALSE);
    // Built in, tear off, closeable, context menu present, customize dialog present. The first
    // four are the opposite of what ToolBarTail writes.
    s.Bool(FALSE).Bool(TRUE).Bool(FALSE).Bool(FALSE).Bool(TRUE);

    CTestCommandBars commandBars;
    CXTPCommandBarList list;
    // Starts at a value that is no archive cause, so the check for none also proves that Read
    // filled it in.
    int nCause = -1;
    ASSERT_TRUE(commandBars.Read(s.bytes, list, &nCause));
    EXPECT_EQ(CArchiveException::none, nCause);
    ASSERT_EQ(1, list.GetCount());
    auto* pBar = DYNAMIC_DOWNCAST(CXTPToolBar, list.GetAt(0));
    ASSERT_NE(nullptr, pBar);
    EXPECT_EQ(xtpBarLeft, pBar->GetPosition());
    EXPECT_EQ(77u, pBar->GetBarID());
    EXPECT_EQ(5u, pBar->GetFlags());
    EXPECT_EQ("Edit", std::string(pBar->GetTitle()));
    EXPECT_FALSE(pBar->IsCustomizable());
    EXPECT_EQ(120, pBar->GetMRUWidth());
    EXPECT_EQ(xtpButtonIconAndCaption, pBar->GetDefaultButtonStyle());
    EXPECT_TRUE(pBar->IsAnimationEnabled());
    EXPECT_TRUE(pBar->IsTextBelowIcons());
    // The owner is not among the stored keys; loading has to set it.
    EXPECT_EQ(&commandBars, pBar->GetCommandBars());
    EXPECT_FALSE(pBar->IsBuiltIn());
    EXPECT_TRUE(pBar->IsTearOff());
    EXPECT_FALSE(pBar->IsCloseable());
    EXPECT_FALSE(pBar->IsContextMenuPresent());
    EXPECT_TRUE(pBar->IsCustomizeDialogPresent());

    ASSERT_EQ(2, pBar->GetControlCount());
    CXTPControl* p = pBar->GetControl(0);
    EXPECT_EQ(7, p->GetID());
    EXPECT_EQ(8, p->GetIconId());
    EXPECT_TRUE(p->GetBeginGroup());
    EXPECT_EQ(9u, p->GetTag());
    EXPECT_EQ(0x10u, p->GetFlags());
    EXPECT_EQ(0x20u, p->GetHideFlags());
    // The custom caption wins over the stored caption "Cap".
    EXPECT_EQ("Custom", std::string(p->GetCaption()));
    EXPECT_EQ("Ctrl+K", std::string(p->GetShortcutText()));
    EXPECT_EQ("Tip", std::string(p->GetTooltip()));
    EXPECT_EQ("Desc", std::string(p->GetDescription()));
    EXPECT_EQ("Par", std::string(p->GetParameter()));
    EXPECT_EQ("Cat", std::string(p->GetCategory()));
    BOOL bAssigned = FALSE;
    EXPECT_TRUE(p->GetDocTemplatesExcluded().Lookup(12, bAssigned) && bAssigned);
    EXPECT_TRUE(p->GetDocTemplatesAssigned().IsEmpty());
    EXPECT_TRUE(p->GetItemDefault());
    EXPECT_FALSE(p->GetCloseSubMenuOnClick());
    EXPECT_EQ(xtpButtonIcon, p->GetCustomStyle());
    EXPECT_EQ(44, p->GetHelpId());
    EXPECT_EQ(60, p->GetWidth());
    EXPECT_EQ(25, p->GetHeight());
    EXPECT_EQ(150, p->GetExecuteOnPressInterval());
    EXPECT_EQ("KT", std::string(p->GetKeyboardTip()));
    EXPECT_EQ(CSize(32, 24), p->GetIconSize());
    // Index and parent are not in the stream either; they must follow from the control's place in
    // the loaded collection.
    EXPECT_EQ(1, pBar->GetControl(1)->GetIndex());
    EXPECT_EQ(pBar, pBar->GetControl(1)->GetParent());
    EXPECT_EQ("Second", std::string(pBar->GetControl(1)->GetCaption()));
}

// ---- every key round trips ----

} // namespace

// A tool bar and a popup bar that name their stored keys with their values as stored (no getter's
// derivation in between). A stream names their classes, so that loading makes them again (the
// serial classes live outside the anonymous namespace, as the framework's extraction operator does).
class CKeyedToolBar : public CXTPToolBar
{
    // Gives the class its run-time record and the CreateObject function by which the archive makes
    // the bar from the name in the stream.
    DECLARE_SERIAL(CKeyedToolBar)

public:
    // Returns one "name=value" text per key, so a failed comparison prints which key differs. A
    // key added to the stored form needs a line here and a row in the table of cases, or the round
    // trip does not cover it.
    std::vector<std::string> Keys() const
    {
        return {"Type=" + std::to_string(m_barType),
                "Position=" + std::to_string(m_barPosition),
                "BarID=" + std::to_string(m_nBarID),
                "Flags=" + std::to_string(m_dwFlags),
                "Style=" + std::to_string(m_dwStyle),
                "Title=" + std::string(m_strTitle),
                "Customizable=" + std::to_string(m_bCustomizable),
                "MRUWidth=" + std::to_string(m_nMRUWidth),
                "IconSize=" + std::to_string(m_szIcon.cx) + "," + std::to_string(m_szIcon.cy),
                "ButtonSize=" + std::to_string(m_szButton.cx) + "," + std::to_string(m_szButton.cy),
                "ShowTextBelowIcons=" + std::to_string(m_nShowTextBelowIcons),
                "EnableAnimation=" + std::to_string(m_bAnimate),
                "DefaultButtonStyle=" + std::to_string(m_buttonStyle),
                "BuiltIn=" + std::to_string(m_bBuiltIn),
                "TearOff=" + std::to_string(m_bTearOff),
                "Closeable=" + std::to_string(m_bCloseable),
                "ContextMenuPresent=" + std::to_string(m_bContextMenuPresent),
                "CustomizeDialogPresent=" + std::to_string(m_bCustomizeDialogPresent)};
    }
    // Writes the field directly, so the "Style" row stores exactly the value it gives.
    void SetStyle(DWORD dwStyle) { m_dwStyle = dwStyle; }
};
// The schema goes into the class record on storing. VERSIONABLE_SCHEMA lets the archive hand a
// differing schema to the object; without it CArchive raises badSchema on any difference.
IMPLEMENT_SERIAL(CKeyedToolBar, CXTPToolBar, VERSIONABLE_SCHEMA | XTP_SCHEMA_CURRENT)

class CKeyedPopupBar : public CXTPPopupBar
{
    DECLARE_SERIAL(CKeyedPopupBar)

public:
    // Lists the bar keys type, icon size and button size, then those a popup adds. Position, bar
    // id, title and the rest are compared on the tool bar, not here.
    std::vector<std::string> Keys() const
    {
        return {"Type=" + std::to_string(m_barType),
                "IconSize=" + std::to_string(m_szIcon.cx) + "," + std::to_string(m_szIcon.cy),
                "ButtonSize=" + std::to_string(m_szButton.cx) + "," + std::to_string(m_szButton.cy),
                "TearOffPopup=" + std::to_string(m_bTearOffPopup),
                "TearOffCaption=" + std::string(m_strTearOffCaption),
                "TearOffId=" + std::to_string(m_nTearOffID),
                "TearOffWidth=" + std::to_string(m_nTearOffWidth),
                "Borders=" + std::to_string(m_rcBorders.left) + "," + std::to_string(m_rcBorders.top) + "," +
                    std::to_string(m_rcBorders.right) + "," + std::to_string(m_rcBorders.bottom),
                "ShowShadow=" + std::to_string(m_bShowShadow),
                "DoubleGripper=" + std::to_string(m_bDoubleGripper),
                "ContextMenu=" + std::to_string(m_bContextMenu)};
    }
};
IMPLEMENT_SERIAL(CKeyedPopupBar, CXTPPopupBar, VERSIONABLE_SCHEMA | XTP_SCHEMA_CURRENT)

namespace
{

// One row of the round trip. The change receives both bars and touches at most one of them, so a
// difference after loading points at the row's key.
struct KeyCase
{
    const char* name;
    std::function<void(CKeyedToolBar*, CKeyedPopupBar*)> change;
};

// A stored bar loads with every key as it was: one key changed per row, to a value unlike its
// default and unlike its neighbours' values (the icon and button sizes differ, so a swap shows).
TEST_F(LayoutStream, EveryKeyOfABarRoundTripsWithAValueOfItsOwn)
{
    // The "defaults" row has to stay first: its keys become the baseline that later rows must
    // differ from.
    const KeyCase cases[] = {
        {"defaults", [](CKeyedToolBar*, CKeyedPopupBar*) {}},
        {"Type", [](CKeyedToolBar* p, CKeyedPopupBar*) { p->SetType(xtpBarTypeMenuBar); }},
        {"Position", [](CKeyedToolBar* p, CKeyedPopupBar*) { p->SetPosition(xtpBarRight); }},
        {"BarID", [](CKeyedToolBar* p, CKeyedPopupBar*) { p->SetBarID(4242); }},
        {"Flags", [](CKeyedToolBar* p, CKeyedPopupBar*) { p->SetFlags(0x50); }},
        {"Style", [](CKeyedToolBar* p, CKeyedPopupBar*) { p->SetStyle(0x00400F00); }},
        {"Title", [](CKeyedToolBar* p, CKeyedPopupBar*) { p->SetTitle("Renamed"); }},
        {"Customizable", [](CKeyedToolBar* p, CKeyedPopupBar*) { p->SetCustomizable(FALSE); }},
        {"MRUWidth", [](CKeyedToolBar* p, CKeyedPopupBar*) { p->SetMRUWidth(321); }},
        {"IconSize", [](CKeyedToolBar* p, CKeyedPopupBar*) { p->SetIconSize(CSize(20, 18)); }},
        {"ButtonSize", [](CKeyedToolBar* p, CKeyedPopupBar*) { p->SetButtonSize(CSize(31, 27)); }},
        {"both sizes",
         [](CKeyedToolBar* p, CKeyedPopupBar*) { p->SetIconSize(CSize(24, 22)), p->SetButtonSize(CSize(30, 29)); }},
        {"ShowTextBelowIcons", [](CKeyedToolBar* p, CKeyedPopupBar*) { p->SetShowTextBelowIcons(1); }},
        {"ShowTextBelowIcons off", [](CKeyedToolBar* p, CKeyedPopupBar*) { p->SetShowTextBelowIcons(0); }},
        {"EnableAnimation", [](CKeyedToolBar* p, CKeyedPopupBar*) { p->EnableAnimation(TRUE); }},
        {"DefaultButtonStyle", [](CKeyedToolBar* p, CKeyedPopupBar*) { p->SetDefaultButtonStyle(xtpButtonCaption); }},
        {"BuiltIn", [](CKeyedToolBar* p, CKeyedPopupBar*) { p->SetBuiltIn(FALSE); }},
        {"TearOff", [](CKeyedToolBar* p, CKeyedPopupBar*) { p->SetTearOff(TRUE); }},
        {"Closeable", [](CKeyedToolBar* p, CKeyedPopupBar*) { p->SetCloseable(FALSE); }},
        {"ContextMenuPresent", [](CKeyedToolBar* p, CKeyedPopupBar*) { p->SetContextMenuPresent(FALSE); }},
        {"CustomizeDialogPresent", [](CKeyedToolBar* p, CKeyedPopupBar*) { p->SetCustomizeDialogPresent(FALSE); }},
        {"popup Type", [](CKeyedToolBar*, CKeyedPopupBar* p) { p->SetType(xtpBarTypeNormal); }},
        {"popup IconSize", [](CKeyedToolBar*, CKeyedPopupBar* p) { p->SetIconSize(CSize(14, 13)); }},
        {"popup ButtonSize", [](CKeyedToolBar*, CKeyedPopupBar* p) { p->SetButtonSize(CSize(23, 21)); }},
        {"popup TearOff", [](CKeyedToolBar*, CKeyedPopupBar* p) { p->SetTearOffPopup("Torn", 77, 250); }},
        {"popup Borders", [](CKeyedToolBar*, CKeyedPopupBar* p) { p->SetBorders(CRect(1, 3, 5, 7)); }},
        {"popup ShowShadow", [](CKeyedToolBar*, CKeyedPopupBar* p) { p->SetShowShadow(FALSE); }},
        {"popup DoubleGripper", [](CKeyedToolBar*, CKeyedPopupBar* p) { p->SetDoubleGripper(TRUE); }},
        {"popup ContextMenu", [](CKeyedToolBar*, CKeyedPopupBar* p) { p->SetContextMenu(TRUE); }},
    };
    // Empty until the first row has run, which is how the loop recognises the baseline row.
    std::vector<std::string> defaultKeys;
    for (const KeyCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CTestCommandBars commandBars;
        auto* pBar = new CKeyedToolBar;
        pBar->SetTitle("Keys");
        pBar->SetBarID(150);
        // The popup is hung on a control of the tool bar, so one stream carries both kinds of bar
        // and the link between them.
        auto* pPopupBar = new CKeyedPopupBar;
        pPopupBar->SetCommandBars(&commandBars);
        auto* pPopup = static_cast<CXTPControlPopup*>(pBar->GetControls()->Add(new CXTPControlPopup, 60));
        pPopup->SetCommandBar(pPopupBar);
        // The control holds its own reference from SetCommandBar, so the popup stays valid for the
        // change and for reading its keys below.
        pPopupBar->InternalRelease();
        c.change(pBar, pPopupBar);
        commandBars.Append(pBar);
        // From here the bar lives by the reference commandBars took in Append; pBar is still read
        // below while commandBars is in scope.
        pBar->InternalRelease();

        std::vector<std::string> keys = pBar->Keys();
        const std::vector<std::string> popupKeys = pPopupBar->Keys();
        keys.insert(keys.end(), popupKeys.begin(), popupKeys.end());
        // The comparison with the baseline guards against a row whose setter has no effect or sets
        // the default again. Such a row would round trip without testing anything.
        if (defaultKeys.empty())
            defaultKeys = keys;
        else
            EXPECT_NE(keys, defaultKeys) << "the row changes a key";

        CXTPCommandBarList list;
        int nCause = -1;
        ASSERT_TRUE(commandBars.Read(commandBars.Save(), list, &nCause)) << nCause;
        // One tool bar was appended, yet two bars come back: the popup is stored as a bar of its
        // own, after the tool bar.
        ASSERT_EQ(list.GetCount(), 2);
        auto* pLoaded = DYNAMIC_DOWNCAST(CKeyedToolBar, list.GetAt(0));
        auto* pLoadedPopup = DYNAMIC_DOWNCAST(CKeyedPopupBar, list.GetAt(1));
        ASSERT_NE(pLoaded, nullptr);
        ASSERT_NE(pLoadedPopup, nullptr);
        std::vector<std::string> loadedKeys = pLoaded->Keys();
        const std::vector<std::string> loadedPopupKeys = pLoadedPopup->Keys();
        loadedKeys.insert(loadedKeys.end(), loadedPopupKeys.begin(), loadedPopupKeys.end());
        EXPECT_EQ(loadedKeys, keys);
        // Compares pointers: the loaded control must refer to the very popup in the list, not to a
        // second copy of it.
        EXPECT_EQ(pLoaded->GetControl(0)->GetCommandBar(), pLoadedPopup);
    }
}

// ---- older data ----

// A tool bar of one control written with the schema in the header and every class record; the
// keys each schema has, by the stored format's tables.
Bytes OldToolBar(WORD nSchema, const char* pszControlClass, LONG nCustomStyle, LONG nOldStyle, LONG nBarType = 1)
{
    // Builds the stream in stored order: bar, control, collection flags, the tool bar's own flags.
    // Each condition marks the schema at which a key came in or moved, so neither the order of the
    // blocks nor a bound can change alone. Schema 3, for example, writes the icon size (3 > 2) but
    // no button size, which needs 18.
    CStream s;
    s.Header(nSchema).Long(1).NewClass("CXTPToolBar", nSchema);
    // These keys are written for any schema; the later additions to the bar follow them.
    s.Long(nBarType).Long(xtpBarTop).Long(300).Long(63).Long(0).Str("Old").Bool(TRUE).Long(0);
    if (nSchema > 2)
        s.Size(0, 0);
    // Button size, text below icons and animation came in together with schema 18, the default
    // button style one schema later.
    if (nSchema > 17)
        s.Size(0, 0).Long(2).Bool(FALSE);
    if (nSchema > 18)
        s.Long(0);
    s.Long(1).NewClass(pszControlClass, nSchema);
    const bool bPopup = std::string(pszControlClass) == "CXTPControlPopup";
    s.Long(bPopup ? xtpControlPopup : xtpControlButton).Long(9).Long(0).Bool(FALSE).Long(0).Long(0).Long(0);
    s.Str("Old").Str("").Str("").Str("").Str("").Long(0).Str("");
    if (nSchema > 1)
        s.Str("");
    // The two template maps, both empty, and the default item flag.
    if (nSchema > 3)
        s.Word(0).Word(0).Bool(FALSE);
    if (nSchema > 6)
        s.Bool(TRUE);
    if (nSchema >= 8)
        s.Long(nCustomStyle);
    if (nSchema > 16)
        s.Long(0);
    // From schema 18 on the style is stored among the keys common to controls. Before that it
    // follows them, in the part for buttons or popups below, so one stream holds it at most once.
    if (nSchema >= 18)
        s.Long(nOldStyle);
    if (nSchema > 18)
        s.Long(0).Long(0).Long(0);
    if (nSchema > 22)
        s.Str("");
    if (nSchema > 23)
        s.Str("");
    if (nSchema > 25)
        s.Size(0, 0);
    // A popup has its bar id between the common keys and its old style. With schema 4 nOldStyle is
    // not written at all, which is why that row expects the automatic style.
    if (bPopup)
    {
        s.Long(0); // CommandBarId
        if (nSchema >= 5 && nSchema <= 17)
            s.Long(nOldStyle);
    }
    else if (nSchema < 18)
    {
        s.Long(nOldStyle);
    }
    // The collection's flags for original and customised controls, both absent here.
    if (nSchema > 2)
        s.Bool(FALSE).Bool(FALSE);
    // Built in and tear off are written for any schema; the three flags after them depend on it.
    // Schema 4 thus ends after two flags, schema 7 after three and schema 33 after five.
    s.Bool(TRUE).Bool(FALSE);
    if (nSchema >= 7)
        s.Bool(TRUE);
    if (nSchema >= 8)
        s.Bool(TRUE);
    if (nSchema > 16)
        s.Bool(TRUE);
    return s.bytes;
}

// One stream and what the control must report after loading it. An expected custom style of -1
// means that the control has none.
struct OldDataCase
{
    WORD nSchema;
    const char* pszClass;
    LONG nCustomStyle; // as stored
    LONG nStyle;       // as stored where the schema has it
    XTPButtonStyle expectedCustomStyle;
    XTPButtonStyle expectedStyle;
};

// Covers both sides of the bounds at 8 and 18, where the meaning or the place of a style changes.
// Reading one key too many or too few shifts what follows, so the checks on later keys and on the
// result of Read also guard the layout.
TEST_F(LayoutStream, OlderSchemasReadTheirKeysInTheirPlacesAndDefaultTheRest)
{
    const OldDataCase cases[] = {
        // Schema 7: no custom style, the button's style after the control's keys.
        {7, "CXTPControlButton", 0, xtpButtonCaption, (XTPButtonStyle)-1, xtpButtonCaption},
        // A popup reads its own style from schema 5 on, after its bar id...
        {7, "CXTPControlPopup", 0, xtpButtonIcon, (XTPButtonStyle)-1, xtpButtonIcon},
        // ...and none before.
        {4, "CXTPControlPopup", 0, xtpButtonIcon, (XTPButtonStyle)-1, xtpButtonAutomatic},
        // Schemas 8 to 17: a stored custom style 0 meant none.
        {8, "CXTPControlButton", 0, xtpButtonCaption, (XTPButtonStyle)-1, xtpButtonCaption},
        {17, "CXTPControlButton", 0, xtpButtonCaption, (XTPButtonStyle)-1, xtpButtonCaption},
        {17, "CXTPControlButton", xtpButtonIcon, xtpButtonCaption, xtpButtonIcon, xtpButtonCaption},
        {17, "CXTPControlPopup", 0, xtpButtonIcon, (XTPButtonStyle)-1, xtpButtonIcon},
        // From 18 the style is a control key and 0 is the automatic custom style.
        {18, "CXTPControlButton", 0, xtpButtonCaption, xtpButtonAutomatic, xtpButtonCaption},
        {18, "CXTPControlPopup", 0, xtpButtonIcon, xtpButtonAutomatic, xtpButtonIcon},
        {33, "CXTPControlButton", 0, xtpButtonCaption, xtpButtonAutomatic, xtpButtonCaption},
    };
    for (const OldDataCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "schema " << c.nSchema << " " << c.pszClass);
        CTestCommandBars commandBars;
        CXTPCommandBarList list;
        int nCause = -1;
        ASSERT_TRUE(commandBars.Read(OldToolBar(c.nSchema, c.pszClass, c.nCustomStyle, c.nStyle), list, &nCause))
            << nCause;
        ASSERT_EQ(1, list.GetCount());
        CXTPCommandBar* pBar = list.GetAt(0);
        ASSERT_EQ(1, pBar->GetControlCount());
        CXTPControl* pControl = pBar->GetControl(0);
        EXPECT_EQ("Old", std::string(pControl->GetCaption()));
        EXPECT_EQ(c.expectedCustomStyle, pControl->GetCustomStyle());
        // Clears the custom style so that GetStyle reports the plain one. The schema 17 row that
        // stores icon as custom style and caption as style expects caption here.
        pControl->SetCustomStyle((XTPButtonStyle)-1);
        EXPECT_EQ(c.expectedStyle, pControl->GetStyle());
        // Keys the schema lacks keep their defaults.
        EXPECT_EQ(CSize(0, 0), pBar->GetButtonSize() - pBar->GetIconSize() - CSize(6, 6));
        EXPECT_TRUE(pControl->GetCloseSubMenuOnClick());
        EXPECT_EQ(0, pControl->GetHelpId());
        EXPECT_EQ(0, pControl->GetWidth());
        EXPECT_EQ("", std::string(pControl->GetKeyboardTip()));
        EXPECT_TRUE(static_cast<CXTPToolBar*>(pBar)->IsCloseable());
    }
}

// The rule depends on schema and type together: type 0 with schema 16 is not closeable, with
// schema 17 it is, and type 1 with schema 16 is too. OldToolBar writes TRUE for the flag, so the
// FALSE comes from the load and not from the data.
TEST_F(LayoutStream, AMenuBarOfSchema16OrOlderIsNotCloseable)
{
    struct
    {
        WORD nSchema;
        LONG nBarType;
        BOOL bCloseable;
    } cases[] = {{7, 0, FALSE}, {16, 0, FALSE}, {17, 0, TRUE}, {16, 1, TRUE}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "schema " << c.nSchema << " type " << c.nBarType);
        CTestCommandBars commandBars;
        CXTPCommandBarList list;
        ASSERT_TRUE(commandBars.Read(OldToolBar(c.nSchema, "CXTPControlButton", 0, 0, c.nBarType), list));
        EXPECT_EQ(c.bCloseable, static_cast<CXTPToolBar*>(list.GetAt(0))->IsCloseable());
    }
}

// A popup tool bar alone (its borders are its own), written with the schema given; its stored
// style has no gripper.
Bytes OldPopupBar(WORD nSchema)
{
    CStream s;
    s.Header(nSchema).Long(1).NewClass("CXTPPopupToolBar", nSchema);
    s.Long(xtpBarTypeNormal).Long(xtpBarPopup).Long(0x1000000).Long(0).Long(0).Str("").Bool(TRUE).Long(0);
    // These keys are written without a condition, although the button size and the two after it
    // exist from schema 18 on. The function therefore suits schemas from 18 upwards.
    s.Size(0, 0).Size(0, 0).Long(2).Bool(FALSE);
    if (nSchema > 18)
        s.Long(0);
    s.Long(0).Bool(FALSE).Bool(FALSE); // no controls
    // Tear off, its caption, id and width, the borders, then shadow, double gripper and context
    // menu. The four borders differ, so exchanged sides would show.
    s.Bool(TRUE).Str("Tools").Long(33).Long(250).Rect(1, 2, 3, 4).Bool(FALSE).Bool(TRUE).Bool(TRUE);
    return s.bytes;
}

// Both streams store style 0, so the schema alone decides: 19 turns the gripper on while loading,
// 20 leaves it off. The other checks show that the popup's keys lie in the same places in both.
TEST_F(LayoutStream, PopupBarsBeforeSchema20ShowTheirGripperAndLaterOnesKeepTheirStyle)
{
    for (WORD nSchema : {19, 20})
    {
        SCOPED_TRACE(nSchema);
        CTestCommandBars commandBars;
        CXTPCommandBarList list;
        ASSERT_TRUE(commandBars.Read(OldPopupBar(nSchema), list));
        auto* pPopup = DYNAMIC_DOWNCAST(CXTPPopupBar, list.GetAt(0));
        ASSERT_NE(nullptr, pPopup);
        EXPECT_EQ(nSchema < 20, pPopup->GetShowGripper());
        EXPECT_TRUE(pPopup->IsTearOffPopup());
        EXPECT_EQ("Tools", std::string(pPopup->GetTearOffCaption()));
        EXPECT_EQ(33u, pPopup->GetTearOffID());
        EXPECT_EQ(250, pPopup->GetTearOffWidth());
        EXPECT_EQ(CRect(1, 2, 3, 4), pPopup->GetBorders());
        EXPECT_FALSE(pPopup->GetShowShadow());
        EXPECT_TRUE(pPopup->IsDoubleGripper());
        EXPECT_TRUE(pPopup->IsContextMenu());
    }
}

TEST_F(LayoutStream, AStreamWithoutTheMarkerLoadsAsSchema17WithItsFirstWordAsData)
{
    // A collection alone: its first word is the control count.
    CStream s;
    // No Header call: the stream starts with the count 1, which the loader must give back as data
    // after finding that it is not the marker.
    s.Long(1).NewClass("CXTPControlButton", 17);
    s.Long(xtpControlButton).Long(9).Long(0).Bool(FALSE).Long(0).Long(0).Long(0);
    s.Str("NoMarker").Str("").Str("").Str("").Str("").Long(0).Str("").Str("");
    // After the maps and the two flags come custom style 0, help id 0 and the button's own style.
    // That is the order of schema 17; from 18 on the style would be one of the common keys.
    s.Word(0).Word(0).Bool(FALSE).Bool(TRUE).Long(0).Long(0).Long(xtpButtonIcon);
    s.Bool(FALSE).Bool(FALSE);

    CXTPControls controls;
    const int nCause = LoadWith(
        s.bytes,
        [&](CXTPPropExchange* pPX)
        {
            // Checked inside the load, since the exchange object is at hand only while the
            // callback runs.
            EXPECT_EQ(17u, pPX->m_nSchema);
            controls.DoPropExchange(pPX);
        },
        nullptr);
    EXPECT_EQ(CArchiveException::none, nCause);
    ASSERT_EQ(1, controls.GetCount());
    EXPECT_EQ("NoMarker", std::string(controls.GetAt(0)->GetCaption()));
    // The stored 0 turns into -1, the same conversion the marked streams of schemas 8 to 17 get.
    EXPECT_EQ((XTPButtonStyle)-1, controls.GetAt(0)->GetCustomStyle());
    EXPECT_EQ(xtpButtonIcon, controls.GetAt(0)->GetStyle());
}

// ---- damaged data ----

TEST_F(LayoutStream, AnUnknownControlClassRaisesBadClassAndKeepsTheControlsBeforeIt)
{
    CStream s;
    // The count promises three controls, but the load stops at the second, whose class cannot be
    // found.
    s.Header(33).Long(3).NewClass("CXTPControlButton", 33);
    DefaultControlKeys(s, xtpControlButton, 1, "First");
    s.NewClass("CXTPControlNoSuchThing", 33);
    DefaultControlKeys(s, xtpControlButton, 2, "Second");
    s.Bool(FALSE).Bool(FALSE);

    CXTPControls controls;
    EXPECT_EQ(CArchiveException::badClass,
              LoadWith(
                  s.bytes, [&](CXTPPropExchange* pPX) { controls.DoPropExchange(pPX); }, nullptr));
    // The exception leaves a usable collection: the control read before it is still there, with
    // its index and its link to the collection set.
    ASSERT_EQ(1, controls.GetCount());
    EXPECT_EQ("First", std::string(controls.GetAt(0)->GetCaption()));
    EXPECT_EQ(0, controls.GetAt(0)->GetIndex());
    EXPECT_EQ(&controls, controls.GetAt(0)->GetControls());
}

TEST_F(LayoutStream, OriginalControlsThatClaimOriginalsOfTheirOwnAreRefused)
{
    // A collection with originals whose originals claim originals again: the stream could nest
    // so without end, and no store ever writes it.
    for (const char* pszNested : {"OriginalControls", "CustomizedControls"})
    {
        SCOPED_TRACE(pszNested);
        CStream s;
        // A collection is a count, its controls, a flag with the originals behind it if set, then
        // a flag with the customised controls behind it if set. The originals are themselves a
        // collection, which is how a stream could nest.
        s.Header(33).Long(0).Bool(TRUE); // no controls; originals follow
        s.Long(0);                       // the originals: no controls
        if (std::string(pszNested) == "OriginalControls")
            s.Bool(TRUE).Long(0).Bool(FALSE).Bool(FALSE);
        else
            s.Bool(FALSE).Bool(TRUE).Long(0).Bool(FALSE).Bool(FALSE);
        s.Bool(FALSE);
        CXTPControls controls;
        // The cause is genericException and not endOfFile, so it is the nested claim that ends the
        // load and not a lack of data.
        EXPECT_EQ(CArchiveException::genericException,
                  LoadWith(
                      s.bytes, [&](CXTPPropExchange* pPX) { controls.DoPropExchange(pPX); }, nullptr));
        // The originals begun before the refusal must not stay attached to the collection.
        EXPECT_EQ(nullptr, controls.GetOriginalControls());
    }
}

// Most cases are a saved bar with one value altered, at an offset worked out from the layout:
// marker at 0, schema at 4, bar count at 8, class record at 12. If the keys before the title or
// the class name change, these offsets must be worked out again.
TEST_F(LayoutStream, DamagedStreamsAreRefusedWithTheirCause)
{
    CTestCommandBars source;
    CXTPToolBar* pBar = NewToolBar("Std", 200);
    pBar->GetControls()->Add(new CXTPControlButton, 5)->SetCaption("Go");
    source.Append(pBar);
    pBar->InternalRelease();
    const Bytes good = source.Save();

    struct DamageCase
    {
        const char* name;
        Bytes bytes;
        int nCause;
    };
    std::vector<DamageCase> cases;
    // A class name the program does not have.
    Bytes unknown = good;
    // A class record is a tag, a schema and a name length of two bytes each, then the name, hence
    // 12 + 6. The new name has the same 11 characters, so nothing after it moves.
    std::memcpy(unknown.data() + 12 + 6, "CXTPToolBaz", 11);
    cases.push_back({"unknown bar class", unknown, CArchiveException::badClass});
    // A bar count past the data.
    Bytes count = good;
    // Low byte of the count, as numbers are stored little-endian. The one bar loads, and the
    // search for a second runs out of data.
    count[8] = 2;
    cases.push_back({"count past the end", count, CArchiveException::endOfFile});
    // The title's length past the data: the byte after the bar's first five keys.
    Bytes title = good;
    // 12 + 6 + 11 + 20 = 49 is the title's length byte. 0xFE claims 254 characters, the most a
    // single length byte can state, as 0xFF announces a longer form.
    title[12 + 6 + 11 + 20] = 0xFE;
    cases.push_back({"string past the end", title, CArchiveException::endOfFile});
    // A schema newer than the program's, in the header and in a class record.
    Bytes newer = good;
    newer[4] = 34;
    cases.push_back({"newer header", newer, CArchiveException::badSchema});
    Bytes newerClass = good;
    // Skips the two-byte tag to reach the schema in the class record; the header still says 33, so
    // the record alone causes the refusal.
    newerClass[12 + 2] = 34;
    cases.push_back({"newer class record", newerClass, CArchiveException::badSchema});
    // A remembered width beyond any screen (0x14007FFF): a floating bar of it would need gigabytes.
    Bytes width = good;
    // From the title's length byte at 49, four bytes pass over the length and "Std", four over the
    // customizable flag, and three more reach the top byte of the width at 60. The default 32767
    // is 0x00007FFF, so it becomes 0x14007FFF.
    width[12 + 6 + 11 + 20 + 4 + 4 + 3] = 0x14;
    cases.push_back({"remembered width", width, CArchiveException::genericException});
    // A control type no control has.
    CStream badType;
    badType.Header(33).Long(1).NewClass("CXTPPopupBar", 33);
    badType.Long(xtpBarTypePopup).Long(xtpBarPopup).Long(9).Long(0).Long(0).Str("").Bool(TRUE).Long(0);
    badType.Size(0, 0).Size(0, 0).Long(2).Bool(FALSE).Long(0).Long(1).NewClass("CXTPControlButton", 33);
    // The stream ends with this control, without the flags or the popup's own keys. A load that
    // accepted type 99 would go on and report endOfFile instead.
    DefaultControlKeys(badType, 99, 1, "Bad");
    cases.push_back({"control type", badType.bytes, CArchiveException::genericException});

    for (const DamageCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CTestCommandBars commandBars;
        CXTPCommandBarList list;
        int nCause = -1;
        EXPECT_FALSE(commandBars.Read(c.bytes, list, &nCause));
        EXPECT_EQ(c.nCause, nCause);
        // A failed load hands out no bars, not even those read whole before the error, as in the
        // case with the count of 2.
        EXPECT_EQ(0, list.GetCount());
    }
}

// Cuts a stream at each length short of the full one. The source has a nested popup, a button and
// original controls, so the cuts also fall inside those parts.
TEST_F(LayoutStream, EveryTruncationEndsInEndOfFile)
{
    CTestCommandBars source;
    CXTPToolBar* pBar = NewToolBar("Std", 200);
    CXTPControl* pPopup = pBar->GetControls()->AddNew(xtpControlPopup, 0);
    pPopup->GetCommandBar()->GetControls()->Add(new CXTPControlButton, 7)->SetCaption("Inner");
    pBar->GetControls()->Add(new CXTPControlButton, 5)->SetCaption("Go");
    // Puts a copy of the controls into the stream behind the first collection flag, a part that is
    // otherwise left out.
    pBar->GetControls()->CreateOriginalControls();
    source.Append(pBar);
    pBar->InternalRelease();
    const Bytes good = source.Save();

    // The full size is left out, since that stream is valid. That even a cut of one byte must fail
    // shows that the loader reads the data to its last byte.
    for (size_t nSize = 0; nSize < good.size(); ++nSize)
    {
        SCOPED_TRACE(nSize);
        CTestCommandBars commandBars;
        CXTPCommandBarList list;
        int nCause = -1;
        const Bytes truncated(good.begin(), good.begin() + (std::ptrdiff_t)nSize);
        // An ASSERT, so the first length that loads ends the test; SCOPED_TRACE names that length.
        ASSERT_FALSE(commandBars.Read(truncated, list, &nCause));
        // Cut inside the marker, the rest reads as the counts of an unmarked stream.
        EXPECT_EQ(CArchiveException::endOfFile, nCause);
    }
    CXTPCommandBarList list;
    // The uncut stream loads, so the failures above are due to the cuts and not to the source.
    EXPECT_TRUE(source.Read(good, list));
}

} // namespace

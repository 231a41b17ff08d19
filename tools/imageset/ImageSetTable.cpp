/*
 * Builds two fixed tables, the images of a skin and its colour keys, and turns positions in them
 * into colours that tests can recognise. Images() and ColorKeys() make their vector on the first
 * call and hand out references to it afterwards. An entry's position is part of its identity:
 * CodedColor packs the image index into a colour and DecodeColor takes it out again, while
 * CodedKeyColor and KeptInSparseIni work from a key's index. Inserting or moving an entry
 * therefore changes the codes of the entries it shifts, and images or ini files written with the
 * old order no longer match.
 */
#include "tools/imageset/ImageSetTable.h"

#include <cctype>

namespace imageset
{

namespace
{

// The same width on all four sides, so the result does not depend on the order of the fields in
// Margins.
Margins All(int m)
{
    return {m, m, m, m};
}

const Margins kNone{};

// Keeps each table entry to a line or two. The table relies on a convention that is not checked
// here: states has one letter per band, and glyphs is either empty or also one character per band.
// Since glyphPad comes last, a row that sets it must spell out flags too, which is why many
// entries pass a plain 0 before the pad. The default of -1 keeps "no pad given" apart from an
// explicit pad of 0, which rows such as MENUPOPUPGLYPH use.
ImageRow Row(std::string name, std::string file, int bands, Margins margins, int width, int height, Kind kind,
             Look look, std::string states, std::string glyphs = "", unsigned flags = 0, int glyphPad = -1)
{
    ImageRow row;
    row.name = std::move(name);
    row.file = std::move(file);
    row.bands = bands;
    row.margins = margins;
    row.bandWidth = width;
    row.bandHeight = height;
    row.kind = kind;
    row.look = look;
    row.states = std::move(states);
    row.glyphs = std::move(glyphs);
    row.flags = flags;
    row.glyphPad = glyphPad;
    return row;
}

// The colour variants of the context tabs: the name's part and the hue.
struct Variant
{
    // Goes into the row's name, while mixed goes into its file name, so both must spell the same
    // word. The header rows are the exception and use mixed for both.
    const char* upper;
    const char* mixed;
    Rgb hue;
};
// MakeImages walks this array four times, for the tab clients, group buttons, tabs and tab
// headers. One more variant thus adds four rows in four separate places, and each shifts the index
// of the rows after it. The order here is also the order of the rows within each group.
const Variant kVariants[] = {
    {"BLUE", "Blue", {110, 150, 225}},    {"YELLOW", "Yellow", {235, 200, 70}},  {"GREEN", "Green", {120, 190, 95}},
    {"RED", "Red", {225, 105, 95}},       {"PURPLE", "Purple", {170, 125, 215}}, {"CYAN", "Cyan", {90, 190, 215}},
    {"ORANGE", "Orange", {240, 155, 70}},
};

// Works on its own copy of the row and returns it, so it can wrap a Row() call directly. The hue
// and the flag are set together because any Rgb is a valid colour and could not by itself say that
// a row has no tint.
ImageRow Tinted(ImageRow row, const Variant& v)
{
    row.tint = v.hue;
    row.tinted = true;
    return row;
}

// Appends the rows in blocks, because the loops over kVariants and the caption glyphs have to land
// between the fixed entries. Each block is inserted before the next loop runs, and that sequence
// of insertions fixes every row's index. A new row disturbs the fewest existing codes at the very
// end, after the last block.
std::vector<ImageRow> MakeImages()
{
    // Short names to keep the entries narrow. Keyed rows are the few marked K: the tooltip frame,
    // the ribbon tab, the system menu button and the access tab.
    const Kind A = Kind::Alpha, K = Kind::Keyed;
    // Two things to know when editing entries. A '-' in the states keeps the place of a band that
    // has no look of its own, so the bands after it keep their numbers; dropping it would shift
    // them all. And kHorizontal does not follow the direction in the name: the vertical scroll
    // tracks and thumbs carry it and the horizontal ones do not, while for the thumb grippers it
    // is the other way round.
    std::vector<ImageRow> rows = {
        // The skinned command-bar theme: workspace, gallery, slider, progress, frame and status bar.
        Row("WORKSPACETOPLEFT", "WorkspaceTopLeft", 1, {19, 0, 0, 0}, 20, 40, A, Look::Fill, "N"),
        Row("CONTROLGALLERYUP", "ControlGalleryUp", 5, All(3), 15, 21, A, Look::Face, "NKHPD", "uuuuu"),
        Row("CONTROLGALLERYDOWN", "ControlGalleryDown", 5, All(3), 15, 19, A, Look::Face, "NKHPD", "ddddd"),
        Row("CONTROLGALLERYPOPUP", "ControlGalleryPopup", 5, All(3), 15, 20, A, Look::Face, "NKHPD", "ccccc"),
        Row("CONTROLGALLERYSCROLLVERTICALLIGHT", "ControlGalleryScrollVerticalLight", 2, {1, 0, 1, 0}, 17, 8, A,
            Look::Fill, "NP", "", kHorizontal),
        Row("CONTROLGALLERYSCROLLVERTICALDARK", "ControlGalleryScrollVerticalDark", 2, {1, 0, 1, 0}, 17, 8, A,
            Look::Fill, "NP", "", kHorizontal | kDark),
        Row("CONTROLGALLERYSCROLLHORIZONTALLIGHT", "ControlGalleryScrollHorizontalLight", 2, {0, 1, 0, 1}, 8, 17, A,
            Look::Fill, "NP"),
        Row("CONTROLGALLERYSCROLLHORIZONTALDARK", "ControlGalleryScrollHorizontalDark", 2, {0, 1, 0, 1}, 8, 17, A,
            Look::Fill, "NP", "", kDark),
        Row("CONTROLGALLERYSCROLLARROWSVERTICALLIGHT", "ControlGalleryScrollArrowsVerticalLight", 4, All(3), 17, 17, A,
            Look::Face, "-KHP"),
        Row("CONTROLGALLERYSCROLLARROWSVERTICALDARK", "ControlGalleryScrollArrowsVerticalDark", 4, All(3), 17, 17, A,
            Look::Face, "-KHP", "", kDark),
        Row("CONTROLGALLERYSCROLLARROWSHORIZONTALLIGHT", "ControlGalleryScrollArrowsHorizontalLight", 4, All(3), 17, 17,
            A, Look::Face, "-KHP"),
        Row("CONTROLGALLERYSCROLLARROWSHORIZONTALDARK", "ControlGalleryScrollArrowsHorizontalDark", 4, All(3), 17, 17,
            A, Look::Face, "-KHP", "", kDark),
        Row("CONTROLGALLERYSCROLLTHUMBVERTICAL", "ControlGalleryScrollThumbVertical", 3, All(5), 17, 17, A, Look::Face,
            "NHP", "", kHorizontal),
        Row("CONTROLGALLERYSCROLLTHUMBHORIZONTAL", "ControlGalleryScrollThumbHorizontal", 3, All(5), 17, 17, A,
            Look::Face, "NHP"),
        Row("CONTROLGALLERYSCROLLTHUMBGRIPPERVERTICAL", "ControlGalleryScrollThumbGripperVertical", 3, kNone, 8, 8, A,
            Look::Gripper, "NHP"),
        Row("CONTROLGALLERYSCROLLTHUMBGRIPPERHORIZONTAL", "ControlGalleryScrollThumbGripperHorizontal", 3, kNone, 8, 8,
            A, Look::Gripper, "NHP", "", kHorizontal),
        // Cells 1 to 16 (bands 0 to 15): up, down, left and right, each normal, hot, pressed, disabled.
        Row("CONTROLGALLERYSCROLLARROWGLYPHS", "ControlGalleryScrollArrowGlyphs", 16, kNone, 9, 9, A, Look::Glyph,
            "NHPDNHPDNHPDNHPD", "uuuuddddllllrrrr", 0, 2),
        Row("SLIDERTRACK", "SliderTrack", 1, kNone, 8, 4, A, Look::Groove, "N"),
        Row("SLIDERTICK", "SliderTick", 1, kNone, 1, 5, A, Look::Groove, "N", "", kHorizontal),
        Row("SLIDERUP", "SliderUp", 3, kNone, 16, 16, A, Look::Orb, "NHP", "---", 0, 4),
        Row("SLIDERDOWN", "SliderDown", 3, kNone, 16, 16, A, Look::Orb, "NHP", "+++", 0, 4),
        Row("SLIDERTHUMB", "SliderThumb", 3, kNone, 11, 16, A, Look::Thumb, "NHP"),
        Row("PROGRESSTRACK", "ProgressTrack", 1, All(2), 8, 8, A, Look::Frame, "N"),
        // The body is all but the last 4 columns; those are the leading edge (margins 0, 2, 0, 2).
        Row("PROGRESSCHUNK", "ProgressChunk", 1, All(2), 12, 8, A, Look::Chunk, "N"),
        Row("FRAMECAPTIONBUTTON", "FrameCaptionButton", 2, All(3), 17, 17, A, Look::Face, "HP"),
    };
    // Caption glyphs: normal, hot, pressed, inactive, disabled; 7, 9 and 13 pixels for buttons of
    // 13, 17 and 23.
    const struct
    {
        const char* upper;
        const char* mixed;
        // One letter for each of the five bands. All five are the same, since the glyph keeps its
        // shape and only the state letter changes.
        const char* glyph;
    } kCaption[] = {
        {"CLOSE", "Close", "xxxxx"},
        {"MINIMIZE", "Minimize", "mmmmm"},
        {"MAXIMIZE", "Maximize", "MMMMM"},
        {"RESTORE", "Restore", "RRRRR"},
    };
    // Each pair is the button size, which goes into the name, and the side of the square glyph
    // image. For {17, 9} and "Close" the loop makes FRAMECAPTIONCLOSE17 with five bands of 9 x 9
    // pixels.
    const int kCaptionSizes[][2] = {{13, 7}, {17, 9}, {23, 13}};
    // The glyph is the outer loop and the size the inner one, so the three sizes of a glyph sit
    // side by side. The block before holds 25 rows, so the place is 25 + 3 * glyph + size: the 23
    // pixel restore button is 25 + 3 * 3 + 2 = 36. The pad is 1 for the images of 7 and 9 pixels
    // and 2 for those of 13.
    for (const auto& c : kCaption)
        for (const auto& size : kCaptionSizes)
            rows.push_back(Row(std::string("FRAMECAPTION") + c.upper + std::to_string(size[0]),
                               std::string("FrameCaption") + c.mixed + std::to_string(size[0]), 5, kNone, size[1],
                               size[1], A, Look::Glyph, "NHPID", c.glyph, 0, size[1] >= 13 ? 2 : 1));
    // Kept apart from rows so that it can be appended after the caption glyphs. In the check box
    // and radio button entries the leading spaces in the glyph string are significant: they hold
    // the places of the first four bands, so that the marks start at band 4.
    const std::vector<ImageRow> frame = {
        Row("FRAMETOPLEFT", "FrameTopLeft", 2, {0, 5, 0, 3}, 8, 30, A, Look::FrameTop, "AI", "", kLeft),
        Row("FRAMETOPRIGHT", "FrameTopRight", 2, {0, 5, 0, 3}, 8, 30, A, Look::FrameTop, "AI", "", kRight),
        Row("FRAMETOPCENTER", "FrameTopCenter", 2, {0, 5, 0, 3}, 4, 30, A, Look::FrameTop, "AI"),
        Row("FRAMEBOTTOMLEFT", "FrameBottomLeft", 2, kNone, 8, 8, A, Look::FrameTop, "AI", "", kLeft | kBorderOnly),
        Row("FRAMEBOTTOMRIGHT", "FrameBottomRight", 2, kNone, 8, 8, A, Look::FrameTop, "AI", "", kRight | kBorderOnly),
        Row("STATUSBARLIGHT", "StatusBarLight", 1, kNone, 4, 22, A, Look::Fill, "N"),
        Row("STATUSBARDARK", "StatusBarDark", 1, kNone, 4, 22, A, Look::Fill, "N", "", kDark),

        // The ribbon theme: buttons, menus, status bar, tips and the ribbon's own parts.
        Row("TOOLBARBUTTONSSPECIALSPLITLEFT", "ToolbarButtonsSpecialSplitLeft", 7, All(2), 22, 22, A, Look::Face,
            "NHPKCTD"),
        Row("TOOLBARBUTTONSSPECIALSPLITCENTER", "ToolbarButtonsSpecialSplitCenter", 7, All(2), 22, 22, A, Look::Face,
            "NHPKCTD"),
        Row("TOOLBARBUTTONSSPECIALSPLITDROPDOWNRIGHT", "ToolbarButtonsSpecialSplitDropDownRight", 7, All(2), 12, 22, A,
            Look::Face, "NHPKCTD"),
        Row("TOOLBARBUTTONSSPECIALSPLITDROPDOWNCENTER", "ToolbarButtonsSpecialSplitDropDownCenter", 7, All(2), 12, 22,
            A, Look::Face, "NHPKCTD"),
        Row("TOOLBARBUTTONSSPLIT22", "ToolbarButtonsSplit22", 6, All(2), 22, 22, A, Look::Face, "-HPKCT"),
        Row("TOOLBARBUTTONSSPLITDROPDOWN22", "ToolbarButtonsSplitDropDown22", 6, All(2), 12, 22, A, Look::Face,
            "-HPKCT"),
        Row("TOOLBARBUTTONSSPLIT50", "ToolbarButtonsSplit50", 6, All(2), 42, 36, A, Look::Face, "-HPKCT"),
        Row("TOOLBARBUTTONSSPLITDROPDOWN50", "ToolbarButtonsSplitDropDown50", 6, All(2), 42, 30, A, Look::Face,
            "-HPKCT"),
        // Columns of 22 x 22 cells, a cell per state.
        Row("TOOLBARBUTTONSSPECIALSINGLE", "ToolbarButtonsSpecialSingle", 5, All(2), 22, 22, A, Look::Face, "NHPCT"),
        Row("TOOLBARBUTTONSSPECIALLEFT", "ToolbarButtonsSpecialLeft", 5, All(2), 22, 22, A, Look::Face, "NHPCT"),
        Row("TOOLBARBUTTONSSPECIALRIGHT", "ToolbarButtonsSpecialRight", 5, All(2), 22, 22, A, Look::Face, "NHPCT"),
        Row("TOOLBARBUTTONSSPECIALCENTER", "ToolbarButtonsSpecialCenter", 5, All(2), 22, 22, A, Look::Face, "NHPCT"),
        // State 0 hot, 1 pressed (the tab strips' navigate buttons draw these two), then checked.
        Row("TOOLBARBUTTONS22", "ToolbarButtons22", 4, All(8), 22, 22, A, Look::Face, "HPCT"),
        Row("TOOLBARBUTTONS50", "ToolbarButtons50", 4, All(8), 50, 50, A, Look::Face, "HPCT"),
        Row("TOOLBARBUTTONSCOMBODROPDOWN", "ToolbarButtonsComboDropDown", 5, All(2), 14, 20, A, Look::Face, "NHPPD"),
        // Each half: normal, the edit selected, hot, pressed, disabled; the upper half first.
        Row("TOOLBARBUTTONSPINARROWSVERTICAL", "ToolbarButtonSpinArrowsVertical", 10, All(2), 17, 10, A, Look::Face,
            "NKHPDNKHPD"),
        Row("TOOLBARBUTTONSPINARROWGLYPHS", "ToolbarButtonSpinArrowGlyphs", 16, kNone, 7, 5, A, Look::Glyph,
            "NHPDNHPDNHPDNHPD", "uuuuddddllllrrrr", 0, 0),
        Row("TOOLBARBUTTONDROPDOWNGLYPH", "ToolbarButtonDropDownGlyph", 4, kNone, 5, 3, A, Look::Glyph, "NHPD", "dddd",
            0, 0),
        // Unchecked, checked and indeterminate, each normal, hot, pressed and disabled.
        Row("TOOLBARBUTTONCHECKBOX", "ToolbarButtonCheckBox", 12, kNone, 13, 13, A, Look::Box, "NHPDNHPDNHPD",
            "    vvvv====", 0, 2),
        Row("TOOLBARBUTTONRADIOBUTTON", "ToolbarButtonRadioButton", 8, kNone, 13, 13, A, Look::Box, "NHPDNHPD",
            "    oooo", kRound, 4),
        Row("TOOLBARFACEHORIZONTAL", "ToolbarFaceHorizontal", 1, All(5), 16, 26, A, Look::Face, "N"),
        Row("TOOLBARFACEVERTICAL", "ToolbarFaceVertical", 1, All(5), 26, 16, A, Look::Face, "N", "", kHorizontal),
        Row("POPUPBARFRAME", "PopupBarFrame", 1, All(4), 12, 12, A, Look::Frame, "N"),
        Row("MOREPOPUPBARFRAME", "MorePopupBarFrame", 1, All(4), 12, 12, A, Look::Frame, "N", "", kDark),
        Row("TOOLBAREXPANDBUTTONHORIZONTAL", "ToolbarExpandButtonHorizontal", 3, All(3), 12, 26, A, Look::Face, "NHP"),
        Row("TOOLBAREXPANDBUTTONVERTICAL", "ToolbarExpandButtonVertical", 3, All(3), 26, 12, A, Look::Face, "NHP", "",
            kHorizontal),
        Row("POPUPBARRESIZEGRIPPERFACE", "PopupBarResizeGripperFace", 1, All(1), 4, 10, A, Look::Fill, "N"),
        Row("POPUPBARRESIZEGRIPPERWIDTH", "PopupBarResizeGripperWidth", 1, kNone, 10, 10, A, Look::Gripper, "N", "",
            kDiagonal),
        Row("POPUPBARRESIZEGRIPPERHEIGHT", "PopupBarResizeGripperHeight", 1, kNone, 14, 5, A, Look::Gripper, "N"),
        Row("MENUCHECKEDITEM", "MenuCheckedItem", 2, All(4), 20, 20, A, Look::Face, "CD"),
        // Check enabled and disabled, radio enabled and disabled.
        Row("MENUCHECKEDITEMMARK", "MenuCheckedItemMark", 4, kNone, 16, 16, A, Look::Glyph, "NDND", "vvoo", 0, 4),
        Row("MENUSELECTEDITEM22", "MenuSelectedItem22", 1, All(4), 20, 22, A, Look::Face, "H"),
        Row("MENUSELECTEDITEM54", "MenuSelectedItem54", 1, All(4), 20, 54, A, Look::Face, "H"),
        Row("MENUSELECTEDDISABLEDITEM22", "MenuSelectedDisabledItem22", 1, All(4), 20, 22, A, Look::Face, "D"),
        Row("MENUSELECTEDDISABLEDITEM54", "MenuSelectedDisabledItem54", 1, All(4), 20, 54, A, Look::Face, "D"),
        Row("MENUSPLITITEM", "MenuSplitItem", 3, All(2), 20, 34, A, Look::Face, "-HP"),
        Row("MENUSPLITDROPDOWN", "MenuSplitDropDown", 3, All(2), 26, 22, A, Look::Face, "-HP"),
        Row("MENUPOPUPGLYPH", "MenuPopupGlyph", 2, kNone, 4, 7, A, Look::Glyph, "ND", "rr", 0, 0),
        Row("STATUSBARSEPARATOR", "StatusBarSeparator", 1, {0, 2, 0, 2}, 2, 22, A, Look::Groove, "N", "",
            kHorizontal | kFade),
        Row("STATUSBARGRIPPER", "StatusBarGripper", 1, kNone, 12, 12, A, Look::Gripper, "N", "", kDiagonal),
        Row("STATUSBARSWITCHES", "StatusBarSwitches", 6, All(2), 76, 20, A, Look::Switches, "NHPCTD"),
        Row("STATUSBARDEVIDER", "StatusBarDevider", 1, kNone, 6, 22, A, Look::Groove, "N", "", kHorizontal),
        Row("TOOLTIPFRAME", "TooltipFrame", 1, All(3), 12, 12, K, Look::Frame, "N"),
        Row("RIBBONQUICKACCESSFRAME", "RibbonQuickAccessFrame", 1, All(3), 12, 12, A, Look::Frame, "N", "", kDark),
        Row("RIBBONGROUPS", "RibbonGroups", 1, All(8), 24, 92, A, Look::Frame, "N"),
    };
    // Has to come before the loop below, which puts the tinted client rows directly behind
    // RIBBONGROUPS.
    rows.insert(rows.end(), frame.begin(), frame.end());
    for (const Variant& v : kVariants)
        rows.push_back(
            Tinted(Row(std::string("CONTEXTTAB") + v.upper + "CLIENT", std::string("ContextTab") + v.mixed + "Client",
                       1, All(8), 24, 92, A, Look::Frame, "N"),
                   v));
    const std::vector<ImageRow> groups = {
        Row("RIBBONGROUPCLIENT", "RibbonGroupClient", 2, All(5), 24, 72, A, Look::Face, "NH"),
        Row("RIBBONGROUPCAPTION", "RibbonGroupCaption", 2, All(5), 24, 20, A, Look::Face, "NH", "", kDark),
        Row("CONTEXTTABGROUPCLIENT", "ContextTabGroupClient", 2, All(5), 24, 72, A, Look::Face, "NH"),
        Row("CONTEXTTABGROUPCAPTION", "ContextTabGroupCaption", 2, All(5), 24, 20, A, Look::Face, "NH", "", kDark),
        Row("RIBBONGROUPBUTTON", "RibbonGroupButton", 3, All(5), 42, 66, A, Look::Face, "NHP"),
    };
    rows.insert(rows.end(), groups.begin(), groups.end());
    // The tinted counterparts of RIBBONGROUPBUTTON, with the same size, margins and states. A
    // change to that entry's geometry has to be repeated here if the two are to stay alike.
    for (const Variant& v : kVariants)
        rows.push_back(
            Tinted(Row(std::string("CONTEXTTAB") + v.upper + "GROUPBUTTON",
                       std::string("ContextTab") + v.mixed + "GroupButton", 3, All(5), 42, 66, A, Look::Face, "NHP"),
                   v));
    const std::vector<ImageRow> ribbon = {
        Row("RIBBONGROUPBUTTONICON", "RibbonGroupButtonIcon", 1, kNone, 32, 32, A, Look::Orb, "N", "=", 0, 10),
        Row("RIBBONGROUPQUICKACCESS", "RibbonGroupQuickAccess", 3, All(2), 22, 22, A, Look::Face, "NHP"),
        Row("RIBBONOPTIONBUTTON", "RibbonOptionButton", 4, {3, 2, 2, 2}, 15, 14, A, Look::Face, "NHPD", "LLLL", 0, 3),
        Row("RIBBONQUICKACCESSBUTTON", "RibbonQuickAccessButton", 4, All(2), 13, 22, A, Look::Face, "-HPD", "cccc", 0,
            3),
        Row("RIBBONQUICKACCESSMORE", "RibbonQuickAccessMore", 4, All(2), 13, 22, A, Look::Face, "-HPD", ">>>>", 0, 3),
        Row("RIBBONQUICKACCESSAREA", "RibbonQuickAccessArea", 1, {16, 3, 16, 3}, 40, 26, A, Look::Face, "N"),
        Row("RIBBONQUICKACCESSAREADWM", "RibbonQuickAccessAreaDwm", 1, {16, 3, 16, 3}, 40, 26, A, Look::Face, "N", "",
            kDark),
        Row("RIBBONGROUPSSCROLLLEFT", "RibbonGroupsScrollLeft", 3, {4, 6, 3, 6}, 12, 28, A, Look::Face, "NHP"),
        Row("RIBBONGROUPSSCROLLRIGHT", "RibbonGroupsScrollRight", 3, {4, 6, 3, 6}, 12, 28, A, Look::Face, "NHP"),
        Row("RIBBONGROUPSSCROLLLEFTGLYPH", "RibbonGroupsScrollLeftGlyph", 3, kNone, 4, 7, A, Look::Glyph, "NHP", "lll",
            0, 0),
        Row("RIBBONGROUPSSCROLLRIGHTGLYPH", "RibbonGroupsScrollRightGlyph", 3, kNone, 4, 7, A, Look::Glyph, "NHP",
            "rrr", 0, 0),
        // Normal (not drawn), hot, pressed, selected, selected and hot, selected while active.
        Row("RIBBONTAB", "RibbonTab", 6, All(5), 40, 24, K, Look::Tab, "-HPSTF"),
    };
    rows.insert(rows.end(), ribbon.begin(), ribbon.end());
    // These have five bands where RIBBONTAB has six: there is no last 'F' band, and the first band
    // is a real normal state, not a '-'. They are also alpha images, while RIBBONTAB is keyed.
    for (const Variant& v : kVariants)
        rows.push_back(Tinted(Row(std::string("CONTEXTTAB") + v.upper, std::string("ContextTab") + v.mixed, 5, All(5),
                                  40, 24, A, Look::Tab, "NHPST"),
                              v));
    rows.push_back(Row("RIBBONTABSEPARATOR", "RibbonTabSeparator", 1, kNone, 1, 24, A, Look::Groove, "N", "",
                       kHorizontal | kFade));
    // Differs from the separator before it only by kDark.
    rows.push_back(Row("CONTEXTTABSEPARATOR", "ContextTabSeparator", 1, kNone, 1, 24, A, Look::Groove, "N", "",
                       kHorizontal | kFade | kDark));
    // The name here is in mixed case and equal to the file name, unlike the all-capitals names of
    // the other rows. A case-sensitive search by name has to take that into account.
    for (const Variant& v : kVariants)
        rows.push_back(Tinted(Row(std::string("ContextTab") + v.mixed + "Header",
                                  std::string("ContextTab") + v.mixed + "Header", 1, All(1), 8, 20, A, Look::Fill, "N"),
                              v));
    const std::vector<ImageRow> rest = {
        Row("FRAMESYSTEMBUTTON", "FrameSystemButton", 3, kNone, 40, 40, A, Look::Orb, "NHP"),
        Row("FRAMESYSTEMBUTTON52", "FrameSystemButton52", 3, kNone, 52, 52, A, Look::Orb, "NHP"),
        // The application menu: its frame (the bar's borders as margins; a centre row is left to
        // stretch) and its buttons.
        Row("RIBBONSYSTEMMENU", "RibbonSystemMenu", 1, {6, 18, 6, 29}, 32, 64, A, Look::Frame, "N", "", kDark),
        Row("RIBBONSYSTEMMENUBUTTON", "RibbonSystemMenuButton", 2, All(2), 22, 22, K, Look::Face, "NH"),
        // The second tab appearance: normal, hot, selected, selected and hot.
        Row("ACCESSTAB", "AccessTab", 4, {5, 10, 22, 10}, 40, 24, K, Look::Tab, "NHST", "", kSlant),
    };
    rows.insert(rows.end(), rest.begin(), rest.end());
    return rows;
}

// Lists the keys section by section, in an order that matters as much as their content, since the
// functions at the end of the code compute with a key's index.
std::vector<ColorKey> MakeColorKeys()
{
    std::vector<ColorKey> keys;
    // The section that K gives to each new key. It is empty until S is first called, so an S call
    // has to come before the first K.
    std::string section;
    auto S = [&](const char* name) { section = name; };
    // Appends one key under the current section. The key name alone need not be unique, so a
    // lookup has to compare the section as well.
    auto K = [&](const char* key, Rgb look) { keys.push_back({section, key, look}); };

    S("Window");
    K("TooltipLight", {255, 255, 255});
    K("TooltipDark", {205, 220, 242});
    K("TooltipBorder", {120, 124, 132});
    K("ButtonFace", {214, 228, 246});
    K("WindowFrame", {94, 128, 176});
    K("BorderActive0", {64, 96, 142});
    K("BorderActive1", {184, 208, 240});
    K("BorderActive2", {172, 198, 234});
    K("BorderActive3", {194, 216, 244});
    K("BorderInactive0", {128, 144, 166});
    K("BorderInactive1", {212, 222, 236});
    K("BorderInactive2", {204, 216, 232});
    K("BorderInactive3", {220, 228, 240});
    K("CaptionTextActive", {28, 52, 96});
    K("CaptionTextInActive", {104, 120, 146});
    K("CaptionTextActiveTitle", {64, 92, 140});
    K("HighlightSelected", {255, 232, 160});
    K("HighlightSelectedBorder", {212, 186, 116});
    K("HighlightSelectedDark", {255, 218, 120});
    K("HighlightSelectedLight", {255, 248, 214});
    K("HighlightPressed", {250, 196, 128});
    K("HighlightPressedBorder", {178, 126, 68});
    K("HighlightPressedDark", {246, 176, 100});
    K("HighlightPressedLight", {252, 222, 170});
    K("HighlightChecked", {252, 210, 150});
    K("HighlightCheckedBorder", {188, 138, 72});
    K("HighlightCheckedDark", {250, 190, 110});
    K("HighlightCheckedLight", {254, 230, 190});

    S("TabManager");
    K("FrameBorder", {140, 168, 206});
    K("DarkShadow", {112, 142, 184});
    K("LightShadow", {232, 240, 252});
    K("AccessBorder", {126, 152, 190});
    K("AccessHeader", {198, 216, 242});

    S("Ribbon");
    K("RibbonFace", {200, 218, 244});
    K("TabNormalText", {24, 56, 112});
    K("TabSelectedText", {16, 40, 88});
    K("GroupCaptionText", {36, 64, 116});
    K("GroupClientText", {20, 36, 68});
    K("RibbonText", {20, 40, 80});
    K("RibbonGrayText", {140, 148, 160});
    K("ControlEditNormal", {232, 238, 248});
    K("MinimizedFrameEdgeHighLight", {236, 244, 254});
    K("MinimizedFrameEdgeShadow", {132, 160, 200});
    K("MenuPopupText", {16, 24, 40});
    K("MenuPopupGripper", {232, 238, 246});
    K("MenuPopupExpandedGripperDark", {214, 224, 238});
    K("MenuPopupExpandedGripperLight", {236, 242, 250});
    K("ControlHighlightText", {16, 24, 40});
    K("RecentFileListBackground", {246, 248, 252});
    K("RecentFileListEdgeShadow", {200, 210, 224});
    K("RecentFileListEdgeHighLight", {255, 255, 255});

    S("StatusBar");
    K("StatusBarText", {24, 44, 80});
    K("StatusBarShadow", {92, 124, 170});
    K("StatusBarFaceTopDark", {210, 226, 248});
    K("StatusBarFaceTopLight", {226, 238, 252});
    K("StatusBarFaceBottomDark", {176, 200, 234});
    K("StatusBarFaceBottomLight", {196, 216, 244});

    S("Toolbar");
    K("DockBarFace", {190, 210, 238});
    K("ToolbarFaceDark", {176, 200, 234});
    K("ToolbarFaceLight", {222, 234, 250});
    K("ToolbarFaceShadow", {122, 150, 192});
    K("ControlToolbarExpandDark", {112, 142, 190});
    K("ControlToolbarExpandLight", {186, 206, 236});
    K("ControlHighlightPopupedDark", {212, 224, 242});
    K("ControlHighlightPopupedLight", {240, 246, 254});
    K("MenuPopupGripperDark", {218, 228, 242});
    K("MenuPopupGripperLight", {240, 244, 250});
    // Ribbon has this name and the next one too, with other colours: the dark one is {214, 224,
    // 238} there and {206, 218, 236} here.
    K("MenuPopupExpandedGripperDark", {206, 218, 236});
    K("MenuPopupExpandedGripperLight", {232, 240, 250});
    K("MenuPopupTearOffGripper", {200, 214, 234});
    K("MenuBarText", {20, 40, 84});
    K("MenuPopupBorder", {136, 152, 176});
    K("ToolbarGripper", {104, 132, 172});
    K("FloatingBarGripper", {140, 170, 212});
    K("FloatingBarGripperText", {255, 255, 255});
    K("FloatingBarBorder", {102, 130, 170});
    K("ToolbarFace", {210, 226, 246});
    K("ToolbarSeparator", {150, 176, 212});
    K("ControlDisabledIcon", {170, 178, 190});
    K("ControlDisabledIconDark", {150, 160, 176});
    K("ControlDisabledIconLight", {226, 230, 236});
    K("ControlLabel", {222, 232, 246});
    K("ControlEditBorder", {166, 184, 210});
    K("ControlGallerySelected", {255, 255, 255});
    K("ControlGalleryNormal", {234, 240, 250});
    K("ControlGalleryBorder", {170, 190, 218});

    S("Workspace");
    K("AppWorkspace", {150, 176, 212});
    K("WorkspaceClientTop", {178, 202, 234});
    K("WorkspaceClientMiddle", {160, 188, 226});
    K("WorkspaceClientBottom", {140, 170, 214});

    S("MessageBar");
    K("MessageBarDark", {252, 236, 170});
    K("MessageBarLight", {255, 250, 220});
    K("MessageBarFrame", {196, 176, 110});
    K("MessageBarText", {40, 36, 20});
    K("MessageBar", {255, 252, 232});
    return keys;
}

std::string Upper(std::string s)
{
    // The cast to unsigned char is needed because toupper is undefined for negative values other
    // than EOF, which a plain char can hold for non-ASCII text.
    for (char& c : s)
        c = char(std::toupper((unsigned char)c));
    return s;
}

} // namespace

// Uses a backslash, and ResourceName builds on this form. The extension is added here, so file
// holds the bare name.
std::string ImageRow::IniPath() const
{
    return std::string(kSchemeFolder) + "\\" + file + ".png";
}

// The same path with a forward slash, for opening the file on disk.
std::string ImageRow::FilePath() const
{
    return std::string(kSchemeFolder) + "/" + file + ".png";
}

// Turns the ini path into an identifier: with a folder called X, X\SliderTrack.png becomes
// X_SLIDERTRACK_PNG. Only dots and backslashes are replaced, so a file name with a space or hyphen
// would keep it. Two files whose names differ only in case would get the same resource name.
std::string ImageRow::ResourceName() const
{
    std::string s = Upper(IniPath());
    for (char& c : s)
        if (c == '.' || c == '\\')
            c = '_';
    return s;
}

const std::vector<ImageRow>& Images()
{
    // A local static is built once, on the first call, even if several threads arrive together.
    // The vector is const and never rebuilt, so references to its rows stay valid until the
    // program shuts down.
    static const std::vector<ImageRow> rows = MakeImages();
    return rows;
}

const std::vector<ColorKey>& ColorKeys()
{
    static const std::vector<ColorKey> keys = MakeColorKeys();
    return keys;
}

// ---- the coded set -----------------------------------------------------------------------------

// code = (image + 1) << 8 | band << 4 | piece, spread as 7 bits per channel: never 0 (black) and
// never above 127 in a channel (so never magenta, and valid under the corners' alpha of 128).
Rgb CodedColor(int image, int band, Piece piece)
{
    // The + 1 keeps the code at 256 or more, which DecodeColor uses to tell coded pixels from
    // near-black ones. The band has four bits, enough for the largest rows with their 16 bands; a
    // band 16 would wrap to 0. The piece is not masked, so its value must stay below 16 or it
    // would spill into the band.
    const unsigned code = unsigned(image + 1) << 8 | unsigned(band & 15) << 4 | unsigned(piece);
    // Image 5, band 2 and a piece of value 4 give 6 * 256 + 2 * 16 + 4 = 1572, which is split into
    // {0, 12, 36}, as 12 * 128 + 36 = 1572. The 21 bits leave room for image indices up to 8190.
    return Rgb{uint8_t((code >> 14) & 0x7F), uint8_t((code >> 7) & 0x7F), uint8_t(code & 0x7F)};
}

// The inverse of CodedColor. On false the three outputs are left untouched, so they must not be
// read. True means only that the colour has the right form: the image index is not compared with
// the size of the table.
bool DecodeColor(Rgb color, int& image, int& band, Piece& piece)
{
    // Turns away the magenta of keyed rows and the colours of CodedKeyColor, whose green is at
    // least 128.
    if (color.r > 0x7F || color.g > 0x7F || color.b > 0x7F)
        return false;
    const unsigned code = unsigned(color.r) << 14 | unsigned(color.g) << 7 | color.b;
    const unsigned p = code & 15;
    // Below 256 the image part is 0, which CodedColor never writes: {0, 1, 127} gives 255 and is
    // refused, as is black. The second test refuses piece values that name no piece.
    if (code < 256 || p >= unsigned(kPieceCount))
        return false;
    image = int(code >> 8) - 1;
    band = int((code >> 4) & 15);
    piece = Piece(p);
    return true;
}

// Takes x and y from the top left of a single band, not of the whole image, because the bottom
// edge is measured from bandHeight. In a 40 x 24 band with margins of 5, the right margin starts
// at x = 35 and the bottom one at y = 19, so (37, 2) is TopRight and (20, 12) is Centre. With zero
// margins every pixel of the band is Centre.
Piece PieceAt(const ImageRow& row, int x, int y)
{
    const bool left = x < row.margins.left, right = x >= row.bandWidth - row.margins.right;
    const bool top = y < row.margins.top, bottom = y >= row.bandHeight - row.margins.bottom;
    // Top is tested before bottom, and left before right, so if margins overlap in a small band
    // the top and left pieces win and each pixel still belongs to exactly one piece.
    if (top)
        return left ? Piece::TopLeft : right ? Piece::TopRight : Piece::Top;
    if (bottom)
        return left ? Piece::BottomLeft : right ? Piece::BottomRight : Piece::Bottom;
    return left ? Piece::Left : right ? Piece::Right : Piece::Centre;
}

// Green lies between 128 and 191, so a key colour can be neither magenta nor an image code. Red
// alone tells the keys apart for indices up to 254; beyond that the cast would wrap. Key 70 gives
// {71, 134, 180}.
Rgb CodedKeyColor(int key)
{
    return Rgb{uint8_t(key + 1), uint8_t(128 + (key % 64)), uint8_t(250 - key)};
}

// Chooses a fixed subset of the keys for an ini file that leaves some out, so that both present
// and absent keys occur. The index must be a valid place in ColorKeys(), as it is not checked.
bool KeptInSparseIni(int key)
{
    const ColorKey& k = ColorKeys()[size_t(key)];
    // rfind with position 0 can only match at the start, which makes it a prefix test. The tooltip
    // keys are left out whatever their index.
    if (k.section == "Window" && k.key.rfind("Tooltip", 0) == 0)
        return false;
    // Of the rest, every second key stays: 3 is odd and dropped, 4 (WindowFrame) is the first one
    // kept. Inserting a single key swaps kept and dropped for the keys after it, apart from the
    // tooltip ones.
    return key % 2 == 0;
}

} // namespace imageset

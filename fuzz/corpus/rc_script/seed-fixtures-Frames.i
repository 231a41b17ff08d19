# 0 "tests/platform/framework/fixtures/Frames.rc"
# 0 "<built-in>"
# 0 "<command-line>"
# 1 "/usr/include/stdc-predef.h" 1 3 4
# 0 "<command-line>" 2
# 1 "tests/platform/framework/fixtures/Frames.rc"

# 1 "./platform/resources/ResourceDefs.h" 1



       
# 3 "tests/platform/framework/fixtures/Frames.rc" 2
# 13 "tests/platform/framework/fixtures/Frames.rc"
LANGUAGE 0x09, 0x01

128 MENU
BEGIN
    POPUP "&File"
    BEGIN
        MENUITEM "&New\tCtrl+N", 0xE100
        MENUITEM SEPARATOR
        MENUITEM "Recent File", 0xE110
        MENUITEM SEPARATOR
        MENUITEM "E&xit", 0xE141
    END
    POPUP "&View"
    BEGIN
        MENUITEM "&Checked", 300
        MENUITEM "&Enabled", 301
        MENUITEM "&Orphan", 302
        MENUITEM "&Document", 303
        MENUITEM "&Application", 304
        MENUITEM "&Toolbar", 0xE800
    END
    POPUP "&Window"
    BEGIN
        MENUITEM "&Cascade", 0xE132
        MENUITEM "&Tile", 0xE133
        MENUITEM "&Arrange Icons", 0xE131
    END
    POPUP "&Help"
    BEGIN
        MENUITEM "&Help Topics", 0xE143
    END
END

129 MENU
BEGIN
    POPUP "&File"
    BEGIN
        MENUITEM "&Close", 0xE102
    END
    POPUP "&Sheet"
    BEGIN
        MENUITEM "&Document", 303
    END
    POPUP "&Window"
    BEGIN
        MENUITEM "&Cascade", 0xE132
        MENUITEM "&Tile", 0xE133
    END
END

128 ACCELERATORS
BEGIN
    "L", 185, VIRTKEY, CONTROL
    "N", 0xE100, VIRTKEY, CONTROL
END

129 ACCELERATORS
BEGIN
    "D", 303, VIRTKEY, CONTROL
END

STRINGTABLE
BEGIN
    128 "Frame Test\nignored"
    129 "\nSheet\nSpreadsheet\nSheet Files (*.sht)\n.sht\nSheet.Document\nSheet Document"
    300 "Shows the checked state\nChecked"
    302 "Nobody handles this"
END

128 ICON "frame.png"
129 ICON "frame.png"

128 TOOLBAR 16, 15
BEGIN
    BUTTON 300
    BUTTON 301
    SEPARATOR
    BUTTON 302
END

128 BITMAP "tools.png"



130 241 "bad_short.bin"
131 241 "bad_count.bin"

132 TOOLBAR 16, 15
BEGIN
    BUTTON 300
END

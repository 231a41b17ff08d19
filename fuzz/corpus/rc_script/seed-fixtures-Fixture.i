# 0 "tests/platform/resources/fixtures/Fixture.rc"
# 0 "<built-in>"
# 0 "<command-line>"
# 1 "/usr/include/stdc-predef.h" 1 3 4
# 0 "<command-line>" 2
# 1 "tests/platform/resources/fixtures/Fixture.rc"

# 1 "./platform/win/WinUserDefs.h" 1






       

# 1 "./platform/gdi/SysColorDefs.h" 1



       
# 10 "./platform/win/WinUserDefs.h" 2
# 3 "tests/platform/resources/fixtures/Fixture.rc" 2
# 1 "./platform/controls/ControlDefs.h" 1




       

# 1 "./platform/controls/standard/ComboBoxApi.h" 1

       
# 8 "./platform/controls/ControlDefs.h" 2
# 1 "./platform/controls/standard/ListBoxApi.h" 1

       
# 9 "./platform/controls/ControlDefs.h" 2
# 1 "./platform/controls/standard/StaticApi.h" 1

       
# 10 "./platform/controls/ControlDefs.h" 2
# 1 "./platform/controls/common/TrackBarApi.h" 1

       
# 11 "./platform/controls/ControlDefs.h" 2
# 1 "./platform/win/ButtonApi.h" 1




       
# 12 "./platform/controls/ControlDefs.h" 2
# 1 "./platform/win/EditApi.h" 1




       
# 13 "./platform/controls/ControlDefs.h" 2
# 78 "./platform/controls/ControlDefs.h"
typedef struct _TREEITEM* HTREEITEM;
# 4 "tests/platform/resources/fixtures/Fixture.rc" 2
# 1 "./platform/resources/ResourceDefs.h" 1



       
# 5 "tests/platform/resources/fixtures/Fixture.rc" 2




LANGUAGE 0x09, 0x01

1 MENU
BEGIN
    POPUP "&File"
    BEGIN
        MENUITEM "&Open\tCtrl+O", 100
        MENUITEM SEPARATOR
        MENUITEM "&Grayed", 101, GRAYED
        MENUITEM "&Checked", 102, CHECKED
        POPUP "&Recent"
        BEGIN
            MENUITEM "One", 110
            MENUITEM "Two", 111, MENUBARBREAK
        END
    END
    MENUITEM "&Help", 200, HELP
END

2 MENUEX
BEGIN
    POPUP "&Edit", 300, 0x00000000L, 0x00000000L, 7
    BEGIN
        MENUITEM "&Undo", 301, 0x00000000L, 0x00001000L
        MENUITEM "", 0, 0x00000800L
        MENUITEM "Radio", 302, 0x00000200L, 0x00000008L
        MENUITEM "Owner", 303, 0x00000100L, 0x00000003L
    END
    MENUITEM "Right", 304, 0x00004000L
END

1 ACCELERATORS
BEGIN
    "L", 185, VIRTKEY, CONTROL
    0x75, 57681, VIRTKEY, SHIFT
    0x08, 57643, VIRTKEY, ALT
    "a", 400
    "^B", 401
END

10 DIALOG 10, 20, 200, 120
STYLE 0x40L | 0x80L | 0x80000000L | 0x00C00000L | 0x00080000L
CAPTION "Plain"
FONT 8, "MS Shell Dlg"
BEGIN
    DEFPUSHBUTTON "OK", 1, 140, 100, 50, 14
    PUSHBUTTON "Cancel", 2, 84, 100, 50, 14
    EDITTEXT 1000, 5, 5, 100, 12, 0x0080L
    LTEXT "Left", 1001, 5, 20, 40, 8
    RTEXT "Right", 1002, 50, 20, 40, 8
    CTEXT "Centre", 1003, 95, 20, 40, 8
    GROUPBOX "Group", 1004, 5, 30, 90, 40
    CHECKBOX "Check", 1005, 10, 40, 50, 10
    AUTOCHECKBOX "Auto check", 1006, 10, 52, 50, 10
    RADIOBUTTON "Radio", 1007, 100, 40, 50, 10
    AUTORADIOBUTTON "Auto radio", 1008, 100, 52, 50, 10
    COMBOBOX 1009, 5, 75, 60, 50, 0x0003L | 0x00200000L
    LISTBOX 1010, 70, 75, 60, 20, 0x0002L
    SCROLLBAR 1011, 140, 5, 10, 60, 0x0001L
    ICON 1, 1012, 160, 70, 20, 20
END

11 DIALOGEX 0, 0, 180, 90, 42
STYLE 0x40L | 0x80L | 0x80000000L | 0x00C00000L
EXSTYLE 0x00000080L
CAPTION "Extended ü"
MENU 1
CLASS "FixtureDialogClass"
FONT 9, "Segoe UI", 700, 1, 0x1
BEGIN
    CONTROL "", 2000, "SysTabControl32", 0x4000 | 0x00010000L, 1, 2, 100, 50
    CONTROL "", 2001, "SysTreeView32", 0x0002 | 0x00800000L, 1, 55, 50, 30
    CONTROL "", 2002, "SysListView32", 0x0001 | 0x00800000L, 55, 55, 50, 30
    CONTROL "", 2003, "msctls_updown32", 0x0020 | 0x0040, 105, 2, 20, 12
    CONTROL "", 2004, "msctls_trackbar32", 0x0001, 105, 20, 70, 15
    CONTROL "", 2005, "msctls_progress32", 0x01, 105, 40, 70, 10
    CONTROL "Custom", 70000, "VexCustomCtrl", 0x00010000L, 110, 55, 60, 30, 0x00000200L, 99
END

STRINGTABLE
BEGIN
    0 "zero"
    15 "last of block one"
    16 "first of block two"
    17 "Open the file\nOpen"
    31 "größe"
    100 "A string long enough to be cut short"
END

LANGUAGE 0x07, 0x01
STRINGTABLE
BEGIN
    17 "Datei öffnen\nÖffnen"
END
LANGUAGE 0x09, 0x01

1 TOOLBAR 16, 15
BEGIN
    BUTTON 100
    SEPARATOR
    BUTTON 101
END

1 BITMAP "pixels.png"
1 ICON "pixels.png"
1 CURSOR "pixels.png"
1 23 "page.htm"
1 PNG "pixels.png"
NOTES TEXTFILE "notes.txt"

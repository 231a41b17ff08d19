# 0 "tests/platform/win/fixtures/DialogFixture.rc"
# 0 "<built-in>"
# 0 "<command-line>"
# 1 "/usr/include/stdc-predef.h" 1 3 4
# 0 "<command-line>" 2
# 1 "tests/platform/win/fixtures/DialogFixture.rc"


# 1 "./platform/win/WinUserDefs.h" 1






       

# 1 "./platform/gdi/SysColorDefs.h" 1



       
# 10 "./platform/win/WinUserDefs.h" 2
# 4 "tests/platform/win/fixtures/DialogFixture.rc" 2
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
# 5 "tests/platform/win/fixtures/DialogFixture.rc" 2
# 1 "./platform/resources/ResourceDefs.h" 1



       
# 6 "tests/platform/win/fixtures/DialogFixture.rc" 2
# 1 "tests/platform/win/fixtures/DialogFixture.h" 1

       
# 7 "tests/platform/win/fixtures/DialogFixture.rc" 2

LANGUAGE 0x09, 0x01

1 ICON "pixels.png"

100 DIALOGEX 10, 10, 200, 120
STYLE 0x40L | 0x80L | 0x80000000L | 0x00C00000L | 0x00080000L
CAPTION "Keys"
FONT 8, "MS Shell Dlg"
BEGIN
    LTEXT "&Name:", -1, 5, 7, 30, 8
    CONTROL "", 1001, "TestEdit", 0x00010000L | 0x00800000L, 40, 5, 100, 12
    GROUPBOX "Colour", -1, 5, 22, 90, 50
    CONTROL "&Red", 1002, "Button", 0x00000009L | 0x00020000L | 0x00010000L, 10, 32, 50, 10
    CONTROL "&Green", 1003, "Button", 0x00000009L, 10, 44, 50, 10
    CONTROL "&Blue", 1004, "Button", 0x00000009L, 10, 56, 50, 10
    CONTROL "&Loud", 1005, "Button", 0x00000003L | 0x00020000L | 0x00010000L, 100, 32, 50, 10
    DEFPUSHBUTTON "OK", 1, 40, 100, 50, 14, 0x00020000L
    PUSHBUTTON "Cancel", 2, 95, 100, 50, 14
    PUSHBUTTON "&Apply", 1006, 150, 100, 45, 14
END

101 DIALOGEX 10, 10, 200, 150
STYLE 0x40L | 0x80L | 0x80000000L | 0x00C00000L | 0x00080000L
CAPTION "Data"
FONT 8, "MS Shell Dlg"
BEGIN
    CONTROL "", 1101, "TestEdit", 0x00010000L, 5, 5, 100, 12
    CONTROL "", 1102, "TestEdit", 0x00010000L, 5, 20, 100, 12
    CONTROL "", 1103, "TestEdit", 0x00010000L, 5, 35, 100, 12
    CONTROL "", 1104, "TestEdit", 0x00010000L, 5, 50, 100, 12
    CONTROL "", 1105, "TestEdit", 0x00010000L, 5, 65, 100, 12
    CONTROL "", 1106, "TestEdit", 0x00010000L, 5, 80, 100, 12
    CONTROL "Check", 1107, "Button", 0x00000003L | 0x00010000L, 110, 5, 60, 10
    CONTROL "One", 1108, "Button", 0x00000009L | 0x00020000L | 0x00010000L, 110, 20, 60, 10
    CONTROL "Two", 1109, "Button", 0x00000009L, 110, 32, 60, 10
    CONTROL "Three", 1110, "Button", 0x00000009L, 110, 44, 60, 10
    DEFPUSHBUTTON "OK", 1, 90, 130, 50, 14, 0x00020000L
    PUSHBUTTON "Cancel", 2, 145, 130, 50, 14
END

102 DIALOGEX 0, 0, 120, 60
STYLE 0x40L | 0x0400L | 0x40000000L
FONT 8, "MS Shell Dlg"
BEGIN
    CONTROL "&Page check", 1201, "Button", 0x00000003L | 0x00010000L, 5, 5, 80, 10
    CONTROL "", 1202, "TestEdit", 0x00010000L, 5, 20, 80, 12
END

103 DIALOGEX 10, 10, 200, 120
STYLE 0x40L | 0x80L | 0x80000000L | 0x00C00000L | 0x00080000L
CAPTION "Host"
FONT 8, "MS Shell Dlg"
BEGIN
    CONTROL "", 1301, "TestEdit", 0x00010000L, 5, 5, 100, 12
    DEFPUSHBUTTON "OK", 1, 90, 100, 50, 14, 0x00020000L
    PUSHBUTTON "Cancel", 2, 145, 100, 50, 14
END

104 DIALOGEX 0, 0, 160, 80
STYLE 0x40L | 0x80000000L | 0x00C00000L
CAPTION "Labels"
FONT 8, "MS Shell Dlg"
BEGIN
    CTEXT "Centre", 1401, 5, 5, 150, 10
    CONTROL "", 1402, "Static", 0x00000010L, 5, 20, 150, 2
    CONTROL 1, 1403, "Static", 0x00000003L, 5, 30, 20, 20
END

105 DIALOGEX 0, 0, 100, 50
STYLE 0x40L | 0x80000000L | 0x00C00000L
CAPTION "Missing"
FONT 8, "MS Shell Dlg"
BEGIN
    CONTROL "x", 1, "NoSuchClass", 0x00010000L, 5, 5, 50, 10
END



300 RCDATA
BEGIN
    0x0000, 0x8000, 0x0000, 0x0000, 2, 0, 0, 100, 50, 0, 0, 0
END

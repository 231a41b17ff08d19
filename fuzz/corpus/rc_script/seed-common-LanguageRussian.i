# 0 "tests/toolkit/common/LanguageRussian.rc"
# 0 "<built-in>"
# 0 "<command-line>"
# 1 "/usr/include/stdc-predef.h" 1 3 4
# 0 "<command-line>" 2
# 1 "tests/toolkit/common/LanguageRussian.rc"


# 1 "./platform/win/WinUserDefs.h" 1






       

# 1 "./platform/gdi/SysColorDefs.h" 1



       
# 10 "./platform/win/WinUserDefs.h" 2
# 4 "tests/toolkit/common/LanguageRussian.rc" 2
# 1 "tests/toolkit/common/TestResources.h" 1

       
# 5 "tests/toolkit/common/LanguageRussian.rc" 2

LANGUAGE 0x19, 0x01

STRINGTABLE
BEGIN
    0 "Ноль"
    0x2345 "Строка"
END

100 MENU
BEGIN
    POPUP "&Файл"
    BEGIN
        MENUITEM "&Открыть", 101
    END
END

100 DIALOG 0, 0, 100, 50
STYLE 0x80000000L | 0x00C00000L
CAPTION "Диалог"
BEGIN
END

100 TOOLBAR 8, 8
BEGIN
    BUTTON 301
END

100 BITMAP "fixtures/module.png"
100 ICON "fixtures/module.png"
100 CURSOR "fixtures/module.png"
100 23 "fixtures/module.htm"

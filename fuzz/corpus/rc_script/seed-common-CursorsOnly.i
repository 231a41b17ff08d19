# 0 "tests/toolkit/common/CursorsOnly.rc"
# 0 "<built-in>"
# 0 "<command-line>"
# 1 "/usr/include/stdc-predef.h" 1 3 4
# 0 "<command-line>" 2
# 1 "tests/toolkit/common/CursorsOnly.rc"

# 1 "./platform/resources/ResourceDefs.h" 1



       
# 3 "tests/toolkit/common/CursorsOnly.rc" 2
# 1 "./toolkit/common/XTPResource.h" 1

       
# 4 "tests/toolkit/common/CursorsOnly.rc" 2

LANGUAGE 0x09, 0x01

9971 CURSOR "cursors/vsplitbar.cur"

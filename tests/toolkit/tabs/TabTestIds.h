// Resource ids of the tab control tests, shared by the resource script and the tests.
#pragma once

#define IDD_HOST 100
#define IDD_PAGE 101
#define IDC_PAGE_TABS 1189
#define IDC_PAGE_FIRST 1001
#define IDC_PAGE_SECOND 1002
#define IDR_TAB_MENU 200
#define ID_TAB_NOTHING 300
#define ID_TAB_CLOSE_PAGE 301
#define ID_TAB_NEXT_PAGE 302

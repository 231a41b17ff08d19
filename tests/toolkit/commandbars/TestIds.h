// Ids of the command-bar tests' resources.
#pragma once

#define ID_TEST_OPEN 1101      // prompt: description and tooltip
#define ID_TEST_SAVE 1102      // prompt: description, tooltip, caption and keyboard tip
#define ID_TEST_PLAIN 1103     // prompt without a line feed
#define IDS_TEST_CAPTION 1104  // a caption with its shortcut after a TAB
#define ID_TEST_NO_STRING 1105 // no string

#define IDR_TEST_MENU 1200      // a menu of every kind of item
#define IDR_TEST_SELF_MENU 1230 // its sub-menu holds the item 1230 again
#define IDR_TEST_SUB_MENU 1240  // "Tools" with two commands
#define ID_TEST_NEW 1201
#define ID_TEST_CHECKED 1202
#define ID_TEST_DISABLED 1203
#define ID_TEST_BREAK 1204
#define ID_TEST_BARBREAK 1205
#define ID_TEST_DEFAULT 1206
#define ID_TEST_GRAYED 1207
#define ID_TEST_AFTER 1208
#define ID_TEST_TOOL_A 1241
#define ID_TEST_TOOL_B 1242
#define ID_TEST_NO_MENU 1299 // no menu resource has this id

// Tool-bar resources: 16-pixel buttons 5, separator, 6; 24-pixel buttons 7 and 8; refused ones (too
// short for the header, a count past the end, no bitmap).
#define IDR_TEST_TOOLBAR16 1300
#define IDR_TEST_TOOLBAR24 1301
#define IDR_TEST_TOOLBAR_SHORT 1302
#define IDR_TEST_TOOLBAR_COUNT 1303
#define IDR_TEST_TOOLBAR_NOBITMAP 1304
#define IDD_TEST_TOOLBAR_DIALOG 1310
#define IDC_TEST_EDIT_FIRST 1311
#define IDC_TEST_EDIT_SECOND 1312

// The menu bar's MDI frame: its own menu, and two document types with menus of their own. Their
// popups' items lie in 1410-1449.
#define IDR_TEST_MDIFRAME 1400
#define IDR_TEST_SHEETTYPE 1401
#define IDR_TEST_TEXTTYPE 1402
#define ID_TEST_FRAME_CMD 1410
#define ID_TEST_SHEET_CMD 1411
#define ID_TEST_TEXT_CMD 1412
#define ID_TEST_DEEP_CMD 1413
#define ID_TEST_ADDED_CMD 1414

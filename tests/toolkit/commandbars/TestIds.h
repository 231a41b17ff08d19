// Ids of the command-bar tests' resources.
#pragma once

#define ID_TEST_OPEN 1101      // prompt: description and tooltip
#define ID_TEST_SAVE 1102      // prompt: description, tooltip, caption and keyboard tip
#define ID_TEST_PLAIN 1103     // prompt without a line feed
#define IDS_TEST_CAPTION 1104  // a caption with its shortcut after a TAB
#define ID_TEST_NO_STRING 1105 // no string

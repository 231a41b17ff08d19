// Ids of the test resources: some in the program and in the language module, some in the program only.
#pragma once

#define IDR_TEST_BOTH 100
#define IDR_TEST_PROGRAM_ONLY 110
#define IDR_TEST_NOWHERE 999

#define ID_TEST_OPEN 101
#define ID_TEST_PROGRAM_ITEM 111
#define ID_TEST_PROGRAM_BUTTON 201
#define ID_TEST_MODULE_BUTTON 301

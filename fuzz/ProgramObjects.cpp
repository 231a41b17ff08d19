// The program's application object and program-wide objects (app/ProgramObjects.h), which
// app/Program.cpp defines for the program itself: the targets that feed the editor's own code link
// this in its place.
#include "app/server/OutputDlg.h"
#include "app/server/ProfilerDlg.h"
#include "app/ProgramObjects.h"
#include "app/VexEditorApp.h"

CVexEditorApp theApp;
bool g_bEditLogNT = GetVersion() < 0x80000000;
CProfilerDlg g_ProfilerDlg;
COutputDlg g_OutputDlg;
DynamicArray<String> g_LocalAddresses;

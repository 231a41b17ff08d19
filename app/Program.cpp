// The program's one application object; main() is the framework's WinMain (platform_main), which
// runs it.
#include "app/server/OutputDlg.h"
#include "app/server/ProfilerDlg.h"
#include "app/ProgramObjects.h"
#include "app/VexEditorApp.h"

CVexEditorApp theApp;
// The program-wide objects, in this order (app/ProgramObjects.h). The range slider's message
// comes first; RangeChangedMessage() registers it at its first use.
bool g_bEditLogNT = GetVersion() < 0x80000000;
CProfilerDlg g_ProfilerDlg;
COutputDlg g_OutputDlg;
DynamicArray<String> g_LocalAddresses;

// The program-wide objects beside the application object, made by static initialisers in this order
// and destroyed in reverse (app/Program.cpp; the tests define their own). The program's registered
// window messages (the range slider's here, the subclassers' in app/SubclassWnd.h) are registered on
// first use instead: the platform starts with the program's first window-manager call, which must
// not come before main.
#pragma once

#include "engine/EngineTypes.h"

class COutputDlg;
class CProfilerDlg;

UINT RangeChangedMessage();                   // app/controls/RangeSlider.h
extern bool g_bEditLogNT;                     // app/EditLog.h
extern CProfilerDlg g_ProfilerDlg;            // no window until asked for
extern COutputDlg g_OutputDlg;                // no window until asked for
extern DynamicArray<String> g_LocalAddresses; // the general page's network interfaces

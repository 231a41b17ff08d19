// The modules the framework loads its resources from: the program's instance, the resource handle a
// program may point elsewhere (a resource-only module), and the search of both. Declared here, below
// the windows, so that strings, bitmaps, image lists and menus load their resources without knowing
// the application object; windows/WinApp.cpp defines them over it.
#pragma once
#include "platform/framework/core/Object.h"
#include "platform/kernel/WinTypes.h"

HINSTANCE AFXAPI AfxGetInstanceHandle();
HINSTANCE AFXAPI AfxGetResourceHandle();
void AFXAPI AfxSetResourceHandle(HINSTANCE hInstResource);
// The module that holds the resource: the resource handle's, the program's, or another resource
// module's; the resource handle when none does.
HINSTANCE AFXAPI AfxFindResourceHandle(LPCTSTR lpszName, LPCTSTR lpszType);

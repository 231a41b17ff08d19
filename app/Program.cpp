// The program's one application object; main() is the framework's WinMain (platform_main), which
// runs it.
#include "app/VexEditorApp.h"

CVexEditorApp theApp;

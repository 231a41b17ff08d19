// Starting and stopping the engine with the editor's game and view, and the video settings.
#pragma once

#include "platform/kernel/WinTypes.h"

// Registers the engine's data packs, runs the loader and the configuration, sets the factories and
// initialises a new engine system with the command line plus " -game editorgame". FALSE when the
// engine did not start (the engine system then stays in GEngine).
BOOL StartEngine(HINSTANCE instance, const char* commandLine);
// Clears the log callback, closes the game, releases the script and destroys the engine system.
void ShutdownEngine();
// "R3D.ApplyVideoSettings(...)" with Cfg.Resolution (or "640X480") and the full-screen flag.
void ApplyVideoSettings(bool fullScreen);
// "CfgFile = [[...]]" and "Cfg:Load();Tweak:Load()" with the application's configuration name.
void LoadConfiguration(const char* configName);

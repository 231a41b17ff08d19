// Kernel services: threads and synchronisation, time, errors, code pages, files and paths, the
// registry, processes, the clipboard and sockets.
#pragma once
#include "platform/win/WinTypes.h"

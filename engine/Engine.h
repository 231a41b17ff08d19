// The engine's interface in one include.
#pragma once
#include "engine/EngineFunctions.h"
#include "engine/EngineGame.h"
#include "engine/EngineTypes.h"
#include "engine/FileManager.h"
#include "engine/GraphicsDevice.h"
#include "engine/InputManager.h"
#include "engine/LogBuffer.h"
#include "engine/Pathfinder.h"
#include "engine/Pathfinder2.h"
#include "engine/SKRSystem.h"
#include "engine/Script.h"
#include "engine/Transcript.h"

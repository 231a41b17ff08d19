# Sources of the engine stand-in, relative to this folder.
set(VEX_SOURCES
    EngineFunctions.cpp
    EngineGame.cpp
    FileManager.cpp
    GraphicsDevice.cpp
    HostPath.cpp
    InputManager.cpp
    LogBuffer.cpp
    Pathfinder.cpp
    Pathfinder2.cpp
    SKRSystem.cpp
    Script.cpp
    Transcript.cpp
    WalkMap.cpp
)

# Sources of this part of the framework, relative to this folder.
set(VEX_SOURCES
    Archive.cpp
    Coll.cpp
    File.cpp
    MemFile.cpp
    StdioFile.cpp
)

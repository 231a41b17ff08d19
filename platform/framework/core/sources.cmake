# Sources of this part of the framework, relative to this folder.
set(VEX_SOURCES
    Exceptions.cpp
    Object.cpp
    String.cpp
    ThreadLocal.cpp
)

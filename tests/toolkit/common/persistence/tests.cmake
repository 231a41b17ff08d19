# Tests: Property exchange over an archive, relative to this folder.
set(VEX_SOURCES
    PropExchangeTests.cpp
)

# Tests: The object model: objects and their types, dependency properties and their store, collections, delegates and routed events, relative to this folder.
set(VEX_SOURCES
    MarkupBlockPoolTests.cpp
    MarkupObjectTests.cpp
)

# Tests: The object model: objects, types and their registry, dependency properties and their store, collections, delegates and routed events, relative to this folder.
set(VEX_SOURCES
    MarkupObjectTests.cpp
    MarkupTypeRegistryTests.cpp
)

# Sources of the mark-up engine, relative to this folder: here the context, the engine's entry and
# the type registry with its records (these reach every part); the rest by concern in core/,
# values/, parser/, drawing/, elements/, panels/, text/, controls/ and shapes/.
set(VEX_SOURCES
    XTPMarkupContext.cpp
    XTPMarkupEntry.cpp
    XTPMarkupType.cpp
    XTPMarkupTypeRecords.cpp
)

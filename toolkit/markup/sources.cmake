# Sources of the mark-up engine, relative to this folder: the context and the engine's entry here, the
# rest by concern in core/, values/, parser/, drawing/, elements/, panels/, text/, controls/ and shapes/.
set(VEX_SOURCES
    XTPMarkupContext.cpp
    XTPMarkupEntry.cpp
)

# Property exchange over an archive, relative to this folder.
set(VEX_SOURCES
    XTPPropExchange.cpp
    XTPPropExchangeArchive.cpp
)

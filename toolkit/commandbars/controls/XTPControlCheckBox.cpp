/*
 * Makes both button classes creatable by name when an archive is loaded.
 */
#include "toolkit/commandbars/controls/XTPControlCheckBox.h"

#include "toolkit/common/persistence/XTPPropExchange.h"

IMPLEMENT_SERIAL(CXTPControlCheckBox, CXTPControlButton, VERSIONABLE_SCHEMA | XTP_SCHEMA_CURRENT)
IMPLEMENT_SERIAL(CXTPControlRadioButton, CXTPControlButton, VERSIONABLE_SCHEMA | XTP_SCHEMA_CURRENT)

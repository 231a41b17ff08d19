// CXTPControlOleItems: the placeholder of the verbs of the selected embedded object in a menu. Each
// layout asks the active view's compound document for its primary selected item and, when the item
// has several verbs, inserts a popup of them after itself ("<type> Object").
#pragma once

#include "toolkit/commandbars/controls/lists/XTPControlListBase.h"

class CXTPControlOleItems : public CXTPControlListBase
{
    DECLARE_SERIAL(CXTPControlOleItems)

public:
    // The first and last verb commands of the framework.
    static constexpr UINT kFirstVerbId = 57872;
    static constexpr UINT kLastVerbId = 57887;

protected:
    BOOL IsListItem(CXTPControl* pControl) const override;
    void InsertItems() override;
};

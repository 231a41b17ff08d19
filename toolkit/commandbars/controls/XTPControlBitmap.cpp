/*
 * Sizes and draws the control from the natural image of its command id, looked up anew on each
 * call, so that measuring and painting agree on the icon. Without an image manager or an icon the
 * control takes no room and paints nothing.
 */
#include "toolkit/commandbars/controls/XTPControlBitmap.h"

#include "toolkit/common/images/XTPImageManager.h"
#include "toolkit/common/images/XTPImageManagerIcon.h"
#include "toolkit/common/persistence/XTPPropExchange.h"

IMPLEMENT_SERIAL(CXTPControlBitmap, CXTPControlLabel, VERSIONABLE_SCHEMA | XTP_SCHEMA_CURRENT)

CXTPImageManagerIcon* CXTPControlBitmap::GetNaturalImage() const
{
    CXTPImageManager* pImageManager = GetImageManager();
    // Width 1 asks for the widest icon the id has.
    return pImageManager ? pImageManager->GetImage((UINT)GetID(), 1) : nullptr;
}

CSize CXTPControlBitmap::GetSize(CDC* /*pDC*/)
{
    CXTPImageManagerIcon* pIcon = GetNaturalImage();
    return pIcon ? pIcon->GetExtent() : CSize(0, 0);
}

void CXTPControlBitmap::Draw(CDC* pDC)
{
    if (CXTPImageManagerIcon* pIcon = GetNaturalImage())
        pIcon->DrawNormal(pDC, GetRect().TopLeft());
}

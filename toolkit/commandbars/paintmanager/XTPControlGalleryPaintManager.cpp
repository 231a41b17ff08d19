#include "toolkit/commandbars/paintmanager/XTPControlGalleryPaintManager.h"

CXTPControlGalleryPaintManager::CXTPControlGalleryPaintManager(CXTPPaintManager* pPaintManager)
    : CXTPScrollBarPaintManager(pPaintManager)
{
    SetPopupButtonSizes();
}

void CXTPControlGalleryPaintManager::RefreshMetrics()
{
    CXTPScrollBarPaintManager::RefreshMetrics();
    SetPopupButtonSizes();
}

void CXTPControlGalleryPaintManager::SetPopupButtonSizes()
{
    m_cyPopupUp = 19;
    m_cyPopupDown = 19;
    m_cxPopup = 16;
}

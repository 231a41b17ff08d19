#include "toolkit/commandbars/paintmanager/XTPScrollBarPaintManager.h"

CXTPScrollBarPaintManager::CXTPScrollBarPaintManager(CXTPPaintManager* pPaintManager) : m_pPaintManager(pPaintManager)
{
}

CXTPScrollBarPaintManager::~CXTPScrollBarPaintManager() = default;

void CXTPScrollBarPaintManager::RefreshMetrics()
{
    m_cxHScroll = ::GetSystemMetrics(SM_CXHSCROLL);
    m_cyHScroll = ::GetSystemMetrics(SM_CYHSCROLL);
    m_cyVScroll = ::GetSystemMetrics(SM_CYVSCROLL);
    m_cxVScroll = ::GetSystemMetrics(SM_CXVSCROLL);
    m_themeScrollBar.CloseThemeData();
    m_themeScrollBar.OpenThemeData(NULL, L"SCROLLBAR");
}

void CXTPSliderPaintManager::RefreshMetrics()
{
    CXTPScrollBarPaintManager::RefreshMetrics();
    m_cxHScroll = 16;
    m_cyHScroll = 16;
    m_nThumbWidth = 11;
}

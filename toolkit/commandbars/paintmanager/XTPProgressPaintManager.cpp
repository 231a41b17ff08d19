#include "toolkit/commandbars/paintmanager/XTPProgressPaintManager.h"

void CXTPProgressPaintManager::RefreshMetrics()
{
    m_themeProgress.CloseThemeData();
    m_themeProgress.OpenThemeData(NULL, L"PROGRESS");
}

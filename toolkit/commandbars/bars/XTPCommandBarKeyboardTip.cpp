#include "toolkit/commandbars/bars/XTPCommandBarKeyboardTip.h"

CXTPCommandBarKeyboardTip::CXTPCommandBarKeyboardTip(CXTPCommandBars* pCommandBars, CCmdTarget* pTarget,
                                                     LPCTSTR lpszCaption, CPoint pt, DWORD dwAlign, BOOL bEnabled)
    : m_strCaption(lpszCaption), m_pTarget(pTarget), m_pt(pt), m_bEnabled(bEnabled), m_pCommandBars(pCommandBars),
      m_dwAlign(dwAlign)
{
}

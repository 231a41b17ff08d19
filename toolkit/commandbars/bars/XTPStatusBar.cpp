/*
 * Keeps the panes of a status bar and answers what is asked of them while they are drawn. A pane
 * reaches its bar through a back pointer, which AddPane sets, to learn whether it is the hot pane
 * and to fall back on the bar's font. The bar releases its panes when it is destroyed.
 */
#include "toolkit/commandbars/bars/XTPStatusBar.h"

#include "toolkit/commandbars/bars/XTPCommandBars.h"
#include "toolkit/common/images/XTPImageManager.h"

CXTPStatusBarPane::CXTPStatusBarPane(CXTPStatusBar* pStatusBar, UINT nID) : m_pStatusBar(pStatusBar), m_nID(nID) {}

void CXTPStatusBarPane::SetEnabled(BOOL bEnabled)
{
    if (bEnabled)
        m_nStyle &= ~SBPS_DISABLED;
    else
        m_nStyle |= SBPS_DISABLED;
}

BOOL CXTPStatusBarPane::IsHot() const
{
    return m_pStatusBar && m_pStatusBar->GetHighlightedPane() == this;
}

CFont* CXTPStatusBarPane::GetTextFont() const
{
    if (m_pFont)
        return m_pFont;
    return m_pStatusBar ? m_pStatusBar->GetFont() : nullptr;
}

CXTPStatusBarSwitchPane::SWITCH* CXTPStatusBarSwitchPane::GetSwitch(int nIndex)
{
    return nIndex >= 0 && nIndex < GetSwitchCount() ? &m_arrSwitches[size_t(nIndex)] : nullptr;
}

CXTPStatusBarSwitchPane::SWITCH* CXTPStatusBarSwitchPane::AddSwitch(UINT nID, LPCTSTR lpszToolTip)
{
    // Growing the vector may move the switches, so a pointer from AddSwitch or GetSwitch holds
    // only until the next AddSwitch.
    SWITCH& sw = m_arrSwitches.emplace_back();
    sw.nID = nID;
    sw.strToolTip = lpszToolTip;
    return &sw;
}

CXTPImageManager* CXTPStatusBar::GetImageManager() const
{
    return m_pCommandBars ? m_pCommandBars->GetImageManager() : XTPImageManager();
}

CXTPStatusBar::~CXTPStatusBar()
{
    // AddPane added no reference of its own; this gives back the one the caller handed over.
    for (CXTPStatusBarPane* pPane : m_arrPanes)
        pPane->InternalRelease();
}

CXTPStatusBarPane* CXTPStatusBar::AddPane(CXTPStatusBarPane* pPane)
{
    pPane->m_pStatusBar = this;
    // The count before the push: the first pane gets 0, the third 2.
    pPane->m_nIndex = GetPaneCount();
    m_arrPanes.push_back(pPane);
    return pPane;
}

CXTPStatusBarPane* CXTPStatusBar::GetPane(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetPaneCount() ? m_arrPanes[size_t(nIndex)] : nullptr;
}

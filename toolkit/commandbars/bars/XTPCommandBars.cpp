/*
 * Holds what the bars of one frame share: actions, options, shortcut texts, drop targets, the
 * control being dragged and the customize mode. Actions, options and the tooltip context live as
 * long as the manager, which releases them in its destructor. Paint and image managers are
 * optional, and the getters fall back to the shared ones while none is set. Changes of the
 * customize mode and of the dragged control are passed on to the frame if it has a window.
 */
#include "toolkit/commandbars/bars/XTPCommandBars.h"

#include "toolkit/commandbars/XTPCommandBarsDefines.h"
#include "toolkit/commandbars/bars/XTPCustomizeDropSource.h"
#include "toolkit/commandbars/controls/XTPControl.h"
#include "toolkit/commandbars/controls/XTPControlAction.h"
#include "toolkit/commandbars/paintmanager/XTPPaintManager.h"
#include "toolkit/common/images/XTPImageManager.h"
#include "toolkit/common/hooks/XTPMouseManager.h"
#include "toolkit/common/tooltip/XTPToolTipContext.h"

CXTPCommandBarsOptions::CXTPCommandBarsOptions() = default;

BOOL CXTPCommandBarsOptions::IsCommandUsed(UINT nID) const
{
    // A command that is not in the map counts as unused.
    BOOL bUsed = FALSE;
    return m_mapUsedCommands.Lookup(nID, bUsed) && bUsed;
}

CXTPCommandBars::CXTPCommandBars()
    : m_pActions(new CXTPControlActions(this)), m_pOptions(new CXTPCommandBarsOptions),
      m_pDropSource(std::make_unique<CXTPCustomizeDropSource>(this)), m_pToolTipContext(new CXTPToolTipContext)
{
}

CXTPCommandBars::~CXTPCommandBars()
{
    // Tips go first, while the objects released below still exist.
    HideKeyboardTips();
    m_pToolTipContext->InternalRelease();
    DetachFrame();
    SetDragControl(nullptr);
    m_pActions->InternalRelease();
    m_pOptions->InternalRelease();
    if (m_pPaintManager)
        m_pPaintManager->InternalRelease();
    if (m_pImageManager)
        m_pImageManager->InternalRelease();
}

CXTPControlAction* CXTPCommandBars::CreateAction(int nId)
{
    return m_pActions->Add(nId);
}

CXTPControlAction* CXTPCommandBars::FindAction(int nId) const
{
    return m_pActions->FindAction(nId);
}

void CXTPCommandBars::SetCustomizeMode(BOOL bMode)
{
    m_pOptions->bDirty = TRUE;
    m_bCustomizeMode = bMode;
    // The control picked in the former mode is let go.
    SetDragControl(nullptr);
    if (m_pFrame && m_pFrame->GetSafeHwnd())
        m_pFrame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_ERASE);
}

void CXTPCommandBars::SetDragControl(CXTPControl* pControl)
{
    if (pControl == m_pDragSelected)
        return;
    // The member changes before either control redraws, so both see the new state; the old one is
    // released last, after its redraw.
    CXTPControl* pOld = m_pDragSelected;
    m_pDragSelected = pControl;
    if (pControl)
    {
        pControl->InternalAddRef();
        pControl->RedrawParent(FALSE);
    }
    if (pOld)
    {
        pOld->RedrawParent(FALSE);
        pOld->InternalRelease();
    }
    if (m_pFrame && m_pFrame->GetSafeHwnd())
        m_pFrame->SendMessage(WM_XTP_DRAGCONTROLCHANGED);
}

void CXTPCommandBars::SetDropSource(std::unique_ptr<CXTPCustomizeDropSource> pDropSource)
{
    m_pDropSource = std::move(pDropSource);
}

CXTPPaintManager* CXTPCommandBars::GetPaintManager() const
{
    return m_pPaintManager ? m_pPaintManager : XTPPaintManager();
}

void CXTPCommandBars::SetPaintManager(CXTPPaintManager* pPaintManager)
{
    // The new manager is referenced before the old one is released, so setting the same one again
    // cannot destroy it. Null returns to the shared manager.
    if (pPaintManager)
        pPaintManager->InternalAddRef();
    if (m_pPaintManager)
        m_pPaintManager->InternalRelease();
    m_pPaintManager = pPaintManager;
}

CXTPImageManager* CXTPCommandBars::GetImageManager() const
{
    return m_pImageManager ? m_pImageManager : XTPImageManager();
}

void CXTPCommandBars::SetImageManager(CXTPImageManager* pImageManager)
{
    // Same order as in SetPaintManager, for the same reason.
    if (pImageManager)
        pImageManager->InternalAddRef();
    if (m_pImageManager)
        m_pImageManager->InternalRelease();
    m_pImageManager = pImageManager;
}

CXTPMouseManager* CXTPCommandBars::GetMouseManager() const
{
    // Not kept: the thread's manager is made again after the exit handlers destroyed it.
    return XTPMouseManager();
}

void CXTPCommandBars::ClosePopups()
{
    GetMouseManager()->SendTrackLost();
}

namespace
{

// One flag per thread, so all managers of a thread share it.
thread_local BOOL t_bMenusExpanded = FALSE;

} // namespace

BOOL CXTPCommandBars::IsControlRarelyUsed(CXTPControl* pControl) const
{
    // Ids of 0 and below are never rare; this also keeps a negative id from becoming a huge UINT.
    if (!pControl || pControl->GetID() <= 0)
        return FALSE;
    const UINT nID = (UINT)pControl->GetID();
    BOOL bRare = FALSE;
    // Use outweighs the mark: a command marked rare stops being rare once it counts as used.
    return m_pOptions->m_mapRarelyUsedCommands.Lookup(nID, bRare) && bRare && !m_pOptions->IsCommandUsed(nID);
}

BOOL CXTPCommandBars::IsMenusExpanded()
{
    return t_bMenusExpanded;
}

void CXTPCommandBars::SetMenusExpanded(BOOL bExpanded)
{
    t_bMenusExpanded = bExpanded;
}

CString CXTPCommandBars::GetShortcutText(int nId) const
{
    CString strText;
    // Without an entry the text stays empty.
    m_mapShortcuts.Lookup(nId, strText);
    return strText;
}

void CXTPCommandBars::RegisterDropTarget(CXTPCommandBar* pBar)
{
    // Each bar is listed once. No reference is taken, so a bar has to unregister before it is
    // destroyed.
    for (INT_PTR i = 0; i < m_arrDropTargets.GetSize(); ++i)
    {
        if (m_arrDropTargets[i] == pBar)
            return;
    }
    m_arrDropTargets.Add(pBar);
}

void CXTPCommandBars::UnregisterDropTarget(CXTPCommandBar* pBar)
{
    // Backwards, because removing an entry moves the later ones down and a forward loop would skip
    // one.
    for (INT_PTR i = m_arrDropTargets.GetSize() - 1; i >= 0; --i)
    {
        if (m_arrDropTargets[i] == pBar)
            m_arrDropTargets.RemoveAt(i);
    }
}

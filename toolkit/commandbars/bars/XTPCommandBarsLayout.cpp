// The manager's saved layouts: every tool bar, with the popup bars below them, stored as one stream
// of property exchange over an archive, and loaded back as a whole or not at all.
//
// The stream (the archive back end's encoding, see XTPPropExchange.h):
//   marker 0x0FF0ADBF, schema
//   "Bar" enumerator: the plain 32-bit count, then per bar of the collected list
//     the bar's class record (its schema governs the bar's keys), the bar's keys (DoPropExchange)
// The list starts with the manager's tool bars in their order; each is followed by the bars below
// it that no earlier bar holds.
//
// Loading reads into bars of its own and a scratch image manager, resolves the popups' references
// among them, checks the nesting, and only then touches what is in use.
#include "toolkit/commandbars/bars/XTPCommandBars.h"

#include "toolkit/commandbars/bars/XTPCommandBarsLayout.h"
#include "toolkit/commandbars/bars/XTPMenuBar.h"
#include "toolkit/commandbars/bars/XTPToolBar.h"
#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/common/images/XTPImageManager.h"
#include "toolkit/common/persistence/XTPPropExchange.h"

#include <memory>

namespace
{

// Reads the bars of the stream into the list, each as soon as it is made.
void LoadBars(CXTPPropExchange* pPX, CXTPCommandBarList& list)
{
    std::unique_ptr<CXTPPropExchangeEnumerator> pEnumerator(pPX->GetEnumerator(_T("Bar")));
    POSITION pos = pEnumerator->GetPosition(0);
    while (pos)
    {
        CXTPLayoutSectionPtr pSection(pEnumerator->GetNext(pos));
        auto* pBar = static_cast<CXTPCommandBar*>(XTPLoadLayoutObject(pSection.get(), RUNTIME_CLASS(CXTPCommandBar)));
        list.AddOwned(pBar);
        pBar->DoPropExchange(pSection.get());
    }
}

// Copies one icon set between image managers through the stored form.
void CopyIconSet(CXTPImageManager* pFrom, CXTPImageManager* pTo, UINT nCommand)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        CXTPPropExchangeArchive px(ar);
        pFrom->ExchangeIconSet(nCommand, &px);
        ar.Close();
    }
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    CXTPPropExchangeArchive px(ar);
    pTo->ExchangeIconSet(nCommand, &px);
}

} // namespace

void CXTPCommandBars::SaveLayout(CArchive& ar, BOOL bSaveOriginalControls)
{
    XTP_COMMANDBARS_PROPEXCHANGE_PARAM param;
    param.pCommandBars = this;
    param.bSaveOriginalControls = bSaveOriginalControls;

    CXTPCommandBarList list;
    UINT nNextID = XTP_COMMANDBARS_FIRST_COLLECTED_ID;
    for (int i = 0; i < GetCount(); ++i)
        GetAt(i)->CollectCommandBars(nNextID, list, &param);

    CXTPPropExchangeArchive px(ar);
    px.m_pOwner = &param;
    px.ExchangeSchema();
    std::unique_ptr<CXTPPropExchangeEnumerator> pEnumerator(px.GetEnumerator(_T("Bar")));
    POSITION pos = pEnumerator->GetPosition((DWORD)list.GetCount());
    for (int i = 0; i < list.GetCount() && pos; ++i)
    {
        CXTPLayoutSectionPtr pSection(pEnumerator->GetNext(pos));
        CObject* pObject = list.GetAt(i);
        pSection->ExchangeObjectInstance(pObject, RUNTIME_CLASS(CXTPCommandBar));
        list.GetAt(i)->DoPropExchange(pSection.get());
    }
}

BOOL CXTPCommandBars::ReadLayout(CArchive& ar, CXTPCommandBarList& list, int* pnCause, CXTPImageManager* pIcons)
{
    list.RemoveAll();
    if (pnCause)
        *pnCause = CArchiveException::none;
    if (!ar.IsLoading())
    {
        if (pnCause)
            *pnCause = CArchiveException::writeOnly;
        return FALSE;
    }

    XTP_COMMANDBARS_PROPEXCHANGE_PARAM param;
    param.pCommandBars = this;
    param.pImageManager = pIcons;

    int nCause = CArchiveException::none;
    try
    {
        CXTPPropExchangeArchive px(ar);
        px.m_pOwner = &param;
        px.ExchangeSchema();
        // Keys this program does not know would be read as others.
        if (px.m_nSchema > XTP_SCHEMA_CURRENT)
            AfxThrowArchiveException(CArchiveException::badSchema);
        LoadBars(&px, list);
        for (int i = 0; i < list.GetCount(); ++i)
            list.GetAt(i)->ResolveCommandBars(list);
        if (XTPCommandBarNestingDepth(list) > XTP_COMMANDBARS_MAX_NESTING)
            AfxThrowArchiveException(CArchiveException::genericException);
    }
    catch (CArchiveException* e)
    {
        nCause = e->m_cause != CArchiveException::none ? e->m_cause : CArchiveException::genericException;
        e->Delete();
    }
    catch (CException* e)
    {
        nCause = CArchiveException::genericException;
        e->Delete();
    }
    if (nCause != CArchiveException::none)
    {
        list.ReleaseUnlinked();
        if (pnCause)
            *pnCause = nCause;
        return FALSE;
    }
    return TRUE;
}

BOOL CXTPCommandBars::LoadLayout(CArchive& ar, int* pnCause, BOOL bSilent)
{
    CXTPImageManager icons; // the custom icons of the stream, until it is taken
    CXTPCommandBarList list;
    if (!ReadLayout(ar, list, pnCause, &icons))
        return FALSE;

    // Everything loaded and resolved: now it goes into place.
    CXTPImageManager* pImageManager = GetImageManager();
    XTPForEachAssoc(icons.GetImages(),
                    [&](UINT nCommand, CXTPImageManagerIconSet*) { CopyIconSet(&icons, pImageManager, nCommand); });

    for (int i = 0; i < list.GetCount(); ++i)
    {
        auto* pSaved = DYNAMIC_DOWNCAST(CXTPToolBar, list.GetAt(i));
        if (!pSaved)
            continue;
        CXTPToolBar* pToolBar = GetToolBar(pSaved->GetBarID());
        // A ribbon stores its id only with its customisation; the frame has one, its menu bar.
        if (!pToolBar && pSaved->IsRibbonBar() && GetMenuBar() && GetMenuBar()->IsRibbonBar())
            pToolBar = GetMenuBar();
        if (pToolBar)
        {
            const XTPBarPosition oldPosition = pToolBar->GetPosition();
            pToolBar->ApplySavedBar(pSaved, bSilent);
            const XTPBarPosition newPosition = pToolBar->GetPosition();
            if (newPosition != oldPosition)
            {
                // The copy took the stored side; the bar moves there through the docking operations.
                pToolBar->SetPosition(oldPosition);
                if (newPosition == xtpBarFloating)
                    FloatCommandBar(pToolBar);
                else if (newPosition <= xtpBarRight)
                    DockCommandBarAt(pToolBar, newPosition);
            }
            if (pToolBar->GetSafeHwnd())
                pToolBar->OnRecalcLayout();
        }
        else if (!pSaved->IsBuiltIn() && FindIndex(pSaved) < 0)
        {
            // A bar the user made: it joins the manager where it stood, a floating one near the
            // frame's top-left corner as a new one would.
            const XTPBarPosition position = pSaved->GetPosition();
            pSaved->InternalAddRef();
            AddToolBar(pSaved);
            if (position <= xtpBarRight)
            {
                DockCommandBarAt(pSaved, position);
            }
            else if (FloatCommandBar(pSaved) && m_pFrame)
            {
                CRect rcFrame;
                m_pFrame->GetWindowRect(&rcFrame);
                const CSize sz = pSaved->CalcDynamicLayout(0, LM_MRUWIDTH | LM_COMMIT | LM_HORZ);
                pSaved->SetWindowPos(nullptr, rcFrame.left + 50, rcFrame.top + 50, sz.cx, sz.cy,
                                     SWP_NOZORDER | SWP_NOACTIVATE);
            }
        }
    }
    list.RemoveAll();
    RecalcFrameLayout();
    return TRUE;
}

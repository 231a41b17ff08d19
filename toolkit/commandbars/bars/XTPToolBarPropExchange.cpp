// Layout persistence of tool bars: their keys, whether a bar is worth storing, and putting a stored
// copy on the bar the program made.
#include "toolkit/commandbars/bars/XTPToolBar.h"

#include "toolkit/commandbars/bars/XTPCommandBarsLayout.h"
#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/common/XTPResource.h"
#include "toolkit/common/persistence/XTPPropExchange.h"
#include "toolkit/common/system/XTPResourceManager.h"

void CXTPToolBar::DoPropExchange(CXTPPropExchange* pPX)
{
    CXTPCommandBar::DoPropExchange(pPX);

    const UINT nSchema = pPX->m_nSchema;
    XTPPropExchangeBool(pPX, _T("BuiltIn"), &m_bBuiltIn, TRUE);
    XTPPropExchangeBool(pPX, _T("TearOff"), &m_bTearOff, FALSE);
    if (nSchema >= 7)
        XTPPropExchangeBool(pPX, _T("Closeable"), &m_bCloseable, TRUE);
    if (nSchema >= 8)
        XTPPropExchangeBool(pPX, _T("ContextMenuPresent"), &m_bContextMenuPresent, TRUE);
    if (nSchema > 16)
        XTPPropExchangeBool(pPX, _T("CustomizeDialogPresent"), &m_bCustomizeDialogPresent, TRUE);
    // Menu bars of older data could always be closed by accident: they never close now.
    if (pPX->IsLoading() && nSchema <= 16 && m_barType == xtpBarTypeMenuBar)
        m_bCloseable = FALSE;
}

BOOL CXTPToolBar::ShouldSerializeBar()
{
    if (!IsCustomizable())
        return FALSE;
    CXTPOriginalControls* pOriginal = m_pControls->GetOriginalControls();
    return !pOriginal || !m_pControls->Compare(pOriginal);
}

BOOL CXTPToolBar::ApplySavedBar(CXTPToolBar* pSavedBar, BOOL bSilent)
{
    if (!pSavedBar || pSavedBar == this)
        return FALSE;
    CXTPOriginalControls* pSavedOriginal = pSavedBar->GetControls()->GetOriginalControls();
    // Held across the copy, which may drop the last other reference.
    CXTPOriginalControls* pOwnOriginal = m_pControls->GetOriginalControls();
    if (pOwnOriginal)
        pOwnOriginal->InternalAddRef();

    // The stored bar's keys come over; what a layout does not store (whether the bar shows, the
    // resource it was made from) stays the program's.
    auto copySaved = [this, pSavedBar]()
    {
        const BOOL bVisible = m_bVisible;
        const UINT nResourceId = m_nResourceId;
        Copy(pSavedBar, FALSE);
        m_bVisible = bVisible;
        m_nResourceId = nResourceId;
    };

    BOOL bResult = TRUE;
    if (pSavedOriginal && pOwnOriginal && !pSavedOriginal->Compare(pOwnOriginal))
    {
        // The program's bar changed since the layout was stored.
        if (bSilent)
        {
            bResult = FALSE;
        }
        else if (!pSavedBar->GetControls()->Compare(pSavedOriginal))
        {
            CString strFormat;
            XTPResourceManager()->LoadString(&strFormat, XTP_IDS_CONFIRM_TOOLBAR_UPDATE);
            CString strMessage;
            strMessage.Format(strFormat, (LPCTSTR)GetTitle());
            if (XTPResourceManager()->ShowMessageBox(strMessage, MB_YESNO | MB_ICONQUESTION) != IDYES)
            {
                copySaved();
                m_pControls->SetOriginalControls(pOwnOriginal);
            }
        }
    }
    else
    {
        copySaved();
        m_pControls->SetOriginalControls(pSavedOriginal ? pSavedOriginal : pOwnOriginal);
    }

    if (pOwnOriginal)
        pOwnOriginal->InternalRelease();
    return bResult;
}

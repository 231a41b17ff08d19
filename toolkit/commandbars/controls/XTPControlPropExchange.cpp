// Layout persistence of controls, buttons, popups and controls collections: their keys in stored
// order, and the popups' part in collecting and resolving the bars of a layout.
#include "toolkit/commandbars/bars/XTPCommandBar.h"
#include "toolkit/commandbars/bars/XTPCommandBars.h"
#include "toolkit/commandbars/bars/XTPCommandBarsLayout.h"
#include "toolkit/commandbars/controls/XTPControl.h"
#include "toolkit/commandbars/controls/XTPControlAction.h"
#include "toolkit/commandbars/controls/XTPControlButton.h"
#include "toolkit/commandbars/controls/XTPControlPopup.h"
#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/common/images/XTPImageManager.h"
#include "toolkit/common/persistence/XTPPropExchange.h"

#include <memory>

namespace
{

// A button style; a loaded one outside the styles (or -1 where "none" is allowed) refuses the data.
void ExchangeStyle(CXTPPropExchange* pPX, LPCTSTR pszKey, XTPButtonStyle& style, LONG nDefault, LONG nMin)
{
    XTPExchangeRange(pPX, pszKey, style, nDefault, nMin, xtpButtonCaptionAndDescription);
}

// A document-template set goes through the map's own serialisation; storing may leave an empty one
// out where the exchange omits defaults.
void ExchangeDocTemplates(CXTPPropExchange* pPX, LPCTSTR pszKey, CXTPControl::CDocTemplateMap& map)
{
    if (!pPX->IsLoading() && map.IsEmpty() && pPX->CanOmitDefaults())
        return;
    // Cleared before the exchange, so that entries from before the load cannot mix with the stored
    // ones.
    if (pPX->IsLoading())
        map.RemoveAll();
    XTPPropExchangeSerialize(pPX, pszKey, &map);
}

} // namespace

// Both limits are allowed values: for 0 to 10, both 0 and 10 pass while -1 and 11 throw. Storing
// is never refused.
void XTPCheckLayoutValue(CXTPPropExchange* pPX, LONG nValue, LONG nMin, LONG nMax)
{
    if (pPX->IsLoading() && (nValue < nMin || nValue > nMax))
        AfxThrowArchiveException(CArchiveException::genericException);
}

// ---- document-template sets ----

void CXTPControl::CDocTemplateMap::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        // The loop below must read what the base map writes here: a count, then an id and a value
        // of 4 bytes each for every entry.
        CMap<UINT, UINT, BOOL, BOOL>::Serialize(ar);
        return;
    }
    RemoveAll();
    // The count is read first, so the bytes left are those of the entries alone. With 20 bytes
    // left, 20 / 8 gives 2, and a count of 3 is refused.
    const DWORD_PTR nCount = ar.ReadCount();
    // Each entry takes 8 bytes: a count beyond the data is refused before the first entry.
    if ((ULONGLONG)nCount > ar.GetBytesLeft() / 8)
        AfxThrowArchiveException(CArchiveException::endOfFile);
    // An id that occurs twice keeps the value read last, as SetAt replaces the first.
    for (DWORD_PTR i = 0; i < nCount; ++i)
    {
        DWORD nId;
        LONG bValue;
        ar >> nId >> bValue;
        SetAt((UINT)nId, (BOOL)bValue);
    }
}

// ---- controls ----

void CXTPControl::DoPropExchange(CXTPPropExchange* pPX)
{
    // The same statements store and load, so their order is the stored order. A key added later
    // has to be guarded by the schema that introduced it; for older data its member keeps the
    // value it had before. Data of schema 7, for example, holds "CloseSubMenuOnClick" but no
    // "CustomStyle", which starts at 8.
    XTP_COMMANDBARS_PROPEXCHANGE_PARAM* pParam = XTPGetPropExchangeParam(pPX);
    const BOOL bLoading = pPX->IsLoading();
    const UINT nSchema = pPX->m_nSchema;
    if (bLoading)
        OnMeasuresChanged();

    XTPExchangeRange(pPX, _T("Type"), m_controlType, xtpControlButton, xtpControlError, xtpControlRadioButton);

    LONG nId = (LONG)m_nId;
    XTPPropExchangeLong(pPX, _T("Id"), &nId, -1);
    if (bLoading)
    {
        // Bound now: binding clears the texts, which the keys below then load.
        CXTPCommandBars* pCommandBars = pParam ? pParam->pCommandBars : nullptr;
        CXTPControlAction* pAction = pCommandBars ? pCommandBars->FindAction((int)nId) : nullptr;
        // The id is assigned after the binding, so the control ends with the loaded id even when
        // no action has it and pAction is null.
        SetAction(pAction);
        m_nId = (int)nId;
    }

    XTPExchangeLong(pPX, _T("IconId"), m_nIconId, 0);
    XTPPropExchangeBool(pPX, _T("BeginGroup"), &m_bBeginGroup, FALSE);
    // The low 32 bits of the tag are exchanged. A tag of 0xFFFFFFFF is stored as -1 and comes back
    // through DWORD as 0xFFFFFFFF, not as a sign-extended value.
    LONG nTag = (LONG)(DWORD)m_nTag;
    XTPPropExchangeLong(pPX, _T("Tag"), &nTag, 0);
    m_nTag = (DWORD)nTag;
    XTPExchangeLong(pPX, _T("Flags"), m_dwFlags, 0);
    XTPExchangeLong(pPX, _T("HideFlags"), m_dwHideFlags, 0);
    XTPPropExchangeString(pPX, _T("Caption"), &m_strCaption, _T(""));
    XTPPropExchangeString(pPX, _T("ShortcutText"), &m_strShortcutText, _T(""));
    XTPPropExchangeString(pPX, _T("TooltipText"), &m_strTooltipText, _T(""));
    XTPPropExchangeString(pPX, _T("DescriptionText"), &m_strDescriptionText, _T(""));
    XTPPropExchangeString(pPX, _T("Parameter"), &m_strParameter, _T(""));
    XTPExchangeLong(pPX, _T("CustomIconId"), m_nCustomIconId, 0);
    XTPPropExchangeString(pPX, _T("CustomCaption"), &m_strCustomCaption, _T(""));
    if (nSchema > 1)
        XTPPropExchangeString(pPX, _T("Category"), &m_strCategory, _T(""));

    // The id read above decides whether the data has an icon section, so this block cannot move
    // before the "CustomIconId" key.
    if (m_nCustomIconId > 0)
    {
        CXTPLayoutSectionPtr pSection(pPX->GetSection(_T("CustomIcon")));
        if (pSection)
        {
            CXTPImageManager* pImageManager = nullptr;
            if (bLoading)
            {
                // Icons load into the manager given with the parameters, else that of the command
                // bars, else the global one.
                pImageManager = pParam ? pParam->pImageManager : nullptr;
                if (!pImageManager)
                    pImageManager =
                        pParam && pParam->pCommandBars ? pParam->pCommandBars->GetImageManager() : XTPImageManager();
            }
            else if (!m_pParent && !GetCommandBars() && pParam && pParam->pCommandBars)
            {
                // An original control kept apart from any bar: its icons are the manager's.
                pImageManager = pParam->pCommandBars->GetImageManager();
            }
            else
            {
                pImageManager = GetImageManager();
            }
            pImageManager->ExchangeIconSet((UINT)m_nCustomIconId, pSection.get());
        }
    }

    if (nSchema > 3)
    {
        ExchangeDocTemplates(pPX, _T("DocTemplatesExcluded"), m_mapDocTemplatesExcluded);
        ExchangeDocTemplates(pPX, _T("DocTemplatesAssigned"), m_mapDocTemplatesAssigned);
        XTPPropExchangeBool(pPX, _T("DefaultItem"), &m_bDefaultItem, FALSE);
    }
    if (nSchema > 6)
        XTPPropExchangeBool(pPX, _T("CloseSubMenuOnClick"), &m_bCloseSubMenuOnClick, TRUE);
    if (nSchema >= 8)
    {
        ExchangeStyle(pPX, _T("CustomStyle"), m_buttonCustomStyle, -1, -1);
        // Data before schema 18 knew no automatic custom style: its 0 meant none.
        if (bLoading && nSchema < 18 && m_buttonCustomStyle == xtpButtonAutomatic)
            m_buttonCustomStyle = (XTPButtonStyle)-1;
    }
    if (nSchema > 16)
        XTPExchangeLong(pPX, _T("HelpId"), m_nHelpId, 0);
    // "Style" has three places. From schema 18 on it is stored here for every control; before
    // that, buttons store it after these keys and popups after their bar id.
    if (nSchema >= 18)
        ExchangeStyle(pPX, _T("Style"), m_buttonStyle, xtpButtonAutomatic, xtpButtonAutomatic);
    if (nSchema > 18)
    {
        XTPExchangeRange(pPX, _T("Width"), m_nWidth, 0, 0, XTP_COMMANDBARS_MAX_EXTENT);
        XTPExchangeRange(pPX, _T("Height"), m_nHeight, 0, 0, XTP_COMMANDBARS_MAX_ICON);
        XTPExchangeLong(pPX, _T("ExecuteOnPressInterval"), m_nExecuteOnPressInterval, 0);
    }
    if (nSchema > 22)
        XTPPropExchangeString(pPX, _T("ShortcutTextAuto"), &m_strShortcutTextAuto, _T(""));
    if (nSchema > 23)
        XTPPropExchangeString(pPX, _T("KeyboardTip"), &m_strKeyboardTip, _T(""));
    if (nSchema > 25)
        XTPExchangeSize(pPX, _T("IconSize"), m_szIcon, XTP_COMMANDBARS_MAX_ICON);

    // The caption was written straight into its member, so derived classes hear of it only now,
    // when all the keys of this class are loaded.
    if (bLoading)
        OnCaptionChanged();
}

void CXTPControl::CollectCommandBars(UINT& nNextID, CXTPCommandBarList& list,
                                     XTP_COMMANDBARS_PROPEXCHANGE_PARAM* pParam)
{
    // Controls that open no bar return null here and add nothing to the list.
    if (CXTPCommandBar* pBar = GetCommandBar())
        pBar->CollectCommandBars(nNextID, list, pParam);
}

void CXTPControlButton::DoPropExchange(CXTPPropExchange* pPX)
{
    CXTPControl::DoPropExchange(pPX);
    // Older data has the style behind the control's keys. From 18 on the base call has exchanged
    // it already, and a second read would ask for a key that is not there.
    if (pPX->m_nSchema < 18)
        ExchangeStyle(pPX, _T("Style"), m_buttonStyle, xtpButtonAutomatic, xtpButtonAutomatic);
}

// ---- popups ----

void CXTPControlPopup::DoPropExchange(CXTPPropExchange* pPX)
{
    // The button's version is passed over on purpose: it would exchange "Style" for every schema
    // below 18 and before "CommandBarId". Popups have it after that key and only from 5 to 17, so
    // data of schema 4 holds a style for a button but none for a popup.
    CXTPControl::DoPropExchange(pPX);

    // Just the id of the bar is stored with the control, 0 for none. The bar's contents travel
    // through the list that CollectCommandBars fills, so the ids must be given out before the
    // controls are stored.
    LONG nBarID = !pPX->IsLoading() && m_pCommandBar ? (LONG)m_pCommandBar->GetBarID() : 0;
    XTPPropExchangeLong(pPX, _T("CommandBarId"), &nBarID, 0);
    if (pPX->IsLoading())
        m_nPendingBarID = (UINT)nBarID;

    if (pPX->m_nSchema >= 5 && pPX->m_nSchema <= 17)
        ExchangeStyle(pPX, _T("Style"), m_buttonStyle, xtpButtonAutomatic, xtpButtonAutomatic);
}

void CXTPControlPopup::CollectCommandBars(UINT& nNextID, CXTPCommandBarList& list,
                                          XTP_COMMANDBARS_PROPEXCHANGE_PARAM* pParam)
{
    if (m_pCommandBar)
        m_pCommandBar->CollectCommandBars(nNextID, list, pParam);
}

// Second half of loading, run once the bars of the layout exist. It turns the pending id into a
// bar, which SetCommandBar takes a reference on; the pointer returned carries none for the caller.
CXTPCommandBar* CXTPControlPopup::ResolveCommandBars(CXTPCommandBarList& list, CXTPCommandBar* pOwnBar)
{
    if (m_nPendingBarID == 0)
        return nullptr;
    CXTPCommandBar* pBar = list.FindBar(m_nPendingBarID);
    // Cleared whether or not a bar is found, so a second call returns null and leaves the control
    // as it is. If a popup on bar A waits for bar B, and B already leads to A, the link is
    // refused.
    m_nPendingBarID = 0;
    // A bar below which the popup's own bar already lies (its own bar included) would close a cycle
    // that copying, comparing and searching never leave.
    if (!pBar || (pOwnBar && XTPCommandBarReaches(pBar, pOwnBar)))
        return nullptr;
    SetCommandBar(pBar);
    return pBar;
}

// ---- collections ----

BOOL CXTPControls::ShouldSerializeControl(CXTPControl* pControl) const
{
    // Storing asks this twice, for the count and for the records, and both must get the same
    // answer.
    return pControl && !pControl->IsTemporary();
}

// Exchanges the controls one section each, then the original controls, then a set of customised
// ones that is read but not kept. An exception while loading leaves the collection with the
// controls added so far, as the old ones are removed first.
void CXTPControls::DoPropExchange(CXTPPropExchange* pPX)
{
    XTP_COMMANDBARS_PROPEXCHANGE_PARAM* pParam = XTPGetPropExchangeParam(pPX);
    const BOOL bLoading = pPX->IsLoading();

    std::unique_ptr<CXTPPropExchangeEnumerator> pEnumerator(pPX->GetEnumerator(_T("Control")));
    if (!bLoading)
    {
        // The enumerator needs the number of records before the first is written. Of five controls
        // with one temporary, it is told 4 and four sections follow.
        DWORD nCount = 0;
        for (int i = 0; i < GetCount(); ++i)
        {
            if (ShouldSerializeControl(GetAt(i)))
                ++nCount;
        }
        POSITION pos = pEnumerator->GetPosition(nCount);
        for (int i = 0; i < GetCount() && pos; ++i)
        {
            CXTPControl* pControl = GetAt(i);
            if (!ShouldSerializeControl(pControl))
                continue;
            CXTPLayoutSectionPtr pSection(pEnumerator->GetNext(pos));
            CObject* pObject = pControl;
            // The class goes into the section ahead of the keys, since loading must create the
            // right object before it can call its DoPropExchange.
            pSection->ExchangeObjectInstance(pObject, RUNTIME_CLASS(CXTPControl));
            pControl->DoPropExchange(pSection.get());
        }
    }
    else
    {
        RemoveAll();
        POSITION pos = pEnumerator->GetPosition(0);
        while (pos)
        {
            CXTPLayoutSectionPtr pSection(pEnumerator->GetNext(pos));
            // Until it is in the array the new control belongs to this pointer, whose releaser
            // frees it if a key refuses the data and throws.
            std::unique_ptr<CXTPControl, CXTPLayoutReleaser> pControl(
                static_cast<CXTPControl*>(XTPLoadLayoutObject(pSection.get(), RUNTIME_CLASS(CXTPControl))));
            // Loading reaches the bar's manager and site through the parent.
            pControl->SetParent(m_pParent);
            pControl->DoPropExchange(pSection.get());
            // From here the reference belongs to the array. The control is added only after its
            // keys are loaded, so no half-loaded one is ever in the collection.
            CXTPControl* pAdded = pControl.release();
            m_arrControls.Add(pAdded);
            pAdded->SetIndex((int)m_arrControls.GetSize() - 1);
            pAdded->SetControls(this);
            OnControlAdded(pAdded);
        }
        RefreshIndexes();
        // The parent is told once, after the last control, when the indexes are right again.
        if (m_pParent)
            m_pParent->OnControlsChanged();
    }

    // The flag is stored even when it is FALSE, so that a reader knows whether a section follows.
    // Data up to schema 2 has no such key, and the flag stays FALSE there.
    BOOL bOriginal = !bLoading && pParam && pParam->bSaveOriginalControls && m_pOriginalControls;
    if (!bLoading || pPX->m_nSchema > 2)
        XTPPropExchangeBool(pPX, _T("OriginalControls"), &bOriginal, FALSE);
    // Original and scratch collections keep no originals of their own: data saying so is not ours,
    // and would nest without end.
    if (bLoading && bOriginal && m_bOriginalControls)
        AfxThrowArchiveException(CArchiveException::genericException);
    if (bOriginal)
    {
        CXTPLayoutSectionPtr pSection(pPX->GetSection(_T("OriginalControls")));
        if (pSection && !bLoading)
        {
            m_pOriginalControls->DoPropExchange(pSection.get());
        }
        else if (pSection)
        {
            // The local pointer gives its reference back at the end of the block, so
            // SetOriginalControls has to keep one of its own. Until then a throw while loading
            // frees the half-read collection.
            std::unique_ptr<CXTPOriginalControls, CXTPLayoutReleaser> pOriginal(new CXTPOriginalControls);
            pOriginal->m_pCommandBars = pParam ? pParam->pCommandBars : GetCommandBars();
            pOriginal->DoPropExchange(pSection.get());
            SetOriginalControls(pOriginal.get());
        }
    }

    // Storing writes FALSE here in every case, so the section below is met only in data that says
    // TRUE.
    BOOL bCustomized = FALSE;
    if (!bLoading || pPX->m_nSchema > 2)
        XTPPropExchangeBool(pPX, _T("CustomizedControls"), &bCustomized, FALSE);
    if (bLoading && bCustomized)
    {
        // A scratch collection may not announce another one, or crafted nesting could recurse as
        // deep as the data says.
        if (m_bOriginalControls)
            AfxThrowArchiveException(CArchiveException::genericException);
        // Read past and dropped.
        CXTPLayoutSectionPtr pSection(pPX->GetSection(_T("CustomizedControls")));
        if (pSection)
        {
            // The section is loaded into a throw-away collection that ends with this block; the
            // controls of this collection are not touched.
            std::unique_ptr<CXTPOriginalControls, CXTPLayoutReleaser> pScratch(new CXTPOriginalControls);
            pScratch->m_pCommandBars = pParam ? pParam->pCommandBars : GetCommandBars();
            pScratch->DoPropExchange(pSection.get());
        }
    }
}

void CXTPControls::CollectCommandBars(UINT& nNextID, CXTPCommandBarList& list,
                                      XTP_COMMANDBARS_PROPEXCHANGE_PARAM* pParam)
{
    // The choice must match what DoPropExchange stores: temporary controls are left out, and the
    // originals count only when they are to be saved. Otherwise the list would hold bars no stored
    // control refers to, or a stored id would have no bar.
    for (int i = 0; i < GetCount(); ++i)
    {
        CXTPControl* pControl = GetAt(i);
        if (!pControl->IsTemporary())
            pControl->CollectCommandBars(nNextID, list, pParam);
    }
    if (m_pOriginalControls && pParam && pParam->bSaveOriginalControls)
        m_pOriginalControls->CollectCommandBars(nNextID, list, pParam);
}

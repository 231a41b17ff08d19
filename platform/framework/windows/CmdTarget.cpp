/*
 * Routes commands through tables of message entries and counts references to command targets.
 * OnCmdMsg turns a notification code into a message and a code, then searches the object's own map
 * and its base maps in turn. The first match is either reported to the caller or run by
 * DispatchCmdMsg, which treats user-interface updates separately. The reference counting deletes
 * the object when its count reaches zero.
 */
#include "platform/framework/windows/CmdTarget.h"
#include "platform/framework/windows/CmdUI.h"

#include <atomic>

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* PASCAL CCmdTarget::GetThisMessageMap()
{
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr, nullptr}};
    static const AFX_MSGMAP messageMap = {nullptr, &entries[0]};
    return &messageMap;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

// The table must end with an entry whose pfn is null. Registered messages are read through a
// pointer because their numbers are known only at run time. The ID range includes both ends.
const AFX_MSGMAP_ENTRY* AFXAPI AfxFindMessageEntry(const AFX_MSGMAP_ENTRY* lpEntry, UINT nMsg, UINT nCode, UINT nID)
{
    for (; lpEntry->pfn; ++lpEntry)
    {
        const UINT nEntryMsg = lpEntry->pnRegisteredMessage ? *lpEntry->pnRegisteredMessage : lpEntry->nMessage;
        if (nEntryMsg == nMsg && lpEntry->nCode == nCode && nID >= lpEntry->nID && nID <= lpEntry->nLastID)
            return lpEntry;
    }
    return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // Updates keep their code whole; everything else packs the message into the high word, where
    // 0 stands for WM_COMMAND.
    UINT nMsg = 0;
    UINT nEntryCode = (UINT)nCode;
    if ((UINT)nCode != CN_UPDATE_COMMAND_UI)
    {
        // For example, 0x004E0002 splits into message 0x4E (WM_NOTIFY) and code 2.
        nMsg = HIWORD((UINT)nCode);
        nEntryCode = LOWORD((UINT)nCode);
    }
    if (nMsg == 0)
        nMsg = WM_COMMAND;

    for (const AFX_MSGMAP* pMap = GetMessageMap(); pMap; pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr)
    {
        const AFX_MSGMAP_ENTRY* pEntry = AfxFindMessageEntry(pMap->lpEntries, nMsg, nEntryCode, nID);
        if (!pEntry)
            continue;
        // With pHandlerInfo the caller only learns who would handle the command; nothing is run.
        if (pHandlerInfo)
        {
            pHandlerInfo->pTarget = this;
            pHandlerInfo->pEntry = pEntry;
            return TRUE;
        }
        // The first match ends the search even if its handler returns FALSE, so base maps are not
        // tried after it.
        return DispatchCmdMsg(pEntry, nMsg, nID, nCode, pExtra);
    }
    return FALSE;
}

BOOL CCmdTarget::DispatchCmdMsg(const AFX_MSGMAP_ENTRY* pEntry, UINT nMsg, UINT nID, int nCode, void* pExtra)
{
    AFX_MSGCALL call;
    call.nMessage = nMsg;
    call.nID = nID;
    call.pExtra = pExtra;
    if ((UINT)nCode != CN_UPDATE_COMMAND_UI)
        return pEntry->pfn(this, call);

    // The handler may call ContinueRouting to let the next target see the item too.
    auto* pCmdUI = static_cast<CCmdUI*>(pExtra);
    if (!pCmdUI)
        return FALSE;
    // Cleared before the call so that a flag left by an earlier target cannot make this item look
    // unhandled.
    pCmdUI->m_bContinueRouting = FALSE;
    pEntry->pfn(this, call);
    const BOOL bHandled = !pCmdUI->m_bContinueRouting;
    pCmdUI->m_bContinueRouting = FALSE;
    return bHandled;
}

DWORD CCmdTarget::InternalAddRef()
{
    return (DWORD)std::atomic_ref<LONG>(m_dwRef).fetch_add(1) + 1;
}

DWORD CCmdTarget::InternalRelease()
{
    // fetch_sub gives the old count, hence the - 1. The result is kept in a local because
    // OnFinalRelease may delete this object before the return.
    const LONG nRef = std::atomic_ref<LONG>(m_dwRef).fetch_sub(1) - 1;
    if (nRef == 0)
        OnFinalRelease();
    return (DWORD)nRef;
}

void CCmdTarget::OnFinalRelease()
{
    delete this;
}

DWORD CCmdTarget::ExternalQueryInterface(const void* iid, void** ppvObj)
{
    if (!ppvObj)
        return (DWORD)E_POINTER;
    *ppvObj = nullptr;
    IUnknown* pUnknown = iid ? GetInterface(iid) : nullptr;
    if (!pUnknown)
        return (DWORD)E_NOINTERFACE;
    // The reference is added before the pointer is handed out; the caller must release it.
    ExternalAddRef();
    *ppvObj = pUnknown;
    return (DWORD)S_OK;
}

// Offers no interface, so a query that ends here returns E_NOINTERFACE.
IUnknown* CCmdTarget::GetInterface(const void*)
{
    return nullptr;
}

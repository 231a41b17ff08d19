/*
 * Helpers for dialog pages that read settings live from the Lua table Cfg, step a number field by
 * its spin button and pass Escape on to the top-level window.
 */
#include "app/ServerPages.h"

#include <algorithm>

ScriptObject CfgValue(const char* key)
{
    return GScript->Globals()["Cfg"][key];
}

CString CfgString(const char* key)
{
    const ScriptObject value = CfgValue(key);
    const char* text = value.GetString();
    return text ? text : "";
}

int CfgInt(const char* key)
{
    return CfgValue(key).GetInt();
}

BOOL CfgBool(const char* key)
{
    return CfgValue(key).GetBool();
}

long long StepSpinField(CWnd* pPage, int nID, long long nCurrent, const NMHDR* pNMHDR, long long nMin, long long nMax,
                        LRESULT* pResult)
{
    const auto* pUpDown = reinterpret_cast<const NMUPDOWN*>(pNMHDR);
    BOOL bNumber = FALSE;
    const int nTyped = int(pPage->GetDlgItemInt(nID, &bNumber, TRUE));
    // The delta is subtracted: a typed 10 with iDelta -1 becomes 11. Text that is no number falls
    // back to nCurrent, and the sum is taken in 64 bits, so it cannot overflow before the clamp.
    const long long nValue = std::clamp((bNumber ? nTyped : nCurrent) - (long long)pUpDown->iDelta, nMin, nMax);
    pPage->SetDlgItemInt(nID, UINT(nValue), FALSE);
    *pResult = 0;
    return nValue;
}

void PassEscapeToConsole(CWnd* pPage)
{
    // A page that is its own top-level window is left out, so it never sends the command to
    // itself.
    if (CWnd* pConsole = pPage->GetTopLevelParent(); pConsole && pConsole != pPage)
        pConsole->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
}

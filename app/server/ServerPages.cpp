/*
 * Helpers for settings pages: typed reads from the script's Cfg table, field exchange that
 * validates before storing, spin stepping and Esc handling. The typed readers go through CfgValue,
 * and the range and length checks share one template.
 */
#include "app/server/ServerPages.h"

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

namespace
{

// The member takes the value only once it has passed: a failure throws out of here first.
template <class T, class Validate>
void ExchangeThroughCopy(CDataExchange* pDX, int nIDC, T& member, Validate validate)
{
    // When loading, the copy supplies the text shown; when saving, it receives what was typed.
    T value = member;
    DDX_Text(pDX, nIDC, value);
    validate(value);
    member = value;
}

} // namespace

void DDX_TextMaxChars(CDataExchange* pDX, int nIDC, CString& value, int nChars)
{
    ExchangeThroughCopy(pDX, nIDC, value, [&](const CString& v) { DDV_MaxChars(pDX, v, nChars); });
}

void DDX_TextInRange(CDataExchange* pDX, int nIDC, BYTE& value, BYTE minVal, BYTE maxVal)
{
    ExchangeThroughCopy(pDX, nIDC, value, [&](BYTE v) { DDV_MinMaxByte(pDX, v, minVal, maxVal); });
}

void DDX_TextInRange(CDataExchange* pDX, int nIDC, UINT& value, UINT minVal, UINT maxVal)
{
    ExchangeThroughCopy(pDX, nIDC, value, [&](UINT v) { DDV_MinMaxUInt(pDX, v, minVal, maxVal); });
}

long long StepSpinField(CWnd* pPage, int nID, long long nCurrent, const NMHDR* pNMHDR, long long nMin, long long nMax,
                        LRESULT* pResult)
{
    const auto* pUpDown = reinterpret_cast<const NMUPDOWN*>(pNMHDR);
    BOOL bNumber = FALSE;
    const int nTyped = int(pPage->GetDlgItemInt(nID, &bNumber, TRUE));
    // The delta is subtracted, so a typed 10 with a delta of -1 becomes 11, or stays 10 if nMax is
    // 10. The sum is done in 64 bits, so a large delta cannot overflow before the clamp.
    const long long nValue = std::clamp((bNumber ? nTyped : nCurrent) - (long long)pUpDown->iDelta, nMin, nMax);
    pPage->SetDlgItemInt(nID, UINT(nValue), FALSE);
    *pResult = 0;
    return nValue;
}

void PassEscapeToConsole(CWnd* pPage)
{
    // The second test keeps a page that is itself top-level from sending the cancel command back
    // to itself.
    if (CWnd* pConsole = pPage->GetTopLevelParent(); pConsole && pConsole != pPage)
        pConsole->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
}

// Shared by the dedicated server's settings pages: reading the configuration table Cfg of the
// engine's script (missing keys read as an empty string, 0 or false) and stepping a number field by
// its spin button.
#pragma once

#include "engine/Script.h"
#include "platform/framework/Afx.h"

ScriptObject CfgValue(const char* key);
CString CfgString(const char* key);
int CfgInt(const char* key);
BOOL CfgBool(const char* key);
// "true" or "false", as the settings are written back.
inline const char* LuaBool(BOOL value)
{
    return value ? "true" : "false";
}

// A field exchanged and validated through a copy of its member: a value that fails, by parse or by
// range, leaves the member as it was, so a save never writes what the user was just told is wrong.
// Otherwise as DDX_Text followed by DDV_MaxChars or DDV_MinMaxByte/UInt.
void DDX_TextMaxChars(CDataExchange* pDX, int nIDC, CString& value, int nChars);
void DDX_TextInRange(CDataExchange* pDX, int nIDC, BYTE& value, BYTE minVal, BYTE maxVal);
void DDX_TextInRange(CDataExchange* pDX, int nIDC, UINT& value, UINT minVal, UINT maxVal);

// Steps the number in edit nID of pPage by a spin's UDN_DELTAPOS: the field's text is read (nCurrent
// when it is not a number), moved by minus the delta, clamped to nMin..nMax and written back to that
// field alone, so nothing typed in the page's other fields is touched and no validation runs. The
// notification's result is 0 (the spin may move). Returns the new value.
long long StepSpinField(CWnd* pPage, int nID, long long nCurrent, const NMHDR* pNMHDR, long long nMin, long long nMax,
                        LRESULT* pResult);

// Esc typed in a page: a page never ends by itself (it would only hide); the console's Exit runs.
void PassEscapeToConsole(CWnd* pPage);

// Dialog data exchange: CDataExchange and the DDX_/DDV_ routines that a window's DoDataExchange
// calls, one per field, in order. Saving (m_bSaveAndValidate) reads each control into its member
// and validates it; loading shows the members in the controls.
//
// A field that fails shows the framework's message (a message box with the application's title),
// puts the focus on its control (selecting an edit's text) and throws CUserException, which
// UpdateData turns into FALSE; members exchanged before the failing one keep their new values.
//
// The messages, and the routines that show them:
//   "Enter an integer."                    DDX_Text of int, long, short that does not parse
//   "Enter a positive integer."            DDX_Text of UINT (DWORD) that does not parse
//   "Enter an integer between 0 and 255."  DDX_Text of BYTE that does not parse or exceeds 255
//   "Enter a number."                      DDX_Text of float, double that does not parse
//   "Enter an integer between %1 and %2."  DDV_MinMaxInt/UInt/Long/DWord/Byte/Short
//   "Enter a number between %1 and %2."    DDV_MinMaxFloat/Double
//   "Enter no more than %1 characters."    DDV_MaxChars (which sets the edit's limit when loading)
// Floats are shown with 6 significant digits, doubles with 15; a value whose short form rounds
// beyond the largest the member holds (and so would not read back) is shown in full.
#pragma once
#include "platform/framework/core/String.h"
#include "platform/kernel/WinTypes.h"

class CWnd;

class CDataExchange
{
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);

    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;
    HWND m_hWndLastControl = nullptr;
    BOOL m_bEditLastControl = FALSE;

    // The control nIDC of the dialog, remembered as the field being exchanged.
    HWND PrepareCtrl(int nIDC);
    HWND PrepareEditCtrl(int nIDC);
    // Focus to the last control (its text selected when it is an edit), then CUserException.
    [[noreturn]] void Fail();
};

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, int& value);
// DWORD is UINT here: one routine serves both.
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, UINT& value);
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, long& value);
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value);
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, short& value);
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, float& value);
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, double& value);
void AFXAPI DDX_Check(CDataExchange* pDX, int nIDC, int& value);
// nIDC is the first radio button of its group; value is the index of the checked one, -1 for none.
void AFXAPI DDX_Radio(CDataExchange* pDX, int nIDC, int& value);
void AFXAPI DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
void AFXAPI DDX_CBString(CDataExchange* pDX, int nIDC, CString& value);
void AFXAPI DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index);
void AFXAPI DDX_LBString(CDataExchange* pDX, int nIDC, CString& value);
// Subclasses the control into rControl the first time.
void AFXAPI DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);

void AFXAPI DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);
void AFXAPI DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal);
void AFXAPI DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal);
void AFXAPI DDV_MinMaxDWord(CDataExchange* pDX, DWORD value, DWORD minVal, DWORD maxVal);
void AFXAPI DDV_MinMaxByte(CDataExchange* pDX, BYTE value, BYTE minVal, BYTE maxVal);
void AFXAPI DDV_MinMaxShort(CDataExchange* pDX, short value, short minVal, short maxVal);
void AFXAPI DDV_MinMaxFloat(CDataExchange* pDX, float const& value, float minVal, float maxVal);
void AFXAPI DDV_MinMaxDouble(CDataExchange* pDX, double const& value, double minVal, double maxVal);
void AFXAPI DDV_MaxChars(CDataExchange* pDX, CString const& value, int nChars);

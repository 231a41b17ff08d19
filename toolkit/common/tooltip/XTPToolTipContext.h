// CXTPToolTipContext: the tooltips of a window that draws its own tools (a command bar, a tab
// strip, a gallery). The owner feeds it the mouse and keyboard messages it receives; the context asks
// the owner for the tool under the cursor (OnToolHitTest fills a TOOLINFO), keeps one tip window
// and tells it to show, move or hide the tip. The tip window is the system's tooltip control (plain
// or balloon) or one of the toolkit's own, which speak the same TTM_ protocol and draw plain text
// with an optional bold title and icon, Luna and Office 2007 looks, rich text, mark-up or HTML.
//
// The context is made and fed on the UI thread only.
#pragma once

#include "platform/framework/Afx.h"

class CXTPImageManager;

// The look of the tips (SetStyle). Any other value stands for the system tooltip control.
enum XTPToolTipStyle : int
{
    xtpToolTipStandard = 0,   // the system tooltip control (also for any unknown value)
    xtpToolTipBalloon = 1,    // the system control with TTS_BALLOON; common controls 5.80 or later
    xtpToolTipOffice = 2,     // the toolkit's tip window, framed, without a drop shadow
    xtpToolTipRTF = 3,        // rich text
    xtpToolTipLuna = 4,       // a gradient after the system's colour scheme
    xtpToolTipOffice2007 = 5, // the Office 2007 look
    xtpToolTipHTML = 6,       // HTML through the web-browser control
    xtpToolTipMarkup = 7,     // mark-up
};

// Style flags of the toolkit's tip windows, beside the TTS_ ones.
constexpr DWORD XTP_TTS_OFFICEFRAME = 0x1000;     // button face on the top and left edges, black on the others
constexpr DWORD XTP_TTS_NOSHADOW = 0x2000;        // no drop shadow
constexpr DWORD XTP_TTS_OFFICE2007FRAME = 0x4000; // gradient, image frame, cut corners, grey text

// Tool flag: the tip shows even while the owner's application is not active.
constexpr UINT XTP_TTF_SHOWINACTIVE = 0x40000000;
// The flags of TOOLINFO.uFlags that are the toolkit's own and never reach a tip window.
constexpr UINT XTP_TTF_TOOLKITFLAGS = 0xC0000000;

// Sent to a child window under the cursor: an answer of 1 makes its parent the tool window.
constexpr UINT XTP_TTM_PARENTISTOOL = 0x2A48;
// To a toolkit tip window: lParam is the CXTPImageManagerIcon to show beside the text, or null.
constexpr UINT XTP_TTM_SETIMAGE = 0x2A49;

// What lParam of the long TOOLINFO (cbSize TTTOOLINFOA_V2_SIZE) points at while the owner's
// OnToolHitTest fills it: the description and the title (heap copies made by FillInToolInfoEx and
// freed by the context), the image manager to take the tool's icon from, and where the tip goes
// (empty: under the cursor; else below this rectangle of the tool window's client area).
struct XTP_TOOLTIP_TOOLINFO_EX
{
    LPSTR lpszDescription = nullptr;
    LPSTR lpszTitle = nullptr;
    CXTPImageManager* pImageManager = nullptr;
    RECT rcPlacement = {};
};

class CXTPToolTipContext : public CCmdTarget
{
public:
    class CStandardToolTip;
    class CLunaToolTip;
    class CRichEditToolTip;
    class CMarkupToolTip;
    class CHTMLToolTip;

    // The settings' defaults: the common controls' version read now, half the screen as the widest
    // tip, TTS_NOPREFIX, and the text and title fonts from the status font of the non-client
    // metrics (weights 400 and 700).
    CXTPToolTipContext();
    // Destroys the tip window.
    ~CXTPToolTipContext() override;

    CXTPToolTipContext(const CXTPToolTipContext&) = delete;
    CXTPToolTipContext& operator=(const CXTPToolTipContext&) = delete;

    // Runs a message of the owner through the filter, as a MSG of the owner's window at the cursor.
    void FilterToolTipMessage(CWnd* pWndOwner, UINT message, WPARAM wParam, LPARAM lParam);
    // Runs pMsg through the filter; unless bDirect, a message of a window whose nearest ancestor with
    // tooltips of its own is not the owner is ignored.
    void FilterToolTipMessage(CWnd* pWndOwner, MSG* pMsg, BOOL bDirect = FALSE);

    // For an owner's OnToolHitTest. Owner window, id, rectangle and a heap copy of the text (freed
    // by the context) when cbSize is at least TTTOOLINFOA_V1_SIZE.
    static void FillInToolInfo(TOOLINFO* pToolInfo, HWND hWnd, const RECT& rect, INT_PTR nHit, LPCSTR lpszText);
    // As FillInToolInfo; a long TOOLINFO also gets copies of the description and the title (only
    // when both are non-empty) and the image manager in its extra record.
    static void FillInToolInfoEx(TOOLINFO* pToolInfo, HWND hWnd, const RECT& rect, INT_PTR nHit, LPCSTR lpszText,
                                 LPCSTR lpszTitle, LPCSTR lpszDescription, CXTPImageManager* pImageManager = nullptr);

    // Hides the tip: TTM_ACTIVATE(FALSE) to the tip window when there is one.
    void CancelToolTips();

    // A changed style destroys the tip window. The balloon needs common controls 5.80 or later
    // (refused below, keeping the style). Style 2 sets the frame and no-shadow flags, style 5 the
    // Office 2007 flag; every other style clears them.
    void SetStyle(XTPToolTipStyle style);
    XTPToolTipStyle GetStyle() const { return m_toolStyle; }

    // Tools may carry a title and a description (the long TOOLINFO); the title shows with the
    // title icon nTitleIcon (TTI_xxx) on the system control.
    void ShowTitleAndDescription(BOOL bShowTitleAndDescription = TRUE, int nTitleIcon = TTI_INFO);
    BOOL IsShowTitleAndDescription() const { return m_bShowTitleAndDescription; }
    int GetTitleIcon() const { return m_nTitleIcon; }
    // Tools may carry the icon of command (nImageBase + tool id) at nImageWidth (1: the widest).
    void ShowImage(BOOL bShowImage = TRUE, int nImageBase = 0, int nImageWidth = 1);
    BOOL IsShowImage() const { return m_bShowImage; }
    int GetImageBase() const { return m_nImageBase; }
    int GetImageWidth() const { return m_nImageWidth; }

    // Style flags of the tip window (TTS_xxx and XTP_TTS_xxx). A change destroys the tip window, so
    // the next one is made with them.
    void ModifyToolTipStyle(DWORD dwRemove, DWORD dwAdd);
    DWORD GetToolTipStyle() const { return m_dwStyle; }

    // The settings the tip window gets when made. Each goes to a tip window that exists too.
    void SetMaxTipWidth(int nMaxWidth);
    int GetMaxTipWidth() const { return m_nMaxTipWidth; }
    void SetMargin(const RECT& rcMargin);
    CRect GetMargin() const { return m_rcMargin; }
    // TTDT_INITIAL, TTDT_RESHOW or TTDT_AUTOPOP; -1 leaves the tip window's own.
    void SetDelayTime(DWORD dwDuration, int nTime);
    int GetDelayTime(DWORD dwDuration) const;
    // -1: the system's tooltip colours (grey text in the Office 2007 look).
    void SetTipBkColor(COLORREF clr);
    void SetTipTextColor(COLORREF clr);
    COLORREF GetTipBkColor() const;
    COLORREF GetTipTextColor() const;
    // The text font takes a copy of the font's description; the title font is the same in bold.
    void SetFont(CFont* pFont);
    CFont* GetFont() { return &m_fnt; }
    CFont* GetTitleFont() { return &m_fntTitle; }

    DWORD GetComCtlVersion() const { return m_dwComCtlVersion; }
    // The tip window, or null before the first tip and after a change that destroyed it.
    CWnd* GetToolTip() const { return m_pToolTip; }

    // Makes the tip window object for the style and its window, a popup owned by pParentWnd; null
    // when the window cannot be made.
    virtual CWnd* CreateToolTip(CWnd* pParentWnd);
    // The tool under the point (client coordinates of the owner): the owner's OnToolHitTest.
    virtual INT_PTR OnToolHitTest(CWnd* pWndOwner, CPoint point, TOOLINFO* pToolInfo);

protected:
    void DestroyToolTip();
    // The tip window's settings, in the order a new one gets them.
    void SendSettings();
    // Hands the message to the tip window, addressed to the window under its point.
    void RelayToolTipMessage(const MSG* pMsg);
    // Whether the message's window belongs to the owner: the nearest window up its parents that
    // has tooltips of its own must be the owner.
    BOOL IsOwnersMessage(HWND hWndOwner, HWND hWndMessage) const;

    XTPToolTipStyle m_toolStyle = xtpToolTipStandard;
    BOOL m_bShowTitleAndDescription = FALSE;
    BOOL m_bShowImage = FALSE;
    int m_nImageWidth = 1;
    int m_nImageBase = 0;
    DWORD m_dwComCtlVersion = 0;
    int m_nTitleIcon = TTI_INFO;
    int m_nMaxTipWidth = 0;
    DWORD m_dwStyle = TTS_NOPREFIX;
    CRect m_rcMargin;
    int m_nDelayInitial = -1;
    int m_nDelayReshow = -1;
    int m_nDelayAutoPop = -1;
    COLORREF m_clrTipBk = (COLORREF)-1;
    COLORREF m_clrTipText = (COLORREF)-1;
    CFont m_fnt;
    CFont m_fntTitle;
    CWnd* m_pToolTip = nullptr;
    // The tool of the last message: its window, id and rectangle (its texts are freed).
    TOOLINFO m_lastInfo = {};
    // The owner windows this context has served, known to the ancestry test.
    CArray<HWND, HWND> m_arrOwners;
};

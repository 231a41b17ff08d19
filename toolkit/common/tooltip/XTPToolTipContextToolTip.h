// CXTPToolTipContextToolTip: the toolkit's own tip window. It answers the TTM_ messages its context
// sends like the system's tooltip control (relayed mouse messages, tools, title, delays, colours,
// font, width and margins) and draws plain text with an optional bold title and an icon, framed, or
// in the Office 2007 look (XTP_TTS_OFFICE2007FRAME). The other looks derive from it and replace
// the measuring and drawing (CalcToolSize, DrawEntry, DrawBackground).
//
// Timing on the platform clock: a tool under the cursor waits for the initial delay (timer 1)
// before its tip shows, unless a tip showed or hid less than the reshow delay ago. A clicked tool
// stays silent until a tip has shown for another one. While a tip shows, a mouse hook of the thread
// watches for the pointer reaching another window.
#pragma once

#include "platform/framework/Afx.h"

class CXTPImageManagerIcon;
class CXTPToolTipContext;

class CXTPToolTipContextToolTip : public CWnd
{
public:
    // A tool as the tip window keeps it.
    struct TOOLITEM
    {
        CString strText;
        BOOL bTextCallback = FALSE; // the text is asked for (TTN_GETDISPINFO) each time it shows
        UINT uFlags = 0;
        CRect rcTool;     // in the client area of hwnd, unless TTF_IDISHWND
        HWND hwnd = NULL; // the window the tool belongs to
        UINT_PTR uId = 0; // with TTF_IDISHWND, the tool's own window
        LPARAM lParam = 0;
        CRect rcPlacement; // empty: under the cursor
    };

    explicit CXTPToolTipContextToolTip(CXTPToolTipContext* pContext);
    ~CXTPToolTipContextToolTip() override;

    // A popup owned by pParentWnd, with dwStyle's TTS_ and XTP_TTS_ flags.
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle);

    // The tip's size for the tool's text; 0 x 0 shows no tip.
    virtual CSize CalcToolSize(TOOLITEM* pToolItem);
    // The tip's content, drawn over its background with the text colour and font selected.
    virtual void DrawEntry(CDC* pDC, TOOLITEM* pToolItem, CRect rc);
    virtual void DrawBackground(CDC* pDC, TOOLITEM* pToolItem, CRect rc);
    // After the tip was shown or hidden.
    virtual void OnVisibleChanged(BOOL bVisible);

    // What the tip window holds now.
    TOOLITEM* GetShownTool() const { return m_pShownTool; }
    TOOLITEM* GetPendingTool() const { return m_pPendingTool; }
    int GetToolCount() const { return (int)m_arrTools.GetSize(); }
    TOOLITEM* GetTool(int nIndex) const { return m_arrTools[nIndex]; }
    const CString& GetTitle() const { return m_strTitle; }
    CXTPImageManagerIcon* GetIcon() const { return m_pIcon; }
    BOOL IsActive() const { return m_bActive; }
    int GetMaxTipWidth() const { return m_nMaxTipWidth; }
    CRect GetMargin() const { return m_rcMargin; }
    // The colours the tip draws with (defaults resolved).
    COLORREF GetBackColor() const;
    COLORREF GetTextColor() const;
    HFONT GetTextFont() const;
    HFONT GetTitleFont() const;

    // The window the tool is of, at a screen point: WindowFromPoint, or the parent of a child that
    // answers XTP_TTM_PARENTISTOOL with 1.
    static HWND WindowFromPoint(POINT pt);
    // The window a tool stands for: its own with TTF_IDISHWND, else the one it belongs to.
    static HWND GetToolWindow(const TOOLITEM* pToolItem);
    // How far the visible part of the current cursor reaches below its hot spot; 21 when the
    // cursor cannot be read.
    static int GetCursorHeight();

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The widest text: the maximum tip width (the screen's when -1) less the margins and 6.
    int GetWidthLimit() const;
    // The client rectangle less the margins and 3 more pixels on each side.
    CRect GetContentRect(CRect rcClient) const;
    // Whether the tool's window lays out right to left.
    static BOOL IsToolRTL(const TOOLITEM* pToolItem);
    // The plain text's measuring and drawing, which the other looks fall back on.
    CSize CalcPlainSize(TOOLITEM* pToolItem);
    void DrawPlainEntry(CDC* pDC, TOOLITEM* pToolItem, CRect rc);

private:
    void OnRelayEvent(const MSG* pMsg);
    void OnTimer(UINT_PTR nIDEvent);
    void OnPaint();
    void OnDestroy();
    void AddTool(const TOOLINFO* pToolInfo);
    void DeleteTool(const TOOLINFO* pToolInfo);
    void UpdateTipText(const TOOLINFO* pToolInfo);
    TOOLITEM* FindTool(HWND hWnd, UINT_PTR uId) const;
    // The first tool whose rectangle holds the cursor and whose window is the one there; none
    // while a button is down unless bIgnoreButtons.
    TOOLITEM* ToolFromCursor(BOOL bIgnoreButtons = FALSE) const;
    void KillPending();
    void ShowTool(TOOLITEM* pToolItem);
    void HideTip();
    // The text a callback tool gives now, through TTN_GETDISPINFO to its window.
    void RequestText(TOOLITEM* pToolItem);
    void SetHook(BOOL bSet);
    static LRESULT CALLBACK MouseProc(int nCode, WPARAM wParam, LPARAM lParam);

protected:
    CXTPToolTipContext* m_pContext;
    CArray<TOOLITEM*, TOOLITEM*> m_arrTools;
    TOOLITEM* m_pShownTool = nullptr;
    TOOLITEM* m_pPressedTool = nullptr;
    TOOLITEM* m_pPendingTool = nullptr;
    BOOL m_bActive = TRUE;
    DWORD m_dwLastVisibleChange = 0;
    BOOL m_bHasChanged = FALSE; // a tip showed or hid at m_dwLastVisibleChange
    int m_nInitialDelay = 500;
    int m_nReshowDelay = 200;
    int m_nMaxTipWidth = -1;
    CRect m_rcMargin;
    COLORREF m_clrBack = (COLORREF)-1;
    COLORREF m_clrText = (COLORREF)-1;
    HFONT m_hFont = NULL;
    CString m_strTitle;
    CXTPImageManagerIcon* m_pIcon = nullptr;
    BOOL m_bRegionSet = FALSE;

    static constexpr UINT_PTR kPendingTimer = 1;
};

// CToolBar: a row of command buttons loaded from a tool-bar resource (type 241) and the bitmap of
// the same id, one image per button, left to right.
//
// The resource: version (2 bytes, 1), button width, button height, item count n, then n command
// ids (0 for a separator), all 16-bit little-endian. A resource that is short, of another version
// or with absurd sizes is refused and leaves the bar as it was.
#pragma once
#include "platform/framework/core/AfxRes.h"
#include "platform/framework/controlbars/ControlBar.h"

#include <vector>

// Button styles and states of GetButtonStyle/SetButtonStyle.
#define TBBS_BUTTON 0x0000L
#define TBBS_SEPARATOR 0x0001L
#define TBBS_CHECKBOX 0x0002L
#define TBBS_GROUP 0x0004L
#define TBBS_CHECKGROUP (TBBS_GROUP | TBBS_CHECKBOX)
#define TBBS_CHECKED 0x00010000L
#define TBBS_PRESSED 0x00020000L
#define TBBS_DISABLED 0x00040000L
#define TBBS_HIDDEN 0x00080000L
#define TBBS_INDETERMINATE 0x00100000L

class CToolBar : public CControlBar
{
    DECLARE_DYNAMIC(CToolBar)

public:
    CToolBar() = default;
    ~CToolBar() override;

    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT nID = AFX_IDW_TOOLBAR);
    // The buttons of the tool-bar resource and the images of the bitmap with the same name, from
    // the resource handle's module; FALSE (and nothing changed) when either is missing or bad.
    BOOL LoadToolBar(LPCTSTR lpszResourceName);
    BOOL LoadToolBar(UINT nIDResource) { return LoadToolBar(MAKEINTRESOURCE(nIDResource)); }
    BOOL LoadBitmap(LPCTSTR lpszResourceName);
    BOOL LoadBitmap(UINT nIDResource) { return LoadBitmap(MAKEINTRESOURCE(nIDResource)); }
    // Buttons for the ids (ID_SEPARATOR, 0, makes a separator), images taken in order; a null
    // array gives nIDCount empty separators.
    BOOL SetButtons(const UINT* lpIDArray, int nIDCount);
    void SetSizes(SIZE sizeButton, SIZE sizeImage);

    int CommandToIndex(UINT nIDFind) const;
    UINT GetItemID(int nIndex) const;
    void GetItemRect(int nIndex, LPRECT lpRect) const;
    UINT GetButtonStyle(int nIndex) const;
    void SetButtonStyle(int nIndex, UINT nStyle);
    void GetButtonInfo(int nIndex, UINT& nID, UINT& nStyle, int& iImage) const;
    void SetButtonInfo(int nIndex, UINT nID, UINT nStyle, int iImage);
    HBITMAP GetImageWell() const { return m_hbmImageWell; }

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

    CSize m_sizeButton{23, 22};
    CSize m_sizeImage{16, 15};

protected:
    struct Button
    {
        UINT nID = 0;
        UINT nStyle = 0;
        int iImage = -1;
    };
    std::vector<Button> m_buttons;
    HBITMAP m_hbmImageWell = nullptr; // owned
    int m_nPressed = -1;

    // The button rectangles laid out in a row inside the borders.
    std::vector<CRect> ButtonRects() const;
    int HitTest(CPoint point) const;
    void DoPaint(CDC* pDC) override;

    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

    friend class CToolCmdUI;
};

#define ID_SEPARATOR 0

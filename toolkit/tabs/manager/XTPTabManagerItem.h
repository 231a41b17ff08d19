// One tab of a tab manager: caption, tooltip, icon, colour, state and the rectangle the layout gave
// it. Reference-counted: the manager holds one reference while the tab is in its list, and a loop
// that must outlive a removal holds one more.
#pragma once

#include "platform/framework/Afx.h"

class CXTPTabManager;
class CXTPTabManagerNavigateButton;
class CXTPImageManagerIcon;
class CXTPImageManagerIconHandle;
class CXTPMarkupUIElement;

class CXTPTabManagerItem : public CCmdTarget
{
    DECLARE_DYNAMIC(CXTPTabManagerItem)

public:
    CXTPTabManagerItem();
    ~CXTPTabManagerItem() override;

    virtual void SetVisible(BOOL bVisible);
    // The tab left its manager: its own buttons go at once.
    virtual void OnRemoved();

    BOOL IsVisible() const { return m_bVisible; }
    BOOL IsEnabled() const { return m_bEnabled; }
    void SetEnabled(BOOL bEnabled);
    BOOL IsSelected() const;
    BOOL IsHighlighted() const;
    BOOL IsPressed() const;
    BOOL IsClosable() const { return m_bClosable; }
    void SetClosable(BOOL bClosable) { m_bClosable = bClosable; }

    void Select();
    void Remove();
    void Reposition();

    CString GetCaption() const;
    void SetCaption(LPCTSTR lpszCaption);
    CString GetTooltip() const;
    void SetTooltip(LPCTSTR lpszTooltip) { m_strToolTip = lpszTooltip; }
    COLORREF GetColor() const;
    void SetColor(COLORREF clr) { m_clrItem = clr; }
    HICON GetIcon() const { return m_hIcon; }
    void SetIcon(HICON hIcon) { m_hIcon = hIcon; }
    int GetImageIndex() const { return m_nImage; }
    void SetImageIndex(int nImage) { m_nImage = nImage; }
    DWORD_PTR GetData() const { return m_dwData; }
    void SetData(DWORD_PTR dwData) { m_dwData = dwData; }

    CRect GetRect() const { return m_rcItem; }
    // Stores the rectangle; the tab's own buttons are placed again when it is drawn.
    void SetRect(CRect rcItem);
    int GetIndex() const { return m_nIndex; }
    int GetLength() const { return m_nLength; }
    int GetMeasuredLength() const { return m_nMeasuredLength; }
    int GetItemRow() const { return m_nItemRow; }
    CXTPTabManager* GetTabManager() const { return m_pTabManager; }
    CXTPMarkupUIElement* GetMarkupUIElement() const { return m_pMarkupUIElement; }

    CArray<CXTPTabManagerNavigateButton*, CXTPTabManagerNavigateButton*>& GetNavigateButtons()
    {
        return m_arrNavigateButtons;
    }
    BOOL HasNavigateButton(const CXTPTabManagerNavigateButton* pButton) const;

    // Draws an icon at pt, sz large, in the state of the tab: turned for a vertical row when the paint
    // manager asks for it and the icon is square, else the image of the tab's state.
    void DrawImage(CDC* pDC, CPoint pt, CSize sz, CXTPImageManagerIcon* pImage);

protected:
    // A tab loaded for a manager knows it before the manager adds it.
    void SetTabManager(CXTPTabManager* pTabManager) { m_pTabManager = pTabManager; }

private:
    friend class CXTPTabManager;
    friend class CXTPTabPaintManager;

    BOOL DrawRotatedImage(CDC* pDC, CPoint pt, CSize sz, CXTPImageManagerIcon* pImage);
    CXTPImageManagerIconHandle& StateImage(CXTPImageManagerIcon* pImage) const;
    // The caption parsed as mark-up when the manager has a mark-up context.
    void UpdateMarkupElement();
    void ReleaseMarkupElement();

    int m_nLength = 0;
    int m_nMeasuredLength = 0;
    int m_nImage = -1;
    int m_nIndex = -1;
    BOOL m_bEnabled = TRUE;
    BOOL m_bVisible = TRUE;
    HICON m_hIcon = NULL;
    CRect m_rcItem;
    CString m_strCaption;
    CString m_strToolTip;
    COLORREF m_clrItem = 0;
    DWORD_PTR m_dwData = 0;
    CXTPTabManager* m_pTabManager = nullptr;
    int m_nItemRow = 0;
    BOOL m_bClosable = TRUE;
    CArray<CXTPTabManagerNavigateButton*, CXTPTabManagerNavigateButton*> m_arrNavigateButtons;
    CXTPMarkupUIElement* m_pMarkupUIElement = nullptr;
};

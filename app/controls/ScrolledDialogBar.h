// A container that shows a dialog taller than itself and lets the user move that dialog up and
// down by dragging it with the left mouse button, in place of a scroll bar.
#pragma once

#include "platform/framework/Afx.h"

// The dragged dialog: made by the bar's owner from a child template of its choice, as a child of
// the bar. Its top stays between (the bar's height - its height + 1) and -1, so its bottom never
// rises above the bar's bottom edge and its top never comes below the bar's top.
class CScrolledInnerDlg : public CDialog
{
public:
    CScrolledInnerDlg() = default;
    explicit CScrolledInnerDlg(UINT nIDTemplate, CWnd* pParentWnd = nullptr) : CDialog(nIDTemplate, pParentWnd) {}

    BOOL IsDragging() const { return m_bDragging; }
    int GetTopOffset() const { return m_nTop; }

protected:
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    BOOL m_bDragging = FALSE;
    CPoint m_ptPress; // in the dialog's client coordinates
    int m_nTop = -1;
};

class CScrolledDialogBar : public CWnd
{
public:
    CScrolledDialogBar() = default;
    // Deletes the inner dialog.
    ~CScrolledDialogBar() override;

    // Takes the dialog (which already exists as a child of the bar) and shows it.
    void SetInnerDialog(CScrolledInnerDlg* pDlg);
    CScrolledInnerDlg* GetInnerDialog() const { return m_pInnerDlg; }
    CWnd& GetStatic() { return m_wndStatic; }

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void Layout();

    CWnd m_wndStatic;
    CScrolledInnerDlg* m_pInnerDlg = nullptr; // owned
};

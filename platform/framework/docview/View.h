// CView: a child window that shows a document inside a frame.
//
// A view made with a CCreateContext joins the context's document. WM_INITIALUPDATE (sent by the
// frame to its descendants) runs OnInitialUpdate, which by default runs OnUpdate; the document's
// UpdateAllViews runs OnUpdate of every other view. Painting draws through OnDraw. A click makes
// the view its frame's active view. Views delete themselves with their window.
#pragma once
#include "platform/framework/windows/Wnd.h"

class CDocument;
struct CPrintInfo;

class CView : public CWnd
{
    DECLARE_DYNAMIC(CView)

public:
    CView() = default;
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }

    virtual void OnDraw(CDC* pDC) = 0;
    virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr);
    virtual void OnInitialUpdate();
    // By default the whole view is repainted.
    virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);
    // bActivate: this view became its frame's active view and takes the focus when its top-level
    // window is active.
    virtual void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView);
    virtual void OnActivateFrame(UINT nState, CFrameWnd* pFrameWnd);
    // Whether the view shows the document's item (a compound document's client item) selected.
    virtual BOOL IsSelected(const CObject* /*pDocItem*/) const { return FALSE; }

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void PostNcDestroy() override;
    // The view's own map, then its document's route.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

protected:
    CDocument* m_pDocument = nullptr;

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    afx_msg LRESULT OnInitialUpdateMessage(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    friend class CDocument;
};

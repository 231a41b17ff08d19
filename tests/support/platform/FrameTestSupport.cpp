/*
 * Connects the frame tests' application, frame, child, document and view classes to the
 * framework's message routing and run-time creation. Commands sent through these maps reach
 * handlers that write to the shared Log(), which shows who took each one. The document's file
 * format and the view's painting are here too.
 */
#include "tests/support/platform/FrameTestSupport.h"

namespace frametest
{

BEGIN_MESSAGE_MAP(CTestApp, CWinApp)
    ON_COMMAND(ID_APP_COMMAND, &CTestApp::OnAppCommand)
END_MESSAGE_MAP()

IMPLEMENT_DYNCREATE(CTestMainFrame, CMDIFrameWnd)

BEGIN_MESSAGE_MAP(CTestMainFrame, CMDIFrameWnd)
    ON_WM_DESTROY()
    ON_COMMAND(ID_VIEW_CHECKED, &CTestMainFrame::OnChecked)
    ON_UPDATE_COMMAND_UI(ID_VIEW_CHECKED, &CTestMainFrame::OnUpdateChecked)
    ON_COMMAND(ID_VIEW_ENABLED, &CTestMainFrame::OnEnabled)
    ON_COMMAND(ID_SCRIPT, &CTestMainFrame::OnScript)
END_MESSAGE_MAP()

IMPLEMENT_DYNCREATE(CTestChild, CMDIChildWnd)

BEGIN_MESSAGE_MAP(CTestChild, CMDIChildWnd)
    ON_WM_MDIACTIVATE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

IMPLEMENT_DYNCREATE(CSheetDoc, CDocument)

BEGIN_MESSAGE_MAP(CSheetDoc, CDocument)
    ON_COMMAND(ID_DOC_COMMAND, &CSheetDoc::OnDocCommand)
END_MESSAGE_MAP()

void CSheetDoc::Serialize(CArchive& ar)
{
    // Storing and loading must keep the same order: the marker, then the number.
    if (ar.IsStoring())
    {
        ar << CString("SHEET") << m_nValue;
        return;
    }
    CString strMagic;
    ar >> strMagic;
    // Throws before m_nValue is read, so a foreign file leaves the old value in place.
    if (strMagic != "SHEET")
        AfxThrowArchiveException(CArchiveException::badIndex);
    ar >> m_nValue;
}

IMPLEMENT_DYNCREATE(CSheetView, CView)

BEGIN_MESSAGE_MAP(CSheetView, CView)
    ON_COMMAND(ID_VIEW_CHECKED, &CSheetView::OnChecked)
END_MESSAGE_MAP()

void CSheetView::OnDraw(CDC* pDC)
{
    // The background is filled first, or it would cover the mark: (20, 20) shows the block, (60,
    // 20) the window colour.
    CRect rect;
    GetClientRect(&rect);
    ::FillRect(pDC->m_hDC, &rect, ::GetSysColorBrush(COLOR_WINDOW));
    // A mark the screenshot can show: a block in the view's top-left corner.
    HBRUSH hBrush = ::CreateSolidBrush(RGB(40, 120, 200));
    ::FillRect(pDC->m_hDC, CRect(8, 8, 48, 28), hBrush);
    ::DeleteObject(hBrush);
}

} // namespace frametest

/*
 * Creates documents with their frames and keeps the list of those open. Opening runs in a fixed
 * order: document, frame, contents (new or from a file), then the initial update, so that the
 * views first update with the contents in place. A failure at any step before the update undoes
 * the earlier ones and returns null.
 */
#include "platform/framework/docview/MultiDocTemplate.h"
#include "platform/framework/docview/Document.h"
#include "platform/framework/docview/FrameWnd.h"
#include "platform/framework/windows/WinApp.h"

IMPLEMENT_DYNAMIC(CMultiDocTemplate, CDocTemplate)

CMultiDocTemplate::CMultiDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                                     CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass)
{
}

// The base RemoveDocument is called by name because this class's own would take nodes out of
// m_docList during the walk.
CMultiDocTemplate::~CMultiDocTemplate()
{
    // Documents still open are let go of, not deleted: they may belong to frames yet to close.
    for (POSITION pos = m_docList.GetHeadPosition(); pos;)
        CDocTemplate::RemoveDocument(static_cast<CDocument*>(m_docList.GetNext(pos)));
}

// Handles already held are kept, so a second call does not load the menu or accelerators again.
void CMultiDocTemplate::LoadTemplate()
{
    CDocTemplate::LoadTemplate();
    const HINSTANCE hInst = AfxGetResourceHandle();
    if (!m_hMenuShared)
        m_hMenuShared = ::LoadMenuA(hInst, MAKEINTRESOURCE(m_nIDResource));
    if (!m_hAccelTable)
        m_hAccelTable = ::LoadAcceleratorsA(hInst, MAKEINTRESOURCE(m_nIDResource));
}

void CMultiDocTemplate::AddDocument(CDocument* pDoc)
{
    CDocTemplate::AddDocument(pDoc);
    m_docList.AddTail(pDoc);
}

void CMultiDocTemplate::RemoveDocument(CDocument* pDoc)
{
    CDocTemplate::RemoveDocument(pDoc);
    if (POSITION pos = m_docList.Find(pDoc))
        m_docList.RemoveAt(pos);
}

// rPos must not be null; it moves on to the next document and becomes null after the last.
CDocument* CMultiDocTemplate::GetNextDoc(POSITION& rPos) const
{
    return static_cast<CDocument*>(m_docList.GetNext(rPos));
}

void CMultiDocTemplate::SetDefaultTitle(CDocument* pDocument)
{
    CString strDocName;
    if (!GetDocString(strDocName, docName) || strDocName.IsEmpty())
        strDocName = "Untitled";
    CString strTitle;
    // The count rises only once OnNewDocument succeeds: with 2 made so far the title is "Sheet3",
    // and a failed attempt leaves that number for the next one.
    strTitle.Format("%s%u", (LPCTSTR)strDocName, m_nUntitledCount + 1);
    pDocument->SetTitle(strTitle);
}

CDocument* CMultiDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible)
{
    CDocument* pDocument = CreateNewDocument();
    if (!pDocument)
    {
        AfxMessageBox("Failed to create empty document.", MB_OK | MB_ICONEXCLAMATION);
        return nullptr;
    }
    // The document must not close itself while its first frame is being made.
    const BOOL bAutoDelete = pDocument->m_bAutoDelete;
    pDocument->m_bAutoDelete = FALSE;
    CFrameWnd* pFrame = CreateNewFrame(pDocument, nullptr);
    // Restored before any DestroyWindow below, since there the document has to go with its frame.
    pDocument->m_bAutoDelete = bAutoDelete;
    if (!pFrame)
    {
        AfxMessageBox("Failed to create the document's window.", MB_OK | MB_ICONEXCLAMATION);
        // No frame exists to take the document along, so it is deleted directly.
        delete pDocument;
        return nullptr;
    }
    if (!lpszPathName)
    {
        SetDefaultTitle(pDocument);
        if (!pDocument->OnNewDocument())
        {
            pFrame->DestroyWindow();
            return nullptr;
        }
        m_nUntitledCount++;
    }
    else
    {
        if (!pDocument->OnOpenDocument(lpszPathName))
        {
            // The frame takes the document with it.
            pFrame->DestroyWindow();
            return nullptr;
        }
        pDocument->SetPathName(lpszPathName);
    }
    InitialUpdateFrame(pFrame, pDocument, bMakeVisible);
    return pDocument;
}

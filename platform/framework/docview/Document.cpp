/*
 * Ties a document to its views, its file and its lifetime. Each change of the view list goes
 * through OnChangedViewList, which either renumbers the frames or, when the last view has left an
 * auto-deleting document, closes it. Opening and saving share one routine that runs Serialize over
 * an archive and reports failures to the user. Closing destroys the frames first and the document
 * last, so callers must not use the document after OnCloseDocument or RemoveView unless
 * m_bAutoDelete is off.
 */
#include "platform/framework/docview/Document.h"
#include "platform/framework/collections/Archive.h"
#include "platform/framework/docview/DocTemplate.h"
#include "platform/framework/core/Exceptions.h"
#include "platform/framework/collections/File.h"
#include "platform/framework/docview/FrameWnd.h"
#include "platform/framework/docview/View.h"
#include "platform/framework/windows/WinApp.h"

#include <vector>

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

CDocument::~CDocument()
{
    // Views outliving their document no longer point at it.
    for (POSITION pos = GetFirstViewPosition(); pos;)
        GetNextView(pos)->m_pDocument = nullptr;
    // The links are cut by hand because RemoveView would lead to OnChangedViewList, which could
    // close and delete a document already being destroyed.
    m_viewList.RemoveAll();
    if (m_pDocTemplate)
        m_pDocTemplate->RemoveDocument(this);
}

void CDocument::SetTitle(LPCTSTR lpszTitle)
{
    m_strTitle = lpszTitle;
    UpdateFrameCounts();
}

void CDocument::SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU)
{
    m_strPathName = lpszPathName;
    // The title is the file's name without its folder.
    CString strTitle = m_strPathName;
    // ReverseFind gives -1 for a separator that is missing, so the larger result is the last
    // separator of either kind. For "C:\data\a.sht" that is 7, and Mid(8) leaves "a.sht"; a bare
    // name stays whole.
    const int nSep = std::max(strTitle.ReverseFind('\\'), strTitle.ReverseFind('/'));
    if (nSep >= 0)
        strTitle = strTitle.Mid(nSep + 1);
    SetTitle(strTitle);
    if (bAddToMRU)
    {
        if (CWinApp* pApp = AfxGetApp())
            pApp->AddToRecentFileList(m_strPathName);
    }
}

void CDocument::AddView(CView* pView)
{
    // A view belongs to one document at a time and has to leave the old one before it can join
    // another.
    if (!pView || pView->m_pDocument)
        return;
    m_viewList.AddTail(pView);
    pView->m_pDocument = this;
    OnChangedViewList();
}

void CDocument::RemoveView(CView* pView)
{
    if (!pView || pView->m_pDocument != this)
        return;
    if (POSITION pos = m_viewList.Find(pView))
        m_viewList.RemoveAt(pos);
    pView->m_pDocument = nullptr;
    // This comes last because it may delete the document.
    OnChangedViewList();
}

CView* CDocument::GetNextView(POSITION& rPosition) const
{
    return static_cast<CView*>(m_viewList.GetNext(rPosition));
}

void CDocument::OnChangedViewList()
{
    // A document nobody shows any more goes away.
    if (m_bAutoDelete && m_viewList.IsEmpty())
    {
        OnCloseDocument();
        return;
    }
    UpdateFrameCounts();
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint)
{
    for (POSITION pos = GetFirstViewPosition(); pos;)
    {
        CView* pView = GetNextView(pos);
        // A null pSender matches no view, so then all of them are updated.
        if (pView != pSender)
            pView->OnUpdate(pSender, lHint, pHint);
    }
}

void CDocument::UpdateFrameCounts()
{
    // The distinct frames of the views, numbered from 1 when there are several.
    std::vector<CFrameWnd*> frames;
    for (POSITION pos = GetFirstViewPosition(); pos;)
    {
        CView* pView = GetNextView(pos);
        // Hidden views do not count, so a frame gets its number once its view is visible.
        if (!pView->IsWindowVisible())
            continue;
        CFrameWnd* pFrame = pView->GetParentFrame();
        if (pFrame && std::find(frames.begin(), frames.end(), pFrame) == frames.end())
            frames.push_back(pFrame);
    }
    int nFrame = 1;
    for (CFrameWnd* pFrame : frames)
    {
        // A lone frame gets 0, which shows no number; two frames get 1 and 2, and their titles end
        // in ":1" and ":2".
        pFrame->m_nWindow = frames.size() == 1 ? 0 : nFrame++;
        pFrame->OnUpdateFrameTitle(TRUE);
    }
}

BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    // Without a path, DoSave has no default target until SetPathName gives the document one.
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

namespace
{

// Serializes pDoc from or to the file; a failure is told to the user ("Cannot open the file x." or
// "The file x could not be read.") and answered FALSE.
BOOL SerializeFile(CDocument* pDoc, LPCTSTR lpszPathName, BOOL bLoading)
{
    CFile file;
    CFileException fe;
    // While loading, others may still read the file but not write it; while saving, nobody else
    // may open it.
    const UINT nOpen = bLoading ? (CFile::modeRead | CFile::shareDenyWrite)
                                : (CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive);
    CString strMessage;
    if (!file.Open(lpszPathName, nOpen, &fe))
    {
        strMessage.Format(bLoading ? "Cannot open the file %s." : "Cannot save the file %s.", lpszPathName);
        AfxMessageBox(strMessage, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    try
    {
        CArchive ar(&file, bLoading ? CArchive::load : CArchive::store);
        pDoc->Serialize(ar);
        // Closing inside the try matters when saving: the archive writes out its buffer here, and
        // that can fail like any other write.
        ar.Close();
    }
    catch (CException* e)
    {
        e->Delete();
        // Abort closes the file without throwing, which Close could do. The archive is gone by
        // now, as leaving the try block destroyed it.
        file.Abort();
        strMessage.Format(bLoading ? "The file %s could not be read." : "The file %s could not be written.",
                          lpszPathName);
        AfxMessageBox(strMessage, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    file.Close();
    return TRUE;
}

} // namespace

BOOL CDocument::OnOpenDocument(LPCTSTR lpszPathName)
{
    DeleteContents();
    SetModifiedFlag(TRUE); // until it is read whole
    if (!SerializeFile(this, lpszPathName, TRUE))
    {
        DeleteContents();
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnSaveDocument(LPCTSTR lpszPathName)
{
    if (!SerializeFile(this, lpszPathName, FALSE))
        return FALSE;
    // The flag is cleared only after a complete write, so a failed save still leads to a prompt on
    // closing.
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::OnCloseDocument()
{
    // The frames go first; the document must outlive them, whatever their views do.
    const BOOL bAutoDelete = m_bAutoDelete;
    // With the flag off, a view leaving during the loop cannot make OnChangedViewList call this
    // method again or delete the document under it.
    m_bAutoDelete = FALSE;
    while (!m_viewList.IsEmpty())
    {
        // The head is read afresh in each pass, because destroying one frame can take several
        // views off the list.
        CView* pView = static_cast<CView*>(m_viewList.GetHead());
        CFrameWnd* pFrame = pView->GetParentFrame();
        if (pFrame)
        {
            PreCloseFrame(pFrame);
            pFrame->DestroyWindow();
        }
        else
        {
            pView->DestroyWindow();
        }
        // A view that stayed (not a child of its frame) is let go.
        if (!m_viewList.IsEmpty() && m_viewList.GetHead() == pView)
            RemoveView(pView);
    }
    m_bAutoDelete = bAutoDelete;
    // This virtual call has to come before the delete; from the destructor of CDocument it would
    // no longer reach a derived class.
    DeleteContents();
    // With m_bAutoDelete off the document survives, empty and without views.
    if (m_bAutoDelete)
        delete this;
}

void CDocument::PreCloseFrame(CFrameWnd*) {}

BOOL CDocument::CanCloseFrame(CFrameWnd* pFrameArg)
{
    // Only the last frame showing the document asks.
    for (POSITION pos = GetFirstViewPosition(); pos;)
    {
        CView* pView = GetNextView(pos);
        CFrameWnd* pFrame = pView->GetParentFrame();
        if (pFrame && pFrame != pFrameArg)
            return TRUE;
    }
    // No other frame shows the document, so closing this one would lose its changes.
    return SaveModified();
}

BOOL CDocument::SaveModified()
{
    if (!IsModified())
        return TRUE;
    // The prompt names the full path when there is one and falls back on the title for a document
    // not yet saved.
    CString strName = m_strPathName.IsEmpty() ? m_strTitle : m_strPathName;
    CString strPrompt;
    strPrompt.Format("Save changes to %s?", (LPCTSTR)strName);
    switch (AfxMessageBox(strPrompt, MB_YESNOCANCEL))
    {
    case IDCANCEL:
        return FALSE;
    case IDYES:
        // A save that fails answers FALSE like Cancel, so the document is not discarded with its
        // changes unsaved.
        return DoFileSave();
    default:
        // On No the modified flag stays set; the caller is merely allowed to go on.
        return TRUE;
    }
}

BOOL CDocument::DoFileSave()
{
    return DoSave(m_strPathName.IsEmpty() ? nullptr : (LPCTSTR)m_strPathName);
}

BOOL CDocument::DoSave(LPCTSTR lpszPathName, BOOL bReplace)
{
    // The path is copied because DoFileSave passes a pointer into m_strPathName, the string that
    // SetPathName assigns below.
    CString strPath = lpszPathName ? CString(lpszPathName) : m_strPathName;
    if (strPath.IsEmpty())
        return FALSE; // nowhere to save to: the document stays open and modified
    if (!OnSaveDocument(strPath))
        return FALSE;
    // The new name is taken after the write has succeeded. With bReplace FALSE a copy is written
    // and the document keeps its path and title.
    if (bReplace)
        SetPathName(strPath);
    return TRUE;
}

BOOL CDocument::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return m_pDocTemplate && m_pDocTemplate->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

/*
 * Keeps an owned list of document templates and carries out application-wide document work by
 * walking it. AddDocTemplate loads a template before appending it, and the order of adding decides
 * which one OnFileNew uses and which one OpenDocumentFile falls back on. Counting, saving and
 * closing go template by template, through each template's own walk over its documents.
 * CloseAllDocuments asks nothing, so a caller that wants the save prompts runs SaveAllModified
 * first.
 */
#include "platform/framework/docview/DocManager.h"
#include "platform/framework/docview/DocTemplate.h"
#include "platform/framework/docview/Document.h"

IMPLEMENT_DYNAMIC(CDocManager, CObject)

CDocManager::~CDocManager()
{
    while (!m_templateList.IsEmpty())
        delete static_cast<CDocTemplate*>(m_templateList.RemoveHead());
}

void CDocManager::AddDocTemplate(CDocTemplate* pTemplate)
{
    // The list owns its templates, so a pointer entered twice would be deleted twice by the
    // destructor.
    if (!pTemplate || m_templateList.Find(pTemplate))
        return;
    pTemplate->LoadTemplate();
    m_templateList.AddTail(pTemplate);
}

CDocTemplate* CDocManager::GetNextDocTemplate(POSITION& pos) const
{
    return static_cast<CDocTemplate*>(m_templateList.GetNext(pos));
}

int CDocManager::GetOpenDocumentCount() const
{
    int nCount = 0;
    for (POSITION pos = GetFirstDocTemplatePosition(); pos;)
    {
        CDocTemplate* pTemplate = GetNextDocTemplate(pos);
        for (POSITION posDoc = pTemplate->GetFirstDocPosition(); posDoc;)
        {
            pTemplate->GetNextDoc(posDoc);
            ++nCount;
        }
    }
    return nCount;
}

BOOL CDocManager::SaveAllModified()
{
    for (POSITION pos = GetFirstDocTemplatePosition(); pos;)
    {
        // The first refusal ends the walk; documents saved before it stay saved.
        if (!GetNextDocTemplate(pos)->SaveAllModified())
            return FALSE;
    }
    return TRUE;
}

void CDocManager::CloseAllDocuments(BOOL bEndSession)
{
    for (POSITION pos = GetFirstDocTemplatePosition(); pos;)
        GetNextDocTemplate(pos)->CloseAllDocuments(bEndSession);
}

CDocument* CDocManager::OnFileNew()
{
    if (m_templateList.IsEmpty())
        return nullptr;
    return static_cast<CDocTemplate*>(m_templateList.GetHead())->OpenDocumentFile(nullptr);
}

CDocument* CDocManager::OpenDocumentFile(LPCTSTR lpszFileName)
{
    if (!lpszFileName || m_templateList.IsEmpty())
        return nullptr;
    // A document open already is shown again instead of being opened twice.
    for (POSITION pos = GetFirstDocTemplatePosition(); pos;)
    {
        CDocTemplate* pTemplate = GetNextDocTemplate(pos);
        for (POSITION posDoc = pTemplate->GetFirstDocPosition(); posDoc;)
        {
            CDocument* pDoc = pTemplate->GetNextDoc(posDoc);
            if (pDoc->GetPathName().CompareNoCase(lpszFileName) == 0)
                return pDoc;
        }
    }
    // The first template whose extension the name has, else the first.
    CDocTemplate* pChosen = static_cast<CDocTemplate*>(m_templateList.GetHead());
    CString strName(lpszFileName);
    for (POSITION pos = GetFirstDocTemplatePosition(); pos;)
    {
        CDocTemplate* pTemplate = GetNextDocTemplate(pos);
        CString strExt;
        // With ".sht" the name "a.sht" passes, as 5 > 4 and its last 4 characters match whatever
        // their case. A name that is nothing but ".sht" fails the length test. A template without
        // an extension is passed over.
        if (pTemplate->GetDocString(strExt, CDocTemplate::filterExt) && strName.GetLength() > strExt.GetLength() &&
            strName.Right(strExt.GetLength()).CompareNoCase(strExt) == 0)
        {
            pChosen = pTemplate;
            break;
        }
    }
    return pChosen->OpenDocumentFile(lpszFileName);
}

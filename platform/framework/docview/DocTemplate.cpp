/*
 * Makes documents and frames from the runtime classes a template was built with. CreateNewDocument
 * links a document back to its template, and CreateNewFrame hands a creation context to the frame,
 * whose creation makes the view. InitialUpdateFrame must follow CreateNewFrame, since a frame
 * loaded with a context sends no initial update itself. The walks over documents rest on
 * GetFirstDocPosition and GetNextDoc, which derived templates supply.
 */
#include "platform/framework/docview/DocTemplate.h"
#include "platform/framework/docview/Document.h"
#include "platform/framework/docview/FrameWnd.h"
#include "platform/framework/docview/View.h"
#include "platform/framework/windows/WinApp.h"

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)

CObject* plat::CreateObjectOfKind(CRuntimeClass* pClass, CRuntimeClass* pKind)
{
    CObject* pObject = pClass ? pClass->CreateObject() : nullptr;
    if (pObject && !pObject->IsKindOf(pKind))
    {
        delete pObject;
        pObject = nullptr;
    }
    return pObject;
}

CDocTemplate::CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                           CRuntimeClass* pViewClass)
    : m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass), m_nIDResource(nIDResource)
{
}

CDocTemplate::~CDocTemplate()
{
    if (m_hMenuShared)
        ::DestroyMenu(m_hMenuShared);
    if (m_hAccelTable)
        ::DestroyAcceleratorTable(m_hAccelTable);
}

void CDocTemplate::LoadTemplate()
{
    // Strings already loaded are kept, so a repeated call does not read the resource again.
    if (m_strDocStrings.IsEmpty())
        m_strDocStrings.LoadString(m_nIDResource);
}

BOOL CDocTemplate::GetDocString(CString& rString, enum DocStringIndex index) const
{
    rString.Empty();
    if (index < windowTitle || index > regFileTypeName)
        return FALSE;
    // For "\nSheet\nSheet\nSheets (*.sht)\n.sht", filterExt is index 4 and gives ".sht", while
    // windowTitle, index 0, is empty and gives FALSE.
    return AfxExtractSubString(rString, m_strDocStrings, (int)index) && !rString.IsEmpty();
}

void CDocTemplate::AddDocument(CDocument* pDoc)
{
    pDoc->m_pDocTemplate = this;
}

void CDocTemplate::RemoveDocument(CDocument* pDoc)
{
    // A document that has since gone to another template keeps that link.
    if (pDoc->m_pDocTemplate == this)
        pDoc->m_pDocTemplate = nullptr;
}

CDocument* CDocTemplate::CreateNewDocument()
{
    auto* pDocument = static_cast<CDocument*>(plat::CreateObjectOfKind(m_pDocClass, RUNTIME_CLASS(CDocument)));
    if (!pDocument)
        return nullptr;
    AddDocument(pDocument);
    return pDocument;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther)
{
    // The context lives on the stack, so it may be used during LoadFrame but not kept by the frame
    // or the view.
    CCreateContext context;
    context.m_pCurrentFrame = pOther;
    context.m_pCurrentDoc = pDoc;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;
    auto* pFrame = static_cast<CFrameWnd*>(plat::CreateObjectOfKind(m_pFrameClass, RUNTIME_CLASS(CFrameWnd)));
    if (!pFrame)
        return nullptr;
    // A frame that fails deletes itself with its window.
    if (!pFrame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context))
        return nullptr;
    return pFrame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible)
{
    if (pFrame)
        pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

BOOL CDocTemplate::SaveAllModified()
{
    for (POSITION pos = GetFirstDocPosition(); pos;)
    {
        CDocument* pDoc = GetNextDoc(pos);
        if (!pDoc->SaveModified())
            return FALSE;
    }
    return TRUE;
}

void CDocTemplate::CloseAllDocuments(BOOL)
{
    for (POSITION pos = GetFirstDocPosition(); pos;)
    {
        // GetNextDoc moves pos on before the document is closed, because OnCloseDocument may
        // delete it.
        CDocument* pDoc = GetNextDoc(pos);
        pDoc->OnCloseDocument();
    }
}

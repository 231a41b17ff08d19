// CDocManager: the application's document templates, in the order they were added, and what is
// done with all their documents at once.
#pragma once
#include "platform/framework/collections/Coll.h"
#include "platform/framework/core/Object.h"

class CDocTemplate;
class CDocument;

class CDocManager : public CObject
{
    DECLARE_DYNAMIC(CDocManager)

public:
    CDocManager() = default;
    ~CDocManager() override; // deletes the templates

    void AddDocTemplate(CDocTemplate* pTemplate);
    POSITION GetFirstDocTemplatePosition() const { return m_templateList.GetHeadPosition(); }
    CDocTemplate* GetNextDocTemplate(POSITION& pos) const;
    int GetOpenDocumentCount() const;
    BOOL SaveAllModified();
    void CloseAllDocuments(BOOL bEndSession);
    // A new document of the first template.
    CDocument* OnFileNew();
    CDocument* OpenDocumentFile(LPCTSTR lpszFileName);

private:
    CPtrList m_templateList;
};

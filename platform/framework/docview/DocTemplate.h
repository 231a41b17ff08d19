// CDocTemplate: what makes documents of one kind, their frames and views, from the resources of
// one id: the document strings ("\n"-separated, read with GetDocString), the shared menu and the
// shared accelerators that the frames of its documents show while active.
#pragma once
#include "platform/framework/windows/CmdTarget.h"
#include "platform/framework/collections/Coll.h"
#include "platform/framework/core/String.h"
#include "platform/win/Win.h"

class CDocument;
class CFrameWnd;

class CDocTemplate : public CCmdTarget
{
    DECLARE_DYNAMIC(CDocTemplate)

public:
    // The parts of the document string, in order.
    enum DocStringIndex
    {
        windowTitle, // the frame's title (single-document frames)
        docName,     // the base of default document names ("Sheet" makes "Sheet1")
        fileNewName, // the name in the File New list
        filterName,  // "Sheets (*.sht)"
        filterExt,   // ".sht"
        regFileTypeId,
        regFileTypeName,
    };

    ~CDocTemplate() override;

    // The document string, its menu and accelerators; called when the application adds it.
    virtual void LoadTemplate();
    // Part `index` of the document string; FALSE (rString empty) when that part is missing or empty.
    virtual BOOL GetDocString(CString& rString, enum DocStringIndex index) const;
    UINT GetResourceID() const { return m_nIDResource; }

    virtual void AddDocument(CDocument* pDoc);
    virtual void RemoveDocument(CDocument* pDoc);
    virtual POSITION GetFirstDocPosition() const = 0;
    virtual CDocument* GetNextDoc(POSITION& rPos) const = 0;

    virtual CDocument* CreateNewDocument();
    // A frame from the template's frame class and resources, with a view of the template's view
    // class on pDoc; null when it cannot be made.
    virtual CFrameWnd* CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther);
    virtual void InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible = TRUE);
    // A new document (null path) or the document read from lpszPathName, in a new frame.
    virtual CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible = TRUE) = 0;
    virtual void SetDefaultTitle(CDocument* pDocument) = 0;
    virtual BOOL SaveAllModified();
    virtual void CloseAllDocuments(BOOL bEndSession);

    CRuntimeClass* m_pDocClass = nullptr;
    CRuntimeClass* m_pFrameClass = nullptr;
    CRuntimeClass* m_pViewClass = nullptr;
    HMENU m_hMenuShared = nullptr;  // owned
    HACCEL m_hAccelTable = nullptr; // owned

protected:
    CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass, CRuntimeClass* pViewClass);

    UINT m_nIDResource;
    CString m_strDocStrings;
};

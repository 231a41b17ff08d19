// CCreateContext: what a frame needs to make its view and tie it to a document, passed through
// the frame's and the view's creation (lpCreateParams).
#pragma once
#include "platform/framework/core/Object.h"

class CDocument;
class CDocTemplate;
class CFrameWnd;
class CView;

class CCreateContext
{
public:
    CRuntimeClass* m_pNewViewClass = nullptr;  // the view to make, if any
    CDocument* m_pCurrentDoc = nullptr;        // the document the view shows
    CDocTemplate* m_pNewDocTemplate = nullptr; // the template that makes the frame
    CView* m_pLastView = nullptr;
    CFrameWnd* m_pCurrentFrame = nullptr; // the frame a new frame copies
};

namespace plat
{
// A new object of pClass when pClass is known and makes objects of kind pKind; null otherwise (an
// object of the wrong kind is deleted again).
CObject* CreateObjectOfKind(CRuntimeClass* pClass, CRuntimeClass* pKind);
} // namespace plat

// The mark-up engine as the foundation, the command bars and the tabs reach it: the seven entry
// operations they call, behind one process-wide slot. The engine (toolkit/markup) stands on this
// layer, so nothing here may call it directly: the engine's own start-up registration installs its
// implementation, an explicit call made beside XTPToolkitStartup. With nothing installed a caller
// acts as if no mark-up context could be made.
//
// The engine's types are opaque here: callers only hand back what the entry gave them.
#pragma once

#include "platform/framework/Afx.h"

class CXTPMarkupContext;
class CXTPMarkupUIElement;

class CXTPMarkupEntryApi
{
public:
    virtual ~CXTPMarkupEntryApi() = default;

    // A new context for the owner window (may be null) holding one reference for the caller; null
    // when none can be made.
    virtual CXTPMarkupContext* CreateContext(HWND hOwner) = 0;
    // Let go of the caller's reference and null the pointer; a null pointer is left alone.
    virtual void ReleaseContext(CXTPMarkupContext*& pContext) = 0;
    virtual void ReleaseElement(CXTPMarkupUIElement*& pElement) = 0;
    // The root element of the text (one reference for the caller), or null when it does not parse.
    virtual CXTPMarkupUIElement* ParseText(CXTPMarkupContext* pContext, LPCSTR lpszText) = 0;
    // A font that is not null and a colour other than -1 become the context's defaults.
    virtual void SetDefaultFont(CXTPMarkupContext* pContext, HFONT hFont, COLORREF clrText) = 0;
    // The size the element wants in that space; 0 x 0 for no element.
    virtual SIZE MeasureElement(CXTPMarkupUIElement* pElement, int cxAvailable, int cyAvailable) = 0;
    // Lays the element out in the rectangle and draws it there.
    virtual void RenderElement(CXTPMarkupUIElement* pElement, HDC hDC, LPCRECT lpRect) = 0;
};

// The entry installed, or null. Not owned by the slot.
CXTPMarkupEntryApi* XTPMarkupEntryApi();
// Installs pApi (null empties the slot) and answers the entry installed before.
CXTPMarkupEntryApi* XTPSetMarkupEntryApi(CXTPMarkupEntryApi* pApi);

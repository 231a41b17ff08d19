// The engine's entry: the free functions through which the rest of the toolkit and the editor use
// mark-up (make and release a context, parse a text into an element, set the default font, measure
// and render an element on a caller's DC), and the start-up registration that puts them into the
// foundation's slot for the layers that may not link the engine.
#pragma once

#include "platform/framework/Afx.h"

class CXTPMarkupContext;
class CXTPMarkupUIElement;

// A new context for the owner window (may be null) with one reference for the caller; null when it
// cannot be allocated.
CXTPMarkupContext* XTPMarkupCreateContext(HWND hContextWnd = NULL);
// Release the reference and null the pointer; a null pointer is left alone. A context lives on
// while elements it made do.
void XTPMarkupReleaseContext(CXTPMarkupContext*& pContext);
void XTPMarkupReleaseElement(CXTPMarkupUIElement*& pElement);
// The root element of the text, one reference for the caller; null for a null context or text and
// for a text that does not build, whose message the context keeps (GetLastParseError).
CXTPMarkupUIElement* XTPMarkupParseText(CXTPMarkupContext* pContext, LPCSTR lpszMarkup);
// The context that made the element; null for a null element.
CXTPMarkupContext* XTPMarkupElementContext(CXTPMarkupUIElement* pElement);
// A font that is not null becomes the context's default font, a colour other than -1 its default
// text colour; a null context does nothing.
void XTPMarkupSetDefaultFont(CXTPMarkupContext* pContext, HFONT hFont, COLORREF clrText);
// The element's desired size in that space, measured on a screen-compatible memory DC; 0 x 0 for a
// null element.
SIZE XTPMarkupMeasureElement(CXTPMarkupUIElement* pElement, int cxAvailable = 0x7FFFFFFF, int cyAvailable = 0x7FFFFFFF);
// Arranges the element in the rectangle and draws it on the DC; nothing when any is null.
void XTPMarkupRenderElement(CXTPMarkupUIElement* pElement, HDC hDC, LPCRECT lpRect);

// The engine's start-up registration: installs the entry into the foundation's slot. An explicit
// call beside XTPToolkitStartup; repeated calls change nothing.
void XTPMarkupStartup();

/*
 * Ties a tree of markup elements to one window. Window messages come in through OnWndMsg, which
 * keeps track of the element under the mouse, feeds the tooltips and passes mouse events from the
 * innermost element outwards until one handles them. Parse builds a tree from text, and the input
 * elements made for it each hold a count on the context until OnElementReleased gives it back. The
 * context also keeps fonts for sharing, named delegates and event handlers. The hot element is
 * counted, while the active root and the capturing element are plain pointers that
 * OnElementReleased has to clear.
 */
#include "toolkit/markup/XTPMarkupContext.h"

#include "toolkit/markup/core/XTPMarkupDelegate.h"
#include "toolkit/markup/core/XTPMarkupRoutedEvent.h"
#include "toolkit/markup/core/XTPMarkupType.h"
#include "toolkit/markup/drawing/XTPMarkupDrawingContext.h"
#include "toolkit/markup/elements/XTPMarkupKeyboardNavigation.h"
#include "toolkit/markup/elements/XTPMarkupUIElement.h"
#include "toolkit/markup/parser/XTPMarkupBuilder.h"
#include "toolkit/markup/parser/XTPMarkupParser.h"
#include "toolkit/markup/text/XTPMarkupInline.h"
#include "toolkit/markup/text/XTPMarkupTextBlock.h"
#include "toolkit/markup/values/XTPMarkupFont.h"

#include "toolkit/markup/core/XTPMarkupString.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <utility>

CXTPMarkupContext::CInputElementCollection::CInputElementCollection()
    : CXTPMarkupCollection(CXTPMarkupInputElement::GetMarkupType())
{
    // The elements put in a chain already have their place in a tree, so the collection must not
    // act as their logical parent.
    m_bLogicalParent = FALSE;
}

// The cast is unchecked: BuildChain, which fills these collections, adds an object only after
// testing that it is an input element.
CXTPMarkupInputElement* CXTPMarkupContext::CInputElementCollection::GetItem(int nIndex) const
{
    return static_cast<CXTPMarkupInputElement*>(CXTPMarkupCollection::GetItem(nIndex));
}

CXTPMarkupContext::CTooltipContext::CTooltipContext(CXTPMarkupContext* pMarkupContext)
    : m_pMarkupContext(pMarkupContext)
{
}

// Ignores the point and starts from the hot element, so the hot element must be up to date before
// the tooltip context filters a message. The innermost element with a string tip wins, even if
// that string is empty; -1 means no element up to the root has one.
INT_PTR CXTPMarkupContext::CTooltipContext::OnToolHitTest(CWnd* /*pWndOwner*/, CPoint /*point*/, TOOLINFO* pToolInfo)
{
    for (CXTPMarkupObject* pObject = m_pMarkupContext->m_pHotElement; pObject; pObject = pObject->GetLogicalParent())
    {
        CXTPMarkupInputElement* pElement = MarkupDynamicCast<CXTPMarkupInputElement>(pObject);
        CXTPMarkupString* pTip = pElement ? MarkupDynamicCast<CXTPMarkupString>(pElement->GetToolTip()) : nullptr;
        if (!pTip)
            continue;
        // Tips are 8-bit text in the ANSI code page.
        const int nBytes =
            ::WideCharToMultiByte(CP_ACP, 0, pTip->GetBuffer(), pTip->GetLength(), nullptr, 0, nullptr, nullptr);
        // The text's length is passed explicitly, so nBytes counts no terminator; the string adds
        // its own, which c_str() relies on. The clamp keeps a negative result from becoming a huge
        // size.
        std::string strTip((size_t)std::max(nBytes, 0), '\0');
        ::WideCharToMultiByte(CP_ACP, 0, pTip->GetBuffer(), pTip->GetLength(), strTip.data(), nBytes, nullptr, nullptr);
        // The element's address serves as the hit code, so two elements with the same tip text
        // still count as different tools.
        const INT_PTR nHit = reinterpret_cast<INT_PTR>(pElement);
        FillInToolInfo(pToolInfo, m_pMarkupContext->m_hContextWnd, m_pMarkupContext->GetElementRect(pElement), nHit,
                       strTip.c_str());
        return nHit;
    }
    return -1;
}

CXTPMarkupContext::CXTPMarkupContext(HWND hContextWnd) : m_hContextWnd(hContextWnd)
{
    XTPMarkupInitialize();
    m_pKeyboardNavigation = new CXTPMarkupKeyboardNavigation(this);
    m_pTooltipContext = new CTooltipContext(this);
    m_pTooltipContext->SetStyle(xtpToolTipMarkup);
    // The record without iPaddedBorderWidth, as every version of the system answers it.
    NONCLIENTMETRICSA ncm = {};
    ncm.cbSize = sizeof(NONCLIENTMETRICSA) - sizeof(int);
    // If the call fails, m_logFont keeps the value it had before.
    if (::SystemParametersInfo(SPI_GETNONCLIENTMETRICS, ncm.cbSize, &ncm, 0))
        m_logFont = ncm.lfMessageFont;
}

// Elements attached by CreateObject hold counts on the context, so with balanced counts this runs
// only after they have let go. The delegates are released because SetDelegate took a count on
// each.
CXTPMarkupContext::~CXTPMarkupContext()
{
    if (m_pHotElement)
        m_pHotElement->Release();
    m_pKeyboardNavigation->Release();
    delete m_pTooltipContext;
    delete m_pHandlers;
    for (auto& [strName, pDelegate] : m_mapDelegates)
        pDelegate->Release();
    // Fonts still held elsewhere no longer have a cache to leave.
    for (CXTPMarkupFont* pFont = m_pFonts; pFont; pFont = pFont->m_pNextChain)
        pFont->m_pMarkupContext = nullptr;
}

LONG CXTPMarkupContext::Release()
{
    return ReleaseCount(1);
}

// Gives back several counts in one atomic step. With a count of 5 and 3 releases, 2 is stored and
// returned; with a count of 2 and 3 releases, 0 is stored and the context is deleted. A failed
// exchange reloads nCount, so the test for 0 is repeated on the fresh value.
LONG CXTPMarkupContext::ReleaseCount(LONG nReleases)
{
    LONG nCount = m_nRefCount.load();
    do
    {
        // Released too often: the count stops at 0 and the context is deleted once.
        if (nCount == 0)
            return 0;
    } while (!m_nRefCount.compare_exchange_weak(nCount, nCount > nReleases ? nCount - nReleases : 0));
    // After a successful exchange nCount still holds the value from before the subtraction, so
    // just the one caller that took the count to 0 gets in here.
    if (nCount <= nReleases)
    {
        delete this;
        return 0;
    }
    return nCount - nReleases;
}

namespace
{

// Counts on a context taken ahead, many in one locked instruction, for the elements a Parse on
// this thread makes; what is left is given back as the Parse ends.
struct CCreationCredit
{
    CXTPMarkupContext* pContext;
    LONG nCredit;
};

// Each thread has its own credit, so using up a count from it needs no locked instruction.
// pContext names the context the counts were taken on; elements of another context must not draw
// on them.
thread_local CCreationCredit t_creationCredit = {};
const LONG kCreationCredit = 256;

} // namespace

// Input elements are attached to this context and hold one count on it; other objects are returned
// unattached. A null type gives null.
CXTPMarkupObject* CXTPMarkupContext::CreateObject(CXTPMarkupType* pType)
{
    CXTPMarkupObject* pObject = pType ? pType->CreateObject() : nullptr;
    if (CXTPMarkupInputElement* pElement = MarkupDynamicCast<CXTPMarkupInputElement>(pObject))
    {
        pElement->m_pMarkupContext = this;
        if (t_creationCredit.pContext != this)
            AddRef();
        else if (t_creationCredit.nCredit)
            --t_creationCredit.nCredit;
        else
        {
            // In a Parse the first element takes 256 counts, keeps one and leaves 255. The next
            // 255 elements use those up, and the 257th takes another block.
            m_nRefCount.fetch_add(kCreationCredit);
            t_creationCredit.nCredit = kCreationCredit - 1;
        }
    }
    return pObject;
}

// Drops the context's plain pointers to the element. The hot pointer is cleared without a Release
// because the element is already going.
void CXTPMarkupContext::OnElementReleased(CXTPMarkupInputElement* pElement)
{
    if (m_pHotElement == pElement)
        m_pHotElement = nullptr;
    if (m_pActiveElement == pElement)
        m_pActiveElement = nullptr;
    // An element that goes while it holds the mouse takes its capture with it; the next button-up
    // or lost capture must not find it.
    if (m_pMouseCapture == pElement)
    {
        // Cleared before ::ReleaseCapture, which sends WM_CAPTURECHANGED to the window at once;
        // HandleCaptureChanged then finds no holder and does not call the dying element.
        m_pMouseCapture = nullptr;
        if (m_hContextWnd && ::GetCapture() == m_hContextWnd)
            ::ReleaseCapture();
    }
    // Just an element attached to this context has a count to give back, and clearing its pointer
    // first keeps a repeated call from giving it back twice.
    if (pElement->m_pMarkupContext == this)
    {
        pElement->m_pMarkupContext = nullptr;
        // This may be the last count and delete the context, so no member may be touched after it.
        Release();
    }
}

// Decides which requests share a cached font: height, weight, italic, quality and face name
// regardless of case, so "Arial" matches "ARIAL". Any further field that should tell fonts apart
// has to be compared here, or GetFont returns the font made for an earlier request.
BOOL CXTPMarkupContext::IsSameFont(const LOGFONTA& lf, const LOGFONTA& lfOther)
{
    if (lf.lfHeight != lfOther.lfHeight || lf.lfWeight != lfOther.lfWeight || lf.lfItalic != lfOther.lfItalic ||
        lf.lfQuality != lfOther.lfQuality)
        return FALSE;
    for (int i = 0; i < LF_FACESIZE; ++i)
    {
        // The cast matters for bytes above 127: as negative chars they would be outside the range
        // tolower accepts.
        const int a = std::tolower((unsigned char)lf.lfFaceName[i]);
        const int b = std::tolower((unsigned char)lfOther.lfFaceName[i]);
        if (a != b)
            return FALSE;
        // Both names end here, as the two characters are equal; whatever follows the terminator in
        // the arrays must not count.
        if (!a)
            break;
    }
    return TRUE;
}

// Returns the cached font with one more count, or makes one and appends it to the chain. The chain
// itself holds no count on its fonts, so a font must be unlinked with RemoveFont before it goes.
CXTPMarkupFont* CXTPMarkupContext::GetFont(const LOGFONTA* pLogFont)
{
    CXTPMarkupFont* pLast = nullptr;
    for (CXTPMarkupFont* pFont = m_pFonts; pFont; pFont = pFont->m_pNextChain)
    {
        if (IsSameFont(pFont->m_lf, *pLogFont))
        {
            pFont->AddRef();
            return pFont;
        }
        // Remembers the tail, so that a new font can be appended without a second walk; it stays
        // null when the chain is empty and the font becomes the head.
        pLast = pFont;
    }
    CXTPMarkupFont* pFont = new CXTPMarkupFont();
    pFont->m_lf = *pLogFont;
    pFont->m_hFont = ::CreateFontIndirectA(pLogFont);
    pFont->m_pMarkupContext = this;
    if (pLast)
        pLast->m_pNextChain = pFont;
    else
        m_pFonts = pFont;
    return pFont;
}

// Walks the links rather than the fonts, so removing the head needs no case of its own. A font
// that is not in the chain changes nothing.
void CXTPMarkupContext::RemoveFont(CXTPMarkupFont* pFont)
{
    for (CXTPMarkupFont** ppFont = &m_pFonts; *ppFont; ppFont = &(*ppFont)->m_pNextChain)
    {
        if (*ppFont == pFont)
        {
            *ppFont = pFont->m_pNextChain;
            pFont->m_pNextChain = nullptr;
            return;
        }
    }
}

void CXTPMarkupContext::OnInvalidateVisual(CXTPMarkupUIElement* pElement)
{
    if (!m_hContextWnd)
        return;
    const CRect rc = GetElementRect(pElement);
    ::InvalidateRect(m_hContextWnd, rc, FALSE);
}

// A new arrangement can move other elements too, so the whole client area is redrawn, not just the
// element's rectangle.
void CXTPMarkupContext::OnInvalidateArrange(CXTPMarkupUIElement* /*pElement*/)
{
    if (m_hContextWnd)
        ::InvalidateRect(m_hContextWnd, NULL, FALSE);
}

// Gives the element's rectangle in the root's coordinates, which are used as the window's client
// coordinates. A 50 x 20 element at offset (5, 3) in a root at (10, 40) gives (15, 43) to (65,
// 63). An element that is neither a visual nor an inline within a text block gives an empty
// rectangle.
CRect CXTPMarkupContext::GetElementRect(CXTPMarkupInputElement* pElement) const
{
    CXTPMarkupVisual* pVisual = MarkupDynamicCast<CXTPMarkupVisual>(pElement);
    CRect rc;
    if (pVisual)
    {
        rc.SetRect(0, 0, pVisual->GetRenderSize().cx, pVisual->GetRenderSize().cy);
    }
    else if (CXTPMarkupInline* pInline = MarkupDynamicCast<CXTPMarkupInline>(pElement))
    {
        // An inline's parts, in the text block that lays it out.
        CXTPMarkupObject* pHost = pInline->GetLogicalParent();
        while (pHost && !MarkupDynamicCast<CXTPMarkupTextBlock>(pHost))
            pHost = pHost->GetLogicalParent();
        if (!pHost)
            return CRect();
        pVisual = static_cast<CXTPMarkupTextBlock*>(pHost);
        // The rectangle is relative to the text block, so the loop below starts with the block's
        // own offset.
        rc = static_cast<CXTPMarkupTextBlock*>(pHost)->GetInlineRect(pInline);
    }
    else
    {
        return CRect();
    }
    for (; pVisual; pVisual = pVisual->GetVisualParent())
        rc.OffsetRect(pVisual->GetVisualOffset());
    return rc;
}

// Takes no count on the element; OnElementReleased clears the pointer if the element goes while it
// holds the mouse.
void CXTPMarkupContext::SetCapture(CXTPMarkupInputElement* pElement)
{
    m_pMouseCapture = pElement;
    if (m_hContextWnd)
        ::SetCapture(m_hContextWnd);
}

// Only the element that holds the mouse can release it; a call for another one is ignored.
void CXTPMarkupContext::ReleaseCapture(CXTPMarkupInputElement* pElement)
{
    if (m_pMouseCapture != pElement)
        return;
    // Cleared first, so that the WM_CAPTURECHANGED sent by ::ReleaseCapture finds no holder: an
    // element that lets go by itself gets no lost-capture event.
    m_pMouseCapture = nullptr;
    // The window may have lost the capture already, and one that another window of the thread has
    // taken since must be left alone.
    if (m_hContextWnd && ::GetCapture() == m_hContextWnd)
        ::ReleaseCapture();
}

void CXTPMarkupContext::AddHandler(CXTPMarkupRoutedEvent* pEvent, CXTPMarkupDelegate* pDelegate)
{
    if (!pEvent || !pDelegate)
        return;
    // The map is made with the first handler; until then RaiseEvent has nothing to do.
    if (!m_pHandlers)
        m_pHandlers = new CXTPMarkupEventHandlerMap();
    m_pHandlers->Add(pEvent, pDelegate);
}

void CXTPMarkupContext::RaiseEvent(CXTPMarkupObject* pSource, CXTPMarkupRoutedEventArgs* pArgs)
{
    if (m_pHandlers)
        m_pHandlers->Raise(pSource, pArgs);
}

// The delegate is returned without an added count, so a caller that keeps it must add its own. A
// null name is looked up as an empty one.
CXTPMarkupDelegate* CXTPMarkupContext::LookupDelegate(LPCWSTR lpszName) const
{
    auto it = m_mapDelegates.find(lpszName ? lpszName : L"");
    return it == m_mapDelegates.end() ? nullptr : it->second;
}

void CXTPMarkupContext::SetDelegate(LPCWSTR lpszName, CXTPMarkupDelegate* pDelegate)
{
    if (!lpszName || !pDelegate)
        return;
    // Counted before the old entry is released, so setting the same delegate again cannot destroy
    // it in between. A new name starts with a null entry, which has nothing to release.
    pDelegate->AddRef();
    CXTPMarkupDelegate*& pEntry = m_mapDelegates[lpszName];
    if (pEntry)
        pEntry->Release();
    pEntry = pDelegate;
}

// Returns the root the builder made. The last error is cleared at the start, so after a null text
// it is empty even though the result is null.
CXTPMarkupUIElement* CXTPMarkupContext::Parse(LPCSTR lpszText)
{
    m_strLastParseError.clear();
    if (!lpszText)
        return nullptr;
    // The elements made here take their counts on the context from a credit of the thread's.
    struct CCredit
    {
        CCreationCredit outer;
        // Saves the credit in force and starts an empty one, so a Parse nested in another, even
        // for a different context, leaves the outer credit as it was.
        explicit CCredit(CXTPMarkupContext* pContext) : outer(std::exchange(t_creationCredit, {pContext, 0})) {}
        ~CCredit()
        {
            // The outer credit is put back before the leftover counts are returned, so the thread
            // no longer refers to this one. After a Parse that made 3 elements, 253 of the 256
            // counts go back.
            const CCreationCredit mine = std::exchange(t_creationCredit, outer);
            if (mine.nCredit)
                mine.pContext->ReleaseCount(mine.nCredit);
        }
    } credit(this);
    // Parser and builder are declared after the credit and so are destroyed before it; the credit
    // is still in place while they clean up.
    CXTPMarkupParser parser;
    parser.SetBuffer(lpszText, lpszText + std::strlen(lpszText));
    CXTPMarkupBuilder builder(this);
    CXTPMarkupUIElement* pRoot = builder.Parse(&parser);
    m_strLastParseError = builder.GetLastError();
    return pRoot;
}

// Messages ---------------------------------------------------------------------------------------

void CXTPMarkupContext::BuildChain(CXTPMarkupInputElement* pElement, CInputElementCollection* pChain)
{
    // Item 0 is the element itself and the last item its outermost input ancestor; other objects
    // on the way are skipped. The added counts keep the elements alive while handlers change the
    // tree. A null element gives an empty chain.
    for (CXTPMarkupObject* pObject = pElement; pObject; pObject = pObject->GetLogicalParent())
    {
        if (MarkupDynamicCast<CXTPMarkupInputElement>(pObject))
        {
            pObject->AddRef();
            pChain->Add(pObject);
        }
    }
}

// For messages whose parameters hold no client position: WM_SETCURSOR carries none, and
// WM_MOUSEWHEEL gives screen coordinates.
CPoint CXTPMarkupContext::GetMousePosition() const
{
    CPoint point;
    ::GetCursorPos(&point);
    ::ScreenToClient(m_hContextWnd, &point);
    return point;
}

void CXTPMarkupContext::InitArgs(CXTPMarkupMouseEventArgs& args, CPoint point) const
{
    args.m_hWnd = m_hContextWnd;
    args.m_point = point;
}

BOOL CXTPMarkupContext::OnWndMsg(CXTPMarkupUIElement* pRoot, UINT message, WPARAM wParam, LPARAM lParam,
                                 LRESULT* pResult)
{
    if (!m_hContextWnd || !pRoot)
        return FALSE;
    // Several roots can share the context. While one of them has the hot element, messages offered
    // for another are turned down, so two roots never compete for the mouse.
    if (m_pActiveElement && m_pActiveElement != pRoot)
        return FALSE;
    // A handler may let go of the tree (a host showing new mark-up on a click or a hover): the root
    // stays until the message is done, and its going then frees the mouse for the next root.
    pRoot->AddRef();
    const BOOL bHandled = HandleMessage(pRoot, message, wParam, lParam, pResult);
    pRoot->Release();
    return bHandled;
}

// Works in a fixed order: first the hot element, then the tooltips, then the message itself.
// OnToolHitTest reads the hot element, so filtering earlier would show the tip of the element the
// mouse has just left.
BOOL CXTPMarkupContext::HandleMessage(CXTPMarkupUIElement* pRoot, UINT message, WPARAM wParam, LPARAM lParam,
                                      LRESULT* pResult)
{
    switch (message)
    {
    case WM_MOUSEMOVE:
        // The casts to short keep the sign: with the mouse captured, a pointer 5 pixels left of
        // the client area arrives as 0xFFFB and must become -5, not 65531.
        HandleMouseMove(pRoot, CPoint((short)LOWORD(lParam), (short)HIWORD(lParam)));
        break;
    case WM_DESTROY:
    case WM_MOUSELEAVE:
        SetHotElement(nullptr, GetMousePosition());
        break;
    }

    // WM_MOUSELEAVE lies outside the range of mouse messages and is named separately, so that the
    // tooltip context hears of it too.
    if ((message >= WM_MOUSEFIRST && message <= WM_MOUSEWHEEL) || message == WM_MOUSELEAVE)
        m_pTooltipContext->FilterToolTipMessage(CWnd::FromHandle(m_hContextWnd), message, wParam, lParam);

    switch (message)
    {
    case WM_SETCURSOR:
        if (HandleSetCursor())
        {
            if (pResult)
                *pResult = TRUE;
            return TRUE;
        }
        return FALSE;

    case WM_MOUSEWHEEL:
        // The high word is signed: one notch forward is 120, one notch back -120.
        if (HandleMouseWheel((short)HIWORD(wParam)))
        {
            if (pResult)
                *pResult = 1;
            return TRUE;
        }
        return FALSE;

    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
        return HandleMouseButton(message, CPoint((short)LOWORD(lParam), (short)HIWORD(lParam)));

    case WM_CAPTURECHANGED:
        HandleCaptureChanged();
        return FALSE;

    case WM_KEYDOWN:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        return m_pKeyboardNavigation->OnWndMsg(message, wParam, lParam, pResult);
    }
    return FALSE;
}

void CXTPMarkupContext::HandleMouseMove(CXTPMarkupUIElement* pRoot, CPoint point)
{
    CXTPMarkupInputElement* pHit = pRoot->InputHitTest(point);
    if (m_pMouseCapture)
    {
        // While an element holds the mouse, only it can be under the mouse, and only inside it.
        CXTPMarkupObject* pObject = pHit;
        // A hit on a descendant of the capturing element counts as the element itself. Dragging
        // off a pressed element therefore makes the hot element null and raises its leave event,
        // and dragging back raises enter again.
        while (pObject && pObject != m_pMouseCapture)
            pObject = pObject->GetLogicalParent();
        pHit = pObject ? m_pMouseCapture : nullptr;
    }
    if (pHit != m_pHotElement)
    {
        SetHotElement(pHit, point);
        // Read again rather than taken from pHit, because the enter and leave handlers that just
        // ran may have changed it.
        if (m_pHotElement)
        {
            // The system drops a leave request once it has sent WM_MOUSELEAVE, so it is asked for
            // again each time another element becomes hot.
            TRACKMOUSEEVENT tme = {sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hContextWnd, 0};
            ::TrackMouseEvent(&tme);
        }
    }
    m_pActiveElement = m_pHotElement ? pRoot : nullptr;
    if (!m_pHotElement)
        return;

    CInputElementCollection* pChain = new CInputElementCollection();
    BuildChain(m_pHotElement, pChain);
    CXTPMarkupMouseEventArgs args(CXTPMarkupInputElement::m_pMouseMoveEvent, m_pHotElement);
    InitArgs(args, point);
    // The event goes outwards from the hot element. At each one the attached handlers run first,
    // then the element's own method, and setting the event handled stops both the method and the
    // rest of the chain.
    for (int i = 0; i < pChain->GetCount() && !args.IsHandled(); ++i)
    {
        CXTPMarkupInputElement* pElement = pChain->GetItem(i);
        pElement->RaiseEvent(&args);
        if (!args.IsHandled())
            pElement->OnMouseMove(&args);
    }
    pChain->Release();
}

// Moves the hot state and tells just the elements whose state changes. Going from A to B, both in
// panel P of root R, the chains A, P, R and B, P, R are cut to A and B: A hears leave and B hears
// enter, while P and R hear nothing.
void CXTPMarkupContext::SetHotElement(CXTPMarkupInputElement* pElement, CPoint point)
{
    CInputElementCollection* pOldChain = new CInputElementCollection();
    CInputElementCollection* pNewChain = new CInputElementCollection();
    BuildChain(m_pHotElement, pOldChain);
    BuildChain(pElement, pNewChain);
    // Ancestors both share hear nothing: the mouse is still over them.
    while (pOldChain->GetCount() > 0 && pNewChain->GetCount() > 0 &&
           pOldChain->GetItem(pOldChain->GetCount() - 1) == pNewChain->GetItem(pNewChain->GetCount() - 1))
    {
        pOldChain->Remove(pOldChain->GetCount() - 1);
        pNewChain->Remove(pNewChain->GetCount() - 1);
    }

    // The new element is counted and stored before the old one is released, so passing the same
    // element is harmless and handlers already see the new state. The old chain keeps the old
    // elements alive until their leave events are done.
    CXTPMarkupInputElement* pOld = m_pHotElement;
    if (pElement)
        pElement->AddRef();
    m_pHotElement = pElement;
    if (!pElement)
        m_pActiveElement = nullptr; // with nothing under the mouse, any root may take it
    if (pOld)
        pOld->Release();

    {
        CXTPMarkupMouseEventArgs args(CXTPMarkupInputElement::m_pMouseLeaveEvent,
                                      pOldChain->GetCount() ? pOldChain->GetItem(0) : nullptr);
        InitArgs(args, point);
        for (int i = 0; i < pOldChain->GetCount() && !args.IsHandled(); ++i)
        {
            CXTPMarkupInputElement* pChainElement = pOldChain->GetItem(i);
            pChainElement->RaiseEvent(&args);
            if (!args.IsHandled())
                pChainElement->OnMouseLeave(&args);
        }
    }
    {
        // Enter has arguments of its own, so a leave event marked as handled does not suppress it.
        CXTPMarkupMouseEventArgs args(CXTPMarkupInputElement::m_pMouseEnterEvent,
                                      pNewChain->GetCount() ? pNewChain->GetItem(0) : nullptr);
        InitArgs(args, point);
        for (int i = 0; i < pNewChain->GetCount() && !args.IsHandled(); ++i)
        {
            CXTPMarkupInputElement* pChainElement = pNewChain->GetItem(i);
            pChainElement->RaiseEvent(&args);
            if (!args.IsHandled())
                pChainElement->OnMouseEnter(&args);
        }
    }
    pOldChain->Release();
    pNewChain->Release();
}

BOOL CXTPMarkupContext::HandleMouseButton(UINT message, CPoint point)
{
    // The capturing element comes first, so a button released outside the element that took the
    // press still reaches it.
    CXTPMarkupInputElement* pTarget = m_pMouseCapture ? m_pMouseCapture : m_pHotElement;
    if (!pTarget)
        return FALSE;

    CXTPMarkupRoutedEvent* pEvent = nullptr;
    // Holds the method that belongs to the chosen event, so that one loop can serve all the
    // buttons.
    void (CXTPMarkupInputElement::*pfnHandler)(CXTPMarkupMouseEventArgs*) = nullptr;
    switch (message)
    {
    case WM_LBUTTONDOWN:
    // A double click replaces the second press message, so it is treated as a press; otherwise
    // every second one of quick clicks would be lost.
    case WM_LBUTTONDBLCLK:
        pEvent = CXTPMarkupInputElement::m_pMouseLeftButtonDownEvent;
        pfnHandler = &CXTPMarkupInputElement::OnMouseLeftButtonDown;
        break;
    case WM_LBUTTONUP:
        pEvent = CXTPMarkupInputElement::m_pMouseLeftButtonUpEvent;
        pfnHandler = &CXTPMarkupInputElement::OnMouseLeftButtonUp;
        break;
    case WM_RBUTTONDOWN:
        pEvent = CXTPMarkupInputElement::m_pMouseRightButtonDownEvent;
        pfnHandler = &CXTPMarkupInputElement::OnMouseRightButtonDown;
        break;
    // HandleMessage passes on five messages, so what is left here is WM_RBUTTONUP.
    default:
        pEvent = CXTPMarkupInputElement::m_pMouseRightButtonUpEvent;
        pfnHandler = &CXTPMarkupInputElement::OnMouseRightButtonUp;
        break;
    }

    CInputElementCollection* pChain = new CInputElementCollection();
    BuildChain(pTarget, pChain);
    CXTPMarkupMouseEventArgs args(pEvent, pTarget);
    InitArgs(args, point);
    for (int i = 0; i < pChain->GetCount() && !args.IsHandled(); ++i)
    {
        CXTPMarkupInputElement* pElement = pChain->GetItem(i);
        pElement->RaiseEvent(&args);
        if (!args.IsHandled())
            (pElement->*pfnHandler)(&args);
    }
    pChain->Release();
    return args.IsHandled();
}

BOOL CXTPMarkupContext::HandleSetCursor()
{
    if (!m_pHotElement)
        return FALSE;
    CInputElementCollection* pChain = new CInputElementCollection();
    BuildChain(m_pHotElement, pChain);
    // There is no routed event for the cursor: the elements are asked directly, innermost first,
    // and the first to mark the arguments as handled decides. If none does, FALSE leaves the
    // cursor to the caller.
    CXTPMarkupQueryCursorEventArgs args(nullptr, m_pHotElement);
    InitArgs(args, GetMousePosition());
    for (int i = 0; i < pChain->GetCount() && !args.IsHandled(); ++i)
        pChain->GetItem(i)->OnQueryCursor(&args);
    pChain->Release();
    if (!args.IsHandled())
        return FALSE;
    ::SetCursor(args.m_hCursor);
    return TRUE;
}

// The wheel goes to the element under the mouse even if another one holds the capture, and it too
// has no routed event.
BOOL CXTPMarkupContext::HandleMouseWheel(int nDelta)
{
    if (!m_pHotElement)
        return FALSE;
    CInputElementCollection* pChain = new CInputElementCollection();
    BuildChain(m_pHotElement, pChain);
    CXTPMarkupMouseWheelEventArgs args(nullptr, m_pHotElement);
    InitArgs(args, GetMousePosition());
    args.m_nDelta = nDelta;
    for (int i = 0; i < pChain->GetCount() && !args.IsHandled(); ++i)
        pChain->GetItem(i)->OnMouseWheel(&args);
    pChain->Release();
    return args.IsHandled();
}

void CXTPMarkupContext::HandleCaptureChanged()
{
    CXTPMarkupInputElement* pCapture = m_pMouseCapture;
    // Null when the capture was given up from within the context, which clears the pointer before
    // it calls the system; just a capture taken away from outside is reported.
    if (!pCapture)
        return;
    // The element may let go of itself meanwhile.
    pCapture->AddRef();
    CXTPMarkupMouseEventArgs args(CXTPMarkupInputElement::m_pLostMouseCaptureEvent, pCapture);
    InitArgs(args, GetMousePosition());
    pCapture->RaiseEvent(&args);
    if (!args.IsHandled())
        pCapture->OnLostMouseCapture(&args);
    // Cleared before the count is given back: if that was the last one, OnElementReleased must not
    // find the element still holding the mouse.
    m_pMouseCapture = nullptr;
    pCapture->Release();
}

#include "toolkit/markup/elements/XTPMarkupInputElement.h"

#include "toolkit/markup/values/XTPMarkupBool.h"
#include "toolkit/markup/parser/XTPMarkupBuilder.h"
#include "toolkit/markup/XTPMarkupContext.h"
#include "toolkit/markup/core/XTPMarkupDelegate.h"
#include "toolkit/markup/values/XTPMarkupInt.h"
#include "toolkit/markup/core/XTPMarkupProperties.h"
#include "toolkit/markup/core/XTPMarkupRoutedEvent.h"
#include "toolkit/markup/core/XTPMarkupString.h"
#include "toolkit/markup/elements/XTPMarkupResourceDictionary.h"
#include "toolkit/markup/elements/XTPMarkupStyle.h"
#include "toolkit/markup/core/XTPMarkupType.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <utility>
#include <unordered_set>
#include <vector>

CXTPMarkupActiveTriggerCollection::CXTPMarkupActiveTriggerCollection()
    : CXTPMarkupCollection(CXTPMarkupTrigger::GetMarkupType())
{
    m_bLogicalParent = FALSE;
}

CXTPMarkupTrigger* CXTPMarkupActiveTriggerCollection::GetItem(int nIndex) const
{
    return static_cast<CXTPMarkupTrigger*>(CXTPMarkupCollection::GetItem(nIndex));
}

BOOL CXTPMarkupActiveTriggerCollection::Contains(const CXTPMarkupTrigger* pTrigger) const
{
    for (int i = 0; i < GetCount(); ++i)
    {
        if (GetItem(i) == pTrigger)
            return TRUE;
    }
    return FALSE;
}

CXTPMarkupDependencyProperty* CXTPMarkupInputElement::m_pCursorProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupInputElement::m_pIsMouseOverProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupInputElement::m_pStyleProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupInputElement::m_pIsKeyboardFocusedProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupInputElement::m_pIsFocusableProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupInputElement::m_pToolTipProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupInputElement::m_pResourcesProperty = nullptr;

CXTPMarkupRoutedEvent* CXTPMarkupInputElement::m_pMouseLeaveEvent = nullptr;
CXTPMarkupRoutedEvent* CXTPMarkupInputElement::m_pMouseEnterEvent = nullptr;
CXTPMarkupRoutedEvent* CXTPMarkupInputElement::m_pMouseLeftButtonUpEvent = nullptr;
CXTPMarkupRoutedEvent* CXTPMarkupInputElement::m_pMouseLeftButtonDownEvent = nullptr;
CXTPMarkupRoutedEvent* CXTPMarkupInputElement::m_pMouseRightButtonUpEvent = nullptr;
CXTPMarkupRoutedEvent* CXTPMarkupInputElement::m_pMouseRightButtonDownEvent = nullptr;
CXTPMarkupRoutedEvent* CXTPMarkupInputElement::m_pMouseMoveEvent = nullptr;
CXTPMarkupRoutedEvent* CXTPMarkupInputElement::m_pLostMouseCaptureEvent = nullptr;

IMPLEMENT_MARKUPCLASS(nullptr, CXTPMarkupInputElement, CXTPMarkupObject, &CXTPMarkupInputElement::RegisterMarkupClass)

void CXTPMarkupInputElement::RegisterMarkupClass()
{
    CXTPMarkupType* pType = GetMarkupType();
    m_pCursorProperty = CXTPMarkupDependencyProperty::Register(
        L"Cursor", CXTPMarkupInt::GetMarkupType(), pType,
        new CXTPMarkupPropertyMetadata(nullptr, &CXTPMarkupBuilder::ConvertCursor));
    m_pIsMouseOverProperty =
        CXTPMarkupDependencyProperty::Register(L"IsMouseOver", CXTPMarkupBool::GetMarkupType(), pType,
                                               new CXTPMarkupPropertyMetadata(CXTPMarkupBool::CreateFalseValue()));
    m_pStyleProperty = CXTPMarkupDependencyProperty::Register(
        L"Style", CXTPMarkupStyle::GetMarkupType(), pType,
        new CXTPMarkupPropertyMetadata(nullptr, &CXTPMarkupInputElement::OnStyleChanged));
    m_pIsKeyboardFocusedProperty = CXTPMarkupDependencyProperty::Register(
        L"IsKeyboardFocused", CXTPMarkupBool::GetMarkupType(), pType,
        new CXTPMarkupPropertyMetadata(CXTPMarkupBool::CreateFalseValue(),
                                       CXTPMarkupPropertyMetadata::flagAffectsRender));
    m_pIsFocusableProperty =
        CXTPMarkupDependencyProperty::Register(L"IsFocusable", CXTPMarkupBool::GetMarkupType(), pType,
                                               new CXTPMarkupPropertyMetadata(CXTPMarkupBool::CreateFalseValue()));
    m_pToolTipProperty = CXTPMarkupDependencyProperty::Register(L"ToolTip", CXTPMarkupObject::GetMarkupType(), pType);
    CXTPMarkupStyle::GetMarkupType()->Register();
    m_pResourcesProperty = CXTPMarkupStyle::m_pResourcesProperty->AddOwner(pType);

    using R = CXTPMarkupRoutedEvent;
    m_pMouseLeaveEvent = R::RegisterRoutedEvent(L"MouseLeave", R::routingDirect, pType);
    m_pMouseEnterEvent = R::RegisterRoutedEvent(L"MouseEnter", R::routingDirect, pType);
    m_pMouseLeftButtonUpEvent = R::RegisterRoutedEvent(L"MouseLeftButtonUp", R::routingDirect, pType);
    m_pMouseLeftButtonDownEvent = R::RegisterRoutedEvent(L"MouseLeftButtonDown", R::routingDirect, pType);
    m_pMouseRightButtonUpEvent = R::RegisterRoutedEvent(L"MouseRightButtonUp", R::routingDirect, pType);
    m_pMouseRightButtonDownEvent = R::RegisterRoutedEvent(L"MouseRightButtonDown", R::routingDirect, pType);
    m_pMouseMoveEvent = R::RegisterRoutedEvent(L"MouseMove", R::routingDirect, pType);
    // The name mark-up uses for it, as it has always been registered.
    m_pLostMouseCaptureEvent = R::RegisterRoutedEvent(L"pLostMouseCapture", R::routingDirect, pType);
}

CXTPMarkupInputElement::CXTPMarkupInputElement()
{
    // Elements set properties as they are made; the engine's properties must exist by then.
    XTPMarkupInitialize();
}

CXTPMarkupInputElement::~CXTPMarkupInputElement()
{
    delete m_pHandlers;
    if (m_pActiveTriggers)
        m_pActiveTriggers->Release();
    if (m_pTriggerProperties)
        m_pTriggerProperties->Release();
    if (m_pStyle)
        m_pStyle->Release();
}

void CXTPMarkupInputElement::OnFinalRelease()
{
    if (m_pMarkupContext)
        m_pMarkupContext->OnElementReleased(this);
    CXTPMarkupObject::OnFinalRelease();
}

void CXTPMarkupInputElement::OnStyleChanged(CXTPMarkupObject* pObject, CXTPMarkupPropertyChangedEventArgs* pArgs)
{
    CXTPMarkupInputElement* pElement = MarkupDynamicCast<CXTPMarkupInputElement>(pObject);
    if (!pElement)
        return;
    CXTPMarkupStyle* pStyle = MarkupDynamicCast<CXTPMarkupStyle>(pArgs->m_pNewValue);
    if (pStyle)
    {
        pStyle->AddRef();
        CXTPMarkupType::CountStyledObject();
    }
    if (pElement->m_pStyle)
        pElement->m_pStyle->Release();
    pElement->m_pStyle = pStyle;
}

void CXTPMarkupInputElement::OnMouseLeave(CXTPMarkupMouseEventArgs* /*pArgs*/)
{
    SetValue(m_pIsMouseOverProperty, CXTPMarkupBool::CreateFalseValue());
}

void CXTPMarkupInputElement::OnMouseEnter(CXTPMarkupMouseEventArgs* /*pArgs*/)
{
    SetValue(m_pIsMouseOverProperty, CXTPMarkupBool::CreateTrueValue());
}

void CXTPMarkupInputElement::OnMouseMove(CXTPMarkupMouseEventArgs* /*pArgs*/) {}

void CXTPMarkupInputElement::OnQueryCursor(CXTPMarkupQueryCursorEventArgs* pArgs)
{
    CXTPMarkupInt* pCursor = MarkupDynamicCast<CXTPMarkupInt>(GetValue(m_pCursorProperty));
    if (!pCursor)
        return;
    pArgs->m_hCursor = ::LoadCursorA(NULL, MAKEINTRESOURCEA((WORD)(int)*pCursor));
    pArgs->SetHandled();
}

void CXTPMarkupInputElement::OnMouseLeftButtonUp(CXTPMarkupMouseEventArgs* /*pArgs*/) {}
void CXTPMarkupInputElement::OnMouseRightButtonUp(CXTPMarkupMouseEventArgs* /*pArgs*/) {}
void CXTPMarkupInputElement::OnMouseLeftButtonDown(CXTPMarkupMouseEventArgs* /*pArgs*/) {}
void CXTPMarkupInputElement::OnMouseRightButtonDown(CXTPMarkupMouseEventArgs* /*pArgs*/) {}
void CXTPMarkupInputElement::OnLostMouseCapture(CXTPMarkupMouseEventArgs* /*pArgs*/) {}
void CXTPMarkupInputElement::OnMouseWheel(CXTPMarkupMouseWheelEventArgs* /*pArgs*/) {}

CXTPMarkupInputElement* CXTPMarkupInputElement::InputHitTest(CPoint /*point*/)
{
    return nullptr;
}

BOOL CXTPMarkupInputElement::IsMouseOver() const
{
    CXTPMarkupBool* pValue = MarkupDynamicCast<CXTPMarkupBool>(GetValue(m_pIsMouseOverProperty));
    return pValue && (BOOL)*pValue;
}

CXTPMarkupObject* CXTPMarkupInputElement::GetToolTip() const
{
    return GetValue(m_pToolTipProperty);
}

CXTPMarkupObject* CXTPMarkupInputElement::GetValueCore(CXTPMarkupDependencyProperty* pProperty) const
{
    if (CXTPMarkupObject* pValue = CXTPMarkupObject::GetValueCore(pProperty))
        return pValue;
    if (m_pTriggerProperties)
    {
        if (CXTPMarkupObject* pValue = m_pTriggerProperties->Get(pProperty))
            return pValue;
    }
    if (m_pStyle)
    {
        if (CXTPMarkupObject* pValue = m_pStyle->GetStyleValue(pProperty))
            return pValue;
    }
    CXTPMarkupStyle* pTypeStyle = GetType()->GetTypeStyle();
    return pTypeStyle ? pTypeStyle->GetStyleValue(pProperty) : nullptr;
}

void CXTPMarkupInputElement::SetPropertyObject(CXTPMarkupBuilder* pBuilder, CXTPMarkupDependencyProperty* pProperty,
                                               CXTPMarkupObject* pValue)
{
    if (!pProperty || !pProperty->IsEvent())
    {
        CXTPMarkupObject::SetPropertyObject(pBuilder, pProperty, pValue);
        return;
    }
    // The value is the name of a handler the host gave the context.
    CXTPMarkupString* pName = MarkupDynamicCast<CXTPMarkupString>(pValue);
    const std::wstring strName = pName ? std::wstring(pName->GetBuffer(), pName->GetLength()) : std::wstring();
    if (pValue)
        pValue->Release();
    if (!m_pMarkupContext)
        CXTPMarkupBuilder::ThrowBuilderException(L"Markup Context is NULL");
    CXTPMarkupDelegate* pDelegate = m_pMarkupContext->LookupDelegate(strName.c_str());
    if (!pDelegate)
        CXTPMarkupBuilder::ThrowBuilderException(L"'%ls' delegate not found", {strName.c_str()});
    AddHandler(static_cast<CXTPMarkupRoutedEvent*>(pProperty), pDelegate);
}

void CXTPMarkupInputElement::AddHandler(CXTPMarkupRoutedEvent* pEvent, CXTPMarkupDelegate* pDelegate)
{
    if (!pEvent || !pDelegate)
        return;
    if (!m_pHandlers)
        m_pHandlers = new CXTPMarkupEventHandlerMap();
    m_pHandlers->Add(pEvent, pDelegate);
}

void CXTPMarkupInputElement::RaiseEvent(CXTPMarkupRoutedEventArgs* pArgs)
{
    CXTPMarkupRoutedEvent* pEvent = pArgs->GetEvent();
    if (!pEvent)
        return;
    if (!pEvent->IsBubbling())
    {
        if (m_pHandlers)
        {
            AddRef();
            m_pHandlers->Raise(this, pArgs);
            Release();
        }
        return;
    }
    // A handler may release what it is told of: the element whose handlers run is kept alive, and
    // the walk goes on from its parent as it was after them.
    CXTPMarkupObject* pObject = this;
    while (pObject)
    {
        CXTPMarkupInputElement* pElement = MarkupDynamicCast<CXTPMarkupInputElement>(pObject);
        if (!pElement || !pElement->m_pHandlers || !pElement->m_pHandlers->HasHandlers(pEvent))
        {
            pObject = pObject->GetLogicalParent();
            continue;
        }
        pElement->AddRef();
        pElement->m_pHandlers->Raise(pElement, pArgs);
        pObject = pElement->GetLogicalParent();
        pElement->Release();
        if (pArgs->IsHandled())
            return;
    }
    if (m_pMarkupContext)
        m_pMarkupContext->RaiseEvent(this, pArgs);
}

void CXTPMarkupInputElement::CaptureMouse()
{
    if (m_pMarkupContext)
        m_pMarkupContext->SetCapture(this);
}

void CXTPMarkupInputElement::ReleaseMouseCapture()
{
    if (m_pMarkupContext)
        m_pMarkupContext->ReleaseCapture(this);
}

namespace
{

// FindOwnResource can find something here for some key.
BOOL MayHoldResources(CXTPMarkupObject* pObject)
{
    if (MarkupDynamicCast<CXTPMarkupResourceDictionary>(pObject) ||
        pObject->GetValue(CXTPMarkupStyle::m_pResourcesProperty))
        return TRUE;
    return MarkupDynamicCast<CXTPMarkupInputElement>(pObject) &&
           pObject->GetValue(CXTPMarkupInputElement::m_pStyleProperty);
}

// A walked object of ApplyStyles: whether FindResource from it finds nothing (asked when a child first
// needs it, then kept), and the last other parent its children named (the collection between a panel
// and its elements) with that answer. Most trees hold no resources at all, and every element would
// otherwise climb its whole chain of ancestors for its implicit style. The walk styles an element after
// all of its descendants, so an ancestor's answer holds for every lookup below it; a frame ends before
// its own object is styled.
struct CStyleWalkFrame
{
    CXTPMarkupObject* pObject;
    CStyleWalkFrame* pParent;
    int nEmpty = -1;
    CXTPMarkupObject* pOther = nullptr;
    BOOL bOtherEmpty = FALSE;
};

BOOL IsEmptyFrom(CStyleWalkFrame* pFrame, CXTPMarkupObject* pObject);

// FindResource from pObject finds nothing, pObject's own answer taken afresh; pFrame (or null) is
// the walked object nearest above it.
BOOL IsEmptyAt(CStyleWalkFrame* pFrame, CXTPMarkupObject* pObject)
{
    if (MayHoldResources(pObject))
        return FALSE;
    return MarkupDynamicCast<CXTPMarkupStyle>(pObject) || IsEmptyFrom(pFrame, pObject->GetLogicalParent());
}

// The same, answered from the frames where they know it.
BOOL IsEmptyFrom(CStyleWalkFrame* pFrame, CXTPMarkupObject* pObject)
{
    if (!pObject)
        return TRUE;
    if (!pFrame)
        return IsEmptyAt(nullptr, pObject);
    if (pObject == pFrame->pObject)
    {
        if (pFrame->nEmpty < 0)
            pFrame->nEmpty = IsEmptyAt(pFrame->pParent, pObject);
        return pFrame->nEmpty;
    }
    if (pObject != pFrame->pOther)
    {
        const BOOL bEmpty = IsEmptyAt(pFrame, pObject);
        pFrame->pOther = pObject;
        pFrame->bOtherEmpty = bEmpty;
    }
    return pFrame->bOtherEmpty;
}

// The walk ApplyStyles is in on this thread: the frame of the walked parent of the element being
// styled (null for the root).
struct CStyleWalk
{
    CStyleWalkFrame* pFrame = nullptr;
    // Whether elements the builder marked as having nothing to style are passed over.
    bool bPassOverUnstyled = false;
};

thread_local CStyleWalk* t_pStyleWalk = nullptr;

} // namespace

void CXTPMarkupInputElement::ApplyStyle()
{
    if (!m_pStyle)
    {
        // A style filed under the element's type in the resources from here upwards, else the
        // type's own style.
        if (CXTPMarkupResourceDictionary::AnyHoldsEntries() &&
            (!t_pStyleWalk || !IsEmptyAt(t_pStyleWalk->pFrame, this)))
            m_pStyle = MarkupDynamicCast<CXTPMarkupStyle>(CXTPMarkupResourceDictionary::FindResource(this, GetType()));
        if (!m_pStyle)
            m_pStyle = GetType()->GetTypeStyle();
        if (m_pStyle)
            m_pStyle->AddRef();
    }
    if (!m_pStyle)
        return;
    m_pStyle->Seal();
    EvaluateTriggers(nullptr, nullptr);
}

namespace
{

// Children before their parent, depth first; collections and other objects between elements are
// walked through.
const int kStyleWalkPrefetch = 4;

void ApplyStylesBelow(CStyleWalk& walk, CStyleWalkFrame* pFrame);

// A child's subtree, then the child.
void ApplyStylesAt(CStyleWalk& walk, CStyleWalkFrame* pFrame, CXTPMarkupObject* pChild)
{
    CXTPMarkupInputElement* pElement = MarkupDynamicCast<CXTPMarkupInputElement>(pChild);
    if (pElement && walk.bPassOverUnstyled && pElement->HasNothingToStyle())
        return;
    CStyleWalkFrame frame{pChild, pFrame};
    ApplyStylesBelow(walk, &frame);
    if (pElement)
    {
        walk.pFrame = pFrame;
        pElement->ApplyStyle();
    }
}

void ApplyStylesBelow(CStyleWalk& walk, CStyleWalkFrame* pFrame)
{
    CXTPMarkupObject* pObject = pFrame->pObject;
    if (walk.bPassOverUnstyled)
    {
        // A collection knows which of its items were marked as they joined it: only the others are
        // reached, and the runs of a long text are not touched one by one to read their marks.
        if (CXTPMarkupCollection* pCollection = MarkupDynamicCast<CXTPMarkupCollection>(pObject))
        {
            // The list is asked again at each item, as the walk below asks the count of children.
            for (int i = 0;; ++i)
            {
                int nToStyle = 0;
                const int* pToStyle = pCollection->GetItemsToStyle(nToStyle);
                if (i >= nToStyle)
                    break;
                if (i + kStyleWalkPrefetch < nToStyle)
                    __builtin_prefetch(pCollection->GetItem(pToStyle[i + kStyleWalkPrefetch]));
                ApplyStylesAt(walk, pFrame, pCollection->GetItem(pToStyle[i]));
            }
            return;
        }
    }
    for (int i = 0; i < pObject->GetLogicalChildrenCount(); ++i)
    {
        CXTPMarkupObject* pChild = pObject->GetLogicalChild(i);
        if (!pChild)
            continue;
        // Children a few places ahead are fetched while this one's subtree is styled: a large tree
        // is walked mostly out of the caches.
        if (i + kStyleWalkPrefetch < pObject->GetLogicalChildrenCount())
            __builtin_prefetch(pObject->GetLogicalChild(i + kStyleWalkPrefetch));
        ApplyStylesAt(walk, pFrame, pChild);
    }
}

} // namespace

void CXTPMarkupInputElement::ApplyStyles()
{
    ApplyStylesWalk(false);
}

void CXTPMarkupInputElement::ApplyStylesOfBuiltTree()
{
    // With a dictionary holding entries, a style filed there may reach any element.
    ApplyStylesWalk(!CXTPMarkupResourceDictionary::AnyHoldsEntries());
}

void CXTPMarkupInputElement::ApplyStylesWalk(bool bPassOverUnstyled)
{
    if (bPassOverUnstyled && m_bNothingToStyle)
        return;
    CStyleWalk walk;
    walk.bPassOverUnstyled = bPassOverUnstyled;
    CStyleWalk* pOuterWalk = std::exchange(t_pStyleWalk, &walk);
    try
    {
        CStyleWalkFrame frame{this, nullptr};
        ApplyStylesBelow(walk, &frame);
        walk.pFrame = nullptr;
        ApplyStyle();
    }
    catch (...)
    {
        t_pStyleWalk = pOuterWalk;
        throw;
    }
    t_pStyleWalk = pOuterWalk;
}

namespace
{

BOOL SameValue(const CXTPMarkupObject* pValue, const CXTPMarkupObject* pOther)
{
    return pValue == pOther || (pValue && pValue->IsEqual(pOther));
}

// The effective values of the properties a trigger pass touched, as they were before it.
class CTriggerChanges
{
public:
    explicit CTriggerChanges(const CXTPMarkupObject* pElement) : m_pElement(pElement) {}
    ~CTriggerChanges()
    {
        for (auto& [pProperty, pOldValue] : m_arrChanges)
        {
            if (pOldValue)
                pOldValue->Release();
        }
    }
    CTriggerChanges(const CTriggerChanges&) = delete;
    CTriggerChanges& operator=(const CTriggerChanges&) = delete;

    // Keeps the property's value the first time it is touched.
    void Remember(CXTPMarkupDependencyProperty* pProperty)
    {
        for (auto& change : m_arrChanges)
        {
            if (change.first == pProperty)
                return;
        }
        CXTPMarkupObject* pValue = m_pElement->GetValue(pProperty);
        if (pValue)
            pValue->AddRef();
        m_arrChanges.emplace_back(pProperty, pValue);
    }

    const std::vector<std::pair<CXTPMarkupDependencyProperty*, CXTPMarkupObject*>>& Changes() const
    {
        return m_arrChanges;
    }

private:
    const CXTPMarkupObject* m_pElement;
    std::vector<std::pair<CXTPMarkupDependencyProperty*, CXTPMarkupObject*>> m_arrChanges;
};

} // namespace

void CXTPMarkupInputElement::ActivateTriggers(CXTPMarkupStyle* pStyle, CXTPMarkupDependencyProperty* pProperty,
                                              BOOL& bChanged)
{
    // The base styles' triggers first; a chain that leads back to a style already seen ends there.
    // A short chain (nearly every one) is checked in place; a longer one keeps its seen styles in a
    // set, so that it is walked in linear time.
    CXTPMarkupStyle* arrShort[kShortStyleChain];
    int nShort = 0;
    std::vector<CXTPMarkupStyle*> arrLong;
    std::unordered_set<CXTPMarkupStyle*> setSeen;
    for (CXTPMarkupStyle* p = pStyle; p; p = p->GetBasedOn())
    {
        if (nShort < kShortStyleChain)
        {
            if (std::find(arrShort, arrShort + nShort, p) != arrShort + nShort)
                break;
            arrShort[nShort++] = p;
            if (nShort == kShortStyleChain)
                setSeen.insert(arrShort, arrShort + nShort);
            continue;
        }
        if (!setSeen.insert(p).second)
            break;
        arrLong.push_back(p);
    }

    for (int nStyle = nShort + (int)arrLong.size() - 1; nStyle >= 0; --nStyle)
    {
        CXTPMarkupStyle* pChainStyle = nStyle < nShort ? arrShort[nStyle] : arrLong[nStyle - nShort];
        CXTPMarkupTriggerCollection* pTriggers = pChainStyle->GetTriggers();
        for (int i = pTriggers ? pTriggers->GetCount() - 1 : -1; i >= 0; --i)
        {
            CXTPMarkupTrigger* pTrigger = pTriggers->GetItem(i);
            CXTPMarkupDependencyProperty* pTriggerProperty = pTrigger->GetTriggerProperty();
            if (!pTriggerProperty || (pProperty && pTriggerProperty != pProperty))
                continue;
            if (!SameValue(pTrigger->GetTriggerValue(), GetValue(pTriggerProperty)))
                continue;
            // A trigger already on stays on once: a style applied again, or the same value set
            // again, must not grow the list.
            if (!m_pActiveTriggers)
                m_pActiveTriggers = new CXTPMarkupActiveTriggerCollection();
            else if (m_pActiveTriggers->Contains(pTrigger))
                continue;
            pTrigger->AddRef();
            m_pActiveTriggers->Add(pTrigger);
            bChanged = TRUE;
        }
    }
}

BOOL CXTPMarkupInputElement::HasTriggerSources() const
{
    return m_pStyle || m_pActiveTriggers || GetType()->GetTypeStyle();
}

void CXTPMarkupInputElement::EvaluateTriggers(CXTPMarkupDependencyProperty* pProperty, CXTPMarkupObject* pNewValue)
{
    CXTPMarkupStyle* pStyle = m_pStyle ? m_pStyle : GetType()->GetTypeStyle();
    if (!pStyle && !m_pActiveTriggers)
        return;

    CTriggerChanges changes(this);
    BOOL bChanged = FALSE;

    // Triggers on the changed property whose value no longer holds give their values back.
    for (int i = (m_pActiveTriggers && pProperty) ? m_pActiveTriggers->GetCount() - 1 : -1; i >= 0; --i)
    {
        CXTPMarkupTrigger* pTrigger = m_pActiveTriggers->GetItem(i);
        if (pTrigger->GetTriggerProperty() != pProperty || SameValue(pTrigger->GetTriggerValue(), pNewValue))
            continue;
        if (CXTPMarkupSetterColection* pSetters = pTrigger->GetSetters())
        {
            for (int j = 0; j < pSetters->GetCount(); ++j)
            {
                CXTPMarkupDependencyProperty* pSetterProperty = pSetters->GetItem(j)->GetSetterProperty();
                if (!pSetterProperty)
                    continue;
                changes.Remember(pSetterProperty);
                if (m_pTriggerProperties)
                    m_pTriggerProperties->Set(pSetterProperty, nullptr);
            }
        }
        m_pActiveTriggers->Remove(i);
        bChanged = TRUE;
    }

    if (pStyle)
        ActivateTriggers(pStyle, pProperty, bChanged);
    if (!bChanged)
        return;

    // The values of the triggers that are on, the later ones over the earlier.
    for (int i = 0; m_pActiveTriggers && i < m_pActiveTriggers->GetCount(); ++i)
    {
        CXTPMarkupSetterColection* pSetters = m_pActiveTriggers->GetItem(i)->GetSetters();
        for (int j = 0; pSetters && j < pSetters->GetCount(); ++j)
        {
            CXTPMarkupSetter* pSetter = pSetters->GetItem(j);
            CXTPMarkupDependencyProperty* pSetterProperty = pSetter->GetSetterProperty();
            CXTPMarkupObject* pValue = pSetter->GetSetterValue();
            if (!pSetterProperty)
                continue;
            if (!m_pTriggerProperties)
                m_pTriggerProperties = new CXTPMarkupProperties(nullptr);
            if (m_pTriggerProperties->Get(pSetterProperty) == pValue)
                continue;
            changes.Remember(pSetterProperty);
            if (pValue)
                pValue->AddRef();
            m_pTriggerProperties->Set(pSetterProperty, pValue);
        }
    }

    for (const auto& [pChangedProperty, pOldValue] : changes.Changes())
    {
        CXTPMarkupObject* pValue = GetValue(pChangedProperty);
        if (SameValue(pOldValue, pValue))
            continue;
        // Held, since what the notified elements do may replace it.
        if (pValue)
            pValue->AddRef();
        OnPropertyChanged(pChangedProperty, pOldValue, pValue);
        if (pChangedProperty->GetFlags() & CXTPMarkupPropertyMetadata::flagInherited)
            NotifyInheritedChange(pChangedProperty, pOldValue, pValue);
        if (pValue)
            pValue->Release();
    }
}

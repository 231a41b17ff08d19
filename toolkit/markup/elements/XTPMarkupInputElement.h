// The base of every element: mouse input, routed events and their handlers, the cursor and tooltip
// properties, and the style and triggers that supply values the element does not hold itself.
#pragma once

#include "toolkit/markup/core/XTPMarkupCollection.h"
#include "toolkit/markup/core/XTPMarkupObject.h"

class CXTPMarkupContext;
class CXTPMarkupDelegate;
class CXTPMarkupEventHandlerMap;
class CXTPMarkupMouseEventArgs;
class CXTPMarkupMouseWheelEventArgs;
class CXTPMarkupQueryCursorEventArgs;
class CXTPMarkupRoutedEvent;
class CXTPMarkupRoutedEventArgs;
class CXTPMarkupStyle;
class CXTPMarkupTrigger;

// The triggers whose condition holds now, in the order they became active; it holds a reference on
// each and leaves their logical parent (the style's collection) alone.
class CXTPMarkupActiveTriggerCollection : public CXTPMarkupCollection
{
public:
    CXTPMarkupActiveTriggerCollection();

    CXTPMarkupTrigger* GetItem(int nIndex) const;
    BOOL Contains(const CXTPMarkupTrigger* pTrigger) const;
};

class CXTPMarkupInputElement : public CXTPMarkupObject
{
    DECLARE_MARKUPCLASS(CXTPMarkupInputElement)

public:
    CXTPMarkupInputElement();

protected:
    ~CXTPMarkupInputElement() override;

public:
    virtual void OnMouseLeave(CXTPMarkupMouseEventArgs* pArgs);
    virtual void OnMouseEnter(CXTPMarkupMouseEventArgs* pArgs);
    virtual void OnMouseMove(CXTPMarkupMouseEventArgs* pArgs);
    // Sets the system cursor that Cursor names, when it is set.
    virtual void OnQueryCursor(CXTPMarkupQueryCursorEventArgs* pArgs);
    virtual void OnMouseLeftButtonUp(CXTPMarkupMouseEventArgs* pArgs);
    virtual void OnMouseRightButtonUp(CXTPMarkupMouseEventArgs* pArgs);
    virtual void OnMouseLeftButtonDown(CXTPMarkupMouseEventArgs* pArgs);
    virtual void OnMouseRightButtonDown(CXTPMarkupMouseEventArgs* pArgs);
    virtual void OnLostMouseCapture(CXTPMarkupMouseEventArgs* pArgs);
    virtual void OnMouseWheel(CXTPMarkupMouseWheelEventArgs* pArgs);

    // The element under a point of the parent's coordinates, or null; null here.
    virtual CXTPMarkupInputElement* InputHitTest(CPoint point);

    // Attaches the style (the Style value, else the type's implicit style), seals it and turns on
    // the triggers whose condition holds.
    virtual void ApplyStyle();
    // ApplyStyle on every input element of the logical subtree, children before their parent.
    void ApplyStyles();
    // The same for a tree the builder has just made while no resource dictionary holds entries:
    // elements it marked as having nothing to style below them (SetNothingToStyle) are passed over,
    // their subtrees with them.
    void ApplyStylesOfBuiltTree();
    // Set by the builder: nothing in this element's subtree, as it was built, can take a style.
    void SetNothingToStyle() { m_bNothingToStyle = true; }
    bool HasNothingToStyle() const final { return m_bNothingToStyle; }

    // Direct events reach this element's handlers only; bubbling ones climb the logical parents until
    // handled, then, unhandled, the context's handlers.
    void RaiseEvent(CXTPMarkupRoutedEventArgs* pArgs);
    // The element holds a reference on pDelegate.
    void AddHandler(CXTPMarkupRoutedEvent* pEvent, CXTPMarkupDelegate* pDelegate);

    void CaptureMouse();
    void ReleaseMouseCapture();

    CXTPMarkupContext* GetMarkupContext() const { return m_pMarkupContext; }
    CXTPMarkupStyle* GetStyle() const { return m_pStyle; }
    BOOL IsMouseOver() const;
    CXTPMarkupObject* GetToolTip() const;

    // The local value, else a value an active trigger sets, else the style's, else the type's
    // implicit style's.
    CXTPMarkupObject* GetValueCore(CXTPMarkupDependencyProperty* pProperty) const override;
    // An event's value is the name of a delegate the context knows; it becomes a handler.
    void SetPropertyObject(CXTPMarkupBuilder* pBuilder, CXTPMarkupDependencyProperty* pProperty,
                           CXTPMarkupObject* pValue) override;

    static CXTPMarkupDependencyProperty* m_pCursorProperty;
    static CXTPMarkupDependencyProperty* m_pIsMouseOverProperty;
    static CXTPMarkupDependencyProperty* m_pStyleProperty;
    static CXTPMarkupDependencyProperty* m_pIsKeyboardFocusedProperty;
    static CXTPMarkupDependencyProperty* m_pIsFocusableProperty;
    static CXTPMarkupDependencyProperty* m_pToolTipProperty;
    // The style's Resources, added to this type.
    static CXTPMarkupDependencyProperty* m_pResourcesProperty;

    static CXTPMarkupRoutedEvent* m_pMouseLeaveEvent;
    static CXTPMarkupRoutedEvent* m_pMouseEnterEvent;
    static CXTPMarkupRoutedEvent* m_pMouseLeftButtonUpEvent;
    static CXTPMarkupRoutedEvent* m_pMouseLeftButtonDownEvent;
    static CXTPMarkupRoutedEvent* m_pMouseRightButtonUpEvent;
    static CXTPMarkupRoutedEvent* m_pMouseRightButtonDownEvent;
    static CXTPMarkupRoutedEvent* m_pMouseMoveEvent;
    static CXTPMarkupRoutedEvent* m_pLostMouseCaptureEvent;

protected:
    // Tells the context, which drops what it knows of the element, before the element goes.
    void OnFinalRelease() override;

    // After pProperty changed to pNewValue (null pProperty: after a style was applied): triggers whose
    // condition no longer holds give their values back, those whose condition now holds are turned
    // on, and every property whose value changed by it is notified.
    void EvaluateTriggers(CXTPMarkupDependencyProperty* pProperty, CXTPMarkupObject* pNewValue);
    // Whether EvaluateTriggers has anything to evaluate: a style (the element's or its type's) or
    // triggers that are on.
    BOOL HasTriggerSources() const;

    // First, in the padding the base leaves: the flag costs the element no room.
    bool m_bNothingToStyle = false;
    CXTPMarkupContext* m_pMarkupContext = nullptr; // not owned; the element holds a count on it

private:
    static void RegisterMarkupClass();
    static void OnStyleChanged(CXTPMarkupObject* pObject, struct CXTPMarkupPropertyChangedEventArgs* pArgs);
    void ApplyStylesWalk(bool bPassOverUnstyled);
    void ActivateTriggers(CXTPMarkupStyle* pStyle, CXTPMarkupDependencyProperty* pProperty, BOOL& bChanged);
    // Styles with their bases that ActivateTriggers checks without a set.
    enum
    {
        kShortStyleChain = 8
    };

    CXTPMarkupEventHandlerMap* m_pHandlers = nullptr;
    CXTPMarkupActiveTriggerCollection* m_pActiveTriggers = nullptr;
    CXTPMarkupProperties* m_pTriggerProperties = nullptr;
    CXTPMarkupStyle* m_pStyle = nullptr;

    friend class CXTPMarkupContext;
};

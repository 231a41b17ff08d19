// How keyboard focus moves through mark-up (tag "KeyboardNavigation"): the attached properties
// "KeyboardNavigation.IsTabStop", ".TabNavigation" and ".TabIndex", which any element may carry, and
// the context's handler of keyboard and focus messages. Focus is not moved by them: the handler
// leaves every message to the host.
#pragma once

#include "toolkit/markup/core/XTPMarkupObject.h"

class CXTPMarkupContext;

class CXTPMarkupKeyboardNavigation : public CXTPMarkupObject
{
    DECLARE_MARKUPCLASS(CXTPMarkupKeyboardNavigation)

public:
    // How a container passes focus among its children.
    enum TabNavigation
    {
        tabNavigationContinue = 0,
        tabNavigationOnce = 1,
        tabNavigationCycle = 2,
        tabNavigationNone = 3,
        tabNavigationContained = 4,
        tabNavigationLocal = 5,
    };

    // The context's own navigation gets the context; one made from mark-up has none.
    explicit CXTPMarkupKeyboardNavigation(CXTPMarkupContext* pContext = nullptr);

protected:
    ~CXTPMarkupKeyboardNavigation() override;

public:
    // WM_KEYDOWN, WM_SETFOCUS and WM_KILLFOCUS of the owner window: never handled, lResult untouched.
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);

    // The texts "Continue", "Once", "Cycle", "None", "Contained" and "Local", without regard to
    // case, as an enumeration; anything else gives null.
    static CXTPMarkupObject* ConvertTabNavigation(CXTPMarkupContext* pContext, CXTPMarkupObject* pValue);

    static CXTPMarkupDependencyProperty* m_pIsTabStopProperty;
    static CXTPMarkupDependencyProperty* m_pTabNavigationProperty;
    static CXTPMarkupDependencyProperty* m_pTabIndexProperty;

private:
    static void RegisterMarkupClass();

    CXTPMarkupObject* m_pFocused = nullptr;     // owned
    CXTPMarkupObject* m_pLastFocused = nullptr; // owned
    CXTPMarkupContext* m_pMarkupContext;        // not owned
};

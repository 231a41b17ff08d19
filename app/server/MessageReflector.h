// Sits on a parent window and sends the notifications its child controls cause back to those
// controls (through the reflect message), so a control's subclasser can handle them. One per parent;
// it deletes itself when the parent is destroyed.
#pragma once

#include "app/server/SubclassWnd.h"

class CMessageReflector : public CSubclassWnd
{
public:
    // The parent's reflector, made when it has none; null when hWndParent cannot be subclassed.
    static CMessageReflector* Install(HWND hWndParent);

protected:
    BOOL WindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void OnFinalMessage() override;

private:
    CMessageReflector() = default;
    // The control that caused a message of the parent, or null.
    HWND FindControl(UINT message, WPARAM wParam, LPARAM lParam) const;
};

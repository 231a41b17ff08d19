// The message bar's model as the paint manager draws it: its client area less four margins is the
// message area (less 18 more pixels at the right when it has a close button), and its buttons with
// their hot and pressed states.
#pragma once

#include "platform/framework/Afx.h"

#include <memory>
#include <vector>

class CXTPMessageBar;

class CXTPMessageBarButton
{
public:
    CXTPMessageBarButton(CXTPMessageBar* pBar, UINT nID, LPCTSTR lpszCaption)
        : m_pBar(pBar), m_nID(nID), m_strCaption(lpszCaption)
    {
    }

    CXTPMessageBar* GetMessageBar() const { return m_pBar; }
    UINT GetID() const { return m_nID; }
    CString GetCaption() const { return m_strCaption; }
    CRect GetRect() const { return m_rcButton; }
    void SetRect(CRect rc) { m_rcButton = rc; }
    BOOL IsHot() const;
    BOOL IsPressed() const;

private:
    CXTPMessageBar* m_pBar;
    UINT m_nID;
    CString m_strCaption;
    CRect m_rcButton;
};

class CXTPMessageBar : public CCmdTarget
{
public:
    CXTPMessageBar() = default;

    CRect GetClientRect() const { return m_rcClient; }
    void SetClientRect(CRect rc) { m_rcClient = rc; }
    // Left, top, right and bottom margins of the message area.
    CRect GetMargins() const { return m_rcMargins; }
    void SetMargins(CRect rcMargins) { m_rcMargins = rcMargins; }
    CRect GetMessageRect() const;

    CXTPMessageBarButton* AddButton(UINT nID, LPCTSTR lpszCaption);
    int GetButtonCount() const { return (int)m_arrButtons.size(); }
    // Null out of range.
    CXTPMessageBarButton* GetButton(int nIndex) const;
    CXTPMessageBarButton* FindButton(UINT nID) const;

    CXTPMessageBarButton* GetHighlightedButton() const { return m_pHighlightedButton; }
    void SetHighlightedButton(CXTPMessageBarButton* pButton) { m_pHighlightedButton = pButton; }
    CXTPMessageBarButton* GetPressedButton() const { return m_pPressedButton; }
    void SetPressedButton(CXTPMessageBarButton* pButton) { m_pPressedButton = pButton; }

private:
    CRect m_rcClient;
    CRect m_rcMargins{3, 3, 3, 3};
    std::vector<std::unique_ptr<CXTPMessageBarButton>> m_arrButtons;
    CXTPMessageBarButton* m_pHighlightedButton = nullptr;
    CXTPMessageBarButton* m_pPressedButton = nullptr;
};

/*
 * Keeps a message bar's buttons and works out the area left for its message. A button stores no
 * hot or pressed state: it compares itself with the bar's one highlighted and one pressed pointer,
 * so at most one button is in each state.
 */
#include "toolkit/commandbars/bars/XTPMessageBar.h"

BOOL CXTPMessageBarButton::IsHot() const
{
    return m_pBar && m_pBar->GetHighlightedButton() == this;
}

BOOL CXTPMessageBarButton::IsPressed() const
{
    return m_pBar && m_pBar->GetPressedButton() == this;
}

CRect CXTPMessageBar::GetMessageRect() const
{
    CRect rc = m_rcClient;
    rc.DeflateRect(m_rcMargins.left, m_rcMargins.top, m_rcMargins.right, m_rcMargins.bottom);
    // With a client width of 200 and margins of 3 the area ends at 197, or at 179 beside a close
    // button.
    if (FindButton(SC_CLOSE))
        rc.right -= 18;
    return rc;
}

CXTPMessageBarButton* CXTPMessageBar::AddButton(UINT nID, LPCTSTR lpszCaption)
{
    // The bar owns the button; the returned pointer stays valid as the vector grows, since the
    // vector moves just the owning pointers.
    m_arrButtons.push_back(std::make_unique<CXTPMessageBarButton>(this, nID, lpszCaption));
    return m_arrButtons.back().get();
}

CXTPMessageBarButton* CXTPMessageBar::GetButton(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetButtonCount() ? m_arrButtons[size_t(nIndex)].get() : nullptr;
}

CXTPMessageBarButton* CXTPMessageBar::FindButton(UINT nID) const
{
    for (const auto& pButton : m_arrButtons)
    {
        if (pButton->GetID() == nID)
            return pButton.get();
    }
    return nullptr;
}

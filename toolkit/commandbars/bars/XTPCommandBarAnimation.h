// The redraw object every command bar owns. A redraw invalidates the bar (the whole bar without a
// rectangle); the buffered, animated drawing builds on it.
#pragma once

#include "platform/framework/Afx.h"

class CXTPCommandBar;

class CXTPCommandBarAnimation
{
public:
    explicit CXTPCommandBarAnimation(CXTPCommandBar* pCommandBar) : m_pCommandBar(pCommandBar) {}
    virtual ~CXTPCommandBarAnimation() = default;

    CXTPCommandBarAnimation(const CXTPCommandBarAnimation&) = delete;
    CXTPCommandBarAnimation& operator=(const CXTPCommandBarAnimation&) = delete;

    virtual void Redraw(LPCRECT lpRect = nullptr, BOOL bAnimate = TRUE);

    CXTPCommandBar* GetCommandBar() const { return m_pCommandBar; }

private:
    CXTPCommandBar* m_pCommandBar; // the owner
};

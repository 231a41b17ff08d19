// CXTPControlHyperlink: a caption drawn as a link (blue, red while hot, grey when disabled) with the
// hand cursor over it; executing it opens its tooltip text, an address or a file, with the desktop.
#pragma once

#include "toolkit/commandbars/controls/XTPControl.h"

class CXTPControlHyperlink : public CXTPControl
{
    DECLARE_SERIAL(CXTPControlHyperlink)

public:
    CXTPControlHyperlink();

    CSize GetSize(CDC* pDC) override;
    void Draw(CDC* pDC) override;
    void OnMouseMove(CPoint point) override;
    void OnClick(BOOL bKeyboard = FALSE, CPoint pt = CPoint(0, 0)) override;
    // Opens the tooltip text.
    void OnExecute() override;

    HCURSOR GetHandCursor() const { return m_hCursorHand; }

protected:
    // The paint manager's regular font, else the stock GUI font.
    CFont* GetLinkFont() const;

    HCURSOR m_hCursorHand;
};

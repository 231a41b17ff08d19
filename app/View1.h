// A plain view that paints a framed box with "View One" in the middle of a background in the
// toolkit's colours, off screen and copied in at once. No frame of the editor makes it; it is
// creatable by its class name.
#pragma once

#include "platform/framework/Afx.h"
#include "platform/framework/docview/View.h"

class CView1 : public CView
{
    DECLARE_DYNCREATE(CView1)

public:
    CView1();
    ~CView1() override;

    // The box, 100 x 50, centred in the client area even where it does not fit, and the text.
    void OnDraw(CDC* pDC) override;

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()
};

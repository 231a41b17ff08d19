/*
 * Paints a small demonstration view without flicker. Erasing is refused, so OnPaint alone fills
 * the window: it sets up an off-screen context with the background colour and hands it to OnDraw,
 * which adds the box and the text. OnDraw works on whatever context it is given and asks the
 * window for its size.
 */
#include "app/View1.h"

#include "toolkit/common/drawing/XTMemDC.h"
#include "toolkit/common/drawing/XTPColorManager.h"
#include "toolkit/common/system/XTAuxData.h"

namespace
{

// Toolkit colour indexes of the background, the box, its frame and the text.
constexpr int kBackColor = 5;
constexpr int kBoxColor = 31;
constexpr int kFrameColor = 13;
constexpr int kTextColor = 45;

constexpr int kBoxWidth = 100;
constexpr int kBoxHeight = 50;

} // namespace

IMPLEMENT_DYNCREATE(CView1, CView)

BEGIN_MESSAGE_MAP(CView1, CView)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
END_MESSAGE_MAP()

CView1::CView1() = default;

CView1::~CView1() = default;

BOOL CView1::OnEraseBkgnd(CDC* /*pDC*/)
{
    // The paint covers everything; erasing first would only flicker.
    return FALSE;
}

void CView1::OnPaint()
{
    CPaintDC dc(this);
    CRect rcClient;
    GetClientRect(&rcClient);
    // Declared after dc, so it is destroyed first and can still copy its picture to the screen.
    CXTMemDC memDC(&dc, rcClient, CXTPPaintManagerColorGradient(XTPColorManager()->GetColor(kBackColor)), FALSE);
    OnPrepareDC(&memDC, nullptr);
    OnDraw(&memDC);
}

void CView1::OnDraw(CDC* pDC)
{
    pDC->SetBkMode(TRANSPARENT);
    const int nSaved = pDC->SaveDC();

    CRect rcClient;
    GetClientRect(&rcClient);
    // A client width of 300 gives 150 - 50 = 100, so the box spans 100 to 200.
    const int left = rcClient.Width() / 2 - kBoxWidth / 2;
    const int top = rcClient.Height() / 2 - kBoxHeight / 2;
    const CRect rcBox(left, top, left + kBoxWidth, top + kBoxHeight);
    pDC->FillSolidRect(rcBox, XTPColorManager()->GetColor(kBoxColor));
    const COLORREF clrFrame = XTPColorManager()->GetColor(kFrameColor);
    pDC->Draw3dRect(rcBox, clrFrame, clrFrame);

    pDC->SelectObject(&XTAuxData().font);
    pDC->SetTextColor(XTPColorManager()->GetColor(kTextColor));
    pDC->SetBkMode(TRANSPARENT);
    pDC->DrawText("View One", -1, &rcClient, DT_CENTER | DT_VCENTER | DT_SINGLELINE);

    // Takes the toolkit's font out of the context again, along with the colours set since SaveDC.
    pDC->RestoreDC(nSaved);
}

// A tab manager of 200 tabs with icons and captions, laid out and painted into an off-screen
// bitmap, in one row with navigate buttons and in several rows, beside the drawing floor: 200
// DrawText calls of the same captions at the same places into the same bitmap, in the same font.
// - TabsSingleRow / TabsMultiRow: RepositionTabControl, then DrawTabControl;
// - DrawTextFloor: the yardstick.
#include "toolkit/common/images/XTPImageManagerIcon.h"
#include "toolkit/tabs/paint/XTPTabPaintManager.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

constexpr int kTabs = 200;
constexpr int kWidth = 1600;
constexpr int kHeight = 600;

// A window-less host: its own paint manager, one icon for every tab.
class CBenchHost : public CXTPTabManager
{
public:
    CBenchHost()
    {
        m_paintManager.AddAtom(this);
        HICON hIcon = MakeIcon();
        m_icon.SetIcon(CXTPImageManagerIconHandle(hIcon));
        ::DestroyIcon(hIcon);
        for (int i = 0; i < kTabs; ++i)
        {
            CXTPTabManagerItem* pItem = AddItem(-1);
            pItem->SetCaption(("Document " + std::to_string(i)).c_str());
            pItem->SetImageIndex(0);
        }
    }
    ~CBenchHost() override { m_paintManager.RemoveAtom(this); }

    CXTPTabPaintManager* GetPaintManager() const override { return &m_paintManager; }
    void Reposition() override {}
    void RedrawControl(LPCRECT, BOOL) override {}
    BOOL DrawIcon(CDC* pDC, CPoint pt, CXTPTabManagerItem* pItem, BOOL bDraw, CSize& szIcon) const override
    {
        if (!pItem)
            return TRUE;
        szIcon = CSize(16, 16);
        if (bDraw)
            pItem->DrawImage(pDC, pt, szIcon, const_cast<CXTPImageManagerIcon*>(&m_icon));
        return TRUE;
    }

private:
    static HICON MakeIcon()
    {
        HDC hScreen = ::GetDC(NULL);
        HBITMAP hColor = ::CreateCompatibleBitmap(hScreen, 16, 16);
        HBITMAP hMask = ::CreateBitmap(16, 16, 1, 1, nullptr);
        HDC hDC = ::CreateCompatibleDC(hScreen);
        HGDIOBJ hOld = ::SelectObject(hDC, hColor);
        RECT rc = {0, 0, 16, 16};
        HBRUSH hBrush = ::CreateSolidBrush(RGB(40, 90, 200));
        ::FillRect(hDC, &rc, hBrush);
        ::DeleteObject(hBrush);
        ::SelectObject(hDC, hMask);
        ::PatBlt(hDC, 0, 0, 16, 16, BLACKNESS);
        ::SelectObject(hDC, hOld);
        ::DeleteDC(hDC);
        ::ReleaseDC(NULL, hScreen);
        ICONINFO ii = {TRUE, 0, 0, hMask, hColor};
        HICON hIcon = ::CreateIconIndirect(&ii);
        ::DeleteObject(hColor);
        ::DeleteObject(hMask);
        return hIcon;
    }

    mutable CXTPTabPaintManager m_paintManager;
    CXTPImageManagerIcon m_icon{1, 16, 16};
};

// The off-screen bitmap.
struct Canvas
{
    // The bitmap outlives the DC it is selected into: deleted while selected, it would stay.
    CBitmap bitmap;
    CDC dc;
    Canvas()
    {
        CDC* pScreen = CDC::FromHandle(::GetDC(NULL));
        dc.CreateCompatibleDC(pScreen);
        bitmap.CreateCompatibleBitmap(pScreen, kWidth, kHeight);
        dc.SelectObject(&bitmap);
        ::ReleaseDC(NULL, pScreen->GetSafeHdc());
    }
};

void RunTabs(benchmark::State& state, XTPTabLayoutStyle layout)
{
    CBenchHost host;
    host.GetPaintManager()->SetLayout(layout);
    host.SetCurSel(kTabs / 2);
    Canvas canvas;
    const CRect rc(0, 0, kWidth, kHeight);
    for (auto _ : state)
    {
        host.GetPaintManager()->RepositionTabControl(&host, &canvas.dc, rc);
        host.GetPaintManager()->DrawTabControl(&host, &canvas.dc, rc);
    }
}

void TabsSingleRow(benchmark::State& state)
{
    RunTabs(state, xtpTabLayoutAutoSize);
}

void TabsMultiRow(benchmark::State& state)
{
    RunTabs(state, xtpTabLayoutMultiRow);
}

// The captions drawn where the multi-row layout puts them, and nothing else.
void DrawTextFloor(benchmark::State& state)
{
    CBenchHost host;
    host.GetPaintManager()->SetLayout(xtpTabLayoutMultiRow);
    Canvas canvas;
    const CRect rc(0, 0, kWidth, kHeight);
    host.GetPaintManager()->RepositionTabControl(&host, &canvas.dc, rc);
    std::vector<std::pair<CString, CRect>> captions;
    for (int i = 0; i < host.GetItemCount(); ++i)
        captions.emplace_back(host.GetItem(i)->GetCaption(), host.GetItem(i)->GetRect());
    canvas.dc.SelectObject(host.GetPaintManager()->GetFont());
    canvas.dc.SetBkMode(TRANSPARENT);
    for (auto _ : state)
    {
        for (auto& [strCaption, rcText] : captions)
            canvas.dc.DrawText(strCaption, rcText, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    }
}

BENCHMARK(TabsSingleRow)->Unit(benchmark::kMicrosecond);
BENCHMARK(TabsMultiRow)->Unit(benchmark::kMicrosecond);
BENCHMARK(DrawTextFloor)->Unit(benchmark::kMicrosecond);

} // namespace

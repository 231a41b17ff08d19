/*
 * Gives command bar tests a paint manager and windows whose behaviour can be read back exactly.
 * The theme records its drawing calls and fills areas with colours that encode the state it was
 * asked for, and the site window turns messages into lines of text. The fixtures build on
 * CommandBarsTest, which registers the theme and fixes the fonts, and add windows and a virtual
 * clock. Other helpers send controls through an archive and back, compare a bar's pixels with a
 * full redraw, and run timed steps from the message loop.
 */
#include "tests/support/commandbars/CommandBarsTestSupport.h"

#include "toolkit/commandbars/bars/XTPCommandBar.h"
#include "toolkit/commandbars/bars/XTPCommandBars.h"
#include "toolkit/commandbars/controls/XTPControl.h"
#include "toolkit/common/drawing/XTPDrawHelpers.h"
#include "toolkit/common/images/XTPImageManager.h"
#include "toolkit/common/persistence/XTPPropExchange.h"
#include "toolkit/common/XTPToolkitStartup.h"

#include "tests/support/platform/GdiTestSupport.h"
#include "tests/support/platform/Input.h"
#include "tests/support/platform/Pixels.h"

#include "platform/framework/docview/FrameWnd.h"
#include "platform/kernel/Clock.h"
#include "platform/win/UserSettings.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <vector>

namespace cbtest
{

namespace
{

// Up in the constructor, down in the destructor, so a test can see through LiveCount whether a
// theme was left over.
std::atomic<int> g_nLiveThemes{0};

// A BOOL may be any nonzero value; as 0 or 1 it cannot spill into the neighbouring bits of
// StateCode.
int Bit(BOOL b)
{
    return b ? 1 : 0;
}

// Red carries the selection, green the press, blue the three flags. Base 0x80 with selected 1,
// pressed 0, enabled and checked gives RGB(0x81, 0x80, 0x86). Selected and pressed are added as
// they come, so a value other than 0 or 1 shows in the colour.
COLORREF StateCode(int nBase, int nSelected, int nPressed, BOOL bEnabled, BOOL bChecked, BOOL bPopuped)
{
    return RGB(nBase + nSelected, nBase + nPressed, nBase + 4 * Bit(bEnabled) + 2 * Bit(bChecked) + Bit(bPopuped));
}

int ControlIdOf(CXTPControl* pControl)
{
    return pControl ? pControl->GetID() : 0;
}

} // namespace

// Red alone carries the index, so 3 gives RGB(0x43, 0x11, 0x22), and PaletteIndex can find it
// again.
COLORREF PaletteColor(int nIndex)
{
    return RGB(0x40 + nIndex, 0x11, 0x22);
}

// Returns -1 for a colour that is not from the test palette.
int PaletteIndex(COLORREF clr)
{
    for (int i = 0; i < XTP_COLOR_COUNT; ++i)
    {
        if (PaletteColor(i) == clr)
            return i;
    }
    return -1;
}

// With selected and pressed at 0 or 1, face channels stay within 0x80 to 0x87 and text channels
// within 0xC0 to 0xC7, so a pixel tells which of the two it came from.
COLORREF FaceColor(int nSelected, int nPressed, BOOL bEnabled, BOOL bChecked, BOOL bPopuped)
{
    return StateCode(0x80, nSelected, nPressed, bEnabled, bChecked, bPopuped);
}

COLORREF StateTextColor(int nSelected, int nPressed, BOOL bEnabled, BOOL bChecked, BOOL bPopuped)
{
    return StateCode(0xC0, nSelected, nPressed, bEnabled, bChecked, bPopuped);
}

// ---- the test theme ----

CTestTheme::CTestTheme()
{
    ++g_nLiveThemes;
}

CTestTheme::~CTestTheme()
{
    --g_nLiveThemes;
}

CXTPPaintManager* CTestTheme::Create()
{
    return new CTestTheme;
}

// Whichever theme in this range is asked for, the registered factory makes a CTestTheme. The loop
// relies on the enum values having no gaps that matter to RegisterTheme.
void CTestTheme::RegisterForEveryValue()
{
    for (int theme = xtpThemeDefault; theme <= xtpThemeVisualStudio2008; ++theme)
        CXTPPaintManager::RegisterTheme((XTPPaintTheme)theme, &CTestTheme::Create);
}

int CTestTheme::LiveCount()
{
    return g_nLiveThemes;
}

// Returns copies in the order of the calls, so they stay valid when more calls are recorded.
std::vector<ThemeCall> CTestTheme::CallsOf(const std::string& name) const
{
    std::vector<ThemeCall> calls;
    for (const ThemeCall& call : m_calls)
    {
        if (call.name == name)
            calls.push_back(call);
    }
    return calls;
}

void CTestTheme::Record(const char* name, CRect rc, std::vector<int> args)
{
    m_calls.push_back({name, rc, std::move(args)});
}

// Recorded before the base class runs, so calls that the base makes back into this theme come
// later in m_calls. bDraw is kept to tell measuring from drawing.
CSize CTestTheme::DrawPopupBarControl(CDC* pDC, CXTPControl* pControl, BOOL bDraw)
{
    Record("DrawPopupBarControl", pControl->GetRect(), {ControlIdOf(pControl), bDraw});
    return CXTPPaintManager::DrawPopupBarControl(pDC, pControl, bDraw);
}

CSize CTestTheme::DrawToolBarControl(CDC* pDC, CXTPControl* pControl, BOOL bDraw)
{
    Record("DrawToolBarControl", pControl->GetRect(), {ControlIdOf(pControl), bDraw});
    return CXTPPaintManager::DrawToolBarControl(pDC, pControl, bDraw);
}

// Does not call the base: the flat fill makes the frame's area readable from the pixels.
void CTestTheme::DrawSplitButtonFrame(CDC* pDC, CXTPControl* pControl, CRect rc)
{
    Record("DrawSplitButtonFrame", rc, {ControlIdOf(pControl)});
    pDC->FillSolidRect(rc, kSplitButtonFill);
}

CSize CTestTheme::DrawComboBox(CDC* pDC, CXTPControl* pControl, BOOL bDraw)
{
    Record("DrawComboBox", pControl->GetRect(), {ControlIdOf(pControl), bDraw});
    return CXTPPaintManager::DrawComboBox(pDC, pControl, bDraw);
}

CSize CTestTheme::DrawEdit(CDC* pDC, CXTPControl* pControl, BOOL bDraw)
{
    Record("DrawEdit", pControl->GetRect(), {ControlIdOf(pControl), bDraw});
    return CXTPPaintManager::DrawEdit(pDC, pControl, bDraw);
}

// Draws nothing and returns a constant size, so a layout does not depend on the real list box
// item.
CSize CTestTheme::DrawListBoxControl(CDC*, CXTPControl* pControl, CRect rc, BOOL bSelected, BOOL bDraw,
                                     CXTPCommandBars*)
{
    Record("DrawListBoxControl", rc, {ControlIdOf(pControl), bSelected, bDraw});
    return kListBoxControlSize;
}

void CTestTheme::FillCommandBar(CDC* pDC, CXTPCommandBar* pBar)
{
    CRect rc = CXTPClientRect(pBar);
    Record("FillCommandBar", rc, {});
    pDC->FillSolidRect(rc, kCommandBarFill);
}

COLORREF CTestTheme::GetStateTextColor(BOOL bSelected, BOOL bPressed, BOOL bEnabled, BOOL bChecked, BOOL bPopuped,
                                       XTPBarType barType, XTPBarPosition barPosition)
{
    Record("GetStateTextColor", CRect(), {bSelected, bPressed, bEnabled, bChecked, bPopuped, barType, barPosition});
    return StateTextColor(bSelected, bPressed, bEnabled, bChecked, bPopuped);
}

void CTestTheme::DrawControlFace(CDC* pDC, CRect rc, BOOL bSelected, BOOL bPressed, BOOL bEnabled, BOOL bChecked,
                                 BOOL bPopuped, XTPBarType barType, XTPBarPosition barPosition)
{
    Record("DrawControlFace", rc, {bSelected, bPressed, bEnabled, bChecked, bPopuped, barType, barPosition});
    pDC->FillSolidRect(rc, FaceColor(bSelected, bPressed, bEnabled, bChecked, bPopuped));
}

CSize CTestTheme::DrawCommandBarSeparator(CDC*, CXTPCommandBar*, CXTPControl* pControl, BOOL bDraw)
{
    Record("DrawCommandBarSeparator", CRect(), {ControlIdOf(pControl), bDraw});
    return kSeparatorSize;
}

// rc comes by reference and is left as it was; the call is only recorded.
void CTestTheme::AdjustExcludeRect(CRect& rc, CXTPControl* pControl, BOOL bVertical)
{
    Record("AdjustExcludeRect", rc, {ControlIdOf(pControl), bVertical});
}

CSize CTestTheme::DrawTearOffGripper(CDC*, CRect rcGripper, BOOL bSelected, BOOL bDraw)
{
    Record("DrawTearOffGripper", rcGripper, {bSelected, bDraw});
    return kTearOffGripperSize;
}

void CTestTheme::DrawPopupBarResizeGripper(CDC*, CRect rcGripper, int nType)
{
    Record("DrawPopupBarResizeGripper", rcGripper, {nType});
}

// Records where the image would go but paints nothing, so the face colour underneath stays
// readable.
void CTestTheme::DrawControlImage(CDC*, CPoint pt, CSize sz, CXTPImageManagerIcon*, BOOL bSelected, BOOL bPressed,
                                  BOOL bEnabled, BOOL bChecked, BOOL bPopuped, BOOL bToolBarImage)
{
    Record("DrawControlImage", CRect(pt, sz), {bSelected, bPressed, bEnabled, bChecked, bPopuped, bToolBarImage});
}

CSize CTestTheme::DrawDialogBarGripper(CDC*, CXTPCommandBar*, BOOL bDraw)
{
    Record("DrawDialogBarGripper", CRect(), {bDraw});
    return kDialogBarGripperSize;
}

// Notes, before the base class runs, whether this theme is already the installed one. The holder
// may be missing, which counts as not installed.
void CTestTheme::RefreshMetrics()
{
    ++m_nRefreshMetrics;
    CXTPPaintManagerHolder* pHolder = XTPPaintManagerSlot().GetDataNA();
    m_bInstalledAtRefresh = pHolder && pHolder->m_pPaintManager == this;
    CXTPPaintManager::RefreshMetrics();
}

// The base sets its colours first and the test palette then replaces them; in the other order the
// palette would be overwritten.
void CTestTheme::RefreshStandardColors()
{
    CXTPPaintManager::RefreshStandardColors();
    if (!m_bPalette)
        return;
    int indexes[XTP_COLOR_COUNT];
    COLORREF colors[XTP_COLOR_COUNT];
    for (int i = 0; i < XTP_COLOR_COUNT; ++i)
    {
        indexes[i] = i;
        colors[i] = PaletteColor(i);
    }
    SetColors(XTP_COLOR_COUNT, indexes, colors);
}

// ---- the recording site ----

BEGIN_MESSAGE_MAP(CRecordingSite, CWnd)
    ON_NOTIFY_RANGE(CBN_XTP_EXECUTE, CRecordingSite::kFirstRoutedId, CRecordingSite::kLastRoutedId,
                    &CRecordingSite::OnRoutedExecute)
END_MESSAGE_MAP()

BOOL CRecordingSite::CreateSite(const CRect& rc)
{
    return CreateEx(0, AfxRegisterWndClass(0), "Recording site", WS_POPUP | WS_VISIBLE, rc, nullptr, 0);
}

void CRecordingSite::OnRoutedExecute(UINT nID, NMHDR* pNMHDR, LRESULT* pResult)
{
    m_log.push_back("route " + std::to_string(nID) + " " + std::to_string(pNMHDR->code));
    *pResult = m_lRouteResult;
}

// The gripper takes width on a horizontal bar and height on a vertical one. The sizes 6 and 8
// differ, so a result shows which direction was used. These two cases are not recorded.
CSize CGripperTestTheme::DrawCommandBarGripper(CDC* pDC, CXTPCommandBar* pBar, BOOL bDraw)
{
    switch (pBar->GetPosition())
    {
    case xtpBarTop:
    case xtpBarBottom:
        return CSize(6, 0);
    case xtpBarLeft:
    case xtpBarRight:
        return CSize(0, 8);
    default:
        return CTestTheme::DrawCommandBarGripper(pDC, pBar, bDraw);
    }
}

LRESULT CRecordingSite::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    // The test's hook comes first. When it returns true, its result is the answer and the message
    // is neither logged nor handled below.
    if (m_onMessage && m_onMessage(message, wParam, lParam, &lResult))
        return lResult;
    switch (message)
    {
    // Answers with m_lNotifyAnswer, so a test can choose what the sender of the notification sees.
    case WM_XTP_COMMAND:
    {
        const auto* pNM = reinterpret_cast<const NMXTPCONTROL*>(lParam);
        m_log.push_back("notify " + std::to_string(wParam) + " " + std::to_string(pNM->hdr.code));
        return m_lNotifyAnswer;
    }
    // Logged before the test's callback, so whatever the callback causes comes after it in the
    // log.
    case WM_COMMAND:
        m_log.push_back("command " + std::to_string(LOWORD(wParam)));
        if (m_onCommand)
            m_onCommand(LOWORD(wParam));
        return 0;
    // A null control is logged as 0.
    case WM_XTP_CONTROLSELECTED:
        m_log.push_back("selected " + std::to_string(wParam) + " " +
                        std::to_string(ControlIdOf(reinterpret_cast<CXTPControl*>(lParam))));
        return 0;
    case WM_SETMESSAGESTRING:
        if (lParam)
            m_log.push_back(std::string("status ") + reinterpret_cast<LPCTSTR>(lParam));
        return 0;
    case WM_XTP_DRAGCONTROLCHANGED:
        m_log.push_back("dragcontrol");
        return 0;
    default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
}

// The site has to exist before the bar, whose parent it is. The bar gets its command bars and
// position before its window is created, so messages during creation already find them.
void SiteBarTest::SetUp()
{
    CommandBarsTest::SetUp();
    plat::Clock::UseVirtual();
    ASSERT_TRUE(m_site.CreateSite(CRect(0, 0, 400, 300)));
    m_commandBars.SetSite(&m_site);
    m_bar.SetCommandBars(&m_commandBars);
    m_bar.SetPosition(xtpBarTop);
    ASSERT_TRUE(m_bar.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 40), &m_site, 0));
}

// The bar goes before its parent window, and the real clock returns last.
void SiteBarTest::TearDown()
{
    m_bar.DestroyBar();
    m_site.DestroyWindow();
    CommandBarsTest::TearDown();
    plat::Clock::UseReal();
}

// Writes the schema number first and then the caller's data; LoadExchange reads in the same order.
std::vector<BYTE> StoreExchange(const std::function<void(CXTPPropExchange*)>& exchange, UINT nSchema)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        CXTPPropExchangeArchive px(ar);
        px.m_nSchema = nSchema;
        px.ExchangeSchema();
        exchange(&px);
        // CArchive buffers its output, so it has to be closed before the file's length and bytes
        // are taken.
        ar.Close();
    }
    const UINT nLength = (UINT)file.GetLength();
    // Detach hands over the memory block. CMemFile allocates with malloc by default, hence free.
    BYTE* pBytes = file.Detach();
    std::vector<BYTE> bytes(pBytes, pBytes + nLength);
    std::free(pBytes);
    return bytes;
}

// Returns -1 on success and otherwise the cause of the archive exception, so a test can check how
// damaged or short data fails. Other exceptions pass through.
int LoadExchange(const std::vector<BYTE>& bytes, const std::function<void(CXTPPropExchange*)>& exchange)
{
    // CMemFile wants a writable buffer. The copy has to outlive the archive that reads from it.
    std::vector<BYTE> copy = bytes;
    CMemFile input(copy.data(), (UINT)copy.size());
    CArchive ar(&input, CArchive::load);
    CXTPPropExchangeArchive px(ar);
    try
    {
        px.ExchangeSchema();
        exchange(&px);
    }
    catch (CArchiveException* e)
    {
        // Read before Delete, which destroys the exception object.
        const int nCause = e->m_cause;
        e->Delete();
        return nCause;
    }
    return -1;
}

std::vector<BYTE> StoreControl(CXTPControl* pSource, UINT nSchema)
{
    return StoreExchange([pSource](CXTPPropExchange* pPX) { pSource->DoPropExchange(pPX); }, nSchema);
}

int LoadControl(CXTPControl* pLoaded, const std::vector<BYTE>& bytes)
{
    return LoadExchange(bytes, [pLoaded](CXTPPropExchange* pPX) { pLoaded->DoPropExchange(pPX); });
}

void StoreAndLoad(CXTPControl* pSource, CXTPControl* pLoaded, UINT nSchema)
{
    EXPECT_EQ(LoadControl(pLoaded, StoreControl(pSource, nSchema)), -1);
}

BOOL CreateBarWindow(CXTPCommandBar& bar, const CRect& rc)
{
    return bar.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, rc, nullptr, 0);
}

void AddSolidIcon(UINT nId, COLORREF clr, CXTPImageManager* pImageManager, CSize szIcon)
{
    gditest::Canvas image(szIcon.cx, szIcon.cy);
    // A COLORREF has red in the low byte, while the canvas takes alpha, red, green, blue from the
    // top, so the channels are put together anew with full alpha.
    for (int y = 0; y < szIcon.cy; ++y)
        for (int x = 0; x < szIcon.cx; ++x)
            image.Raw(x, y) =
                0xFF000000u | (uint32_t)GetRValue(clr) << 16 | (uint32_t)GetGValue(clr) << 8 | GetBValue(clr);
    // Detach leaves the bitmap to this function, which deletes it once the icons have been taken
    // from it.
    HBITMAP hBitmap = image.Detach();
    CXTPImageManager* pImages = pImageManager ? pImageManager : XTPImageManager();
    EXPECT_TRUE(pImages->SetIconsFromBitmap(hBitmap, &nId, 1, szIcon, xtpImageNormal, TRUE));
    ::DeleteObject(hBitmap);
}

// ---- the fixture ----

VARIANT ChildId(LONG nId)
{
    VARIANT v;
    ::VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = nId;
    return v;
}

// Goes row by row, so pixel n lies at column n % width and row n / width. ExpectAsRedrawnWhole
// relies on this order.
std::vector<COLORREF> BarPixels(CXTPCommandBar* pBar)
{
    CRect rc;
    pBar->GetClientRect(&rc);
    std::vector<COLORREF> pixels;
    pixels.reserve(size_t(rc.Width()) * rc.Height());
    for (int y = 0; y < rc.Height(); ++y)
    {
        for (int x = 0; x < rc.Width(); ++x)
            pixels.push_back(vextest::ScreenPixel(pBar->m_hWnd, x, y));
    }
    return pixels;
}

// Finishes the pending painting, takes the pixels, then redraws the whole bar and compares. A
// difference means that a partial repaint left out an area that had changed.
void ExpectAsRedrawnWhole(CXTPCommandBar* pBar, const char* pszStep)
{
    SCOPED_TRACE(pszStep);
    vextest::Pump();
    const std::vector<COLORREF> shown = BarPixels(pBar);
    pBar->Redraw();
    vextest::Pump();
    const std::vector<COLORREF> whole = BarPixels(pBar);
    // std::mismatch gets no end for the second range, so the sizes must be equal before it runs.
    ASSERT_EQ(shown.size(), whole.size());
    const auto diff = std::mismatch(shown.begin(), shown.end(), whole.begin());
    if (diff.first != shown.end())
    {
        CRect rc;
        pBar->GetClientRect(&rc);
        // On a bar 300 pixels wide, n = 605 is the pixel (5, 2).
        const size_t n = size_t(diff.first - shown.begin());
        ADD_FAILURE() << "first stale pixel at (" << n % rc.Width() << ", " << n / rc.Width() << ")";
    }
}

void UseFixedTestFonts(int nHeight)
{
    // Starts from the current settings, so that only the fonts change.
    plat::SystemSettings settings = plat::GetSystemSettings();
    for (plat::FontSpec* pFont : {&settings.menuFont, &settings.iconTitleFont, &settings.statusFont,
                                  &settings.smallCaptionFont, &settings.captionFont, &settings.messageFont})
    {
        pFont->face = "Vex Fixed Test";
        pFont->height = nHeight;
        pFont->weight = FW_NORMAL;
    }
    plat::ChangeSystemSettings(settings);
}

LRESULT CTestFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    if (m_onMessage && m_onMessage(message, wParam, lParam, &lResult))
        return lResult;
    return CFrameWnd::WindowProc(message, wParam, lParam);
}

// Sees only what reaches the default handling, unlike the hook in WindowProc, which comes before
// the frame's own handlers.
LRESULT CTestFrame::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    if (m_onDefault && m_onDefault(message, wParam, lParam, &lResult))
        return lResult;
    return CFrameWnd::DefWindowProc(message, wParam, lParam);
}

// Counts all layouts, and apart from them those that notify, before the real layout runs.
void CTestFrame::RecalcLayout(BOOL bNotify)
{
    ++m_nRecalcLayouts;
    m_nNotifyingLayouts += bNotify ? 1 : 0;
    CFrameWnd::RecalcLayout(bNotify);
}

CFrameHost::CFrameHost(const CRect& rc)
{
    m_pFrame = new CTestFrame;
    if (!m_pFrame->Create(nullptr, "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, rc))
    {
        ADD_FAILURE() << "the frame";
        delete m_pFrame;
        m_pFrame = nullptr;
        return;
    }
    // AFX_IDW_PANE_FIRST is the id to which the frame's layout gives the space left by the bars.
    // The view is there before the command bars attach to the frame.
    m_pView = new CWnd;
    EXPECT_TRUE(
        m_pView->Create(nullptr, "View", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), m_pFrame, AFX_IDW_PANE_FIRST));
    m_pCommandBars = new CXTPCommandBars;
    EXPECT_TRUE(m_pCommandBars->AttachFrame(m_pFrame));
}

// The command bars go while the frame still exists. The view is a plain CWnd and has to be deleted
// here, but a CFrameWnd deletes itself when its window is destroyed.
CFrameHost::~CFrameHost()
{
    if (m_pCommandBars)
        m_pCommandBars->InternalRelease();
    if (m_pView)
    {
        m_pView->DestroyWindow();
        delete m_pView;
    }
    if (m_pFrame)
        m_pFrame->DestroyWindow();
}

void CFrameHost::Layout()
{
    if (m_pFrame)
        m_pFrame->RecalcLayout();
}

// Needs a frame that was created; unlike Layout it does not check for null.
CRect CFrameHost::RectInFrame(CWnd* pWnd) const
{
    CRect rc;
    pWnd->GetWindowRect(&rc);
    m_pFrame->ScreenToClient(&rc);
    return rc;
}

void CommandBarsTest::SetUp()
{
    tktest::ToolkitTest::SetUp();
    // Arms the start-up exit handlers again for this case (the previous case's exit ran them).
    XTPToolkitStartup();
    CTestTheme::RegisterForEveryValue();
    tktest::UseClassicScheme();
    UseFixedTestFonts();
}

void CommandBarsTest::TearDown()
{
    tktest::ToolkitTest::TearDown();
}

void FrameHostTest::SetUp()
{
    CommandBarsTest::SetUp();
    plat::Clock::UseVirtual();
    // One monitor of 1280 by 1024 whose work area ends 24 pixels above the bottom. It is set
    // before the frame is created, so the frame meets these sizes from the start.
    tktest::SetMonitors({{CRect(0, 0, 1280, 1024), CRect(0, 0, 1280, 1000)}});
    m_pHost = std::make_unique<CFrameHost>(CRect(50, 50, 690, 530));
}

// The host closes its windows before the base fixture is torn down.
void FrameHostTest::TearDown()
{
    m_pHost.reset();
    CommandBarsTest::TearDown();
}

CTimeline::~CTimeline()
{
    DestroyWindow();
}

// The steps must be sorted by nAt, which counts from this call, because Tick stops at the first
// one that is not due. Nothing runs here: the posted message starts the first tick once messages
// are dispatched, which may also be in a modal loop.
void CTimeline::Start(std::vector<Step> steps)
{
    m_steps = std::move(steps);
    m_nNext = 0;
    m_nStart = plat::Clock::NowMs();
    ASSERT_TRUE(CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, CRect(0, 0, 1, 1), nullptr, 0));
    PostMessage(WM_APP);
}

LRESULT CTimeline::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_APP || (message == WM_TIMER && wParam == 1))
    {
        Tick();
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

void CTimeline::Tick()
{
    // Set before the clock moves, so that it is due at once when the tick has moved it.
    KillTimer(1);
    SetTimer(1, kTick, nullptr);
    plat::Clock::Advance(kTick);
    // Runs all steps that are due, in order. m_nNext moves on before the action starts, so an
    // action that dispatches messages and re-enters Tick does not run twice.
    while (m_nNext < m_steps.size() && m_steps[m_nNext].nAt <= plat::Clock::NowMs() - m_nStart)
        m_steps[m_nNext++].action();
    // Without steps left the timer ends, and with it the advance of the virtual clock.
    if (m_nNext == m_steps.size())
        KillTimer(1);
}

} // namespace cbtest

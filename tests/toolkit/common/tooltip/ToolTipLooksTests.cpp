// The tips' sizes and drawing on the fixed-metric face (8 pixels a character, 16 a line): the plain
// text with title and icons, the frames, the Office 2007 and Luna looks, rich text, mark-up through
// the engine's slot, and the HTML tip that cannot be made here.
#include "tests/support/toolkit/ImageSetTestSupport.h"
#include "tests/toolkit/common/images/ImageTestSupport.h"
#include "tests/toolkit/common/tooltip/ToolTipTestSupport.h"
#include "toolkit/common/XTPMarkupSlot.h"
#include "toolkit/common/drawing/XTPColorManager.h"
#include "toolkit/common/images/XTPImageManager.h"
#include "toolkit/common/images/XTPOffice2007Images.h"
#include "toolkit/common/tooltip/XTPToolTipContextLooks.h"

#include "platform/kernel/UserModules.h"
#include "platform/win/UserTesting.h"

#include <cstdlib>
#include <memory>

using namespace tktest;

namespace
{

// Builds tip windows directly on a tooltip context, takes their size or has them draw into a
// memory DC, and compares the result with worked sums and single pixels. ToolTipLooks holds what
// the tests share: the context, two icons, one tip at a time and one tool item that carries the
// text. MakeTip replaces the current tip; a test then sends it a title, an image or colours before
// it measures or draws. System colours, the colour scheme, the Office 2007 image set and the
// mark-up entry live outside the fixture, so a test that depends on one sets it before drawing.
// ToolTipMarkup adds the restoring of the mark-up entry.
constexpr COLORREF kPaper = RGB(255, 255, 255);
constexpr COLORREF kInk = RGB(0, 0, 0);
// Differs from both ink and paper, so a probed pixel tells an icon from text and from bare
// background.
constexpr COLORREF kIconColor = RGB(255, 0, 0);

// Tests reach the drawing and measuring methods straight on the tip, without hovering or waiting,
// so a wrong pixel points at the look itself.
class ToolTipLooks : public ToolTipTest
{
protected:
    void SetUp() override
    {
        ToolTipTest::SetUp();
        m_pContext = std::make_unique<CXTPToolTipContext>();
        m_pContext->SetFont(&m_fixed);
        auto red = [](int, int) { return Argb(255, 255, 0, 0); };
        auto opaque = [](int, int) { return true; };
        // The number is the icon's id, which Icon() relies on: 1 is the 16 pixel image and 2 the
        // 32 pixel one. Both are opaque in every pixel, so even their corners can be probed.
        m_images.SetIcon(CXTPImageManagerIconHandle(MakeIcon(16, 16, red, opaque)), 1);
        m_images.SetIcon(CXTPImageManagerIconHandle(MakeIcon(32, 32, red, opaque)), 2);
    }
    void TearDown() override
    {
        // The tip was built on a raw pointer to the context, so it goes first; both go before the
        // base fixture takes down what they were set up on.
        m_pTip.reset();
        m_pContext.reset();
        ToolTipTest::TearDown();
    }
    // The returned pointer is borrowed: m_pTip owns the window, and the next MakeTip or TearDown
    // destroys it. A test that makes two tips must be done with the first before it asks for the
    // second.
    template <class T = CXTPToolTipContextToolTip>
    T* MakeTip(DWORD dwFlags = 0, int nMaxWidth = 300, CRect rcMargin = CRect())
    {
        m_pTip.reset();
        auto pTip = std::make_unique<T>(m_pContext.get());
        // EXPECT rather than ASSERT, because an ASSERT can only be used in a function that returns
        // void. TTS_NOPREFIX is added to whatever style the test asks for, so an ampersand in a
        // text counts as a character.
        EXPECT_TRUE(pTip->Create(nullptr, dwFlags | TTS_NOPREFIX));
        pTip->SendMessage(WM_SETFONT, (WPARAM)m_fixed.GetSafeHandle());
        // The limit is in pixels, and -1 means that no limit is set.
        pTip->SendMessage(TTM_SETMAXTIPWIDTH, 0, nMaxWidth);
        pTip->SendMessage(TTM_SETMARGIN, 0, (LPARAM)(LPRECT)rcMargin);
        T* pResult = pTip.get();
        m_pTip = std::move(pTip);
        return pResult;
    }
    // Sizes other than 16 select the second icon, so callers pass 16 or 32 only.
    CXTPImageManagerIcon* Icon(int nSize) { return m_images.GetImage(nSize == 16 ? 1 : 2, nSize); }
    // The tip's content drawn as its painting draws it: ink on paper in the fixed face.
    void DrawEntry(CXTPToolTipContextToolTip* pTip, const char* text, MemoryDC& dc, CRect rc)
    {
        // The text stays in m_item after the call, so a later CalcToolSize in the same test
        // measures this one unless it sets its own.
        m_item.strText = text;
        ::SetTextColor(dc.hdc(), kInk);
        ::SetBkMode(dc.hdc(), TRANSPARENT);
        // The font is selected here because the plain entry draws with what the DC holds. The old
        // one goes back before the DC is destroyed, so that m_fixed is not left selected in it.
        HGDIOBJ hOld = ::SelectObject(dc.hdc(), m_fixed.GetSafeHandle());
        pTip->DrawEntry(dc.dc(), &m_item, rc);
        ::SelectObject(dc.hdc(), hOld);
    }

    std::unique_ptr<CXTPToolTipContext> m_pContext;
    // Held as a CWnd so that one member can own a tip of whichever class MakeTip was asked for.
    std::unique_ptr<CWnd> m_pTip;
    CXTPImageManager m_images;
    CXTPToolTipContextToolTip::TOOLITEM m_item;
};

// ---- the plain text's size and drawing -------------------------------------------------------------

TEST_F(ToolTipLooks, ThePlainSizeAddsIconTitleAndMargins)
{
    struct Case
    {
        const char* what;
        const char* text;
        const char* title;
        int nIcon; // 0, 16 or 32
        int nMaxWidth;
        CRect rcMargin;
        // Written as a sum of its parts. The last 6 is 3 pixels on either side, and a margin adds
        // left plus right to the width and top plus bottom to the height: (1, 2, 3, 4) gives 4 and
        // 6.
        CSize expected;
    };
    const int cxScreen = ::GetSystemMetrics(SM_CXSCREEN);
    // Two characters short of the screen's width, so the line fits with its 6 pixels of border. On
    // a 1024 pixel screen that is 126 characters, 1008 pixels, and a tip 1014 wide.
    const std::string longLine(cxScreen / 8 - 2, 'x');
    // Without text the size is zero even with a title and an icon. With a title the wider row
    // wins: "Hi" needs 16 + 25 = 41, but its title 112 + 4 = 116. Beside a large icon the text row
    // is as high as the icon, 32 rather than 16. Wrapping at 100 keeps "aaaa bbbb" (72) together,
    // as the third word would make 112. A limit of 81 less 4 of margins and 6 of border leaves 71,
    // one pixel too few for those 72, so they take two lines.
    const Case cases[] = {
        {"text only", "Hello", "", 0, 300, CRect(), CSize(40 + 6, 16 + 6)},
        {"no text", "", "Title", 16, 300, CRect(), CSize(0, 0)},
        {"margins", "Hello", "", 0, 300, CRect(1, 2, 3, 4), CSize(40 + 4 + 6, 16 + 6 + 6)},
        {"small icon", "Hello", "", 16, 300, CRect(), CSize(40 + 16 + 3 + 6, 16 + 6)},
        {"large icon", "Hello", "", 32, 300, CRect(), CSize(40 + 32 + 5 + 6, 32 + 6)},
        {"title", "Hello", "Title", 0, 300, CRect(), CSize(40 + 25 + 6, 16 + 16 + 20 + 6)},
        {"long title", "Hi", "A longer title", 0, 300, CRect(), CSize(112 + 4 + 6, 16 + 16 + 20 + 6)},
        {"small icon and long title", "Hi", "A longer title", 16, 300, CRect(),
         CSize(112 + 4 + 16 + 1 + 6, 16 + 16 + 20 + 6)},
        {"large icon and title", "Hello", "T", 32, 300, CRect(), CSize(40 + 32 + 5 + 25 + 6, 32 + 16 + 20 + 6)},
        {"wrapped at the limit", "aaaa bbbb cccc", "", 0, 100, CRect(), CSize(72 + 6, 32 + 6)},
        {"a word wider than the limit", "abcdefghijklmnop", "", 0, 100, CRect(), CSize(128 + 6, 16 + 6)},
        {"margins narrow the limit", "aaaa bbbb", "", 0, 81, CRect(2, 0, 2, 0), CSize(32 + 4 + 6, 32 + 6)},
        {"no maximum: the screen", longLine.c_str(), "", 0, -1, CRect(), CSize((int)longLine.size() * 8 + 6, 22)},
    };
    for (const Case& c : cases)
    {
        // A fresh tip for each case, so that no title, image or margin is carried over from the
        // one before.
        auto* pTip = MakeTip(0, c.nMaxWidth, c.rcMargin);
        pTip->SendMessage(TTM_SETTITLE, 0, (LPARAM)c.title);
        pTip->SendMessage(XTP_TTM_SETIMAGE, 0, (LPARAM)(c.nIcon ? Icon(c.nIcon) : nullptr));
        m_item.strText = c.text;
        EXPECT_EQ(pTip->CalcToolSize(&m_item), c.expected) << c.what;
    }
}

// Whether the fixed face's block of a character starts at (x, y): ink in its first column from row
// 1, none in the row above.
bool CharacterAt(MemoryDC& dc, int x, int y)
{
    // The ink at x + 6 shows the block's width, and the clear pixels above and to the left pin its
    // corner: a block one pixel off in either direction fails. x must be at least 1, as the pixel
    // to the left is read.
    return dc.Pixel(x, y + 1) == kInk && dc.Pixel(x + 6, y + 1) == kInk && dc.Pixel(x, y) != kInk &&
           dc.Pixel(x - 1, y + 1) != kInk;
}

// Positions that match the sizes above: content starts 3 pixels in, so a small icon pushes the
// text to 3 + 16 + 3 = 22.
TEST_F(ToolTipLooks, ThePlainEntryPlacesTextTitleAndIcons)
{
    struct Case
    {
        const char* what;
        const char* title;
        int nIcon;
        CRect rcMargin;
        CPoint ptText, ptTitle, ptIcon; // (-1, -1): none
    };
    const CPoint none(-1, -1);
    // A title moves the text down to 3 + 16 + 12 = 31 and in by 10 to 13. The small icon then
    // stands beside the title, which moves to 22, while the text keeps its place. The large icon
    // stands beside the text instead, at (13, 31), and pushes it on by 32 + 5 = 37 to 50; the
    // title stays at (5, 5).
    const Case cases[] = {
        {"text", "", 0, CRect(), CPoint(3, 3), none, none},
        {"margins", "", 0, CRect(5, 6, 0, 0), CPoint(8, 9), none, none},
        {"small icon", "", 16, CRect(), CPoint(3 + 16 + 3, 3), none, CPoint(3, 3)},
        {"title", "T", 0, CRect(), CPoint(3 + 10, 3 + 16 + 12), CPoint(5, 5), none},
        {"small icon and title", "T", 16, CRect(), CPoint(13, 31), CPoint(3 + 17 + 2, 5), CPoint(3, 3)},
        {"large icon and title", "T", 32, CRect(), CPoint(13 + 37, 31), CPoint(5, 5), CPoint(13, 31)},
    };
    for (const Case& c : cases)
    {
        auto* pTip = MakeTip(0, 300, c.rcMargin);
        pTip->SendMessage(TTM_SETTITLE, 0, (LPARAM)c.title);
        pTip->SendMessage(XTP_TTM_SETIMAGE, 0, (LPARAM)(c.nIcon ? Icon(c.nIcon) : nullptr));
        MemoryDC dc(200, 100, kPaper);
        DrawEntry(pTip, "A", dc, CRect(0, 0, 200, 100));
        EXPECT_TRUE(CharacterAt(dc, c.ptText.x, c.ptText.y)) << c.what;
        if (c.ptTitle != none)
        {
            EXPECT_TRUE(CharacterAt(dc, c.ptTitle.x, c.ptTitle.y)) << c.what << ": title";
        }
        if (c.ptIcon != none)
        {
            EXPECT_EQ(dc.Pixel(c.ptIcon.x, c.ptIcon.y), kIconColor) << c.what << ": icon";
            // The far corner proves that the icon is drawn at its full size, and the pixel to its
            // left that it does not start early.
            EXPECT_EQ(dc.Pixel(c.ptIcon.x + c.nIcon - 1, c.ptIcon.y + c.nIcon - 1), kIconColor) << c.what;
            EXPECT_NE(dc.Pixel(c.ptIcon.x - 1, c.ptIcon.y), kIconColor) << c.what;
        }
    }
}

// ---- backgrounds -----------------------------------------------------------------------------------

TEST_F(ToolTipLooks, PlainAndOfficeFrames)
{
    // Set to known values so that the expected pixels do not depend on the system's own colours.
    SetSysColors({{COLOR_INFOBK, RGB(255, 255, 225)}, {COLOR_BTNFACE, RGB(200, 200, 200)}});
    MemoryDC dc(50, 30);
    auto* pPlain = MakeTip();
    pPlain->DrawBackground(dc.dc(), nullptr, CRect(0, 0, 50, 30));
    // The four corners and points on the top and left edges: the frame is one pixel of black, and
    // the fill begins at (1, 1) and ends at (48, 28).
    for (const POINT& pt : {POINT{0, 0}, POINT{49, 0}, POINT{0, 29}, POINT{49, 29}, POINT{25, 0}, POINT{0, 15}})
        EXPECT_EQ(dc.Pixel(pt.x, pt.y), kInk) << pt.x << "," << pt.y;
    EXPECT_EQ(dc.Pixel(1, 1), RGB(255, 255, 225));
    EXPECT_EQ(dc.Pixel(48, 28), RGB(255, 255, 225));

    // This destroys the plain tip. The same DC is used again, as the new background covers the
    // whole rectangle.
    auto* pOffice = MakeTip(XTP_TTS_OFFICEFRAME | XTP_TTS_NOSHADOW);
    pOffice->SendMessage(TTM_SETTIPBKCOLOR, RGB(10, 20, 30));
    pOffice->DrawBackground(dc.dc(), nullptr, CRect(0, 0, 50, 30));
    // The light edge runs along the top and left but stops one pixel short. The ends at (49, 0)
    // and (0, 29) belong to the dark edge on the right and bottom, which the next loop checks.
    for (const POINT& pt : {POINT{0, 0}, POINT{48, 0}, POINT{0, 28}})
        EXPECT_EQ(dc.Pixel(pt.x, pt.y), RGB(200, 200, 200)) << pt.x << "," << pt.y;
    for (const POINT& pt : {POINT{49, 0}, POINT{49, 29}, POINT{0, 29}, POINT{25, 29}})
        EXPECT_EQ(dc.Pixel(pt.x, pt.y), kInk) << pt.x << "," << pt.y;
    // The fill is the colour sent to the tip, not the system's COLOR_INFOBK.
    EXPECT_EQ(dc.Pixel(25, 15), RGB(10, 20, 30));
}

TEST_F(ToolTipLooks, TheOffice2007LookWithoutAnImageSetUsesItsDefaultColours)
{
    // The module registered here has no resources. Either answer from SetHandle will do, as long
    // as the image set ends up not valid, which the next line requires before the default colours
    // can be tested.
    ASSERT_TRUE(XTPOffice2007Images()->SetHandle(RegisterResourceModule("tooltip_no_set", {})) ||
                !XTPOffice2007Images()->IsValid());
    ASSERT_FALSE(XTPOffice2007Images()->IsValid());
    MemoryDC dc(50, 40);
    auto* pTip = MakeTip(XTP_TTS_OFFICE2007FRAME);
    pTip->DrawBackground(dc.dc(), nullptr, CRect(0, 0, 50, 40));
    EXPECT_EQ(dc.Pixel(0, 0), RGB(118, 118, 118));
    EXPECT_EQ(dc.Pixel(49, 39), RGB(118, 118, 118));
    // Row 0 and row 39 are frame, so the gradient is read one row inside at each end. There it
    // need not be exactly the end colour, hence the tolerances.
    const COLORREF top = dc.Pixel(25, 1), bottom = dc.Pixel(25, 38);
    EXPECT_GE(GetRValue(top), 250) << "white at the top";
    EXPECT_GE(GetBValue(top), 250);
    EXPECT_NEAR(GetRValue(bottom), 201, 8) << "RGB(201, 217, 239) at the bottom";
    EXPECT_NEAR(GetGValue(bottom), 217, 8);
    EXPECT_NEAR(GetBValue(bottom), 239, 8);
    EXPECT_EQ(pTip->GetTextColor(), RGB(76, 76, 76));
}

// The coded set's colour of a key of the "Window" section.
COLORREF WindowKeyColor(const char* key)
{
    // The index into ColorKeys is also the argument of CodedKeyColor, so the position has to be
    // kept and not just the key. An unknown key fails the test but still returns, with black.
    const auto& keys = imageset::ColorKeys();
    for (size_t i = 0; i < keys.size(); ++i)
    {
        if (keys[i].section == "Window" && keys[i].key == key)
            return ColorOf(imageset::CodedKeyColor(int(i)));
    }
    ADD_FAILURE() << "no key " << key;
    return 0;
}

// The coded set's INI text alone, without any image.
HMODULE CodedTextWithoutImages()
{
    const HMODULE hCoded = CodedSetModule();
    HRSRC hIni = ::FindResource(hCoded, imageset::kIniResource, "TEXTFILE");
    const BYTE* pText = hIni ? static_cast<const BYTE*>(::LockResource(::LoadResource(hCoded, hIni))) : nullptr;
    if (!pText)
        return NULL;
    // The text is copied out and registered in a new module under the same type and name, so a
    // lookup that works on the coded set finds it here too, while a lookup for an image finds
    // nothing.
    const Bytes text(pText, pText + ::SizeofResource(hCoded, hIni));
    return RegisterResourceModule("tooltip_coded_text", {TestResource{"TEXTFILE", 0, text, imageset::kIniResource}});
}

// Covers both ways of drawing the frame in one test: first with the set's frame image, then with a
// set that has the colours but no images.
TEST_F(ToolTipLooks, TheOffice2007LookTakesTheImageSetsColoursAndFrame)
{
    const COLORREF light = WindowKeyColor("TooltipLight"), dark = WindowKeyColor("TooltipDark");
    const COLORREF border = WindowKeyColor("TooltipBorder");
    // Four steps a channel, because a gradient row close to an end has not quite reached that
    // end's colour.
    auto near = [](COLORREF a, COLORREF b)
    {
        return std::abs(GetRValue(a) - GetRValue(b)) <= 4 && std::abs(GetGValue(a) - GetGValue(b)) <= 4 &&
               std::abs(GetBValue(a) - GetBValue(b)) <= 4;
    };
    const int cx = 50, cy = 40;

    // With "TOOLTIPFRAME": its pieces over the gradient with margins 3, its magenta corners keyed out.
    ASSERT_TRUE(XTPOffice2007Images()->SetHandle(CodedSetModule()));
    {
        MemoryDC dc(cx, cy);
        MakeTip(XTP_TTS_OFFICE2007FRAME)->DrawBackground(dc.dc(), nullptr, CRect(0, 0, cx, cy));
        // Exact, since the gradient starts at row 0 when no line is drawn around it. The bottom
        // corners are only compared within the tolerance.
        EXPECT_EQ(dc.Pixel(0, 0), light) << "the gradient's top through the keyed corner";
        EXPECT_TRUE(near(dc.Pixel(0, cy - 1), dark)) << "and its bottom";
        EXPECT_TRUE(near(dc.Pixel(cx - 1, cy - 1), dark));
        using imageset::Piece;
        // The probes sit on both sides of the 3 pixel margins: (2, 2) is the last pixel of the top
        // left piece and (3, 0) the first of the top one, which ends at 46 before the top right
        // begins at 47. The outermost corners are left out because the gradient shows through
        // them, so the corner pieces are probed one pixel along.
        const struct
        {
            POINT pt;
            Piece piece;
        } probes[] = {
            {{1, 0}, Piece::TopLeft},
            {{2, 2}, Piece::TopLeft},
            {{3, 0}, Piece::Top},
            {{cx - 4, 2}, Piece::Top},
            {{cx - 3, 0}, Piece::TopRight},
            {{0, 3}, Piece::Left},
            {{cx - 1, cy / 2}, Piece::Right},
            {{cx / 2, cy / 2}, Piece::Centre},
            {{cx / 2, cy - 1}, Piece::Bottom},
            {{1, cy - 1}, Piece::BottomLeft},
            {{cx - 2, cy - 1}, Piece::BottomRight},
        };
        for (const auto& probe : probes)
            EXPECT_EQ(dc.Pixel(probe.pt.x, probe.pt.y), CodedPiece("TOOLTIPFRAME", 0, probe.piece))
                << probe.pt.x << "," << probe.pt.y;
    }

    // Without it: the gradient framed in "TooltipBorder".
    ASSERT_TRUE(XTPOffice2007Images()->SetHandle(CodedTextWithoutImages()));
    // Makes sure that the image from the first half is no longer found; otherwise the rest would
    // test the image's frame again.
    ASSERT_EQ(XTPOffice2007Images()->LoadImage("TOOLTIPFRAME"), nullptr);
    {
        MemoryDC dc(cx, cy);
        MakeTip(XTP_TTS_OFFICE2007FRAME)->DrawBackground(dc.dc(), nullptr, CRect(0, 0, cx, cy));
        for (const POINT& pt : {POINT{0, 0}, POINT{cx - 1, 0}, POINT{0, cy - 1}, POINT{cx - 1, cy - 1},
                                POINT{cx / 2, 0}, POINT{0, cy / 2}, POINT{cx / 2, cy - 1}})
            EXPECT_EQ(dc.Pixel(pt.x, pt.y), border) << pt.x << "," << pt.y;
        // The border takes the outer row here, so light and dark are looked for in rows 1 and 38.
        EXPECT_TRUE(near(dc.Pixel(cx / 2, 1), light));
        EXPECT_TRUE(near(dc.Pixel(cx / 2, cy - 2), dark));
        EXPECT_TRUE(near(dc.Pixel(cx / 2, cy / 2),
                         RGB((GetRValue(light) + GetRValue(dark)) / 2, (GetGValue(light) + GetGValue(dark)) / 2,
                             (GetBValue(light) + GetBValue(dark)) / 2)))
            << "half way down, half way between";
    }
}

// With an unknown scheme the tip runs from COLOR_INFOBK to white in a black frame. The named
// schemes share one gradient and differ only in the frame, where Royale and Aero have the same
// colour as Blue.
TEST_F(ToolTipLooks, LunaFollowsTheColourScheme)
{
    // Pure blue is far from the schemes' orange, so the unknown case cannot pass by drawing their
    // gradient.
    SetSysColors({{COLOR_INFOBK, RGB(0, 0, 255)}});
    struct Case
    {
        XTPSystemTheme theme;
        COLORREF frame, top;
    };
    const Case cases[] = {
        {xtpSystemThemeUnknown, RGB(0, 0, 0), RGB(0, 0, 255)},
        {xtpSystemThemeBlue, RGB(0, 0, 128), RGB(255, 212, 151)},
        {xtpSystemThemeOlive, RGB(63, 93, 56), RGB(255, 212, 151)},
        {xtpSystemThemeSilver, RGB(75, 75, 111), RGB(255, 212, 151)},
        {xtpSystemThemeRoyale, RGB(0, 0, 128), RGB(255, 212, 151)},
        {xtpSystemThemeAero, RGB(0, 0, 128), RGB(255, 212, 151)},
    };
    for (const Case& c : cases)
    {
        XTPColorManager()->SetCurrentSystemTheme(c.theme);
        ASSERT_EQ(XTPColorManager()->GetCurrentSystemTheme(), c.theme);
        auto* pTip = MakeTip<CXTPToolTipContext::CLunaToolTip>();
        // The height keeps the gradient's steps small: 0 to 255 over 100 rows is about 2.6 a row,
        // so the row next to the frame is within the tolerance of 3.
        MemoryDC dc(50, 100);
        pTip->DrawBackground(dc.dc(), nullptr, CRect(0, 0, 50, 100));
        EXPECT_EQ(dc.Pixel(0, 0), c.frame) << c.theme;
        EXPECT_EQ(dc.Pixel(49, 99), c.frame) << c.theme;
        const COLORREF top = dc.Pixel(25, 1);
        EXPECT_NEAR(GetRValue(top), GetRValue(c.top), 3) << c.theme;
        EXPECT_NEAR(GetGValue(top), GetGValue(c.top), 3) << c.theme;
        EXPECT_NEAR(GetBValue(top), GetBValue(c.top), 3) << c.theme;
        const COLORREF bottom = dc.Pixel(25, 98);
        // Red is 255 in both of these colours, so green and blue are the channels that tell them
        // apart.
        const COLORREF expectedBottom = c.theme == xtpSystemThemeUnknown ? kPaper : RGB(255, 242, 200);
        EXPECT_NEAR(GetGValue(bottom), GetGValue(expectedBottom), 3) << c.theme;
        EXPECT_NEAR(GetBValue(bottom), GetBValue(expectedBottom), 3) << c.theme;
    }
    // The colour manager outlives the fixture, so the scheme is put back for the tests that
    // follow.
    XTPColorManager()->SetCurrentSystemTheme(xtpSystemThemeDefault);
}

// ---- rich text -------------------------------------------------------------------------------------

TEST_F(ToolTipLooks, RichTextIsMeasuredAndDrawnInTheTipsFont)
{
    // Only the four letters count, not the mark-up: 4 * 8 = 32, plus 2 of margins and 6 of border,
    // is 40. The bold pair is as wide as the plain one.
    auto* pTip = MakeTip<CXTPToolTipContext::CRichEditToolTip>(0, 300, CRect(1, 1, 1, 1));
    m_item.strText = "{\\rtf1 ab{\\b cd}}";
    EXPECT_EQ(pTip->CalcToolSize(&m_item), CSize(32 + 2 + 6, 16 + 2 + 6));
    const CHARFORMATW cf = pTip->GetRichRender().GetDefaultCharFormat();
    EXPECT_STREQ(cf.szFaceName, L"Vex Fixed Test");
    // 16 pixels at 96 to the inch are 16 * 1440 / 96 = 240 twips, or 12 points.
    EXPECT_EQ(cf.yHeight, ::MulDiv(16, 1440, 96)) << "the font's height in twips";

    MemoryDC dc(100, 40, kPaper);
    // The rectangle is exactly the measured size, 40 by 24. No font is selected into the DC,
    // unlike in the fixture's DrawEntry, so the face seen has to come from the tip itself.
    pTip->DrawEntry(dc.dc(), &m_item, CRect(0, 0, 40, 24));
    // The first letter is at 3 + 1 of margin = 4, and the others at 12, 20 and 28.
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(CharacterAt(dc, 4 + i * 8, 4)) << "character " << i;
}

// The content measures nothing, but margins and border remain: 1 + 3 + 6 = 10 wide and 2 + 4 + 6 =
// 12 high. A plain tip with no text gives zero instead.
TEST_F(ToolTipLooks, WithoutTheRichEditModuleTheTipIsEmptyButShown)
{
    // Switched off before the tip is made, and on again at the end, as the setting is not part of
    // the fixture.
    plat::SetModuleEnabled("RICHED20.dll", false);
    auto* pTip = MakeTip<CXTPToolTipContext::CRichEditToolTip>(0, 300, CRect(1, 2, 3, 4));
    m_item.strText = "{\\rtf1 text}";
    EXPECT_EQ(pTip->CalcToolSize(&m_item), CSize(6 + 4, 6 + 6));
    plat::SetModuleEnabled("RICHED20.dll", true);
}

// ---- mark-up ---------------------------------------------------------------------------------------

// An entry that records its calls; its context and element are tokens.
class CRecordingMarkup : public CXTPMarkupEntryApi
{
public:
    // Notes whether an owner window was passed; the expected list below has the bare "create", so
    // none is.
    CXTPMarkupContext* CreateContext(HWND hOwner) override
    {
        m_calls.push_back(hOwner ? "create(owner)" : "create");
        return Context();
    }
    // The caller's pointer is cleared through the reference. A release of anything but the token
    // is recorded under another name and so spoils the expected list.
    void ReleaseContext(CXTPMarkupContext*& pContext) override
    {
        m_calls.push_back(pContext == Context() ? "release context" : "release null context");
        pContext = nullptr;
    }
    // A null element leaves no trace, so a caller may release one it never had without changing
    // the list.
    void ReleaseElement(CXTPMarkupUIElement*& pElement) override
    {
        if (!pElement)
            return;
        m_calls.push_back("release element");
        pElement = nullptr;
    }
    CXTPMarkupUIElement* ParseText(CXTPMarkupContext* pContext, LPCSTR lpszText) override
    {
        // Text parsed in a context other than the one handed out gets " elsewhere" added, which no
        // expected entry has.
        m_calls.push_back(std::string("parse ") + lpszText + (pContext == Context() ? "" : " elsewhere"));
        return m_bParses ? Element() : nullptr;
    }
    void SetDefaultFont(CXTPMarkupContext*, HFONT hFont, COLORREF clrText) override
    {
        m_hFont = hFont;
        m_clrText = clrText;
        m_calls.push_back("font");
    }
    SIZE MeasureElement(CXTPMarkupUIElement*, int cx, int cy) override
    {
        // The limits are recorded but not applied: the answer is 50 by 20 for each element, which
        // keeps the expected sizes fixed.
        m_calls.push_back("measure " + std::to_string(cx) + " " + std::to_string(cy));
        return SIZE{50, 20};
    }
    void RenderElement(CXTPMarkupUIElement*, HDC, LPCRECT lpRect) override
    {
        m_calls.push_back("render");
        m_rcRender = *lpRect;
    }

    // These addresses are only compared and passed back, never dereferenced; there is no object
    // behind them.
    static CXTPMarkupContext* Context() { return reinterpret_cast<CXTPMarkupContext*>(0x1000); }
    static CXTPMarkupUIElement* Element() { return reinterpret_cast<CXTPMarkupUIElement*>(0x2000); }

    std::vector<std::string> m_calls;
    // Set to false, it makes ParseText return null, the case in which the tip must fall back to
    // plain text.
    bool m_bParses = true;
    HFONT m_hFont = NULL;
    COLORREF m_clrText = 0;
    CRect m_rcRender;
};

class ToolTipMarkup : public ToolTipLooks
{
protected:
    void TearDown() override
    {
        // The tip is destroyed before the entry is switched back, so the entry does not change
        // under a tip that is still alive.
        ToolTipLooks::TearDown();
        XTPSetMarkupEntryApi(m_pPrevious);
    }
    // Read while the fixture is constructed, before a test body can install its own entry.
    CXTPMarkupEntryApi* m_pPrevious = XTPMarkupEntryApi();
};

// The order of the recorded calls matters as much as the sizes: it shows when elements are parsed,
// reused and released.
TEST_F(ToolTipMarkup, AMarkupTipGoesThroughTheInstalledEntry)
{
    CRecordingMarkup markup;
    XTPSetMarkupEntryApi(&markup);
    {
        auto* pTip = MakeTip<CXTPToolTipContext::CMarkupToolTip>(0, 200, CRect(1, 2, 3, 4));
        pTip->SendMessage(TTM_SETTIPTEXTCOLOR, RGB(9, 8, 7));
        m_item.strText = "<Bold>x</Bold>";
        // The element's 50 by 20 plus margins of 4 and 6 and the border of 6 each way: 60 by 32.
        EXPECT_EQ(pTip->CalcToolSize(&m_item), CSize(50 + 4 + 6, 20 + 6 + 6));
        EXPECT_EQ(markup.m_hFont, (HFONT)m_fixed.GetSafeHandle());
        EXPECT_EQ(markup.m_clrText, RGB(9, 8, 7));
        m_item.strText = "<Bold>y</Bold>";
        // A changed text must release the first element and parse again. The drawing that follows
        // reuses the new element, so the list has "render" straight after the second measure.
        pTip->CalcToolSize(&m_item);
        MemoryDC dc(100, 50);
        pTip->DrawEntry(dc.dc(), &m_item, CRect(0, 0, 60, 32));
        // 3 of border plus the margins taken off each side of 60 by 32: left 1 + 3 = 4, top 2 + 3
        // = 5, right 60 - 3 - 3 = 54, bottom 32 - 4 - 3 = 25. What is left is the measured 50 by
        // 20.
        EXPECT_EQ(markup.m_rcRender, CRect(4, 5, 54, 25)) << "the content rectangle";
        // Destroying the tip releases its last element and then the context. That has to happen
        // before the list is compared and while the local entry still exists.
        m_pTip.reset();
    }
    // The maximum width of 200 less margins and border leaves 190. The height is the largest int,
    // so it is left open.
    const std::string measure = "measure " + std::to_string(200 - 4 - 6) + " 2147483647";
    const std::vector<std::string> expected = {
        "create", "font",   "parse <Bold>x</Bold>", measure,          "release element", "font", "parse <Bold>y</Bold>",
        measure,  "render", "release element",      "release context"};
    EXPECT_EQ(markup.m_calls, expected);
}

// Both ways to have no element, a failed parse and no entry at all, must give the same size and
// pixels as the plain tip.
TEST_F(ToolTipMarkup, ATextThatDoesNotParseOrNoEngineShowsPlainText)
{
    CRecordingMarkup markup;
    markup.m_bParses = false;
    m_item.strText = "Plain";
    // Measured on a plain tip and checked against the sum first, so the comparison in the loop
    // rests on a known value. The next MakeTip destroys this tip.
    const CSize plain = MakeTip()->CalcToolSize(&m_item);
    ASSERT_EQ(plain, CSize(40 + 6, 16 + 6));

    for (CXTPMarkupEntryApi* pEntry : {(CXTPMarkupEntryApi*)&markup, (CXTPMarkupEntryApi*)nullptr})
    {
        XTPSetMarkupEntryApi(pEntry);
        auto* pTip = MakeTip<CXTPToolTipContext::CMarkupToolTip>();
        EXPECT_EQ(pTip->CalcToolSize(&m_item), plain) << (pEntry ? "no parse" : "no engine");
        MemoryDC dc(100, 40, kPaper);
        DrawEntry(pTip, "Plain", dc, CRect(0, 0, 46, 22));
        for (int i = 0; i < 5; ++i)
            EXPECT_TRUE(CharacterAt(dc, 3 + i * 8, 3)) << (pEntry ? "no parse" : "no engine") << " character " << i;
    }
    // A failed parse must not lead to a render call, even though the text was drawn.
    EXPECT_EQ(std::count(markup.m_calls.begin(), markup.m_calls.end(), "render"), 0);
}

// ---- HTML ------------------------------------------------------------------------------------------

TEST_F(ToolTipLooks, TheHtmlTipShowsNothingWithoutABrowser)
{
    auto* pTip = MakeTip<CXTPToolTipContext::CHTMLToolTip>();
    m_item.strText = "<b>bold</b>";
    // Zero in both directions, without the border that the empty rich text tip keeps.
    EXPECT_EQ(pTip->CalcToolSize(&m_item), CSize(0, 0));
    EXPECT_EQ(pTip->GetDlgItem(CXTPToolTipContext::CHTMLToolTip::kBrowserId), nullptr);

    // Through the context and the mouse: no tip and no crash.
    m_pContext->SetStyle(xtpToolTipHTML);
    // The owner's corner is at (100, 100), so the mouse at (110, 110) is 10 pixels inside the
    // tool's 100 by 20 rectangle.
    COwnerWnd owner(m_pContext.get(), CRect(100, 100, 400, 200));
    owner.m_tools = {{CRect(0, 0, 100, 20), 1, "<b>bold</b>"}};
    ::SetForegroundWindow(owner.GetSafeHwnd());
    plat::input::MoveMouse(110, 110);
    plat::PumpMessages();
    // Gives the hover time to run out; checked too early, the tip would be hidden for the wrong
    // reason.
    plat::RunFor(1000);
    // The hover did make a tip window, so its being hidden comes from the empty size and not from
    // a tip that was never asked for. ASSERT, because the next line uses the pointer.
    ASSERT_NE(m_pContext->GetToolTip(), nullptr);
    EXPECT_FALSE(m_pContext->GetToolTip()->IsWindowVisible());
}

} // namespace

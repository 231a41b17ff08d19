// Controls and buttons: the content rule, the sizes of buttons, check boxes and radio buttons, the
// IsChecked converter and the toggle cycle with its events, clicks made of presses and releases over
// the element, radio exclusion under one parent, and the drawing, classic and themed, on pixels.
#include "tests/toolkit/markup/MarkupCanvas.h"
#include "tests/toolkit/markup/MarkupElementTestSupport.h"

#include "tests/support/toolkit/FakeUxTheme.h"
#include "toolkit/common/drawing/XTPDrawHelpers.h"
#include "toolkit/markup/controls/XTPMarkupButton.h"
#include "toolkit/markup/controls/XTPMarkupCheckBox.h"
#include "toolkit/markup/controls/XTPMarkupRadioButton.h"
#include "toolkit/markup/core/XTPMarkupRoutedEvent.h"
#include "toolkit/markup/drawing/XTPMarkupBrush.h"
#include "toolkit/markup/panels/XTPMarkupBorder.h"
#include "toolkit/markup/panels/XTPMarkupPanel.h"
#include "toolkit/markup/text/XTPMarkupInline.h"
#include "toolkit/markup/text/XTPMarkupTextBlock.h"
#include "toolkit/markup/text/XTPMarkupTextElement.h"
#include "toolkit/markup/values/XTPMarkupBool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace mktest;

namespace
{

// The fixture for all the button cases. Build parses markup into a tree and keeps its root, Mouse
// and Click feed window messages to the context as an owner window would, and Listen writes down
// routed events as text that a case can compare in one go. Trees made with Create instead of Build
// are not known to the fixture and must be released by the case itself.
class MarkupButtons : public MarkupElementTest
{
protected:
    // The order matters. The mouse leaves while the trees and the context still exist, then the
    // trees go, then the fake theme, and the base class cleans up last because Mouse needs its
    // context.
    void TearDown() override
    {
        // The element under the mouse holds a reference until the mouse leaves, as in a host.
        for (CXTPMarkupUIElement* pRoot : m_arrRoots)
            Mouse(pRoot, WM_MOUSELEAVE, 0, 0);
        // A loop of its own, so that each tree is still alive while the leave messages of the loop
        // above are being handled.
        for (CXTPMarkupUIElement* pRoot : m_arrRoots)
            pRoot->Release();
        // Runs after every case, including those that never installed the fake.
        fake_uxtheme::Uninstall();
        MarkupElementTest::TearDown();
    }

    // The tree of the text, released with the test; null with the message in m_strError.
    template <class T = CXTPMarkupUIElement>
    T* Build(const char* lpszMarkup)
    {
        // The message is copied straight after the parse, before another parse can replace it.
        CXTPMarkupUIElement* pRoot = m_pContext->Parse(lpszMarkup);
        m_strError = m_pContext->GetLastParseError();
        if (pRoot)
            m_arrRoots.push_back(pRoot);
        // The root is already stored when the cast is tried. If the markup gives another class
        // than T, the caller gets null but the tree is still released at the end. Null therefore
        // means either a parse error, with its text in m_strError, or a wrong class.
        return pRoot ? MarkupDynamicCast<T>(pRoot) : nullptr;
    }
    // For markup that must be refused. If it parses after all, the expectation fails and names the
    // markup, and the tree is still released with the test.
    std::string ErrorOf(const char* lpszMarkup)
    {
        EXPECT_EQ(Build(lpszMarkup), nullptr) << lpszMarkup;
        return m_strError;
    }

    // The owner window's mouse messages for the tree, at client points.
    void Mouse(CXTPMarkupUIElement* pRoot, UINT message, int x, int y, WPARAM wParam = 0)
    {
        LRESULT lResult = 0;
        // The point is packed as Windows packs it into a mouse message, x in the low word and y in
        // the high word. The context is called directly, so the real cursor plays no part.
        m_pContext->OnWndMsg(pRoot, message, wParam, MAKELPARAM(x, y), &lResult);
    }
    // The move comes first so that the element under the point is known when the button goes down.
    // The release carries no MK_LBUTTON, because in a real message the flags give the buttons
    // still held.
    void Click(CXTPMarkupUIElement* pRoot, int x, int y)
    {
        Mouse(pRoot, WM_MOUSEMOVE, x, y);
        Mouse(pRoot, WM_LBUTTONDOWN, x, y, MK_LBUTTON);
        Mouse(pRoot, WM_LBUTTONUP, x, y);
    }
    // Names of the routed events raised, in order, with IsChecked as each handler saw it.
    void Listen(CXTPMarkupRoutedEvent* pEvent, const char* lpszName)
    {
        // The lambda keeps the name as a bare pointer, so the text must outlive the handler. The
        // callers pass string literals, which do.
        CFunctionDelegate* pDelegate = new CFunctionDelegate(
            [this, lpszName](CXTPMarkupObject* pSender, CXTPMarkupRoutedEventArgs*)
            {
                std::string str = lpszName;
                // A toggle adds its state to the name, so a check box reports "Click 1" where a
                // plain button reports "Click". The number is read during the event, which shows
                // whether the change was made before or after it.
                if (CXTPMarkupToggleButton* pToggle = MarkupDynamicCast<CXTPMarkupToggleButton>(pSender))
                    str += " " + std::to_string(pToggle->GetChecked());
                m_arrEvents.push_back(str);
            });
        m_pContext->AddHandler(pEvent, pDelegate);
        // Gives up the test's own reference. The delegate is still called by later events, so the
        // context's handler list is what keeps it alive.
        pDelegate->Release();
    }

    // One reference for each parsed tree, given back in TearDown.
    std::vector<CXTPMarkupUIElement*> m_arrRoots;
    // Belongs to the latest Build, so it must be read before the next one.
    std::string m_strError;
    // Grows for the whole case unless the case clears it between two parts.
    std::vector<std::string> m_arrEvents;
};

// Writes the runs of a text block as quoted text, so that a check shows both their number and
// where each begins and ends. Runs "a" and "b" would read Run "a"Run "b". Other content gives a
// fixed phrase instead of a crash.
std::string RunsOf(CXTPMarkupUIElement* pContent)
{
    CXTPMarkupTextBlock* pText = MarkupDynamicCast<CXTPMarkupTextBlock>(pContent);
    if (!pText)
        return "not a text block";
    std::string str;
    for (int i = 0; i < pText->GetInlines()->GetCount(); ++i)
    {
        // An inline that isn't a run comes out of the cast as null and is written as a question
        // mark, which keeps it visible in the result.
        CXTPMarkupRun* pRun = MarkupDynamicCast<CXTPMarkupRun>(pText->GetInlines()->GetItem(i));
        str += "Run \"";
        // Each wide character is cut down to one char, which is enough for the plain ASCII text of
        // these cases.
        for (LPCWSTR p = pRun ? pRun->GetText() : L"?"; *p; ++p)
            str += (char)*p;
        str += "\"";
    }
    return str;
}

} // namespace

TEST_F(MarkupButtons, TextContentBecomesATextBlockAndSizesFollowPaddingEdgeAndMarkColumn)
{
    CXTPMarkupButton* pButton = Build<CXTPMarkupButton>("<Button>OK</Button>");
    ASSERT_NE(pButton, nullptr) << m_strError;
    EXPECT_EQ(RunsOf(pButton->GetContent()), "Run \"OK\"");
    // The content is the single visual child, and an index past it gives null instead of an error.
    EXPECT_EQ(pButton->GetVisualChildrenCount(), 1);
    EXPECT_EQ(pButton->GetVisualChild(0), pButton->GetContent());
    EXPECT_EQ(pButton->GetVisualChild(1), nullptr);
    EXPECT_TRUE(pButton->HasContentObject());

    // A button adds an edge of 4 on each side: "OK" measures 16 by 16 and gives 24 by 24, and a
    // padding of 3 adds 6 more each way. Check boxes and radio buttons add a column of 16 for the
    // mark instead, so "Yes", 24 wide, gives 40. Without content a check box has no height of its
    // own, while a radio button keeps the 13 of its mark.
    const struct
    {
        const char* lpszMarkup;
        CSize szDesired;
    } cases[] = {
        {"<Button>OK</Button>", CSize(24, 24)},
        {"<Button Padding='3'>OK</Button>", CSize(30, 30)},
        {"<Button/>", CSize(8, 8)},
        {"<CheckBox>Yes</CheckBox>", CSize(40, 16)},
        {"<CheckBox/>", CSize(16, 0)},
        {"<CheckBox Padding='1,2,3,4'/>", CSize(20, 6)},
        {"<RadioButton/>", CSize(16, 13)},
        {"<RadioButton>Yes</RadioButton>", CSize(40, 16)},
        // A content lower than the mark is raised to it.
        {"<CheckBox><Rectangle Height='4' Width='2'/></CheckBox>", CSize(18, 13)},
        {"<Control/>", CSize(0, 0)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.lpszMarkup);
        CXTPMarkupUIElement* pElement = Build(c.lpszMarkup);
        ASSERT_NE(pElement, nullptr) << m_strError;
        // The space offered is larger than any size in the table, so what is compared is the size
        // the element wants and not a clipped one.
        Layout(pElement, CSize(200, 100));
        EXPECT_EQ(pElement->GetDesiredSize(), c.szDesired);
    }

    // The content sits inside padding and edge; a check box's right of the mark column.
    CXTPMarkupButton* pPadded = Build<CXTPMarkupButton>("<Button Padding='3'>OK</Button>");
    Layout(pPadded, CSize(200, 100));
    // Edge 4 and padding 3 put the corner at 7, and the text's 16 ends at 23. For the check box
    // below, the column of 16 and padding 2 give a left side of 18, and 24 of text ends at 42.
    EXPECT_EQ(pPadded->GetContent()->GetFinalRect(), CRect(7, 7, 23, 23));
    CXTPMarkupCheckBox* pCheck = Build<CXTPMarkupCheckBox>("<CheckBox Padding='2'>Yes</CheckBox>");
    Layout(pCheck, CSize(200, 100));
    EXPECT_EQ(pCheck->GetContent()->GetFinalRect(), CRect(18, 2, 42, 18));
}

TEST_F(MarkupButtons, ASecondChildOrAChildThatIsNoElementIsRefusedAndTheFirstStays)
{
    // The position is the one just past the refused child. Up to the end tag of the second
    // TextBlock the text is 56 characters long, hence 57: a child is added when its element ends.
    EXPECT_EQ(ErrorOf("<Button><TextBlock>a</TextBlock><TextBlock>b</TextBlock></Button>"),
              "'CXTPMarkupButton' already has a child and cannot add 'CXTPMarkupTextBlock'. 'CXTPMarkupButton' can "
              "accept only one child.. Line 1, position 57");
    // The brush element ends at character 28, so the error is placed at 29 by the same reckoning.
    EXPECT_EQ(ErrorOf("<CheckBox><SolidColorBrush/></CheckBox>"),
              "'CXTPMarkupSolidColorBrush' object cannot be added to 'CXTPMarkupCheckBox'. Object cannot be "
              "converted to type 'CXTPMarkupUIElement'. Line 1, position 29");

    // The same rule without a parser, through the call that adds content. The test releases only
    // the button, so the button has taken over the reference to its first child.
    CXTPMarkupButton* pButton = Create<CXTPMarkupButton>();
    CXTPMarkupTextBlock* pFirst = CreateTextBlock(L"first");
    pButton->SetContentObject(nullptr, pFirst);
    EXPECT_NE(BuilderError([&] { pButton->SetContentObject(nullptr, CreateTextBlock(L"second")); }), "");
    // A refused child must leave no trace: the content and its logical parent are what they were
    // before the failed call.
    EXPECT_EQ(pButton->GetContent(), pFirst);
    EXPECT_EQ(pFirst->GetLogicalParent(), pButton);
    pButton->Release();
}

TEST_F(MarkupButtons, TheForegroundOfAButtonReachesTheTextOfItsContent)
{
    CXTPMarkupButton* pButton = Build<CXTPMarkupButton>("<Button Foreground='Red'>OK</Button>");
    ASSERT_NE(pButton, nullptr) << m_strError;
    // The value is read from the text block, while the markup set it on the button, so it must
    // have come down the tree. The pointer checks at the end give the reason this works: the
    // control and the text use one and the same property object, not two of equal name.
    CXTPMarkupBrush* pBrush = MarkupDynamicCast<CXTPMarkupBrush>(
        pButton->GetContent()->GetValue(CXTPMarkupTextElement::m_pForegroundProperty));
    ASSERT_NE(pBrush, nullptr);
    EXPECT_EQ(pBrush->GetColor(), RGB(255, 0, 0));
    // The control's three properties are the border's, the panel's and the text's, added as owner.
    EXPECT_EQ(CXTPMarkupControl::m_pForegroundProperty, CXTPMarkupTextElement::m_pForegroundProperty);
    EXPECT_EQ(CXTPMarkupControl::m_pPaddingProperty, CXTPMarkupBorder::m_pPaddingProperty);
    EXPECT_EQ(CXTPMarkupControl::m_pBackgroundProperty, CXTPMarkupPanel::m_pBackgroundProperty);
}

TEST_F(MarkupButtons, IsCheckedTakesTrueFalseInAnyCaseAndTheEmptyTextForIndeterminate)
{
    // The states are 0 for unchecked, 1 for checked and 2 for indeterminate. Empty text is a value
    // in its own right here and not a missing one.
    const struct
    {
        const char* lpszValue;
        int nChecked;
    } cases[] = {{"TRUE", 1}, {"true", 1}, {"True", 1}, {"false", 0}, {"FALSE", 0}, {"", 2}};
    for (const auto& c : cases)
    {
        const std::string strMarkup = std::string("<CheckBox IsChecked='") + c.lpszValue + "'/>";
        CXTPMarkupCheckBox* pCheck = Build<CXTPMarkupCheckBox>(strMarkup.c_str());
        ASSERT_NE(pCheck, nullptr) << strMarkup << ": " << m_strError;
        EXPECT_EQ(pCheck->GetChecked(), c.nChecked) << strMarkup;
    }
    // The value is held as an enum, which is why the message names that class. The position is
    // just past the closing quote: the text up to it is 27 characters long.
    EXPECT_EQ(ErrorOf("<CheckBox IsChecked='maybe'/>"),
              "Cannot convert string in attribute 'IsChecked' to object of type 'CXTPMarkupEnum'. Line 1, position "
              "28");
    // A handler name that nobody has registered stops the parse. It isn't accepted and then left
    // without effect.
    EXPECT_EQ(ErrorOf("<Button Click='OnOk'/>"), "'OnOk' delegate not found. Line 1, position 21");
}

TEST_F(MarkupButtons, ClicksCycleTheCheckStateRaisingItsEventAfterTheChangeAndBeforeClick)
{
    // A press captures the mouse for the owner window, so the cases that click need a real one.
    UseOwnerWindow();
    Listen(CXTPMarkupToggleButton::m_pCheckedEvent, "Checked");
    Listen(CXTPMarkupToggleButton::m_pUncheckedEvent, "Unchecked");
    Listen(CXTPMarkupToggleButton::m_pIndeterminateEvent, "Indeterminate");
    Listen(CXTPMarkupButtonBase::m_pClickEvent, "Click");

    CXTPMarkupCheckBox* pThree = Build<CXTPMarkupCheckBox>("<CheckBox IsThreeState='True'>Yes</CheckBox>");
    ASSERT_NE(pThree, nullptr) << m_strError;
    Layout(pThree, CSize(200, 100));
    // Three clicks bring a three-state box once round, from 0 through 1 and 2 back to 0. The point
    // lies on the mark, which is part of the element like its text.
    for (int i = 0; i < 3; ++i)
        Click(pThree, 5, 5);
    // Each pair carries the same number, so the state had changed before the first event was
    // raised. Click comes second and sees the final state.
    EXPECT_EQ(m_arrEvents, (std::vector<std::string>{"Checked 1", "Click 1", "Indeterminate 2", "Click 2",
                                                     "Unchecked 0", "Click 0"}));

    m_arrEvents.clear();
    // Takes the mouse off the first tree before the clicks go to another one, so the context no
    // longer counts an element of the first as being under the mouse.
    Mouse(pThree, WM_MOUSELEAVE, 0, 0);
    CXTPMarkupCheckBox* pTwo = Build<CXTPMarkupCheckBox>("<CheckBox>Yes</CheckBox>");
    Layout(pTwo, CSize(200, 100));
    std::vector<int> arrStates;
    for (int i = 0; i < 4; ++i)
    {
        Click(pTwo, 5, 5);
        arrStates.push_back(pTwo->GetChecked());
    }
    // Without IsThreeState the indeterminate state is skipped, and four clicks alternate between
    // checked and unchecked.
    EXPECT_EQ(arrStates, (std::vector<int>{1, 0, 1, 0}));
}

TEST_F(MarkupButtons, AClickIsAPressAndAReleaseOverTheSameButton)
{
    UseOwnerWindow();
    Listen(CXTPMarkupButtonBase::m_pClickEvent, "Click");
    CXTPMarkupButton* pButton = Build<CXTPMarkupButton>("<Button Width='40' Height='20'>OK</Button>");
    ASSERT_NE(pButton, nullptr) << m_strError;
    // The last argument places the button at the origin with its real size. That puts 5,5 inside
    // it and 100,50 outside.
    Layout(pButton, CSize(200, 100), CRect(0, 0, 40, 20));

    // Press, move out, release: no click; unpressed while outside, still holding the mouse.
    Mouse(pButton, WM_MOUSEMOVE, 5, 5);
    // Capture exists on two levels and both are checked: Windows sends the mouse to the owner
    // window, and the context sends it on to the button. The second is what lets the button see
    // the moves and the release outside its bounds.
    Mouse(pButton, WM_LBUTTONDOWN, 5, 5, MK_LBUTTON);
    EXPECT_TRUE(pButton->IsPressed());
    EXPECT_EQ(::GetCapture(), m_hOwner);
    // The press does not take the keyboard focus.
    CXTPMarkupBool* pFocused =
        MarkupDynamicCast<CXTPMarkupBool>(pButton->GetValue(CXTPMarkupInputElement::m_pIsKeyboardFocusedProperty));
    // The pointer is tested first because the value could be missing or of another class, and then
    // the cast gives null.
    EXPECT_TRUE(pFocused && !(BOOL)*pFocused);
    Mouse(pButton, WM_MOUSEMOVE, 100, 50, MK_LBUTTON);
    // Moving out takes back only the pressed look. The capture stays until the mouse button goes
    // up, and this is what makes coming back possible.
    EXPECT_FALSE(pButton->IsPressed());
    EXPECT_EQ(m_pContext->GetMouseCapture(), pButton);
    Mouse(pButton, WM_LBUTTONUP, 100, 50);
    EXPECT_TRUE(m_arrEvents.empty());
    EXPECT_FALSE(pButton->IsMouseOver());
    // The release outside ends the capture as well, so the next press starts from nothing.
    EXPECT_EQ(::GetCapture(), (HWND)NULL);

    // Press, out, back in, release: one click.
    Mouse(pButton, WM_MOUSEMOVE, 5, 5);
    Mouse(pButton, WM_LBUTTONDOWN, 5, 5, MK_LBUTTON);
    Mouse(pButton, WM_MOUSEMOVE, 100, 50, MK_LBUTTON);
    // Coming back with the mouse button still held presses the button again without a new
    // button-down message.
    Mouse(pButton, WM_MOUSEMOVE, 6, 6, MK_LBUTTON);
    EXPECT_TRUE(pButton->IsPressed());
    Mouse(pButton, WM_LBUTTONUP, 6, 6);
    EXPECT_EQ(m_arrEvents, (std::vector<std::string>{"Click"}));
    EXPECT_FALSE(pButton->IsPressed());

    // A lost capture ends the press without a click.
    Mouse(pButton, WM_LBUTTONDOWN, 6, 6, MK_LBUTTON);
    ::ReleaseCapture();
    // The message is passed on by hand, because the context is driven directly here and not by the
    // window's message loop.
    Mouse(pButton, WM_CAPTURECHANGED, 0, 0);
    EXPECT_FALSE(pButton->IsPressed());
    Mouse(pButton, WM_LBUTTONUP, 6, 6);
    // The release arrives after the press has ended and must not count. The one event is still the
    // click from the part before.
    EXPECT_EQ(m_arrEvents.size(), 1u);
}

TEST_F(MarkupButtons, CheckingARadioButtonUnchecksItsSiblingsOnlyAndClickingItAgainKeepsIt)
{
    UseOwnerWindow();
    CXTPMarkupRadioButton* pA = Create<CXTPMarkupRadioButton>();
    CXTPMarkupRadioButton* pB = Create<CXTPMarkupRadioButton>();
    CXTPMarkupRadioButton* pC = Create<CXTPMarkupRadioButton>();
    // Plain probe elements serve as parents, so the group comes from sharing a parent and needs no
    // panel class.
    CProbeElement* pFirst = Create<CProbeElement>();
    CProbeElement* pSecond = Create<CProbeElement>();
    pFirst->AddChild(pA, CRect(0, 0, 50, 16));
    pFirst->AddChild(pB, CRect(0, 20, 50, 36));
    pSecond->AddChild(pC);
    // The button under the other parent is checked first. If checking A or B reached beyond their
    // own parent, C would be unchecked at the end.
    pC->SetChecked(1);
    pA->SetChecked(1);
    pB->SetChecked(1);
    EXPECT_EQ(pA->GetChecked(), 0);
    EXPECT_EQ(pB->GetChecked(), 1);
    EXPECT_EQ(pC->GetChecked(), 1);

    Layout(pFirst, CSize(100, 100), CRect(0, 0, 100, 100));
    // The point lies in B, which covers 20 to 36 downwards. A click would uncheck a check box in
    // this state, but a checked radio button stays as it is. The next click at 5,5 falls in A.
    Click(pFirst, 5, 25);
    EXPECT_EQ(pB->GetChecked(), 1);
    Click(pFirst, 5, 5);
    EXPECT_EQ(pA->GetChecked(), 1);
    EXPECT_EQ(pB->GetChecked(), 0);
    // These trees did not come from Build, so TearDown doesn't know them. The mouse has to leave
    // here, before the roots are released.
    Mouse(pFirst, WM_MOUSELEAVE, 0, 0);
    pFirst->Release();
    pSecond->Release();
}

TEST_F(MarkupButtons, APressedButtonMovesItsContentWhereItsEdgesShowThePress)
{
    // The content shifts by one pixel when the button draws classic edges. A background brings
    // those edges even while a theme is on, so only the plain button under a theme keeps its
    // content at 4,4.
    const struct
    {
        const char* lpszMarkup;
        bool bThemed;
        CPoint ptContent;
    } cases[] = {
        {"<Button>OK</Button>", false, CPoint(5, 5)},
        {"<Button Background='Yellow'>OK</Button>", false, CPoint(5, 5)},
        {"<Button Background='Yellow'>OK</Button>", true, CPoint(5, 5)},
        {"<Button>OK</Button>", true, CPoint(4, 4)},
    };
    fake_uxtheme::Install();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.lpszMarkup) + (c.bThemed ? " themed" : " classic"));
        // The fake stays installed for all rows and this flag alone switches between classic and
        // themed. It is set before the button is built and laid out.
        fake_uxtheme::Fake().appThemed = c.bThemed;
        CXTPMarkupButton* pButton = Build<CXTPMarkupButton>(c.lpszMarkup);
        Layout(pButton, CSize(200, 100));
        EXPECT_EQ(pButton->GetContent()->GetFinalRect().TopLeft(), CPoint(4, 4));
        pButton->SetPressed(TRUE);
        // No Layout call stands between the press and this check, so changing the pressed state
        // must move the content by itself, and move it back afterwards.
        EXPECT_EQ(pButton->GetContent()->GetFinalRect().TopLeft(), c.ptContent);
        pButton->SetPressed(FALSE);
        EXPECT_EQ(pButton->GetContent()->GetFinalRect().TopLeft(), CPoint(4, 4));
    }
}

TEST_F(MarkupButtons, TheClassicPushButtonDrawsItsFaceAndEdgesRaisedOrPressed)
{
    CXTPMarkupButton* pButton = Build<CXTPMarkupButton>("<Button Width='20' Height='12'/>");
    Layout(pButton, CSize(100, 100));
    CCanvas canvas(20, 12);
    canvas.Draw(pButton);
    // The colours are read from the system at run time, so the expectations hold under whatever
    // colour scheme the machine has.
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE), light = ::GetSysColor(COLOR_WINDOW);
    const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW), dark = ::GetSysColor(COLOR_3DDKSHADOW);
    // The rectangles leave out their right and bottom ends, so this one is the top row from x 0 to
    // 18. The pixel at 19,0 belongs to the dark right edge, and the one at 0,11 to the dark bottom
    // edge.
    EXPECT_TRUE(canvas.IsFilled({0, 0, 19, 1}, light));
    EXPECT_TRUE(canvas.IsFilled({0, 0, 1, 11}, light));
    EXPECT_TRUE(canvas.IsFilled({1, 10, 18, 11}, shadow));
    EXPECT_TRUE(canvas.IsFilled({18, 1, 19, 11}, shadow));
    EXPECT_TRUE(canvas.IsFilled({0, 11, 19, 12}, dark));
    EXPECT_TRUE(canvas.IsFilled({19, 0, 20, 12}, dark));
    EXPECT_TRUE(canvas.IsFilled({1, 1, 18, 10}, face));

    pButton->SetPressed(TRUE);
    // An odd colour wipes out the raised picture, so that pixels left over from it can't pass for
    // parts of the pressed one.
    canvas.Clear(RGB(1, 2, 3));
    canvas.Draw(pButton);
    const COLORREF frame = ::GetSysColor(COLOR_WINDOWFRAME);
    // Pressed, the frame runs round all four sides and the shadow lies only along the top and left
    // inside it. The face is therefore checked from 2,2.
    EXPECT_TRUE(canvas.IsFilled({0, 0, 20, 1}, frame));
    EXPECT_TRUE(canvas.IsFilled({0, 11, 20, 12}, frame));
    EXPECT_TRUE(canvas.IsFilled({0, 0, 1, 12}, frame));
    EXPECT_TRUE(canvas.IsFilled({19, 0, 20, 12}, frame));
    EXPECT_TRUE(canvas.IsFilled({1, 1, 19, 2}, shadow));
    EXPECT_TRUE(canvas.IsFilled({1, 1, 2, 11}, shadow));
    EXPECT_TRUE(canvas.IsFilled({2, 2, 18, 10}, face));

    // The focus rectangle, 3 pixels in, in dots.
    pButton->SetValue(CXTPMarkupInputElement::m_pIsKeyboardFocusedProperty, CXTPMarkupBool::CreateTrueValue());
    pButton->SetPressed(FALSE);
    canvas.Draw(pButton);
    // The two pixels that must differ are opposite corners of the rectangle: 3,3 and, counted in
    // from the far sides of 20 by 12, 16,8. Those at 2,3 and 3,2 lie just outside it and keep the
    // face colour.
    EXPECT_NE(canvas.Pixel(3, 3), face);
    EXPECT_EQ(canvas.Pixel(2, 3), face);
    EXPECT_EQ(canvas.Pixel(3, 2), face);
    EXPECT_NE(canvas.Pixel(16, 8), face);
}

TEST_F(MarkupButtons, AButtonWithABackgroundMakesItsEdgesFromTheColoursLightness)
{
    CXTPMarkupButton* pButton = Build<CXTPMarkupButton>("<Button Width='20' Height='12' Background='#4080C0'/>");
    Layout(pButton, CSize(100, 100));
    CCanvas canvas(20, 12);
    canvas.Draw(pButton);
    const DWORD hsl = CXTPDrawHelpers::RGBtoHSL(RGB(0x40, 0x80, 0xC0));
    // The packed colour has its lightness in the third byte. The lower two bytes are kept
    // unchanged below, so only the lightness differs between the edges.
    const DWORD l = (hsl >> 16) & 0xFF;
    // Goes halfway from the colour's lightness to the top of the scale at 240, while the shadow
    // takes two thirds of it. A lightness of 120 would give 180 for light and 80 for shadow. The
    // shift binds tighter than the bitwise or, so the new lightness is in place before it is
    // merged.
    const COLORREF light = CXTPDrawHelpers::HSLtoRGB((hsl & 0xFFFF) | ((l + 240) / 2) << 16);
    const COLORREF shadow = CXTPDrawHelpers::HSLtoRGB((hsl & 0xFFFF) | (DWORD)::MulDiv(l, 2, 3) << 16);
    // The outer edge is not computed by lightness: it halves each channel of the shadow.
    const COLORREF dark = RGB(GetRValue(shadow) / 2, GetGValue(shadow) / 2, GetBValue(shadow) / 2);
    // If both came out equal, the pixel checks below could not tell a raised edge from a sunken
    // one.
    EXPECT_NE(light, shadow);
    EXPECT_EQ(canvas.Pixel(5, 0), light);
    EXPECT_EQ(canvas.Pixel(0, 5), light);
    EXPECT_EQ(canvas.Pixel(5, 10), shadow);
    EXPECT_EQ(canvas.Pixel(18, 5), shadow);
    EXPECT_EQ(canvas.Pixel(5, 11), dark);
    EXPECT_EQ(canvas.Pixel(19, 5), dark);
    EXPECT_EQ(canvas.Pixel(9, 5), RGB(0x40, 0x80, 0xC0));
}

TEST_F(MarkupButtons, ClassicMarksAreTheFrameControlsOfTheirStates)
{
    // DFCS_BUTTONCHECK is zero, which is why the rows for checked boxes don't name it. The
    // indeterminate mark is the three-state button with the checked flag added.
    const struct
    {
        const char* lpszMarkup;
        bool bPressed;
        UINT nFlags;
    } cases[] = {
        {"<CheckBox/>", false, DFCS_BUTTONCHECK},
        {"<CheckBox IsChecked='True'/>", false, DFCS_CHECKED},
        {"<CheckBox IsChecked=''/>", false, DFCS_BUTTON3STATE | DFCS_CHECKED},
        {"<CheckBox IsChecked='True'/>", true, DFCS_CHECKED | DFCS_PUSHED},
        {"<RadioButton/>", false, DFCS_BUTTONRADIO},
        {"<RadioButton IsChecked='True'/>", false, DFCS_BUTTONRADIO | DFCS_CHECKED},
        {"<RadioButton/>", true, DFCS_BUTTONRADIO | DFCS_PUSHED},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.lpszMarkup) + (c.bPressed ? " pressed" : ""));
        CXTPMarkupToggleButton* pToggle = Build<CXTPMarkupToggleButton>(c.lpszMarkup);
        ASSERT_NE(pToggle, nullptr) << m_strError;
        Layout(pToggle, CSize(100, 100), CRect(0, 0, 30, 20));
        pToggle->SetPressed(c.bPressed);
        CCanvas drawn(30, 20), expected(30, 20);
        drawn.Draw(pToggle);
        // The mark is 13 pixels high and centred in 20. The 7 left over can't be split evenly, so
        // 4 go above and 3 below.
        RECT rcMark = {0, 4, 13, 17};
        ::DrawFrameControl(expected.GetDC(), &rcMark, DFC_BUTTON, c.nFlags);
        EXPECT_TRUE(drawn.SameAs(expected));
        // Two canvases with nothing drawn on them would match as well. This makes sure that there
        // is a mark to compare.
        EXPECT_FALSE(drawn.IsFilled({0, 4, 13, 17}, RGB(255, 255, 255)));
    }
}

TEST_F(MarkupButtons, ThemedButtonsDrawTheStylesPartInTheStateTheirInputGives)
{
    fake_uxtheme::Install();
    struct Case
    {
        const char* lpszMarkup;
        bool bPressed, bHot;
        int nPart, nState;
    };
    // Part 1 is the push button, 2 the radio button and 3 the check box. Marks have four states
    // for each check value: unchecked starts at 1, checked at 5 and mixed at 9, to which hot adds
    // 1 and pressed 2. A checked hot box is 6 and a mixed pressed one 11. The rows both pressed
    // and hot show that pressed wins.
    const Case cases[] = {
        {"<Button/>", false, false, 1, 1},
        {"<Button/>", false, true, 1, 2},
        {"<Button/>", true, true, 1, 3},
        {"<CheckBox/>", false, false, 3, 1},
        {"<CheckBox IsChecked='True'/>", false, true, 3, 6},
        {"<CheckBox IsChecked=''/>", true, false, 3, 11},
        {"<RadioButton/>", false, true, 2, 2},
        {"<RadioButton IsChecked='True'/>", true, true, 2, 7},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.lpszMarkup);
        CXTPMarkupButtonBase* pButton = Build<CXTPMarkupButtonBase>(c.lpszMarkup);
        Layout(pButton, CSize(100, 100), CRect(0, 0, 30, 20));
        pButton->SetPressed(c.bPressed);
        // Hot is set through the property, without a mouse message, so each row has exactly the
        // input it names.
        pButton->SetValue(CXTPMarkupInputElement::m_pIsMouseOverProperty,
                          c.bHot ? CXTPMarkupBool::CreateTrueValue() : CXTPMarkupBool::CreateFalseValue());
        // Drops what earlier rows and the layout may have recorded, so that the count below covers
        // this one drawing.
        fake_uxtheme::Fake().draws.clear();
        CCanvas canvas(30, 20);
        canvas.Draw(pButton);
        ASSERT_EQ(fake_uxtheme::Fake().draws.size(), 1u);
        const fake_uxtheme::DrawCall& call = fake_uxtheme::Fake().draws[0];
        EXPECT_EQ(call.themeClass, L"BUTTON");
        EXPECT_EQ(call.part, c.nPart);
        EXPECT_EQ(call.state, c.nState);
        // A push button fills its whole 30 by 20, so its middle is taken. A mark covers x 0 to 12
        // and y 4 to 16, whose middle is 6,10.
        const CPoint pt = c.nPart == 1 ? CPoint(15, 10) : CPoint(6, 10);
        // The recorded call shows what was asked for, and the pixel shows that it was drawn in the
        // right place.
        EXPECT_EQ(canvas.Pixel(pt.x, pt.y), fake_uxtheme::FillColor(L"BUTTON", c.nPart, c.nState));
    }
}

TEST_F(MarkupButtons, AMarksFocusRectangleRunsFromTheMarkColumnOverTheContentOnly)
{
    CXTPMarkupCheckBox* pCheck = Build<CXTPMarkupCheckBox>("<CheckBox>Yes</CheckBox>");
    Layout(pCheck, CSize(200, 100));
    pCheck->SetValue(CXTPMarkupInputElement::m_pIsKeyboardFocusedProperty, CXTPMarkupBool::CreateTrueValue());
    // The canvas has the exact size of the laid-out check box, and its green occurs in neither
    // mark nor text, so any pixel drawn stands out.
    CCanvas canvas(40, 16, RGB(0, 255, 0));
    canvas.Draw(pCheck);
    // The rectangle begins at 15, one pixel left of the content at 16, and ends in the last
    // column, 39. Dots leave gaps, so the check is that a column isn't all background. The strip
    // between the mark and the rectangle must stay untouched.
    EXPECT_FALSE(canvas.IsFilled({15, 0, 16, 16}, RGB(0, 255, 0)));
    EXPECT_FALSE(canvas.IsFilled({39, 0, 40, 16}, RGB(0, 255, 0)));
    EXPECT_TRUE(canvas.IsFilled({13, 0, 15, 3}, RGB(0, 255, 0)));

    CXTPMarkupCheckBox* pEmpty = Build<CXTPMarkupCheckBox>("<CheckBox/>");
    // The size is given here because an empty check box asks for no height. With focus but no
    // content, everything right of the mark column must stay background.
    Layout(pEmpty, CSize(200, 100), CRect(0, 0, 40, 16));
    pEmpty->SetValue(CXTPMarkupInputElement::m_pIsKeyboardFocusedProperty, CXTPMarkupBool::CreateTrueValue());
    CCanvas empty(40, 16, RGB(0, 255, 0));
    empty.Draw(pEmpty);
    EXPECT_TRUE(empty.IsFilled({15, 0, 40, 16}, RGB(0, 255, 0)));
}

TEST_F(MarkupButtons, RadioGroupsAreTheChildrenOfOnePanelAndStylesDressButtons)
{
    UseOwnerWindow();
    CXTPMarkupUIElement* pRoot =
        Build("<StackPanel><StackPanel><RadioButton>A</RadioButton><RadioButton>B</RadioButton></StackPanel>"
              "<StackPanel><RadioButton IsChecked='True'>C</RadioButton></StackPanel></StackPanel>");
    ASSERT_NE(pRoot, nullptr) << m_strError;
    Layout(pRoot, CSize(200, 100), CRect(0, 0, 200, 100));
    // Rows of 16: A at 0, B at 16, C at 32.
    CXTPMarkupVisual* pFirst = pRoot->GetVisualChild(0);
    CXTPMarkupRadioButton* pA = MarkupDynamicCast<CXTPMarkupRadioButton>(pFirst->GetVisualChild(0));
    CXTPMarkupRadioButton* pB = MarkupDynamicCast<CXTPMarkupRadioButton>(pFirst->GetVisualChild(1));
    CXTPMarkupRadioButton* pC = MarkupDynamicCast<CXTPMarkupRadioButton>(pRoot->GetVisualChild(1)->GetVisualChild(0));
    // Checks the three casts at once, since the clicks below are judged by reading these pointers.
    ASSERT_TRUE(pA && pB && pC);
    Click(pRoot, 5, 5);
    EXPECT_EQ(pA->GetChecked(), 1);
    // 21 is the second row's 16 plus 5, so the click lands on B. C sits in the other inner panel,
    // is never clicked and must stay checked throughout.
    Click(pRoot, 5, 21);
    EXPECT_EQ(pA->GetChecked(), 0);
    EXPECT_EQ(pB->GetChecked(), 1);
    EXPECT_EQ(pC->GetChecked(), 1);
    Click(pRoot, 5, 21);
    EXPECT_EQ(pB->GetChecked(), 1);

    // A style of the panel's resources gives every button its padding; a trigger on IsPressed its
    // background while pressed.
    CXTPMarkupUIElement* pStyled =
        Build("<StackPanel><StackPanel.Resources><Style TargetType='Button'><Setter Property='Padding' Value='3'/>"
              "<Style.Triggers><Trigger Property='IsPressed' Value='True'><Trigger.Setters>"
              "<Setter Property='Background' "
              "Value='Red'/></Trigger.Setters></Trigger></Style.Triggers></Style></StackPanel.Resources><Button>OK</"
              "Button></StackPanel>");
    ASSERT_NE(pStyled, nullptr) << m_strError;
    Layout(pStyled, CSize(200, 100));
    CXTPMarkupButton* pButton = MarkupDynamicCast<CXTPMarkupButton>(pStyled->GetVisualChild(0));
    ASSERT_NE(pButton, nullptr);
    // The plain size of 24 plus the style's padding of 3 on both sides. The button itself sets no
    // padding, so the 30 can come only from the style.
    EXPECT_EQ(pButton->GetDesiredSize(), CSize(30, 30));
    EXPECT_EQ(pButton->GetBackground(), nullptr);
    pButton->SetPressed(TRUE);
    ASSERT_NE(pButton->GetBackground(), nullptr);
    EXPECT_EQ(pButton->GetBackground()->GetColor(), RGB(255, 0, 0));
    pButton->SetPressed(FALSE);
    // The trigger's value is withdrawn when its condition ends, and the background is null again
    // as it was before the press.
    EXPECT_EQ(pButton->GetBackground(), nullptr);
}

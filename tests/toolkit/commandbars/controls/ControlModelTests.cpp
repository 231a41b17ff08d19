// The control model: texts, prompts, styles, visibility, icons, actions, copies, accessibility and
// creation by class name.
#include "tests/support/commandbars/CommandBarsTestSupport.h"
#include "tests/toolkit/commandbars/TestIds.h"
#include "toolkit/commandbars/bars/XTPCommandBar.h"
#include "toolkit/commandbars/bars/XTPCommandBars.h"
#include "toolkit/commandbars/controls/XTPControlAction.h"
#include "toolkit/commandbars/controls/XTPControlButton.h"
#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/common/images/XTPImageManager.h"
#include "toolkit/common/persistence/XTPPropExchange.h"

#include "platform/win/OleAcc.h"

#include <functional>
#include <memory>
#include <string>

using namespace cbtest;

namespace
{

// A control that counts its caption changes and can have a sub-bar.
class CCountingControl : public CXTPControlButton
{
public:
    // Counts first and then forwards to the button's own handling, so the control behaves like a
    // plain button while a test watches it.
    void OnCaptionChanged() override
    {
        ++m_nCaptionChanged;
        CXTPControlButton::OnCaptionChanged();
    }
    // Returns whatever a test put into m_pSubBar, null by default, so the control reports no
    // sub-bar until a test gives it one. The role cases of the accessibility test rely on this.
    CXTPCommandBar* GetCommandBar() const override { return m_pSubBar; }

    // Runs up from zero and is not reset by the class; a test that wants the count of a single
    // step has to set it back itself.
    int m_nCaptionChanged = 0;
    // Borrowed: the control does not release it, so the test must keep the bar alive for as long
    // as this points to it.
    CXTPCommandBar* m_pSubBar = nullptr;
};

class ControlModel : public CommandBarsTest
{
protected:
    // A bar with one control of its own (the bar owns it).
    template <class T = CXTPControlButton>
    T* AddControl(CXTPCommandBar& bar)
    {
        // The returned pointer is borrowed and lasts as long as the bar; a test must not release
        // it.
        T* pControl = new T;
        bar.GetControls()->AddControl(pControl);
        return pControl;
    }
};

// Turns a CString into a std::string, so that the expectations compare by content and print
// readable text on failure.
std::string Str(const CString& str)
{
    // The cast picks the character pointer, which a std::string can take because the text is built
    // from narrow characters here.
    return (LPCTSTR)str;
}

// Each row empties one more source from the left, so the next one in the chain must show through.
// The last row fills the action's texts but leaves the button unbound, and gets an empty caption.
TEST_F(ControlModel, TheCaptionComesFromTheCustomTheOwnAndTheActionsCaptionInThatOrder)
{
    CXTPCommandBars commandBars;
    CXTPControlAction* pAction = commandBars.CreateAction(100);
    struct Case
    {
        const char* custom;
        const char* own;
        const char* actionCaption;
        const char* actionFallback;
        // FALSE leaves the button without the action, although the action still receives its
        // texts.
        BOOL bBound;
        const char* expected;
    } cases[] = {
        {"Custom", "Own", "Action", "Fallback", TRUE, "Custom"},
        {"", "Own", "Action", "Fallback", TRUE, "Own"},
        {"", "", "Action", "Fallback", TRUE, "Action"},
        {"", "", "", "Fallback", TRUE, "Fallback"},
        {"", "", "", "", TRUE, ""},
        {"", "", "Action", "Fallback", FALSE, ""},
    };
    for (const Case& c : cases)
    {
        CXTPControlButton button;
        if (c.bBound)
            button.SetAction(pAction);
        pAction->SetCaption(c.actionCaption);
        pAction->SetEditCaption(c.actionFallback);
        // The own caption has to be set after SetAction, because binding empties the control's own
        // texts; set earlier, "Own" would be lost and the second row would give "Action".
        button.SetCaption(c.own);
        button.SetCustomCaption(c.custom);
        EXPECT_EQ(Str(button.GetCaption()), c.expected) << c.custom << "|" << c.own << "|" << c.actionCaption;
    }
}

// The steps run on one control and build on each other: "Store" has no TAB and so keeps the
// shortcut "Ctrl+Shift+S" of the step before it, and "A\tB\tC" is cut at its first TAB alone,
// leaving "B\tC" as the shortcut.
TEST_F(ControlModel, ATabSplitsOffTheShortcutAndChangesAskTheBarForALayout)
{
    CTestBar bar;
    CCountingControl* pControl = AddControl<CCountingControl>(bar);
    bar.ClearIdleFlags();

    // Each step: the caption set, whether the caption changed, the shortcut, whether the bar lays
    // out again (a new shortcut alone does).
    struct Step
    {
        const char* caption;
        // Expected calls of OnCaptionChanged. It depends on the part before the TAB: going from
        // "Ctrl+S" to "Ctrl+Shift+S" behind the same "Save" gives 0.
        int nCaptionChanged;
        const char* caption2;
        const char* shortcut;
        BOOL bLayout;
    } steps[] = {
        {"Save\tCtrl+S", 1, "Save", "Ctrl+S", TRUE},
        {"Save\tCtrl+S", 0, "Save", "Ctrl+S", FALSE},
        {"Save\tCtrl+Shift+S", 0, "Save", "Ctrl+Shift+S", TRUE},
        {"Store", 1, "Store", "Ctrl+Shift+S", TRUE},
        {"A\tB\tC", 1, "A", "B\tC", TRUE},
    };
    for (const Step& s : steps)
    {
        pControl->m_nCaptionChanged = 0;
        // The layout flag stays set once asked for, so without clearing it here the second step,
        // which changes nothing, would still see the first step's request.
        bar.ClearIdleFlags();
        pControl->SetCaption(s.caption);
        EXPECT_EQ(pControl->m_nCaptionChanged, s.nCaptionChanged) << s.caption;
        EXPECT_EQ(Str(pControl->GetCaption()), s.caption2) << s.caption;
        EXPECT_EQ(Str(pControl->GetShortcutText()), s.shortcut) << s.caption;
        // Both sides are reduced to true or false, since the masked flag is a bit value and not
        // necessarily equal to TRUE.
        EXPECT_EQ((bar.GetIdleFlags() & xtpIdleLayout) != 0, s.bLayout != 0) << s.caption;
    }

    // From the string table.
    CXTPControlButton button;
    // The resource text goes through the same split as SetCaption, so one string supplies both the
    // caption and the shortcut.
    button.SetCaptionFromResource(IDS_TEST_CAPTION);
    EXPECT_EQ(Str(button.GetCaption()), "Save");
    EXPECT_EQ(Str(button.GetShortcutText()), "Ctrl+S");
}

// A prompt can carry separate texts for caption, tooltip, description and keyboard tip, as
// ID_TEST_SAVE shows. With ID_TEST_PLAIN one text serves as caption, tooltip and description, and
// an id without a string leaves all of them empty.
TEST_F(ControlModel, SetIdAppliesTheIdsPromptFromTheStringTable)
{
    struct Case
    {
        int nId;
        // A caption that is already there wins over the prompt: with "Mine" preset, ID_TEST_OPEN
        // still fills the tooltip and the description but not the caption.
        const char* presetCaption;
        const char* caption;
        const char* tooltip;
        const char* description;
        const char* keyboardTip;
    } cases[] = {
        {ID_TEST_OPEN, "", "Open", "Open", "Opens a file", ""},
        {ID_TEST_OPEN, "Mine", "Mine", "Open", "Opens a file", ""},
        {ID_TEST_SAVE, "", "Sa&ve all", "Save", "Saves the file", "V"},
        {ID_TEST_PLAIN, "", "Prints", "Prints", "Prints", ""},
        {ID_TEST_NO_STRING, "", "", "", "", ""},
    };
    for (const Case& c : cases)
    {
        CXTPControlButton button;
        // Must precede SetID, because the prompt is applied inside that call and looks at the
        // caption the button has by then.
        button.SetCaption(c.presetCaption);
        button.SetID(c.nId);
        EXPECT_EQ(button.GetID(), c.nId);
        EXPECT_EQ(Str(button.GetCaption()), c.caption) << c.nId;
        EXPECT_EQ(Str(button.GetTooltip()), c.tooltip) << c.nId;
        EXPECT_EQ(Str(button.GetDescription()), c.description) << c.nId;
        EXPECT_EQ(Str(button.GetKeyboardTip()), c.keyboardTip) << c.nId;
    }
    // The same id again loads nothing.
    CXTPControlButton button;
    button.SetID(ID_TEST_OPEN);
    button.SetTooltip("Changed");
    // The id is already ID_TEST_OPEN, so this call must leave the edited tooltip alone; callers
    // may repeat SetID without losing texts set in between.
    button.SetID(ID_TEST_OPEN);
    EXPECT_EQ(Str(button.GetTooltip()), "Changed");
}

// "Not set" is written differently along the chain: -1 for the custom style, xtpButtonAutomatic
// for the own and the fallback style. So a custom xtpButtonAutomatic is a real choice and ends the
// search, as the second row shows, while an own one passes on to the fallback.
TEST_F(ControlModel, TheStyleIsTheCustomTheOwnTheFallbackThenTheBarsDefault)
{
    CXTPCommandBar bar;
    CXTPControlButton* pButton = AddControl(bar);
    // Differs from the styles in the rows, so that the last row, where nothing else is set, can
    // get xtpButtonIconAndCaption from nowhere but the bar.
    bar.SetDefaultButtonStyle(xtpButtonIconAndCaption);
    struct Case
    {
        // An int rather than the enumeration, because it also has to hold -1 for no custom style.
        int nCustom;
        XTPButtonStyle own, fallback;
        XTPButtonStyle expected;
    } cases[] = {
        {xtpButtonCaption, xtpButtonIcon, xtpButtonIconAndCaptionBelow, xtpButtonCaption},
        {xtpButtonAutomatic, xtpButtonIcon, xtpButtonIconAndCaptionBelow, xtpButtonAutomatic},
        {-1, xtpButtonIcon, xtpButtonIconAndCaptionBelow, xtpButtonIcon},
        {-1, xtpButtonAutomatic, xtpButtonIconAndCaptionBelow, xtpButtonIconAndCaptionBelow},
        {-1, xtpButtonAutomatic, xtpButtonAutomatic, xtpButtonIconAndCaption},
    };
    for (const Case& c : cases)
    {
        // The cast carries -1 through the enumeration type, which has to come out as "no custom
        // style" and not as a style.
        pButton->SetCustomStyle((XTPButtonStyle)c.nCustom);
        pButton->SetStyle(c.own);
        pButton->SetFallbackStyle(c.fallback);
        EXPECT_EQ(pButton->GetStyle(), c.expected) << c.nCustom << " " << c.own << " " << c.fallback;
    }
    // Without a bar the chain has no default to end in, so the automatic style itself comes back.
    CXTPControlButton loose;
    EXPECT_EQ(loose.GetStyle(), xtpButtonAutomatic) << "no bar";
}

// A popup bar shows the caption whatever the style, even an empty one. In a normal bar an empty
// caption stays hidden and an explicit style decides next. The automatic style leaves it to the
// control type: a button with an icon hides its caption, a popup, label, check box or radio button
// shows it beside the icon, and a combo box, edit or gallery hides it even without an icon.
TEST_F(ControlModel, CaptionVisibilityByBarStyleAndControlType)
{
    const UINT nIconId = 700;
    // The icon has to exist under this id, because the automatic style depends on whether the
    // control really has an image to show.
    AddSolidIcon(nIconId, RGB(1, 2, 3));
    CXTPCommandBar bar;
    CXTPControlButton* pControl = AddControl(bar);
    struct Case
    {
        XTPBarType barType;
        const char* caption;
        XTPButtonStyle style;
        XTPControlType type;
        // Decides for the button types under the automatic style: xtpControlButtonPopup without an
        // icon shows its caption, xtpControlSplitButtonPopup with one does not.
        BOOL bIcon;
        BOOL expected;
    } cases[] = {
        {xtpBarTypePopup, "", xtpButtonIcon, xtpControlButton, TRUE, TRUE},
        {xtpBarTypeNormal, "", xtpButtonCaption, xtpControlButton, FALSE, FALSE},
        {xtpBarTypeNormal, "A", xtpButtonCaption, xtpControlButton, TRUE, TRUE},
        {xtpBarTypeNormal, "A", xtpButtonIconAndCaption, xtpControlButton, TRUE, TRUE},
        {xtpBarTypeNormal, "A", xtpButtonIconAndCaptionBelow, xtpControlButton, TRUE, TRUE},
        {xtpBarTypeNormal, "A", xtpButtonIcon, xtpControlButton, FALSE, FALSE},
        {xtpBarTypeMenuBar, "A", xtpButtonAutomatic, xtpControlButton, FALSE, TRUE},
        {xtpBarTypeNormal, "A", xtpButtonAutomatic, xtpControlButton, TRUE, FALSE},
        {xtpBarTypeNormal, "A", xtpButtonAutomatic, xtpControlButtonPopup, FALSE, TRUE},
        {xtpBarTypeNormal, "A", xtpButtonAutomatic, xtpControlSplitButtonPopup, TRUE, FALSE},
        {xtpBarTypeNormal, "A", xtpButtonAutomatic, xtpControlPopup, TRUE, TRUE},
        {xtpBarTypeNormal, "A", xtpButtonAutomatic, xtpControlLabel, TRUE, TRUE},
        {xtpBarTypeNormal, "A", xtpButtonAutomatic, xtpControlCheckBox, TRUE, TRUE},
        {xtpBarTypeNormal, "A", xtpButtonAutomatic, xtpControlRadioButton, TRUE, TRUE},
        {xtpBarTypeNormal, "A", xtpButtonAutomatic, xtpControlComboBox, FALSE, FALSE},
        {xtpBarTypeNormal, "A", xtpButtonAutomatic, xtpControlEdit, FALSE, FALSE},
        {xtpBarTypeNormal, "A", xtpButtonAutomatic, xtpControlGallery, FALSE, FALSE},
    };
    for (const Case& c : cases)
    {
        // One control serves all the rows, so each of the five inputs is set again every time;
        // leaving one out would carry the previous row's value over.
        bar.SetType(c.barType);
        pControl->SetCaption(c.caption);
        pControl->SetStyle(c.style);
        pControl->SetType(c.type);
        // Id 0 takes the icon of an earlier row away again.
        pControl->SetIconId(c.bIcon ? (int)nIconId : 0);
        EXPECT_EQ(pControl->IsCaptionVisible(), c.expected)
            << c.barType << " '" << c.caption << "' " << c.style << " " << c.type << " " << c.bIcon;
    }

    // No custom icon, no icon id, no action and id 0: no icon, and with style 0 the caption shows.
    CXTPControlButton* pBare = AddControl(bar);
    bar.SetType(xtpBarTypeNormal);
    pBare->SetCaption("Bare");
    // The missing image is the reason for the visible caption below: the same bar type and style
    // hide the caption of a button that has an icon.
    EXPECT_EQ(pBare->GetImage(16), nullptr);
    EXPECT_TRUE(pBare->IsCaptionVisible());
}

// The order is custom icon, own icon, the action's icon, then the id. A custom icon counts when it
// is not 0, so -3 wins over 12. An own icon of -5 is passed over, and as the action's icon is 0
// there, the action's id 300 is the result.
TEST_F(ControlModel, TheIconIdChain)
{
    CXTPCommandBars commandBars;
    CXTPControlAction* pAction = commandBars.CreateAction(300);
    struct Case
    {
        int nCustom, nIcon;
        BOOL bAction;
        int nActionIcon;
        // Takes effect in the unbound rows alone; a bound button gets its id from the action, so
        // the 14 in those rows must not turn up as a result.
        int nId;
        int expected;
    } cases[] = {
        {11, 12, TRUE, 13, 14, 11}, {0, 12, TRUE, 13, 14, 12}, {0, 0, TRUE, 13, 14, 13},   {0, -5, TRUE, 0, 14, 300},
        {0, 0, FALSE, 0, 14, 14},   {0, 0, FALSE, 0, 0, 0},    {-3, 12, FALSE, 0, 14, -3},
    };
    for (const Case& c : cases)
    {
        CXTPControlButton button;
        button.SetCustomIconId(c.nCustom);
        button.SetIconId(c.nIcon);
        if (c.bAction)
        {
            // The action is shared by the rows, so its icon is set anew for each bound one; 0
            // means that it has no icon of its own.
            pAction->SetIconId(c.nActionIcon);
            button.SetAction(pAction);
        }
        else
        {
            button.SetID(c.nId);
        }
        EXPECT_EQ(button.GetResolvedIconId(), c.expected) << c.nCustom << " " << c.nIcon << " " << c.nActionIcon;
    }

    // The lookup goes to the control's image manager: the manager's own one here.
    CXTPImageManager* pImages = new CXTPImageManager;
    commandBars.SetImageManager(pImages);
    // The command bars hold a reference of their own after SetImageManager, so the one from new is
    // given back here. The pointer stays usable below as long as commandBars keeps it.
    pImages->InternalRelease();
    AddSolidIcon(900, RGB(1, 2, 3), pImages);
    CXTPControls controls;
    // The controls reach the image manager through the command bars; no bar is needed for the
    // lookup.
    controls.SetCommandBars(&commandBars);
    CXTPControlButton* pButton = new CXTPControlButton;
    controls.AddControl(pButton);
    pButton->SetIconId(900);
    EXPECT_NE(pButton->GetImage(16), nullptr);
    // The icon was added to pImages alone, so finding it here would mean that the two managers
    // share their icons.
    EXPECT_EQ(XTPImageManager()->GetImage(900, 16), nullptr) << "not the process-wide one";
}

// A control is visible when no hide flag is left after removing those named in the mask, and when
// its action, if any, is visible too.
TEST_F(ControlModel, VisibilityByHideFlagsAndTheAction)
{
    CXTPCommandBars commandBars;
    CXTPControlAction* pAction = commandBars.CreateAction(400);
    CXTPControlButton button;
    EXPECT_TRUE(button.IsVisible());
    button.SetHideFlags(xtpHideWrap);
    EXPECT_FALSE(button.IsVisible());
    EXPECT_TRUE(button.IsVisible(xtpHideWrap)) << "hidden only by wrapping";
    button.SetHideFlags(xtpHideWrap | xtpHideGeneric);
    // Ignoring xtpHideWrap leaves xtpHideGeneric, which is enough to hide the control.
    EXPECT_FALSE(button.IsVisible(xtpHideWrap));
    // Clears the control's own reasons for being hidden, so that the result below can come from
    // the action alone.
    button.SetHideFlags(0);
    button.SetAction(pAction);
    pAction->SetVisible(FALSE);
    EXPECT_FALSE(button.IsVisible(0xFFFFFFFF)) << "an invisible action hides whatever the mask";

    CTestBar bar;
    CXTPControlButton* pOnBar = AddControl(bar);
    bar.ClearIdleFlags();
    pOnBar->SetVisible(FALSE);
    // SetVisible(FALSE) is kept as the xtpHideGeneric flag, and the next line shows that it also
    // asks the bar to lay out again.
    EXPECT_EQ(pOnBar->GetHideFlags(), (DWORD)xtpHideGeneric);
    EXPECT_TRUE(bar.GetIdleFlags() & xtpIdleLayout);
    pOnBar->SetHideFlags(xtpHideExpand | xtpHideGeneric);
    pOnBar->SetExpanded(TRUE);
    // Removes xtpHideExpand and nothing else: a control that is also hidden by xtpHideGeneric
    // stays hidden.
    pOnBar->SetExpanded(FALSE);
    EXPECT_EQ(pOnBar->GetHideFlags(), (DWORD)xtpHideGeneric) << "clearing the expanded mark shows rare items";
}

// While bound, the button reports the action's state. Its own caption, tooltip, enabled and
// checked values are set to something different beforehand, so that a value that failed to give
// way would show.
TEST_F(ControlModel, EnabledAndCheckedFollowTheActionUntilUnbound)
{
    CXTPCommandBars commandBars;
    CXTPControlAction* pAction = commandBars.CreateAction(500);
    pAction->SetCaption("Bold");
    pAction->SetTooltip("Makes it bold");
    CXTPControlButton button;
    button.SetCaption("Own");
    button.SetTooltip("Own tip");
    button.SetEnabled(FALSE);
    button.SetChecked(TRUE);
    button.SetAction(pAction);
    EXPECT_EQ(button.GetID(), 500);
    EXPECT_EQ(Str(button.GetCaption()), "Bold") << "the own texts were emptied";
    EXPECT_EQ(Str(button.GetTooltip()), "Makes it bold");
    EXPECT_EQ(pAction->GetCount(), 1);
    // Binding the same action again must not list the control twice; the count would otherwise no
    // longer match the number of controls bound.
    button.SetAction(pAction);
    EXPECT_EQ(pAction->GetCount(), 1) << "bound once";

    struct Case
    {
        // In customise mode the button reports itself enabled although its action is disabled,
        // while the checked state still follows the action.
        BOOL bActionEnabled, bActionChecked, bCustomize;
        BOOL enabled, checked;
    } cases[] = {
        {TRUE, FALSE, FALSE, TRUE, FALSE}, {FALSE, TRUE, FALSE, FALSE, TRUE}, {FALSE, FALSE, TRUE, TRUE, FALSE}};
    for (const Case& c : cases)
    {
        pAction->SetEnabled(c.bActionEnabled);
        pAction->SetChecked(c.bActionChecked);
        commandBars.SetCustomizeMode(c.bCustomize);
        EXPECT_EQ(button.GetEnabled(), c.enabled);
        EXPECT_EQ(button.GetChecked(), c.checked);
    }
    // Customise mode would report the button as enabled anyway and hide what unbinding does.
    commandBars.SetCustomizeMode(FALSE);

    button.SetAction(nullptr);
    // The last row left the action disabled and the button itself was disabled before binding, so
    // TRUE shows that unbinding resets the state instead of keeping or restoring either value.
    EXPECT_EQ(button.GetEnabled(), TRUE);
    EXPECT_EQ(button.GetChecked(), FALSE);
    EXPECT_EQ(pAction->GetCount(), 0);
    CXTPControlButton loose;
    // The enabled value is not reduced to TRUE or FALSE: -1 comes back as -1. Some controls give
    // values other than 0 and 1 a meaning, so code must not compare with TRUE to find out whether
    // a control is enabled.
    loose.SetEnabled(-1);
    EXPECT_EQ(loose.GetEnabled(), -1) << "no action to follow";
}

TEST_F(ControlModel, AnActionsCaptionChangeReachesEveryBoundControl)
{
    CXTPCommandBars commandBars;
    CXTPControlAction* pAction = commandBars.CreateAction(600);
    CTestBar bar;
    CCountingControl* pFirst = AddControl<CCountingControl>(bar);
    CCountingControl* pSecond = AddControl<CCountingControl>(bar);
    pFirst->SetAction(pAction);
    pSecond->SetAction(pAction);
    // Adding and binding come before this, so a layout request seen below belongs to the caption
    // change.
    bar.ClearIdleFlags();
    pAction->SetCaption("Paste\tCtrl+V");
    EXPECT_EQ(Str(pAction->GetCaption()), "Paste") << "cut at the TAB";
    for (CCountingControl* p : {pFirst, pSecond})
    {
        // The counters have not been reset since the controls were made, so 1 also shows that
        // binding to an action with an empty caption gave no notice.
        EXPECT_EQ(p->m_nCaptionChanged, 1);
        EXPECT_EQ(Str(p->GetCaption()), "Paste");
    }
    EXPECT_TRUE(bar.GetIdleFlags() & xtpIdleLayout);
    // Compared with the caption after the cut, "Paste" is no change, although the text passed last
    // time was longer.
    pAction->SetCaption("Paste");
    EXPECT_EQ(pFirst->m_nCaptionChanged, 1) << "unchanged: no notice";
    pAction->SetEnabled(FALSE);
    EXPECT_EQ(pFirst->m_nCaptionChanged, 1) << "other changes are not caption changes";

    // An action that goes unbinds its controls.
    commandBars.GetActions()->RemoveAll();
    EXPECT_EQ(pFirst->GetAction(), nullptr);
    EXPECT_EQ(pFirst->GetEnabled(), TRUE);
}

// Ids from 1 to 0x0FFFFFFE are accepted, and the list is kept in ascending order whatever the
// order of creation.
TEST_F(ControlModel, ActionsStaySortedByIdWithinTheirBounds)
{
    CXTPCommandBars commandBars;
    CXTPControlActions* pActions = commandBars.GetActions();
    // Id 30 occurs twice: the second call returns the action that is already there, so seven calls
    // leave six actions.
    for (int nId : {50, 10, 30, 0x0FFFFFFE, 1, 30, 20})
        EXPECT_NE(commandBars.CreateAction(nId), nullptr) << nId;
    std::vector<int> ids;
    for (int i = 0; i < pActions->GetCount(); ++i)
        ids.push_back(pActions->GetAt(i)->GetID());
    EXPECT_EQ(ids, (std::vector<int>{1, 10, 20, 30, 50, 0x0FFFFFFE}));
    EXPECT_EQ(commandBars.CreateAction(30), commandBars.FindAction(30)) << "one action an id";
    // 0, -1 and 0x0FFFFFFF lie outside the range, while 40 is a valid id that nobody created;
    // looking up either kind gives null.
    for (int nId : {0, -1, 0x0FFFFFFF, 40})
    {
        EXPECT_EQ(commandBars.FindAction(nId), nullptr) << nId;
    }
    for (int nId : {0, -7, 0x0FFFFFFF})
        EXPECT_EQ(commandBars.CreateAction(nId), nullptr) << nId;
    // The refused ids gave null and added no entry, and neither did the repeated 30 or the
    // lookups.
    EXPECT_EQ(pActions->GetCount(), 6);
    // An index equal to the count is one past the end and gives null.
    EXPECT_EQ(pActions->GetAt(6), nullptr);
}

// A clone carries over all that is set here, including the binding and the hide flags, whereas
// Compare looks at a smaller set of fields. Whoever adds a field to the control has to decide
// about both.
TEST_F(ControlModel, CopyCloneAndCompare)
{
    CXTPCommandBars commandBars;
    CXTPControlAction* pAction = commandBars.CreateAction(700);
    CXTPControlButton source;
    // Bound first, because binding empties the control's own texts and would wipe those set below.
    source.SetAction(pAction);
    source.SetCaption("Cut\tCtrl+X");
    source.SetTooltip("Cuts");
    source.SetDescription("Cuts the selection");
    source.SetParameter("param");
    source.SetCategory("Edit");
    source.SetKeyboardTip("T");
    source.SetCustomCaption("Mine");
    source.SetTag(77);
    source.SetFlags(xtpFlagRightAlign);
    source.SetIconId(5);
    source.SetCustomIconId(6);
    source.SetHelpId(8);
    source.SetStyle(xtpButtonCaption);
    // Differs from the own style, so that GetStyle on the clone gives xtpButtonIcon only if the
    // custom style was copied as well.
    source.SetCustomStyle(xtpButtonIcon);
    source.SetWidth(40);
    source.SetHeight(30);
    source.SetIconSize(CSize(24, 24));
    source.SetBeginGroup(TRUE);
    source.SetCloseSubMenuOnClick(FALSE);
    source.SetExecuteOnPressInterval(250);
    source.SetItemDefault(TRUE);
    source.SetHideFlags(xtpHideGeneric);
    source.GetDocTemplatesAssigned().SetAt(128, TRUE);
    source.GetDocTemplatesExcluded().SetAt(129, TRUE);

    // Controls are reference counted, so the deleter releases the clone instead of deleting it,
    // also when a failed ASSERT leaves the test early.
    std::unique_ptr<CXTPControl, void (*)(CXTPControl*)> pClone(source.Clone(),
                                                                [](CXTPControl* p) { p->InternalRelease(); });
    ASSERT_NE(pClone, nullptr);
    EXPECT_EQ(pClone->GetRuntimeClass(), RUNTIME_CLASS(CXTPControlButton));
    EXPECT_EQ(pClone->GetAction(), pAction);
    // The clone is entered with the action as a control of its own, so it will follow later
    // changes of the action too.
    EXPECT_EQ(pAction->GetCount(), 2);
    EXPECT_EQ(Str(pClone->GetCaption()), "Mine");
    // The custom caption "Mine" covers the own one, but the shortcut still comes from the text
    // "Cut\tCtrl+X".
    EXPECT_EQ(Str(pClone->GetShortcutText()), "Ctrl+X");
    EXPECT_EQ(Str(pClone->GetParameter()), "param");
    EXPECT_EQ(Str(pClone->GetCategory()), "Edit");
    EXPECT_EQ(Str(pClone->GetKeyboardTip()), "T");
    EXPECT_EQ(pClone->GetTag(), 77u);
    EXPECT_EQ(pClone->GetHelpId(), 8);
    EXPECT_EQ(pClone->GetStyle(), xtpButtonIcon);
    EXPECT_EQ(pClone->GetHeight(), 30);
    EXPECT_EQ(pClone->GetIconSize(), CSize(24, 24));
    EXPECT_FALSE(pClone->GetCloseSubMenuOnClick());
    EXPECT_EQ(pClone->GetExecuteOnPressInterval(), 250);
    EXPECT_TRUE(pClone->GetItemDefault());
    EXPECT_EQ(pClone->GetHideFlags(), (DWORD)xtpHideGeneric);
    BOOL bValue = FALSE;
    // The return value of Lookup tells that the id is in the clone's map; the stored value is not
    // checked.
    EXPECT_TRUE(pClone->GetDocTemplatesAssigned().Lookup(128, bValue));
    EXPECT_TRUE(pClone->GetDocTemplatesExcluded().Lookup(129, bValue));
    EXPECT_TRUE(source.Compare(pClone.get()));
    EXPECT_TRUE(pClone->Compare(&source));

    // What Compare reads, one field at a time.
    struct Change
    {
        const char* name;
        std::function<void(CXTPControl*)> apply;
        // FALSE for fields that make two controls different, TRUE for those Compare passes over.
        // Icons are compared by the id that takes effect: the custom icon 6 covers the own one, so
        // changing the own icon from 5 to 99 makes no difference.
        BOOL bEqual;
    } changes[] = {
        {"style", [](CXTPControl* p) { p->SetCustomStyle(xtpButtonCaption); }, FALSE},
        {"type", [](CXTPControl* p) { p->SetType(xtpControlLabel); }, FALSE},
        {"flags", [](CXTPControl* p) { p->SetFlags(0); }, FALSE},
        {"group", [](CXTPControl* p) { p->SetBeginGroup(FALSE); }, FALSE},
        {"icon", [](CXTPControl* p) { p->SetCustomIconId(9); }, FALSE},
        {"tooltip", [](CXTPControl* p) { p->SetTooltip("Other"); }, FALSE},
        {"description", [](CXTPControl* p) { p->SetDescription("Other"); }, FALSE},
        {"custom caption", [](CXTPControl* p) { p->SetCustomCaption("Other"); }, FALSE},
        {"parameter", [](CXTPControl* p) { p->SetParameter("other"); }, FALSE},
        {"width", [](CXTPControl* p) { p->SetWidth(41); }, FALSE},
        // Ignored by Compare:
        {"height", [](CXTPControl* p) { p->SetHeight(31); }, TRUE},
        {"tag", [](CXTPControl* p) { p->SetTag(1); }, TRUE},
        {"category", [](CXTPControl* p) { p->SetCategory("Other"); }, TRUE},
        {"keyboard tip", [](CXTPControl* p) { p->SetKeyboardTip("X"); }, TRUE},
        {"help id", [](CXTPControl* p) { p->SetHelpId(1); }, TRUE},
        {"hide flags", [](CXTPControl* p) { p->SetHideFlags(0); }, TRUE},
        {"own icon behind the custom one", [](CXTPControl* p) { p->SetIconId(99); }, TRUE},
        {"interval", [](CXTPControl* p) { p->SetExecuteOnPressInterval(0); }, TRUE},
    };
    for (const Change& c : changes)
    {
        // A fresh clone for each change, since changes piling up on one copy would leave it
        // different from the second row on.
        std::unique_ptr<CXTPControl, void (*)(CXTPControl*)> pOther(source.Clone(),
                                                                    [](CXTPControl* p) { p->InternalRelease(); });
        c.apply(pOther.get());
        EXPECT_EQ(source.Compare(pOther.get()), c.bEqual) << c.name;
    }
    EXPECT_FALSE(source.Compare(nullptr));
}

TEST_F(ControlModel, RunTimeClassesAreVersionable33AndCreatableByName)
{
    for (const char* name : {"CXTPControl", "CXTPControlButton", "CXTPCommandBar"})
    {
        CRuntimeClass* pClass = CRuntimeClass::FromName(name);
        ASSERT_NE(pClass, nullptr) << name;
        // The schema holds the current version together with the mark that lets MFC read objects
        // stored by other versions.
        EXPECT_EQ(pClass->m_wSchema, VERSIONABLE_SCHEMA | XTP_SCHEMA_CURRENT) << name;
        CObject* pObject = CRuntimeClass::CreateObject(name);
        ASSERT_NE(pObject, nullptr) << name;
        EXPECT_EQ(pObject->GetRuntimeClass(), pClass);
        // The three classes derive from CCmdTarget, which makes this cast from CObject valid; they
        // are released rather than deleted.
        static_cast<CCmdTarget*>(pObject)->InternalRelease();
    }
    std::unique_ptr<CObject> pButton(CRuntimeClass::CreateObject("CXTPControlButton"));
    // The type is in place right after creation by name, before any caller has set it.
    EXPECT_EQ(static_cast<CXTPControl*>(pButton.get())->GetType(), xtpControlButton);
}

// ---- accessibility ----

std::string FromBstr(BSTR bstr)
{
    // Takes the string over and frees it, so the caller must not use the BSTR again after the
    // call.
    std::string s;
    // A null string gives an empty result. The characters are narrowed one by one, which is enough
    // for the plain ASCII texts here.
    for (const OLECHAR* p = bstr; p && *p; ++p)
        s += (char)*p;
    ::SysFreeString(bstr);
    return s;
}

TEST_F(ControlModel, AccessibilityNamesRolesTheDefaultActionAndErrors)
{
    CXTPCommandBar bar;
    CCountingControl* pControl = AddControl<CCountingControl>(bar);
    pControl->SetCaption("&Save && Exit");
    // Points to a member of the control without taking a reference, so it is not released and is
    // valid as long as the control.
    IAccessible* pAcc = &pControl->m_xAccessible;

    BSTR bstr = nullptr;
    ASSERT_EQ(pAcc->get_accName(ChildId(CHILDID_SELF), &bstr), S_OK);
    // A single & marks the access key and is dropped, a double one stands for the character
    // itself: "&Save && Exit" becomes "Save & Exit".
    EXPECT_EQ(FromBstr(bstr), "Save & Exit");
    ASSERT_EQ(pAcc->get_accDefaultAction(ChildId(CHILDID_SELF), &bstr), S_OK);
    EXPECT_EQ(FromBstr(bstr), "Click");

    CXTPCommandBar subBar;
    struct Case
    {
        XTPBarType barType;
        BOOL bSubBar;
        // In normal and ribbon bars a sub-bar turns the push button into a button menu; in menu
        // bars and popups the control is a menu item.
        LONG nRole;
    } cases[] = {
        {xtpBarTypeNormal, FALSE, ROLE_SYSTEM_PUSHBUTTON}, {xtpBarTypeNormal, TRUE, ROLE_SYSTEM_BUTTONMENU},
        {xtpBarTypeRibbon, FALSE, ROLE_SYSTEM_PUSHBUTTON}, {xtpBarTypeRibbon, TRUE, ROLE_SYSTEM_BUTTONMENU},
        {xtpBarTypeMenuBar, TRUE, ROLE_SYSTEM_MENUITEM},   {xtpBarTypePopup, FALSE, ROLE_SYSTEM_MENUITEM},
    };
    for (const Case& c : cases)
    {
        bar.SetType(c.barType);
        // The last row puts null back, so the control no longer points to subBar when that goes
        // out of scope before the bar does.
        pControl->m_pSubBar = c.bSubBar ? &subBar : nullptr;
        VARIANT role;
        ASSERT_EQ(pAcc->get_accRole(ChildId(CHILDID_SELF), &role), S_OK);
        EXPECT_EQ(role.vt, VT_I4);
        EXPECT_EQ(role.lVal, c.nRole) << c.barType << " " << c.bSubBar;
    }
    // Screen readers receive the bare numbers, so the constants themselves are pinned to them as
    // well.
    EXPECT_EQ(ROLE_SYSTEM_PUSHBUTTON, 43);
    EXPECT_EQ(ROLE_SYSTEM_BUTTONMENU, 57);
    EXPECT_EQ(ROLE_SYSTEM_MENUITEM, 12);

    // Another child than the control itself: E_INVALIDARG. No window: E_FAIL.
    VARIANT role;
    EXPECT_EQ(pAcc->get_accName(ChildId(1), &bstr), E_INVALIDARG);
    EXPECT_EQ(pAcc->get_accRole(ChildId(2), &role), E_INVALIDARG);
    EXPECT_EQ(pAcc->accDoDefaultAction(ChildId(3)), E_INVALIDARG);
    EXPECT_EQ(pAcc->accDoDefaultAction(ChildId(CHILDID_SELF)), E_FAIL);
    EXPECT_EQ(pAcc->accSelect(0, ChildId(CHILDID_SELF)), E_FAIL);
    LONG x, y, cx, cy;
    EXPECT_EQ(pAcc->accLocation(&x, &y, &cx, &cy, ChildId(CHILDID_SELF)), E_FAIL);
    IDispatch* pParent = nullptr;
    EXPECT_EQ(pAcc->get_accParent(&pParent), E_FAIL);

    // With the bar's window: the location in screen coordinates, selection, the bar as parent.
    ASSERT_TRUE(CreateBarWindow(bar, CRect(100, 50, 300, 80)));
    pControl->SetRect(CRect(10, 2, 40, 24));
    ASSERT_EQ(pAcc->accLocation(&x, &y, &cx, &cy, ChildId(CHILDID_SELF)), S_OK);
    // The control's rectangle is relative to the bar, whose window starts at (100, 50): 100 + 10 =
    // 110 and 50 + 2 = 52. The size is 40 - 10 = 30 by 24 - 2 = 22.
    EXPECT_EQ((std::vector<LONG>{x, y, cx, cy}), (std::vector<LONG>{110, 52, 30, 22}));
    // The role cases left the bar as a popup; the selection is checked on a normal one.
    bar.SetType(xtpBarTypeNormal);
    EXPECT_EQ(pAcc->accSelect(0, ChildId(CHILDID_SELF)), S_OK);
    EXPECT_EQ(bar.GetSelected(), pControl);
    EXPECT_EQ(pControl->GetSelected(), 2) << "selected as by the keyboard";
    ASSERT_EQ(pAcc->get_accParent(&pParent), S_OK);
    // The cast is needed because the accessible object can have several base classes, and the
    // address of its IDispatch part is what get_accParent returns.
    EXPECT_EQ(pParent, static_cast<IDispatch*>(&bar.m_xAccessible));
    // get_accParent hands out a reference of its own, as COM requires, so it has to be given back.
    pParent->Release();
}

} // namespace

// Every mark-up class's type record, made once, in the engine's creation order: the list of all
// types (newest first) and so the order in which XTPMarkupInitialize registers properties follow
// from this list alone. A class joins it in its place as it is added to the engine.
#include "toolkit/markup/values/XTPMarkupBool.h"
#include "toolkit/markup/controls/XTPMarkupButton.h"
#include "toolkit/markup/controls/XTPMarkupCheckBox.h"
#include "toolkit/markup/controls/XTPMarkupRadioButton.h"
#include "toolkit/markup/controls/XTPMarkupScrollBar.h"
#include "toolkit/markup/controls/XTPMarkupScrollViewer.h"
#include "toolkit/markup/controls/XTPMarkupToggleButton.h"
#include "toolkit/markup/shapes/XTPMarkupImage.h"
#include "toolkit/markup/shapes/XTPMarkupPolygon.h"
#include "toolkit/markup/shapes/XTPMarkupShape.h"
#include "toolkit/markup/drawing/XTPMarkupBrush.h"
#include "toolkit/markup/controls/XTPMarkupButtonBase.h"
#include "toolkit/markup/core/XTPMarkupCollection.h"
#include "toolkit/markup/values/XTPMarkupColor.h"
#include "toolkit/markup/controls/XTPMarkupControl.h"
#include "toolkit/markup/core/XTPMarkupDependencyProperty.h"
#include "toolkit/markup/values/XTPMarkupDouble.h"
#include "toolkit/markup/values/XTPMarkupEnum.h"
#include "toolkit/markup/elements/XTPMarkupFrameworkContentElement.h"
#include "toolkit/markup/elements/XTPMarkupFrameworkElement.h"
#include "toolkit/markup/controls/XTPMarkupHyperlink.h"
#include "toolkit/markup/text/XTPMarkupInline.h"
#include "toolkit/markup/elements/XTPMarkupInputElement.h"
#include "toolkit/markup/values/XTPMarkupInt.h"
#include "toolkit/markup/elements/XTPMarkupKeyboardNavigation.h"
#include "toolkit/markup/drawing/XTPMarkupLinearGradientBrush.h"
#include "toolkit/markup/values/XTPMarkupPoint.h"
#include "toolkit/markup/parser/XTPMarkupObjectProperty.h"
#include "toolkit/markup/core/XTPMarkupString.h"
#include "toolkit/markup/values/XTPMarkupSystemKeys.h"
#include "toolkit/markup/elements/XTPMarkupStyle.h"
#include "toolkit/markup/text/XTPMarkupTextBlock.h"
#include "toolkit/markup/text/XTPMarkupTextElement.h"
#include "toolkit/markup/values/XTPMarkupThickness.h"
#include "toolkit/markup/core/XTPMarkupType.h"
#include "toolkit/markup/elements/XTPMarkupUIElement.h"
#include "toolkit/markup/elements/XTPMarkupVisual.h"
#include "toolkit/markup/elements/XTPMarkupResourceDictionary.h"
#include "toolkit/markup/panels/XTPMarkupBorder.h"
#include "toolkit/markup/panels/XTPMarkupCanvas.h"
#include "toolkit/markup/panels/XTPMarkupDefinitionBase.h"
#include "toolkit/markup/panels/XTPMarkupGrid.h"
#include "toolkit/markup/panels/XTPMarkupPage.h"
#include "toolkit/markup/panels/XTPMarkupPanel.h"
#include "toolkit/markup/panels/XTPMarkupStackPanel.h"
#include "toolkit/markup/panels/XTPMarkupWrapPanel.h"
#include "toolkit/markup/values/XTPMarkupGridLength.h"

namespace
{

// Runs the creation calls one after another, so a line's position here is the type's position in
// the list. Because newer records come first, the last call, for CXTPMarkupKeyboardNavigation,
// ends up at the head and the first, for CXTPMarkupDependencyProperty, at the tail. The sequence
// is neither alphabetical nor sorted by inheritance, and it must not be tidied into either: moving
// a line changes the order in which properties are registered. A class that needs another's
// properties earlier than this order provides them has to register that class itself, as
// CXTPMarkupControl does.
void CreateTypeRecords()
{
    // The dependency property, type and object records are made ahead of the value and element
    // types, which puts them at the far end of a walk that starts with the newest record.
    CXTPMarkupDependencyProperty::CreateMarkupType();
    CXTPMarkupType::CreateMarkupType();
    CXTPMarkupObject::CreateMarkupType();
    CXTPMarkupThickness::CreateMarkupType();
    CXTPMarkupInt::CreateMarkupType();
    CXTPMarkupDouble::CreateMarkupType();
    CXTPMarkupEnum::CreateMarkupType();
    CXTPMarkupBool::CreateMarkupType();
    CXTPMarkupColor::CreateMarkupType();
    CXTPMarkupString::CreateMarkupType();
    CXTPMarkupCollection::CreateMarkupType();
    CXTPMarkupBrush::CreateMarkupType();
    CXTPMarkupSolidColorBrush::CreateMarkupType();
    CXTPMarkupPoint::CreateMarkupType();
    CXTPMarkupGradientStop::CreateMarkupType();
    CXTPMarkupLinearGradientBrush::CreateMarkupType();
    CXTPMarkupVisual::CreateMarkupType();
    CXTPMarkupUIElement::CreateMarkupType();
    CXTPMarkupInputElement::CreateMarkupType();
    CXTPMarkupResourceDictionary::CreateMarkupType();
    CXTPMarkupSetter::CreateMarkupType();
    CXTPMarkupSetterColection::CreateMarkupType();
    CXTPMarkupStyle::CreateMarkupType();
    CXTPMarkupTrigger::CreateMarkupType();
    CXTPMarkupTriggerCollection::CreateMarkupType();
    CXTPMarkupScrollBar::CreateMarkupType();
    CXTPMarkupScrollBarGripper::CreateMarkupType();
    CXTPMarkupScrollViewer::CreateMarkupType();
    CXTPMarkupTextBlock::CreateMarkupType();
    CXTPMarkupStackPanel::CreateMarkupType();
    CXTPMarkupWrapPanel::CreateMarkupType();
    CXTPMarkupShape::CreateMarkupType();
    CXTPMarkupPointCollection::CreateMarkupType();
    CXTPMarkupPolygon::CreateMarkupType();
    CXTPMarkupPolyline::CreateMarkupType();
    CXTPMarkupRectangle::CreateMarkupType();
    CXTPMarkupEllipse::CreateMarkupType();
    CXTPMarkupLine::CreateMarkupType();
    CXTPMarkupPage::CreateMarkupType();
    CXTPMarkupFrameworkContentElement::CreateMarkupType();
    // Control borrows its foreground property from this class, yet its own record is made later,
    // at its place after the buttons. A newest-first walk therefore meets Control before
    // CXTPMarkupTextElement, and the property would still be null if Control's registration did
    // not call Register on this type first.
    CXTPMarkupTextElement::CreateMarkupType();
    CXTPMarkupInline::CreateMarkupType();
    CXTPMarkupRun::CreateMarkupType();
    CXTPMarkupLineBreak::CreateMarkupType();
    CXTPMarkupInlineCollection::CreateMarkupType();
    CXTPMarkupSpan::CreateMarkupType();
    CXTPMarkupBold::CreateMarkupType();
    // Hyperlinks share the Click event that CXTPMarkupButtonBase registers. The button base is
    // created after this class, so a newest-first walk comes to it before it comes to the
    // hyperlink.
    CXTPMarkupHyperlink::CreateMarkupType();
    CXTPMarkupItalic::CreateMarkupType();
    CXTPMarkupUnderline::CreateMarkupType();
    CXTPMarkupInlineUIContainer::CreateMarkupType();
    // The five button classes stand ahead of CXTPMarkupControl and CXTPMarkupContentControl, from
    // which they derive. Read newest first, the run becomes content control, control, radio
    // button, check box, toggle button, button, button base. Neither direction gives a base before
    // its derived classes throughout, so code that uses this order must not assume it.
    CXTPMarkupButtonBase::CreateMarkupType();
    CXTPMarkupButton::CreateMarkupType();
    CXTPMarkupToggleButton::CreateMarkupType();
    CXTPMarkupCheckBox::CreateMarkupType();
    CXTPMarkupRadioButton::CreateMarkupType();
    CXTPMarkupControl::CreateMarkupType();
    CXTPMarkupContentControl::CreateMarkupType();
    CXTPMarkupPanel::CreateMarkupType();
    CXTPMarkupImage::CreateMarkupType();
    CXTPMarkupGridLength::CreateMarkupType();
    CXTPMarkupColumnDefinition::CreateMarkupType();
    CXTPMarkupRowDefinition::CreateMarkupType();
    CXTPMarkupDefinitionCollection::CreateMarkupType();
    CXTPMarkupRowDefinitionCollection::CreateMarkupType();
    CXTPMarkupColumnDefinitionCollection::CreateMarkupType();
    CXTPMarkupGrid::CreateMarkupType();
    CXTPMarkupCanvas::CreateMarkupType();
    CXTPMarkupBorder::CreateMarkupType();
    // The direct base of CXTPMarkupControl, created well after it; in the newest-first list it
    // comes ahead of the controls, the panel and the border.
    CXTPMarkupFrameworkElement::CreateMarkupType();
    CXTPMarkupObjectProperty::CreateMarkupType();
    CXTPMarkupColorKey::CreateMarkupType();
    CXTPMarkupBrushKey::CreateMarkupType();
    CXTPMarkupKeyboardNavigation::CreateMarkupType();
}

} // namespace

// Can be called any number of times: the first call that completes makes the records and later
// ones return without doing anything. Code that relies on the order above has to come through here
// before it uses the list.
void XTPMarkupEnsureTypeRecords()
{
    // The initialiser of a function-level static runs once, and other threads arriving meanwhile
    // wait for it. The comma expression drops the result of CreateEngineRecords and yields true,
    // so the variable serves as a marker that the work is done. If the initialiser throws, the
    // static stays uninitialised and the next call tries again. Nothing reached from the
    // initialiser may call this function again on the same thread, since re-entering such an
    // initialisation is undefined.
    static const bool bCreated = (CXTPMarkupType::CreateEngineRecords(&CreateTypeRecords), true);
    (void)bCreated;
}

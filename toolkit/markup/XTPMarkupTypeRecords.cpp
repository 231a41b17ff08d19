// Every mark-up class's type record, made once, in the engine's creation order: the list of all
// types (newest first) and so the order in which XTPMarkupInitialize registers properties follow
// from this list alone. A class joins it in its place as it is added to the engine.
#include "toolkit/markup/XTPMarkupBool.h"
#include "toolkit/markup/XTPMarkupBrush.h"
#include "toolkit/markup/XTPMarkupButtonBase.h"
#include "toolkit/markup/XTPMarkupCollection.h"
#include "toolkit/markup/XTPMarkupColor.h"
#include "toolkit/markup/XTPMarkupControl.h"
#include "toolkit/markup/XTPMarkupDependencyProperty.h"
#include "toolkit/markup/XTPMarkupDouble.h"
#include "toolkit/markup/XTPMarkupEnum.h"
#include "toolkit/markup/XTPMarkupFrameworkContentElement.h"
#include "toolkit/markup/XTPMarkupFrameworkElement.h"
#include "toolkit/markup/XTPMarkupHyperlink.h"
#include "toolkit/markup/XTPMarkupInline.h"
#include "toolkit/markup/XTPMarkupInputElement.h"
#include "toolkit/markup/XTPMarkupInt.h"
#include "toolkit/markup/XTPMarkupLinearGradientBrush.h"
#include "toolkit/markup/XTPMarkupPoint.h"
#include "toolkit/markup/XTPMarkupString.h"
#include "toolkit/markup/XTPMarkupStyle.h"
#include "toolkit/markup/XTPMarkupTextBlock.h"
#include "toolkit/markup/XTPMarkupTextElement.h"
#include "toolkit/markup/XTPMarkupThickness.h"
#include "toolkit/markup/XTPMarkupType.h"
#include "toolkit/markup/XTPMarkupUIElement.h"
#include "toolkit/markup/XTPMarkupVisual.h"

namespace
{

void CreateTypeRecords()
{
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
    CXTPMarkupSetter::CreateMarkupType();
    CXTPMarkupSetterColection::CreateMarkupType();
    CXTPMarkupStyle::CreateMarkupType();
    CXTPMarkupTrigger::CreateMarkupType();
    CXTPMarkupTriggerCollection::CreateMarkupType();
    CXTPMarkupTextBlock::CreateMarkupType();
    CXTPMarkupFrameworkContentElement::CreateMarkupType();
    CXTPMarkupTextElement::CreateMarkupType();
    CXTPMarkupInline::CreateMarkupType();
    CXTPMarkupRun::CreateMarkupType();
    CXTPMarkupLineBreak::CreateMarkupType();
    CXTPMarkupInlineCollection::CreateMarkupType();
    CXTPMarkupSpan::CreateMarkupType();
    CXTPMarkupBold::CreateMarkupType();
    CXTPMarkupHyperlink::CreateMarkupType();
    CXTPMarkupItalic::CreateMarkupType();
    CXTPMarkupUnderline::CreateMarkupType();
    CXTPMarkupInlineUIContainer::CreateMarkupType();
    CXTPMarkupButtonBase::CreateMarkupType();
    CXTPMarkupControl::CreateMarkupType();
    CXTPMarkupContentControl::CreateMarkupType();
    CXTPMarkupFrameworkElement::CreateMarkupType();
}

} // namespace

void XTPMarkupEnsureTypeRecords()
{
    static const bool bCreated = (CreateTypeRecords(), true);
    (void)bCreated;
}

// Every mark-up class's type record, made once, in the engine's creation order: the list of all
// types (newest first) and so the order in which XTPMarkupInitialize registers properties follow
// from this list alone. A class joins it in its place as it is added to the engine.
#include "toolkit/markup/XTPMarkupBool.h"
#include "toolkit/markup/XTPMarkupCollection.h"
#include "toolkit/markup/XTPMarkupColor.h"
#include "toolkit/markup/XTPMarkupDependencyProperty.h"
#include "toolkit/markup/XTPMarkupDouble.h"
#include "toolkit/markup/XTPMarkupEnum.h"
#include "toolkit/markup/XTPMarkupInt.h"
#include "toolkit/markup/XTPMarkupString.h"
#include "toolkit/markup/XTPMarkupThickness.h"
#include "toolkit/markup/XTPMarkupType.h"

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
}

} // namespace

void XTPMarkupEnsureTypeRecords()
{
    static const bool bCreated = (CreateTypeRecords(), true);
    (void)bCreated;
}

// A combo box's or an edit control's stored keys (the first byte chooses which) loaded from arbitrary
// bytes, then placed on a bar, shown, enabled and disabled; a combo box opens and closes its list,
// an edit control steps its value both ways; both are removed. Whatever the counts, strings and
// styles say, the load ends cleanly or in a CArchiveException and what follows neither crashes nor
// leaks. The controls take their font from the default theme.
#include "fuzz/FuzzSupport.h"
#include "toolkit/commandbars/bars/XTPCommandBar.h"
#include "toolkit/commandbars/bars/XTPCommandBars.h"
#include "toolkit/commandbars/controls/edit/XTPControlComboBox.h"
#include "toolkit/commandbars/controls/edit/XTPControlEdit.h"
#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/common/persistence/XTPPropExchange.h"
#include "toolkit/themes/XTPThemesStartup.h"

#include <cstddef>
#include <cstdint>
#include <algorithm>

namespace
{

struct Scene
{
    Scene()
    {
        site.CreateEx(0, AfxRegisterWndClass(0), "site", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0);
        commandBars.SetSite(&site);
        bar.SetCommandBars(&commandBars);
        bar.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 40), &site, 0);
    }
    CWnd site;
    CXTPCommandBars commandBars;
    CXTPCommandBar bar;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::StartHeadless();
    XTPThemesStartup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    static Scene* pScene = new Scene;
    const BOOL bCombo = (data[0] & 1) != 0;
    CXTPControl* pControl =
        bCombo ? static_cast<CXTPControl*>(new CXTPControlComboBox) : static_cast<CXTPControl*>(new CXTPControlEdit);
    pControl->SetParent(&pScene->bar);
    BOOL bLoaded = FALSE;
    {
        CMemFile file(const_cast<BYTE*>(data + 1), (UINT)(size - 1));
        CArchive ar(&file, CArchive::load, 128);
        CXTPPropExchangeArchive px(ar);
        try
        {
            px.ExchangeSchema();
            pControl->DoPropExchange(&px);
            bLoaded = TRUE;
        }
        catch (CArchiveException* e)
        {
            e->Delete();
        }
    }
    if (!bLoaded)
    {
        pControl->SetParent(nullptr);
        pControl->InternalRelease();
        return 0;
    }
    pScene->bar.GetControls()->AddControl(pControl);
    pControl->SetRect(CRect(2, 3, 2 + std::min(pControl->GetWidth(), 250), 25));
    pControl->SetEnabled(FALSE);
    pControl->SetEnabled(TRUE);
    if (bCombo)
    {
        auto* pCombo = static_cast<CXTPControlComboBox*>(pControl);
        if (pCombo->GetDropDownItemCount() < 1)
            __builtin_trap(); // a count below 1 never survives a load
        pScene->bar.SetPopuped(pControl->GetIndex());
        pScene->bar.SetTrackingMode(FALSE);
    }
    else
    {
        auto* pEdit = static_cast<CXTPControlEdit*>(pControl);
        pEdit->SpinStep(20, +1);
        pEdit->SpinStep(5, -1);
    }
    pScene->bar.GetControls()->Remove(pControl);
    return 0;
}

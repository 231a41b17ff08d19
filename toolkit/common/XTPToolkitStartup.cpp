/*
 * Does the toolkit's process-wide registration once, then arms the exit handlers in a fixed order
 * on each start-up call. The one-time part fills the global message and format ids and enters the
 * named run-time classes in table order. The paint manager holder sits in a process-local slot, so
 * its single reference is given back at the point in the exit sequence that the arming order sets.
 */
#include "toolkit/common/XTPToolkitStartup.h"

#include "toolkit/common/hooks/XTPKeyboardManager.h"
#include "toolkit/common/hooks/XTPMouseManager.h"
#include "toolkit/common/system/XTPResourceManager.h"
#include "toolkit/common/drawing/XTThemeManager.h"

#include <mutex>

UINT WM_HOOKMANAGER_SINKREMOVED = 0;
UINT WM_XTP_NOTIFICATIONSINK_MTONEVENT[3] = {};
UINT WM_XTP_CALENDAR_SWITCHVIEW = 0;
UINT WM_XTP_CALENDAR_USERACTION = 0;
UINT CF_XTP_TOOLBARIMAGE = 0;
UINT CF_XTP_ALPHABITMAP = 0;

namespace
{

// The command-bar, control and ribbon classes, in registration order.
const LPCSTR kClassNames[] = {
    "CXTPToolBar",
    "CXTPCommandBar",
    "CXTPControl",
    "CXTPControlButton",
    "CXTPControlPopup",
    "CXTPPopupBar",
    "CXTPPopupToolBar",
    "CXTPControlComboBox",
    "CXTPControlComboBoxPopupBar",
    "CXTPControlComboBoxList",
    "CXTPControlEdit",
    "CXTPMenuBar",
    "CXTPControlWindowList",
    "CXTPControlToolbars",
    "CXTPControlOleItems",
    "CXTPControlRecentFileList",
    "CXTPControlSelector",
    "CXTPControlWorkspaceActions",
    "CXTPControlLabel",
    "CXTPControlCheckBox",
    "CXTPControlRadioButton",
    "CXTPControlMarkupLabel",
    "CXTPControlBitmap",
    "CXTPControlHyperlink",
    "CXTPControlTabWorkspace",
    "CXTPRibbonBar",
    "CXTPRibbonBarControlQuickAccessPopup",
    "CXTPDialogBar",
    "CXTPControlGallery",
    "CXTPControlComboBoxGalleryPopupBar",
    "CXTPControlCustom",
    "CXTPControlProgress",
    "CXTPRibbonTab",
    "CXTPRibbonGroupPopupToolBar",
    "CXTPRibbonGroup",
    "CXTPRibbonGroupOption",
    "CXTPRibbonGroupControlPopup",
    "CXTPRibbonControlTab",
    "CXTPRibbonControlSystemButton",
    "CXTPRibbonSystemPopupBar",
    "CXTPRibbonControlSystemPopupBarButton",
    "CXTPRibbonControlSystemPopupBarListItem",
    "CXTPRibbonControlSystemPopupBarListCaption",
    "CXTPRibbonControlSystemRecentFileList",
    "CXTPRibbonSystemPopupBarPage",
};

// Reached through the once flag in XTPToolkitStartup, so these globals are written a single time.
void RegisterOnce()
{
    WM_HOOKMANAGER_SINKREMOVED = ::RegisterWindowMessage("WM_HOOKMANAGER_SINKREMOVED");
    // RegisterWindowMessage returns the same id for the same string, so the three elements end up
    // equal and cannot tell three events apart.
    for (UINT& nMessage : WM_XTP_NOTIFICATIONSINK_MTONEVENT)
        nMessage = ::RegisterWindowMessage("XTPNotificationSinkMTOnEvent");
    WM_XTP_CALENDAR_SWITCHVIEW = ::RegisterWindowMessage("XTPCalendarSwitchView");
    WM_XTP_CALENDAR_USERACTION = ::RegisterWindowMessage("XTPCalendarUserAction");
    CF_XTP_TOOLBARIMAGE = ::RegisterClipboardFormat("Toolkit ToolBar Image");
    CF_XTP_ALPHABITMAP = ::RegisterClipboardFormat("Alpha Bitmap Image");
    XTPRegisterRuntimeClasses(kClassNames, (int)_countof(kClassNames));
}

} // namespace

// Going through Detach clears the member before the release, and a holder whose reference was
// already taken releases nothing.
CXTPPaintManagerHolder::~CXTPPaintManagerHolder()
{
    if (CCmdTarget* pPaintManager = Detach())
        pPaintManager->InternalRelease();
}

// Hands the reference over without releasing it: the caller now owes the InternalRelease.
CCmdTarget* CXTPPaintManagerHolder::Detach()
{
    CCmdTarget* pPaintManager = m_pPaintManager;
    m_pPaintManager = nullptr;
    return pPaintManager;
}

CProcessLocal<CXTPPaintManagerHolder>& XTPPaintManagerSlot()
{
    // A function-local static is built on the first call, so no other file's static initialisation
    // order matters.
    static CProcessLocal<CXTPPaintManagerHolder> instance;
    return instance;
}

const LPCSTR* XTPToolkitClassNames(int* pnCount)
{
    // The count is optional. The table has static storage, so the returned pointer stays good and
    // must not be freed.
    if (pnCount)
        *pnCount = (int)_countof(kClassNames);
    return kClassNames;
}

int XTPRegisterRuntimeClasses(const LPCSTR* pNames, int nCount)
{
    int nRegistered = 0;
    for (int i = 0; i < nCount; ++i)
    {
        // A name without a linked class gives null and is skipped, so the result can be lower than
        // nCount.
        if (CRuntimeClass* pClass = CRuntimeClass::FromName(pNames[i]))
        {
            plat::RegisterRuntimeClass(pClass);
            ++nRegistered;
        }
    }
    return nRegistered;
}

void XTPToolkitStartup()
{
    static std::once_flag registered;
    // Concurrent first callers wait here until the registration is complete, so none goes on with
    // ids that are still 0.
    std::call_once(registered, RegisterOnce);

    // The exit handlers that run last, oldest first: whatever singleton is made later is destroyed
    // before these. After the theme manager's and resource manager's slots comes the release of the
    // command bars' installed paint manager, then the thread-local mouse and
    // keyboard managers: the main thread's go here, while the platform still stands, and not at
    // static destruction.
    XTThemeManagerSlot().ArmExitHandler();
    XTPResourceManagerSlot().ArmExitHandler();
    XTPPaintManagerSlot().ArmExitHandler();
    XTPMouseManagerSlot().ArmExitHandler();
    XTPKeyboardManagerSlot().ArmExitHandler();
}

// What the toolkit registers process-wide before the application runs: its registered window
// messages and clipboard formats, its run-time classes (so that layouts can create command-bar and
// control classes by name), and the exit handlers that must run last.
//
// The platform starts with the program's first window-manager call, which must not come before main,
// so this is one explicit call, not a static initialiser: the program makes it from its
// application's InitApplication, each toolkit test program once at start. A second call registers
// nothing twice, but arms the start-up exit handlers again (after the framework's exit handlers ran,
// as tests do between cases).
#pragma once

#include "platform/framework/Afx.h"

void XTPToolkitStartup();

// The command bars' installed paint manager, held in a slot of this layer so that start-up can place
// its release among the exit handlers: after the theme and resource managers' slots, before the
// thread-local mouse and keyboard managers. The holder keeps one reference and gives it back when
// the exit handler destroys it.
class CXTPPaintManagerHolder : public CNoTrackObject
{
public:
    CXTPPaintManagerHolder() = default;
    ~CXTPPaintManagerHolder() override;
    CXTPPaintManagerHolder(const CXTPPaintManagerHolder&) = delete;
    CXTPPaintManagerHolder& operator=(const CXTPPaintManagerHolder&) = delete;

    // Takes the reference away (null when none is held).
    CCmdTarget* Detach();

    CCmdTarget* m_pPaintManager = nullptr;
};
CProcessLocal<CXTPPaintManagerHolder>& XTPPaintManagerSlot();

// Registered window messages, 0 until start-up registers them.
extern UINT WM_HOOKMANAGER_SINKREMOVED;           // "WM_HOOKMANAGER_SINKREMOVED": read by the hook manager
extern UINT WM_XTP_NOTIFICATIONSINK_MTONEVENT[3]; // "XTPNotificationSinkMTOnEvent", three times
extern UINT WM_XTP_CALENDAR_SWITCHVIEW;           // "XTPCalendarSwitchView"
extern UINT WM_XTP_CALENDAR_USERACTION;           // "XTPCalendarUserAction"

// Registered clipboard formats, 0 until start-up registers them.
extern UINT CF_XTP_TOOLBARIMAGE; // "Toolkit ToolBar Image"
extern UINT CF_XTP_ALPHABITMAP;  // "Alpha Bitmap Image"

// The toolkit's run-time classes in the order start-up registers them (*pnCount gets 45). Each is
// serialisable with the versionable schema XTP_SCHEMA_CURRENT (toolkit/common/persistence/XTPPropExchange.h).
const LPCSTR* XTPToolkitClassNames(int* pnCount);

// Registers the records of those of the named classes that the program has (their definitions enter
// them in the class list when linked in) again, in the order given, so that the class list follows
// it. The number registered.
int XTPRegisterRuntimeClasses(const LPCSTR* pNames, int nCount);

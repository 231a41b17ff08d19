// A broadcast point: a toolkit object sends an event code with three parameters to every sink that
// advised for that code.
//
// Sinks advise for one code each and get a cookie, unique within the connection and never 0, by
// which they unadvise. They are called without the connection's lock held, so a sink may advise,
// unadvise (itself or others) or broadcast again while it is called: a sink unadvised before its
// turn is not called, a sink advised during a broadcast is not called by it, and a nested broadcast
// uses the pending entries after the outer one's. A sink that throws does not stop the others. The
// connection is reference-counted (CCmdTarget); a broadcast holds a reference, so a sink may release
// the connection's last other reference while it is called.
#pragma once

#include "platform/framework/Afx.h"

#include <vector>

typedef DWORD XTP_NOTIFY_CODE;
typedef DWORD XTP_CONNECTION_ID;

class CXTPNotificationSink
{
public:
    virtual ~CXTPNotificationSink() = default;
    virtual void OnEvent(XTP_NOTIFY_CODE event, WPARAM wParam, LPARAM lParam, DWORD dwFlags) = 0;
};

class CXTPNotificationConnection : public CCmdTarget
{
public:
    CXTPNotificationConnection();
    ~CXTPNotificationConnection() override;

    // The sink's cookie; 0 for a null sink. The connection does not own the sink.
    XTP_CONNECTION_ID Advise(XTP_NOTIFY_CODE event, CXTPNotificationSink* pSink);
    // FALSE when the cookie is not advised.
    BOOL Unadvise(XTP_CONNECTION_ID dwCookie);

    // Calls every sink advised for the event, in advise order. TRUE when at least one was due.
    BOOL NotifySendEvent(XTP_NOTIFY_CODE event, WPARAM wParam, LPARAM lParam, DWORD dwFlags);
    // The index of the advise entry with that cookie, -1 when there is none.
    int NotifyFindAdvise(XTP_CONNECTION_ID dwCookie);

protected:
    // The lock that guards the advise list and the pending entries.
    virtual CRITICAL_SECTION* GetDataLock();

    struct ADVISE_ENTRY
    {
        XTP_NOTIFY_CODE event;
        CXTPNotificationSink* pSink;
        XTP_CONNECTION_ID dwCookie;
    };

    int FindAdviseLocked(XTP_CONNECTION_ID dwCookie) const;

    CRITICAL_SECTION m_csData;
    std::vector<ADVISE_ENTRY> m_arrAdvise;
    // Sinks due in the broadcasts under way; kept by index, since a nested broadcast may grow it.
    std::vector<ADVISE_ENTRY> m_arrPending;
    int m_nFirstFreePending = 0;
    XTP_CONNECTION_ID m_dwNextCookie = 1;
};

/*
 * Keeps a list of sinks and broadcasts events to them. A broadcast copies the matching entries
 * into a shared pending array under the lock, then calls them one by one with the lock released,
 * checking before each call that the sink is still advised. Nested broadcasts stack their entries
 * above the outer one's.
 */
#include "toolkit/common/system/XTPNotificationConnection.h"

#include "toolkit/common/system/XTPSystemHelpers.h"

CXTPNotificationConnection::CXTPNotificationConnection()
{
    ::InitializeCriticalSection(&m_csData);
}

CXTPNotificationConnection::~CXTPNotificationConnection()
{
    ::DeleteCriticalSection(&m_csData);
}

CRITICAL_SECTION* CXTPNotificationConnection::GetDataLock()
{
    return &m_csData;
}

XTP_CONNECTION_ID CXTPNotificationConnection::Advise(XTP_NOTIFY_CODE event, CXTPNotificationSink* pSink)
{
    if (!pSink)
        return 0;
    CXTPLockGuard lock(*GetDataLock());
    const XTP_CONNECTION_ID dwCookie = m_dwNextCookie++;
    // Cookie 0 means failure, so the counter skips it: after 0xFFFFFFFF is handed out it wraps to
    // 0 and restarts at 1.
    if (m_dwNextCookie == 0)
        m_dwNextCookie = 1;
    m_arrAdvise.push_back({event, pSink, dwCookie});
    return dwCookie;
}

BOOL CXTPNotificationConnection::Unadvise(XTP_CONNECTION_ID dwCookie)
{
    CXTPLockGuard lock(*GetDataLock());
    const int nIndex = FindAdviseLocked(dwCookie);
    if (nIndex < 0)
        return FALSE;
    m_arrAdvise.erase(m_arrAdvise.begin() + nIndex);
    return TRUE;
}

// The caller must hold the data lock. The index is good only until the list next changes.
int CXTPNotificationConnection::FindAdviseLocked(XTP_CONNECTION_ID dwCookie) const
{
    for (size_t i = 0; i < m_arrAdvise.size(); ++i)
        if (m_arrAdvise[i].dwCookie == dwCookie)
            return (int)i;
    return -1;
}

int CXTPNotificationConnection::NotifyFindAdvise(XTP_CONNECTION_ID dwCookie)
{
    CXTPLockGuard lock(*GetDataLock());
    return FindAdviseLocked(dwCookie);
}

BOOL CXTPNotificationConnection::NotifySendEvent(XTP_NOTIFY_CODE event, WPARAM wParam, LPARAM lParam, DWORD dwFlags)
{
    // Alive until the broadcast ends, whatever the sinks release.
    InternalAddRef();
    int nStart, nEnd;
    {
        CXTPLockGuard lock(*GetDataLock());
        nStart = m_nFirstFreePending;
        // Room is made for the case that every sink matches. With three sinks advised and two
        // matching, an outer broadcast fills slots 0 and 1, and a nested one starts at 2.
        if (m_arrPending.size() < (size_t)nStart + m_arrAdvise.size())
            m_arrPending.resize((size_t)nStart + m_arrAdvise.size());
        for (const ADVISE_ENTRY& entry : m_arrAdvise)
            if (entry.event == event)
                m_arrPending[(size_t)m_nFirstFreePending++] = entry;
        nEnd = m_nFirstFreePending - 1;
    }

    for (int i = nStart; i <= nEnd; ++i)
    {
        ADVISE_ENTRY entry;
        {
            CXTPLockGuard lock(*GetDataLock());
            // Copied out because a nested broadcast may reallocate the array during the call.
            entry = m_arrPending[(size_t)i];
            // Unadvised since the broadcast began.
            if (FindAdviseLocked(entry.dwCookie) < 0)
                continue;
        }
        try
        {
            entry.pSink->OnEvent(event, wParam, lParam, dwFlags);
        }
        catch (CException* e)
        {
            e->Delete();
        }
        catch (...)
        {
        }
    }

    {
        CXTPLockGuard lock(*GetDataLock());
        m_nFirstFreePending = nStart;
    }
    // This may destroy the object, so the result below uses locals only.
    InternalRelease();
    return nStart <= nEnd;
}

/*
 * Holds the installed entry in an atomic pointer, so reading and swapping it need no lock.
 */
#include "toolkit/common/XTPMarkupSlot.h"

#include <atomic>

namespace
{

std::atomic<CXTPMarkupEntryApi*> g_pMarkupEntry{nullptr};

} // namespace

CXTPMarkupEntryApi* XTPMarkupEntryApi()
{
    return g_pMarkupEntry.load();
}

CXTPMarkupEntryApi* XTPSetMarkupEntryApi(CXTPMarkupEntryApi* pApi)
{
    return g_pMarkupEntry.exchange(pApi);
}

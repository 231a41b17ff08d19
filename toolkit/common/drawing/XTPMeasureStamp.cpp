/*
 * Hands out rising numbers from one atomic counter, starting at 1.
 */
#include "toolkit/common/drawing/XTPMeasureStamp.h"

#include <atomic>

ULONGLONG XTPNewMeasureStamp()
{
    static std::atomic<ULONGLONG> s_nLast{0};
    return s_nLast.fetch_add(1, std::memory_order_relaxed) + 1;
}

/*
 * Keeps an application's font from being replaced by standard rebuilds while it has a handle, and
 * fills the metrics record from the system.
 */
#include "toolkit/commandbars/paintmanager/XTPPaintManagerFont.h"

static_assert(CXTPNonClientMetrics::kRecordSize <= sizeof(NONCLIENTMETRICS), "the record holds the size asked for");

BOOL CXTPPaintManagerFont::SetCustomFont(const LOGFONT* pLogFont)
{
    if (!pLogFont)
        return FALSE;
    DeleteObject();
    m_bStandardFont = FALSE;
    return CreateFontIndirect(pLogFont);
}

BOOL CXTPPaintManagerFont::SetStandardFont(const LOGFONT* pLogFont)
{
    if (!pLogFont || (!m_bStandardFont && GetSafeHandle()))
        return FALSE;
    DeleteObject();
    m_bStandardFont = TRUE;
    return CreateFontIndirect(pLogFont);
}

CXTPNonClientMetrics::CXTPNonClientMetrics() : NONCLIENTMETRICS{}
{
    // The size must be set before the call, which uses it to recognise the record's layout.
    cbSize = kRecordSize;
    ::SystemParametersInfo(SPI_GETNONCLIENTMETRICS, kRecordSize, static_cast<NONCLIENTMETRICS*>(this), 0);
}

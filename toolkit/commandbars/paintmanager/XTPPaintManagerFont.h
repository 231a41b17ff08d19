// The fonts of a paint manager: a font that remembers whether it is still the one built from the
// system's metrics, and two zero-filled records the font code reads the system's fonts into.
#pragma once

#include "platform/framework/Afx.h"
#include "platform/framework/gdi/GdiObject.h"

// A font the paint manager rebuilds from the system's metrics on every font update for as long as
// it is standard (or has no handle); one the application replaced keeps its handle.
class CXTPPaintManagerFont : public CFont
{
public:
    CXTPPaintManagerFont() = default;

    // Replaces the font by the application's own: later font updates keep it.
    BOOL SetCustomFont(const LOGFONT* pLogFont);
    // Rebuilds the font from lf when it is still standard or has no handle; TRUE when it did.
    BOOL SetStandardFont(const LOGFONT* pLogFont);

    BOOL IsStandardFont() const { return m_bStandardFont; }
    void SetStandardFontFlag(BOOL bStandard) { m_bStandardFont = bStandard; }

private:
    BOOL m_bStandardFont = TRUE;
};

// A LOGFONT that starts zero-filled.
class CXTPLogFont : public LOGFONT
{
public:
    CXTPLogFont() : LOGFONT{} {}
};

// The system's non-client metrics, read at construction into the record of the size the toolkit
// asks for (340 bytes: the record without its last field).
class CXTPNonClientMetrics : public NONCLIENTMETRICS
{
public:
    static constexpr UINT kRecordSize = 340;

    CXTPNonClientMetrics();
};

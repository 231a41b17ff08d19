// A GDI font cached by a mark-up context, with the LOGFONT it was made from. The context fills and
// links these records; the record deletes its font when it dies.
#pragma once

#include "toolkit/markup/core/XTPMarkupObject.h"

class CXTPMarkupContext;

class CXTPMarkupFont : public CXTPMarkupObject
{
public:
    CXTPMarkupFont() = default;

protected:
    ~CXTPMarkupFont() override;

public:
    HFONT m_hFont = NULL;
    LOGFONTA m_lf = {};
    CXTPMarkupFont* m_pNextChain = nullptr;
    CXTPMarkupContext* m_pMarkupContext = nullptr;
};

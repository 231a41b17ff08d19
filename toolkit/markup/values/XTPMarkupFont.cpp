/*
 * Takes a dying font record out of its context, then deletes its GDI handle.
 */
#include "toolkit/markup/values/XTPMarkupFont.h"

#include "toolkit/markup/XTPMarkupContext.h"

CXTPMarkupFont::~CXTPMarkupFont()
{
    if (m_pMarkupContext)
        m_pMarkupContext->RemoveFont(this);
    if (m_hFont)
        ::DeleteObject(m_hFont);
}

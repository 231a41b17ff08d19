/*
 * Deletes the GDI font held by a font object, if any.
 */
#include "toolkit/markup/XTPMarkupFont.h"

CXTPMarkupFont::~CXTPMarkupFont()
{
    if (m_hFont)
        ::DeleteObject(m_hFont);
}

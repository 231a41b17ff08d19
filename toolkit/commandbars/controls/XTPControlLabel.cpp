/*
 * Keeps the control passive in normal use: selection is ignored, and a click has an effect just in
 * customise mode, where it starts a drag.
 */
#include "toolkit/commandbars/controls/XTPControlLabel.h"

#include "toolkit/commandbars/bars/XTPCommandBar.h"
#include "toolkit/common/persistence/XTPPropExchange.h"

IMPLEMENT_SERIAL(CXTPControlLabel, CXTPControl, VERSIONABLE_SCHEMA | XTP_SCHEMA_CURRENT)

CXTPControlLabel::CXTPControlLabel()
{
    m_controlType = xtpControlLabel;
    // With xtpFlagNoMovable set, IsCustomizeMode answers for designer mode alone, which limits
    // when OnClick can start a drag.
    m_dwFlags = xtpFlagSkipFocus | xtpFlagManualUpdate | xtpFlagNoMovable;
}

void CXTPControlLabel::OnSetSelected(int /*bSelected*/) {}

void CXTPControlLabel::OnClick(BOOL /*bKeyboard*/, CPoint pt)
{
    if (!IsCustomizeMode())
        return;
    if (m_pParent)
    {
        m_pParent->SetPopuped(-1);
        m_pParent->SetSelected(-1);
    }
    CustomizeStartDrag(pt);
}

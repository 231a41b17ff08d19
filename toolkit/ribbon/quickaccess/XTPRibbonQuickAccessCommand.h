// CXTPRibbonBarControlQuickAccessCommand (known as CXTPRibbonBar::CControlQuickAccessCommand): one
// entry of the customise button's list of the commands the quick access toolbar may show (the quick
// access controls' original controls). It stands for one of those commands and is checked while a
// copy of it is on the toolbar; executing it adds the command or takes the copy away.
#pragma once

#include "toolkit/commandbars/controls/XTPControlButton.h"

class CXTPRibbonQuickAccessControls;

class CXTPRibbonBarControlQuickAccessCommand : public CXTPControlButton
{
    DECLARE_DYNAMIC(CXTPRibbonBarControlQuickAccessCommand)

public:
    // pCommand: the command the entry stands for (one reference held while the entry lives).
    CXTPRibbonBarControlQuickAccessCommand(CXTPRibbonQuickAccessControls* pQuickAccessControls, CXTPControl* pCommand);
    ~CXTPRibbonBarControlQuickAccessCommand() override;

    CXTPControl* GetCommand() const { return m_pCommand; }
    CXTPControl* GetQuickAccessControl() const { return m_pQuickAccessControl; }
    // The copy on the toolbar (null: none); the entry is checked while there is one.
    void SetQuickAccessControl(CXTPControl* pQuickAccessControl);

    // Not on the toolbar: a deep clone of the command goes to its end (hide flag 16 cleared); on
    // it: the copy leaves. The ribbon is laid out again either way.
    void OnExecute() override;

protected:
    CXTPRibbonQuickAccessControls* m_pQuickAccessControls;
    CXTPControl* m_pCommand;
    CXTPControl* m_pQuickAccessControl = nullptr;
};

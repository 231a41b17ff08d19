// The controls of the ribbon's application menu (XTPRibbonSystemButton.h):
// - CXTPRibbonControlSystemPopupBarButton: a button of the menu's bottom row (such as options and
//   exit), drawn on its own face; elsewhere a plain button.
// - CXTPRibbonControlSystemPopupBarListItem: an entry of a list in the menu's second column. A
//   numbered caption ("&1 name") shows its number in a column of its own.
// - CXTPRibbonControlSystemPopupBarListCaption: the caption line above such a list; it starts the
//   second column.
// - CXTPRibbonControlSystemRecentFileList: the captioned list of the application's recent files.
//   Each layout lists them after it as CXTPRibbonControlSystemRecentFileListControlFileItem
//   (known as CXTPRibbonControlSystemRecentFileList::CControlFileItem), temporary controls with
//   the ids GetFirstMruID() onwards.
#pragma once

#include "toolkit/commandbars/controls/XTPControlButton.h"

class CRecentFileList;

class CXTPRibbonControlSystemPopupBarButton : public CXTPControlButton
{
    DECLARE_SERIAL(CXTPRibbonControlSystemPopupBarButton)

public:
    // TRUE on the application menu.
    BOOL HasOwnButtonFace() const override;
    // On the application menu, the tool-bar button's measure; elsewhere the base.
    CSize GetSize(CDC* pDC) override;
    // On the application menu, "RIBBONSYSTEMMENUBUTTON" (normal or selected) under the tool-bar
    // button's drawing; elsewhere the base.
    void Draw(CDC* pDC) override;
    CSize GetButtonSize() const override { return CSize(22, 22); }
    CSize GetIconSize() const override { return CSize(16, 16); }

protected:
    BOOL IsOnSystemPopupBar() const;
};

class CXTPRibbonControlSystemPopupBarListItem : public CXTPControlButton
{
    DECLARE_SERIAL(CXTPRibbonControlSystemPopupBarListItem)

public:
    static constexpr int kTextIndent = 7;

    CXTPRibbonControlSystemPopupBarListItem();

    // The stored size, 300 x 21 unless changed.
    CSize GetSize(CDC* pDC) override;
    // The item's face and its caption, 7 pixels in; a caption whose third character is a space
    // ("&1 name") shows its first two characters, then the rest after a column as wide as "0" +
    // 7 pixels, cut with an ellipsis.
    void Draw(CDC* pDC) override;
    void Copy(CXTPControl* pControl, BOOL bRecursive = FALSE) override;

    void SetItemSize(CSize sz) { m_szItem = sz; }
    BOOL IsFileItem() const { return m_nFileItem != 0; }

protected:
    CSize m_szItem = CSize(300, 21);
    int m_nFileItem = 0; // 1 for a recent file
};

class CXTPRibbonControlSystemPopupBarListCaption : public CXTPControl
{
    DECLARE_SERIAL(CXTPRibbonControlSystemPopupBarListCaption)

public:
    // Flag word 0x9A: it starts a column, stays in place, takes no focus and no command update.
    CXTPRibbonControlSystemPopupBarListCaption();

    CSize GetSize(CDC* pDC) override { return CSize(300, 27); }
    // The caption on one line, with the list's shadow and highlight lines below it.
    void Draw(CDC* pDC) override;
};

class CXTPRibbonControlSystemRecentFileListControlFileItem : public CXTPRibbonControlSystemPopupBarListItem
{
    DECLARE_DYNCREATE(CXTPRibbonControlSystemRecentFileListControlFileItem)

public:
    CXTPRibbonControlSystemRecentFileListControlFileItem() { m_nFileItem = 1; }
};

class CXTPRibbonControlSystemRecentFileList : public CXTPRibbonControlSystemPopupBarListCaption
{
    DECLARE_SERIAL(CXTPRibbonControlSystemRecentFileList)

public:
    using CControlFileItem = CXTPRibbonControlSystemRecentFileListControlFileItem;

    // The application's list (null when it keeps none).
    virtual CRecentFileList* GetRecentFileList();
    // The command of the first file.
    virtual int GetFirstMruID();
    // Replaces the file items after the list: "&<n> <file title>", the full path as tooltip. In
    // customise mode the list shows without items.
    void OnBeforeLayout(DWORD dwMode) override;

    // The caption of the nth file (from 1): "&<n> " and the name with its ampersands doubled.
    static CString FormatCaption(LPCTSTR lpszName, int nIndex);
};

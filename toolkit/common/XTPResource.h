// Ids of the toolkit's own resources (9000-9999), shared by the code and the resource script.
#pragma once

// Cursors
#define XTP_IDC_DRAGCOPY 9308
#define XTP_IDC_DRAGMOVE 9309
#define XTP_IDC_DRAGNONE 9311
#define XTP_IDC_HSPLITBAR 9970
#define XTP_IDC_VSPLITBAR 9971
#define XTP_IDC_HAND 9973

// Bitmaps
// The menu bar's icons of the system commands: restore, minimise, maximise, close (16 x 16 each).
#define XTP_IDB_MENUBAR_ICONS 9102
// Commands of the MDI tab groups (their strings are prompts: a line feed, then the tooltip).
#define XTP_ID_WORKSPACE_MOVEPREVIOUS 9155
#define XTP_ID_WORKSPACE_MOVENEXT 9156
#define XTP_ID_WORKSPACE_NEWHORIZONTAL 9157
#define XTP_ID_WORKSPACE_NEWVERTICAL 9158
#define XTP_ID_WORKSPACE_CANCEL 9159

// Strings
#define XT_IDS_TIPTEXT 9425
// The tab manager's navigate buttons: scroll along a horizontal row, along a vertical one, close.
#define XTP_IDS_TABNAVIGATEBUTTON_LEFT 9800
#define XTP_IDS_TABNAVIGATEBUTTON_RIGHT 9801
#define XTP_IDS_TABNAVIGATEBUTTON_CLOSE 9802
#define XTP_IDS_TABNAVIGATEBUTTON_UP 9803
#define XTP_IDS_TABNAVIGATEBUTTON_DOWN 9804
// The tool bar's own buttons and the entries of its expand button's popup.
#define XTP_IDS_CUSTOMIZE_ADDORREMOVE 9122
#define XTP_IDS_CUSTOMIZE_RESET 9123
// The dialog bar's caption control (it opens the caption popup).
#define XTP_ID_DIALOGBAR_CAPTION 9147
#define XTP_ID_TOOLBAR_EXPAND 9148
#define XTP_ID_TOOLBAR_HIDE 9149
// The menu bar's MDI buttons (tooltips after the line feed), its system-menu popup, and the
// question before a menu bar is reset.
#define XTP_ID_MENUBAR_CLOSE 9151
#define XTP_ID_MENUBAR_RESTORE 9152
#define XTP_ID_MENUBAR_MINIMIZE 9153
#define XTP_ID_MENUBAR_SYSMENU 9154
#define XTP_IDS_CONFIRM_RESETTOOLBAR 9173
// A stored tool bar whose program bar changed since: "%s" is the bar's title.
#define XTP_IDS_CONFIRM_TOOLBAR_UPDATE 9177
// The ribbon's own controls: the quick access toolbar's customise button (its tooltip after the
// line feed), the tab strip and the button that shows the quick access controls that do not fit.
#define XTP_ID_RIBBONCONTROLQUICKACCESS 9603
#define XTP_ID_RIBBONCONTROLTAB 9604
#define XTP_ID_RIBBONCONTROLQUICKACCESSMORE 9611
// The quick access toolbar's context menus (resources/toolkit/XTPRibbon.rc): the customise button's
// and any other control's, and their entries. The menus' own 9616 to 9618 become 9607, 9608 and
// 9610 when the menu is made; 9613 marks where the list of commands goes, 9614 is its title.
#define XTP_IDR_RIBBONCUSTOMIZEMENU 9601
#define XTP_IDR_RIBBONCUSTOMIZEMENUMORE 9602
#define XTP_ID_RIBBONCUSTOMIZE_REMOVE 9605
#define XTP_ID_RIBBONCUSTOMIZE_ADD 9606
#define XTP_ID_RIBBONCUSTOMIZE 9607
#define XTP_ID_RIBBONCUSTOMIZE_QUICKACCESSBELOW 9608
#define XTP_ID_RIBBONCUSTOMIZE_QUICKACCESSABOVE 9610
#define XTP_ID_RIBBONCUSTOMIZE_MINIMIZE 9612
#define XTP_ID_RIBBONCUSTOMIZE_COMMANDS 9613
#define XTP_ID_RIBBONCUSTOMIZE_LABEL 9614
#define XTP_ID_RIBBONCUSTOMIZE_MORE 9616
#define XTP_ID_RIBBONCUSTOMIZE_QUICKACCESSBELOW_MORE 9617
#define XTP_ID_RIBBONCUSTOMIZE_QUICKACCESSABOVE_MORE 9618
// The customise entry's caption while the ribbon allows no customisation of its own.
#define XTP_IDS_CUSTOMIZE 9161

// Dialog templates in both binary forms (DLGTEMPLATE and the extended DLGTEMPLATEEX) parsed into
// one model, for the dialog manager. Positions and sizes are in dialog units.
#pragma once

#include "platform/resources/ByteReader.h"
#include "platform/kernel/WinTypes.h"

#include <optional>
#include <string>
#include <vector>

namespace plat
{

// Atoms of the predefined control classes that templates name by ordinal.
constexpr WORD kButtonAtom = 0x0080;
constexpr WORD kEditAtom = 0x0081;
constexpr WORD kStaticAtom = 0x0082;
constexpr WORD kListBoxAtom = 0x0083;
constexpr WORD kScrollBarAtom = 0x0084;
constexpr WORD kComboBoxAtom = 0x0085;

struct DialogItemTemplate
{
    DWORD helpId = 0;
    DWORD exStyle = 0;
    DWORD style = 0;
    SHORT x = 0, y = 0, cx = 0, cy = 0;
    DWORD id = 0;                   // a WORD in the plain form
    SzOrOrd windowClass;            // an atom above or a class name
    SzOrOrd title;                  // text, or an ordinal (an icon or bitmap resource id)
    std::vector<BYTE> creationData; // passed to the control in WM_CREATE
};

struct DialogTemplate
{
    bool extended = false;
    DWORD helpId = 0;
    DWORD exStyle = 0;
    DWORD style = 0;
    SHORT x = 0, y = 0, cx = 0, cy = 0;
    SzOrOrd menu;        // empty text: no menu
    SzOrOrd windowClass; // empty text: the dialog class
    std::string title;
    bool hasFont = false; // DS_SETFONT (or DS_SHELLFONT)
    WORD pointSize = 0;
    WORD weight = 0;
    BYTE italic = 0;
    BYTE charset = 0;
    std::string typeface;
    std::vector<DialogItemTemplate> items;
};

// Validates every length against `size`; a template that is cut short, or claims more items than it
// holds, gives nothing.
std::optional<DialogTemplate> ParseDialogTemplate(const void* data, size_t size);

// The binary form of a template (plain or extended, as `extended` says), for dialogs the platform
// builds itself; the font is written when `hasFont` (DS_SETFONT is then set). The bytes start on a
// DWORD boundary of the vector's storage, as the dialog manager reads items aligned to it.
std::vector<BYTE> WriteDialogTemplate(const DialogTemplate& t);

} // namespace plat

// Keyboard layouts: US English (0x04090409), installed and current from the start, and German
// (0x04070407), which a program may load beside it: virtual keys, scan codes, characters and key
// names; and the 8-bit character helpers.
//
// The 8-bit code page is UTF-8, so a key gives a character only where it is ASCII: the German
// layout's umlauts, sharp s, section sign and the like give none, and its dead keys (^, acute,
// grave) are plain keys without a character.
#include "platform/win/UserInternal.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

namespace
{

// Both handles are plain numbers that are compared by value; no code here follows them as
// pointers. LoadKeyboardLayoutA gives them out for the ids "00000409" and "00000407", and
// FindLayout turns them back into tables.
const HKL kLayout = reinterpret_cast<HKL>(static_cast<uintptr_t>(0x04090409));
const HKL kGermanLayout = reinterpret_cast<HKL>(static_cast<uintptr_t>(0x04070407));

// One key of a layout. A character of 0 means the key gives none in that state, and a null name
// makes GetKeyNameText fall back on the letter or the unshifted character. altGr stands last with
// a default so that rows without an AltGr character can leave it out.
struct KeyDef
{
    UINT vk;
    WORD scan; // 0xE0xx for extended keys
    char normal;
    char shifted;
    const char* name;
    char altGr = 0; // with Ctrl+Alt (AltGr)
};

// Character keys and the keys with names of their own. Letters are listed separately.
const KeyDef kKeys[] = {
    {VK_ESCAPE, 0x01, 0x1B, 0x1B, "Esc"},
    {'1', 0x02, '1', '!', nullptr},
    {'2', 0x03, '2', '@', nullptr},
    {'3', 0x04, '3', '#', nullptr},
    {'4', 0x05, '4', '$', nullptr},
    {'5', 0x06, '5', '%', nullptr},
    {'6', 0x07, '6', '^', nullptr},
    {'7', 0x08, '7', '&', nullptr},
    {'8', 0x09, '8', '*', nullptr},
    {'9', 0x0A, '9', '(', nullptr},
    {'0', 0x0B, '0', ')', nullptr},
    {VK_OEM_MINUS, 0x0C, '-', '_', nullptr},
    {VK_OEM_PLUS, 0x0D, '=', '+', nullptr},
    {VK_BACK, 0x0E, '\b', '\b', "Backspace"},
    {VK_TAB, 0x0F, '\t', '\t', "Tab"},
    {VK_OEM_4, 0x1A, '[', '{', nullptr},
    {VK_OEM_6, 0x1B, ']', '}', nullptr},
    {VK_RETURN, 0x1C, '\r', '\r', "Enter"},
    {VK_CONTROL, 0x1D, 0, 0, "Ctrl"},
    {VK_LCONTROL, 0x1D, 0, 0, "Ctrl"},
    {VK_OEM_1, 0x27, ';', ':', nullptr},
    {VK_OEM_7, 0x28, '\'', '"', nullptr},
    {VK_OEM_3, 0x29, '`', '~', nullptr},
    {VK_SHIFT, 0x2A, 0, 0, "Shift"},
    {VK_LSHIFT, 0x2A, 0, 0, "Shift"},
    {VK_OEM_5, 0x2B, '\\', '|', nullptr},
    {VK_OEM_COMMA, 0x33, ',', '<', nullptr},
    {VK_OEM_PERIOD, 0x34, '.', '>', nullptr},
    {VK_OEM_2, 0x35, '/', '?', nullptr},
    {VK_RSHIFT, 0x36, 0, 0, "Right Shift"},
    {VK_MULTIPLY, 0x37, '*', '*', "Num *"},
    {VK_MENU, 0x38, 0, 0, "Alt"},
    {VK_LMENU, 0x38, 0, 0, "Alt"},
    {VK_SPACE, 0x39, ' ', ' ', "Space"},
    {VK_CAPITAL, 0x3A, 0, 0, "Caps Lock"},
    {VK_F1, 0x3B, 0, 0, "F1"},
    {VK_F2, 0x3C, 0, 0, "F2"},
    {VK_F3, 0x3D, 0, 0, "F3"},
    {VK_F4, 0x3E, 0, 0, "F4"},
    {VK_F5, 0x3F, 0, 0, "F5"},
    {VK_F6, 0x40, 0, 0, "F6"},
    {VK_F7, 0x41, 0, 0, "F7"},
    {VK_F8, 0x42, 0, 0, "F8"},
    {VK_F9, 0x43, 0, 0, "F9"},
    {VK_F10, 0x44, 0, 0, "F10"},
    {VK_PAUSE, 0x45, 0, 0, "Pause"},
    {VK_SCROLL, 0x46, 0, 0, "Scroll Lock"},
    {VK_NUMPAD7, 0x47, '7', '7', "Num 7"},
    {VK_NUMPAD8, 0x48, '8', '8', "Num 8"},
    {VK_NUMPAD9, 0x49, '9', '9', "Num 9"},
    {VK_SUBTRACT, 0x4A, '-', '-', "Num -"},
    {VK_NUMPAD4, 0x4B, '4', '4', "Num 4"},
    {VK_NUMPAD5, 0x4C, '5', '5', "Num 5"},
    {VK_NUMPAD6, 0x4D, '6', '6', "Num 6"},
    {VK_ADD, 0x4E, '+', '+', "Num +"},
    {VK_NUMPAD1, 0x4F, '1', '1', "Num 1"},
    {VK_NUMPAD2, 0x50, '2', '2', "Num 2"},
    {VK_NUMPAD3, 0x51, '3', '3', "Num 3"},
    {VK_NUMPAD0, 0x52, '0', '0', "Num 0"},
    {VK_DECIMAL, 0x53, '.', '.', "Num Del"},
    {VK_OEM_102, 0x56, '\\', '|', nullptr},
    {VK_F11, 0x57, 0, 0, "F11"},
    {VK_F12, 0x58, 0, 0, "F12"},
    {VK_RCONTROL, 0xE01D, 0, 0, "Right Ctrl"},
    {VK_DIVIDE, 0xE035, '/', '/', "Num /"},
    {VK_SNAPSHOT, 0xE037, 0, 0, "Prnt Scrn"},
    {VK_RMENU, 0xE038, 0, 0, "Right Alt"},
    {VK_NUMLOCK, 0xE045, 0, 0, "Num Lock"},
    {VK_HOME, 0xE047, 0, 0, "Home"},
    {VK_UP, 0xE048, 0, 0, "Up"},
    {VK_PRIOR, 0xE049, 0, 0, "Page Up"},
    {VK_LEFT, 0xE04B, 0, 0, "Left"},
    {VK_RIGHT, 0xE04D, 0, 0, "Right"},
    {VK_END, 0xE04F, 0, 0, "End"},
    {VK_DOWN, 0xE050, 0, 0, "Down"},
    {VK_NEXT, 0xE051, 0, 0, "Page Down"},
    {VK_INSERT, 0xE052, 0, 0, "Insert"},
    {VK_DELETE, 0xE053, 0, 0, "Delete"},
    {VK_LWIN, 0xE05B, 0, 0, "Left Windows"},
    {VK_RWIN, 0xE05C, 0, 0, "Right Windows"},
    {VK_APPS, 0xE05D, 0, 0, "Application"},
};

// Indexed by letter minus 'A', so entry 16 (0x10) is the scan code of Q.
const BYTE kLetterScans[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
                               0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};

// The German layout's keys that differ from the US layout's: the character keys of the main block
// and the keypad's decimal key. Y and Z change places.
const KeyDef kGermanKeys[] = {
    {'1', 0x02, '1', '!', nullptr},
    {'2', 0x03, '2', '"', nullptr},
    {'3', 0x04, '3', 0, nullptr},
    {'4', 0x05, '4', '$', nullptr},
    {'5', 0x06, '5', '%', nullptr},
    {'6', 0x07, '6', '&', nullptr},
    {'7', 0x08, '7', '/', nullptr, '{'},
    {'8', 0x09, '8', '(', nullptr, '['},
    {'9', 0x0A, '9', ')', nullptr, ']'},
    {'0', 0x0B, '0', '=', nullptr, '}'},
    {VK_OEM_4, 0x0C, 0, '?', nullptr, '\\'},
    {VK_OEM_6, 0x0D, 0, 0, nullptr},
    {VK_OEM_1, 0x1A, 0, 0, nullptr},
    {VK_OEM_PLUS, 0x1B, '+', '*', nullptr, '~'},
    {VK_OEM_3, 0x27, 0, 0, nullptr},
    {VK_OEM_7, 0x28, 0, 0, nullptr},
    {VK_OEM_5, 0x29, 0, 0, nullptr},
    {VK_OEM_2, 0x2B, '#', '\'', nullptr},
    {VK_OEM_COMMA, 0x33, ',', ';', nullptr},
    {VK_OEM_PERIOD, 0x34, '.', ':', nullptr},
    {VK_OEM_MINUS, 0x35, '-', '_', nullptr},
    {VK_OEM_102, 0x56, '<', '>', nullptr, '|'},
    {VK_DECIMAL, 0x53, ',', ',', "Num Del"},
};

// Each layout owns a full copy of its tables, so one can be made by patching another without
// touching the shared constants. Letters are kept apart because all but their scan code and AltGr
// character follows from their index (see LetterKey).
struct Layout
{
    HKL hkl;
    std::vector<KeyDef> keys; // every key but the letters
    BYTE letterScans[26];
    char letterAltGr[26];
};

Layout MakeUsLayout()
{
    // The empty braces zero both arrays. The scan codes are filled in next, while letterAltGr
    // stays zero, which is how the US layout comes to give no character with AltGr.
    Layout l{kLayout, std::vector<KeyDef>(std::begin(kKeys), std::end(kKeys)), {}, {}};
    std::copy(std::begin(kLetterScans), std::end(kLetterScans), l.letterScans);
    return l;
}

// Starts from the US table and overwrites what differs, so keys that kGermanKeys does not list
// (function keys, navigation, modifiers) keep their US rows.
Layout MakeGermanLayout()
{
    Layout l = MakeUsLayout();
    l.hkl = kGermanLayout;
    // Rows are matched by virtual key, not by scan code, since a virtual key may sit elsewhere:
    // VK_OEM_MINUS moves from 0x0C to 0x35 and VK_OEM_4 takes over 0x0C. The whole row is replaced
    // in its old place. A German row whose virtual key has no US row would have no effect, so a
    // new key must be added to kKeys as well.
    for (const KeyDef& g : kGermanKeys)
        for (KeyDef& k : l.keys)
            if (k.vk == g.vk)
                k = g;
    // After the swap scan code 0x15 gives Z and 0x2C gives Y.
    std::swap(l.letterScans['Y' - 'A'], l.letterScans['Z' - 'A']);
    l.letterAltGr['Q' - 'A'] = '@';
    return l;
}

// The tables live for the whole process: the desktop's display thread translates keys until the
// process is gone, so they must outlast the exit handlers that destroy static objects.
const Layout& UsLayout()
{
    // Built on the first call. The language runs a local static's initialiser once even when
    // several threads arrive together, so no lock is needed here.
    static const Layout& layout = *new Layout(MakeUsLayout());
    return layout;
}

// Reached only through FindLayout, so the table is not built until a loaded German layout is first
// used.
const Layout& GermanLayout()
{
    static const Layout& layout = *new Layout(MakeGermanLayout());
    return layout;
}

// Guards g_loaded. It is not recursive, and FindLayout takes it, so FindLayout must not be called
// while it is held.
std::mutex g_loadedLock;
std::vector<HKL>& g_loaded = *new std::vector<HKL>; // loaded besides the US layout, in loading order

// The layout a handle names (null: the current one, US), or null when it is not installed.
const Layout* FindLayout(HKL layout)
{
    // The US layout is answered before the lock is taken, so translation with the current layout
    // never waits for a thread that loads or unloads one.
    if (!layout || layout == kLayout)
        return &UsLayout();
    std::lock_guard<std::mutex> g(g_loadedLock);
    if (std::find(g_loaded.begin(), g_loaded.end(), layout) == g_loaded.end())
        return nullptr;
    // The pointer stays good after the lock is released, and even after the layout is unloaded,
    // because the tables are never freed. A further layout needs its own case here: a handle that
    // is in the list but has no table gives null.
    return layout == kGermanLayout ? &GermanLayout() : nullptr;
}

// Makes the row that a letter would have in the table; i must be 0 to 25. For i = 16 on the German
// layout it is virtual key 'Q', scan code 0x10, 'q', 'Q' and '@' with AltGr.
KeyDef LetterKey(const Layout& l, int i)
{
    KeyDef k{static_cast<UINT>('A' + i), l.letterScans[i], static_cast<char>('a' + i), static_cast<char>('A' + i),
             nullptr};
    k.altGr = l.letterAltGr[i];
    return k;
}

// Copies the key into out and returns true; out is left untouched when the layout has no such key.
// Letters need no search, as their virtual keys are the ASCII capitals.
bool FindByVk(const Layout& l, UINT vk, KeyDef* out)
{
    if (vk >= 'A' && vk <= 'Z')
    {
        *out = LetterKey(l, static_cast<int>(vk - 'A'));
        return true;
    }
    for (const KeyDef& k : l.keys)
        if (k.vk == vk)
        {
            *out = k;
            return true;
        }
    return false;
}

// Scan codes map back to the left-hand or unnumbered key, as the keyboard sends them.
bool FindByScan(const Layout& l, UINT scan, KeyDef* out)
{
    // The whole code is compared, prefix included, so an extended code such as 0xE01D does not
    // match the plain key 0x1D. A caller that wants the prefix ignored has to ask again with the
    // low byte alone.
    for (int i = 0; i < 26; ++i)
        if (l.letterScans[i] == scan)
        {
            *out = LetterKey(l, i);
            return true;
        }
    for (const KeyDef& k : l.keys)
    {
        // The first row that passes wins. For 0x1D, 0x2A and 0x38 the left-hand rows are skipped,
        // so the generic VK_CONTROL, VK_SHIFT or VK_MENU comes out; MapVirtualKeyEx restores the
        // side from the scan code where it is asked for.
        if (k.scan != scan)
            continue;
        // Prefer the generic or the navigation key for shared codes.
        if (k.vk == VK_LCONTROL || k.vk == VK_LSHIFT || k.vk == VK_LMENU)
            continue;
        *out = k;
        // Only the virtual key is replaced; the characters and the name stay those of the keypad.
        // The array has one entry for each code from 0x47 to 0x53: 0x47 gives VK_HOME, 0x4C (entry
        // 5) VK_CLEAR and 0x53 (entry 12) VK_DELETE. Minus and plus sit inside that range and map
        // to themselves.
        if (scan >= 0x47 && scan <= 0x53 && k.vk >= VK_NUMPAD0 && k.vk <= VK_DECIMAL)
        {
            // Without Num Lock the keypad is the navigation block.
            static const UINT nav[] = {VK_HOME, VK_UP,  VK_PRIOR, VK_SUBTRACT, VK_LEFT,   VK_CLEAR, VK_RIGHT,
                                       VK_ADD,  VK_END, VK_DOWN,  VK_NEXT,     VK_INSERT, VK_DELETE};
            out->vk = nav[scan - 0x47];
        }
        return true;
    }
    return false;
}

bool FindByScan(UINT scan, KeyDef* out)
{
    return FindByScan(UsLayout(), scan, out);
}

// The character a key gives on a layout with the modifier state, or 0.
wchar_t CharFor(const Layout& l, UINT vk, const BYTE* state)
{
    // Bit 0x80 of an entry says the key is down, bit 0x01 that a lock key is switched on. Only the
    // generic Shift, Ctrl and Alt entries are read, so a state that marks just VK_LSHIFT counts as
    // unshifted. Alt without Ctrl changes nothing.
    const bool shift = state[VK_SHIFT] & 0x80;
    const bool ctrl = state[VK_CONTROL] & 0x80;
    const bool alt = state[VK_MENU] & 0x80;
    const bool caps = state[VK_CAPITAL] & 0x01;
    // This must come before the letters and the Ctrl cases: otherwise Ctrl+Alt+Q on the German
    // layout would give the control character 0x11 instead of '@'.
    if (ctrl && alt)
    {
        // AltGr: only what the layout puts there.
        KeyDef k;
        return FindByVk(l, vk, &k) ? static_cast<wchar_t>(static_cast<unsigned char>(k.altGr)) : 0;
    }
    if (vk >= 'A' && vk <= 'Z')
    {
        // Ctrl+A to Ctrl+Z give 1 to 26, so Ctrl+C gives 3, whatever Shift and Caps Lock say.
        if (ctrl)
            return static_cast<wchar_t>(vk - 'A' + 1);
        // Shift and Caps Lock cancel each other: either alone gives the capital, both together the
        // small letter.
        return static_cast<wchar_t>((shift != caps) ? vk : vk - 'A' + 'a');
    }
    if (ctrl)
    {
        // Chosen by virtual key, not by the character on the key, so these results are the same on
        // both layouts.
        switch (vk)
        {
        case VK_OEM_4:
            return 0x1B;
        case VK_OEM_6:
            return 0x1D;
        case VK_OEM_5:
            return 0x1C;
        case VK_RETURN:
            return '\n';
        case VK_BACK:
            return 0x7F;
        case VK_SPACE:
            return ' ';
        case VK_CANCEL:
            return 0x03;
        case VK_ESCAPE:
            return 0x1B;
        }
        if (shift && vk == '6')
            return 0x1E;
        if (shift && vk == VK_OEM_MINUS)
            return 0x1F;
        // Ends the Ctrl case here, so that Ctrl with another key, such as Ctrl+1, gives no
        // character instead of the plain one.
        return 0;
    }
    // VK_CANCEL has no row in the tables, so the search below would find nothing for it.
    if (vk == VK_CANCEL)
        return 0x03;
    KeyDef k;
    if (!FindByVk(l, vk, &k))
        return 0;
    // Num Lock is not consulted: the virtual key has already settled it. VK_NUMPAD7 gives '7',
    // while VK_HOME, whose row has no character, gives 0.
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9)
        return static_cast<wchar_t>('0' + (vk - VK_NUMPAD0));
    // Caps Lock plays no part outside the letters. Going through unsigned char keeps a byte above
    // 0x7F from being sign-extended.
    return static_cast<wchar_t>(static_cast<unsigned char>(shift ? k.shifted : k.normal));
}

} // namespace

// Returns 0 for a layout that is not loaded, an unknown mapping type and a key without a match
// alike, and sets no last error.
UINT MapVirtualKeyEx(UINT code, UINT mapType, HKL layout)
{
    const Layout* pLayout = FindLayout(layout);
    if (!pLayout)
        return 0;
    const Layout& l = *pLayout;
    KeyDef k;
    switch (mapType)
    {
    case MAPVK_VK_TO_VSC:
    case MAPVK_VK_TO_VSC_EX:
        if (!FindByVk(l, code, &k))
            return 0;
        // The plain mapping drops the prefix: VK_RCONTROL gives 0x1D, and 0xE01D with the EX type.
        return mapType == MAPVK_VK_TO_VSC ? (k.scan & 0xFF) : k.scan;
    case MAPVK_VSC_TO_VK:
    case MAPVK_VSC_TO_VK_EX:
    {
        UINT scan = code;
        // Only codes without a prefix or with 0xE0 or 0xE1 are accepted.
        if ((scan & 0xFF00) != 0 && (scan & 0xFF00) != 0xE000 && (scan & 0xFF00) != 0xE100)
            return 0;
        // The full code is tried first, so 0xE047 finds VK_HOME by its own row. An extended code
        // without a row falls back on its low byte: 0xE01C, Enter on the keypad, finds 0x1C and so
        // VK_RETURN.
        if (!FindByScan(l, scan, &k) && !FindByScan(l, scan & 0xFF, &k))
            return 0;
        // The side is decided by scan code, since FindByScan returns the generic key for the codes
        // that both a generic and a left-hand row share.
        if (mapType == MAPVK_VSC_TO_VK_EX)
        {
            if (scan == 0x2A)
                return VK_LSHIFT;
            if (scan == 0x36)
                return VK_RSHIFT;
            if (scan == 0x1D)
                return VK_LCONTROL;
            if (scan == 0xE01D)
                return VK_RCONTROL;
            if (scan == 0x38)
                return VK_LMENU;
            if (scan == 0xE038)
                return VK_RMENU;
            return k.vk;
        }
        // Here the sides are folded together: 0x36 is found as VK_RSHIFT and reported as VK_SHIFT.
        if (k.vk == VK_RSHIFT || k.vk == VK_LSHIFT)
            return VK_SHIFT;
        if (k.vk == VK_RCONTROL || k.vk == VK_LCONTROL)
            return VK_CONTROL;
        if (k.vk == VK_RMENU || k.vk == VK_LMENU)
            return VK_MENU;
        return k.vk;
    }
    case MAPVK_VK_TO_CHAR:
    {
        // Letters map to their capital; CharFor with no modifier down would give the small letter.
        if (code >= 'A' && code <= 'Z')
            return code;
        // An all-zero state means no modifier down and no lock on, so the unshifted character is
        // returned: '=' for VK_OEM_PLUS on the US layout, '+' on the German one.
        BYTE none[256] = {};
        return CharFor(l, code, none);
    }
    }
    return 0;
}

UINT MapVirtualKey(UINT code, UINT mapType)
{
    return MapVirtualKeyEx(code, mapType, nullptr);
}

// Translates with the US layout and returns 1 or 0 characters; there is no negative result, as no
// key here is a dead key. The buffer is written only on success.
int ToUnicode(UINT vk, UINT scanCode, const BYTE* keyState, LPWSTR buffer, int bufferSize, UINT)
{
    // Bit 0x8000 of the scan code marks a key release, which gives no character.
    if (!keyState || !buffer || bufferSize <= 0 || (scanCode & 0x8000))
        return 0;
    wchar_t c = CharFor(UsLayout(), vk & 0xFF, keyState);
    if (!c)
        return 0;
    buffer[0] = c;
    // The terminator is written only where there is room and is not counted in the result, so a
    // buffer of one character comes back without it.
    if (bufferSize > 1)
        buffer[1] = 0;
    return 1;
}

// A null layout means the US one, and a layout that is not loaded gives 0. On success exactly one
// WORD is written, with no terminator.
int ToAsciiEx(UINT vk, UINT scanCode, const BYTE* keyState, LPWORD chars, UINT, HKL layout)
{
    const Layout* pLayout = FindLayout(layout);
    if (!chars || !keyState || !pLayout || (scanCode & 0x8000))
        return 0;
    const wchar_t c = CharFor(*pLayout, vk & 0xFF, keyState);
    if (!c)
        return 0;
    chars[0] = static_cast<WORD>(c);
    return 1;
}

int ToAscii(UINT vk, UINT scanCode, const BYTE* keyState, LPWORD chars, UINT flags)
{
    return ToAsciiEx(vk, scanCode, keyState, chars, flags, nullptr);
}

// The reverse of CharFor: the low byte is the virtual key and the high byte the modifiers, 1 for
// Shift, 2 for Ctrl and 4 for Alt. -1 means that no key of the layout gives the character.
SHORT VkKeyScanEx(CHAR ch, HKL layout)
{
    const Layout* pLayout = FindLayout(layout);
    if (!pLayout)
        return -1;
    const unsigned char c = static_cast<unsigned char>(ch);
    // These come before the control range below, which would otherwise claim four of them: '\t' is
    // 9 and would come out as Ctrl+I, '\b' as Ctrl+H, '\n' as Ctrl+J and '\r' as Ctrl+M.
    switch (c)
    {
    case '\r':
        return VK_RETURN;
    case '\n':
        return 0x0200 | VK_RETURN;
    case '\t':
        return VK_TAB;
    case '\b':
        return VK_BACK;
    case 0x1B:
        return VK_ESCAPE;
    case ' ':
        return VK_SPACE;
    }
    if (c >= 'a' && c <= 'z')
        return static_cast<SHORT>(c - 'a' + 'A');
    if (c >= 'A' && c <= 'Z')
        return static_cast<SHORT>(0x0100 | c);
    // Control characters map back to Ctrl and a letter: 3 gives 0x0243, Ctrl+C.
    if (c >= 1 && c <= 26)
        return static_cast<SHORT>(0x0200 | (c - 1 + 'A'));
    for (const KeyDef& k : pLayout->keys)
    {
        // Keypad keys are passed over altogether, so '*' on the US layout is Shift+8 (0x0138) and
        // not VK_MULTIPLY.
        if (k.vk >= VK_NUMPAD0 && k.vk <= VK_DIVIDE)
            continue; // the main block comes first
        // The test for a nonzero character keeps a ch of 0 from matching keys that have none, such
        // as Ctrl. The first row wins, so a backslash on the US layout is VK_OEM_5 and not the
        // later VK_OEM_102.
        if (k.normal == ch && k.normal)
            return static_cast<SHORT>(k.vk);
        if (k.shifted == ch && k.shifted)
            return static_cast<SHORT>(0x0100 | k.vk);
    }
    // AltGr: Ctrl and Alt.
    for (const KeyDef& k : pLayout->keys)
        if (k.altGr == ch && k.altGr)
            return static_cast<SHORT>(0x0600 | k.vk);
    // Letters are not in keys, so their AltGr characters need a search of their own: '@' on the
    // German layout gives 0x0651, Ctrl+Alt+Q.
    for (int i = 0; i < 26; ++i)
        if (pLayout->letterAltGr[i] == ch && ch)
            return static_cast<SHORT>(0x0600 | ('A' + i));
    return -1;
}

SHORT VkKeyScan(CHAR ch)
{
    return VkKeyScanEx(ch, nullptr);
}

// The thread does not matter: ActivateKeyboardLayout never switches to another layout, so the US
// one is current for every thread.
HKL GetKeyboardLayout(DWORD)
{
    return kLayout;
}

// With no list or a count of 0 or less it returns how many layouts there are; otherwise it copies
// at most count of them, the US layout first, and returns the number copied.
int GetKeyboardLayoutList(int count, HKL* list)
{
    std::vector<HKL> all{kLayout};
    {
        // The lock is held only for this copy; the rest works on the private list.
        std::lock_guard<std::mutex> g(g_loadedLock);
        all.insert(all.end(), g_loaded.begin(), g_loaded.end());
    }
    if (count <= 0 || !list)
        return static_cast<int>(all.size());
    const int n = std::min(count, static_cast<int>(all.size()));
    std::copy(all.begin(), all.begin() + n, list);
    return n;
}

HKL LoadKeyboardLayoutA(LPCSTR pwszKLID, UINT flags)
{
    if (!pwszKLID)
    {
        SetLastError(plat::user::kErrorInvalidParameter);
        return nullptr;
    }
    const std::string id = pwszKLID;
    HKL layout = nullptr;
    // The id is compared as text, so it must have all eight digits: "409" is refused.
    if (id == "00000409")
        layout = kLayout;
    else if (id == "00000407")
        layout = kGermanLayout;
    // Asking to activate the German layout fails before it is added to the list, so a refused call
    // leaves nothing loaded.
    if (!layout || (layout != kLayout && (flags & KLF_ACTIVATE)))
    {
        SetLastError(plat::user::kErrorInvalidParameter);
        return nullptr;
    }
    if (layout != kLayout)
    {
        std::lock_guard<std::mutex> g(g_loadedLock);
        // The search and the insertion share one lock, so the layout is listed once however often
        // it is loaded, and a single unload removes it.
        if (std::find(g_loaded.begin(), g_loaded.end(), layout) == g_loaded.end())
            g_loaded.push_back(layout);
    }
    return layout;
}

BOOL UnloadKeyboardLayout(HKL layout)
{
    std::lock_guard<std::mutex> g(g_loadedLock);
    const auto it = std::find(g_loaded.begin(), g_loaded.end(), layout);
    if (it == g_loaded.end())
        return FALSE; // not loaded, or the current layout
    // Only the entry goes. The table stays, so a translation on another thread that already has
    // its pointer can finish.
    g_loaded.erase(it);
    return TRUE;
}

HKL ActivateKeyboardLayout(HKL layout, UINT)
{
    const auto v = reinterpret_cast<uintptr_t>(layout);
    // With one layout that can be current, stepping to the next or the previous one ends at the US
    // layout again. A loaded German layout is refused below like an unknown handle.
    if (v == HKL_NEXT || v == HKL_PREV || layout == kLayout)
        return kLayout;
    SetLastError(plat::user::kErrorInvalidParameter);
    return nullptr;
}

// Takes the lParam of a key message and names the key by the US layout. Returns the length without
// the terminator; an unknown key gives an empty string and 0.
int GetKeyNameText(LONG lParam, LPSTR buffer, int size)
{
    if (!buffer || size <= 0)
        return 0;
    // Bits 16 to 23 hold the scan code, bit 24 the extended flag, and bit 25 says that left and
    // right need not be told apart. 0x00100000 gives scan code 0x10, named "Q".
    UINT scan = (static_cast<UINT>(lParam) >> 16) & 0xFF;
    const bool extended = lParam & (1 << 24);
    const bool dontCare = lParam & (1 << 25);
    if (extended)
        scan |= 0xE000;
    std::string name;
    KeyDef k;
    // Keypad Enter has no row of its own, and this search does not fall back on the low byte, so
    // it is named here. The next two cases replace the "Right ..." names of the table; the
    // left-hand keys already have plain names.
    if (scan == 0xE01C)
        name = "Num Enter";
    else if (dontCare && scan == 0x36)
        name = "Shift";
    else if (dontCare && (scan == 0xE01D || scan == 0xE038))
        name = scan == 0xE01D ? "Ctrl" : "Alt";
    else if (FindByScan(scan, &k))
    {
        // Keypad keys keep their keypad names; the grey navigation keys are the extended ones.
        if (!extended && scan >= 0x47 && scan <= 0x53)
        {
            // Searched by scan code because FindByScan reports the navigation key: 0x47 comes back
            // as VK_HOME but is named "Num 7".
            for (const KeyDef& kk : kKeys)
                if (kk.scan == scan && kk.name)
                    name = kk.name;
        }
        else if (k.name)
            name = k.name;
        else if (k.vk >= 'A' && k.vk <= 'Z')
            name = std::string(1, static_cast<char>(k.vk));
        else
            name = std::string(1, k.normal);
    }
    // Leaves room for the terminator: a longer name is cut, and with a size of 1 only the
    // terminator is written.
    int n = std::min<int>(static_cast<int>(name.size()), size - 1);
    std::memcpy(buffer, name.data(), static_cast<size_t>(n));
    buffer[n] = 0;
    return n;
}

// ---------------------------------------------------------------------------------------------
// 8-bit characters. The 8-bit code page is UTF-8: case changes affect ASCII letters only, and
// multi-byte sequences pass unchanged.
// ---------------------------------------------------------------------------------------------

namespace
{

char Upper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
char Lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

LPSTR CharUpper(LPSTR text)
{
    // A value too small to be a pointer is a single character, handed back the same way: 0x61
    // returns 0x41. Null falls in here too, so the loop below never sees it. The cast to unsigned
    // char keeps a byte above 0x7F from being sign-extended into a large pointer value.
    if (IS_INTRESOURCE(text))
        return reinterpret_cast<LPSTR>(static_cast<uintptr_t>(
            static_cast<unsigned char>(Upper(static_cast<char>(reinterpret_cast<uintptr_t>(text))))));
    // Works in place, so the text must be writable and end in a zero.
    for (char* p = text; *p; ++p)
        *p = Upper(*p);
    return text;
}

LPSTR CharLower(LPSTR text)
{
    // As in CharUpper, a small value is one character (0x41 returns 0x61), and null comes back as
    // null.
    if (IS_INTRESOURCE(text))
        return reinterpret_cast<LPSTR>(static_cast<uintptr_t>(
            static_cast<unsigned char>(Lower(static_cast<char>(reinterpret_cast<uintptr_t>(text))))));
    for (char* p = text; *p; ++p)
        *p = Lower(*p);
    return text;
}

// Goes by length alone: a zero byte does not end it, and the text needs no terminator. Null text
// gives 0.
DWORD CharUpperBuff(LPSTR text, DWORD length)
{
    for (DWORD i = 0; text && i < length; ++i)
        text[i] = Upper(text[i]);
    return text ? length : 0;
}

DWORD CharLowerBuff(LPSTR text, DWORD length)
{
    for (DWORD i = 0; text && i < length; ++i)
        text[i] = Lower(text[i]);
    return text ? length : 0;
}

BOOL IsCharAlpha(CHAR ch)
{
    // Bytes of multi-byte UTF-8 sequences lie outside both ranges, so they do not count as
    // letters.
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
}
BOOL IsCharAlphaNumeric(CHAR ch)
{
    return IsCharAlpha(ch) || (ch >= '0' && ch <= '9');
}
BOOL IsCharUpper(CHAR ch)
{
    return ch >= 'A' && ch <= 'Z';
}
BOOL IsCharLower(CHAR ch)
{
    return ch >= 'a' && ch <= 'z';
}

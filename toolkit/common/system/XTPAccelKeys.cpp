#include "toolkit/common/system/XTPAccelKeys.h"

#include <vector>

namespace
{

// CharUpper of one 8-bit character. The character goes in as an unsigned byte value: a char of
// 0x80 or more would otherwise sign-extend into what CharUpper takes for a string pointer.
BYTE UpperOf(BYTE ch)
{
    return (BYTE)(UINT_PTR)::CharUpper(reinterpret_cast<LPSTR>((UINT_PTR)ch));
}

// What the key types in the layout with the given key state: the one character, or -1.
int TypedChar(UINT virtualKey, const BYTE* keyState, HKL hkl)
{
    WORD chars[2] = {};
    return ::ToAsciiEx(virtualKey, 0, keyState, chars, 0, hkl) == 1 ? (BYTE)chars[0] : -1;
}

} // namespace

int XTPFindAccelPos(LPCSTR lpszCaption)
{
    if (!lpszCaption)
        return -1;
    for (int i = 0; lpszCaption[i]; ++i)
    {
        if (lpszCaption[i] != '&')
            continue;
        if (lpszCaption[i + 1] != '&')
            return i;
        ++i; // "&&" is a literal ampersand
    }
    return -1;
}

BOOL XTPKeyMatchesChar(char ch, UINT virtualKey)
{
    const BYTE byChar = (BYTE)ch;
    if (virtualKey >= VK_NUMPAD0 && virtualKey <= VK_NUMPAD9)
        return byChar == virtualKey - VK_NUMPAD0 + '0';

    if (::MapVirtualKey(virtualKey, MAPVK_VK_TO_CHAR) == 0)
        return FALSE;
    const BYTE byUpper = UpperOf(byChar);
    if (byChar == virtualKey || byUpper == virtualKey)
        return TRUE;

    const int nLayouts = ::GetKeyboardLayoutList(0, nullptr);
    if (nLayouts < 2)
        return FALSE;
    std::vector<HKL> layouts((size_t)nLayouts);
    layouts.resize((size_t)::GetKeyboardLayoutList(nLayouts, layouts.data()));

    BYTE keyState[256] = {};
    ::GetKeyboardState(keyState);
    auto matches = [&](HKL hkl)
    {
        const int nTyped = TypedChar(virtualKey, keyState, hkl);
        return nTyped >= 0 && (nTyped == byChar || UpperOf((BYTE)nTyped) == byUpper);
    };
    for (HKL hkl : layouts)
    {
        if (matches(hkl))
            return TRUE;
        // The same key with Shift held.
        const BYTE byShift = keyState[VK_SHIFT];
        keyState[VK_SHIFT] = 0x81;
        const bool bShifted = matches(hkl);
        keyState[VK_SHIFT] = byShift;
        if (bShifted)
            return TRUE;
    }
    return FALSE;
}

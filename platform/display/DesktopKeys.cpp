/*
 * Translates SDL keyboard and wheel input through lookups that depend on how SDL numbers its
 * scancodes, and judges key presses by the X event behind them. KeyFromScancode first picks a
 * virtual key, then derives the scan code from it, except on the keypad, where several keys share
 * one virtual key. DesktopKeyReplays needs its calls in order: Announce for the X event,
 * FocusGained for the focus it brought, then DropPress for each press that follows. DesktopWheel
 * keeps a running remainder, so one instance has to see the events in sequence.
 */
#include "platform/display/DesktopKeys.h"

#include "platform/win/WinUser.h"

#include <SDL_events.h>
#include <SDL_scancode.h>

#include <cmath>

namespace plat::display
{

namespace
{

UINT VirtualKey(int scancode, bool numLock)
{
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return 'A' + (scancode - SDL_SCANCODE_A);
    // SDL numbers 0 after 9, while the character '0' comes before '1', so 0 can't join this range
    // and has its own case below.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
        return '1' + (scancode - SDL_SCANCODE_1);
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12)
        return VK_F1 + (scancode - SDL_SCANCODE_F1);
    // F13 does not follow F12 in SDL's numbering, so the function keys need two ranges.
    if (scancode >= SDL_SCANCODE_F13 && scancode <= SDL_SCANCODE_F24)
        return VK_F13 + (scancode - SDL_SCANCODE_F13);
    // With Num Lock off the test fails and the same scancodes reach the navigation cases in the
    // switch. KP_0 comes after KP_9 in SDL's order, hence its separate answer.
    if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_0 && numLock)
        return scancode == SDL_SCANCODE_KP_0 ? VK_NUMPAD0 : VK_NUMPAD1 + (scancode - SDL_SCANCODE_KP_1);
    switch (scancode)
    {
    case SDL_SCANCODE_0:
        return '0';
    case SDL_SCANCODE_RETURN:
        return VK_RETURN;
    case SDL_SCANCODE_ESCAPE:
        return VK_ESCAPE;
    case SDL_SCANCODE_BACKSPACE:
        return VK_BACK;
    case SDL_SCANCODE_TAB:
        return VK_TAB;
    case SDL_SCANCODE_SPACE:
        return VK_SPACE;
    case SDL_SCANCODE_MINUS:
        return VK_OEM_MINUS;
    case SDL_SCANCODE_EQUALS:
        return VK_OEM_PLUS;
    case SDL_SCANCODE_LEFTBRACKET:
        return VK_OEM_4;
    case SDL_SCANCODE_RIGHTBRACKET:
        return VK_OEM_6;
    case SDL_SCANCODE_BACKSLASH:
        return VK_OEM_5;
    case SDL_SCANCODE_NONUSHASH:
        return VK_OEM_5;
    case SDL_SCANCODE_SEMICOLON:
        return VK_OEM_1;
    case SDL_SCANCODE_APOSTROPHE:
        return VK_OEM_7;
    case SDL_SCANCODE_GRAVE:
        return VK_OEM_3;
    case SDL_SCANCODE_COMMA:
        return VK_OEM_COMMA;
    case SDL_SCANCODE_PERIOD:
        return VK_OEM_PERIOD;
    case SDL_SCANCODE_SLASH:
        return VK_OEM_2;
    case SDL_SCANCODE_NONUSBACKSLASH:
        return VK_OEM_102;
    case SDL_SCANCODE_CAPSLOCK:
        return VK_CAPITAL;
    case SDL_SCANCODE_PRINTSCREEN:
        return VK_SNAPSHOT;
    case SDL_SCANCODE_SCROLLLOCK:
        return VK_SCROLL;
    case SDL_SCANCODE_PAUSE:
        return VK_PAUSE;
    case SDL_SCANCODE_INSERT:
        return VK_INSERT;
    case SDL_SCANCODE_HOME:
        return VK_HOME;
    case SDL_SCANCODE_PAGEUP:
        return VK_PRIOR;
    case SDL_SCANCODE_DELETE:
        return VK_DELETE;
    case SDL_SCANCODE_END:
        return VK_END;
    case SDL_SCANCODE_PAGEDOWN:
        return VK_NEXT;
    case SDL_SCANCODE_RIGHT:
        return VK_RIGHT;
    case SDL_SCANCODE_LEFT:
        return VK_LEFT;
    case SDL_SCANCODE_DOWN:
        return VK_DOWN;
    case SDL_SCANCODE_UP:
        return VK_UP;
    case SDL_SCANCODE_NUMLOCKCLEAR:
        return VK_NUMLOCK;
    case SDL_SCANCODE_KP_DIVIDE:
        return VK_DIVIDE;
    case SDL_SCANCODE_KP_MULTIPLY:
        return VK_MULTIPLY;
    case SDL_SCANCODE_KP_MINUS:
        return VK_SUBTRACT;
    case SDL_SCANCODE_KP_PLUS:
        return VK_ADD;
    case SDL_SCANCODE_KP_ENTER:
        return VK_RETURN;
    case SDL_SCANCODE_KP_PERIOD:
        return numLock ? VK_DECIMAL : VK_DELETE;
    // The keypad's navigation keys, Num Lock off.
    case SDL_SCANCODE_KP_1:
        return VK_END;
    case SDL_SCANCODE_KP_2:
        return VK_DOWN;
    case SDL_SCANCODE_KP_3:
        return VK_NEXT;
    case SDL_SCANCODE_KP_4:
        return VK_LEFT;
    case SDL_SCANCODE_KP_5:
        return VK_CLEAR;
    case SDL_SCANCODE_KP_6:
        return VK_RIGHT;
    case SDL_SCANCODE_KP_7:
        return VK_HOME;
    case SDL_SCANCODE_KP_8:
        return VK_UP;
    case SDL_SCANCODE_KP_9:
        return VK_PRIOR;
    case SDL_SCANCODE_KP_0:
        return VK_INSERT;
    case SDL_SCANCODE_APPLICATION:
        return VK_APPS;
    case SDL_SCANCODE_LCTRL:
        return VK_LCONTROL;
    case SDL_SCANCODE_LSHIFT:
        return VK_LSHIFT;
    case SDL_SCANCODE_LALT:
        return VK_LMENU;
    case SDL_SCANCODE_LGUI:
        return VK_LWIN;
    case SDL_SCANCODE_RCTRL:
        return VK_RCONTROL;
    case SDL_SCANCODE_RSHIFT:
        return VK_RSHIFT;
    case SDL_SCANCODE_RALT:
        return VK_RMENU;
    case SDL_SCANCODE_RGUI:
        return VK_RWIN;
    }
    return 0;
}

} // namespace

DesktopKey KeyFromScancode(int scancode, bool numLock)
{
    DesktopKey key;
    key.vk = VirtualKey(scancode, numLock);
    if (!key.vk)
        return key;
    // VK_RETURN alone would map to the main Enter's 0x1C; the extended prefix tells the two keys
    // apart.
    if (scancode == SDL_SCANCODE_KP_ENTER)
        key.scan = 0xE01C;
    else if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_PERIOD)
    {
        // The keypad's own codes, whatever the key means with Num Lock.
        static const UINT keypad[] = {0x4F, 0x50, 0x51, 0x4B, 0x4C, 0x4D, 0x47, 0x48, 0x49, 0x52, 0x53};
        // The table follows SDL's order: 1 to 9, 0, then the period. KP_7 is index 6 and gets 0x47
        // even as VK_HOME, where MapVirtualKey would return the separate Home key's extended code.
        key.scan = keypad[scancode - SDL_SCANCODE_KP_1];
    }
    else
        key.scan = MapVirtualKey(key.vk, MAPVK_VK_TO_VSC_EX);
    return key;
}

// Overwrites the previous focus record, so DropPress compares against the latest window given
// focus.
void DesktopKeyReplays::FocusGained(uint32_t window, bool given)
{
    m_focus = window;
    m_given = given;
}

bool DesktopKeyReplays::DropPress(uint32_t window, bool popup) const
{
    if (m_last != XEventKind::Focus)
        return false; // a key event's (or an input method's): a person's
    // A pop-up's replay goes whoever gave the focus; another window's goes if it is the one last
    // focused and the back end asked for that.
    return popup || (window == m_focus && m_given);
}

// Truncation toward zero leaves a remainder with the sign of the movement, so both directions
// behave alike. Two events of 1/64 notch add 1.875 each: the first returns 1 and carries 0.875,
// the second reaches 2.75, returns 2 and carries 0.75.
int DesktopWheel::Take(const SDL_MouseWheelEvent& e)
{
    const double notches = e.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.preciseY : e.preciseY;
    m_carry += notches * WHEEL_DELTA;
    const int delta = static_cast<int>(std::trunc(m_carry));
    m_carry -= delta;
    return delta;
}

} // namespace plat::display

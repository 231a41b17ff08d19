// A recording stand-in for the visual-styles library, installed as "UXTHEME.DLL" through the
// platform's module table. OpenThemeData answers for a fixed list of classes; DrawThemeBackground
// fills its rectangle with a colour that encodes class, part and state and records the call; the
// theme name, colours and integers come from tables the test fills. DrawThemeTextEx records its call
// and draws the text; buffered paint hands out a real off-screen buffer that EndBufferedPaint copies
// onto the target.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/win/Win.h"

namespace fake_uxtheme
{

struct DrawCall
{
    std::wstring themeClass;
    int part;
    int state;
    RECT rect;
};

// A DrawThemeTextEx call: its class, text, text flags, the options' flags, colour and glow size,
// and the part and state.
struct TextCall
{
    std::wstring themeClass;
    std::wstring text;
    DWORD flags;
    DWORD optionFlags;
    COLORREF textColor;
    int glowSize = 0;
    int part = 0;
    int state = 0;
};

// A BeginBufferedPaint call: the target rectangle (logical units of the target), the buffer format,
// the paint parameters' flags (0 without parameters) and how it ended: -1 still open, 0 discarded,
// 1 copied onto the target.
struct BufferCall
{
    RECT rect;
    int format;
    DWORD paramFlags;
    int ended = -1;
};

// What a buffer holds when it starts without BPPF_ERASE, standing for the undefined contents a real
// buffer has then: whatever a caller leaves of it shows up in the target.
constexpr COLORREF kStaleBufferColor = RGB(91, 13, 177);

struct State
{
    BOOL themeActive = TRUE;
    BOOL appThemed = TRUE;
    std::wstring fileName = L"C:\\WINDOWS\\resources\\Themes\\Luna\\Luna.msstyles";
    std::wstring colorName = L"NormalColor";
    std::wstring sizeName = L"NormalSize";
    HRESULT themeNameResult = S_OK;
    // (class, part, state, property) -> value
    std::map<std::tuple<std::wstring, int, int, int>, COLORREF> colors;
    std::map<std::tuple<std::wstring, int, int, int>, int> ints;
    // (class, property) -> the system bool; FALSE for any pair not listed.
    std::map<std::pair<std::wstring, int>, BOOL> sysBools;
    // A known class OpenThemeData nevertheless refuses (null), as when its style lacks it.
    std::wstring refusedClass;
    // Entry points whose next calls throw, to reach the wrapper's fault guard.
    bool throwing = false;

    std::vector<std::wstring> opened; // classes by handle - 1
    std::vector<DrawCall> draws;
    std::vector<TextCall> texts;
    std::vector<BufferCall> buffers;
    // Called by EndBufferedPaint before it copies anything, so a test can see the target as it was.
    std::function<void()> beforeBufferEnd;
    std::vector<std::string> calls; // every entry point called, in order
};

// Classes OpenThemeData knows; the position (from 1) is the class code of the fill colour.
extern const std::vector<std::wstring> kKnownClasses;

State& Fake();

// The fill colour of DrawThemeBackground: red = class code, green = part, blue = state.
COLORREF FillColor(const std::wstring& themeClass, int part, int state);

// Installs the module (with a fresh state) / removes it again. Install twice to get a new module
// handle, as after an unload and reload of the library.
void Install();
void Uninstall();

} // namespace fake_uxtheme

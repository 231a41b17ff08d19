// The colour names of mark-up text: the keywords of CSS Color Module Level 3 without the "grey"
// spellings (140 colours), and "Transparent", which a colour value cannot hold.
#include "toolkit/markup/values/XTPMarkupNamedColors.h"

#include <algorithm>
#include <cwchar>
#include <iterator>

namespace
{

// Has a non-zero top byte, which RGB() leaves at 0, so it cannot be mistaken for a real colour in
// the table, white (0x00FFFFFF) included.
constexpr COLORREF kNoColor = (COLORREF)-1;

// One row of the table: the spelling that Compare expects and the colour it stands for.
struct NamedColor
{
    const char* lpszName; // upper case, in alphabetical order
    COLORREF clr;
};

// The lookup is a binary search, so a new row must go in at its sorted place, in capitals; a row
// out of order can make itself and its neighbours impossible to find. A name shorter than 3 or
// longer than 20 characters, or one that does not begin with a letter, would also need the early
// test in MarkupLookupNamedColor changed. Two names may share a colour, as AQUA and CYAN do.
const NamedColor kNamedColors[] = {
    {"ALICEBLUE", RGB(240, 248, 255)},
    {"ANTIQUEWHITE", RGB(250, 235, 215)},
    {"AQUA", RGB(0, 255, 255)},
    {"AQUAMARINE", RGB(127, 255, 212)},
    {"AZURE", RGB(240, 255, 255)},
    {"BEIGE", RGB(245, 245, 220)},
    {"BISQUE", RGB(255, 228, 196)},
    {"BLACK", RGB(0, 0, 0)},
    {"BLANCHEDALMOND", RGB(255, 235, 205)},
    {"BLUE", RGB(0, 0, 255)},
    {"BLUEVIOLET", RGB(138, 43, 226)},
    {"BROWN", RGB(165, 42, 42)},
    {"BURLYWOOD", RGB(222, 184, 135)},
    {"CADETBLUE", RGB(95, 158, 160)},
    {"CHARTREUSE", RGB(127, 255, 0)},
    {"CHOCOLATE", RGB(210, 105, 30)},
    {"CORAL", RGB(255, 127, 80)},
    {"CORNFLOWERBLUE", RGB(100, 149, 237)},
    {"CORNSILK", RGB(255, 248, 220)},
    {"CRIMSON", RGB(220, 20, 60)},
    {"CYAN", RGB(0, 255, 255)},
    {"DARKBLUE", RGB(0, 0, 139)},
    {"DARKCYAN", RGB(0, 139, 139)},
    {"DARKGOLDENROD", RGB(184, 134, 11)},
    {"DARKGRAY", RGB(169, 169, 169)},
    {"DARKGREEN", RGB(0, 100, 0)},
    {"DARKKHAKI", RGB(189, 183, 107)},
    {"DARKMAGENTA", RGB(139, 0, 139)},
    {"DARKOLIVEGREEN", RGB(85, 107, 47)},
    {"DARKORANGE", RGB(255, 140, 0)},
    {"DARKORCHID", RGB(153, 50, 204)},
    {"DARKRED", RGB(139, 0, 0)},
    {"DARKSALMON", RGB(233, 150, 122)},
    {"DARKSEAGREEN", RGB(143, 188, 143)},
    {"DARKSLATEBLUE", RGB(72, 61, 139)},
    {"DARKSLATEGRAY", RGB(47, 79, 79)},
    {"DARKTURQUOISE", RGB(0, 206, 209)},
    {"DARKVIOLET", RGB(148, 0, 211)},
    {"DEEPPINK", RGB(255, 20, 147)},
    {"DEEPSKYBLUE", RGB(0, 191, 255)},
    {"DIMGRAY", RGB(105, 105, 105)},
    {"DODGERBLUE", RGB(30, 144, 255)},
    {"FIREBRICK", RGB(178, 34, 34)},
    {"FLORALWHITE", RGB(255, 250, 240)},
    {"FORESTGREEN", RGB(34, 139, 34)},
    {"FUCHSIA", RGB(255, 0, 255)},
    {"GAINSBORO", RGB(220, 220, 220)},
    {"GHOSTWHITE", RGB(248, 248, 255)},
    {"GOLD", RGB(255, 215, 0)},
    {"GOLDENROD", RGB(218, 165, 32)},
    {"GRAY", RGB(128, 128, 128)},
    {"GREEN", RGB(0, 128, 0)},
    {"GREENYELLOW", RGB(173, 255, 47)},
    {"HONEYDEW", RGB(240, 255, 240)},
    {"HOTPINK", RGB(255, 105, 180)},
    {"INDIANRED", RGB(205, 92, 92)},
    {"INDIGO", RGB(75, 0, 130)},
    {"IVORY", RGB(255, 255, 240)},
    {"KHAKI", RGB(240, 230, 140)},
    {"LAVENDER", RGB(230, 230, 250)},
    {"LAVENDERBLUSH", RGB(255, 240, 245)},
    {"LAWNGREEN", RGB(124, 252, 0)},
    {"LEMONCHIFFON", RGB(255, 250, 205)},
    {"LIGHTBLUE", RGB(173, 216, 230)},
    {"LIGHTCORAL", RGB(240, 128, 128)},
    {"LIGHTCYAN", RGB(224, 255, 255)},
    {"LIGHTGOLDENRODYELLOW", RGB(250, 250, 210)},
    {"LIGHTGRAY", RGB(211, 211, 211)},
    {"LIGHTGREEN", RGB(144, 238, 144)},
    {"LIGHTPINK", RGB(255, 182, 193)},
    {"LIGHTSALMON", RGB(255, 160, 122)},
    {"LIGHTSEAGREEN", RGB(32, 178, 170)},
    {"LIGHTSKYBLUE", RGB(135, 206, 250)},
    {"LIGHTSLATEGRAY", RGB(119, 136, 153)},
    {"LIGHTSTEELBLUE", RGB(176, 196, 222)},
    {"LIGHTYELLOW", RGB(255, 255, 224)},
    {"LIME", RGB(0, 255, 0)},
    {"LIMEGREEN", RGB(50, 205, 50)},
    {"LINEN", RGB(250, 240, 230)},
    {"MAGENTA", RGB(255, 0, 255)},
    {"MAROON", RGB(128, 0, 0)},
    {"MEDIUMAQUAMARINE", RGB(102, 205, 170)},
    {"MEDIUMBLUE", RGB(0, 0, 205)},
    {"MEDIUMORCHID", RGB(186, 85, 211)},
    {"MEDIUMPURPLE", RGB(147, 112, 219)},
    {"MEDIUMSEAGREEN", RGB(60, 179, 113)},
    {"MEDIUMSLATEBLUE", RGB(123, 104, 238)},
    {"MEDIUMSPRINGGREEN", RGB(0, 250, 154)},
    {"MEDIUMTURQUOISE", RGB(72, 209, 204)},
    {"MEDIUMVIOLETRED", RGB(199, 21, 133)},
    {"MIDNIGHTBLUE", RGB(25, 25, 112)},
    {"MINTCREAM", RGB(245, 255, 250)},
    {"MISTYROSE", RGB(255, 228, 225)},
    {"MOCCASIN", RGB(255, 228, 181)},
    {"NAVAJOWHITE", RGB(255, 222, 173)},
    {"NAVY", RGB(0, 0, 128)},
    {"OLDLACE", RGB(253, 245, 230)},
    {"OLIVE", RGB(128, 128, 0)},
    {"OLIVEDRAB", RGB(107, 142, 35)},
    {"ORANGE", RGB(255, 165, 0)},
    {"ORANGERED", RGB(255, 69, 0)},
    {"ORCHID", RGB(218, 112, 214)},
    {"PALEGOLDENROD", RGB(238, 232, 170)},
    {"PALEGREEN", RGB(152, 251, 152)},
    {"PALETURQUOISE", RGB(175, 238, 238)},
    {"PALEVIOLETRED", RGB(219, 112, 147)},
    {"PAPAYAWHIP", RGB(255, 239, 213)},
    {"PEACHPUFF", RGB(255, 218, 185)},
    {"PERU", RGB(205, 133, 63)},
    {"PINK", RGB(255, 192, 203)},
    {"PLUM", RGB(221, 160, 221)},
    {"POWDERBLUE", RGB(176, 224, 230)},
    {"PURPLE", RGB(128, 0, 128)},
    {"RED", RGB(255, 0, 0)},
    {"ROSYBROWN", RGB(188, 143, 143)},
    {"ROYALBLUE", RGB(65, 105, 225)},
    {"SADDLEBROWN", RGB(139, 69, 19)},
    {"SALMON", RGB(250, 128, 114)},
    {"SANDYBROWN", RGB(244, 164, 96)},
    {"SEAGREEN", RGB(46, 139, 87)},
    {"SEASHELL", RGB(255, 245, 238)},
    {"SIENNA", RGB(160, 82, 45)},
    {"SILVER", RGB(192, 192, 192)},
    {"SKYBLUE", RGB(135, 206, 235)},
    {"SLATEBLUE", RGB(106, 90, 205)},
    {"SLATEGRAY", RGB(112, 128, 144)},
    {"SNOW", RGB(255, 250, 250)},
    {"SPRINGGREEN", RGB(0, 255, 127)},
    {"STEELBLUE", RGB(70, 130, 180)},
    {"TAN", RGB(210, 180, 140)},
    {"TEAL", RGB(0, 128, 128)},
    {"THISTLE", RGB(216, 191, 216)},
    {"TOMATO", RGB(255, 99, 71)},
    {"TRANSPARENT", kNoColor},
    {"TURQUOISE", RGB(64, 224, 208)},
    {"VIOLET", RGB(238, 130, 238)},
    {"WHEAT", RGB(245, 222, 179)},
    {"WHITE", RGB(255, 255, 255)},
    {"WHITESMOKE", RGB(245, 245, 245)},
    {"YELLOW", RGB(255, 255, 0)},
    {"YELLOWGREEN", RGB(154, 205, 50)},
};

// Folds the ASCII letters alone, whatever the locale. Other characters pass unchanged and so match
// no entry, because the table holds nothing but A to Z.
WCHAR Upper(WCHAR ch)
{
    return ch >= 'a' && ch <= 'z' ? (WCHAR)(ch - 'a' + 'A') : ch;
}

// <0, 0 or >0 as the name sorts before, with or after the entry, without regard to case.
int Compare(LPCWSTR lpszName, const char* lpszEntry)
{
    // Stops at the first difference or at the end of both texts. The shorter text's terminating 0
    // counts as a difference, so neither is read past its end: "Re" against "RED" gives 0 - 'D',
    // below zero, and "Reds" against "RED" gives 'S' - 0, above zero.
    for (;; ++lpszName, ++lpszEntry)
    {
        // Both sides are widened to int before subtracting, so the sign is right for any 16-bit
        // character; one beyond 'Z' sorts after the letters instead of wrapping.
        const int nDiff = (int)Upper(*lpszName) - (int)(BYTE)*lpszEntry;
        if (nDiff || !*lpszEntry)
            return nDiff;
    }
}

} // namespace

// Finds the name by binary search over the sorted table, in about eight comparisons, without
// copying or converting the text. The text must match an entry from end to end: spaces around a
// name are not trimmed, so " Red" fails.
BOOL MarkupLookupNamedColor(LPCWSTR lpszName, COLORREF& clr)
{
    if (!lpszName)
        return FALSE;
    const size_t nLength = std::wcslen(lpszName);
    // Turns away text that cannot be a name before any search. The limits are those of the table:
    // RED and TAN have 3 letters, LIGHTGOLDENRODYELLOW has 20.
    if (nLength < 3 || nLength > 20 ||
        !((lpszName[0] >= 'a' && lpszName[0] <= 'z') || (lpszName[0] >= 'A' && lpszName[0] <= 'Z')))
        return FALSE;
    const NamedColor* pEnd = std::end(kNamedColors);
    // Finds the first row that does not sort before the name. Compare takes the name first, so
    // "the row sorts before the name" reads as a result above 0.
    const NamedColor* pFound =
        std::lower_bound(std::begin(kNamedColors), pEnd, lpszName,
                         [](const NamedColor& entry, LPCWSTR lpszKey) { return Compare(lpszKey, entry.lpszName) > 0; });
    // The search gives a position, not a match: "Pinkish" lands on PLUM, and a name past
    // YELLOWGREEN lands on pEnd, which must be tested before it is read. TRANSPARENT does match,
    // and its marker then turns it into a failure.
    if (pFound == pEnd || Compare(lpszName, pFound->lpszName) != 0 || pFound->clr == kNoColor)
        return FALSE;
    clr = pFound->clr;
    return TRUE;
}

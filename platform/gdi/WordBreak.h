// DrawText's word-break rule, for everything else of the platform that lays text out as DrawText
// does (the rich-edit text services), so the two never break a line differently.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace plat
{

// One line of a paragraph: text[from, to) is shown; the spaces at its break are in neither line.
struct TextLineSpan
{
    size_t from;
    size_t to;
};

// The width of text[from, to) laid from a line's left edge (tabs stop from that edge).
using TextWidthFn = std::function<int(size_t from, size_t to)>;

// Breaks the paragraph text[from, to), which holds no line end, into lines at most `width` wide:
// a line takes whole words (a word is a run of characters other than the space) while they fit; a
// word wider than the line stands alone on it, whole, unless splitLongWords (DT_EDITCONTROL), which
// cuts it after the last character that fits (at least one). Spaces at a break are dropped. At least
// one line, empty for an empty paragraph.
std::vector<TextLineSpan> BreakAtSpaces(std::wstring_view text, size_t from, size_t to, int width, bool splitLongWords,
                                        const TextWidthFn& widthOf);

} // namespace plat

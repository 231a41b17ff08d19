// The text the rich-edit text services hold, and its two readers: plain text, and the subset of
// the rich-text format that the services understand (RichTextReader.cpp lists it).
#pragma once

#include "platform/kernel/WinTypes.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat::richedit
{

// What a stretch of text changes of the host's default character format; what is unset follows the
// default, also when the host changes it later.
struct CharChanges
{
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> underline;
    std::optional<bool> strikeOut;
    std::optional<std::wstring> face;
    std::optional<LONG> height; // twips
    std::optional<COLORREF> color;

    bool operator==(const CharChanges&) const = default;
};

// Text from `start` up to the next run's start takes `changes`.
struct Run
{
    size_t start;
    CharChanges changes;

    bool operator==(const Run&) const = default;
};

// Paragraphs end at kParagraphEnd; kLineBreak starts a new line inside a paragraph. The runs are in
// order of their starts, the first at 0, and none is empty; there are none while the text is empty.
struct Story
{
    static constexpr wchar_t kParagraphEnd = L'\r';
    static constexpr wchar_t kLineBreak = L'\v';

    std::wstring text;
    std::vector<Run> runs;

    void Append(std::wstring_view piece, const CharChanges& changes);
    // Keeps the first `length` characters.
    void Truncate(size_t length);
    // The index in `runs` of the run holding text[pos] (pos < text.size()).
    size_t RunAt(size_t pos) const;
};

// Plain text: CR, LF and CR LF each end a paragraph; all of it in the default format.
Story ReadPlainText(std::wstring_view text);

// The rich-text subset, read from 8-bit text. False, with `story` untouched, when the text does not
// begin with "{\rtf"; otherwise `story` holds what was read, however the text ends.
bool ReadRtf(std::string_view rtf, Story& story);

} // namespace plat::richedit

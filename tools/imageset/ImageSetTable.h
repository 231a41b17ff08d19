// The image set as data: every skin image the themes ask for (its state bands, sizing margins, band
// size, kind and how its look is drawn) and every colour key of the INI text (its section and its
// colour in the look). A key or an image added later is one row.
//
// Kinds: an alpha image is RGBA, written premultiplied (each colour byte at most its alpha, and 0
// where alpha is 0), because the image set keeps pixels as read and blends them premultiplied; a
// keyed image is RGB with magenta (255, 0, 255) outside its shape, for the themes that draw it with
// that transparent colour.
//
// Names: an image's file is "Blue\<file>.png" in the INI's [Images] section; its resource name is
// that path with "." and "\" turned into "_" ("BLUE_TOOLTIPFRAME_PNG"), which is how the image set
// finds it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace imageset
{

struct Rgb
{
    uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

constexpr Rgb kMagenta{255, 0, 255};

enum class Kind
{
    Alpha,
    Keyed,
};

struct Margins
{
    int left = 0, top = 0, right = 0, bottom = 0;
};

// How the look draws a band (see ImageSetDraw.cpp).
enum class Look
{
    Face,     // gradient face inside a 1-pixel outline with cut corners, optional glyph
    Frame,    // light face inside an outline: frames of tips, popups, menus
    Tab,      // a face open at the bottom; slanted at the right with the Slant flag
    Fill,     // a gradient without outline
    Glyph,    // a filled glyph on nothing
    Box,      // a check or radio box with its mark
    Groove,   // a dark and a light line along the long side (separators, tracks, ticks)
    Gripper,  // dots
    Chunk,    // a progress chunk: body and a glowing leading edge in the last 4 columns
    Thumb,    // a slider thumb pointing down
    Orb,      // a round button
    Switches, // four buttons side by side: first, middle, last, single
    FrameTop, // a frame's caption piece: left, centre or right by the flags
};

// Flags of a row's look.
enum : unsigned
{
    kHorizontal = 1,   // gradients run across (left to right), lines and grips are vertical
    kDark = 2,         // the darker variant of a light/dark pair
    kSlant = 4,        // tab: the right side slants
    kRound = 8,        // box: a radio button
    kDiagonal = 16,    // gripper: a triangle of dots in the bottom-right corner
    kFade = 32,        // groove: fades out at both ends
    kLeft = 64,        // frame top: the left end (outline and rounded corner)
    kRight = 128,      // frame top: the right end
    kBorderOnly = 256, // frame bottom corners: border colours only
};

struct ImageRow
{
    std::string name;  // as the themes ask for it
    std::string file;  // the file's stem under the scheme's folder
    int bands = 1;     // states stacked vertically, each bandHeight high
    Margins margins;   // the sizing margins the themes draw it with (0 for images drawn at their size)
    int bandWidth = 0; // the image's width
    int bandHeight = 0;
    Kind kind = Kind::Alpha;
    Look look = Look::Face;
    // One letter per band: '-' nothing, 'N' normal, 'K' another part hot, 'H' hot, 'P' pressed,
    // 'C' checked, 'T' checked or selected and hot, 'S' selected, 'D' disabled, 'A' active,
    // 'I' inactive, 'F' selected while the window is active.
    std::string states;
    // One glyph letter per band, or empty for none (see ImageSetDraw.cpp for the shapes).
    std::string glyphs;
    unsigned flags = 0;
    Rgb tint{}; // a colour variant's hue, mixed into the palette when tinted
    bool tinted = false;
    int glyphPad = -1; // pixels between band and glyph box; -1: a fifth of the smaller side

    int Width() const { return bandWidth; }
    int Height() const { return bandHeight * bands; }
    // "Blue\TooltipFrame.png", as the [Images] section writes it.
    std::string IniPath() const;
    // "Blue/TooltipFrame.png", the file beside the resource script.
    std::string FilePath() const;
    // "BLUE_TOOLTIPFRAME_PNG".
    std::string ResourceName() const;
};

struct ColorKey
{
    std::string section;
    std::string key;
    Rgb look; // the colour in the look's INI text
};

// Every image, in a fixed order (a row's index is its number in the coded colours).
const std::vector<ImageRow>& Images();
// Every colour key, grouped by section; a section appears in one run of rows only.
const std::vector<ColorKey>& ColorKeys();

// The resource names and files of the INI texts.
constexpr const char* kIniResource = "OFFICE2007BLUE_INI";
constexpr const char* kIniFile = "Office2007Blue.ini";
// The coded set's second INI text, which leaves keys out on purpose (see KeptInSparseIni).
constexpr const char* kSparseIniResource = "OFFICE2007SPARSE_INI";
constexpr const char* kSparseIniFile = "Office2007Sparse.ini";
// The scheme's folder in file paths.
constexpr const char* kSchemeFolder = "Blue";

// The coded set: one solid colour per piece of every band, each telling the image (its index in
// Images()), the band and the piece. Channels stay below 128 and never form black or magenta.
// Alpha images are opaque except their corner pieces, which have alpha 128 (stored as given, a
// valid premultiplied pixel); keyed images have the four outermost pixels of every band magenta.
enum class Piece
{
    Centre,
    Left,
    Top,
    Right,
    Bottom,
    TopLeft,
    TopRight,
    BottomLeft,
    BottomRight,
};
constexpr int kPieceCount = 9;
constexpr uint8_t kCodedCornerAlpha = 128;

Rgb CodedColor(int image, int band, Piece piece);
// False for a colour no coded piece has.
bool DecodeColor(Rgb color, int& image, int& band, Piece& piece);
// The piece of band-relative pixel (x, y) under the row's margins.
Piece PieceAt(const ImageRow& row, int x, int y);

// The coded INI gives key i this colour, distinct from every other key's.
Rgb CodedKeyColor(int key);
// The sparse INI keeps a key only when this says so: it leaves out the keys the tooltips have
// defaults for (the three tooltip keys) and every key at an odd index of the table.
bool KeptInSparseIni(int key);

} // namespace imageset

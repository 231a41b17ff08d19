/*
 * Keeps a per-process table of interface colours and gradients, computed from the system colours
 * and the active visual style. RefreshColors rebuilds it in a fixed order: it detects the theme,
 * loads the system colours, picks the Luna colours, then computes derived colours and gradients
 * from what is stored. Custom colours live in a table of their own that GetColor consults first,
 * so they also feed the derived colours at the next refresh. The theme setters refresh at once,
 * while setting or resetting custom colours does not.
 */
#include "toolkit/common/drawing/XTPColorManager.h"

#include <algorithm>
#include <cmath>
#include <cwctype>
#include <string>

#include "toolkit/common/drawing/XTPWinThemeWrapper.h"

namespace
{

// The weighted colour space: red, green and blue scaled to these ranges, so that distances follow
// how bright each channel looks.
constexpr float kRange[3] = {195.0f, 390.0f, 65.0f};
// Just above the distance from black to white, sqrt(195² + 390² + 65²), about 440.9.
constexpr float kMaxDistance = 442.0f;

// Channels in the order red, green, blue, each from 0 to its kRange entry. The same struct also
// holds differences, which can be negative.
struct WeightedColor
{
    float c[3];
};

WeightedColor ToWeighted(COLORREF clr)
{
    return {{GetRValue(clr) * kRange[0] / 255.0f, GetGValue(clr) * kRange[1] / 255.0f,
             GetBValue(clr) * kRange[2] / 255.0f}};
}

float Length(const WeightedColor& w)
{
    return std::sqrt(w.c[0] * w.c[0] + w.c[1] * w.c[1] + w.c[2] * w.c[2]);
}

// Clamps each channel to its range (negative or not-a-number gives 0) and converts back to RGB.
COLORREF FromWeighted(WeightedColor w)
{
    int rgb[3];
    for (int i = 0; i < 3; i++)
    {
        float v = w.c[i];
        if (!(v > 0.0f))
            v = 0.0f;
        v = std::min(v, kRange[i]);
        // Adding 0.5 rounds to the nearest step: a red of 97.5 gives 127.5 and ends as 128.
        rgb[i] = std::clamp((int)(v * 255.0f / kRange[i] + 0.5f), 0, 255);
    }
    return RGB(rgb[0], rgb[1], rgb[2]);
}

// The threshold grows for dark colours: up to twice T below distance 220 from black.
float ScaledThreshold(COLORREF a, float threshold)
{
    // With a threshold of 50, black (length 0) gives 100, a length of 110 gives 75, and anything
    // from 220 up gives 50. The threshold's fraction is dropped first.
    int len = std::min((int)Length(ToWeighted(a)), 220);
    return (2.0f - len / 220.0f) * (float)(int)threshold;
}

int MaxChannel(COLORREF clr)
{
    return std::max({(int)GetRValue(clr), (int)GetGValue(clr), (int)GetBValue(clr)});
}

// Each channel times num / den, integer arithmetic; den > 0.
COLORREF ScaleChannels(COLORREF clr, int num, int den)
{
    // Callers pass the brightest channel as den and at most 255 as num, so no result exceeds 255
    // and wraps in RGB's byte casts.
    return RGB(GetRValue(clr) * num / den, GetGValue(clr) * num / den, GetBValue(clr) * num / den);
}

// The literals are COLORREFs, so the hex digits read blue, green, red.
struct LunaEntry
{
    int index;
    COLORREF blue, olive, silver;
};

// The fixed colours of the three Luna schemes; Royale and Aero take the blue ones.
constexpr LunaEntry kLunaTable[] = {
    {38, 0x764127, 0x335E51, 0x755454}, {39, 0xCB8C6A, 0x588060, 0x8F6D6E}, {40, 0xD0966D, 0x7AAE9F, 0xBEA7A8},
    {41, 0xF6F6F6, 0xEEF4F4, 0xFFFAFD}, {43, 0x962D00, 0x5E8D75, 0x947C7C}, {31, 0xC2EEFF, 0xC2EEFF, 0xC2EEFF},
    {32, 0x800000, 0x385D3F, 0x6F4B4B}, {50, 0x800000, 0x385D3F, 0x6F4B4B}, {37, 0x800000, 0x385D3F, 0x6F4B4B},
    {33, 0x3E80FE, 0x3E80FE, 0x3E80FE}, {36, 0x6FC0FF, 0x6FC0FF, 0x6FC0FF}, {30, 0xF5BE9E, 0xA7D9D9, 0xE5D7D7},
    {47, 0x000000, 0x000000, 0x000000}, {59, 0x361E16, 0x19221F, 0x292024},
};

struct LunaGradient
{
    COLORREF light, dark;
    float factor;
};

// Gradients 0-6 and colour 54 per Luna scheme: [scheme][gradient], scheme 0 blue, 1 olive, 2 silver.
constexpr LunaGradient kLunaGradients[3][7] = {
    {{0xD68759, 0x962D00, 0.5f},
     {0xF5BE9E, 0xFADAC4, 0.5f},
     {0xD68759, 0x962D00, 0.5f},
     {0xFEECDD, 0xE2A981, 0.75f},
     {0xFFEFE3, 0xE4AD87, 0.5f},
     {0xF6DDCB, 0xDCA179, 0.5f},
     {0xFFEFE3, 0xE7B593, 0.5f}},
    {{0x82C0AF, 0x447A63, 0.5f},
     {0xA7D9D9, 0xE4F1F2, 0.5f},
     {0x6F8E78, 0x435B49, 0.5f},
     {0xDEF7F4, 0x91C6B7, 0.3f},
     {0xEDFFFF, 0x92C7B8, 0.3f},
     {0xD1E6E6, 0x78B4A4, 0.3f},
     {0xD5F0EC, 0x9FCEC2, 0.5f}},
    {{0xBFA7A8, 0x916F70, 0.5f},
     {0xE5D7D7, 0xF7F3F3, 0.5f},
     {0xBFA7A8, 0x977677, 0.5f},
     {0xFFF9F9, 0xB79B9C, 0.75f},
     {0xFFF9F9, 0xB99D9F, 0.75f},
     {0xE2D7D7, 0x9E7E80, 0.75f},
     {0xF1E7E9, 0xCDB9BA, 0.5f}},
};
constexpr COLORREF kLunaColor54[3] = {0x962D00, 0x588060, 0x947C7C};

// Scheme row of the Luna tables for themes 1-5; -1 for no Luna theme.
int LunaScheme(XTPSystemTheme theme)
{
    switch (theme)
    {
    case xtpSystemThemeBlue:
    case xtpSystemThemeRoyale:
    case xtpSystemThemeAero:
        return 0;
    case xtpSystemThemeOlive:
        return 1;
    case xtpSystemThemeSilver:
        return 2;
    default:
        return -1;
    }
}

std::wstring ToLower(const WCHAR* text)
{
    std::wstring s(text);
    for (auto& ch : s)
        ch = (WCHAR)std::towlower(ch);
    return s;
}

bool Contains(const std::wstring& s, const wchar_t* part)
{
    return s.find(part) != std::wstring::npos;
}

} // namespace

CXTPColorManager::CXTPColorManager()
{
    // -1 marks an empty slot. Both tables must be cleared before RefreshColors, because GetColor
    // would take leftover memory for custom colours.
    std::fill(std::begin(m_arrCustomColor), std::end(m_arrCustomColor), (COLORREF)-1);
    std::fill(std::begin(m_arrLunaColor), std::end(m_arrLunaColor), (COLORREF)-1);
    RefreshColors();
    // Gradients 7 to 9 are fixed: RefreshGradientColors rewrites only 0 to 6, so setting them once
    // is enough.
    grcGradient[7].SetStandardValue(0x8CD5FF, 0x55ADFF);
    grcGradient[8].SetStandardValue(0x4B8EFE, 0x8BCFFF);
    grcGradient[9].SetStandardValue(0xC8F2FF, 0x97D4FF);
}

COLORREF CXTPColorManager::GetColor(int nIndex) const
{
    // Anything outside the table (a literal colour, or -1 for unset) comes back unchanged.
    if (nIndex < 0 || nIndex >= XTP_COLOR_COUNT)
        return (COLORREF)nIndex;
    // A custom colour wins over the computed one, and storing -1 with SetColor removes it again.
    return m_arrCustomColor[nIndex] != (COLORREF)-1 ? m_arrCustomColor[nIndex] : m_arrColor[nIndex];
}

// Here a Luna colour goes before a custom one, whereas GetColor does not look at the Luna table.
// Without a Luna entry the result is the same as GetColor's.
COLORREF CXTPColorManager::GetLunaColor(int nIndex) const
{
    if (nIndex >= XTP_COLOR_FIRST_DERIVED && nIndex < XTP_COLOR_COUNT && m_arrLunaColor[nIndex] != (COLORREF)-1)
        return m_arrLunaColor[nIndex];
    return GetColor(nIndex);
}

// Takes effect at once for this index, but colours derived from it follow only at the next
// RefreshColors. An index outside the table is ignored.
void CXTPColorManager::SetColor(int nIndex, COLORREF clr)
{
    if (nIndex >= 0 && nIndex < XTP_COLOR_COUNT)
        m_arrCustomColor[nIndex] = clr;
}

void CXTPColorManager::ResetCustomColors()
{
    std::fill(std::begin(m_arrCustomColor), std::end(m_arrCustomColor), (COLORREF)-1);
}

// Null goes back to the system's own GetSysColor.
void CXTPColorManager::SetGetSysColorPtr(PFNGETSYSCOLOR pfn)
{
    m_pfnGetSysColor = pfn;
    RefreshColors();
}

void CXTPColorManager::SetCurrentSystemTheme(XTPSystemTheme theme)
{
    // A value outside the enumeration's range falls back to automatic detection.
    m_systemTheme = (theme >= xtpSystemThemeUnknown && theme <= xtpSystemThemeDefault) ? theme : xtpSystemThemeAuto;
    RefreshColors();
}

void CXTPColorManager::DisableLunaColors(BOOL bDisable)
{
    m_bDisableLunaColors = bDisable;
    RefreshColors();
}

XTPSystemTheme CXTPColorManager::GetCurrentSystemTheme() const
{
    // Both of these settings stand for the theme found at the last refresh, not a fresh detection.
    if (m_systemTheme == xtpSystemThemeAuto || m_systemTheme == xtpSystemThemeDefault)
        return m_windowsTheme;
    return m_systemTheme;
}

// The pointer leads into the manager's own array, so a later refresh changes the gradient it
// shows. An index out of range gives null.
CXTPPaintManagerColorGradient* CXTPColorManager::GetGradient(int nIndex)
{
    return nIndex >= 0 && nIndex < kGradientCount ? &grcGradient[nIndex] : nullptr;
}

// Mixes c1 into c2 with a weight on one of two scales: below 100 it is a percentage of c1, from
// 100 up it is per mille. So 99 means 99% but 100 means 10%. With weight 165, channels 200 and 100
// give (33000 + 83500 + 500) / 1000 = 117, where the 500 does the rounding.
COLORREF CXTPColorManager::BlendColors(COLORREF c1, COLORREF c2, int nWeight)
{
    nWeight = std::clamp(nWeight, 0, 1000);
    const int n = nWeight < 100 ? 100 : 1000;
    auto blend = [&](int a, int b) { return ((a * nWeight + b * (n - nWeight) + n / 2) / n) & 0xFF; };
    return RGB(blend(GetRValue(c1), GetRValue(c2)), blend(GetGValue(c1), GetGValue(c2)),
               blend(GetBValue(c1), GetBValue(c2)));
}

BOOL CXTPColorManager::IsLowColorDepth(HDC hDC)
{
    // Without a DC, the desktop window's DC reports the screen's depth.
    HWND hDesktop = hDC ? NULL : ::GetDesktopWindow();
    HDC hScreenDC = hDC ? NULL : ::GetDC(hDesktop);
    if (!hDC && !hScreenDC)
        return FALSE;
    const int bits = ::GetDeviceCaps(hDC ? hDC : hScreenDC, BITSPIXEL);
    if (hScreenDC)
        ::ReleaseDC(hDesktop, hScreenDC);
    // A reading of 0 does not count as low depth.
    return bits >= 1 && bits <= 8;
}

float CXTPColorManager::ColorDistance(COLORREF a, COLORREF b)
{
    WeightedColor wa = ToWeighted(a), wb = ToWeighted(b);
    WeightedColor d = {{wa.c[0] - wb.c[0], wa.c[1] - wb.c[1], wa.c[2] - wb.c[2]}};
    return Length(d);
}

// With bScale the threshold depends on how dark a is, so swapping the two colours can change the
// answer.
BOOL CXTPColorManager::HasEnoughContrast(COLORREF a, COLORREF b, BOOL bScale, float fThreshold)
{
    const float threshold = bScale ? ScaledThreshold(a, fThreshold) : fThreshold;
    const float distance = ColorDistance(a, b);
    return distance * distance > threshold * threshold;
}

// Moves b along the straight line through a until it lies at the scaled threshold. At distance 200
// and a scaled threshold of 50, t is 0.25 and b keeps a quarter of its difference. A t above 1
// would push b away, so callers first check that the contrast is too high.
COLORREF CXTPColorManager::LimitContrast(COLORREF a, COLORREF b, float fThreshold)
{
    const float distance = ColorDistance(a, b);
    // Equal colours give no direction to move in, and the division below would be by zero.
    if (distance <= 0.0f)
        return b;
    const float t = ScaledThreshold(a, fThreshold) / distance;
    WeightedColor wa = ToWeighted(a), wb = ToWeighted(b), result;
    for (int i = 0; i < 3; i++)
        result.c[i] = wa.c[i] + (wb.c[i] - wa.c[i]) * t;
    return FromWeighted(result);
}

// Moves b along its own line from black, or from white when mirrored, to the point where its
// distance from a equals the scaled threshold. For black a, a dark grey b and threshold 50 the
// scaled value is 100. The mirrored length drops from about 440.9 to 340.9, which gives RGB(58,
// 58, 58).
COLORREF CXTPColorManager::RaiseContrast(COLORREF a, COLORREF b, float fThreshold)
{
    const float threshold = ScaledThreshold(a, fThreshold);
    WeightedColor wa = ToWeighted(a), wb = ToWeighted(b);
    const float lenA = Length(wa), lenB = Length(wb);

    // Work from white instead of black where the target distance does not fit below A.
    const bool mirror = lenA >= lenB ? threshold >= lenA : kMaxDistance - threshold >= lenA;
    if (mirror)
    {
        // Mirroring each channel within its range leaves distances unchanged, so the threshold
        // still holds. The loop at the end mirrors the result back.
        for (int i = 0; i < 3; i++)
        {
            wa.c[i] = kRange[i] - wa.c[i];
            wb.c[i] = kRange[i] - wb.c[i];
        }
    }

    // The floor keeps the divisions defined when b lies exactly at the origin.
    const float lengthB = std::max(Length(wb), 0.001f);
    const float projection = (wa.c[0] * wb.c[0] + wa.c[1] * wb.c[1] + wa.c[2] * wb.c[2]) / lengthB;
    const float lengthA = Length(wa);
    // Rounding can make the difference slightly negative, and the clamp keeps it out of the square
    // root.
    const float perpendicular = std::sqrt(std::max(lengthA * lengthA - projection * projection, 0.0f));
    // The nearer of the two points of B's line at the threshold distance from A; no such point
    // (a negative root) gives not-a-number channels, which end as 0.
    const float newLength = projection - std::sqrt(threshold * threshold - perpendicular * perpendicular);

    WeightedColor result;
    for (int i = 0; i < 3; i++)
    {
        result.c[i] = wb.c[i] * newLength / lengthB;
        if (mirror)
            result.c[i] = kRange[i] - result.c[i];
    }
    return FromWeighted(result);
}

XTPSystemTheme CXTPColorManager::DetectWindowsTheme() const
{
    CXTPWinThemeWrapper wrapper;
    if (!wrapper.IsThemeActive() || IsLowColorDepth())
        return xtpSystemThemeUnknown;

    WCHAR fileName[MAX_PATH] = {}, colorName[MAX_PATH] = {}, sizeName[MAX_PATH] = {};
    if (FAILED(wrapper.GetCurrentThemeName(fileName, MAX_PATH, colorName, MAX_PATH, sizeName, MAX_PATH)))
        return xtpSystemThemeUnknown;
    // Forces an end on both strings, since the conversions below read up to a terminator.
    fileName[MAX_PATH - 1] = colorName[MAX_PATH - 1] = 0;

    const std::wstring file = ToLower(fileName);
    if (Contains(file, L"luna.msstyles") || Contains(file, L"winxp.luna.cjstyles"))
    {
        // A Luna file with some other colour scheme matches none of these and falls through to the
        // checks below.
        const std::wstring color = ToLower(colorName);
        if (color == L"normalcolor")
            return xtpSystemThemeBlue;
        if (color == L"homestead")
            return xtpSystemThemeOlive;
        if (color == L"metallic")
            return xtpSystemThemeSilver;
    }
    // Royale and Aero are reported only while their enable flags are set. Otherwise they count as
    // no known theme and get the blended colours.
    if (m_bEnableRoyale && (Contains(file, L"royale.msstyles") || Contains(file, L"winxp.royale.cjstyles")))
        return xtpSystemThemeRoyale;
    if (m_bEnableAero && Contains(file, L"aero.msstyles"))
        return xtpSystemThemeAero;
    return xtpSystemThemeUnknown;
}

// The Luna table and the gradients both ask here, so the disable flag switches them off together.
XTPSystemTheme CXTPColorManager::GetLunaTheme() const
{
    return m_bDisableLunaColors ? xtpSystemThemeUnknown : GetCurrentSystemTheme();
}

void CXTPColorManager::RefreshColors()
{
    m_windowsTheme = DetectWindowsTheme();
    const BOOL bLowColor = IsLowColorDepth();

    RefreshSysColors();
    RefreshLunaColors();
    // At 8 bits or fewer the blending and contrast steps are skipped, so the derived colours stay
    // the plain system colours that RefreshSysColors gave them.
    if (bLowColor)
    {
        RefreshGradientColors(TRUE);
        return;
    }
    RefreshDerivedColors();
    RefreshGradientColors(FALSE);
    RefreshTreeViewBorder();
}

void CXTPColorManager::RefreshSysColors()
{
    Set(0, RGB(0, 0, 0));
    // A replacement function serves each index of this loop. Index 0 is not asked for and stays
    // black.
    for (int i = 1; i < XTP_COLOR_FIRST_DERIVED; i++)
        Set(i, m_pfnGetSysColor ? m_pfnGetSysColor(i) : ::GetSysColor(i));

    // The derived colours start as plain system colours.
    static constexpr int kDefaults[][2] = {
        {30, 15}, {31, 5},  {32, 13}, {33, 13}, {34, 16}, {35, 17}, {36, 5},  {37, 13}, {38, 16}, {39, 16}, {40, 16},
        {41, 5},  {42, 16}, {43, 16}, {44, 8},  {45, 7},  {46, 18}, {47, 14}, {48, 16}, {49, 14}, {50, 13}, {51, 15},
        {52, 16}, {53, 15}, {54, 16}, {55, 15}, {56, 15}, {57, 16}, {58, 17}, {60, 16}, {61, 16}};
    // Each pair is target, source. Every source is a system index, so the order of pairs does not
    // matter, and reading through GetColor lets a custom system colour reach the colours based on
    // it.
    for (const auto& d : kDefaults)
        Set(d[0], GetColor(d[1]));
    Set(59, RGB(0, 0, 0));
}

void CXTPColorManager::RefreshLunaColors()
{
    const int scheme = LunaScheme(GetLunaTheme());
    if (scheme < 0)
    {
        // Without this, the colours of the previous Luna theme would stay visible through
        // GetLunaColor.
        std::fill(std::begin(m_arrLunaColor), std::end(m_arrLunaColor), (COLORREF)-1);
        return;
    }
    for (const auto& entry : kLunaTable)
        m_arrLunaColor[entry.index] = scheme == 0 ? entry.blue : scheme == 1 ? entry.olive : entry.silver;
}

// Computes the derived colours in steps that build on each other: blends, contrast corrections,
// then copies. Each read through c sees what earlier steps stored, so moving a step changes the
// colours after it.
void CXTPColorManager::RefreshDerivedColors()
{
    auto c = [this](int n) { return GetColor(n); };
    const COLORREF face = c(COLOR_BTNFACE), text = c(COLOR_BTNTEXT);
    const BOOL bHighContrast =
        (face == RGB(0, 0, 0) && text == RGB(255, 255, 255)) || (face == RGB(255, 255, 255) && text == RGB(0, 0, 0));

    if (bHighContrast)
    {
        static constexpr int kHighContrast[][2] = {{31, 13}, {36, 13}, {45, 14}, {32, 18},
                                                   {37, 18}, {50, 13}, {43, 18}, {38, 18}};
        for (const auto& h : kHighContrast)
            Set(h[0], c(h[1]));
    }
    else
    {
        // Each row is target, first colour, second colour, weight for BlendColors: {31, 13, 5, 30}
        // makes colour 31 from 30% of 13 and 70% of 5, and {30, 5, 15, 165} takes 16.5% of 5.
        static constexpr int kBlends[][4] = {{30, 5, 15, 165}, {31, 13, 5, 30}, {33, 13, 5, 50}, {41, 15, 5, 143},
                                             {35, 17, 5, 70},  {38, 16, 5, 75}, {39, 16, 5, 70}, {43, 46, 16, 20},
                                             {61, 46, 16, 15}, {40, 16, 5, 90}, {42, 15, 16, 90}};
        for (const auto& b : kBlends)
            Set(b[0], BlendColors(c(b[1]), c(b[2]), b[3]));
    }

    // Keeps colour 30 close to the button face. This comes before the contrast table, which
    // measures many of its rows against 30.
    if (HasEnoughContrast(c(15), c(30), TRUE, 35))
        Set(30, LimitContrast(c(15), c(30), 35));

    // Each row is target, reference, tested colour, threshold. The target changes only when the
    // tested colour is too near the reference: 32 is replaced only if 13 lies too close to 30. Row
    // order matters, as 45 is checked against the 31 that the first row may have corrected.
    static constexpr int kContrast[][4] = {{31, 30, 31, 50},  {32, 30, 13, 100}, {33, 30, 33, 30},  {35, 41, 35, 80},
                                           {37, 33, 37, 100}, {38, 30, 38, 85},  {39, 30, 39, 50},  {43, 41, 43, 100},
                                           {61, 30, 61, 100}, {40, 30, 40, 80},  {44, 41, 44, 180}, {45, 31, 45, 180},
                                           {46, 30, 46, 180}, {47, 33, 47, 180}};
    for (const auto& r : kContrast)
    {
        if (!HasEnoughContrast(c(r[1]), c(r[2]), TRUE, (float)r[3]))
            Set(r[0], RaiseContrast(c(r[1]), c(r[2]), (float)r[3]));
    }

    // The table above raised 35 to at least 80 from colour 41 where needed, and this caps it at
    // 145, both scaled by how dark 41 is.
    if (HasEnoughContrast(c(41), c(35), TRUE, 145))
        Set(35, LimitContrast(c(41), c(35), 145));

    // Under high contrast colour 36 keeps the copy of colour 13 it was given above.
    if (!bHighContrast)
    {
        const COLORREF c30 = c(30), c5 = c(5), c13 = c(13);
        // Takes 50%, 40% and 10%, each cut to a whole number on its own, so three channels of 255
        // give 127 + 102 + 25 = 254.
        auto mix = [](int a, int b, int d) { return (a * 50 / 100 + b * 40 / 100 + d * 10 / 100) & 0xFF; };
        Set(36,
            RGB(mix(GetRValue(c30), GetRValue(c5), GetRValue(c13)), mix(GetGValue(c30), GetGValue(c5), GetGValue(c13)),
                mix(GetBValue(c30), GetBValue(c5), GetBValue(c13))));
    }

    // A lighter button face: the brightest channel rises by up to 35.
    const int faceMax = MaxChannel(face);
    // A face of (212, 208, 200) has its maximum raised to 247 and becomes (247, 242, 233), keeping
    // its tint. Black has no channel to scale by, so it gets a fixed grey.
    Set(48, faceMax == 0 ? RGB(0x23, 0x23, 0x23) : ScaleChannels(face, faceMax + std::min(255 - faceMax, 35), faceMax));

    // A darker button shadow: the brightest channel falls by 43.
    const COLORREF shadow = c(COLOR_BTNSHADOW);
    const int shadowMax = MaxChannel(shadow);
    // A black face gets a fixed mid grey. Otherwise a shadow of (128, 128, 128) becomes (85, 85,
    // 85), and an all-black shadow is kept apart to avoid dividing by zero.
    if (face == RGB(0, 0, 0))
        Set(49, RGB(0x7F, 0x7F, 0x7F));
    else
        Set(49, shadowMax == 0 ? RGB(0, 0, 0) : ScaleChannels(shadow, std::max(shadowMax - 43, 0), shadowMax));

    const COLORREF c31 = c(31);
    Set(34, RGB((int)(GetRValue(c31) * 0.75), (int)(GetGValue(c31) * 0.75), (int)(GetBValue(c31) * 0.75)));
    // Replaces the system's own value for this index with the face plus 15 per channel, capped at
    // 255.
    Set(COLOR_3DLIGHT, RGB(std::min(GetRValue(face) + 15, 255), std::min(GetGValue(face) + 15, 255),
                           std::min(GetBValue(face) + 15, 255)));

    // These copies come last so that they pick up the corrected 30 and 40.
    Set(53, c(30));
    Set(58, c(40));
    // Reads the computed table directly, so a custom colour for 40 changes 58 but not 60.
    Set(60, m_arrColor[40]);
}

void CXTPColorManager::RefreshGradientColors(BOOL bLowColor)
{
    const int scheme = LunaScheme(GetLunaTheme());
    if (scheme < 0)
    {
        // The weights mix both scales of BlendColors: (15, 5, 145) is 14.5% of colour 15, while
        // (15, 5, 93) is 93% of it.
        auto b = [this](int x, int y, int w) { return BlendColors(GetColor(x), GetColor(y), w); };
        const COLORREF face = GetColor(15), shadow = GetColor(16);
        grcGradient[0].SetStandardValue(shadow, shadow);
        grcGradient[1].SetStandardValue(face, b(15, 5, 215));
        grcGradient[2].SetStandardValue(face, shadow);
        grcGradient[3].SetStandardValue(b(15, 5, 205), face);
        grcGradient[4].SetStandardValue(b(15, 5, 145), b(15, 5, 93));
        grcGradient[5].SetStandardValue(b(15, 5, 40), b(15, 16, 95));
        grcGradient[6].SetStandardValue(b(15, 5, 165), b(15, 5, 42));
    }
    else
    {
        // Goes into the regular table, so GetColor returns it too. At each refresh
        // RefreshSysColors first sets it back to colour 16.
        Set(54, kLunaColor54[scheme]);
        for (int i = 0; i < 7; i++)
        {
            const LunaGradient& g = kLunaGradients[scheme][i];
            grcGradient[i].SetStandardValue(g.light, g.dark, g.factor);
        }
    }
    // At low depth gradients 1 and 3 become the plain button face, whichever branch filled them.
    if (bLowColor)
    {
        grcGradient[3].SetStandardColor(GetColor(15));
        grcGradient[1].SetStandardColor(GetColor(15));
    }
}

// If the application is not themed or the lookup fails, colour 57 keeps the value of colour 16
// from RefreshSysColors.
void CXTPColorManager::RefreshTreeViewBorder()
{
    CXTPWinThemeWrapper wrapper;
    wrapper.OpenThemeData(NULL, L"TREEVIEW");
    COLORREF clr = 0;
    if (wrapper.IsAppThemed() && SUCCEEDED(wrapper.GetThemeColor(0, 0, TMT_BORDERCOLOR, &clr)))
        Set(57, clr);
}

CXTPColorManager* XTPColorManager()
{
    // The manager is built on first use, and its constructor runs a full refresh, so the first
    // caller already gets filled tables.
    static CProcessLocal<CXTPColorManager> instance;
    return instance.GetData();
}

void XTPRefreshColors()
{
    XTPColorManager()->RefreshColors();
}

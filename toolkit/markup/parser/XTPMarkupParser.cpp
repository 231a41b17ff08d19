#include "toolkit/markup/parser/XTPMarkupParser.h"

#include "toolkit/common/system/XTPSystemHelpers.h"
#include "toolkit/markup/parser/XTPMarkupBuilder.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <cwchar>
#include <iterator>

namespace
{

const WCHAR kReplacementChar = 0xFFFD;
const WCHAR kMaxCodePoint = 0x10FFFF;

const LPCWSTR kEndOfFile = L"Unexpected end of file has occurred.";
const LPCWSTR kExpectedGreater = L"Unexpected token. The expected token is '>'";
const LPCWSTR kGreaterInsteadOfEquals = L"'>' is an unexpected token. The expected token is '='";
const LPCWSTR kExpectedEquals = L"Unexpected token. The expected token is '='";
const LPCWSTR kLessInsteadOfEquals = L"'<' is an unexpected token. The expected token is '='";
const LPCWSTR kExpectedQuote = L"Unexpected token. The expected token is '\"' or '''";

inline BOOL IsWhiteSpace(WCHAR ch)
{
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\f';
}

inline BOOL IsEntityNameChar(WCHAR ch)
{
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '#';
}

// Against a literal, whose length is known without a count.
template <size_t N>
BOOL NameIs(const WCHAR* lpszName, int nLength, const WCHAR (&szText)[N])
{
    return (size_t)nLength == N - 1 && std::wmemcmp(lpszName, szText, N - 1) == 0;
}

} // namespace

CXTPMarkupParser::CXTPMarkupParser()
{
    m_szValue[0] = 0;
    m_szTagName[0] = 0;
    m_szAttributeName[0] = 0;
    UpdateDecoder();
}

CXTPMarkupParser::~CXTPMarkupParser() = default;

void CXTPMarkupParser::SetBuffer(LPCSTR lpszStart, LPCSTR lpszEnd)
{
    m_bWideInput = FALSE;
    m_pCurrent = reinterpret_cast<const BYTE*>(lpszStart);
    m_pEnd = lpszEnd >= lpszStart ? reinterpret_cast<const BYTE*>(lpszEnd) : m_pCurrent;
    // The byte-order mark that editors put before UTF-8 text says what the text is, as it does
    // for XML readers; it is no character of the document.
    if (m_pEnd - m_pCurrent >= 3 && m_pCurrent[0] == 0xEF && m_pCurrent[1] == 0xBB && m_pCurrent[2] == 0xBF)
    {
        m_pCurrent += 3;
        m_nCodePage = CP_UTF8;
    }
    UpdateDecoder();
}

void CXTPMarkupParser::SetBuffer(LPCWSTR lpszStart, LPCWSTR lpszEnd)
{
    m_bWideInput = TRUE;
    m_pCurrent = m_pEnd = nullptr; // no 8-bit text left to read
    m_pWideCurrent = lpszStart;
    m_pWideEnd = lpszEnd >= lpszStart ? lpszEnd : lpszStart;
}

void CXTPMarkupParser::SetEncoding(UINT nCodePage)
{
    m_nCodePage = nCodePage;
    UpdateDecoder();
}

void CXTPMarkupParser::UpdateDecoder()
{
    // The ANSI code page is UTF-8 here, and UTF-8 has characters of up to four bytes: only the
    // decoder reads them whole, so that page takes it as well.
    m_bUtf8 = m_nCodePage == CP_UTF8 || (m_nCodePage == CP_ACP && ::GetACP() == CP_UTF8);
    m_bDoubleByte = !m_bUtf8 && XTPOEMCodePageMaxCharSize() > 1;
}

int CXTPMarkupParser::GetToken()
{
    const int nToken = Scan();
    // Whatever the scan made of the text cut at the limit, the text is refused where it passed it.
    if (m_bTooLong)
    {
        WCHAR szMessage[100];
        std::swprintf(szMessage, std::size(szMessage), L"The text is too long. At most %d characters can be read",
                      (int)kMaxTextLength);
        return SetError(szMessage);
    }
    return nToken;
}

int CXTPMarkupParser::Scan()
{
    switch (m_nState)
    {
    case scanText:
        return ScanText();
    case scanAttribute:
        return ScanAttribute();
    case scanComment:
        return ScanSection(L"-->", 3, tokenCommentEnd, FALSE);
    case scanCData:
        return ScanSection(L"]]>", 3, tokenCDataEnd, FALSE);
    case scanInstruction:
        return ScanSection(L"?>", 2, tokenInstructionEnd, TRUE);
    case scanError:
        break;
    }
    return tokenError;
}

BOOL CXTPMarkupParser::StartsWithText() const
{
    // White space and "<" are the same unit in every encoding the parser reads.
    if (m_chPushBack)
        return !IsWhiteSpace(m_chPushBack) && m_chPushBack != '<';
    if (m_bWideInput)
    {
        const WCHAR* p = m_pWideCurrent;
        while (p < m_pWideEnd && IsWhiteSpace(*p))
            ++p;
        return p < m_pWideEnd && *p != '<';
    }
    const BYTE* p = m_pCurrent;
    while (p < m_pEnd && IsWhiteSpace(*p))
        ++p;
    return p < m_pEnd && *p != '<';
}

int CXTPMarkupParser::SetError(LPCWSTR lpszMessage)
{
    ResetValue();
    while (*lpszMessage && m_nValueLength < kValueSize - 1)
        AppendValue(*lpszMessage++);
    TerminateValue();
    m_nState = scanError;
    return tokenError;
}

// Characters ------------------------------------------------------------------------------------

WCHAR CXTPMarkupParser::GetCharRead()
{
    if (m_chPushBack)
    {
        const WCHAR ch = m_chPushBack;
        m_chPushBack = 0;
        return ch;
    }
    WCHAR ch = ReadInputChar();
    if (ch && ++m_nCharacters > kMaxTextLength)
    {
        // Nothing more is read: the input ends here, and the next token reports why.
        m_bTooLong = TRUE;
        m_pCurrent = m_pEnd;
        m_pWideCurrent = m_pWideEnd;
        return 0;
    }
    // Each input character counts once, when it is first read; the end of input does not count.
    if (ch == '\r')
    {
        ++m_nLine;
        m_nPosition = 0;
        m_bAfterCarriageReturn = TRUE;
        return ch;
    }
    if (ch == '\n')
    {
        if (!m_bAfterCarriageReturn)
            ++m_nLine;
        m_nPosition = 0;
    }
    else if (ch)
        ++m_nPosition;
    m_bAfterCarriageReturn = FALSE;
    return ch;
}

template <class Plain>
int CXTPMarkupParser::CopyPlain(Plain IsPlain, int nRoom)
{
    const int nCopied = CopyPlainTo(m_pValue + m_nValueLength, IsPlain, nRoom);
    m_nValueLength += nCopied;
    return nCopied;
}

template <class Plain>
int CXTPMarkupParser::CopyPlainTo(WCHAR* pOut, Plain IsPlain, int nRoom)
{
    if (m_chPushBack)
        return 0;
    // Past the document's limit GetChar reads on its own, to stop there.
    nRoom = std::min(nRoom, (int)kMaxTextLength - m_nCharacters);
    int nCopied = 0;
    if (m_bWideInput)
    {
        const WCHAR* p = m_pWideCurrent;
        nRoom = (int)std::min<ptrdiff_t>(nRoom, m_pWideEnd - p);
        while (nCopied < nRoom && p[nCopied] < 0x80 && IsPlain(p[nCopied]))
        {
            pOut[nCopied] = p[nCopied];
            ++nCopied;
        }
        m_pWideCurrent += nCopied;
    }
    else
    {
        const BYTE* p = m_pCurrent;
        nRoom = (int)std::min<ptrdiff_t>(nRoom, m_pEnd - p);
        while (nCopied < nRoom && p[nCopied] < 0x80 && IsPlain(p[nCopied]))
        {
            pOut[nCopied] = p[nCopied];
            ++nCopied;
        }
        m_pCurrent += nCopied;
    }
    if (nCopied)
    {
        m_nCharacters += nCopied;
        m_nPosition += nCopied;
        m_bAfterCarriageReturn = FALSE;
    }
    return nCopied;
}

WCHAR CXTPMarkupParser::ReadInputChar()
{
    if (m_bWideInput)
    {
        if (m_pWideCurrent >= m_pWideEnd)
            return 0;
        const WCHAR ch = *m_pWideCurrent++;
        if (!ch)
            m_pWideCurrent = m_pWideEnd; // a zero ends the input for good
        return ch;
    }
    if (m_pCurrent >= m_pEnd)
        return 0;
    const BYTE nByte = *m_pCurrent++;
    if (nByte < 0x80)
    {
        if (!nByte)
            m_pCurrent = m_pEnd;
        return nByte;
    }
    return m_bUtf8 ? ReadUtf8Sequence(nByte) : ReadCodePageChar(nByte);
}

WCHAR CXTPMarkupParser::ReadUtf8Sequence(BYTE nLead)
{
    // A malformed or cut sequence is one U+FFFD; its bytes up to the first that does not fit are
    // consumed, that one is read again as the start of the next character.
    int nTrail;
    WCHAR ch;
    if (nLead >= 0xC2 && nLead <= 0xDF)
        nTrail = 1, ch = nLead & 0x1F;
    else if (nLead >= 0xE0 && nLead <= 0xEF)
        nTrail = 2, ch = nLead & 0x0F;
    else if (nLead >= 0xF0 && nLead <= 0xF4)
        nTrail = 3, ch = nLead & 0x07;
    else
        return kReplacementChar;
    for (int i = 0; i < nTrail; ++i)
    {
        if (m_pCurrent >= m_pEnd)
            return kReplacementChar;
        const BYTE nByte = *m_pCurrent;
        if ((nByte & 0xC0) != 0x80)
            return kReplacementChar;
        // Overlong forms, surrogates and values above U+10FFFF show in the second byte.
        if (i == 0 && ((nLead == 0xE0 && nByte < 0xA0) || (nLead == 0xED && nByte > 0x9F) ||
                       (nLead == 0xF0 && nByte < 0x90) || (nLead == 0xF4 && nByte > 0x8F)))
            return kReplacementChar;
        ch = (WCHAR)((ch << 6) | (nByte & 0x3F));
        ++m_pCurrent;
    }
    return ch;
}

WCHAR CXTPMarkupParser::ReadCodePageChar(BYTE nByte)
{
    char bytes[2] = {(char)nByte, 0};
    int nBytes = 1;
    if (m_bDoubleByte && isleadbyte(nByte))
    {
        if (m_pCurrent >= m_pEnd)
            return kReplacementChar; // a lead byte with nothing after it
        bytes[1] = (char)*m_pCurrent++;
        nBytes = 2;
    }
    WCHAR chars[2];
    const int nChars = ::MultiByteToWideChar(m_nCodePage, 0, bytes, nBytes, chars, 2);
    return nChars > 0 && chars[0] ? chars[0] : kReplacementChar;
}

// Values ----------------------------------------------------------------------------------------

void CXTPMarkupParser::ResetValue()
{
    m_pValue = m_szValue;
    m_nValueCapacity = kValueSize;
    m_nValueLength = 0;
}

void CXTPMarkupParser::AppendGrowing(WCHAR ch)
{
    if (m_nValueLength + 1 >= m_nValueCapacity)
    {
        // An attribute value is kept whole: it moves to a buffer that doubles as it fills.
        const int nCapacity = m_nValueCapacity * 2;
        if (m_nLongValueCapacity < nCapacity)
        {
            std::unique_ptr<WCHAR[]> pLonger(new WCHAR[nCapacity]);
            std::memcpy(pLonger.get(), m_pValue, m_nValueLength * sizeof(WCHAR));
            m_pLongValue = std::move(pLonger);
            m_nLongValueCapacity = nCapacity;
        }
        else if (m_pValue != m_pLongValue.get())
            std::memcpy(m_pLongValue.get(), m_pValue, m_nValueLength * sizeof(WCHAR));
        m_pValue = m_pLongValue.get();
        m_nValueCapacity = m_nLongValueCapacity;
    }
    AppendValue(ch);
}

// Scanners --------------------------------------------------------------------------------------

int CXTPMarkupParser::ScanText()
{
    if (m_bSpaceAhead)
    {
        m_bSpaceAhead = FALSE;
        ResetValue();
        AppendValue(' ');
        TerminateValue();
        return tokenSpace;
    }
    WCHAR ch = GetChar();
    if (!ch)
        return tokenEof;
    if (ch == '<')
        return ScanTag();

    ResetValue();
    if (IsWhiteSpace(ch))
    {
        AppendValue(ch);
        // A run longer than the buffer goes out in pieces: the next call continues it.
        while (m_nValueLength < kValueSize - 1)
        {
            if (CopyPlain([](WCHAR c) { return c == ' ' || c == '\t'; }, kValueSize - 1 - m_nValueLength))
                continue;
            ch = GetChar();
            if (!ch)
                break;
            if (!IsWhiteSpace(ch))
            {
                PushBack(ch);
                break;
            }
            AppendValue(ch);
        }
        TerminateValue();
        return tokenSpace;
    }

    if (ch == '&')
        ReadEntity(); // what an entity gives always begins a word
    else
        AppendValue(ch);
    // Joined words continue while the buffer has room for a space and an entity's longest spelling.
    const int kJoinRoom = kEntityNameSize + 4;
    for (;;)
    {
        ReadWordRest();
        if (!m_bJoinWords || m_nValueLength >= kValueSize - kJoinRoom)
            break;
        ch = GetChar();
        if (ch == '&')
        {
            ReadEntity();
            continue;
        }
        if (!IsWhiteSpace(ch))
        {
            PushBack(ch);
            break;
        }
        do
            ch = GetChar();
        while (IsWhiteSpace(ch));
        if (!ch || ch == '<')
        {
            PushBack(ch);
            m_bSpaceAhead = TRUE;
            break;
        }
        AppendValue(' ');
        if (ch == '&')
            ReadEntity();
        else
            AppendValue(ch);
    }
    TerminateValue();
    return tokenWord;
}

int CXTPMarkupParser::CopyJoinedWords(int nRoom)
{
    if (m_chPushBack || m_bWideInput)
        return 0;
    auto isWordByte = [](BYTE c) { return c > ' ' && c < 0x80 && c != '<' && c != '&'; };
    const BYTE* p = m_pCurrent;
    const int nAvailable = (int)std::min<ptrdiff_t>(std::min(nRoom, (int)kMaxTextLength - m_nCharacters), m_pEnd - p);
    WCHAR* pOut = m_pValue + m_nValueLength;
    int nCopied = 0;
    while (nCopied < nAvailable)
    {
        const BYTE c = p[nCopied];
        // One blank between two words is the space the words are joined with; it always comes
        // with the next word's first byte.
        if (!isWordByte(c) && !(c == ' ' && nCopied + 1 < nAvailable && isWordByte(p[nCopied + 1])))
            break;
        pOut[nCopied++] = c;
    }
    if (nCopied)
    {
        m_pCurrent += nCopied;
        m_nValueLength += nCopied;
        m_nCharacters += nCopied;
        m_nPosition += nCopied;
        m_bAfterCarriageReturn = FALSE;
    }
    return nCopied;
}

void CXTPMarkupParser::ReadWordRest()
{
    while (m_nValueLength < kValueSize - 1)
    {
        if (m_bJoinWords
                ? CopyJoinedWords(kValueSize - 1 - m_nValueLength)
                : CopyPlain([](WCHAR c) { return c > ' ' && c != '<' && c != '&'; }, kValueSize - 1 - m_nValueLength))
            continue;
        const WCHAR ch = GetChar();
        if (!ch)
            break;
        if (ch == '<' || ch == '&' || IsWhiteSpace(ch))
        {
            PushBack(ch);
            break;
        }
        AppendValue(ch);
    }
}

void CXTPMarkupParser::ReadEntity()
{
    // The name ends at ";" or at the first character that cannot be part of one; an entity that is
    // not closed by ";", or that nobody knows, stays in the text as written.
    WCHAR szName[kEntityNameSize + 1];
    int nLength = 0;
    WCHAR ch;
    for (;;)
    {
        ch = GetChar();
        if (ch == ';')
            break;
        if (!IsEntityNameChar(ch) || nLength == kEntityNameSize)
        {
            AppendValue('&');
            for (int i = 0; i < nLength; ++i)
                AppendValue(szName[i]);
            PushBack(ch);
            return;
        }
        szName[nLength++] = ch;
    }
    szName[nLength] = 0;

    WCHAR chResolved = 0;
    if (NameIs(szName, nLength, L"lt"))
        chResolved = '<';
    else if (NameIs(szName, nLength, L"gt"))
        chResolved = '>';
    else if (NameIs(szName, nLength, L"amp"))
        chResolved = '&';
    else if (NameIs(szName, nLength, L"apos"))
        chResolved = '\'';
    else if (NameIs(szName, nLength, L"quot"))
        chResolved = '"';
    else
        chResolved = ResolveEntity(szName, nLength);

    if (chResolved)
    {
        AppendValue(chResolved);
        return;
    }
    AppendValue('&');
    for (int i = 0; i < nLength; ++i)
        AppendValue(szName[i]);
    AppendValue(';');
}

WCHAR CXTPMarkupParser::ResolveEntity(LPCWSTR lpszName, int nLength)
{
    if (nLength < 2 || lpszName[0] != '#')
        return 0;
    // "&#x41;" and "&#0x41;" are hexadecimal; anything else is decimal, leading zeros and all
    // ("&#065;" is "A", never the octal 53).
    LPCWSTR lpszNumber = lpszName + 1;
    int nBase = 10;
    if (nLength >= 3 && lpszName[1] == 'x')
    {
        lpszNumber = lpszName + 2;
        nBase = 16;
    }
    else if (lpszNumber[0] == '0' && (lpszNumber[1] == 'x' || lpszNumber[1] == 'X'))
    {
        nBase = 16; // the reader takes the "0x" with the digits
    }
    // The whole code point; anything that is no character (or too long to read) is unknown.
    int nValue = 0;
    if (!CXTPMarkupBuilder::ReadInteger(lpszNumber, nBase, nValue) || nValue <= 0 || nValue > (int)kMaxCodePoint)
        return 0;
    return (WCHAR)nValue;
}

int CXTPMarkupParser::ScanTag()
{
    m_nTagNameLength = 0;
    m_szTagName[0] = 0;
    WCHAR ch = GetChar();
    if (!ch)
        return SetError(kEndOfFile);
    const BOOL bEndTag = ch == '/';
    if (bEndTag)
        ch = GetChar();
    else if (ch == '?')
    {
        m_nState = scanInstruction;
        return tokenInstructionStart;
    }

    int nFullLength = 0; // the name as written, of which at most 127 characters are kept
    for (; !IsWhiteSpace(ch) && ch != '/' && ch != '>'; ch = GetChar())
    {
        if (!ch)
            return SetError(kEndOfFile);
        if (m_nTagNameLength < kNameSize - 1)
            m_szTagName[m_nTagNameLength++] = ch;
        m_szTagName[m_nTagNameLength] = 0;
        ++nFullLength;
        if (m_szTagName[0] != '!')
        {
            // The plain rest of the name at once.
            const int nCopied = CopyPlainTo(
                m_szTagName + m_nTagNameLength, [](WCHAR c) { return c > ' ' && c != '/' && c != '>'; },
                kNameSize - 1 - m_nTagNameLength);
            m_nTagNameLength += nCopied;
            m_szTagName[m_nTagNameLength] = 0;
            nFullLength += nCopied;
            continue;
        }
        if (nFullLength == 3 && NameIs(m_szTagName, m_nTagNameLength, L"!--"))
        {
            m_nState = scanComment;
            return tokenCommentStart;
        }
        if (nFullLength == 8 && NameIs(m_szTagName, m_nTagNameLength, L"![CDATA["))
        {
            m_nState = scanCData;
            return tokenCDataStart;
        }
    }
    while (IsWhiteSpace(ch))
        ch = GetChar();

    if (bEndTag)
        return ch == '>' ? tokenElementEnd : SetError(kExpectedGreater);
    PushBack(ch);
    if (++m_nElements > kMaxElements)
    {
        WCHAR szMessage[100];
        std::swprintf(szMessage, std::size(szMessage), L"The document has too many elements. At most %d can be read",
                      (int)kMaxElements);
        return SetError(szMessage);
    }
    m_nState = scanAttribute;
    return tokenElementStart;
}

int CXTPMarkupParser::ScanAttribute()
{
    WCHAR ch = GetChar();
    while (IsWhiteSpace(ch))
        ch = GetChar();
    if (ch == '>')
    {
        // The start tag ends without a token of its own.
        m_nState = scanText;
        return ScanText();
    }
    if (ch == '/')
    {
        ch = GetChar();
        if (ch == '>')
        {
            m_nState = scanText;
            return tokenElementEnd;
        }
        PushBack(ch);
        return SetError(kExpectedGreater);
    }

    m_nAttributeNameLength = 0;
    for (; ch != '='; ch = GetChar())
    {
        if (!ch)
            return tokenEof;
        if (ch == '>')
            return SetError(kGreaterInsteadOfEquals);
        if (ch == '<')
            return SetError(kLessInsteadOfEquals);
        if (IsWhiteSpace(ch))
        {
            while (IsWhiteSpace(ch))
                ch = GetChar();
            if (ch != '=')
                return SetError(kExpectedEquals);
            break;
        }
        if (m_nAttributeNameLength < kNameSize - 1)
            m_szAttributeName[m_nAttributeNameLength++] = ch;
        // The plain rest of the name at once.
        m_nAttributeNameLength += CopyPlainTo(
            m_szAttributeName + m_nAttributeNameLength,
            [](WCHAR c) { return c > ' ' && c != '=' && c != '>' && c != '<'; },
            kNameSize - 1 - m_nAttributeNameLength);
    }
    m_szAttributeName[m_nAttributeNameLength] = 0;

    ch = GetChar();
    while (IsWhiteSpace(ch))
        ch = GetChar();
    if (ch != '"' && ch != '\'')
        return SetError(kExpectedQuote);
    const WCHAR chQuote = ch;
    ResetValue();
    for (;;)
    {
        CopyPlain([chQuote](WCHAR c) { return c >= ' ' && c != chQuote; }, m_nValueCapacity - 1 - m_nValueLength);
        ch = GetChar();
        if (ch == chQuote)
            break;
        if (!ch)
            return SetError(kExpectedQuote);
        AppendGrowing(ch);
    }
    TerminateValue();
    return tokenAttribute;
}

int CXTPMarkupParser::ScanSection(LPCWSTR lpszClosing, int nClosing, int nClosingToken, BOOL bSkipWhiteSpace)
{
    if (m_bSection)
    {
        m_bSection = FALSE;
        m_nState = scanText;
        return nClosingToken;
    }
    ResetValue();
    for (int i = 0; i < m_nCarry; ++i)
        AppendValue(m_szCarry[i]);
    m_nCarry = 0;
    for (;;)
    {
        const WCHAR ch = GetChar();
        if (!ch)
            return tokenEof;
        if (bSkipWhiteSpace && IsWhiteSpace(ch))
            continue;
        AppendValue(ch);
        // Only a character that ends the closing sequence can end the section.
        if (ch == lpszClosing[nClosing - 1] && m_nValueLength >= nClosing &&
            std::wmemcmp(m_pValue + m_nValueLength - nClosing, lpszClosing, nClosing) == 0)
        {
            m_nValueLength -= nClosing;
            TerminateValue();
            m_bSection = TRUE;
            return tokenData;
        }
        if (m_nValueLength == kValueSize - 1)
        {
            // Full: the data so far goes out, but for its last characters, which may begin the
            // closing sequence and so start the next piece.
            m_nCarry = nClosing - 1;
            m_nValueLength -= m_nCarry;
            std::wmemcpy(m_szCarry, m_pValue + m_nValueLength, m_nCarry);
            TerminateValue();
            return tokenData;
        }
    }
}

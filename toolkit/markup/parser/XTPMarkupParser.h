// The tokenizer of the mark-up language: a pull scanner over 8-bit (ANSI code page, UTF-8 or another
// code page) or wide text that hands out element starts and ends, attributes, runs of words and of
// white space, and the parts of comments, CDATA sections and processing instructions. It resolves
// character entities in text and counts lines and positions for error reports.
//
// The input is read in place and must outlive the parser. Nothing is allocated, except a buffer for
// an attribute value longer than the fixed one. A text run longer than the fixed buffer arrives as
// several word (or white-space) tokens in a row, which the reader joins; comment, CDATA and
// instruction data likewise arrive in several data tokens.
#pragma once

#include "platform/win/Win.h"

#include <memory>

class CXTPMarkupParser
{
public:
    // What one document may hold, so that no text (a tooltip, a stored caption) can stall the
    // program or take its memory: the characters of the text (each input character once, as lines
    // and positions count them) and its elements (start tags, property elements included). The
    // first character or start tag beyond a limit is an error, at its line and position.
    enum
    {
        kMaxTextLength = 16 * 1024 * 1024,
        kMaxElements = 262144,
    };

    enum TokenType
    {
        tokenError = -1,       // message in GetValue
        tokenEof = 0,          // end of input
        tokenElementStart = 1, // "<name": GetTagName
        tokenElementEnd = 2,   // "</name>" (GetTagName), or the "/>" of an empty element
        tokenAttribute = 3,    // GetAttributeName, GetValue (the value as written)
        tokenWord = 4,         // a run of characters that are not white space, entities resolved
        tokenSpace = 5,        // a run of white space
        tokenData = 6,         // data of a comment, CDATA section or processing instruction
        tokenCommentStart = 7,
        tokenCommentEnd = 8,
        tokenCDataStart = 9,
        tokenCDataEnd = 10,
        tokenInstructionStart = 11,
        tokenInstructionEnd = 12,
    };

    CXTPMarkupParser();
    virtual ~CXTPMarkupParser();

    CXTPMarkupParser(const CXTPMarkupParser&) = delete;
    CXTPMarkupParser& operator=(const CXTPMarkupParser&) = delete;

    // 8-bit text from lpszStart up to (not including) lpszEnd, without its terminating zero. Text
    // that begins with the UTF-8 byte-order mark is read as UTF-8, the mark skipped.
    void SetBuffer(LPCSTR lpszStart, LPCSTR lpszEnd);
    // Wide text, one character a unit.
    void SetBuffer(LPCWSTR lpszStart, LPCWSTR lpszEnd);
    // The code page of 8-bit text: 0 (the ANSI code page, at construction), 65001 (UTF-8) or another
    // page, read through MultiByteToWideChar (lead bytes with their trail byte on a double-byte
    // system). Takes effect at the next character.
    void SetEncoding(UINT nCodePage);

    // The next token; after an error every further call answers the error again.
    int GetToken();

    // While set, a word token of text holds the words that follow it as well, the white space
    // between each two collapsed to one space, as the builder reads text; white space before the
    // first and after the last still arrives as a space token. Takes effect at the next token.
    void SetJoinWords(BOOL bJoin) { m_bJoinWords = bJoin; }

    // Whether the text still to read, past its white space, begins with anything but "<". Reads
    // nothing; FALSE at the end of input.
    BOOL StartsWithText() const;

    LPCWSTR GetValue() const { return m_pValue; }
    // The value's length in characters (a value holds no null character).
    int GetValueLength() const { return m_nValueLength; }
    LPCWSTR GetTagName() const { return m_szTagName; }
    LPCWSTR GetAttributeName() const { return m_szAttributeName; }

    // 0-based line and column of the input read so far. Each input character counts once; CR LF, a
    // lone CR and a lone LF each end a line.
    int GetLine() const { return m_nLine; }
    int GetPosition() const { return m_nPosition; }

protected:
    // The character an entity name other than the five built-in ones stands for, or 0 when unknown.
    // Here: numeric references, "#x" or "#0x" and hex digits, or "#" and decimal digits (leading
    // zeros included), up to U+10FFFF.
    virtual WCHAR ResolveEntity(LPCWSTR lpszName, int nLength);

private:
    enum ScanState
    {
        scanText,
        scanAttribute,
        scanComment,
        scanCData,
        scanInstruction,
        scanError,
    };
    enum
    {
        kValueSize = 1024, // the fixed value buffer: at most 1023 characters a token
        kNameSize = 128,   // tag and attribute names: at most 127 characters, the rest dropped
        kEntityNameSize = 31,
    };

    int Scan();
    int ScanText();
    // The rest of a word: up to white space, "<", "&" or the end (pushed back), or a full buffer;
    // with words joined, up to anything but a single blank between two words.
    void ReadWordRest();
    // Joined words' 7-bit bytes of 8-bit text and the single blanks between them, copied at once.
    int CopyJoinedWords(int nRoom);
    int ScanTag();
    int ScanAttribute();
    int ScanSection(LPCWSTR lpszClosing, int nClosing, int nClosingToken, BOOL bSkipWhiteSpace);
    int SetError(LPCWSTR lpszMessage);
    void ReadEntity();

    WCHAR GetChar()
    {
        // A 7-bit character of 8-bit text that ends no line, most of any text: counted in place.
        if (!m_chPushBack && m_pCurrent<m_pEnd&& * m_pCurrent> '\r' && *m_pCurrent < 0x80 &&
            m_nCharacters < kMaxTextLength)
        {
            ++m_nCharacters;
            ++m_nPosition;
            m_bAfterCarriageReturn = FALSE;
            return *m_pCurrent++;
        }
        return GetCharRead();
    }
    // GetChar for the rest: a character put back, wide text, line ends, other characters, the end.
    WCHAR GetCharRead();
    // Copies the 7-bit characters that come next and that IsPlain accepts, up to nRoom, into the
    // value, counting them as GetChar would: the bulk of words, blanks and attribute values is read
    // without a call per character. IsPlain accepts no character that ends a line or the input.
    template <class Plain>
    int CopyPlain(Plain IsPlain, int nRoom);
    // The same into pOut (names), leaving the value alone.
    template <class Plain>
    int CopyPlainTo(WCHAR* pOut, Plain IsPlain, int nRoom);
    void PushBack(WCHAR ch) { m_chPushBack = ch; }
    WCHAR ReadInputChar();
    WCHAR ReadUtf8Sequence(BYTE nLead);
    WCHAR ReadCodePageChar(BYTE nByte);
    void UpdateDecoder();

    void ResetValue();
    void AppendValue(WCHAR ch) { m_pValue[m_nValueLength++] = ch; }
    void AppendGrowing(WCHAR ch);
    void TerminateValue() { m_pValue[m_nValueLength] = 0; }

    ScanState m_nState = scanText;

    WCHAR m_szValue[kValueSize];
    WCHAR* m_pValue = m_szValue; // m_szValue, or m_pLongValue while a long attribute value is read
    int m_nValueLength = 0;
    int m_nValueCapacity = kValueSize;
    std::unique_ptr<WCHAR[]> m_pLongValue;
    int m_nLongValueCapacity = 0;
    // The tail of a section's data held back when the buffer filled, in case the closing sequence
    // begins there.
    WCHAR m_szCarry[2] = {};
    int m_nCarry = 0;

    WCHAR m_szTagName[kNameSize];
    int m_nTagNameLength = 0;
    WCHAR m_szAttributeName[kNameSize];
    int m_nAttributeNameLength = 0;

    WCHAR m_chPushBack = 0;
    BOOL m_bJoinWords = FALSE;
    BOOL m_bSpaceAhead = FALSE; // joined words stopped at white space already read: a space token is due
    BOOL m_bSection = FALSE;
    int m_nLine = 0;
    int m_nPosition = 0;
    BOOL m_bAfterCarriageReturn = FALSE;
    int m_nCharacters = 0; // read so far, against kMaxTextLength
    BOOL m_bTooLong = FALSE;
    int m_nElements = 0; // started so far, against kMaxElements

    BOOL m_bWideInput = FALSE;
    UINT m_nCodePage = 0;
    BOOL m_bUtf8 = TRUE;        // 8-bit text decodes as UTF-8
    BOOL m_bDoubleByte = FALSE; // other code pages: lead bytes pair with the next byte

    const BYTE* m_pCurrent = nullptr;
    const BYTE* m_pEnd = nullptr;
    const WCHAR* m_pWideCurrent = nullptr;
    const WCHAR* m_pWideEnd = nullptr;
};

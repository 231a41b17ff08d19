/*
 * Builds a tree of objects from the parser's tokens. Parse runs Build, which opens an object for a
 * start tag, sets attributes on the innermost open object, and at the end tag passes the finished
 * object to its parent as content or as a property's value. Words and spaces gather as pending
 * text until the next tag flushes them. A failure in the mark-up is thrown as a builder exception,
 * which Parse turns into the last error with its position after releasing all that was built. The
 * rest resolves extensions and resources and converts value text.
 */
#include "toolkit/markup/parser/XTPMarkupBuilder.h"

#include "toolkit/markup/XTPMarkupContext.h"
#include "toolkit/markup/core/XTPMarkupDependencyProperty.h"
#include "toolkit/markup/core/XTPMarkupType.h"
#include "toolkit/markup/drawing/XTPMarkupBrush.h"
#include "toolkit/markup/elements/XTPMarkupFrameworkContentElement.h"
#include "toolkit/markup/elements/XTPMarkupFrameworkElement.h"
#include "toolkit/markup/elements/XTPMarkupResourceDictionary.h"
#include "toolkit/markup/elements/XTPMarkupStyle.h"
#include "toolkit/markup/elements/XTPMarkupUIElement.h"
#include "toolkit/markup/parser/XTPMarkupObjectProperty.h"
#include "toolkit/markup/parser/XTPMarkupParser.h"
#include "toolkit/markup/values/XTPMarkupColor.h"
#include "toolkit/markup/core/XTPMarkupString.h"
#include "toolkit/markup/values/XTPMarkupSystemKeys.h"

#include <charconv>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <cwchar>

IMPLEMENT_DYNAMIC(CXTPMarkupBuilderException, CSimpleException)

CXTPMarkupBuilderException::CXTPMarkupBuilderException(LPCWSTR lpszMessage)
{
    // Made a valid empty string first, as a null or empty message returns before anything else is
    // written.
    m_szMessage[0] = 0;
    if (!lpszMessage || !lpszMessage[0])
        return;
    const int nLengthW = (int)std::wcslen(lpszMessage);
    // UTF-8 needs at most three bytes for one UTF-16 unit, so four per unit leaves room enough and
    // the conversion is not cut short.
    std::string strMessage((size_t)nLengthW * 4, '\0');
    const int nBytes = ::WideCharToMultiByte(CP_UTF8, 0, lpszMessage, nLengthW, strMessage.data(),
                                             (int)strMessage.size(), nullptr, nullptr);
    strMessage.resize(nBytes > 0 ? nBytes : 0);
    // At most 255 bytes, never half a character.
    size_t nLength = strMessage.size();
    if (nLength > sizeof(m_szMessage) - 1)
    {
        nLength = sizeof(m_szMessage) - 1;
        // Tests the first byte that would be cut off: if it continues a character, the cut moves
        // back to that character's lead byte, which is dropped too. A three-byte character at 254
        // to 256 thus leaves 254 bytes.
        while (nLength > 0 && ((BYTE)strMessage[nLength] & 0xC0) == 0x80)
            --nLength;
    }
    std::memcpy(m_szMessage, strMessage.data(), nLength);
    m_szMessage[nLength] = 0;
}

BOOL CXTPMarkupBuilderException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const
{
    if (pnHelpContext)
        *pnHelpContext = 0;
    return CopyMessage(m_szMessage, lpszError, nMaxError);
}

namespace
{

// The system colours mark-up can name, in the order a name that is only the beginning of one finds
// them ("SystemColors.ConBrush" is Control's brush).
const struct
{
    // A name that begins a longer one must stay ahead of it. Control stands before ControlDark;
    // the other way round, the full name Control would find ControlDark, because the search
    // compares only the given name's length.
    LPCWSTR lpszName;
    int nIndex;
} kSystemColors[] = {
    {L"ActiveBorder", COLOR_ACTIVEBORDER},
    {L"ActiveCaption", COLOR_ACTIVECAPTION},
    {L"ActiveCaptionText", COLOR_CAPTIONTEXT},
    {L"AppWorkspace", COLOR_APPWORKSPACE},
    {L"Control", COLOR_BTNFACE},
    {L"ControlDark", COLOR_BTNSHADOW},
    {L"ControlDarkDark", COLOR_3DDKSHADOW},
    {L"ControlLight", COLOR_3DLIGHT},
    {L"ControlLightLight", COLOR_BTNHIGHLIGHT},
    {L"ControlText", COLOR_BTNTEXT},
    {L"Desktop", COLOR_BACKGROUND},
    {L"GradientActiveCaption", COLOR_GRADIENTACTIVECAPTION},
    {L"GradientInactiveCaption", COLOR_GRADIENTINACTIVECAPTION},
    {L"GrayText", COLOR_GRAYTEXT},
    {L"Highlight", COLOR_HIGHLIGHT},
    {L"HighlightText", COLOR_HIGHLIGHTTEXT},
    {L"HotTrack", COLOR_HOTLIGHT},
    {L"InactiveBorder", COLOR_INACTIVEBORDER},
    {L"InactiveCaption", COLOR_INACTIVECAPTION},
    {L"InactiveCaptionText", COLOR_INACTIVECAPTIONTEXT},
    {L"Info", COLOR_INFOBK},
    {L"InfoText", COLOR_INFOTEXT},
    {L"Menu", COLOR_MENU},
    {L"MenuBar", COLOR_MENUBAR},
    {L"MenuHighlight", COLOR_MENUHILIGHT},
    {L"MenuText", COLOR_MENUTEXT},
    {L"ScrollBar", COLOR_SCROLLBAR},
    {L"Window", COLOR_WINDOW},
    {L"WindowFrame", COLOR_WINDOWFRAME},
    {L"WindowText", COLOR_WINDOWTEXT},
};

// Sizes each row of the CSystemValues table, so a colour index used there must stay below it.
const int kSystemColorCount = 31; // indexes 0 to 30

BOOL StartsWith(const std::wstring& str, LPCWSTR lpszPrefix)
{
    // A string shorter than the prefix compares as different, so no length check is needed here.
    return str.compare(0, std::wcslen(lpszPrefix), lpszPrefix) == 0;
}

BOOL EndsWith(const std::wstring& str, LPCWSTR lpszSuffix)
{
    const size_t nLength = std::wcslen(lpszSuffix);
    // The length is tested first because the unsigned subtraction would wrap for a string shorter
    // than the suffix.
    return str.size() >= nLength && str.compare(str.size() - nLength, nLength, lpszSuffix) == 0;
}

inline BOOL IsSpace(WCHAR ch)
{
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\f';
}

} // namespace

// The objects that stand for system colours, made on first use and handed out with a reference.
class CXTPMarkupBuilder::CSystemValues
{
public:
    // The values index the first dimension of the table, so rowCount has to stay last.
    enum Row
    {
        rowBrush,
        rowColor,
        rowBrushKey,
        rowColorKey,
        rowCount
    };

    ~CSystemValues()
    {
        for (auto& row : m_arrValues)
        {
            for (CXTPMarkupObject* pValue : row)
            {
                if (pValue)
                    pValue->Release();
            }
        }
    }

    // The table keeps one reference for itself, given back in the destructor, and the caller gets
    // another to release. The colour is read from Windows when the object is first made, so a
    // brush or colour already in the table keeps its value if the system colours change later.
    CXTPMarkupObject* Get(Row nRow, int nIndex)
    {
        // A reference to the slot itself, so that the assignments below fill the table.
        CXTPMarkupObject*& pValue = m_arrValues[nRow][nIndex];
        if (!pValue)
        {
            const COLORREF clr = ::GetSysColor(nIndex);
            switch (nRow)
            {
            case rowBrush:
                pValue = new CXTPMarkupSolidColorBrush(clr);
                break;
            case rowColor:
                pValue = new CXTPMarkupColor(clr);
                break;
            case rowBrushKey:
                pValue = new CXTPMarkupBrushKey(nIndex);
                break;
            default:
                pValue = new CXTPMarkupColorKey(nIndex);
                break;
            }
        }
        pValue->AddRef();
        return pValue;
    }

private:
    CXTPMarkupObject* m_arrValues[rowCount][kSystemColorCount] = {};
};

CXTPMarkupBuilder::CXTPMarkupBuilder(CXTPMarkupContext* pContext) : m_pMarkupContext(pContext) {}

CXTPMarkupBuilder::~CXTPMarkupBuilder()
{
    ReleaseAll();
}

CXTPMarkupBuilder::CSystemValues* CXTPMarkupBuilder::GetSystemValues()
{
    // ReleaseAll leaves this table alone, so its objects serve later calls of Parse as well.
    if (!m_pSystemValues)
        m_pSystemValues = std::make_unique<CSystemValues>();
    return m_pSystemValues.get();
}

// Brings the builder back to its starting state and can be called at any time, also twice in a
// row: Parse uses it before a build and after a failed one, the destructor at the end.
void CXTPMarkupBuilder::ReleaseAll()
{
    // Open elements are not yet part of their parents: each is released on its own.
    while (!m_arrOpen.empty())
    {
        m_arrOpen.back().pObject->Release();
        m_arrOpen.pop_back();
    }
    m_strOpenTags.clear();
    if (m_pRoot)
    {
        m_pRoot->Release();
        m_pRoot = nullptr;
    }
    m_strPendingText.clear();
    m_bPendingSpace = FALSE;
    m_nExtensionDepth = 0;
}

// Returns the root with a reference that now belongs to the caller, or null with the reason in
// m_strLastError. A null parser gives null with an empty error.
CXTPMarkupUIElement* CXTPMarkupBuilder::Parse(CXTPMarkupParser* pParser)
{
    ReleaseAll();
    m_strLastError.clear();
    if (!pParser)
        return nullptr;
    if (pParser->StartsWithText())
    {
        m_strLastError = "Data at the root level is invalid";
        return nullptr;
    }
    try
    {
        Build(pParser);
    }
    catch (CXTPMarkupBuilderException* e)
    {
        char szError[400];
        // The parser's line and position count from 0, the message's from 1. The exception's text
        // has at most 255 bytes, so the place still fits behind it.
        std::snprintf(szError, sizeof(szError), "%s. Line %i, position %i", e->GetMessage(), pParser->GetLine() + 1,
                      pParser->GetPosition() + 1);
        // The exception was thrown as a pointer and must be deleted here, after its message has
        // been copied out.
        e->Delete();
        m_strLastError = szError;
        ReleaseAll();
        return nullptr;
    }

    // A known tag can still make an object that is no UI element; such a root is refused only now,
    // when the whole text has been read.
    CXTPMarkupUIElement* pRoot = MarkupDynamicCast<CXTPMarkupUIElement>(m_pRoot);
    if (!pRoot)
    {
        m_strLastError = "Root element have to be 'CXTPMarkupUIElement' type";
        ReleaseAll();
        return nullptr;
    }
    // Cleared without a release: the reference moves to the caller, and a later ReleaseAll must
    // not take it away.
    m_pRoot = nullptr;
    // Most documents name no style, hold no resources and make little with a built-in style: the
    // walk passes over every subtree that EndElement found nothing to style in (the whole tree, as
    // a rule), where each element's ApplyStyle would do nothing.
    pRoot->ApplyStylesOfBuiltTree();
    return pRoot;
}

// Returns only at the end of the text, with a root made and no element open; other ends are
// exceptions. ThrowBuilderException does not come back, so the cases that call it need no break
// after it.
void CXTPMarkupBuilder::Build(CXTPMarkupParser* pParser)
{
    std::wstring strInstruction;
    for (;;)
    {
        // Inside the root, words come joined as the text collapses them; outside it a word is an
        // error at its own position.
        pParser->SetJoinWords(!m_arrOpen.empty());
        switch (pParser->GetToken())
        {
        case CXTPMarkupParser::tokenError:
            ThrowBuilderException(L"%ls", {pParser->GetValue()});

        case CXTPMarkupParser::tokenElementStart:
            StartElement(pParser->GetTagName());
            break;

        case CXTPMarkupParser::tokenElementEnd:
            EndElement(pParser->GetTagName());
            break;

        case CXTPMarkupParser::tokenAttribute:
            SetAttribute(pParser->GetAttributeName(), pParser->GetValue());
            break;

        case CXTPMarkupParser::tokenWord:
            if (m_arrOpen.empty())
                ThrowBuilderException(L"Data at the root level is invalid");
            // A run of white space becomes one space, and only between things: before an element's
            // first word it is dropped unless content is already there. So the space after a
            // closed inner element is kept, while the one right after the start tag is not.
            if (m_bPendingSpace && (!m_strPendingText.empty() || m_arrOpen.back().pObject->HasContentObject()))
                m_strPendingText += L' ';
            m_bPendingSpace = FALSE;
            m_strPendingText.append(pParser->GetValue(), pParser->GetValueLength());
            break;

        case CXTPMarkupParser::tokenSpace:
            m_bPendingSpace = TRUE;
            break;

        case CXTPMarkupParser::tokenInstructionStart:
            strInstruction.clear();
            break;

        case CXTPMarkupParser::tokenData:
            // Only an instruction's data is read; a comment's or a section's can be as long as it
            // likes without being kept.
            if (strInstruction.size() < 1024)
                strInstruction += pParser->GetValue();
            break;

        case CXTPMarkupParser::tokenInstructionEnd:
        {
            // The parser drops white space in instructions: encoding="utf-8" reads as one word.
            const size_t nAt = strInstruction.find(L"encoding");
            // The word encoding has 8 letters, and the equals sign and the quote bring the value
            // to nAt + 10. Its 5 characters end at nAt + 15, so the length is checked before they
            // are compared.
            if (nAt != std::wstring::npos && nAt + 15 <= strInstruction.size() &&
                strInstruction.compare(nAt + 10, 5, L"utf-8") == 0)
                pParser->SetEncoding(CP_UTF8);
            break;
        }

        case CXTPMarkupParser::tokenEof:
            if (!m_arrOpen.empty())
            {
                ThrowBuilderException(
                    L"Unexpected end of file has occurred. The following elements are not closed: '%ls'",
                    {InnermostTag()});
            }
            if (!m_pRoot)
                ThrowBuilderException(L"Root element is missing");
            return;

        default: // comments and CDATA sections
            break;
        }
    }
}

// Text gathered so far is flushed before the new object is opened, since it belongs to the parent
// and comes before the child. The depth is checked before anything is created, so a refusal leaves
// no object behind.
void CXTPMarkupBuilder::StartElement(LPCWSTR lpszTag)
{
    if (m_arrOpen.empty() && m_pRoot)
        ThrowBuilderException(L"There are multiple root elements");
    if (!m_arrOpen.empty())
        FlushText(TRUE);
    if ((int)m_arrOpen.size() >= kMaxDepth)
        ThrowBuilderException(L"The element '%ls' is nested too deeply. At most 256 elements can be open", {lpszTag});

    // Counted before the object is made, so that an element which itself needs styling also
    // changes the count EndElement compares.
    const UINT nStyledObjects = CXTPMarkupType::GetStyledObjectCount();
    CXTPMarkupObject* pObject = nullptr;
    if (LPCWSTR lpszPoint = std::wcschr(lpszTag, L'.'))
    {
        // A property element: "Owner.Property".
        const std::wstring strOwner(lpszTag, lpszPoint - lpszTag);
        CXTPMarkupType* pOwnerType = CXTPMarkupType::LookupTag(strOwner.c_str());
        CXTPMarkupDependencyProperty* pProperty =
            pOwnerType ? CXTPMarkupDependencyProperty::FindProperty(pOwnerType, lpszPoint + 1) : nullptr;
        // A property element needs an open element to receive its value, so it cannot be the root.
        if (!pProperty || m_arrOpen.empty())
            ThrowBuilderException(L"The tag '%ls' does not exist in XML namespace", {lpszTag});
        pObject = new CXTPMarkupObjectProperty(pProperty);
    }
    else
    {
        pObject = CreateObjectByTag(lpszTag);
        if (!pObject)
            ThrowBuilderException(L"The tag '%ls' does not exist in XML namespace", {lpszTag});
    }
    // Once in the list, the object is released by ReleaseAll if anything later throws. The tag's
    // place is the length of the string before the tag is added: with Page and Grid open, each
    // ended by a null, the places are 0 and 5.
    m_arrOpen.push_back({pObject, m_strOpenTags.size(), nStyledObjects});
    m_strOpenTags.append(lpszTag).push_back(L'\0');
}

void CXTPMarkupBuilder::EndElement(LPCWSTR lpszTag)
{
    if (m_arrOpen.empty())
        ThrowBuilderException(L"Unexpected end tag");
    if (std::wcscmp(InnermostTag(), lpszTag) != 0)
        ThrowBuilderException(L"The '%ls' start tag does not match the end tag of '%ls'", {InnermostTag(), lpszTag});
    // Runs while the element is still the innermost one, because FlushText gives the text to the
    // back of the list. With no start tag following, a trailing space is dropped.
    FlushText(FALSE);
    // Off the list: from here the element is this function's until its parent takes it.
    CXTPMarkupObject* pObject = m_arrOpen.back().pObject;
    // Its whole subtree was made between its tags: when nothing made there counted for styling, the
    // style walk after the build passes over it.
    if (m_arrOpen.back().nStyledObjects == CXTPMarkupType::GetStyledObjectCount())
    {
        if (CXTPMarkupInputElement* pElement = MarkupDynamicCast<CXTPMarkupInputElement>(pObject))
            pElement->SetNothingToStyle();
    }
    // Cuts this element's tag off the string; it has to come before pop_back, which discards the
    // stored place.
    m_strOpenTags.resize(m_arrOpen.back().nTag);
    m_arrOpen.pop_back();

    if (CXTPMarkupObjectProperty* pHolder = MarkupDynamicCast<CXTPMarkupObjectProperty>(pObject))
    {
        CXTPMarkupDependencyProperty* pProperty = pHolder->GetProperty();
        // The value is taken out before its holder is released, so it outlives the holder and can
        // go to the property.
        CXTPMarkupObject* pValue = pHolder->DetachValue();
        pHolder->Release();
        if (!pValue)
            ThrowBuilderException(L"'%ls' property does not have a value", {pProperty->GetName()});
        // The list cannot be empty here, since StartElement refuses a property element without a
        // parent. The builder goes along so that the element can use it to convert the value.
        m_arrOpen.back().pObject->SetPropertyObject(this, pProperty, pValue);
        return;
    }
    if (m_arrOpen.empty())
        m_pRoot = pObject;
    else
        m_arrOpen.back().pObject->SetContentObject(this, pObject);
}

// Needs an open element. StartElement passes TRUE and EndElement FALSE, which settles the trailing
// space: the one in "Hello " stays before an inner start tag and goes before the end tag.
void CXTPMarkupBuilder::FlushText(BOOL bBeforeStartTag)
{
    CXTPMarkupObject* pElement = m_arrOpen.back().pObject;
    if (!m_strPendingText.empty())
    {
        if (m_bPendingSpace && bBeforeStartTag)
            m_strPendingText += L' ';
        CXTPMarkupString* pText = CXTPMarkupString::CreateValue(m_strPendingText.c_str(), (int)m_strPendingText.size());
        // Cleared only after the string value has been made from it, and before the element takes
        // that value, so the same text is not handed over twice.
        m_strPendingText.clear();
        m_bPendingSpace = FALSE;
        pElement->SetContentObject(this, pText);
        return;
    }
    // White space between two elements of a text is one space; at the end of the content it is
    // dropped, as at its start.
    const BOOL bSpace = m_bPendingSpace && bBeforeStartTag;
    m_bPendingSpace = FALSE;
    // A lone space is passed on only after earlier content and only to elements that take text;
    // for others it is mere layout between tags.
    if (bSpace && pElement->HasContentObject() && pElement->AcceptsTextContent())
        pElement->SetContentObject(this, CXTPMarkupString::CreateValue(L" "));
}

void CXTPMarkupBuilder::SetAttribute(LPCWSTR lpszName, LPCWSTR lpszValue)
{
    if (m_arrOpen.empty())
        ThrowBuilderException(L"Unexpected error");
    // Compares five characters only, so declarations with a prefix, such as xmlns:x, are passed
    // over as well.
    if (std::wcsncmp(lpszName, L"xmlns", 5) == 0)
        return;
    CXTPMarkupObject* pElement = m_arrOpen.back().pObject;
    CXTPMarkupDependencyProperty* pProperty = ResolvePropertyName(pElement->GetType(), lpszName);
    if (!pProperty)
        ThrowBuilderException(L"The property '%ls' does not exist in XML namespace", {lpszName});

    CXTPMarkupObject* pValue = nullptr;
    // An opening brace starts an extension, and an empty pair of braces escapes it: "{}{0}" gives
    // the plain text "{0}". The escape is cut off by starting two characters further on.
    if (lpszValue[0] == '{' && lpszValue[1] != '}')
        pValue = ResolveExtension(lpszValue + 1);
    else
        pValue = CXTPMarkupString::CreateValue(lpszValue[0] == '{' ? lpszValue + 2 : lpszValue);
    pElement->SetPropertyObject(this, pProperty, pValue);
}

// A name with a point is looked up on the type before the point, whatever the element is:
// Grid.Column on a child finds the grid's attached property. A plain name is looked up on the
// element's own type. Null means not found, and the caller reports it.
CXTPMarkupDependencyProperty* CXTPMarkupBuilder::ResolvePropertyName(CXTPMarkupType* pType, LPCWSTR lpszName)
{
    if (!lpszName)
        return nullptr;
    if (LPCWSTR lpszPoint = std::wcschr(lpszName, L'.'))
    {
        const std::wstring strOwner(lpszName, lpszPoint - lpszName);
        CXTPMarkupType* pOwnerType = CXTPMarkupType::LookupTag(strOwner.c_str());
        return pOwnerType ? CXTPMarkupDependencyProperty::FindProperty(pOwnerType, lpszPoint + 1) : nullptr;
    }
    return pType ? CXTPMarkupDependencyProperty::FindProperty(pType, lpszName) : nullptr;
}

CXTPMarkupObject* CXTPMarkupBuilder::CreateObjectByTag(LPCWSTR lpszTag)
{
    CXTPMarkupType* pType = CXTPMarkupType::LookupTag(lpszTag);
    if (!pType)
        return nullptr;
    // With a context the context makes the object, so it has a say in what is created; without one
    // the type does it directly.
    return m_pMarkupContext ? m_pMarkupContext->CreateObject(pType) : pType->CreateObject();
}

// Takes the text after the opening brace, closing brace included, and returns an object with a
// reference for the caller. In "{StaticResource {x:Static SystemColors.ControlBrushKey}}" the
// outer call strips the last brace, ResolveResource finds a key that begins with a brace and calls
// back here, and the inner call strips the other one and gives the key of the Control brush.
CXTPMarkupObject* CXTPMarkupBuilder::ResolveExtension(LPCWSTR lpszText)
{
    // Checked before the text is copied: a hostile value of nested keys costs neither the stack nor
    // a copy of its rest per level.
    if (m_nExtensionDepth >= kMaxExtensionDepth)
        ThrowBuilderException(L"Markup extensions are nested too deeply. At most 32 can be nested");
    // Counts the level down in its destructor, so the depth is right again after a return and
    // after an exception alike.
    struct CDepth
    {
        int& nDepth;
        explicit CDepth(int& n) : nDepth(n) { ++nDepth; }
        ~CDepth() { --nDepth; }
    } depth(m_nExtensionDepth);
    std::wstring strText(lpszText);
    if (strText.empty() || strText.back() != '}')
        ThrowBuilderException(L"Markup extension expressions must end with '}'");
    strText.pop_back();

    if (StartsWith(strText, L"x:Static "))
        return ResolveStaticMember(strText.substr(9));
    if (StartsWith(strText, L"StaticResource "))
        return ResolveResource(strText.c_str() + 15);
    // Looked up the same way as a static resource: once, at this point of the build, with no link
    // to later changes.
    if (StartsWith(strText, L"DynamicResource "))
        return ResolveResource(strText.c_str() + 16);
    if (StartsWith(strText, L"x:Type "))
    {
        CXTPMarkupType* pType = CXTPMarkupType::LookupTag(strText.c_str() + 7);
        if (!pType)
            ThrowBuilderException(L"Cannot find type '%ls'", {strText.c_str() + 7});
        // The type object is shared, so the caller gets a reference of its own, as with the other
        // results.
        pType->AddRef();
        return pType;
    }
    ThrowBuilderException(L"The tag '%ls' does not exist in XML namespace", {strText.c_str()});
}

CXTPMarkupObject* CXTPMarkupBuilder::ResolveStaticMember(const std::wstring& strName)
{
    // No suffix here is the end of another, as ColorKey does not end in Color, so a name matches
    // one row at most and their order does not matter.
    static const struct
    {
        LPCWSTR lpszSuffix;
        CSystemValues::Row nRow;
    } kSuffixes[] = {
        {L"Color", CSystemValues::rowColor},
        {L"Brush", CSystemValues::rowBrush},
        {L"ColorKey", CSystemValues::rowColorKey},
        {L"BrushKey", CSystemValues::rowBrushKey},
    };
    const LPCWSTR lpszClass = L"SystemColors.";
    const size_t nClass = std::wcslen(lpszClass);
    // The class name with its point takes 13 characters, so at least 7 are left for the colour and
    // its suffix; this also keeps the length computed below from going under 0.
    if (strName.size() >= 20 && StartsWith(strName, lpszClass))
    {
        for (const auto& suffix : kSuffixes)
        {
            if (!EndsWith(strName, suffix.lpszSuffix))
                continue;
            const std::wstring strColor =
                strName.substr(nClass, strName.size() - nClass - std::wcslen(suffix.lpszSuffix));
            // Compared over the given name's length: the first colour it begins wins.
            for (const auto& color : kSystemColors)
            {
                if (std::wcsncmp(color.lpszName, strColor.c_str(), strColor.size()) == 0)
                    return GetSystemValues()->Get(suffix.nRow, color.nIndex);
            }
        }
    }
    ThrowBuilderException(L"Cannot find the static member  '%ls'", {strName.c_str()});
}

// Returns a resource with a reference for the caller, or throws. The key is either plain text or
// an extension of its own, which is how a system key gets here.
CXTPMarkupObject* CXTPMarkupBuilder::ResolveResource(LPCWSTR lpszKey)
{
    while (*lpszKey == ' ' || *lpszKey == '\n' || *lpszKey == '\r')
        ++lpszKey;
    CXTPMarkupObject* pKey = nullptr;
    if (lpszKey[0] == '{' && lpszKey[1] != '}')
        pKey = ResolveExtension(lpszKey + 1);
    else
        pKey = CXTPMarkupString::CreateValue(lpszKey[0] == '{' ? lpszKey + 2 : lpszKey);

    // The open elements from the innermost out: the resources of elements and styles, and the
    // dictionary an open Resources property element is filling.
    CXTPMarkupObject* pResult = nullptr;
    // Stops at the first hit, so a resource of an inner element hides one with the same key
    // further out.
    for (auto it = m_arrOpen.rbegin(); it != m_arrOpen.rend() && !pResult; ++it)
    {
        CXTPMarkupObject* pOpen = it->pObject;
        if (CXTPMarkupObjectProperty* pHolder = MarkupDynamicCast<CXTPMarkupObjectProperty>(pOpen))
        {
            // An open Resources element has not yet given its dictionary to its owner, so entries
            // already collected there are found only through the holder.
            if (auto* pDictionary = MarkupDynamicCast<CXTPMarkupResourceDictionary>(pHolder->GetCollectedValue()))
                pResult = pDictionary->Lookup(pKey);
        }
        else if (MarkupDynamicCast<CXTPMarkupFrameworkElement>(pOpen) ||
                 MarkupDynamicCast<CXTPMarkupFrameworkContentElement>(pOpen) ||
                 MarkupDynamicCast<CXTPMarkupStyle>(pOpen))
            pResult = CXTPMarkupResourceDictionary::FindOwnResource(pOpen, pKey);
    }
    // What the lookup found still belongs to its dictionary and needs a reference added, whereas
    // the system values below come from Get with one already. Either way the caller owns exactly
    // one.
    if (pResult)
        pResult->AddRef();
    // Else the system's colours and brushes.
    else if (CXTPMarkupColorKey* pColorKey = MarkupDynamicCast<CXTPMarkupColorKey>(pKey))
        pResult = GetSystemValues()->Get(CSystemValues::rowColor, pColorKey->GetIndex());
    else if (CXTPMarkupBrushKey* pBrushKey = MarkupDynamicCast<CXTPMarkupBrushKey>(pKey))
        pResult = GetSystemValues()->Get(CSystemValues::rowBrush, pBrushKey->GetIndex());
    // Released before the possible throw, so the key is not lost on failure; the message uses the
    // raw text instead.
    pKey->Release();
    if (!pResult)
        ThrowBuilderException(L"Cannot find resource named '%ls'. Resource names are case sensitive", {lpszKey});
    return pResult;
}

// Puts the arguments in place of the %ls marks in order, a null one as nothing. Only the format is
// scanned, so a percent sign in a tag or value from the text is copied as it is. The exception is
// thrown as a pointer, and whoever catches it must delete it or pass it on.
void CXTPMarkupBuilder::ThrowBuilderException(LPCWSTR lpszFormat, std::initializer_list<LPCWSTR> args)
{
    std::wstring strMessage;
    auto itArg = args.begin();
    for (LPCWSTR p = lpszFormat; *p; ++p)
    {
        if (p[0] == '%' && p[1] == 'l' && p[2] == 's' && itArg != args.end())
        {
            strMessage += *itArg ? *itArg : L"";
            ++itArg;
            p += 2;
        }
        else
            strMessage += *p;
    }
    throw new CXTPMarkupBuilderException(strMessage.c_str());
}

// Tries the property's own converter first, then the property type's ConvertFrom. A converter that
// returns null leaves the value to the second way; one that throws a builder exception closes it.
// The given value is not released here, whatever the outcome.
CXTPMarkupObject* CXTPMarkupBuilder::ConvertValue(CXTPMarkupDependencyProperty* pProperty, CXTPMarkupObject* pValue)
{
    CXTPMarkupPropertyMetadata* pMetadata = pProperty->GetMetadata();
    BOOL bRefused = FALSE;
    if (pMetadata && pMetadata->m_pConverter)
    {
        try
        {
            if (CXTPMarkupObject* pResult = pMetadata->m_pConverter(m_pMarkupContext, pValue))
                return pResult;
        }
        catch (CXTPMarkupBuilderException* e)
        {
            // The converter knows the text and refuses it: the type's own reading must not take it.
            e->Delete();
            bRefused = TRUE;
        }
    }
    // The object is created only so that ConvertFrom can be called on it, and is released right
    // after.
    if (CXTPMarkupObject* pDefault = bRefused ? nullptr : pProperty->GetPropertyType()->CreateObject())
    {
        CXTPMarkupObject* pResult = pDefault->ConvertFrom(pValue);
        pDefault->Release();
        if (pResult)
            return pResult;
    }
    ThrowBuilderException(L"Cannot convert string in attribute '%ls' to object of type '%ls'",
                          {pProperty->GetName(), pProperty->GetPropertyType()->GetClassName()});
}

// The way for a converter to say no for good instead of returning null. ConvertValue drops this
// text and reports the property and its type instead.
void CXTPMarkupBuilder::RefuseConversion()
{
    throw new CXTPMarkupBuilderException(L"Cannot convert");
}

// On success lpszValue stands behind the last digit, and it is for the caller to judge what
// follows. Without a digit nothing moves; on overflow the pointer has passed the number, but the
// result is FALSE and nValue stays as it was. pbOverflow tells these two failures apart.
BOOL CXTPMarkupBuilder::ReadInteger(LPCWSTR& lpszValue, int nBase, int& nValue, BOOL* pbOverflow)
{
    auto digit = [](WCHAR ch) -> int
    {
        if (ch >= '0' && ch <= '9')
            return ch - '0';
        if (ch >= 'a' && ch <= 'z')
            return ch - 'a' + 10;
        if (ch >= 'A' && ch <= 'Z')
            return ch - 'A' + 10;
        // Larger than the bases the digits and letters can serve, so such a character ends the
        // number.
        return 99;
    };
    if (pbOverflow)
        *pbOverflow = FALSE;
    LPCWSTR p = lpszValue;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r'))
        ++p;
    const BOOL bNegative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    // The prefix counts only with a hexadecimal digit behind it; otherwise, in base 0, "0x" is
    // read as the number 0 and reading stops at the x.
    const BOOL bHexPrefix = p[0] == '0' && (p[1] == 'x' || p[1] == 'X') && digit(p[2]) < 16;
    // Base 0 lets the text choose: "0x1F" gives 31, "017" gives 15 and "17" gives 17.
    if (nBase == 0)
        nBase = bHexPrefix ? 16 : p[0] == '0' ? 8 : 10;
    if (nBase == 16 && bHexPrefix)
        p += 2;
    if (digit(*p) >= nBase)
        return FALSE;

    // The magnitude is kept only up to just past the 32-bit range, so the sum never overflows.
    const long long nLimit = bNegative ? -(long long)INT_MIN : INT_MAX;
    long long nMagnitude = 0;
    BOOL bOverflow = FALSE;
    for (; digit(*p) < nBase; ++p)
    {
        nMagnitude = nMagnitude * nBase + digit(*p);
        // Once over the limit, the value is set just past it and goes over again with each further
        // digit, so the loop runs to the number's end without growing. The limit is 2147483647, or
        // 2147483648 after a minus sign.
        if (nMagnitude > nLimit)
        {
            bOverflow = TRUE;
            nMagnitude = nLimit + 1;
        }
    }
    lpszValue = p;
    if (bOverflow)
    {
        if (pbOverflow)
            *pbOverflow = TRUE;
        return FALSE;
    }
    // Negated in 64 bits and narrowed after that, so the lowest 32-bit value comes out right.
    nValue = (int)(bNegative ? -nMagnitude : nMagnitude);
    return TRUE;
}

// Reads one number of a list and moves lpszValue to the next; both outputs change only on success.
// With a comma as separator, "10, 20" gives 10 and leaves "20". A space alone also parts two
// numbers. Exponents are refused, since the letter is neither digit, space nor separator.
BOOL CXTPMarkupBuilder::ReadNumber(LPCWSTR& lpszValue, double& dValue, WCHAR chSeparator, BOOL bMustEnd)
{
    LPCWSTR p = lpszValue;
    while (*p == ' ')
        ++p;
    const BOOL bNegative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;

    // The digits and the point, as from_chars reads them (a "0" added on each side of the point, so
    // neither side is empty).
    std::string strNumber = "0";
    long long nInteger = 0;
    BOOL bPoint = FALSE, bDigits = FALSE;
    for (;; ++p)
    {
        if (*p >= '0' && *p <= '9')
        {
            bDigits = TRUE;
            strNumber += (char)*p;
            // Stopping here keeps the sum small however many digits follow. It lets 2147483648
            // through, as the sign is weighed only afterwards.
            if (!bPoint && (nInteger = nInteger * 10 + (*p - '0')) > (long long)INT_MAX + 1)
                return FALSE; // the whole part does not fit 32 bits
        }
        else if (*p == '.' && !bPoint)
        {
            bPoint = TRUE;
            strNumber += '.';
        }
        else
            break;
    }
    // A second point, or any character but a space or the separator, ends the number wrongly.
    if (!bDigits || (*p && *p != ' ' && (!chSeparator || *p != chSeparator)))
        return FALSE;
    // The whole part may reach 2147483648 only with a minus sign, the same range as a 32-bit
    // integer.
    if (nInteger > (long long)INT_MAX + (bNegative ? 1 : 0))
        return FALSE;

    while (*p == ' ')
        ++p;
    // At most one separator is taken, so in "1,,2" the next call starts at the second comma and
    // fails for want of a digit.
    if (chSeparator && *p == chSeparator)
    {
        ++p;
        while (*p == ' ')
            ++p;
    }
    if (bMustEnd && *p)
        return FALSE;

    // With the leading zero from above, ".5" becomes "0.50" and "5." becomes "05.0".
    if (bPoint)
        strNumber += '0';
    double dNumber = 0;
    // Does not depend on the locale, so the point is the decimal sign whatever the user's regional
    // settings are.
    std::from_chars(strNumber.data(), strNumber.data() + strNumber.size(), dNumber);
    lpszValue = p;
    dValue = bNegative ? -dNumber : dNumber;
    return TRUE;
}

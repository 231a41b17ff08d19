// The rich-edit library "RICHED20.dll": windowless text services for a host (TextServ.h).
//
// What the text object does: TxSetText (plain text); TxSendMessage with EM_STREAMIN (SF_TEXT, the
// build's 8-bit text, and SF_RTF, the subset RichTextReader.cpp lists; either replaces the whole
// text, up to the host's maximum length, and answers the characters read; rich text that is not
// rich text changes nothing and answers 0) and EM_SETEVENTMASK; TxDraw of the content into a
// rectangle of a DC, clipped to it (and to the update rectangle), over the host's window colour
// when its back style is opaque, with EN_REQUESTRESIZE to the host under ENM_REQUESTRESIZE (the
// rectangle's width, or the widest line's when a word is wider, and the height laid out at that
// width); OnTxPropertyBitsChange, which reads the host's
// character format, property bits (rich text, multi-line, word wrap), back style and maximum length
// again. The paragraph format is not asked: paragraphs are left aligned. Every other method answers
// E_NOTIMPL, every other message S_FALSE.
//
// The host's character format, where its mask leaves a part out: no effects, "MS Shell Dlg",
// 8 points, the host's window text colour (also for CFE_AUTOCOLOR), character set 0.
#include "platform/controls/ControlsInternal.h"
#include "platform/controls/richedit/RichTextLayout.h"
#include "platform/controls/richedit/TextServ.h"
#include "platform/kernel/UserModules.h"

#include <algorithm>
#include <atomic>
#include <optional>

namespace plat::richedit
{
namespace
{

constexpr DWORD kDefaultMaxLength = 32767;

class TextServices final : public ITextServices
{
public:
    explicit TextServices(ITextHost* host) : m_host(host) { ReadHost(); }

    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override
    {
        if (!ppv)
            return E_POINTER;
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_ITextServices))
        {
            *ppv = static_cast<ITextServices*>(this);
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++m_refs; }
    STDMETHODIMP_(ULONG) Release() override
    {
        ULONG n = --m_refs;
        if (n == 0)
            delete this;
        return n;
    }

    STDMETHODIMP TxSendMessage(UINT msg, WPARAM wparam, LPARAM lparam, LRESULT* plresult) override
    {
        LRESULT result = 0;
        HRESULT hr = S_OK;
        switch (msg)
        {
        case EM_STREAMIN:
            result = StreamIn(wparam, reinterpret_cast<EDITSTREAM*>(lparam));
            break;
        case EM_SETEVENTMASK:
            result = LRESULT(m_eventMask);
            m_eventMask = DWORD(lparam);
            break;
        default:
            hr = S_FALSE;
            break;
        }
        if (plresult)
            *plresult = result;
        return hr;
    }

    STDMETHODIMP TxDraw(DWORD dwDrawAspect, LONG, void*, DVTARGETDEVICE*, HDC hdcDraw, HDC, LPCRECTL lprcBounds,
                        LPCRECTL, LPRECT lprcUpdate, BOOL(CALLBACK*)(DWORD), DWORD, LONG) override
    {
        if (dwDrawAspect != DVASPECT_CONTENT || !hdcDraw || !lprcBounds)
            return E_INVALIDARG;
        const RECT bounds = {lprcBounds->left, lprcBounds->top, lprcBounds->right, lprcBounds->bottom};
        const int width = bounds.right - bounds.left;
        int dpi = GetDeviceCaps(hdcDraw, LOGPIXELSY);
        if (!m_prepared || dpi != m_preparedDpi)
        {
            m_layout.Prepare(hdcDraw, m_story, m_base, m_rich);
            m_prepared = true;
            m_preparedDpi = dpi;
        }
        std::vector<LayoutLine> lines = m_layout.Lines(width, m_wordWrap, m_multiLine);
        const int height = StoryLayout::Height(lines);

        int saved = SaveDC(hdcDraw);
        IntersectClipRect(hdcDraw, bounds.left, bounds.top, bounds.right, bounds.bottom);
        if (lprcUpdate)
            IntersectClipRect(hdcDraw, lprcUpdate->left, lprcUpdate->top, lprcUpdate->right, lprcUpdate->bottom);
        RECT clip;
        if (GetClipBox(hdcDraw, &clip) != NULLREGION)
        {
            if (m_opaque)
            {
                HBRUSH brush = CreateSolidBrush(m_host->TxGetSysColor(COLOR_WINDOW));
                FillRect(hdcDraw, &bounds, brush);
                DeleteObject(brush);
            }
            m_layout.Draw(hdcDraw, lines, bounds.left, bounds.top, clip);
        }
        RestoreDC(hdcDraw, saved);

        // Told last: the host may change the text, or release us, when it hears it.
        if (m_eventMask & ENM_REQUESTRESIZE)
        {
            REQRESIZE request = {};
            request.nmhdr.code = EN_REQUESTRESIZE;
            // A word wider than the line stays whole (DrawText's rule), so the text may need more
            // than the width it was given; a host that sized itself to less would cut it off.
            int needed = std::max(width, StoryLayout::Widest(lines));
            request.rc = {bounds.left, bounds.top, bounds.left + needed, bounds.top + height};
            m_host->TxNotify(EN_REQUESTRESIZE, &request);
        }
        return S_OK;
    }

    STDMETHODIMP TxGetHScroll(LONG*, LONG*, LONG*, LONG*, BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP TxGetVScroll(LONG*, LONG*, LONG*, LONG*, BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP OnTxSetCursor(DWORD, LONG, void*, DVTARGETDEVICE*, HDC, HDC, LPCRECT, INT, INT) override
    {
        return E_NOTIMPL;
    }
    STDMETHODIMP TxQueryHitPoint(DWORD, LONG, void*, DVTARGETDEVICE*, HDC, HDC, LPCRECT, INT, INT, DWORD*) override
    {
        return E_NOTIMPL;
    }
    STDMETHODIMP OnTxInPlaceActivate(LPCRECT) override { return E_NOTIMPL; }
    STDMETHODIMP OnTxInPlaceDeactivate() override { return E_NOTIMPL; }
    STDMETHODIMP OnTxUIActivate() override { return E_NOTIMPL; }
    STDMETHODIMP OnTxUIDeactivate() override { return E_NOTIMPL; }
    STDMETHODIMP TxGetText(BSTR*) override { return E_NOTIMPL; }

    STDMETHODIMP TxSetText(LPCWSTR pszText) override
    {
        Replace(ReadPlainText(pszText ? std::wstring_view(pszText) : std::wstring_view()));
        return S_OK;
    }

    STDMETHODIMP TxGetCurTargetX(LONG*) override { return E_NOTIMPL; }
    STDMETHODIMP TxGetBaseLinePos(LONG*) override { return E_NOTIMPL; }
    STDMETHODIMP TxGetNaturalSize(DWORD, HDC, HDC, DVTARGETDEVICE*, DWORD, const SIZEL*, LONG*, LONG*) override
    {
        return E_NOTIMPL;
    }
    STDMETHODIMP TxGetDropTarget(IDropTarget**) override { return E_NOTIMPL; }

    STDMETHODIMP OnTxPropertyBitsChange(DWORD, DWORD) override
    {
        ReadHost();
        return S_OK;
    }

    STDMETHODIMP TxGetCachedSize(DWORD*, DWORD*) override { return E_NOTIMPL; }

private:
    ~TextServices() = default;

    void ReadHost()
    {
        BaseFormat base;
        base.face = L"MS Shell Dlg";
        base.color = m_host->TxGetSysColor(COLOR_WINDOWTEXT);
        const CHARFORMATW* cf = nullptr;
        if (SUCCEEDED(m_host->TxGetCharFormat(&cf)) && cf && cf->cbSize >= sizeof(CHARFORMATW))
        {
            base.bold = (cf->dwMask & CFM_BOLD) && (cf->dwEffects & CFE_BOLD);
            base.italic = (cf->dwMask & CFM_ITALIC) && (cf->dwEffects & CFE_ITALIC);
            base.underline = (cf->dwMask & CFM_UNDERLINE) && (cf->dwEffects & CFE_UNDERLINE);
            base.strikeOut = (cf->dwMask & CFM_STRIKEOUT) && (cf->dwEffects & CFE_STRIKEOUT);
            if ((cf->dwMask & CFM_FACE) && cf->szFaceName[0])
                base.face.assign(cf->szFaceName, std::find(cf->szFaceName, cf->szFaceName + LF_FACESIZE, L'\0'));
            if ((cf->dwMask & CFM_SIZE) && cf->yHeight > 0)
                base.height = cf->yHeight;
            if ((cf->dwMask & CFM_COLOR) && !(cf->dwEffects & CFE_AUTOCOLOR))
                base.color = cf->crTextColor;
            if (cf->dwMask & CFM_CHARSET)
                base.charSet = cf->bCharSet;
        }
        DWORD bits = 0;
        if (FAILED(m_host->TxGetPropertyBits(TXTBIT_RICHTEXT | TXTBIT_MULTILINE | TXTBIT_WORDWRAP, &bits)))
            bits = 0;
        TXTBACKSTYLE style = TXTBACK_OPAQUE;
        if (FAILED(m_host->TxGetBackStyle(&style)))
            style = TXTBACK_OPAQUE;
        DWORD maxLength = kDefaultMaxLength;
        if (FAILED(m_host->TxGetMaxLength(&maxLength)))
            maxLength = kDefaultMaxLength;

        bool rich = (bits & TXTBIT_RICHTEXT) != 0;
        if (!(base == m_base) || rich != m_rich)
            m_prepared = false;
        m_base = base;
        m_rich = rich;
        m_multiLine = (bits & TXTBIT_MULTILINE) != 0;
        m_wordWrap = (bits & TXTBIT_WORDWRAP) != 0;
        m_opaque = style == TXTBACK_OPAQUE;
        m_maxLength = maxLength;
    }

    void Replace(Story story)
    {
        story.Truncate(m_maxLength);
        m_story = std::move(story);
        m_prepared = false;
    }

    LRESULT StreamIn(WPARAM format, EDITSTREAM* stream)
    {
        if (!stream || !stream->pfnCallback || !(format & (SF_TEXT | SF_RTF)))
            return 0;
        std::string bytes;
        BYTE buffer[4096];
        stream->dwError = 0;
        for (;;)
        {
            LONG got = 0;
            DWORD error = stream->pfnCallback(stream->dwCookie, buffer, LONG(sizeof(buffer)), &got);
            if (error)
            {
                stream->dwError = error;
                break;
            }
            if (got <= 0)
                break;
            bytes.append(reinterpret_cast<const char*>(buffer), size_t(std::min<LONG>(got, LONG(sizeof(buffer)))));
        }
        Story story;
        if (format & SF_RTF)
        {
            if (!ReadRtf(bytes, story))
                return 0;
        }
        else
        {
            std::wstring text;
            if (!bytes.empty())
            {
                int n = MultiByteToWideChar(CP_ACP, 0, bytes.data(), int(bytes.size()), nullptr, 0);
                text.resize(size_t(std::max(n, 0)));
                if (n > 0)
                    MultiByteToWideChar(CP_ACP, 0, bytes.data(), int(bytes.size()), text.data(), n);
            }
            story = ReadPlainText(text);
        }
        Replace(std::move(story));
        return LRESULT(m_story.text.size());
    }

    std::atomic<ULONG> m_refs{1};
    ITextHost* m_host;
    Story m_story;
    BaseFormat m_base;
    bool m_rich = false;
    bool m_multiLine = false;
    bool m_wordWrap = false;
    bool m_opaque = true;
    DWORD m_maxLength = kDefaultMaxLength;
    DWORD m_eventMask = 0;
    StoryLayout m_layout;
    bool m_prepared = false;
    int m_preparedDpi = 0;
};

HRESULT WINAPI CreateTextServices(IUnknown* punkOuter, ITextHost* pITextHost, IUnknown** ppUnk)
{
    if (!ppUnk)
        return E_INVALIDARG;
    *ppUnk = nullptr;
    if (punkOuter)
        return E_NOINTERFACE;
    if (!pITextHost)
        return E_INVALIDARG;
    *ppUnk = new TextServices(pITextHost);
    return S_OK;
}

} // namespace
} // namespace plat::richedit

namespace plat::controls
{

void RegisterRichEditModule()
{
    RegisterModule("RICHED20.dll", {{"CreateTextServices", reinterpret_cast<void*>(&richedit::CreateTextServices)}});
    RegisterRichEditClass();
}

} // namespace plat::controls

// Window classes registered through the framework, with the arrow cursor.
#include "toolkit/common/drawing/XTPDrawHelpers.h"

// A null hInstance means the framework's current instance. The class gets DefWindowProc, so
// windows need subclassing to behave differently. The name and handles are passed on unchecked.
BOOL CXTPDrawHelpers::RegisterWndClass(HINSTANCE hInstance, LPCSTR lpszClassName, UINT style, HICON hIcon,
                                       HBRUSH hbrBackground)
{
    WNDCLASSA wc = {};
    wc.style = style;
    wc.lpfnWndProc = ::DefWindowProc;
    wc.hInstance = hInstance ? hInstance : AfxGetInstanceHandle();
    wc.hIcon = hIcon;
    wc.hCursor = ::LoadCursorA(NULL, IDC_ARROW);
    wc.hbrBackground = hbrBackground;
    wc.lpszClassName = lpszClassName;
    return AfxRegisterClass(&wc);
}

// A picture in mark-up: Source names a file ("file://"), a bitmap or icon resource of the program
// ("res://") or a command id of the process-wide image manager; it is loaded at every measure pass
// and drawn scaled to the element's size.
#pragma once

#include "toolkit/markup/elements/XTPMarkupFrameworkElement.h"

class CXTPImageManager;
class CXTPImageManagerIcon;

class CXTPMarkupImage : public CXTPMarkupFrameworkElement
{
    DECLARE_MARKUPCLASS(CXTPMarkupImage)

public:
    CXTPMarkupImage() = default;

protected:
    ~CXTPMarkupImage() override;

public:
    // Loads the picture and wants its size; (0, 0) without one.
    CSize MeasureOverride(CXTPMarkupDrawingContext* pDC, CSize szAvailableSize) override;

    // The icon loaded by the last measure (borrowed), or null.
    CXTPImageManagerIcon* GetIcon() const { return m_pIcon; }
    CXTPImageManager* GetImageManager() const { return m_pImageManager; }

    // The colour that file and resource pictures show as transparent: pure green.
    static const COLORREF kMaskColor = 0x00FF00;

    static CXTPMarkupDependencyProperty* m_pSourceProperty;

protected:
    void OnRender(CXTPMarkupDrawingContext* pDC) override;

private:
    static void RegisterMarkupClass();
    void Load();
    void ReleaseImage();

    CXTPImageManager* m_pImageManager = nullptr; // a reference held
    CXTPImageManagerIcon* m_pIcon = nullptr;     // a reference held
};

// CXTPControlEdit: the edit box of a command bar (control type 6): an edit window over the control's
// rectangle with an optional caption label at the left, an icon, a grey hint while empty, the
// shell's auto-completion, a read-only mode, and optional spin buttons at the right that step an
// integer value, repeating and speeding up while held.
//
// The site hears EN_SETFOCUS, EN_KILLFOCUS and EN_CHANGE; a spin step is offered first as
// XTP_EN_SPINUP or XTP_EN_SPINDOWN with the signed delta (a non-zero answer takes the step over),
// and once the value changed the site hears CBN_XTP_EXECUTE.
#pragma once

#include "toolkit/commandbars/controls/XTPControl.h"
#include "toolkit/commandbars/controls/edit/XTPControlEditField.h"

// The spin notices' codes and record.
#define XTP_EN_SPINUP 0x1010
#define XTP_EN_SPINDOWN 0x1011
struct NMXTPSPIN : NMXTPCONTROL
{
    int iDelta;
};

class CXTPControlEdit;

// The edit window of an edit control.
class CXTPControlEditCtrl : public CXTPEdit
{
public:
    CXTPControlEdit* GetControlEdit() const;
};

class CXTPControlEdit : public CXTPControl, public CXTPControlEditField
{
    DECLARE_SERIAL(CXTPControlEdit)

public:
    // The timer of the spin buttons on the bar's window, and its delays.
    static constexpr UINT_PTR kSpinTimer = 435;
    static constexpr UINT kSpinFirstDelay = 530;
    static constexpr UINT kSpinRepeatDelay = 100;

    CXTPControlEdit();
    ~CXTPControlEdit() override;

    CXTPControl* GetEditOwnerControl() override { return this; }

    BOOL GetReadOnly() const { return m_bReadOnly; }
    BOOL IsReadOnly() const { return m_bReadOnly; }
    void SetReadOnly(BOOL bReadOnly = TRUE);
    BOOL GetShowLabel() const { return m_bHasLabel; }
    void ShowLabel(BOOL bShow = TRUE);
    BOOL IsSpinButtonsVisible() const { return m_bShowSpinButtons; }
    void ShowSpinButtons(BOOL bShow = TRUE);
    // The right strip of the control's rectangle the spin buttons take; empty without them.
    CRect GetSpinButtonsRect() const;
    // Holds the spin half under the point until the left button goes up (a modal loop).
    void TrackSpinButton(CPoint point);

    int GetLabelWidth() const override { return m_nLabelWidth; }
    void SetLabelWidth(int nLabelWidth) override { m_nLabelWidth = nLabelWidth; }

    // ---- control behaviour ----

    void SetEnabled(BOOL bEnabled) override;
    void SetFocused(BOOL bFocused) override;
    BOOL IsFocused() const override { return m_bFocused; }
    BOOL IsFocusable() const override { return GetEditHwnd() != NULL; }
    void SetRect(CRect rcControl) override;
    BOOL IsCaptionVisible() const override;
    BOOL Compare(CXTPControl* pOther) override;
    BOOL SetHideFlags(DWORD dwFlags) override;
    void OnBeforeLayout(DWORD dwMode) override;
    void DoPropExchange(CXTPPropExchange* pPX) override;
    void OnKeyboardActivate() override;
    void MarkWindowPosDirty() override { MarkEditPosDirty(); }
    void Copy(CXTPControl* pControl, BOOL bRecursive = FALSE) override;
    void OnClick(BOOL bKeyboard = FALSE, CPoint pt = CPoint(0, 0)) override;
    BOOL OnHookKeyDown(UINT nChar, LPARAM lParam) override;
    void SetParent(CXTPCommandBar* pParent) override;
    void OnMouseMove(CPoint point) override;
    void OnMouseHover() override;
    void OnSetSelected(int bSelected) override;
    int GetCustomizeMinWidth() const override { return m_nLabelWidth + 10; }
    BOOL IsCustomizeResizeAllowed() const override { return TRUE; }
    void OnRemoved() override;
    void OnActionChanged(int nProperty) override;
    void OnActionChanging(int nProperty) override;

    // ---- own operations ----

    virtual void DrawIcon(CDC* pDC, CRect rc);
    virtual void OnEditSetFocus(CWnd* pOldWnd) override;
    virtual void OnEditKillFocus() override;
    // Steps the value by nStep in nDirection (+1 up, -1 down) to the next multiple of the step.
    virtual void SpinStep(int nStep, int nDirection);

protected:
    CXTPEdit* CreateEditCtrl() override;
    void OnEditChanged() override;
    CRect GetEditRect(CRect rcControl) override;
    void OnEditWindowCreated() override;
    // The spin half (4 upper, 5 lower) of a point in the spin strip; 0 outside it.
    int SpinPartAt(CPoint point) const;

    BOOL m_bHasLabel = FALSE;
    BOOL m_bReadOnly = FALSE;
    BOOL m_bShowSpinButtons = FALSE;
};

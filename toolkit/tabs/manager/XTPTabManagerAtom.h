// The root of everything a tab paint manager keeps a list of: it is told when a setting changed.
#pragma once

class CXTPTabManagerAtom
{
public:
    virtual ~CXTPTabManagerAtom() = default;

    virtual void OnSettingChanged() { Reposition(); }
    virtual void Reposition() = 0;
};

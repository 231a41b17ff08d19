// COleDateTime: a date as days since 30 December 1899 (the time of day as the fraction) with a
// status that says whether it holds one.
#pragma once
#include "platform/win/OleAuto.h"

class COleDateTime
{
public:
    enum DateTimeStatus : int
    {
        error = -1,
        valid = 0,
        invalid = 1,
        null = 2,
    };

    COleDateTime() = default;
    COleDateTime(DATE dtSrc) : m_dt(dtSrc) {}

    DateTimeStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeStatus status) { m_status = status; }

    DATE m_dt = 0;
    DateTimeStatus m_status = valid;
};

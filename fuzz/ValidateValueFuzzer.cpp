// The number fields on arbitrary text: the bytes up to the first newline are what the user typed,
// the rest is the range specification (a label's text). A typed text is a finite number or refused;
// a range check passes or gives its message; nothing crashes or hangs.
#include "app/controls/ValidateValue.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{

void Check(double value, const CString& spec)
{
    CString message;
    if (!DValidateValue::CheckRange(value, spec, message) && message.IsEmpty())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t split = input.find('\n');
    const std::string typed = input.substr(0, split);
    const CString spec(split == std::string::npos ? input.c_str() : input.c_str() + split + 1);

    double value = 0.0;
    if (DValidateValue::ParseNumber(typed.c_str(), &value))
    {
        if (!std::isfinite(value))
            std::abort();
        Check(value, spec);
    }
    // The typed text as a specification too, and the edges of the double range against both.
    for (double edge : {0.0, -1.0, 1e300, -1e300, 5e-324})
    {
        Check(edge, spec);
        Check(edge, CString(typed.c_str()));
    }
    return 0;
}

#include "tests/support/platform/TestShell.h"

#include "platform/kernel/Clock.h"

#include <stdexcept>
#include <string>

namespace vextest
{

void EnterWindowTest(uint64_t startMs)
{
    plat::Clock::UseVirtual(startMs);
    plat::RegisterCurrentThread();
    plat::SetDeadlockHandler([](const std::string& report) { throw std::runtime_error(report); });
}

void LeaveWindowTest()
{
    plat::SetDeadlockHandler(nullptr);
}

} // namespace vextest

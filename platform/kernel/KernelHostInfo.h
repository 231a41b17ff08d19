// The machine's host name and addresses from the C library (platform internal), for the
// sockets API whose names clash with the C library's own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace plat
{

std::string MachineHostName();
// Non-loopback IPv4 addresses in network order, ordered by interface name, then address.
std::vector<uint32_t> MachineIPv4Addresses();
// A dotted address in network order; false when the text is not one.
bool ParseIPv4(const char* text, uint32_t& address);
std::string FormatIPv4(uint32_t address);
// The system resolver's IPv4 addresses for a name; false when it has none.
bool ResolveIPv4(const char* name, std::vector<uint32_t>& addresses);

} // namespace plat

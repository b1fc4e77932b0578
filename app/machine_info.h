// Which machine a measurement ran on: the processor's model name as Linux
// reports it in /proc/cpuinfo, and how many processors the system has.
#pragma once

#include <string>
#include <string_view>

namespace app {

// The value of the first "model name" line of a /proc/cpuinfo text, without
// the spaces around it; "" when there is none.
std::string CpuModel(std::string_view cpuinfo);

// "<model>, <n> cores" for this machine ("unknown processor" when
// /proc/cpuinfo names none).
std::string MachineDescription();

}  // namespace app

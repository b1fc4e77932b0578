/*
 * Describes the machine in one line, from the processor's model name and the hardware thread
 * count. A file that cannot be opened leaves the text empty, which ends in the fallback name.
 */
#include "app/machine_info.h"

#include <fstream>
#include <sstream>
#include <thread>

namespace app {
namespace {

constexpr std::string_view ModelKey = "model name";
constexpr std::string_view Blanks = " \t\r";

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(Blanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(Blanks) - first + 1);
}

}  // namespace

std::string CpuModel(std::string_view cpuinfo) {
    while (!cpuinfo.empty()) {
        const auto end = cpuinfo.find('\n');
        const std::string_view line = cpuinfo.substr(0, end);
        // At the last line end is npos, and end + 1 would wrap to 0 and read that line for ever.
        cpuinfo = end == std::string_view::npos ? std::string_view() : cpuinfo.substr(end + 1);
        const auto colon = line.find(':');
        // The first colon splits the line, so a value may hold colons of its own.
        if (colon != std::string_view::npos && Trimmed(line.substr(0, colon)) == ModelKey)
            return std::string(Trimmed(line.substr(colon + 1)));
    }
    return {};
}

std::string MachineDescription() {
    std::ifstream file("/proc/cpuinfo");
    std::ostringstream text;
    text << file.rdbuf();
    std::string model = CpuModel(text.str());
    if (model.empty()) model = "unknown processor";
    // The standard library returns 0 when the count cannot be told.
    const unsigned cores = std::thread::hardware_concurrency();
    return model + ", " + (cores == 0 ? std::string("unknown number of") : std::to_string(cores)) +
           (cores == 1 ? " core" : " cores");
}

}  // namespace app

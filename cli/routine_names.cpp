// Routine names for the command line: a search of the short name table.
#include "cli/routines.h"

namespace cli {

std::optional<Routine> RoutineByName(std::string_view name) {
    for (const RoutineName& entry : RoutineNames)
        if (entry.name == name) return entry.routine;
    return std::nullopt;
}

}  // namespace cli

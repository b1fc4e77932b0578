// The baseline build of an engine without ConvertFast registers no
// ConvertFast rows.
#include "bench/registration.h"

namespace bench {

void RegisterConvertFastBenchmarks() {}

}  // namespace bench

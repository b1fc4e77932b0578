// The hidden round-trip test behind Button1: a random 100-digit number to
// base 36 and back to base 10, each step noted in the report, and the number
// that came back written to a file named by the date and time. It compares
// nothing itself; the file lets the result be checked afterwards. Each
// conversion fills a stretch of RunProgress in proportion to its cost.
#include <QDateTime>
#include <string_view>

#include "app/form1.h"
#include "app/round_trip_file.h"
#include "conversion/work_integers_scope.h"
#include "app/work_progress.h"
#include "bigint/tinteger.h"
#include "conversion/conversion_cost.h"
#include "conversion/convert.h"

namespace app {
namespace {

constexpr int32_t RoundTripDigits = 100;
constexpr std::string_view DecimalDigits = "0123456789";
constexpr std::string_view Base36Digits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

}  // namespace

void TForm1::RoundTripTest() {
    conversion::WorkIntegersScope workIntegers;
    std::string decimal;
    {
        bigint::TInteger random(0);
        random.AssignRandom(RoundTripDigits);
        random.ToDecimalString(0, decimal);
    }
    const auto parts =
        ProgressParts({conversion::ConvertToBaseCost(DecimalDigits, Base36Digits).Total(),
                       conversion::ConvertToBaseCost(Base36Digits, DecimalDigits).Total()});
    std::string base36;
    {
        const TProgressPhase phase(RunProgress, "Round trip step 1", parts[0]);
        base36 = conversion::ConvertToBase(decimal, DecimalDigits, Base36Digits);
    }
    AddReportLine("Step 1 OK");
    std::string back;
    {
        const TProgressPhase phase(RunProgress, "Round trip step 2", parts[1]);
        back = conversion::ConvertToBase(base36, Base36Digits, DecimalDigits);
    }
    AddReportLine("Step 2 OK");
    WriteLineFile(RoundTripFileName(QDateTime::currentDateTime()), back);
}

}  // namespace app

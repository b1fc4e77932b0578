// A fresh main window per test, with messages recorded instead of shown and
// a repeatable random generator. After each test no scratch entry and no
// working integer may be left over.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/form1.h"

namespace apptest {

// The radio groups' item numbers, written out here rather than taken from
// app/form1_items.h: the tests hold the window's own names to them.
// Base group items, by the base they select.
enum TBaseItem { Base2 = 0, Base8 = 1, Base10 = 2, Base16 = 3, Base256 = 4 };
// CodeGrp's items, by the routine they select.
enum TRoutineItem { FunctionRoutine = 0, MethodRoutine = 1, FastRoutine = 2 };
// SourceGrp's items, by the text they select.
enum TSourceItem { UserInput = 0, CurrentRandom = 1, CurrentOutput = 2 };
// OpsGrp's items, by the number of conversion steps.
enum TOpsItem { OneStep = 0, TwoSteps = 1 };

// count decimal digits 1 to 9 over and over, for inputs of any length.
std::string RepeatingDigits(size_t count);

// A value RunProgress took while it was shown, and the part of the work it
// named then.
struct TBarReading {
    std::string phase;
    int value;
};

class FormTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Memo1's lines, as bytes.
    std::vector<std::string> ReportLines() const;
    // Types text into Edit1 (selected source "User Input") and sets the bases.
    void Choose(const std::string& input, int fromBase, int toBase1, int toBase2 = Base16);
    void SetTwoSteps(bool twoSteps);
    void SetMethod(bool method);
    void SetRoutine(int routineItem);
    void SetValidate(bool validate);
    // The window's own hooks, with onYield run at every yield just before
    // the window lets pending messages through.
    void OnEveryYield(std::function<void()> onYield);
    // The part of the work RunProgress names ("Step 1", "Validation"), or
    // "" while it shows the whole work's percentage alone.
    std::string ProgressPhase() const;
    // From now on records in barReadings every value RunProgress takes
    // while it is shown.
    void RecordBar();

    std::vector<TBarReading> barReadings;

    app::TForm1 form;
    std::vector<std::string> messages;
};

}  // namespace apptest

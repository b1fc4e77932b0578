// A sweep of the chosen routines over sizes on a log scale, one point at a
// time, so that the window can run it step by step from its event loop.
//
// At each size the input is a random number from the seed, and GMP's result
// for it is the reference every routine's results are checked against. GMP,
// when chosen, is measured first, so every other point has its ratio to
// GMP at the same size. A routine whose point took longer than the budget
// is not measured at the larger sizes; the sweep is over when every routine
// has stopped or every size is done.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/compare_routines.h"

namespace app {

struct TSweepSettings {
    std::vector<TCompareRoutine> routines;  // any order; measured GMP first
    std::string inAlphabet;
    std::string outAlphabet;
    int64_t fromDigits = 1000;
    int64_t toDigits = 1000000;
    int pointsPerDecade = 3;
    double budgetSeconds = 2.0;
    uint64_t seed = 1;
};

struct TMeasuredPoint {
    int64_t digits = 0;
    TCompareRoutine routine = TCompareRoutine::Gmp;
    double seconds = 0.0;
    int repetitions = 0;
    bool matches = true;
    std::optional<double> ratioToGmp;
    bool overBudget = false;  // the routine stops growing here
};

class TRoutineSweep {
public:
    // Converters default to RoutineConverter; a test may put others in.
    explicit TRoutineSweep(TSweepSettings settings,
                           std::map<TCompareRoutine, TConvertFunction> converters = {});

    const TSweepSettings& Settings() const { return settings_; }
    const std::vector<int64_t>& Sizes() const { return sizes_; }
    bool Done() const;
    // The routine and size the next MeasureNext measures; only when not Done.
    TCompareRoutine NextRoutine() const;
    int64_t NextDigits() const;
    // Points measured, and how many the sweep still plans (fewer once a
    // routine stops growing).
    int PointsDone() const { return pointsDone_; }
    int PointsPlanned() const;

    // Measures the next point. Needs the working integers when the function
    // is chosen. An exception (a stop at a yield) leaves the sweep where it
    // was, that point not measured.
    TMeasuredPoint MeasureNext();

private:
    void PrepareSize();
    void Advance();

    TSweepSettings settings_;
    std::map<TCompareRoutine, TConvertFunction> converters_;
    std::vector<int64_t> sizes_;
    std::vector<TCompareRoutine> order_;
    std::vector<bool> stopped_;  // by position in order_
    std::size_t sizeIndex_ = 0;
    std::size_t routineIndex_ = 0;
    int pointsDone_ = 0;
    // The size the input and reference below belong to (0: none yet).
    int64_t preparedDigits_ = 0;
    std::string input_;
    std::string reference_;
    std::optional<double> gmpSeconds_;
};

}  // namespace app

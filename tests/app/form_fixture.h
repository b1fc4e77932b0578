// A fresh main window per test, with messages recorded instead of shown and
// a repeatable random generator. After each test no scratch entry and no
// working integer may be left over.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/form1.h"

namespace apptest {

// Base group items, by the base they select.
enum TBaseItem { Base2 = 0, Base8 = 1, Base10 = 2, Base16 = 3, Base256 = 4 };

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
    void SetValidate(bool validate);

    app::TForm1 form;
    std::vector<std::string> messages;
};

}  // namespace apptest

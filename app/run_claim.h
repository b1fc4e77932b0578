// One conversion run at a time in the whole program. The conversion unit's
// working integers are a single set, and a run yields to the event loop, where
// a click in another window could start a second run that would create and
// free them under the first. Every run, the main window's and a measured
// point of the comparison window, holds a TRunClaim for its length and does
// not begin while another holds one.
#pragma once

namespace app {

class TRunClaim {
public:
    TRunClaim();
    ~TRunClaim();
    TRunClaim(const TRunClaim&) = delete;
    TRunClaim& operator=(const TRunClaim&) = delete;

    // True while a claim lives.
    static bool Held();
};

}  // namespace app

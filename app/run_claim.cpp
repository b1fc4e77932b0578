/*
 * Tracks the running claim in one program-wide flag, raised by the constructor and lowered by the
 * destructor.
 */
#include "app/run_claim.h"

#include <cassert>

namespace app {
namespace {

bool held = false;

}  // namespace

TRunClaim::TRunClaim() {
    assert(!held && "a run began while another was in progress");
    held = true;
}

TRunClaim::~TRunClaim() { held = false; }

bool TRunClaim::Held() { return held; }

}  // namespace app

// The engine core's fixture: the shared engine fixture as it is (a clean engine around each test,
// frames on simulated time, a running scene to put nodes on).
#pragma once

#include "tests/support/EngineFixture.h"

namespace enginetest {

using EngineTest = support::EngineFixture;

}  // namespace enginetest

#include "tests/support/failing_writes.h"

namespace nuvex {

// Wine offers no per-process quota, so Windows tests use read-only targets instead.
FailingWrites::FailingWrites(long) {}
FailingWrites::~FailingWrites() {}

}  // namespace nuvex

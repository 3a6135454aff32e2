#pragma once

#include <string>

namespace nuvex {

// Makes writes to files fail while an instance lives, as on a full disk, so tests can check
// that a failed write is reported and the old file survives. Returns false from `active()`
// where the platform offers no way to do that.
class FailingWrites {
  public:
    explicit FailingWrites(long allowed_bytes);
    ~FailingWrites();
    bool active() const { return active_; }

  private:
    bool active_ = false;
    unsigned long long saved_limit_ = 0;
};

}  // namespace nuvex

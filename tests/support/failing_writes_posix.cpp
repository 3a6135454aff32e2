#include <signal.h>
#include <sys/resource.h>

#include "tests/support/failing_writes.h"

namespace nuvex {

// A file-size limit makes every write past it fail with EFBIG, even for root, who ignores
// permissions. The signal that would otherwise end the process is ignored meanwhile.
FailingWrites::FailingWrites(long allowed_bytes) {
    struct rlimit limit;
    if (getrlimit(RLIMIT_FSIZE, &limit) != 0) return;
    saved_limit_ = limit.rlim_cur;
    signal(SIGXFSZ, SIG_IGN);
    limit.rlim_cur = static_cast<rlim_t>(allowed_bytes);
    active_ = setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

FailingWrites::~FailingWrites() {
    if (!active_) return;
    struct rlimit limit;
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = static_cast<rlim_t>(saved_limit_);
    setrlimit(RLIMIT_FSIZE, &limit);
    signal(SIGXFSZ, SIG_DFL);
}

}  // namespace nuvex

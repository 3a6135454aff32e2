#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "app/standard_streams.h"

namespace nuvex {

// The system gives the lowest free number to the next opened file, so opening the null device
// while a standard number is free puts it there.
void OpenStandardStreams() {
    for (int number = STDIN_FILENO; number <= STDERR_FILENO; ++number) {
        if (::fcntl(number, F_GETFD) != -1 || errno != EBADF) continue;
        int opened = ::open("/dev/null", number == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (opened >= 0 && opened != number) {
            ::dup2(opened, number);
            ::close(opened);
        }
    }
}

}  // namespace nuvex

#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "tests/exec/child_writer.h"

void UseBinaryStdio() {
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

#include "tests/exec/child_writer.h"

void UseBinaryStdio() {}

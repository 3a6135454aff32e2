#pragma once

namespace nuvex {

// Makes sure the three standard streams are open, on the null device for those that came closed.
// A closed one leaves its number free, and whatever the program opens next (the display's
// connection, a file being saved) would take it: the log, a warning or a command's output written
// to "standard output" would then land in that connection or that file. So this runs before
// anything else.
void OpenStandardStreams();

}  // namespace nuvex

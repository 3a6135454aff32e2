#pragma once

#include <string>

namespace nuvex {

// Joins an argument vector (closed by a null pointer) into one Windows command line, the exact
// inverse of the platform's splitting (CommandLineToArgvW and the C runtime): a program that
// splits the line again gets the same arguments back.
//
// Arguments are separated by one space. An argument that is empty or holds a space, a tab or a
// vertical tab is put in double quotes. A double quote inside is escaped with a backslash, and a
// run of backslashes is doubled where it stands before a double quote, including the closing
// quote of a quoted argument; backslashes anywhere else are literal and stay as they are.
std::wstring JoinCommandLine(const wchar_t* const* argv);

}  // namespace nuvex

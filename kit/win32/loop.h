// The kit's start, its event loop and quitting.
#pragma once

namespace kit {

// Asks the program's should-quit handler; true when quitting is allowed (or nobody asked).
bool AskShouldQuit();

}  // namespace kit

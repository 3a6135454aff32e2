// The event loop's state that other parts of the kit need.
#pragma once

namespace kit {

// Asks the should-quit handler; true when there is none.
bool AskShouldQuit();

}  // namespace kit

// The event loop's state that does not depend on the platform: started, quitting, and the
// program's handler that is asked before the kit quits on its own.
#pragma once

namespace kit {

class LoopState {
  public:
    bool started() const { return started_; }
    void MarkStarted() { started_ = true; }
    // True from the moment quitting was asked for (or the system ended the loop), for good.
    bool quitting() const { return quitting_; }
    // Starts quitting; false when it had started already.
    bool Quit();
    void OnShouldQuit(int (*f)(void*), void* data);
    // The handler's answer; true when there is none.
    bool AskShouldQuit() const;

  private:
    bool started_ = false;
    bool quitting_ = false;
    int (*should_quit_)(void*) = nullptr;
    void* should_quit_data_ = nullptr;
};

// The kit's one loop.
LoopState& Loop();

}  // namespace kit

#pragma once

#include <optional>
#include <string>

#include "libs/env/ruvo_text.h"

namespace nuvex {

// What the shared cases expect of the platform they run on; each platform's test file defines it.
struct PlatformExpectations {
    char path_separator;        // the one the full path uses
    char list_separator;        // the search-path list's
    char other_list_separator;  // the other platform's, which must not split
    const char* os_name;
    const char* program_name;  // the file name of this test program
};
extern const PlatformExpectations kPlatform;

// Sets or removes an environment variable for one test and restores it afterwards.
class ScopedEnv {
  public:
    explicit ScopedEnv(const char* name) : name_(name), saved_(TakeRuvo(ruvoGetEnv(name))) {}
    ScopedEnv(const char* name, const char* value) : ScopedEnv(name) { Set(value); }
    ~ScopedEnv() { ruvoSetEnv(name_.c_str(), saved_ ? saved_->c_str() : nullptr); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

    // NULL removes the variable.
    bool Set(const char* value) { return ruvoSetEnv(name_.c_str(), value) == 0; }

  private:
    std::string name_;
    std::optional<std::string> saved_;
};

// Makes a folder the working directory for one test and goes back afterwards.
class ScopedCwd {
  public:
    explicit ScopedCwd(const std::string& path) : saved_(TakeRuvo(ruvoGetCwd())) {
        entered_ = ruvoSetCwd(path.c_str()) == 0;
    }
    ~ScopedCwd() {
        if (saved_) ruvoSetCwd(saved_->c_str());
    }
    ScopedCwd(const ScopedCwd&) = delete;
    ScopedCwd& operator=(const ScopedCwd&) = delete;
    bool entered() const { return entered_; }

  private:
    std::optional<std::string> saved_;
    bool entered_ = false;
};

}  // namespace nuvex

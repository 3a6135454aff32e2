// Starts the GUI kit once, before the first test, for test programs that make the window's
// controls without a window fixture of their own. Including it is enough.
#pragma once

#include <gtest/gtest.h>

#include "kit/ui.h"

namespace nuvex {

class KitEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        uiInitOptions options = {};
        const char* error = uiInit(&options);
        ASSERT_EQ(error, nullptr) << error;
    }
};

inline const ::testing::Environment* const kKitEnvironment =
    ::testing::AddGlobalTestEnvironment(new KitEnvironment);

}  // namespace nuvex

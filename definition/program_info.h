#pragma once

// The program's own version, and the platform word of platform-specific definition keys
// ("command_win", "command_linux"), chosen by the build.
inline constexpr const char* ProgramVersion = "0.7.0";
inline constexpr int ProgramVersionInt = 700;
inline constexpr const char* PlatformName = NUVEX_PLATFORM_NAME;

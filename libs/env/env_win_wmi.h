#pragma once

// The operating system's own description of itself, from WMI.

namespace ruvo_internal {

// A new UTF-16 heap string holding the string property `property` (such as L"Caption" or
// L"Version") of the WMI class Win32_OperatingSystem in the namespace ROOT\CIMV2; NULL when any
// step of the query fails or no object has the property as a string.
wchar_t* QueryOperatingSystemProperty(const wchar_t* property);

}  // namespace ruvo_internal

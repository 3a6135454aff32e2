#pragma once

// Reading the operating-system identification file of Linux systems (/etc/os-release).

namespace ruvo_internal {

// The value of the last assignment `key=value` in the os-release text `text`, as a new heap
// string: surrounding double or single quotes are removed, and inside double quotes a backslash
// before one of \ " $ ` stands for that character. NULL when the key is not assigned, its
// value is empty, or an allocation fails. Comment lines (starting with #) are skipped.
char* OsReleaseValue(const char* text, const char* key);

// The PRETTY_NAME of /etc/os-release, or of /usr/lib/os-release when the first is missing;
// NULL when neither file names one.
char* OsReleasePrettyName();

}  // namespace ruvo_internal

/* Environment, path and text-encoding utilities with a plain C interface.
 *
 * Every string argument and result is NUL-terminated UTF-8, except the wide side of the two
 * converters (UTF-16 on Windows; on POSIX the platform's 32-bit wchar_t, one code point per
 * unit). Every returned string (and path list) is a new heap block owned by the caller and
 * released with ruvoFree (ruvoFreeEnvPaths for lists); the one exception is ruvoGetVersion.
 * Truth values are 1 or 0; operations that change process state return 0 or -1. Nothing here
 * prints, throws or keeps state between calls. Failures, failed allocations included, show only
 * in results: NULL, 0 or -1.
 *
 * The working directory and the environment are process-wide; the functions that read or change
 * them take no lock. */
#ifndef RUVO_ENV_H
#define RUVO_ENV_H

#include <wchar.h>

#ifdef _WIN32
#define RUVO_API __declspec(dllexport)
#else
#define RUVO_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* The library's own version, "0.3.0": a static string, never to be passed to ruvoFree. */
RUVO_API const char* ruvoGetVersion(void);
/* The same as major * 10000 + minor * 100 + patch: 300. */
RUVO_API int ruvoGetVersionAsInt(void);

/* The full path of the running executable; NULL on failure. */
RUVO_API char* ruvoGetExecutablePath(void);
/* ruvoGetDirectory of the executable's path. */
RUVO_API char* ruvoGetExecutableDir(void);
/* The current directory; NULL if it cannot be read. */
RUVO_API char* ruvoGetCwd(void);
/* Changes the current directory: 0, or -1 for NULL or a failed change. */
RUVO_API int ruvoSetCwd(const char* path);
/* The absolute form of a path, made without asking whether it exists: relative paths are
 * resolved against the current directory and "." and ".." components are resolved. The empty
 * string gives the current directory; NULL gives NULL, as does a path with no full form.
 * Windows: "/" becomes "\", and a trailing "\" is dropped except after a drive's ":" (C:\).
 * POSIX: "/" alone separates, repeated "/" collapse, ".." at the root stays at the root, and a
 * trailing "/" is dropped except for the root "/" itself. */
RUVO_API char* ruvoGetFullPath(const char* path);
/* ruvoGetFullPath of the path when that path exists (ruvoPathExists); else NULL. */
RUVO_API char* ruvoGetRealPath(const char* path);
/* The folder part of a path, with "/" and "\" both separators: "a/b" gives "a/", "/a" "/",
 * "C:\dir\file.txt" "C:\dir", "C:\dir\" "C:\", "C:\" itself, "a/" and a bare name ".". The
 * empty string gives "."; NULL gives NULL. The input is never changed. */
RUVO_API char* ruvoGetDirectory(const char* path);
/* 1 if the path names an existing file (anything but a folder); else 0, also for NULL. On POSIX
 * a symbolic link counts as what it points to, so a dangling link does not exist. */
RUVO_API int ruvoFileExists(const char* path);
/* 1 if the path names an existing file or folder; else 0, also for NULL. */
RUVO_API int ruvoPathExists(const char* path);

/* The converters: NULL gives NULL, the empty string a new empty string. Malformed input is no
 * error: ill-formed UTF-8 and lone surrogates become U+FFFD. On Windows text of INT_MAX or more
 * bytes or units, beyond the system converters' 32-bit counts, gives NULL. */
RUVO_API wchar_t* ruvoUTF8toUTF16(const char* str);
RUVO_API char* ruvoUTF16toUTF8(const wchar_t* str);
/* Releases any block returned by this library; NULL is ignored. */
RUVO_API void ruvoFree(void* block);

/* The value of an environment variable; NULL for a NULL name, an unset variable or a failure. */
RUVO_API char* ruvoGetEnv(const char* name);
/* Sets a variable for this process and the children it starts; a NULL or empty value removes it
 * (removing an unset variable succeeds). 0, or -1 for a NULL or invalid name or a failure. */
RUVO_API int ruvoSetEnv(const char* name, const char* value);
/* The user's home folder, not checked for existence; NULL if it cannot be determined.
 * Windows: USERPROFILE; else HOMEDRIVE ending in ":" followed by HOMEPATH, or by "\" when
 * HOMEPATH is unset. POSIX: HOME when set and not empty; else the account's home folder. */
RUVO_API char* ruvoGetHome(void);
/* The user's logon name; NULL if it cannot be determined. Windows: the system's answer, else
 * USERNAME. POSIX: the account's name, else USER, else USERNAME. */
RUVO_API char* ruvoGetUsername(void);
/* "Windows" or "Linux", as a new string to be released like every other. */
RUVO_API char* ruvoGetOS(void);
/* The operating system's product caption; NULL on failure. Windows: the Caption of WMI's
 * Win32_OperatingSystem ("Microsoft Windows 10 Pro"). POSIX: PRETTY_NAME of /etc/os-release (or
 * /usr/lib/os-release), else the kernel's name from uname ("Linux"). */
RUVO_API char* ruvoGetOSProductName(void);
/* The operating system's version number text; NULL on failure. Windows: the Version of
 * Win32_OperatingSystem ("10.0.19045"). POSIX: the kernel release from uname ("6.1.0-18-amd64"). */
RUVO_API char* ruvoGetOSVersion(void);
/* Splits a search-path list at every separator (";" on Windows, ":" on POSIX; no quoting, no
 * trimming) and skips empty elements. Returns a heap array of the elements closed by a NULL
 * pointer, released with ruvoFreeEnvPaths; the number of elements goes to *count when count is
 * not NULL. A NULL list gives NULL and leaves *count alone. */
RUVO_API char** ruvoParseEnvPaths(const char* list, int* count);
/* ruvoParseEnvPaths of the variable PATH; NULL (and *count left alone) when it is not set. */
RUVO_API char** ruvoGetEnvPaths(int* count);
/* Releases a path list and every element; NULL is ignored. */
RUVO_API void ruvoFreeEnvPaths(char** paths);

#ifdef __cplusplus
}
#endif

#endif /* RUVO_ENV_H */

/* Environment, path and text-encoding utilities with a plain C interface.
 *
 * Every string argument and result is NUL-terminated UTF-8, except the UTF-16 side of the two
 * converters. Every returned string (and path list) is a new heap block owned by the caller and
 * released with ruvoFree (ruvoFreeEnvPaths for lists); the one exception is ruvoGetVersion.
 * Truth values are 1 or 0; operations that change process state return 0 or -1. Nothing here
 * prints, throws or keeps state between calls. */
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

RUVO_API const char* ruvoGetVersion(void);
RUVO_API int ruvoGetVersionAsInt(void);

RUVO_API char* ruvoGetExecutablePath(void);
RUVO_API char* ruvoGetExecutableDir(void);
RUVO_API char* ruvoGetCwd(void);
RUVO_API int ruvoSetCwd(const char* path);
RUVO_API char* ruvoGetFullPath(const char* path);
RUVO_API char* ruvoGetRealPath(const char* path);
RUVO_API char* ruvoGetDirectory(const char* path);
RUVO_API int ruvoFileExists(const char* path);
RUVO_API int ruvoPathExists(const char* path);

RUVO_API wchar_t* ruvoUTF8toUTF16(const char* str);
RUVO_API char* ruvoUTF16toUTF8(const wchar_t* str);
RUVO_API void ruvoFree(void* block);

RUVO_API char* ruvoGetEnv(const char* name);
RUVO_API int ruvoSetEnv(const char* name, const char* value);
RUVO_API char* ruvoGetHome(void);
RUVO_API char* ruvoGetUsername(void);
RUVO_API char* ruvoGetOS(void);
RUVO_API char* ruvoGetOSProductName(void);
RUVO_API char* ruvoGetOSVersion(void);
RUVO_API char** ruvoParseEnvPaths(const char* list, int* count);
RUVO_API char** ruvoGetEnvPaths(int* count);
RUVO_API void ruvoFreeEnvPaths(char** paths);

#ifdef __cplusplus
}
#endif

#endif /* RUVO_ENV_H */

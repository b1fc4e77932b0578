// BASELORE_EXPORT marks what the shared library exports; everything else in
// it is built with hidden visibility. GCC and clang share the attribute.
#pragma once

#if defined(_WIN32)
#if defined(BASELORE_BUILDING_SHARED)
#define BASELORE_EXPORT __declspec(dllexport)
#elif defined(BASELORE_STATIC)
#define BASELORE_EXPORT
#else
#define BASELORE_EXPORT __declspec(dllimport)
#endif
#elif defined(__GNUC__) || defined(__clang__)
#define BASELORE_EXPORT __attribute__((visibility("default")))
#else
#define BASELORE_EXPORT
#endif

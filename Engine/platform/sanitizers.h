// QVX_ASAN is 1 in a build with the address sanitizer: GCC says so through __SANITIZE_ADDRESS__,
// clang through __has_feature(address_sanitizer).
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define QVX_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QVX_ASAN 1
#endif
#endif
#ifndef QVX_ASAN
#define QVX_ASAN 0
#endif

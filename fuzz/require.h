// The fuzz targets' check: a property that does not hold ends the run as a crash, which
// libFuzzer keeps as an artifact. The condition and its line are printed first, because a
// crash report from CI is often all there is to go on. A macro, for the condition's text.
#pragma once

#include <cstdio>
#include <cstdlib>

#define FUZZ_REQUIRE(condition)                                                               \
  do {                                                                                        \
    if (!(condition)) {                                                                       \
      std::fprintf(stderr, "property failed at %s:%d: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                           \
    }                                                                                         \
  } while (false)

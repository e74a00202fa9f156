// The main of a benchmark: the library and its peers are loaded as the host loads them, the
// benchmarks run, then iAtEnd drops what they kept (sessions, models) before the libraries
// are unloaded.
#pragma once

#include "fixture/PluginLoader.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>

inline int KVRRunBenchmarks(int iArgc, char** iArgv, const std::function<void()>& iAtEnd = {}) {
  kvrhost::PluginLoader libraries;
  if (!libraries.Loaded()) {
    std::fprintf(stderr, "%s\n", libraries.Error().c_str());
    return 1;
  }
  benchmark::Initialize(&iArgc, iArgv);
  if (benchmark::ReportUnrecognizedArguments(iArgc, iArgv))
    return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (iAtEnd)
    iAtEnd();
  const std::string leftovers = libraries.Unload();
  if (!leftovers.empty()) {
    std::fprintf(stderr, "after unloading the libraries:\n%s", leftovers.c_str());
    return 1;
  }
  return 0;
}

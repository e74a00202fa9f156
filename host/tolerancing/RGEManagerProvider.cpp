/*
 * Keeps one provider for the whole process in a function-local static, which is made on first use
 * and so is ready even for a registration during static initialisation.
 */
#include "tolerancing/RGEManagerProvider.h"

namespace kvrhost {

namespace {

RGEManagerProvider& Registered() {
  static RGEManagerProvider provider;
  return provider;
}

} // namespace

void SetRGEManagerProvider(RGEManagerProvider iProvider) {
  Registered() = std::move(iProvider);
}

const RGEManagerProvider* GetRGEManagerProvider() {
  // The pointer leads to the shared slot itself, so a later registration changes what a held
  // pointer calls.
  return Registered() ? &Registered() : nullptr;
}

} // namespace kvrhost

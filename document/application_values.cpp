/*
 * Keeps the registered values behind a function-local static pointer; AppValues reads it on every
 * call, so registering takes effect at once.
 */
#include "document/application_values.h"

namespace tessel {
namespace {

ApplicationValues*& Registered() {
  static ApplicationValues* registered = nullptr;
  return registered;
}

}  // namespace

ApplicationValues& AppValues() {
  static ApplicationValues defaults;
  ApplicationValues* registered = Registered();
  return registered ? *registered : defaults;
}

void SetApplicationValues(ApplicationValues* values) { Registered() = values; }

}  // namespace tessel

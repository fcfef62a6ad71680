// A replaceable platform service: the real backend by default, a recording fake while a test installs one.
#pragma once

#include <memory>

namespace tulm::platform {

template <class Interface>
class Service {
 public:
  // The installed service; the real backend unless a test replaced it.
  static Interface& get() { return *slot(); }
  // Installs another implementation (tests); returns the previous one so it can be put back.
  static Interface* replace(Interface* other) {
    Interface* old = slot();
    slot() = other;
    return old;
  }

 private:
  static Interface*& slot();
};

// Installs a fake for the lifetime of a scope and restores the previous service afterwards.
template <class Interface>
class ScopedService {
 public:
  explicit ScopedService(Interface* fake) : old_(Service<Interface>::replace(fake)) {}
  ~ScopedService() { Service<Interface>::replace(old_); }
  ScopedService(const ScopedService&) = delete;
  ScopedService& operator=(const ScopedService&) = delete;

 private:
  Interface* old_;
};

}  // namespace tulm::platform

// Defines the slot of a service, holding its real backend: put in the backend's .cpp.
#define TULM_PLATFORM_SERVICE(Interface, RealBackend)      \
  template <>                                              \
  Interface*& tulm::platform::Service<Interface>::slot() { \
    static RealBackend real;                               \
    static Interface* current = &real;                     \
    return current;                                        \
  }

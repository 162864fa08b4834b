#pragma once

#include <memory>

// A plain manager (no scene object), made with its default constructor on
// first access and kept for the life of the process.
template <class T>
class Singleton {
 public:
  static T* Instance() {
    if (!instance) instance = std::make_unique<T>();
    return instance.get();
  }
  static bool IsInstanceExists() { return instance != nullptr; }
  // Tests only: the next Instance() makes a fresh one.
  static void DestroyInstanceForTests() { instance.reset(); }

 protected:
  static inline std::unique_ptr<T> instance;
};

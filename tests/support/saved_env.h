// Test support: an environment variable saved when a test starts and put
// back (or removed again) when it ends, so the test may set it freely.
#pragma once

#include <cstdlib>
#include <string>

class SavedEnv {
 public:
  // Saves the variable `name` as it is now.
  explicit SavedEnv(const char* name) : name_(name) {
    const char* value = std::getenv(name);
    had_ = value != nullptr;
    if (value) value_ = value;
  }
  // Puts the saved value back, or removes the variable when it had none.
  ~SavedEnv() {
    if (had_) {
      setenv(name_.c_str(), value_.c_str(), 1);
    } else {
      unsetenv(name_.c_str());
    }
  }
  SavedEnv(const SavedEnv&) = delete;
  SavedEnv& operator=(const SavedEnv&) = delete;

 private:
  std::string name_;
  bool had_ = false;
  std::string value_;
};

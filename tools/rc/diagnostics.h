// Compile errors: a message with the file and line it belongs to. The first
// error ends the run; main prints it as "file:line: error: message".
#pragma once

#include <stdexcept>
#include <string>

namespace rc {

// A place in a source file (1-based line; 0 when the file as a whole is meant).
struct Location {
  std::string file;
  int line = 0;
};

// The error that ends a compile.
class CompileError : public std::runtime_error {
 public:
  CompileError(Location where, const std::string& message)
      : std::runtime_error(message), where_(std::move(where)) {}
  const Location& where() const { return where_; }

 private:
  Location where_;
};

// Throws a CompileError at `where`.
[[noreturn]] inline void Fail(const Location& where, const std::string& message) {
  throw CompileError(where, message);
}

}  // namespace rc

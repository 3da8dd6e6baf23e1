// Numeric expressions of the script: numbers, #define'd names (already
// replaced by the preprocessor), parentheses and the C operators
// | ^ & << >> + - * / % ~ and unary minus; style expressions add NOT.
#pragma once

#include "tokens.h"

#include <cstdint>
#include <string>

namespace rc {

// The value of a number as written (decimal, 0x hex or 0 octal, with any
// L/U suffix); fails at `where` for a malformed one.
int64_t ParseNumber(const std::string& spelling, const Location& where);

// Reads a numeric expression; an unknown name is an error.
int64_t EvaluateNumeric(TokenCursor& cursor);

// Reads a #if expression: adds || && ! and the comparisons; unknown names are 0.
int64_t EvaluateCondition(TokenCursor& cursor);

// A style expression: terms joined by |, where "NOT term" removes bits.
struct StyleValue {
  uint32_t set = 0;      // bits named
  uint32_t cleared = 0;  // bits named after NOT
  // The style from `defaults` with these bits added and removed.
  uint32_t applyTo(uint32_t defaults) const { return (defaults | set) & ~cleared; }
};

// Reads a style expression.
StyleValue EvaluateStyle(TokenCursor& cursor);

}  // namespace rc

// Expression evaluation by recursive descent over the C precedence levels.
#include "expression.h"

#include <cctype>
#include <cstdlib>

namespace rc {

namespace {

// Computes the integer value of number, #if and style expressions straight from the token stream,
// with no tree in between. Each precedence level is a method that reads its left operand from the
// next tighter level, then loops while its own operators follow, which makes them
// left-associative. A parenthesis re-enters at the top level of the current mode. Condition mode
// adds the logical and comparison operators and reads names as 0. Reading stops at the first token
// that cannot continue the expression, which stays in the cursor for the caller.
enum class Mode { Numeric, Condition };

class Evaluator {
 public:
  Evaluator(TokenCursor& cursor, Mode mode) : cursor_(cursor), mode_(mode) {}

  // Numeric mode starts at '|', so a following "||" or "&&" is left unread.
  int64_t top() { return mode_ == Mode::Condition ? logicalOr() : bitOr(); }
  // One term of a style expression: everything above '|'.
  int64_t styleTerm() { return bitXor(); }

 private:
  bool take(const char* p) { return cursor_.takePunct(p); }

  int64_t logicalOr() {
    int64_t value = logicalAnd();
    while (take("||")) {
      // The right side is read before it is combined, because a C++ short circuit around the call
      // would leave its tokens in the cursor.
      int64_t right = logicalAnd();
      value = (value || right) ? 1 : 0;
    }
    return value;
  }
  int64_t logicalAnd() {
    int64_t value = bitOr();
    while (take("&&")) {
      int64_t right = bitOr();
      value = (value && right) ? 1 : 0;
    }
    return value;
  }
  int64_t bitOr() {
    int64_t value = bitXor();
    while (take("|")) value |= bitXor();
    return value;
  }
  int64_t bitXor() {
    int64_t value = bitAnd();
    while (take("^")) value ^= bitAnd();
    return value;
  }
  int64_t bitAnd() {
    int64_t value = equality();
    while (take("&")) value &= equality();
    return value;
  }
  int64_t equality() {
    int64_t value = relation();
    // In numeric mode a comparison operator ends the expression here rather than being consumed.
    if (mode_ != Mode::Condition) return value;
    for (;;) {
      if (take("==")) value = value == relation();
      else if (take("!=")) value = value != relation();
      else return value;
    }
  }
  int64_t relation() {
    int64_t value = shift();
    if (mode_ != Mode::Condition) return value;
    for (;;) {
      // Results are 0 or 1 and feed the next comparison, as in C: 3 > 2 > 1 becomes 1 > 1, which
      // is 0.
      if (take("<=")) value = value <= shift();
      else if (take(">=")) value = value >= shift();
      else if (take("<")) value = value < shift();
      else if (take(">")) value = value > shift();
      else return value;
    }
  }
  int64_t shift() {
    int64_t value = additive();
    for (;;) {
      // Masking keeps the count within 0 to 63, since a wider shift is undefined in C++; a count
      // of 65 shifts by 1. The left shift goes through uint64_t so that a negative value is
      // shifted as plain bits.
      if (take("<<")) value = int64_t(uint64_t(value) << (additive() & 63));
      else if (take(">>")) value >>= (additive() & 63);
      else return value;
    }
  }
  int64_t additive() {
    int64_t value = multiplicative();
    for (;;) {
      if (take("+")) value += multiplicative();
      else if (take("-")) value -= multiplicative();
      else return value;
    }
  }
  int64_t multiplicative() {
    int64_t value = unary();
    for (;;) {
      // Peeked before take() moves on, so the operator's text and place are still known for
      // choosing / or % and for reporting a zero divisor.
      const Token& op = cursor_.peek();
      if (take("*")) {
        value *= unary();
      } else if (take("/") || take("%")) {
        int64_t right = unary();
        if (right == 0) Fail(op.where, "division by zero");
        value = op.text == "/" ? value / right : value % right;
      } else {
        return value;
      }
    }
  }
  int64_t unary() {
    // Recursing into unary() rather than primary() lets prefixes stack, as in -~1.
    if (take("-")) return -unary();
    if (take("+")) return unary();
    if (take("~")) return ~unary();
    if (mode_ == Mode::Condition && take("!")) return unary() ? 0 : 1;
    return primary();
  }
  int64_t primary() {
    const Token& token = cursor_.next();
    switch (token.kind) {
      case TokenKind::Number: return token.value;
      case TokenKind::Identifier:
        if (mode_ == Mode::Condition) return 0;
        // Fail must not return: control would otherwise run on into the Punct case.
        Fail(token.where, "unknown name '" + token.text + "'");
      case TokenKind::Punct:
        if (token.text == "(") {
          int64_t value = top();
          cursor_.expectPunct(")");
          return value;
        }
        break;
      default:
        break;
    }
    Fail(token.where, "expected a number but found " + Describe(token));
  }

  TokenCursor& cursor_;
  Mode mode_;
};

}  // namespace

// Works on a copy without the suffix, while errors quote the full spelling. "0x1F" gives 1 * 16 +
// 15 = 31 and "010" gives 8. A lone "0" stays decimal, and "0x" without digits is taken as octal
// and fails on the x.
int64_t ParseNumber(const std::string& spelling, const Location& where) {
  std::string digits = spelling;
  while (!digits.empty() && (digits.back() == 'L' || digits.back() == 'l' || digits.back() == 'U' ||
                             digits.back() == 'u')) {
    digits.pop_back();
  }
  int base = 10;
  size_t start = 0;
  if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
    base = 16;
    start = 2;
  } else if (digits.size() > 1 && digits[0] == '0') {
    base = 8;
    start = 1;
  }
  // Catches a spelling that was nothing but suffix letters.
  if (start >= digits.size() && base != 8) Fail(where, "malformed number " + spelling);
  uint64_t value = 0;
  for (size_t i = start; i < digits.size(); ++i) {
    int c = std::tolower(static_cast<unsigned char>(digits[i]));
    int digit = std::isdigit(c) ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : 99;
    if (digit >= base) Fail(where, "malformed number " + spelling);
    value = value * unsigned(base) + unsigned(digit);
    // Tested after each digit, so the 64-bit accumulator cannot wrap before the limit is noticed.
    // 0xFFFFFFFF passes and stays positive as an int64_t.
    if (value > 0xFFFFFFFFull) Fail(where, "number " + spelling + " does not fit in 32 bits");
  }
  return int64_t(value);
}

int64_t EvaluateNumeric(TokenCursor& cursor) { return Evaluator(cursor, Mode::Numeric).top(); }

int64_t EvaluateCondition(TokenCursor& cursor) { return Evaluator(cursor, Mode::Condition).top(); }

// Terms are read one level above '|', leaving the bars to this loop so that each term can have its
// own NOT. 5 | NOT 4 gives set 5 and cleared 4; applied to 0 that leaves 1. Parentheses group bits
// under one NOT, but a NOT inside them is an unknown name.
StyleValue EvaluateStyle(TokenCursor& cursor) {
  StyleValue style;
  Evaluator evaluator(cursor, Mode::Numeric);
  do {
    if (cursor.takeWord("NOT")) {
      style.cleared |= uint32_t(evaluator.styleTerm());
    } else {
      style.set |= uint32_t(evaluator.styleTerm());
    }
  } while (cursor.takePunct("|"));
  return style;
}

}  // namespace rc

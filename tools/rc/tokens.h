// Tokens of a preprocessed script and a cursor that walks them.
#pragma once

#include "diagnostics.h"

#include <cstdint>
#include <string>
#include <vector>

namespace rc {

enum class TokenKind { Identifier, Number, String, Punct, End };

// One token. A string keeps its body as written (escapes undecoded, the
// quotes removed) so that it is decoded and converted once, where it is used.
struct Token {
  TokenKind kind = TokenKind::End;
  std::string text;   // identifier, punctuation, number spelling or string body
  int64_t value = 0;  // a number's value
  Location where;
};

// A read position in a token list that always ends with an End token.
class TokenCursor {
 public:
  explicit TokenCursor(const std::vector<Token>& tokens) : tokens_(tokens) {}

  const Token& peek(size_t ahead = 0) const {
    size_t at = index_ + ahead;
    return at < tokens_.size() ? tokens_[at] : tokens_.back();
  }
  const Token& next() {
    const Token& token = peek();
    if (index_ + 1 < tokens_.size()) ++index_;
    return token;
  }
  bool atEnd() const { return peek().kind == TokenKind::End; }

  // True (and consumes it) when the next token is the punctuation `p`.
  bool takePunct(const char* p) {
    if (peek().kind == TokenKind::Punct && peek().text == p) {
      next();
      return true;
    }
    return false;
  }
  // True (and consumes it) when the next token is the identifier `word`,
  // compared without regard to case as the script's keywords are.
  bool takeWord(const char* word);
  bool isWord(const char* word, size_t ahead = 0) const;

  // Consumes the punctuation `p` or fails with "expected `what`".
  void expectPunct(const char* p);

 private:
  const std::vector<Token>& tokens_;
  size_t index_ = 0;
};

// A short description of a token for messages.
std::string Describe(const Token& token);

}  // namespace rc

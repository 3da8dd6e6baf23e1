// Token cursor helpers.
#include "tokens.h"

#include <strings.h>

namespace rc {

// An `ahead` beyond the list reads the final End token, so the answer is simply false.
bool TokenCursor::isWord(const char* word, size_t ahead) const {
  const Token& token = peek(ahead);
  // The kind test keeps a quoted string spelled like a keyword from matching.
  return token.kind == TokenKind::Identifier && strcasecmp(token.text.c_str(), word) == 0;
}

bool TokenCursor::takeWord(const char* word) {
  if (!isWord(word)) return false;
  next();
  return true;
}

void TokenCursor::expectPunct(const char* p) {
  // A failed takePunct leaves the cursor unmoved, so peek() still gives the offending token's
  // place and text.
  if (!takePunct(p)) Fail(peek().where, std::string("expected '") + p + "' but found " + Describe(peek()));
}

std::string Describe(const Token& token) {
  switch (token.kind) {
    case TokenKind::Identifier: return "'" + token.text + "'";
    case TokenKind::Number: return "number " + token.text;
    case TokenKind::String: return "a string";
    case TokenKind::Punct: return "'" + token.text + "'";
    case TokenKind::End: return "the end of the script";
  }
  return "?";
}

}  // namespace rc

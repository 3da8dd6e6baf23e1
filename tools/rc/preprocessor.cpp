// The script preprocessor.
#include "preprocessor.h"

#include "expression.h"

#include <cctype>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace rc {

namespace {

constexpr int kMaxIncludeDepth = 32;

bool IsIdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Compares without regard to case, but only the text is lowered, so the tail must be given in
// lower case.
bool EndsWith(const std::string& text, const std::string& tail) {
  if (text.size() < tail.size()) return false;
  for (size_t i = 0; i < tail.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[text.size() - tail.size() + i])) != tail[i]) return false;
  }
  return true;
}

bool IsFile(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Gives "res" for "res/app.rc", "/" for "/app.rc" and "." for a bare "app.rc".
std::string FolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash == 0 ? 1 : slash);
}

// Replaces comments by blanks, keeping newlines so that line numbers hold.
// Strings and character literals are left alone.
std::string StripComments(const std::string& text, const std::string& file) {
  std::string out;
  out.reserve(text.size());
  int line = 1;
  for (size_t i = 0; i < text.size();) {
    char c = text[i];
    if (c == '\n') ++line;
    if (c == '"' || c == '\'') {
      size_t j = i + 1;
      while (j < text.size() && text[j] != c && text[j] != '\n') j += (text[j] == '\\' && j + 1 < text.size()) ? 2 : 1;
      // An unclosed literal stops before the newline, which the next round then copies and counts.
      // A stray apostrophe therefore affects no more than the rest of its line.
      size_t end = j < text.size() && text[j] == c ? j + 1 : j;
      out.append(text, i, end - i);
      i = end;
      continue;
    }
    if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
      while (i < text.size() && text[i] != '\n') ++i;
      out += ' ';
      continue;
    }
    if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
      // The opening line is kept because an unclosed comment is reported where it starts.
      int startLine = line;
      size_t end = text.find("*/", i + 2);
      if (end == std::string::npos) Fail({file, startLine}, "comment is not closed");
      for (size_t k = i; k < end; ++k) {
        if (text[k] == '\n') {
          out += '\n';
          ++line;
        }
      }
      out += ' ';
      i = end + 2;
      continue;
    }
    out += c;
    ++i;
  }
  return out;
}

}  // namespace

// Works on one logical line after comments are gone, and gives every token the same location. It
// serves script lines, macro bodies and directive arguments alike, and adds no End token; callers
// that need one append it themselves.
std::vector<Token> Lex(const std::string& line, const Location& where) {
  std::vector<Token> tokens;
  static const char* const kPairs[] = {"&&", "||", "==", "!=", "<=", ">=", "<<", ">>"};
  for (size_t i = 0; i < line.size();) {
    char c = line[i];
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
      continue;
    }
    Token token;
    token.where = where;
    if (IsIdentStart(c)) {
      size_t j = i;
      while (j < line.size() && IsIdentChar(line[j])) ++j;
      token.kind = TokenKind::Identifier;
      token.text = line.substr(i, j - i);
      i = j;
    } else if (std::isdigit(static_cast<unsigned char>(c))) {
      size_t j = i;
      while (j < line.size() && IsIdentChar(line[j])) ++j;
      // Takes letters along with the digits, so 0x1F is one token and ParseNumber sees the full
      // spelling.
      token.kind = TokenKind::Number;
      token.text = line.substr(i, j - i);
      token.value = ParseNumber(token.text, where);
      i = j;
    } else if (c == '"') {
      size_t j = i + 1;
      std::string body;
      for (;;) {
        if (j >= line.size()) Fail(where, "string is not closed");
        // An escape is copied undecoded, both characters at once, so that \" does not close the
        // string. Decoding is left to whoever uses the body.
        if (line[j] == '\\' && j + 1 < line.size()) {
          body.append(line, j, 2);
          j += 2;
        } else if (line[j] == '"') {
          // A doubled quote stands for one quote inside the string.
          if (j + 1 < line.size() && line[j + 1] == '"') {
            // Stored as an escaped quote so that the body has one notation: "a""b" and "a\"b" both
            // give the body a\"b.
            body += "\\\"";
            j += 2;
          } else {
            ++j;
            break;
          }
        } else {
          body += line[j++];
        }
      }
      token.kind = TokenKind::String;
      token.text = body;
      i = j;
    } else {
      token.kind = TokenKind::Punct;
      token.text = std::string(1, c);
      // Two-character operators win over their first character, so << is one token and not two.
      // The index then moves on by the length of the chosen text.
      for (const char* pair : kPairs) {
        if (line.compare(i, 2, pair) == 0) token.text = pair;
      }
      i += token.text.size();
    }
    tokens.push_back(std::move(token));
  }
  return tokens;
}

Preprocessor::Preprocessor(std::vector<std::string> includeDirs) : includeDirs_(std::move(includeDirs)) {}

void Preprocessor::define(const std::string& name, const std::string& value) {
  Macro macro;
  macro.body = Lex(value, Location{"<command line>", 0});
  macros_[name] = macro;
}

// An absolute name is checked as it stands and never searched for. Otherwise the first match wins,
// so the order of includeDirs_ decides between files of the same name.
std::string Preprocessor::findFile(const std::string& name, const std::string& fromFile, bool quoted) const {
  if (!name.empty() && name[0] == '/') return IsFile(name) ? name : std::string();
  if (quoted) {
    std::string folder = FolderOf(fromFile);
    // For a file in the current folder the bare name is kept, so paths in filesRead_ and in
    // messages gain no "./" prefix.
    std::string here = folder == "." ? name : folder + "/" + name;
    if (IsFile(here)) return here;
  }
  for (const std::string& dir : includeDirs_) {
    std::string there = dir + "/" + name;
    if (IsFile(there)) return there;
  }
  return std::string();
}

void Preprocessor::readFile(const std::string& path, const Location& from) {
  std::ifstream in(path, std::ios::binary);
  if (!in) Fail(from, "cannot read " + path);
  std::stringstream text;
  text << in.rdbuf();
  filesRead_.push_back(path);
  readText(path, text.str(), EndsWith(path, ".h") || EndsWith(path, ".c"));
}

void Preprocessor::readText(const std::string& name, const std::string& rawText, bool directivesOnly) {
  // The outermost text counts as depth 1, so 32 nested texts pass and the next one fails. This
  // also stops a file that includes itself.
  if (++depth_ > kMaxIncludeDepth) Fail({name, 0}, "files include each other too deeply");
  std::string text = rawText;
  // A leading UTF-8 byte order mark would otherwise stand before a # on the first line and hide
  // the directive.
  if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
  text = StripComments(text, name);
  // An #include runs this method again from inside directive(), which reads directivesOnly_. The
  // outer file's value is restored at the end so that its later #include lines are judged by its
  // own kind.
  bool outerDirectivesOnly = directivesOnly_;
  directivesOnly_ = directivesOnly;
  // Remembered so that the check at the end looks only at conditionals opened in this text, not at
  // those the including file still has open.
  size_t conditionalsAtStart = conditionals_.size();

  std::istringstream lines(text);
  std::string physical;
  int lineNumber = 0;
  while (std::getline(lines, physical)) {
    ++lineNumber;
    // The location is fixed before lines are joined, so a joined line reports its first physical
    // line.
    Location where{name, lineNumber};
    std::string logical = physical;
    // A backslash at the end of a line joins the next one to it.
    while (!logical.empty() && (logical.back() == '\\' || logical.back() == '\r')) {
      // A carriage return goes first, because in a file with CRLF line ends it hides the backslash
      // behind it.
      if (logical.back() == '\r') {
        logical.pop_back();
        continue;
      }
      logical.pop_back();
      if (!std::getline(lines, physical)) break;
      ++lineNumber;
      logical += physical;
    }
    size_t first = logical.find_first_not_of(" \t\r");
    if (first == std::string::npos) continue;
    if (logical[first] == '#') {
      directive(logical.substr(first + 1), where, name);
      continue;
    }
    // Directives were handled above even in a skipped branch, since #else and #endif must still be
    // seen there. Only ordinary lines are dropped.
    if (directivesOnly || !active()) continue;
    std::set<std::string> busy;
    expand(Lex(logical, where), tokens_, busy, nullptr);
  }
  if (conditionals_.size() > conditionalsAtStart) Fail(conditionals_.back().where, "#if without #endif");
  directivesOnly_ = outerDirectivesOnly;
  --depth_;
}

void Preprocessor::directive(const std::string& text, const Location& where, const std::string& file) {
  size_t start = text.find_first_not_of(" \t");
  if (start == std::string::npos) return;  // a lone "#" is allowed
  size_t end = start;
  while (end < text.size() && IsIdentChar(text[end])) ++end;
  std::string word = text.substr(start, end - start);
  std::string rest = text.substr(end);

  if (word == "ifdef" || word == "ifndef") {
    std::vector<Token> args = Lex(rest, where);
    if (args.size() != 1 || args[0].kind != TokenKind::Identifier) Fail(where, "#" + word + " needs one name");
    bool defined = macros_.count(args[0].text) != 0;
    bool take = active() && (word == "ifdef" ? defined : !defined);
    // active() is read before the push, so the stored parentActive describes the surrounding
    // branch and not this one.
    conditionals_.push_back(Conditional{take, take, false, active(), where});
    return;
  }
  if (word == "if") {
    // In a skipped region the condition is not evaluated, so an expression that would fail there
    // does no harm. The entry is pushed all the same, to pair with its #endif.
    bool take = active() && evaluateCondition(Lex(rest, where), where);
    conditionals_.push_back(Conditional{take, take, false, active(), where});
    return;
  }
  if (word == "elif" || word == "else") {
    if (conditionals_.empty()) Fail(where, "#" + word + " without #if");
    Conditional& top = conditionals_.back();
    if (top.sawElse) Fail(where, "#" + word + " after #else");
    bool take = false;
    if (word == "else") {
      top.sawElse = true;
      take = top.parentActive && !top.taken;
    } else {
      // The expression is evaluated only when it can matter. After #if 1, taken is already true,
      // so a following #elif is skipped unread and #else stays inactive too.
      take = top.parentActive && !top.taken && evaluateCondition(Lex(rest, where), where);
    }
    top.active = take;
    top.taken = top.taken || take;
    return;
  }
  if (word == "endif") {
    if (conditionals_.empty()) Fail(where, "#endif without #if");
    conditionals_.pop_back();
    return;
  }
  // From here on directives act only in a live branch. A skipped #error, #include or unknown
  // directive is ignored.
  if (!active()) return;

  if (word == "include") {
    size_t open = rest.find_first_of("\"<");
    if (open == std::string::npos) Fail(where, "#include needs \"file\" or <file>");
    char close = rest[open] == '"' ? '"' : '>';
    size_t shut = rest.find(close, open + 1);
    if (shut == std::string::npos) Fail(where, "#include file name is not closed");
    std::string name = rest.substr(open + 1, shut - open - 1);
    std::string path = findFile(name, file, close == '"');
    // A header shared with C++ code may include the C++ library's headers,
    // which hold nothing for a script.
    if (path.empty() && close == '>' && directivesOnly_) return;
    if (path.empty()) Fail(where, "cannot find include file " + name);
    readFile(path, where);
    return;
  }
  if (word == "define") {
    size_t nameStart = rest.find_first_not_of(" \t");
    if (nameStart == std::string::npos || !IsIdentStart(rest[nameStart])) Fail(where, "#define needs a name");
    size_t nameEnd = nameStart;
    while (nameEnd < rest.size() && IsIdentChar(rest[nameEnd])) ++nameEnd;
    Macro macro;
    std::string body = rest.substr(nameEnd);
    // Only a parenthesis directly after the name makes a macro function-like: #define A(x) does,
    // while #define A (1) defines A as the three tokens of (1).
    if (nameEnd < rest.size() && rest[nameEnd] == '(') {
      // Kept so that its use can be refused clearly; the script has no use for them.
      macro.functionLike = true;
      size_t shut = rest.find(')', nameEnd);
      body = shut == std::string::npos ? std::string() : rest.substr(shut + 1);
    }
    // The body is stored unexpanded. Names in it are looked up at each use, so they follow later
    // definitions, and a repeated #define replaces the earlier one.
    macro.body = Lex(body, where);
    macros_[rest.substr(nameStart, nameEnd - nameStart)] = macro;
    return;
  }
  if (word == "undef") {
    std::vector<Token> args = Lex(rest, where);
    if (args.size() != 1 || args[0].kind != TokenKind::Identifier) Fail(where, "#undef needs one name");
    macros_.erase(args[0].text);
    return;
  }
  if (word == "pragma" || word == "line") return;
  if (word == "error") Fail(where, "#error" + rest);
  Fail(where, "unknown directive #" + word);
}

// Appends the tokens of in to out, replacing macro names recursively. The busy set holds the
// macros being expanded, which ends cycles: with A defined as B and B as A, expanding A gives B,
// then A again, which is copied as it is. A non-null use replaces the location of each token
// copied out.
void Preprocessor::expand(const std::vector<Token>& in, std::vector<Token>& out, std::set<std::string>& busy,
                          const Location* use) const {
  for (const Token& token : in) {
    auto found = token.kind == TokenKind::Identifier ? macros_.find(token.text) : macros_.end();
    if (found == macros_.end() || busy.count(token.text)) {
      out.push_back(token);
      if (use) out.back().where = *use;
      continue;
    }
    if (found->second.functionLike) Fail(token.where, "function-like macro " + token.text + " cannot be used here");
    busy.insert(token.text);
    // The outermost use is passed down, so tokens from nested macros are reported at the script
    // line that named the first macro, not at the #define.
    expand(found->second.body, out, busy, use ? use : &token.where);
    busy.erase(token.text);
  }
}

// Runs in two passes. Each defined X or defined(X) becomes 1 or 0 first, because expansion would
// otherwise replace X by its value before its existence could be tested. The remaining tokens are
// then expanded and must form exactly one expression.
bool Preprocessor::evaluateCondition(const std::vector<Token>& tokens, const Location& where) const {
  std::vector<Token> resolved;
  for (size_t i = 0; i < tokens.size(); ++i) {
    if (tokens[i].kind == TokenKind::Identifier && tokens[i].text == "defined") {
      size_t at = i + 1;
      bool paren = at < tokens.size() && tokens[at].text == "(";
      if (paren) ++at;
      if (at >= tokens.size() || tokens[at].kind != TokenKind::Identifier) Fail(where, "defined needs a name");
      Token number;
      number.kind = TokenKind::Number;
      number.value = macros_.count(tokens[at].text) ? 1 : 0;
      number.text = number.value ? "1" : "0";
      number.where = where;
      resolved.push_back(number);
      if (paren && (at + 1 >= tokens.size() || tokens[at + 1].text != ")")) Fail(where, "defined( needs ')'");
      // Moves to the last token used; the loop's increment steps past it. For defined(A) at index
      // 0, at is 2 and i becomes 3, the closing parenthesis.
      i = paren ? at + 1 : at;
      continue;
    }
    resolved.push_back(tokens[i]);
  }
  std::vector<Token> expanded;
  std::set<std::string> busy;
  expand(resolved, expanded, busy, nullptr);
  if (expanded.empty()) Fail(where, "#if needs an expression");
  Token end;
  end.where = where;
  expanded.push_back(end);
  TokenCursor cursor(expanded);
  int64_t value = EvaluateCondition(cursor);
  if (!cursor.atEnd()) Fail(where, "unexpected " + Describe(cursor.peek()) + " in #if");
  return value != 0;
}

std::vector<Token> Preprocessor::tokens() const {
  std::vector<Token> all = tokens_;
  Token end;
  // The End token borrows the last token's location, so an error about a script that stops too
  // early points at its last line.
  end.where = all.empty() ? Location{} : all.back().where;
  all.push_back(end);
  return all;
}

}  // namespace rc

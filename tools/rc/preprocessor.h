// The script preprocessor: comments, line joins, #include, #define/#undef,
// #ifdef/#ifndef/#if/#elif/#else/#endif, and object-like macro expansion,
// producing the token list the parser reads. Files named *.h or *.c are read
// for their directives only, so a C header of #define'd ids can be shared
// with the program's code.
#pragma once

#include "tokens.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace rc {

class Preprocessor {
 public:
  explicit Preprocessor(std::vector<std::string> includeDirs);

  // Defines `name` as the tokens of `value` (as -D on the command line does).
  void define(const std::string& name, const std::string& value);
  // Reads `text` as if it were a file called `name`.
  void readText(const std::string& name, const std::string& text, bool directivesOnly);
  // Reads the file at `path`; fails at `from` when it cannot be read.
  void readFile(const std::string& path, const Location& from);
  // The tokens read so far, ended by an End token.
  std::vector<Token> tokens() const;
  // Every file read (the depfile lists them).
  const std::vector<std::string>& filesRead() const { return filesRead_; }

  // The path of `name` as #include "name" from `fromFile` finds it (the
  // including file's folder first, then the include folders), or "" when it
  // is nowhere. With `quoted` false only the include folders are searched.
  std::string findFile(const std::string& name, const std::string& fromFile, bool quoted) const;

 private:
  struct Macro {
    bool functionLike = false;
    std::vector<Token> body;
  };
  struct Conditional {
    bool active;    // the current branch is being read
    bool taken;     // some branch was taken already
    bool sawElse;   // #else was seen
    bool parentActive;
    Location where;
  };

  void directive(const std::string& text, const Location& where, const std::string& file);
  void expand(const std::vector<Token>& in, std::vector<Token>& out, std::set<std::string>& busy,
              const Location* use) const;
  bool evaluateCondition(const std::vector<Token>& tokens, const Location& where) const;
  bool active() const { return conditionals_.empty() || conditionals_.back().active; }

  std::vector<std::string> includeDirs_;
  std::map<std::string, Macro> macros_;
  std::vector<Conditional> conditionals_;
  std::vector<Token> tokens_;
  std::vector<std::string> filesRead_;
  int depth_ = 0;
  bool directivesOnly_ = false;  // the file being read is a C header
};

// Splits one logical line into tokens (strings keep their raw bodies).
std::vector<Token> Lex(const std::string& line, const Location& where);

}  // namespace rc

// What libwin16.so exports: exactly the functions its public headers
// (include/win16/) declare, the Windows API and the host interface. None of
// the layer's own names and none of the standard library's template code.
#include <gtest/gtest.h>

#include <cxxabi.h>
#include <dirent.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Filled by ParseHeaders through Take and read by the test. An exported name without "::" is
// looked up in `functions`, one with a scope in `types`, so members pass on the strength of their
// type alone. Overloads share one entry, since only names are kept.
struct Declared {
  std::set<std::string> functions;  // declared at file scope, not inline
  std::set<std::string> types;      // struct, class, union and enum names
};

// `text` without comments, string literals and preprocessor lines.
std::string CodeOnly(const std::string& text) {
  std::string out;
  bool lineStart = true;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    // The scan stops on the line's own newline and the loop's ++i steps past it. lineStart stays
    // true, so a directive on the very next line is recognised too.
    if (lineStart && c == '#') {  // a directive, with its continuation lines
      while (i < text.size() && !(text[i] == '\n' && text[i - 1] != '\\')) ++i;
      out += '\n';
      continue;
    }
    if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
      while (i < text.size() && text[i] != '\n') ++i;
      out += '\n';
      lineStart = true;
      continue;
    }
    if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
      size_t end = text.find("*/", i + 2);
      // Lands on the closing slash, which the loop's ++i then skips; an unclosed comment ends the
      // scan. The space written next keeps the words on either side from joining.
      i = end == std::string::npos ? text.size() : end + 1;
      out += ' ';
      continue;
    }
    // An empty pair of quotes stands in for the literal, so braces, semicolons and parentheses
    // inside it cannot upset the counts in ParseHeaders.
    if (c == '"' || c == '\'') {
      for (++i; i < text.size() && text[i] != c; ++i)
        if (text[i] == '\\') ++i;
      out += "\"\"";
      continue;
    }
    out += c;
    if (c == '\n') lineStart = true;
    else if (!std::isspace(static_cast<unsigned char>(c))) lineStart = false;
  }
  return out;
}

// The cast matters: isalnum is undefined for negative values, which bytes above 0x7F give where
// char is signed.
bool IsIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Splits at every character that is not part of an identifier. The space added to the end flushes
// a word that reaches the end of `s`.
std::vector<std::string> Words(const std::string& s) {
  std::vector<std::string> words;
  std::string word;
  for (char c : s + " ") {
    if (IsIdentChar(c)) {
      word += c;
    } else if (!word.empty()) {
      words.push_back(word);
      word.clear();
    }
  }
  return words;
}

// One file-scope statement (a declaration up to ";", or the head before "{").
void Take(const std::string& statement, bool opensBody, Declared* out) {
  std::vector<std::string> words = Words(statement);
  // Runs before the early returns below, so types count even when the statement opens a body or is
  // a typedef. A mere mention counts as well: "struct Foo* Bar(int)" records Foo.
  for (size_t i = 0; i + 1 < words.size(); ++i) {
    if (words[i] == "struct" || words[i] == "class" || words[i] == "union" || words[i] == "enum") {
      size_t name = i + 1;
      if (words[name] == "class" && name + 1 < words.size()) ++name;  // enum class
      out->types.insert(words[name]);
    }
  }
  // A head that opens a body is a type or a function defined in the header, neither of which the
  // library has to export.
  if (opensBody || words.empty() || words[0] == "typedef" || words[0] == "using") return;
  size_t paren = statement.find('(');
  if (paren == std::string::npos) return;
  // The function's name is the identifier right before the first parenthesis. For "BOOL Foo(int
  // a)" the head is "BOOL Foo", `name` becomes "Foo" and `before` holds "BOOL".
  std::string head = statement.substr(0, paren);
  while (!head.empty() && std::isspace(static_cast<unsigned char>(head.back()))) head.pop_back();
  size_t start = head.size();
  while (start > 0 && IsIdentChar(head[start - 1])) --start;
  std::string name = head.substr(start);
  std::vector<std::string> before = Words(head.substr(0, start));
  if (name.empty() || before.empty()) return;  // a macro's use, not a declaration
  for (const std::string& w : before)
    if (w == "inline" || w == "constexpr" || w == "static") return;
  out->functions.insert(name);
}

// Reads the folder's own .h files, not its subfolders, and splits each into statements for Take.
// The order readdir gives is irrelevant because the results are sets.
Declared ParseHeaders(const std::string& folder) {
  Declared out;
  DIR* dir = opendir(folder.c_str());
  // EXPECT with a return, since gtest's ASSERT macros only work in functions returning void.
  EXPECT_NE(dir, nullptr) << folder;
  if (!dir) return out;
  while (dirent* entry = readdir(dir)) {
    std::string name = entry->d_name;
    if (name.size() < 3 || name.compare(name.size() - 2, 2, ".h") != 0) continue;
    std::ifstream in(folder + "/" + name);
    std::stringstream all;
    all << in.rdbuf();
    std::string code = CodeOnly(all.str());
    int depth = 0, parens = 0;  // braces inside parentheses are default arguments
    std::string statement;
    for (char c : code) {
      if (c == '(' || c == ')') parens += c == '(' ? 1 : -1;
      if (parens > 0) {
        statement += c;
      } else if (c == '{') {
        // Only what stands outside all braces reaches Take, which keeps class members and the
        // statements of inline bodies out of the set.
        if (depth++ == 0) Take(statement, true, &out);
        statement.clear();
      } else if (c == '}') {
        if (depth > 0) --depth;
        statement.clear();
      } else if (c == ';') {
        if (depth == 0) Take(statement, false, &out);
        statement.clear();
      } else {
        statement += c;
      }
    }
  }
  closedir(dir);
  return out;
}

// The library's exported names, demangled.
std::vector<std::string> Exports(const std::string& library) {
  std::vector<std::string> names;
  std::string command = "nm -D --defined-only --format=posix '" + library + "'";
  FILE* pipe = popen(command.c_str(), "r");
  EXPECT_NE(pipe, nullptr);
  if (!pipe) return names;
  char line[8192];
  while (std::fgets(line, sizeof line, pipe)) {
    std::string text = line;
    // The posix format puts the symbol name first, followed by a space and its type.
    std::string symbol = text.substr(0, text.find(' '));
    if (symbol.empty() || symbol == "\n") continue;
    int status = 0;
    char* plain = abi::__cxa_demangle(symbol.c_str(), nullptr, nullptr, &status);
    // Demangling fails for a name with C linkage, which is then kept as it stands.
    names.push_back(status == 0 && plain ? plain : symbol);
    // __cxa_demangle allocates its result with malloc; after a failure this frees null, which does
    // nothing.
    std::free(plain);
  }
  EXPECT_EQ(pclose(pipe), 0) << command;
  return names;
}

// "Name" of "Name(args)", "Name[abi:cxx11](args)", "Type::Member(args)" or
// "vtable for Type": the qualified name, its last part a function or member.
std::string QualifiedName(const std::string& demangled) {
  for (const char* prefix : {"vtable for ", "typeinfo for ", "typeinfo name for ", "VTT for "}) {
    std::string p = prefix;
    // The added "::" makes the type's name a scope, so the test checks it against the declared
    // types instead of the functions.
    if (demangled.compare(0, p.size(), p) == 0) return demangled.substr(p.size()) + "::";
  }
  std::string name = demangled.substr(0, demangled.find('('));
  size_t abi = name.find("[abi:");
  // For "Name[abi:cxx11]" the tag starts at 4 and its bracket closes at 14, so 11 characters go
  // and "Name" remains.
  if (abi != std::string::npos) name.erase(abi, name.find(']', abi) + 1 - abi);
  return name;
}

// Compares both ways: each exported name must trace back to a header, and each declared function
// must be exported. The assertions on the parsed headers come first, so that a reader that found
// too little fails there and not as a long list of foreign names.
TEST(LayerExports, OnlyTheFunctionsThePublicHeadersDeclare) {
  Declared declared = ParseHeaders(std::string(KOVRA_SOURCE_DIR) + "/platform/include/win16");
  ASSERT_GT(declared.functions.size(), 300u) << "the header reader found the declarations";
  ASSERT_TRUE(declared.functions.count("CreateWindowEx"));
  ASSERT_TRUE(declared.functions.count("HostResetWindowSystem"));
  ASSERT_FALSE(declared.functions.count("At")) << "a member defined in its class is none of the library's";

  std::vector<std::string> exported = Exports(WIN16_LIBRARY);
  ASSERT_FALSE(exported.empty());
  std::vector<std::string> foreign;
  std::set<std::string> exportedFunctions;
  for (const std::string& name : exported) {
    std::string qualified = QualifiedName(name);
    // The first "::" decides, so only the outermost scope is looked up. "std::..." gives "std",
    // which fails unless a header declares a type of that name.
    size_t scope = qualified.find("::");
    bool ok = scope == std::string::npos ? declared.functions.count(qualified) > 0
                                         : declared.types.count(qualified.substr(0, scope)) > 0;
    if (!ok) foreign.push_back(name);
    // Members are left out because the second check concerns free functions only.
    if (scope == std::string::npos) exportedFunctions.insert(qualified);
  }
  std::string list;
  // At most 40 names are printed, while the message still gives the full count.
  for (size_t i = 0; i < foreign.size() && i < 40; ++i) list += "\n  " + foreign[i];
  EXPECT_TRUE(foreign.empty()) << foreign.size() << " exported names no public header declares:" << list;

  std::string missing;
  for (const std::string& f : declared.functions)
    if (!exportedFunctions.count(f)) missing += "\n  " + f;
  EXPECT_TRUE(missing.empty()) << "declared in a public header but not exported (is the declaration in "
                                  "scope where it is defined?):"
                               << missing;
}

}  // namespace

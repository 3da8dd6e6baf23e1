// kovra-rc: compiles a UTF-8 resource script into a C++ source file that
// holds the resources in cp932 and registers them with the layer.
//
//   kovra-rc [-I folder]... [-D name[=value]]... [--depfile file] -o out.cpp script.rc
//
// Exit status 0 on success, 1 for an error in the script (printed as
// "file:line: error: message"), 2 for a bad command line or an output that
// cannot be written. Nothing is written unless the whole script compiles.
#include "builtin_styles.h"
#include "emit.h"
#include "preprocessor.h"
#include "script_parser.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

void Usage() {
  std::cerr << "usage: kovra-rc [-I folder]... [-D name[=value]]... [--depfile file] -o out.cpp script.rc\n";
}

// Writes `text` to a temporary file beside `path` and renames it into place.
bool WriteWhole(const std::string& path, const std::string& text) {
  std::string temporary = path + ".tmp" + std::to_string(getpid());
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << text;
    out.close();
    if (!out) {
      std::remove(temporary.c_str());
      return false;
    }
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> includeDirs;
  std::vector<std::pair<std::string, std::string>> defines;
  std::string output, depfile, script;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    auto value = [&](size_t prefix) -> std::string {
      if (arg.size() > prefix) return arg.substr(prefix);
      if (i + 1 < argc) return argv[++i];
      Usage();
      std::exit(2);
    };
    if (arg.compare(0, 2, "-I") == 0) {
      includeDirs.push_back(value(2));
    } else if (arg.compare(0, 2, "-D") == 0) {
      std::string definition = value(2);
      size_t equals = definition.find('=');
      defines.emplace_back(definition.substr(0, equals),
                           equals == std::string::npos ? "1" : definition.substr(equals + 1));
    } else if (arg == "-o") {
      output = value(2);
    } else if (arg == "--depfile") {
      depfile = value(arg.size());
    } else if (!arg.empty() && arg[0] == '-') {
      Usage();
      return 2;
    } else if (script.empty()) {
      script = arg;
    } else {
      Usage();
      return 2;
    }
  }
  if (script.empty() || output.empty()) {
    Usage();
    return 2;
  }

  std::string source;
  std::vector<std::string> inputs;
  try {
    rc::Preprocessor preprocessor(includeDirs);
    preprocessor.define("RC_INVOKED", "1");
    for (const auto& [name, value] : defines) preprocessor.define(name, value);
    preprocessor.readText(rc::kBuiltinStylesName, rc::kBuiltinStyles, true);
    preprocessor.readFile(script, rc::Location{script, 0});
    std::vector<rc::Token> tokens = preprocessor.tokens();
    rc::ScriptParser parser(tokens, preprocessor);
    std::vector<rc::Resource> resources = parser.parse();
    source = rc::GenerateSource(resources, script);
    inputs = preprocessor.filesRead();
    for (const std::string& file : parser.dataFiles()) {
      if (std::find(inputs.begin(), inputs.end(), file) == inputs.end()) inputs.push_back(file);
    }
  } catch (const rc::CompileError& error) {
    const rc::Location& where = error.where();
    std::cerr << where.file;
    if (where.line > 0) std::cerr << ":" << where.line;
    std::cerr << ": error: " << error.what() << "\n";
    return 1;
  }
  if (!WriteWhole(output, source)) {
    std::cerr << "kovra-rc: cannot write " << output << "\n";
    return 2;
  }
  if (!depfile.empty() && !WriteWhole(depfile, rc::GenerateDepfile(output, inputs))) {
    std::cerr << "kovra-rc: cannot write " << depfile << "\n";
    return 2;
  }
  return 0;
}

// kovra-rc run as the build runs it: scripts that compile, and scripts with
// errors, which must end with exit status 1, a "file:line: error:" message
// and no output written.
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A fresh folder for scripts and their output, removed at the end.
class ScriptFolder {
 public:
  // An empty path means the temporary folder could not be made. The expectation only records the
  // failure, as a constructor cannot use the fatal ASSERT forms.
  ScriptFolder() { EXPECT_FALSE(path_.empty()); }

  std::string path(const std::string& name) const { return path_ + "/" + name; }
  // The stream is a temporary, so it is flushed and closed at the end of the statement, before any
  // later run() starts the compiler.
  void write(const std::string& name, const std::string& text) const {
    std::ofstream(path(name), std::ios::binary) << text;
  }
  bool exists(const std::string& name) const {
    struct stat info;
    return stat(path(name).c_str(), &info) == 0;
  }
  // A file that cannot be opened reads as "", so an empty result alone does not tell a missing
  // file from an empty one; exists() does.
  std::string read(const std::string& name) const {
    std::ifstream in(path(name), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // Runs kovra-rc with `arguments` in this folder; returns the exit status
  // and leaves its error output in `errors`.
  int run(const std::string& arguments, std::string& errors) const {
    // Changing into the folder first lets scripts and arguments use bare names, so messages start
    // with "script.rc:" and not a long path. KOVRA_RC_TOOL is a string literal pasted in at
    // compile time. `arguments` is left unquoted on purpose of splitting: the shell breaks it into
    // separate words. Each run replaces errors.txt.
    std::string command = "cd '" + path_ + "' && '" KOVRA_RC_TOOL "' " + arguments + " 2> '" + path("errors.txt") + "'";
    int status = std::system(command.c_str());
    errors = read("errors.txt");
    // std::system returns a wait status, not an exit code, so it has to be decoded; -1 stands for
    // a shell that did not exit normally or could not be started.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // Fixes the names the tests check afterwards: out.cpp for the generated source and out.d for the
  // depfile. Each call overwrites script.rc, but other files in the folder stay, so one test can
  // compile several scripts against its own headers and images.
  int compile(const std::string& script, std::string& errors) const {
    write("script.rc", script);
    return run("--depfile out.d -o out.cpp script.rc", errors);
  }

 private:
  // Must stay declared before path_: members are initialised in declaration order, and path_
  // refers to the string held inside folder_.
  TempFolder folder_{"kovra-rc-test"};
  const std::string& path_ = folder_.path();
};

}  // namespace

TEST(ResourceCompiler, ErrorsNameTheFileAndLineAndWriteNothing) {
  struct Case {
    const char* what;
    const char* script;
    const char* where;    // the start of the message
    const char* message;  // a part of it
  } cases[] = {
      {"missing comma", "D DIALOG 0, 0, 10 10\nBEGIN\nEND\n", "script.rc:1: error:", "expected ','"},
      {"unknown style name", "D DIALOG 0, 0, 10, 10\nSTYLE WS_POPUP |\n  WS_NO_SUCH_STYLE\nBEGIN\nEND\n",
       "script.rc:3: error:", "unknown name 'WS_NO_SUCH_STYLE'"},
      {"unknown control style", "D DIALOG 0, 0, 10, 10\nBEGIN\n LTEXT \"a\", 1, 0, 0, 1, 1, SS_NOPE\nEND\n",
       "script.rc:3: error:", "unknown name 'SS_NOPE'"},
      {"character without a cp932 form", "D DIALOG 0, 0, 10, 10\nCAPTION \"ok\"\nBEGIN\n LTEXT \"caf\xC4\x89\", 1, 0, 0, 1, 1\nEND\n",
       "script.rc:4: error:", "has no cp932 form"},
      {"invalid UTF-8", "STRINGTABLE\nBEGIN\n 1 \"\xFF\xFE\"\nEND\n", "script.rc:3: error:", "not valid UTF-8"},
      {"unknown resource type", "\n\nX WINDOW 1, 2\n", "script.rc:3: error:", "unknown resource type 'WINDOW'"},
      {"unknown control statement", "D DIALOG 0,0,1,1\nBEGIN\n BUTTON \"a\", 1, 0,0,1,1\nEND\n",
       "script.rc:3: error:", "unknown control statement 'BUTTON'"},
      {"unclosed string", "D DIALOG 0,0,1,1\nCAPTION \"open\nBEGIN\nEND\n", "script.rc:2: error:", "not closed"},
      {"unclosed comment", "/* one\n two\n", "script.rc:1: error:", "comment is not closed"},
      {"BEGIN without END", "M MENU\nBEGIN\n MENUITEM \"a\", 1\n", "script.rc:3: error:", "BEGIN without END"},
      {"names are unique whatever their case", "A MENU\nBEGIN\n MENUITEM \"a\", 1\nEND\na MENU\nBEGIN\n MENUITEM \"b\", 2\nEND\n",
       "script.rc:5: error:", "defined twice (first at script.rc:1)"},
      {"string ids are unique", "STRINGTABLE\nBEGIN\n 1 \"a\"\nEND\nSTRINGTABLE\nBEGIN\n 1 \"b\"\nEND\n",
       "script.rc:7: error:", "string 1 is defined twice"},
      {"empty popup", "M MENU\nBEGIN\n POPUP \"p\"\n BEGIN\n END\nEND\n", "script.rc:3: error:", "at least one item"},
      {"unknown menu option", "M MENU\nBEGIN\n MENUITEM \"a\", 1, BOLD\nEND\n", "script.rc:3: error:", "unknown menu option"},
      {"SHIFT on an ASCII key", "A ACCELERATORS\nBEGIN\n \"a\", 1, SHIFT\nEND\n", "script.rc:3: error:",
       "SHIFT and CONTROL need a VIRTKEY"},
      {"long accelerator key", "A ACCELERATORS\nBEGIN\n \"ab\", 1\nEND\n", "script.rc:3: error:", "one character"},
      {"id out of range", "D DIALOG 0,0,1,1\nBEGIN\n LTEXT \"a\", 70000, 0,0,1,1\nEND\n", "script.rc:3: error:",
       "control id 70000 is outside"},
      {"unknown escape", "STRINGTABLE\nBEGIN\n 1 \"C:\\TEMP\"\nEND\n", "script.rc:3: error:", "unknown escape \\T"},
      {"missing bitmap", "B BITMAP \"nowhere.bmp\"\n", "script.rc:1: error:", "cannot find nowhere.bmp"},
      {"function-like macro", "#define F(x) x\nD DIALOG F(1), 0, 1, 1\nBEGIN\nEND\n", "script.rc:2: error:",
       "function-like macro F"},
      {"#error", "#ifndef SOMETHING\n#error SOMETHING is needed\n#endif\n", "script.rc:2: error:", "SOMETHING is needed"},
      {"#if without #endif", "\n#if 1\n", "script.rc:2: error:", "#if without #endif"},
      {"#else twice", "#if 0\n#else\n#else\n#endif\n", "script.rc:3: error:", "after #else"},
      {"missing include", "#include \"missing.h\"\n", "script.rc:1: error:", "cannot find include file missing.h"},
      {"division by zero", "STRINGTABLE\nBEGIN\n 1/0 \"a\"\nEND\n", "script.rc:3: error:", "division by zero"},
  };
  for (const Case& c : cases) {
    ScriptFolder folder;
    // Seeds an output file, so the check below shows that a failed compile neither truncates nor
    // replaces what an earlier build left.
    folder.write("out.cpp", "previous output");
    std::string errors;
    EXPECT_EQ(folder.compile(c.script, errors), 1) << c.what;
    // rfind with position 0 matches only at the very start, so nothing may be printed before the
    // location; the message part may follow anywhere.
    EXPECT_EQ(errors.rfind(c.where, 0), 0u) << c.what << ": " << errors;
    EXPECT_NE(errors.find(c.message), std::string::npos) << c.what << ": " << errors;
    EXPECT_EQ(folder.read("out.cpp"), "previous output") << c.what;
    EXPECT_FALSE(folder.exists("out.d")) << c.what;
  }
}

TEST(ResourceCompiler, ErrorsInIncludedFilesNameThatFile) {
  ScriptFolder folder;
  folder.write("ids.h", "#define IDD_A 1\n#if\n#endif\n");
  std::string errors;
  EXPECT_EQ(folder.compile("#include \"ids.h\"\n", errors), 1);
  EXPECT_EQ(errors.find("ids.h:2: error:"), 0u) << errors;

  folder.write("bad.xpm", "/* XPM */\nstatic char* x[] = {\n\"2 1 1 1\",\n\". c #000000\",\n\"...\"\n};\n");
  EXPECT_EQ(folder.compile("I ICON \"bad.xpm\"\n", errors), 1);
  EXPECT_EQ(errors.find("bad.xpm:5: error:"), 0u) << errors;
  EXPECT_NE(errors.find("pixel row has 3 characters, not 2"), std::string::npos) << errors;

  // Carries the BM signature but ends after four bytes, far short of a BMP header.
  folder.write("bad.bmp", "BMxx");
  EXPECT_EQ(folder.compile("B BITMAP \"bad.bmp\"\n", errors), 1);
  EXPECT_NE(errors.find("not a BMP file"), std::string::npos) << errors;

  // A well-formed 1x1 image whose only colour is None, that is transparent, which a BITMAP
  // resource must refuse.
  folder.write("see.xpm", "/* XPM */\nstatic char* x[] = {\n\"1 1 1 1\",\n\". c None\",\n\".\"\n};\n");
  EXPECT_EQ(folder.compile("B BITMAP \"see.xpm\"\n", errors), 1);
  EXPECT_NE(errors.find("no transparent colour"), std::string::npos) << errors;
}

TEST(ResourceCompiler, TheDepfileListsTheScriptItsIncludesAndItsImages) {
  ScriptFolder folder;
  // Headers are shared with C++ code, so a system include and a function declaration must pass
  // without an error while the #define still takes effect.
  folder.write("ids.h", "#define IDI_A 5\n#include <cstddef>\nint declarationsAreSkipped(void);\n");
  folder.write("a.xpm", "/* XPM */\nstatic char* a[] = {\n\"1 1 1 1\",\n\". c red\",\n\".\"\n};\n");
  std::string errors;
  // One image serves two resources with the same id but different types, which is no duplicate and
  // must still yield a single depfile entry.
  ASSERT_EQ(folder.compile("#include \"ids.h\"\nIDI_A ICON \"a.xpm\"\nIDI_A CURSOR \"a.xpm\"\n", errors), 0) << errors;
  EXPECT_EQ(errors, "");
  std::string depfile = folder.read("out.d");
  EXPECT_EQ(depfile.rfind("out.cpp:", 0), 0u) << depfile;
  for (const char* input : {"script.rc", "ids.h", "a.xpm"}) {
    EXPECT_NE(depfile.find(input), std::string::npos) << input << " in " << depfile;
  }
  // The first and the last occurrence coincide only when the name appears once.
  EXPECT_EQ(depfile.find("a.xpm"), depfile.rfind("a.xpm")) << "listed once: " << depfile;
  std::string source = folder.read("out.cpp");
  EXPECT_NE(source.find("#include \"win16/resources.h\""), std::string::npos);
  // The entries begin with type and id: 3 is RT_ICON and 1, checked next, is RT_CURSOR, both with
  // the id 5 that IDI_A expands to.
  EXPECT_NE(source.find("{3, 5, nullptr,"), std::string::npos) << source;
  EXPECT_NE(source.find("{1, 5, nullptr,"), std::string::npos) << source;
}

TEST(ResourceCompiler, CommandLineDefinitionsSteerConditionals) {
  ScriptFolder folder;
  // Written by hand and compiled through run(), because compile() has a fixed argument list with
  // no room for definitions.
  folder.write("script.rc",
               "#ifdef WITH_EXTRA\nExtra MENU\nBEGIN\n MENUITEM \"x\", EXTRA_ID\nEND\n#endif\n"
               "Always MENU\nBEGIN\n MENUITEM \"y\", 1\nEND\n");
  std::string errors;
  // EXTRA_ID is undefined in this run, so success also shows that the skipped block is not
  // evaluated.
  ASSERT_EQ(folder.run("-o out.cpp script.rc", errors), 0) << errors;
  EXPECT_EQ(folder.read("out.cpp").find("\"Extra\""), std::string::npos);
  // Covers both spellings, -DNAME joined and -D NAME=value as two words.
  ASSERT_EQ(folder.run("-DWITH_EXTRA -D EXTRA_ID=0x20 -o out.cpp script.rc", errors), 0) << errors;
  // The menu item is checked as bytes: words are little-endian, so id 0x20 becomes 0x20, 0x00, and
  // the text "x" follows as 0x78 with its NUL.
  std::string source = folder.read("out.cpp");
  EXPECT_NE(source.find("\"Extra\""), std::string::npos);
  // The item id 0x20 follows the flags word (MF_END, 0x80).
  EXPECT_NE(source.find("0x80, 0x00, 0x20, 0x00, 0x78, 0x00"), std::string::npos) << source;
}

TEST(ResourceCompiler, JapaneseNamesAreWrittenAsEscapedCp932) {
  ScriptFolder folder;
  std::string errors;
  // The script holds the name as three UTF-8 bytes; the output must hold two cp932 bytes in octal,
  // 0x95 as \225 and 0x5C as \134. An octal escape ends after three digits, so it cannot absorb a
  // character that follows.
  ASSERT_EQ(folder.compile("\"\xE8\xA1\xA8\" MENU\nBEGIN\n MENUITEM \"a\", 1\nEND\n", errors), 0) << errors;
  // 表 is 0x95 0x5C in cp932: the backslash byte must not become an escape.
  EXPECT_NE(folder.read("out.cpp").find("\"\\225\\134\""), std::string::npos);
}

TEST(ResourceCompiler, BadCommandLinesExitWithTwo) {
  ScriptFolder folder;
  // An empty script that exists, so the failures below come from the arguments and not from a
  // missing input.
  folder.write("script.rc", "");
  std::string errors;
  // Status 2 covers, in turn, no output name, no script, an unknown option and an output that
  // cannot be created.
  EXPECT_EQ(folder.run("script.rc", errors), 2);
  EXPECT_NE(errors.find("usage"), std::string::npos);
  EXPECT_EQ(folder.run("-o out.cpp", errors), 2);
  EXPECT_EQ(folder.run("--bogus -o out.cpp script.rc", errors), 2);
  EXPECT_EQ(folder.run("-o /nonexistent-folder/out.cpp script.rc", errors), 2);
  // An unreadable script counts as a compile error, so it ends with 1 although the command line
  // itself is well formed.
  EXPECT_EQ(folder.run("-o out.cpp missing.rc", errors), 1);
  EXPECT_NE(errors.find("cannot read missing.rc"), std::string::npos) << errors;
}

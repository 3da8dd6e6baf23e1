// kovra-rc with .ico and .cur files: good files compile, and a malformed or
// unsupported one ends the run with status 1, an error naming the file and
// no output written.
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Builds small icon and cursor files byte by byte, runs the resource compiler on them through the
// shell, and checks its exit status, its error text and whether it left an output. A case starts
// from the valid defaults of IconFile and changes a few fields; Bytes() then lays out the image
// and the directory, low byte first. Folder::Compile writes those bytes and a one-line script,
// runs the tool and hands back what it reported. Cases share no files: each has its own Folder, so
// Wrote() cannot see the output of an earlier one.
void Put(std::string& s, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) s += char((value >> (8 * i)) & 0xFF);
}

// The parts of a one-image icon or cursor file, to be spoilt one at a time.
struct IconFile {
  int type = 1;                 // 1 icon, 2 cursor
  int count = 1;                // the number of images the header claims
  // Setting this apart from `count` makes the header disagree with the directory that follows it.
  int written = -1;             // directory entries written; -1: `count`
  int width = 4, height = 4;
  int hotX = 0, hotY = 0;       // cursors only
  int bits = 4;
  uint32_t compression = 0;
  int32_t offsetShift = 0;      // moves the image's offset in the directory
  size_t cut = 0;               // bytes cut off the end
  bool png = false;             // a PNG signature instead of a header

  // The image is built first because the directory entries in front of it state its size.
  std::string Bytes() const {
    std::string image;
    if (png) {
      // The lengths are given because the padding is zeros; the result is 48 bytes, longer than a
      // bitmap header.
      image = std::string("\x89PNG\r\n\x1a\n", 8) + std::string(40, '\0');
    } else {
      Put(image, 40, 4);
      Put(image, uint32_t(width), 4);
      // An icon's header counts the colour rows and the mask rows together, so 4 rows are stated
      // as 8.
      Put(image, uint32_t(height * 2), 4);
      Put(image, 1, 2);
      Put(image, uint32_t(bits), 2);
      Put(image, compression, 4);
      // The fields so far take 20 bytes; these zeros fill the header up to the 40 it declares.
      image += std::string(20, '\0');
      int colours = bits <= 8 ? 1 << bits : 0;
      for (int i = 0; i < colours; ++i) Put(image, i == 1 ? 0x00FF0000u : 0u, 4);  // index 1 red
      // Rows are padded to 4 bytes: 4 pixels of 4 bits give 4 bytes, 4 pixels of 24 bits give 12.
      size_t stride = (size_t(width) * bits + 31) / 32 * 4;
      image += std::string(stride * size_t(height), bits == 4 ? '\x11' : '\0');
      // The mask has one bit per pixel in rows padded the same way; zero bits leave the image
      // opaque.
      image += std::string((size_t(width) + 31) / 32 * 4 * size_t(height), '\0');
    }
    std::string file;
    Put(file, 0, 2);
    Put(file, uint32_t(type), 2);
    Put(file, uint32_t(count), 2);
    int entries = written < 0 ? count : written;
    for (int i = 0; i < entries; ++i) {
      file += char(width & 0xFF);
      file += char(height & 0xFF);
      file += char(0);
      file += char(0);
      Put(file, uint32_t(type == 2 ? hotX : 1), 2);
      Put(file, uint32_t(type == 2 ? hotY : bits), 2);
      Put(file, uint32_t(image.size()), 4);
      // Offsets count from the start of the file: one entry gives 6 + 16 = 22.
      Put(file, uint32_t(6 + 16 * entries + offsetShift), 4);
    }
    file += image;
    // The cut comes after the sizes are written, so the directory still promises the whole image.
    return file.substr(0, file.size() - cut);
  }
};

// A fresh folder with a script naming one icon or cursor file.
class Folder {
 public:
  Folder() { EXPECT_FALSE(path_.empty()); }

  // Compiles `statement` with `file` written as `name`; the exit status, the
  // error output in `errors`.
  int Compile(const std::string& statement, const std::string& name, const std::string& file, std::string& errors) {
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // tool runs.
    std::ofstream(path_ + "/" + name, std::ios::binary) << file;
    std::ofstream(path_ + "/script.rc", std::ios::binary) << statement << " \"" << name << "\"\n";
    std::string command = "cd '" + path_ + "' && '" KOVRA_RC_TOOL "' -o out.cpp script.rc 2> errors.txt";
    int status = std::system(command.c_str());
    std::ifstream in(path_ + "/errors.txt");
    std::stringstream text;
    text << in.rdbuf();
    errors = text.str();
    // system() gives a wait status, not an exit code; -1 matches neither status the tests expect.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  bool Wrote() const {
    struct stat info;
    return stat((path_ + "/out.cpp").c_str(), &info) == 0;
  }

 private:
  TempFolder folder_{"kovra-rc-icon"};
  const std::string& path_ = folder_.path();
};

TEST(RcIconFiles, GoodIconAndCursorFilesCompile) {
  struct Case {
    const char* statement;
    const char* name;
    IconFile file;
  };
  IconFile icon;
  IconFile cursor;
  cursor.type = 2;
  cursor.hotX = 3;
  cursor.hotY = 2;
  IconFile deep;
  deep.bits = 24;
  const Case cases[] = {{"I ICON", "a.ico", icon}, {"C CURSOR", "a.cur", cursor}, {"D ICON", "deep.ico", deep}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Folder folder;
    std::string errors;
    EXPECT_EQ(folder.Compile(c.statement, c.name, c.file.Bytes(), errors), 0) << errors;
    EXPECT_TRUE(folder.Wrote());
  }
}

TEST(RcIconFiles, BadFilesAreRefusedWithTheirReason) {
  struct Case {
    const char* what;
    const char* statement;
    const char* name;
    IconFile file;
    const char* message;
  };
  auto with = [](auto change) {
    IconFile f;
    change(f);
    return f;
  };
  const Case cases[] = {
      {"a cursor file as an icon", "I ICON", "a.ico", with([](IconFile& f) { f.type = 2; }), "not an .ico file"},
      {"an icon file as a cursor", "C CURSOR", "a.cur", with([](IconFile&) {}), "not a .cur file"},
      {"no images", "I ICON", "a.ico", with([](IconFile& f) { f.count = 0; }), "directory is truncated"},
      {"a directory longer than the file", "I ICON", "a.ico", with([](IconFile& f) {
         // Forty entries need 640 bytes after the header, and the whole file has 158.
         f.count = 40;
         f.written = 1;
       }),
       "directory is truncated"},
      {"an image beyond the end", "I ICON", "a.ico", with([](IconFile& f) { f.offsetShift = 4000; }),
       "outside the file"},
      {"a truncated image", "I ICON", "a.ico", with([](IconFile& f) { f.cut = 8; }), "outside the file"},
      {"a PNG image", "I ICON", "a.ico", with([](IconFile& f) { f.png = true; }), "PNG images"},
      {"a compressed image", "I ICON", "a.ico", with([](IconFile& f) { f.compression = 2; }), "uncompressed"},
      {"sixteen bits", "I ICON", "a.ico", with([](IconFile& f) { f.bits = 16; }), "uncompressed"},
      {"a hot spot outside", "C CURSOR", "a.cur",
       with([](IconFile& f) {
         f.type = 2;
         // The columns of a 4-pixel image are 0 to 3, so 4 is the first one outside.
         f.hotX = 4;
       }),
       "hot spot lies outside"},
      {"another kind of file", "I ICON", "a.png", with([](IconFile&) {}), ".xpm, .ico or .cur"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Folder folder;
    std::string errors;
    EXPECT_EQ(folder.Compile(c.statement, c.name, c.file.Bytes(), errors), 1) << errors;
    EXPECT_NE(errors.find(": error:"), std::string::npos) << errors;
    // The message is checked too, so a file refused for some other reason does not pass.
    EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
    EXPECT_FALSE(folder.Wrote());
  }
}

}  // namespace

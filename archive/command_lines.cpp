/*
 * Builds command lines for the archiver libraries by appending switches, archive, target and list
 * in a fixed order; optional switches carry their own trailing blank, so leaving one out needs no
 * other change. Paths pass through Quoted, and directories that need a closing backslash get it
 * first, so that it falls inside the quotes. Ready-made lists and extra switches go in unchanged.
 * No state is kept: a builder returns a string, which the archiver classes pass to Run.
 */
#include "archive/command_lines.h"

#include "base/names.h"

#include <cstring>

namespace {

// `text` quoted as a command line needs it.
std::string Quoted(const char* text) {
  // The three spare bytes hold two quotes and the terminator: a 10-byte name gets a 13-byte
  // buffer.
  std::string out(std::strlen(text) + 3, '\0');
  if (!QuoteName(out.data(), out.size(), text)) return text;
  // Cuts the buffer back to the C string; leftover NUL bytes would otherwise land inside the
  // command line and end it early.
  out.resize(std::strlen(out.c_str()));
  return out;
}

bool Given(const char* text) { return text && *text; }

void AppendExtra(std::string& line, const char* extra) {
  if (Given(extra)) {
    line += extra;
    line += ' ';
  }
}

}  // namespace

std::string StatusSwitch(bool showStatus) { return showStatus ? "-n0a2r2x1 " : "-n1a2r2x1 "; }

std::string DirectoryWithBackslash(const char* directory) {
  std::string out = directory;
  if (out.size() > 3) {
    // A trailing backslash is one only when it is not a trail byte.
    size_t i = 0;
    // The scan runs from the front because a cp932 trail byte can equal a backslash: a name ending
    // in the bytes 83 5C still gets one added.
    bool endsWithSeparator = false;
    while (i < out.size()) {
      unsigned char c = static_cast<unsigned char>(out[i]);
      bool lead = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
      // Set anew for each character, so the value left after the loop is that of the last one.
      endsWithSeparator = !lead && c == '\\' && i + 1 == out.size();
      i += lead && i + 1 < out.size() ? 2 : 1;
    }
    if (!endsWithSeparator) out += '\\';
  }
  return out;
}

void AppendListName(std::string& list, const char* name) {
  list += Quoted(name);
  list += ' ';
}

void AppendConflictName(std::string& text, const char* name) {
  // An added name ends in a quote and a blank, so a tail of three dots shows that the text is
  // already closed.
  if (text.size() >= 3 && text.compare(text.size() - 3, 3, "...") == 0) return;
  // With 20 bytes in the text a 17-byte name still goes in (47), while an 18-byte one makes 48 and
  // brings the dots.
  if (text.size() + std::strlen(name) + 10 < 48) {
    text += '"';
    text += name;
    text += "\" ";
  } else {
    text += "...";
  }
}

bool BuildNameList(const std::vector<std::string>& names, std::string& list, size_t limit) {
  list.clear();
  for (const std::string& name : names) AppendListName(list, name.c_str());
  // The list is complete even when false is returned. With a limit of 100, a list of 98 bytes
  // passes and one of 99 does not.
  return limit == 0 || list.size() + 2 <= limit;
}

std::string LhaExtractCommand(const ArchiveRequest& r, bool showStatus) {
  std::string line = r.mode == ARC_MODE_NEVER ? "x -jn1 " : r.mode == ARC_MODE_IF_NEWER ? "x -c0 " : "x -c1 ";
  line += StatusSwitch(showStatus);
  if (r.flags & ARC_FLAG_VIEW) line += "-jf0 ";
  AppendExtra(line, r.extra);
  line += Quoted(r.archive);
  line += ' ';
  if (Given(r.target)) line += Quoted(DirectoryWithBackslash(r.target).c_str());
  if (Given(r.list)) {
    line += ' ';
    line += r.list;
  }
  return line;
}

std::string LhaMethodSwitch(int method, int version, bool* fallback) {
  if (fallback) *fallback = false;
  // A method the library is too old for breaks out to the fallback return: method 7 gives an empty
  // switch at version 61 and "-jm4 " at 62. An unlisted method also gives an empty switch, but
  // leaves fallback false.
  switch (method) {
    case 5: return "-jm2 ";
    case 6:
      if (version >= 60) return "-jm3 ";
      break;
    case 7:
      if (version > 61) return "-jm4 ";
      break;
    default: return "";
  }
  if (fallback) *fallback = true;
  return "";
}

std::string LhaCompressCommand(const ArchiveRequest& r, bool showStatus, const std::string& methodSwitch) {
  bool move = (r.flags & ARC_FLAG_MOVE) != 0;
  std::string line = move ? "m " : "u ";
  line += r.mode == ARC_MODE_NEVER ? "-jn1 " : r.mode == ARC_MODE_IF_NEWER ? "-c0 " : "-c1 ";
  line += StatusSwitch(showStatus);
  line += methodSwitch;
  AppendExtra(line, r.extra);
  line += Quoted(r.archive);
  line += ' ';
  // Target and list are used without a Given test, so neither may be null here, unlike in
  // extraction.
  line += Quoted(DirectoryWithBackslash(r.target).c_str());
  line += ' ';
  line += r.list;
  return line;
}

std::string LhaDeleteCommand(const char* archive, const char* list, bool showStatus) {
  // The list goes in unquoted because its names were quoted one by one; quotes around the whole
  // would make it a single name.
  return "d " + StatusSwitch(showStatus) + Quoted(archive) + " " + list;
}

std::string LhaRenameCommand(const char* archive, const char* member, bool showStatus) {
  return "n " + StatusSwitch(showStatus) + Quoted(archive) + " " + Quoted(member);
}

std::string LhaSelfExtractingCommand(int type, const char* archive) {
  const char* kind = type == 1 ? "-jw0 -a2r2x1 " : type == 3 ? "-jw1 -a2r2x1 " : "-jw2 -a2r2x1 ";
  return std::string("s ") + kind + Quoted(archive);
}

std::string LhaPlainCommand(const char* archive, const char* selfExtracting) {
  return "j " + Quoted(archive) + " " + Quoted(selfExtracting);
}

std::string ZipExtractCommand(const ArchiveRequest& r) {
  std::string line = r.mode == ARC_MODE_ALWAYS ? "-x " : "-u ";
  AppendExtra(line, r.extra);
  line += Quoted(r.archive);
  line += ' ';
  line += Quoted(DirectoryWithBackslash(r.target).c_str());
  if (Given(r.list)) {
    line += ' ';
    line += r.list;
  }
  return line;
}

std::string ZipListCommand(const char* archive) { return "-v " + Quoted(archive); }

std::string ArjExtractCommand(const ArchiveRequest& r, bool showStatus) {
  std::string line = r.mode == ARC_MODE_ALWAYS ? "e -c -jd " : "e -u -jd ";
  if (!showStatus) line += "-i ";
  AppendExtra(line, r.extra);
  line += Quoted(r.archive);
  line += ' ';
  if (Given(r.target)) line += Quoted(DirectoryWithBackslash(r.target).c_str());
  if (Given(r.list)) {
    line += ' ';
    line += r.list;
  }
  return line;
}

std::string IshDecodeCommand(const char* ishFile, const char* target) {
  // The target follows "/f=" with no blank between and gets no backslash added.
  return "/q " + Quoted(ishFile) + " /f=" + Quoted(target);
}

std::string IshEncodeCommand(const char* file, const char* target) {
  return "/s " + Quoted(file) + " /f=" + Quoted(target);
}

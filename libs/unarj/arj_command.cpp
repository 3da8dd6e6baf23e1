/*
 * Runs the extract commands of the ARJ library and answers its archive checks and member searches.
 * A command string is split into words and parsed, the archive and target folder are opened, and
 * then headers are read one at a time, with each extractable member passed to an extract session
 * that receives its decoded bytes. Checks and listings use the same reader without decoding; a
 * listing loads all members first and then searches them in memory.
 */
#include "unarj/arj_command.h"

#include "common/command_line.h"
#include "common/extract_rules.h"
#include "common/extract_session.h"
#include "unarj/arj_decode.h"
#include "unarj/arj_settings.h"
#include "win16/dos.h"
#include "win16/host.h"
#include "win16/text.h"

#include <cerrno>

namespace {

// Takes its argument by value, since AnsiUpper changes the text in place and callers still need
// the original spelling for messages and paths.
std::string Folded(std::string text) {
  AnsiUpper(text.data());
  return text;
}

std::string MethodText(uint8_t method) { return "-arj" + std::to_string(method) + "-"; }

// Four attribute letters (read-only, hidden, system, archive) or "-".
std::string AttributeText(const ArjMember& m) {
  // Unix members store permission bits instead of DOS attributes, so only read-only can be
  // derived, from a missing owner write bit: mode 0444 gives "R---", 0644 gives "----".
  unsigned bits = 0;
  if (m.hostOs == ARJ_HOST_UNIX) {
    if ((m.accessMode & 0200) == 0) bits |= 0x01;
  } else {
    bits = m.accessMode;
  }
  std::string text = "----";
  if (bits & 0x01) text[0] = 'R';
  if (bits & 0x02) text[1] = 'H';
  if (bits & 0x04) text[2] = 'S';
  if (bits & 0x20) text[3] = 'A';
  return text;
}

int OpenSource(const std::string& dosPath, FileSource& file) {
  std::string host;
  if (HostPathFromDos(dosPath.c_str(), host) != 0) return ARC_FILE_NOT_FOUND;
  if (file.Open(host)) return ARC_OK;
  // A path through a plain file names no archive either.
  return errno == ENOENT || errno == ENOTDIR ? ARC_FILE_NOT_FOUND : ARC_CANNOT_READ;
}

// Each text ends in a colon and a blank because callers append the archive path directly.
const char* ArchiveErrorText(int result) {
  switch (result) {
    case ARC_FILE_NOT_FOUND: return "Cannot find the archive: ";
    case ARC_NOT_ARCHIVE: return "Not an ARJ archive: ";
    case ARC_ARCHIVE_TRUNCATED: return "The archive is cut off: ";
    case ARC_BAD_HEADER: return "Damaged header in the archive: ";
    default: return "Cannot read the archive: ";
  }
}

struct ArjCommand {
  OverwriteMode mode = OverwriteMode::Never;
  std::string archive;
  std::string target;
  std::vector<std::string> names;
};

// Expects the verb, then switches, the archive, an optional target and member names. Switches
// count only between verb and archive; a later word starting with "-" is taken as a name. A lone
// "-" also ends the switches and becomes the archive.
int ParseCommand(const std::vector<std::string>& words, ArjCommand& command, OutputText& output) {
  std::string verb = words.empty() ? "" : Folded(words[0]);
  if (verb != "E" && verb != "X") {
    output.AppendLine(words.empty() ? "No command." : "Unknown command: " + words[0]);
    return ARC_BAD_COMMAND;
  }
  bool update = false, always = false;
  size_t i = 1;
  for (; i < words.size() && words[i].size() > 1 && words[i][0] == '-'; ++i) {
    std::string sw = Folded(words[i]);
    if (sw == "-U") update = true;
    else if (sw == "-C") always = true;
    else if (sw == "-JD" || sw == "-I") continue;  // paths are always kept; there is no status window
    else {
      output.AppendLine("Unknown switch: " + words[i]);
      return ARC_BAD_COMMAND;
    }
  }
  if (update && always) {
    output.AppendLine("-u and -c cannot be given together.");
    return ARC_BAD_COMMAND;
  }
  // A switch overrides the stored setting, which is consulted only when neither -u nor -c was
  // given.
  command.mode = always   ? OverwriteMode::Always
                 : update ? OverwriteMode::IfNewer
                          : CurrentArjSettings().existingFiles;
  if (i >= words.size()) {
    output.AppendLine("No archive given.");
    return ARC_BAD_COMMAND;
  }
  command.archive = words[i++];
  // A target ends in a backslash (or is a bare drive); anything else is a name.
  if (i < words.size() && LooksLikeFolder(words[i])) command.target = words[i++];
  command.names.assign(words.begin() + static_cast<long>(i), words.end());
  return ARC_OK;
}

}  // namespace

MemberInfo ArjMemberInfo(const ArjMember& m) {
  MemberInfo info;
  info.path = m.listedName();
  info.unpackedSize = m.originalSize;
  info.packedSize = m.packedSize;
  info.ratio = RatioPerMille(m.packedSize, m.originalSize);
  // The date is in the high word and the time in the low one: 0x5A210800 splits into 0x5A21 and
  // 0x0800.
  info.dosDate = static_cast<uint16_t>(m.dosDateTime >> 16);
  info.dosTime = static_cast<uint16_t>(m.dosDateTime & 0xFFFF);
  info.attributes = AttributeText(m);
  info.method = MethodText(m.method);
  return info;
}

// After an error, members holds whatever was read before it, so callers must go by the result and
// not by the list being empty.
int ReadArjMembers(const std::string& dosPath, std::vector<ArjMember>& members) {
  members.clear();
  FileSource file;
  int result = OpenSource(dosPath, file);
  if (result != ARC_OK) return result;
  ArjReader reader(file);
  result = reader.Open();
  if (result != ARC_OK) return result;
  for (;;) {
    ArjMember member;
    bool end = false;
    result = reader.Next(member, end);
    if (result != ARC_OK) return result;
    if (end) return ARC_OK;
    if (member.extractable()) members.push_back(member);
  }
}

bool ArjCheckArchive(const std::string& dosPath, int mode) {
  if (mode == 1) {
    std::vector<ArjMember> members;
    return ReadArjMembers(dosPath, members) == ARC_OK;
  }
  FileSource file;
  if (OpenSource(dosPath, file) != ARC_OK) return false;
  ArjReader reader(file);
  if (reader.Open() != ARC_OK) return false;
  ArjMember member;
  bool end = false;
  // The end flag is not looked at, so an archive that ends right after its main header passes too.
  return reader.Next(member, end) == ARC_OK;
}

int RunArjCommand(const std::string& commandLine, OutputText& output) {
  ArjCommand command;
  int result = ParseCommand(SplitCommandLine(commandLine), command, output);
  if (result != ARC_OK) return result;
  FileSource file;
  result = OpenSource(command.archive, file);
  // The reader is constructed even when opening failed, but is used only after a successful open,
  // so both failures share one report below.
  ArjReader reader(file);
  if (result == ARC_OK) result = reader.Open();
  if (result != ARC_OK) {
    output.AppendLine(ArchiveErrorText(result) + command.archive);
    return result;
  }
  std::string targetDos = command.target;
  if (targetDos.empty()) {
    char current[DOS_PATH_SIZE];
    if (_dos_getdcwd(0, current, sizeof current) != 0) return ARC_CANNOT_MAKE_DIR;
    targetDos = current;
  }
  ExtractTarget target;
  result = target.Open(targetDos);
  if (result != ARC_OK) {
    output.AppendLine("Cannot use the target folder: " + targetDos);
    // Here "not found" refers to the target folder; passing it on unchanged would read as a
    // missing archive.
    return result == ARC_FILE_NOT_FOUND ? ARC_CANNOT_MAKE_DIR : result;
  }
  MemberSelection selection(command.names);
  ExtractSession session(target, selection, command.mode, output);
  for (;;) {
    ArjMember member;
    bool end = false;
    result = reader.Next(member, end);
    if (result != ARC_OK) {
      // Members before a damaged or missing header stay written.
      session.Fail(result, ArchiveErrorText(result) + command.archive);
      break;
    }
    if (end) break;
    if (!member.extractable()) continue;
    ExtractItem item;
    item.name = member.listedName();
    item.directory = member.directory();
    item.dosDateTime = member.dosDateTime;
    item.dosAttributes = member.dosAttributes();
    item.unixMode = member.unixMode();
    // The reader and the decoder share the same file object. Decoded bytes go piece by piece to
    // the pending file, whose write result is handed back to the decoder. A false return from the
    // session ends the loop.
    bool goOn = session.Member(item, [&](PendingFile& pending) {
      return ArjDecodeMember(file, member, [&](const void* data, size_t length) { return pending.Write(data, length); });
    });
    if (!goOn) break;
  }
  // Once the session exists, every way out of the loop comes through here, so the session
  // determines the command's result.
  return session.Finish();
}

bool ArjListing::Open(const std::string& dosPath) {
  next_ = 0;
  return ReadArjMembers(dosPath, members_) == ARC_OK;
}

// "*.*" is handled apart so that it also covers names without a dot. Both sides are folded, which
// makes the match ignore case.
bool ArjListing::Matches(const ArjMember& member) const {
  if (pattern_ == "*.*" || pattern_ == "*" || pattern_.empty()) return true;
  return MatchMemberWildcard(pattern_.c_str(), Folded(member.listedName()).c_str());
}

bool ArjListing::First(const std::string& pattern, MemberInfo& info) {
  pattern_ = Folded(pattern);
  next_ = 0;
  return Next(info);
}

bool ArjListing::Next(MemberInfo& info) {
  while (next_ < members_.size()) {
    // The position advances before the test, so the next call resumes behind the member returned:
    // after a match at index 2 it continues at 3.
    const ArjMember& member = members_[next_++];
    if (!Matches(member)) continue;
    info = ArjMemberInfo(member);
    return true;
  }
  return false;
}

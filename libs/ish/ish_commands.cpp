/*
 * Runs one command string from parsing to the last line of its report. RunIshCommand answers help
 * and malformed commands itself and gives the rest to a Runner, which takes the named files in
 * turn. Decoding sorts the items of a text into single files and volume sets, completes sets from
 * files beside it, and passes checked data to Deliver; encoding writes one text or a set of
 * volumes. Both write through OutputFileSet, which is first given the stat data of the files read.
 * A failed file is reported and the rest still run.
 */
#include "ish/ish_commands.h"

#include "common/archiver_common.h"
#include "common/crc.h"
#include "common/dos_time.h"
#include "common/member_path.h"
#include "ish/ish_command_line.h"
#include "ish/ish_decoder.h"
#include "ish/ish_encoder.h"
#include "ish/ish_files.h"
#include "ish/ish_line.h"
#include "win16/text.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <map>
#include <tuple>

// The number matches kVersion = 34 in the DLL's entry points and has to change with it.
const char* const kIshWriterTag = "ISH.DLL Ver0.34";

namespace {

// Files read whole are limited so that a mistaken name cannot exhaust memory.
constexpr size_t kReadLimit = size_t{512} << 20;
// Only the start of a file is looked at to tell whether it is ISH text.
constexpr size_t kCheckLimit = size_t{4} << 20;

std::string Hex4(unsigned v) {
  char b[8];
  std::snprintf(b, sizeof b, "%04X", v & 0xFFFF);
  return b;
}

// The folder joined with a name, as DOS writes it.
std::string JoinDos(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  const char* last = Cp932FindLastByte(folder.c_str(), '\\');
  // "C:\OUT" gets a backslash, while "C:\" and "C:" do not: a backslash after a bare drive would
  // turn the current folder of that drive into its root.
  bool endsInSeparator = (last && last[1] == '\0') || folder.back() == ':';
  return endsInSeparator ? folder + name : folder + "\\" + name;
}

// The last component of a DOS path.
std::string LastComponent(const std::string& path) {
  const char* slash = Cp932FindLastByte(path.c_str(), '\\');
  size_t start = slash ? static_cast<size_t>(slash - path.c_str()) + 1 : 0;
  // "C:A.TXT" has no backslash, so the drive prefix is skipped by hand and A.TXT remains.
  if (start == 0 && path.size() >= 2 && path[1] == ':') start = 2;
  return path.substr(start);
}

// A name from a header must be one plain file name: no separators, drive,
// "..", control characters or characters DOS refuses in names.
bool IsSafeOutputName(const std::string& name) {
  std::string normalized = NormalizeMemberPath(name, false);
  if (!IsSafeMemberPath(normalized) || normalized.find('/') != std::string::npos) return false;
  for (size_t i = 0; i < name.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(name[i]);
    // The trail byte of a double-byte character can equal "\" or "|", so the pair is stepped over;
    // tested alone it would refuse valid names.
    if (IsDBCSLeadByte(c) && i + 1 < name.size()) {
      ++i;
      continue;
    }
    if (c < 0x20 || c == 0x7F) return false;
    for (const char* bad = "\"*:<>?|/\\"; *bad; ++bad) {
      if (c == static_cast<unsigned char>(*bad)) return false;
    }
  }
  return true;
}

// The DOS path of volume `volume` beside `path` (NAME.i01 -> NAME.i02), or
// empty when the name does not end in a volume extension.
std::string SiblingVolume(const std::string& path, unsigned volume) {
  const char* dot = Cp932FindLastByte(path.c_str(), '.');
  if (!dot) return std::string();
  size_t at = static_cast<size_t>(dot - path.c_str());
  std::string ext = path.substr(at + 1);
  if (ext.size() != 3 || ext.find('\\') != std::string::npos) return std::string();
  if (!(ext[1] >= '0' && ext[1] <= '9' && ext[2] >= '0' && ext[2] <= '9')) return std::string();
  char tail[16];
  // Volume 2 beside A.I01 is A.I02, since the letter is taken over as written; volume 100 becomes
  // A.100.
  if (volume < 100) std::snprintf(tail, sizeof tail, "%c%02u", ext[0], volume);
  else std::snprintf(tail, sizeof tail, "%03u", volume % 1000);
  return path.substr(0, at + 1) + tail;
}

// The extension of volume `volume` of a set this library writes.
std::string VolumeExtension(unsigned volume) {
  char b[16];
  // Volume 7 gets .i07 and volume 120 gets .120, which keeps the extension at the three characters
  // of a DOS name.
  if (volume < 100) std::snprintf(b, sizeof b, ".i%02u", volume);
  else std::snprintf(b, sizeof b, ".%03u", volume % 1000);
  return b;
}

int StatusCode(IshStatus status) {
  switch (status) {
    case IshStatus::Ok: return ARC_OK;
    case IshStatus::BadCrc: return ARC_BAD_DATA;
    case IshStatus::Unrepairable: return ARC_BAD_DATA;
    case IshStatus::Truncated: return ARC_ARCHIVE_TRUNCATED;
  }
  return ARC_BROKEN_ARCHIVE;
}

std::string FailureText(const IshItem& item) {
  switch (item.status) {
    case IshStatus::BadCrc:
      return "CRC error (stored " + Hex4(item.storedCrc) + ", computed " + Hex4(item.computedCrc) + ")";
    case IshStatus::Unrepairable:
      return "block " + std::to_string(item.failedBlock) + " lost " + std::to_string(item.lostLines) +
             " lines and cannot be repaired";
    case IshStatus::Truncated:
      return "the text ends early (block " + std::to_string(item.failedBlock) + " is incomplete)";
    case IshStatus::Ok: break;
  }
  return "ok";
}

// Called before the status is looked at, so lines repaired in an item that failed all the same are
// reported too.
void ReportRepairs(const IshItem& item, const std::string& label, OutputText& out) {
  for (const auto& block : item.repaired) {
    std::string lines;
    for (int n : block.second) lines += (lines.empty() ? "" : ", ") + std::to_string(n);
    out.AppendLine(label + ": block " + std::to_string(block.first) + ": line" + (block.second.size() > 1 ? "s " : " ") +
                   lines + " repaired");
  }
}

std::string ResultWord(int code) {
  switch (code) {
    case ARC_DISK_FULL: return "the disk is full";
    case ARC_READONLY_TARGET: return "a read-only file is in the way";
    case ARC_CANNOT_WRITE: return "cannot write";
    case ARC_FILE_NOT_FOUND: return "not found";
    case ARC_CANNOT_READ: return "cannot read";
    case ARC_NO_MEMORY: return "too large";
    default: return "error";
  }
}

// One command run: shared state of its files.
class Runner {
 public:
  Runner(const IshCommand& command, const IshPathResolver& resolve, OutputText& out)
      : cmd_(command), resolve_(resolve), out_(out) {}

  int Run() {
    // The folder is checked once before the first file, so a wrong /f= gives one report instead of
    // one for each file.
    if (cmd_.hasTarget && cmd_.kind != IshCommand::Kind::Test) {
      std::string host;
      struct stat st;
      if (resolve_(cmd_.target, host) != 0 || stat(host.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        out_.AppendLine(cmd_.target + ": the target folder does not exist");
        return ARC_CANNOT_MAKE_DIR;
      }
    }
    for (const std::string& file : cmd_.files) {
      int r = cmd_.kind == IshCommand::Kind::Encode ? Encode(file) : Decode(file);
      // The first failure decides the return value: ARC_OK, ARC_BAD_DATA, ARC_DISK_FULL gives
      // ARC_BAD_DATA.
      if (result_ == ARC_OK) result_ = r;
    }
    return result_;
  }

 private:
  // Resolves a DOS path; false (and a report) when the layer refuses it.
  bool Resolve(const std::string& dosPath, std::string& host) {
    if (resolve_(dosPath, host) == 0) return true;
    out_.AppendLine(dosPath + ": the path cannot be used");
    return false;
  }

  int Fail(const std::string& label, int code) {
    out_.AppendLine(label + ": " + ResultWord(code));
    return code;
  }

  // Reads and decodes one file; false when it cannot be read.
  int Load(const std::string& dosPath, std::vector<IshItem>& items, struct stat& info) {
    std::string host;
    if (!Resolve(dosPath, host)) return ARC_FILE_NOT_FOUND;
    std::vector<uint8_t> text;
    int r = ReadHostFile(host, kReadLimit, text, &info);
    if (r != ARC_OK) return r;
    items = DecodeIshText(text.data(), text.size());
    return ARC_OK;
  }

  int Decode(const std::string& file) {
    std::vector<IshItem> items;
    struct stat info;
    int r = Load(file, items, info);
    if (r != ARC_OK) return Fail(file, r);
    if (items.empty()) {
      out_.AppendLine(file + ": not an ISH file");
      return ARC_NOT_ARCHIVE;
    }
    sources_.push_back(info);
    int result = ARC_OK;
    auto keep = [&](int code) {
      if (result == ARC_OK) result = code;
    };
    // Volumes belong together when name, sizes and both whole-file checksums agree, so two sets in
    // one text stay apart even under one name. The map sorts by key; order remembers the sequence
    // of first appearance, in which the sets are delivered.
    std::map<std::tuple<std::string, uint32_t, uint32_t, uint16_t, uint32_t>, std::vector<const IshItem*>> sets;
    std::vector<std::tuple<std::string, uint32_t, uint32_t, uint16_t, uint32_t>> order;
    for (const IshItem& item : items) {
      if (item.header.volume == 0) {
        keep(Single(item));
        continue;
      }
      auto key = std::make_tuple(item.name, item.header.fileSize, item.header.volumeBytes, item.header.wholeCrc16,
                                 item.header.wholeCrc32);
      auto& parts = sets[key];
      if (parts.empty()) {
        order.push_back(key);
        parts.assign(item.header.VolumeCount(), nullptr);
      }
      const IshItem*& slot = parts[item.header.volume - 1];
      // The first copy stays unless it is damaged and this one is whole.
      if (!slot || (slot->status != IshStatus::Ok && item.status == IshStatus::Ok)) slot = &item;
    }
    for (const auto& key : order) keep(JoinSet(file, sets[key]));
    return result;
  }

  // Writes (or for /t only reports) one restored file.
  int Deliver(const std::string& name, const std::vector<uint8_t>& data, const IshHeader& header) {
    // The name is checked before the test branch, so /t reports unsafe names as well.
    if (!IsSafeOutputName(name)) {
      out_.AppendLine("\"" + name + "\": unsafe file name in the header, skipped");
      return ARC_UNSAFE_PATH;
    }
    if (cmd_.kind == IshCommand::Kind::Test) {
      out_.AppendLine(name + ": ok (" + std::to_string(data.size()) + " bytes)");
      return ARC_OK;
    }
    std::string host;
    if (!Resolve(JoinDos(cmd_.target, name), host)) return ARC_CANNOT_WRITE;
    // Without a time flag -1 is passed on, the value Encode also uses when it has no time to give.
    time_t mtime = header.timeFlag != 0 ? HostTimeFromDosDateTime(header.dosDateTime) : static_cast<time_t>(-1);
    OutputFileSet files;
    for (const struct stat& s : sources_) files.Protect(s);
    int r = files.Add(host, data.data(), data.size(), mtime);
    if (r == ARC_OK) r = files.Commit();
    if (r != ARC_OK) return Fail(name, r);
    out_.AppendLine(name + ": restored (" + std::to_string(data.size()) + " bytes)");
    return ARC_OK;
  }

  int Single(const IshItem& item) {
    ReportRepairs(item, item.name, out_);
    if (item.status != IshStatus::Ok) {
      out_.AppendLine(item.name + ": " + FailureText(item) + ", nothing written");
      return StatusCode(item.status);
    }
    return Deliver(item.name, item.data, item.header);
  }

  // Completes a multi-volume set from the volumes beside `file`, checks it and delivers it.
  int JoinSet(const std::string& file, std::vector<const IshItem*>& parts) {
    // Decode creates a set together with its first item, so a non-null part is found. The
    // reference stays usable when its slot is given to a better copy, because the items are kept
    // until the set is done.
    const IshItem& any = **std::find_if(parts.begin(), parts.end(), [](const IshItem* p) { return p != nullptr; });
    const std::string name = any.name;
    const size_t count = parts.size();
    for (size_t v = 1; v <= count; ++v) {
      if (parts[v - 1] && parts[v - 1]->status == IshStatus::Ok) continue;
      std::string sibling = SiblingVolume(file, static_cast<unsigned>(v));
      std::string host;
      // With NAME.i02 of three volumes as the file, NAME.i01 and NAME.i03 are tried. What cannot
      // be found or read is passed over here and reported by the loop below.
      if (sibling.empty() || sibling == file || resolve_(sibling, host) != 0) continue;
      std::vector<uint8_t> text;
      struct stat info;
      if (ReadHostFile(host, kReadLimit, text, &info) != ARC_OK) continue;
      sources_.push_back(info);
      loaded_.push_back(DecodeIshText(text.data(), text.size()));
      for (const IshItem& item : loaded_.back()) {
        const IshHeader& h = item.header;
        // The name of a file proves nothing about its content: the volume number and the set's
        // five key fields must match.
        if (h.volume != v || item.name != name || h.fileSize != any.header.fileSize ||
            h.volumeBytes != any.header.volumeBytes || h.wholeCrc16 != any.header.wholeCrc16 ||
            h.wholeCrc32 != any.header.wholeCrc32)
          continue;
        // A damaged copy fills an empty slot, so that the report can name the damage instead of a
        // missing volume; a whole copy replaces what is there and ends the search.
        if (!parts[v - 1] || item.status == IshStatus::Ok) parts[v - 1] = &item;
        if (item.status == IshStatus::Ok) break;
      }
    }
    std::vector<uint8_t> whole;
    whole.reserve(any.header.fileSize);
    // Volumes are joined in number order, and the first one missing or damaged ends the set before
    // anything is written.
    for (size_t v = 1; v <= count; ++v) {
      const std::string label = name + " <" + std::to_string(v) + "/" + std::to_string(count) + ">";
      const IshItem* part = parts[v - 1];
      if (!part) {
        out_.AppendLine(label + ": volume not found, nothing written");
        return ARC_ARCHIVE_TRUNCATED;
      }
      ReportRepairs(*part, label, out_);
      if (part->status != IshStatus::Ok) {
        out_.AppendLine(label + ": " + FailureText(*part) + ", nothing written");
        return StatusCode(part->status);
      }
      whole.insert(whole.end(), part->data.begin(), part->data.end());
    }
    uint16_t crc16 = IshFileCrc(whole.data(), whole.size());
    // The parts passed their own checks, but the joined size and CRC-16 also catch parts that do
    // not belong together.
    if (whole.size() != any.header.fileSize || crc16 != any.header.wholeCrc16) {
      out_.AppendLine(name + ": CRC error of the joined file (stored " + Hex4(any.header.wholeCrc16) + ", computed " +
                      Hex4(crc16) + "), nothing written");
      return ARC_BAD_DATA;
    }
    // Some writers store a wrong CRC-32; the CRC-16s already vouch for the data.
    if (Crc32(whole.data(), whole.size()) != any.header.wholeCrc32)
      out_.AppendLine(name + ": warning: the CRC-32 of the set does not match (the CRC-16s do)");
    return Deliver(name, whole, any.header);
  }

  int Encode(const std::string& file) {
    std::string host;
    if (!Resolve(file, host)) return ARC_FILE_NOT_FOUND;
    const std::string name = LastComponent(file);
    std::vector<uint8_t> data;
    struct stat info;
    // A path ending in a backslash or a bare drive leaves no name and is refused before reading.
    int r = name.empty() ? ARC_CANNOT_READ : ReadHostFile(host, kReadLimit, data, &info);
    if (r != ARC_OK) return Fail(file, r);

    IshEncodeOptions options;
    options.variant = cmd_.variant;
    options.maxLinesPerVolume = cmd_.volumeLines;
    options.crlf = cmd_.crlf;
    options.tag = kIshWriterTag;
    options.hasTime = true;
    options.dosDateTime = DosDateTimeFromHost(info.st_mtime);
    struct tm local;
    time_t when = info.st_mtime;
    // tm_gmtoff counts seconds east of UTC, so the sign is turned: 32400 for UTC+9 becomes -32400.
    // If localtime_r fails, the option keeps its default.
    if (localtime_r(&when, &local)) options.zoneWest = static_cast<int32_t>(-local.tm_gmtoff);
    std::vector<std::string> texts = EncodeIsh(name, data.data(), data.size(), options);
    if (texts.empty()) {
      const int p = VariantInfo(cmd_.variant).payloadBytes;
      // An empty result is put down to one of two causes. The limit is compared with the line
      // count for p * p - 2 bytes; below it the volumes are too small, otherwise the file needs
      // too many of them.
      uint32_t least = IshAnnouncedLines(cmd_.variant, static_cast<uint64_t>(p) * p - 2, true);
      out_.AppendLine(file + ": " + (cmd_.volumeLines < least ? "volumes need at least " + std::to_string(least) + " lines"
                                                               : std::string("too many volumes")));
      return ARC_BAD_COMMAND;
    }
    const char* dot = Cp932FindLastByte(name.c_str(), '.');
    // A.B.TXT gives the stem A.B. A dot in first place is part of the stem, since cutting there
    // would leave it empty.
    const std::string stem = dot && dot != name.c_str() ? name.substr(0, static_cast<size_t>(dot - name.c_str())) : name;
    OutputFileSet files;
    files.Protect(info);
    std::vector<std::string> names;
    for (size_t i = 0; i < texts.size(); ++i) {
      std::string outName = stem + (texts.size() == 1 ? std::string(".ish") : VolumeExtension(static_cast<unsigned>(i + 1)));
      std::string outHost;
      // Volumes are collected in one set and committed after the loop, so a path that fails here
      // ends the work on this file before Commit.
      if (!Resolve(JoinDos(cmd_.target, outName), outHost)) return ARC_CANNOT_WRITE;
      r = files.Add(outHost, texts[i].data(), texts[i].size(), static_cast<time_t>(-1));
      if (r != ARC_OK) return Fail(outName, r);
      names.push_back(outName);
    }
    r = files.Commit();
    if (r != ARC_OK) return Fail(names.front(), r);
    std::string list;
    for (const std::string& n : names) list += (list.empty() ? "" : ", ") + n;
    out_.AppendLine(name + " -> " + list + " (" + VariantInfo(cmd_.variant).titleName + ")");
    return ARC_OK;
  }

  const IshCommand& cmd_;
  const IshPathResolver& resolve_;
  OutputText& out_;
  int result_ = ARC_OK;
  // Grows over the whole run, so the texts of earlier files are also handed to Protect when a
  // later one is restored.
  std::vector<struct stat> sources_;
  // A deque leaves its elements in place when it grows, so the pointers JoinSet puts into parts
  // stay valid.
  std::deque<std::vector<IshItem>> loaded_;
};

}  // namespace

int RunIshCommand(const std::string& commandLine, const IshPathResolver& resolve, OutputText& out) {
  IshCommand command;
  std::string error;
  int r = ParseIshCommand(commandLine, command, error);
  if (r != ARC_OK) {
    out.AppendLine("ISH.DLL: " + error);
    out.Append(IshUsageText());
    return r;
  }
  // Help has to leave here, because Runner treats whatever is not Encode as files to decode.
  if (command.kind == IshCommand::Kind::Help) {
    out.Append(IshUsageText());
    return ARC_OK;
  }
  return Runner(command, resolve, out).Run();
}

bool IsIshFile(const std::string& hostPath) {
  std::vector<uint8_t> text;
  // An unreadable file counts as not ISH, and so does one whose header starts beyond the first 4
  // MiB.
  if (ReadHostFileStart(hostPath, kCheckLimit, text) != ARC_OK) return false;
  return ContainsIshHeader(text.data(), text.size());
}

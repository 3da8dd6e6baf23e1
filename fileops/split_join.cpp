// Splitting a file into pieces and joining them again: the information and
// batch file texts, the bounded reader of an information file, and the two
// byte copies, each into unnamed files beside their targets that are named
// only when whole.
#include "fileops/split_join.h"

#include "base/drives.h"
#include "base/names.h"
#include "base/paths.h"
#include "fileops/fileop_texts.h"
#include "fileops/split_texts.h"
#include "fileops/transfer_support.h"
#include "win16/dos.h"
#include "win16/kernel.h"
#include "win16/text.h"
#include "win16/user.h"

#include <cctype>
#include <cstdio>
#include <cstring>

using namespace fileop_text;
using namespace split_text;

namespace {

// Bytes copied between two looks at the progress and the stop button.
constexpr int64_t kStep = 4 << 20;
// The most pieces an information file may list.
constexpr size_t kPieceLimit = 100000;

// Owns one open file and closes it when the scope ends, so the many early returns below need no
// clean-up of their own. HFILE_ERROR means nothing is held; code that closes by hand must put it
// back, or the destructor closes the same handle again.
struct Handle {
  HFILE file = HFILE_ERROR;
  ~Handle() {
    if (file != HFILE_ERROR) _lclose(file);
  }
};

// A name that QuoteName turns down goes into the batch text as it stands.
std::string Quoted(const std::string& name) {
  char out[600];
  return QuoteName(out, sizeof out, name.c_str()) ? std::string(out) : name;
}

// Three digits are the least width, not a limit: 0 gives ".000", 12 gives ".012" and 1000 gives
// ".1000".
std::string PieceName(const std::string& base, long counter) {
  char text[32];
  std::snprintf(text, sizeof text, ".%03ld", counter);
  return base + text;
}

// Reads a decimal count at `p` (blanks before it skipped) into `value`;
// false when there is none or it does not fit below 2^62.
bool ReadCount(const char*& p, const char* end, int64_t& value) {
  while (p < end && (*p == ' ' || *p == '\t')) ++p;
  // The cast matters: a Japanese character's byte is negative in a signed char, which isdigit must
  // not be given. A minus sign is no digit, so negative counts are refused here.
  if (p == end || !std::isdigit(static_cast<unsigned char>(*p))) return false;
  value = 0;
  while (p < end && std::isdigit(static_cast<unsigned char>(*p))) {
    // Tested before the multiplication, so the next value, at most value x 10 + 9, stays below
    // 2^62 and cannot overflow.
    if (value > ((int64_t{1} << 62) - 9) / 10) return false;
    value = value * 10 + (*p++ - '0');
  }
  // `p` is left on the first byte after the digits, so repeated calls walk along one line.
  return true;
}

// 1980 to 2107 is what the seven-bit year of an MS-DOS date can hold. Callers test this before
// they compute year - 1980, which would wrap below zero for an earlier year. The day is not
// matched to its month, so 31 February passes.
bool StampValid(const DividedInfo& info) {
  return info.year >= 1980 && info.year <= 2107 && info.month >= 1 && info.month <= 12 && info.day >= 1 &&
         info.day <= 31 && info.hour < 24 && info.minute < 60 && info.second < 60;
}

// Asks whether to stop; true for Yes. No clears the request.
bool StopAnswered(OperationUi& ui, const char* question, const char* caption) {
  // The request stays set until it is cleared, so without the clearing after a No the same
  // question would come back after the next copy step.
  if (!ui.StopRequested()) return false;
  if (ui.AskYesNo(question, caption, MB_ICONEXCLAMATION)) return true;
  ui.ClearStopRequest();
  return false;
}

// Writes `text` into an unnamed file beside `path` and names it `path`,
// replacing what is there. False when any of it failed.
bool WriteWholeFile(const char* path, const std::string& text) {
  // A failure before PublishFile returns with the new file still unnamed, and the handle's
  // destructor closes it. Whatever stood at `path` is not touched until the complete text has been
  // written and its length checked.
  Handle out;
  out.file = CreateUnnamedFile(path);
  if (out.file == HFILE_ERROR) return false;
  if (!text.empty() && _lwrite(out.file, text.data(), static_cast<UINT>(text.size())) != text.size()) return false;
  if (_filelengthi64(out.file) != static_cast<int64_t>(text.size())) return false;
  if (!PublishFile(out.file, path, TRUE)) return false;
  return true;
}

// The MS-DOS day and time numbers the newer-stamp rule compares.
struct StampKey {
  unsigned year, day, time;
};
// Turns a packed date and time into numbers that sort in time order. With 372 = 12 x 31 days a
// year, 15 March 2000 is 20 x 372 + 3 x 31 + 15 = 7548. The seconds field counts two-second units
// and is added undoubled; as it is below 60, the order still holds, but the result is no true
// number of seconds.
StampKey KeyOf(unsigned date, unsigned time) {
  unsigned year = date >> 9, month = (date >> 5) & 15, day = date & 31;
  return {year, year * 372 + month * 31 + day, (time >> 11) * 3600 + ((time >> 5) & 63) * 60 + (time & 31)};
}

// The newer-stamp rule: true when the existing information file `infoPath`
// records a stamp older than `source`'s (or either year field is 0).
// Reports and returns false when either cannot be read or the record is newer.
bool SourceIsNewer(OperationUi& ui, const char* infoPath, const char* source, bool& reported) {
  // Lets SplitOne tell a false that means "not newer" from one where an error box has already been
  // shown.
  reported = false;
  Handle in;
  OFSTRUCT of;
  in.file = OpenFile(infoPath, &of, OF_READ);
  char buffer[1024];
  // A failed open and a failed read both end as -1. The buffer gets no terminating NUL, because
  // the parser works by length.
  int got = in.file == HFILE_ERROR ? -1 : static_cast<int>(_lread(in.file, buffer, sizeof buffer - 1));
  if (got < 0) {
    ui.ReportError(kRecordCheckError, infoPath);
    reported = true;
    return false;
  }
  Handle src;
  src.file = OpenFile(source, &of, OF_READ);
  unsigned sdate = 0, stime = 0;
  if (src.file == HFILE_ERROR || _dos_getftime(src.file, &sdate, &stime) != 0) {
    ui.ReportError(kSourceCheckError, source);
    reported = true;
    return false;
  }
  DividedInfo recorded;
  // Only the first three lines matter: a record without pieces parses as incomplete.
  if (ParseDividedInfo(buffer, static_cast<size_t>(got), recorded) == DividedParse::NotDivided ||
      !StampValid(recorded))
    return true;
  // Packs the recorded stamp as MS-DOS does, so that both sides go through KeyOf with the same
  // two-second resolution. A recorded 10:00:01 becomes 10:00:00 and equals a source stamped
  // 10:00:00.
  unsigned rdate = ((recorded.year - 1980) << 9) | (recorded.month << 5) | recorded.day;
  unsigned rtime = (recorded.hour << 11) | (recorded.minute << 5) | (recorded.second / 2);
  StampKey r = KeyOf(rdate, rtime), s = KeyOf(sdate, stime);
  if (r.year == 0 || s.year == 0) return true;
  // The time decides only between equal days. Both comparisons are strict, so equal stamps give
  // false and the existing record is kept.
  if (s.day != r.day) return s.day > r.day;
  return r.time < s.time;
}

}  // namespace

// ---- texts ---------------------------------------------------------------------

std::string DividedInfoText(const DividedInfo& info) {
  // Writes the layout that ParseDividedInfo reads back: signature, original name, one line of
  // size, attributes and stamp, then a line for each piece. A change to one needs the same change
  // in the other. A 3000-byte file gives "3000    ---A    2024 3 15 10 30 0 0"; the parser does
  // not read the closing 0.
  std::string text = std::string(kSignature) + "\r\n" + info.fileName + "\r\n";
  char line[128];
  std::snprintf(line, sizeof line, "%lld    %c%c%c%c    %u %u %u %u %u %u 0\r\n", static_cast<long long>(info.size),
                info.attributes & _A_RDONLY ? 'R' : '-', info.attributes & _A_HIDDEN ? 'H' : '-',
                info.attributes & _A_SYSTEM ? 'S' : '-', info.attributes & _A_ARCH ? 'A' : '-', info.year,
                info.month, info.day, info.hour, info.minute, info.second);
  text += line;
  for (const DividedPiece& piece : info.pieces) {
    // Just the number goes through the fixed buffer. The name is appended as a string, so its
    // length does not matter here.
    std::snprintf(line, sizeof line, "%9lld  > ", static_cast<long long>(piece.size));
    text += line + piece.name + "\r\n";
  }
  return text;
}

// Chains "copy /b" commands, because one command line may not hold the names of many pieces. Each
// line after the first begins with the previous line's temporary file and adds further pieces; the
// last temporary then holds the entire file and is renamed to the original name.
std::string JoinBatchText(const DividedInfo& info, const std::string& baseName) {
  std::string text = "rem : for combining \"" + info.fileName + "\"\r\n";
  std::string previous;
  std::vector<std::string> temporaries;
  size_t next = 0;
  do {
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, ".~%02d", static_cast<int>(temporaries.size()));
    std::string temporary = baseName + suffix;
    // With /b the bytes are joined as they are. When copy combines files without it, it works in
    // text mode and ends a file at a Ctrl-Z byte.
    std::string line = "copy /b " + previous;
    bool any = !previous.empty();
    bool added = false;
    while (next < info.pieces.size()) {
      std::string name = Quoted(info.pieces[next].name);
      // Keeps lines under 128 characters, but takes at least one piece a line, since otherwise a
      // long name would keep the loop from advancing. With base "DATA" and unquoted names such as
      // "DATA.000", the first line takes 11 pieces, and the next, which starts with "DATA.~00",
      // takes 10.
      if (added && line.size() + name.size() + temporary.size() + 10 >= 128) break;
      if (any) line += "+";
      line += name;
      any = added = true;
      ++next;
    }
    text += line + " " + temporary + "\r\n";
    temporaries.push_back(temporary);
    previous = temporary;
  } while (next < info.pieces.size());
  text += "ren " + temporaries.back() + " " + Quoted(info.fileName) + "\r\n";
  // Starts below the last temporary, which the rename has just used up: three temporaries delete
  // ".~01" and then ".~00", and a single one deletes nothing.
  for (size_t k = temporaries.size() - 1; k-- > 0;) text += "del " + temporaries[k] + "\r\n";
  return text;
}

// The names tested here are later joined to a directory, so separators, colons and the two dot
// names are refused to keep the result inside that directory.
bool IsPlainPieceName(const std::string& name) {
  if (name.empty() || name.size() > 255 || name == "." || name == "..") return false;
  for (size_t i = 0; i < name.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(name[i]);
    // Steps over both bytes of a double-byte character. Its second byte can be 0x5C, as in 0x83
    // 0x5C, and would otherwise be taken for a backslash.
    if (IsDBCSLeadByte(c) && i + 1 < name.size()) {
      ++i;
      continue;
    }
    if (c < 0x20 || c == '\\' || c == '/' || c == ':') return false;
  }
  return true;
}

// ---- the reader ----------------------------------------------------------------

DividedParse ParseDividedInfo(const char* data, size_t size, DividedInfo& out) {
  // `out` starts empty and is filled as lines are read, so after NotDivided it may hold part of a
  // record and is not to be used. Incomplete means that the heading was readable but the pieces do
  // not add up.
  out = DividedInfo();
  const char* p = data;
  const char* end = data + size;
  // Yields one line without its line end and moves `p` past it. CR LF, a bare LF and a last line
  // with no line end are all accepted; false means the data is used up.
  auto nextLine = [&](const char*& lineStart, const char*& lineEnd) {
    if (p >= end) return false;
    lineStart = p;
    const char* lf = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
    lineEnd = lf ? lf : end;
    p = lf ? lf + 1 : end;
    if (lineEnd > lineStart && lineEnd[-1] == '\r') --lineEnd;
    return true;
  };
  const char *s, *e;
  size_t signature = std::strlen(kSignature);
  // Compares the start of the line, so text after the signature does not matter.
  if (!nextLine(s, e) || static_cast<size_t>(e - s) < signature || std::memcmp(s, kSignature, signature) != 0)
    return DividedParse::NotDivided;
  if (!nextLine(s, e)) return DividedParse::NotDivided;
  out.fileName.assign(s, e);
  // This name becomes part of the target path in JoinDivided, so it has to pass the same test as a
  // piece name.
  if (!IsPlainPieceName(out.fileName)) return DividedParse::NotDivided;
  if (!nextLine(s, e) || !ReadCount(s, e, out.size)) return DividedParse::NotDivided;
  // The attribute text: one word of at most 15 bytes.
  while (s < e && *s == ' ') ++s;
  const char* word = s;
  while (s < e && *s != ' ' && *s != '\t') ++s;
  if (s == word || s - word > 15) return DividedParse::NotDivided;
  // Letters count wherever they stand in the word, and others, such as the '-' of an unset
  // attribute, are passed over: "R--A" sets read-only and archive.
  for (const char* c = word; c < s; ++c) {
    if (*c == 'R') out.attributes |= _A_RDONLY;
    if (*c == 'H') out.attributes |= _A_HIDDEN;
    if (*c == 'S') out.attributes |= _A_SYSTEM;
    if (*c == 'A') out.attributes |= _A_ARCH;
  }
  int64_t fields[6];
  // The limit makes the casts below lossless. Whether the six numbers form a real date is left to
  // StampValid, so an odd stamp does not make the file unreadable.
  for (int64_t& field : fields)
    if (!ReadCount(s, e, field) || field > 65535) return DividedParse::NotDivided;
  out.year = static_cast<unsigned>(fields[0]);
  out.month = static_cast<unsigned>(fields[1]);
  out.day = static_cast<unsigned>(fields[2]);
  out.hour = static_cast<unsigned>(fields[3]);
  out.minute = static_cast<unsigned>(fields[4]);
  out.second = static_cast<unsigned>(fields[5]);
  int64_t sum = 0;
  while (nextLine(s, e)) {
    const char* arrow = nullptr;
    // The first "> " ends the size column. A line without one is skipped rather than refused.
    for (const char* c = s; c + 1 < e; ++c)
      if (c[0] == '>' && c[1] == ' ') {
        arrow = c;
        break;
      }
    if (!arrow) continue;
    DividedPiece piece;
    const char* number = s;
    // Reading stops at the arrow, so digits in the piece name cannot be mistaken for a missing
    // size.
    if (!ReadCount(number, arrow, piece.size)) return DividedParse::NotDivided;
    piece.name.assign(arrow + 2, e);
    if (!IsPlainPieceName(piece.name) || out.pieces.size() >= kPieceLimit) return DividedParse::NotDivided;
    sum += piece.size;  // each below 2^62, at most 100000 of them: checked below before it can wrap
    // The sum was at most 2^62 before this piece, and the piece is below 2^62, so the addition
    // stays under 2^63 and the test sees a true value.
    if (sum > (int64_t{1} << 62)) return DividedParse::NotDivided;
    out.pieces.push_back(std::move(piece));
  }
  // For a recorded size of 3000, pieces of 1400, 1400 and 200 are Ok, while 1400 and 1400 make
  // 2800 and are Incomplete.
  if (out.pieces.empty() || sum != out.size) return DividedParse::Incomplete;
  return DividedParse::Ok;
}

// ---- split ---------------------------------------------------------------------

namespace {

// Writes the pieces of `source` as `base` + ".000" ...; fills `info.pieces`.
TransferOutcome WritePieces(OperationUi& ui, const char* source, const std::string& base, int64_t pieceSize,
                            DividedInfo& info) {
  // Each piece is written unnamed, checked for length and then named, and enters `info.pieces`
  // after that. An early return leaves the pieces already named on the disk.
  Handle in;
  OFSTRUCT of;
  in.file = OpenFile(source, &of, OF_READ);
  if (in.file == HFILE_ERROR) {
    ui.ReportError(kCannotOpenFile, source);
    ui.ReportError(kSourceCannotOpen, source);
    return OUT_SOURCE_OPEN;
  }
  int64_t total = _filelengthi64(in.file);
  ui.ShowFileProgress(static_cast<uint64_t>(total), 0);
  char drive = base[0];
  // A fixed drive must have room for the whole file before the first piece is begun. A removable
  // one is exempt, because its disk can be changed between pieces.
  bool removable = DriveType(std::toupper(static_cast<unsigned char>(drive)) - 'A' + 1) == DRIVE_REMOVABLE;
  if (!removable && transfer::FreeBytesAt(base.c_str()) < static_cast<double>(total) + 10240) {
    ui.ReportError(kSplitDriveNoRoom, drive);
    return OUT_NO_SPACE;
  }
  std::string baseName = transfer::FileNamePart(base.c_str());
  int64_t written = 0;
  long counter = 0;
  // A file of size 0 still gets one (empty) piece, so it can be joined.
  while (written < total || (total == 0 && counter == 0)) {
    // The last piece takes what is left: 3000 bytes at 1400 a piece give 1400, 1400 and 200.
    int64_t want = total - written < pieceSize ? total - written : pieceSize;
    // The free space is read again after each answer, so a newly inserted disk is judged by its
    // own room.
    while (transfer::FreeBytesAt(base.c_str()) < static_cast<double>(want) + 4096) {
      char text[300];
      std::snprintf(text, sizeof text, kChangeDiskQuestion, drive);
      if (ui.Ask(text, "Error!", 117) != IDRETRY) return OUT_NO_SPACE | OUT_STOP;
    }
    std::string piecePath = PieceName(base, counter);
    std::string pieceName = PieceName(baseName, counter);
    ++counter;
    Handle out;
    bool replace = false;
    // A No to replacing and a file that cannot be created both lead to the retry question. Retry
    // looks for an existing file again, so the user can move it away in the meantime.
    for (;;) {
      bool exists = transfer::Exists(piecePath.c_str());
      bool go = true;
      if (exists) {
        char text[600];
        std::snprintf(text, sizeof text, kPieceExistsQuestion, piecePath.c_str());
        go = ui.Ask(text, kPieceExistsCaption, MB_YESNO | MB_ICONINFORMATION | MB_DEFBUTTON2) != IDNO;
        replace = true;
      }
      if (go) {
        out.file = CreateUnnamedFile(piecePath.c_str());
        if (out.file == HFILE_ERROR) {
          ui.ReportError(kCannotOpenFile, piecePath.c_str());
          char text[600];
          std::snprintf(text, sizeof text, kPieceCannotOpen, piecePath.c_str());
          ui.Warn(text);
        }
      }
      if (out.file != HFILE_ERROR) break;
      if (ui.Ask(kRetryQuestion, "Error!", MB_RETRYCANCEL | MB_ICONINFORMATION) != IDRETRY)
        return OUT_TARGET_OPEN | OUT_STOP;
    }
    ui.ShowFreeSpace(transfer::FreeBytesAt(piecePath.c_str()));
    ui.ShowNames(source, piecePath.c_str());
    int64_t inPiece = 0;
    while (inPiece < want) {
      int64_t step = want - inPiece < kStep ? want - inPiece : kStep;
      int64_t moved = CopyFileBytes(in.file, out.file, step);
      if (moved < 0) {
        // Fetched right after the failed copy, before another call can change it. The code tells
        // which side failed: the four listed here name the piece, any other names the source.
        unsigned error = GetLastDosError();
        bool writeError = error == ERROR_HANDLE_DISK_FULL || error == ERROR_WRITE_PROTECT ||
                          error == ERROR_WRITE_FAULT || error == ERROR_ACCESS_DENIED;
        ui.ReportError(writeError ? kWriteError : kReadError, writeError ? piecePath.c_str() : source);
        return OUT_STOP;
      }
      inPiece += moved;
      ui.ShowFileProgress(static_cast<uint64_t>(total), static_cast<uint64_t>(written + inPiece));
      if (StopAnswered(ui, kStopSplitQuestion, kSplitVerb)) return OUT_STOP;
      // A short step leaves the loop for the length test below, which reports it.
      if (moved < step) break;
    }
    // A short read or write is a fault, never a shorter piece.
    if (inPiece != want || _filelengthi64(out.file) != want) {
      ui.ReportError(kReadError, source);
      return OUT_STOP;
    }
    // Windows does not let a read-only file be replaced, so the old piece's attributes are
    // cleared. This waits until the new piece is complete, so a failed copy leaves the old one
    // unchanged.
    if (replace) _dos_setfileattr(piecePath.c_str(), 0);
    if (!PublishFile(out.file, piecePath.c_str(), replace ? TRUE : FALSE)) {
      ui.ReportError(kCannotOpenFile, piecePath.c_str());
      return OUT_TARGET_OPEN | OUT_STOP;
    }
    written += want;
    info.pieces.push_back({pieceName, want});
  }
  // A source that grew or shrank during the copying would give pieces that do not match it, so the
  // split does not count as done and no information file follows.
  if (_filelengthi64(in.file) != total) {
    ui.ReportError(kReadError, source);
    return OUT_STOP;
  }
  return OUT_DONE;
}

}  // namespace

// Settles the base name against an existing ".DIV" file, notes the source's name, size, attributes
// and stamp, then writes the pieces, the information file and, if wanted, the batch file, in that
// order. A result with OUT_STOP also ends SplitMarked's loop; other failures concern just this
// source.
TransferOutcome SplitOne(OperationUi& ui, const char* source, const char* targetDir, int64_t pieceSize,
                         bool makeBatch) {
  // With a size of 0 the copying loop in WritePieces would never advance.
  if (pieceSize <= 0) return OUT_STOP;
  find_t found;
  if (!transfer::Lookup(source, &found) || (found.attrib & _A_SUBDIR)) {
    ui.ReportError(kSplitSourceMissing, source);
    return OUT_SOURCE_OPEN;
  }
  char baseName[262];
  SplitName(source, baseName, nullptr);
  char base[304], infoPath[310];
  // Goes round again only after a new name was typed, so that name is tested for an existing
  // ".DIV" file as well.
  for (;;) {
    // 298 bytes, a four-byte extension and the NUL make 303, which fits the 310-byte path buffers.
    if (!JoinPath(base, targetDir, baseName) || std::strlen(base) > 298) return OUT_TARGET_OPEN;
    std::snprintf(infoPath, sizeof infoPath, "%s.DIV", base);
    if (!transfer::Exists(infoPath)) break;
    ConflictQuestion question;
    question.source = source;
    question.target = infoPath;
    question.showFollowUp = false;
    question.method = OW_IF_NEWER;
    if (!ui.AskConflict(question)) return OUT_EXISTS | OUT_STOP;
    if (question.method == OW_ALWAYS) break;
    if (question.method == OW_IF_NEWER) {
      bool reported = false;
      if (SourceIsNewer(ui, infoPath, source, reported)) break;
      // Neither result carries OUT_STOP, so the next marked file still gets its turn.
      return reported ? OUT_SOURCE_OPEN : OUT_EXISTS;
    }
    if (question.method != OW_RENAME_NEW) return OUT_EXISTS;
    char text[262];
    std::snprintf(text, sizeof text, "%s", baseName);
    if (!ui.AskName(text, kSplitRenameCaption, kSplitRenameLabel)) return OUT_EXISTS;
    // The extensions are added to this name, so "DATA.TXT" is cut to "DATA" and ".TXT" to nothing,
    // which is refused below. A byte search will do, as '.' cannot be the second byte of a
    // Japanese character.
    if (char* dot = std::strchr(text, '.')) *dot = '\0';
    if (text[0] == '\0' || !IsPlainPieceName(text)) return OUT_EXISTS;
    std::snprintf(baseName, sizeof baseName, "%s", text);
  }
  DividedInfo info;
  // The source's own name is recorded, not the base name, so a join restores it even when the
  // pieces were given another name.
  info.fileName = found.name;
  info.size = static_cast<int64_t>(found.size);
  info.attributes = found.attrib & (_A_RDONLY | _A_HIDDEN | _A_SYSTEM | _A_ARCH);
  // Unpacks the MS-DOS date: 0x586F has 44, 3 and 15 in its fields and gives 2024, 3 and 15. The
  // seconds field is doubled below because it counts in twos.
  info.year = 1980 + (found.wr_date >> 9);
  info.month = (found.wr_date >> 5) & 15;
  info.day = found.wr_date & 31;
  info.hour = found.wr_time >> 11;
  info.minute = (found.wr_time >> 5) & 63;
  info.second = (found.wr_time & 31) * 2;
  // The pieces first: the information file describes only what was written.
  TransferOutcome outcome = WritePieces(ui, source, base, pieceSize, info);
  if (outcome != OUT_DONE) return outcome;
  if (!WriteWholeFile(infoPath, DividedInfoText(info))) {
    ui.ReportError(kInfoCannotCreate, infoPath);
    return OUT_TARGET_OPEN;
  }
  if (makeBatch) {
    char batchPath[310];
    std::snprintf(batchPath, sizeof batchPath, "%s.BAT", base);
    // The batch file gets names without a directory, so it has to be run from the directory that
    // holds the pieces.
    if (!WriteWholeFile(batchPath, JoinBatchText(info, transfer::FileNamePart(base)))) {
      char text[700];
      std::snprintf(text, sizeof text, kBatchCannotCreate, batchPath);
      ui.Warn(text);
      return OUT_TARGET_OPEN;
    }
  }
  return OUT_DONE;
}

// ---- join ----------------------------------------------------------------------

bool JoinDivided(OperationUi& ui, const char* infoDir, const char* infoName, const char* targetDir) {
  // Reads and checks the information file, then appends the pieces in their recorded order to an
  // unnamed file, which gets its name after its length has been confirmed. A failure or a Cancel
  // on the way returns false without naming the target.
  char infoPath[304];
  if (!JoinPath(infoPath, infoDir, infoName)) return false;
  find_t found;
  if (!transfer::Lookup(infoPath, &found) || (found.attrib & _A_SUBDIR)) {
    ui.ReportError(kJoinInfoMissing, infoPath);
    return false;
  }
  std::string data;
  {
    Handle in;
    OFSTRUCT of;
    in.file = OpenFile(infoPath, &of, OF_READ);
    if (in.file == HFILE_ERROR) {
      ui.ReportError(kJoinInfoCannotOpen, infoPath);
      return false;
    }
    // One byte over the limit tells a file of exactly the permitted size from a longer one without
    // reading the rest.
    data.resize(kDividedInfoLimit + 1);
    size_t got = 0;
    for (;;) {
      UINT n = _lread(in.file, data.data() + got, static_cast<UINT>(std::min<size_t>(65536, data.size() - got)));
      if (n == static_cast<UINT>(HFILE_ERROR)) {
        ui.ReportError(kJoinInfoCannotOpen, infoPath);
        return false;
      }
      if (n == 0) break;
      got += n;
      if (got == data.size()) break;
    }
    if (got > kDividedInfoLimit) {
      ui.ReportError(kJoinNotDivided, infoPath);
      return false;
    }
    data.resize(got);
  }
  DividedInfo info;
  DividedParse parsed = ParseDividedInfo(data.data(), data.size(), info);
  if (parsed != DividedParse::Ok) {
    ui.ReportError(parsed == DividedParse::Incomplete ? kJoinIncomplete : kJoinNotDivided, infoPath);
    return false;
  }
  char target[304];
  if (!JoinPath(target, targetDir, info.fileName.c_str())) return false;
  // A join does not replace a file. The test comes before the progress display is opened and any
  // piece is read.
  if (transfer::Exists(target)) {
    ui.ReportError(kJoinTargetExists, target);
    return false;
  }
  ui.OpenProgress(ProgressKind::Transfer, kJoinVerb, 1);
  ui.CountItem();
  ui.ShowFreeSpace(transfer::FreeBytesAt(target));
  // Closes the progress display on each way out from here on, including the returns inside the
  // loops.
  struct Closer {
    OperationUi& ui;
    ~Closer() { ui.CloseProgress(); }
  } closer{ui};
  Handle out;
  out.file = CreateUnnamedFile(target);
  if (out.file == HFILE_ERROR) {
    ui.ReportError(kJoinTargetCannotCreate, target);
    return false;
  }
  // AskFolder changes this buffer in place, so a directory chosen for one piece is tried first for
  // the pieces after it.
  char pieceDir[DOS_PATH_SIZE];
  std::snprintf(pieceDir, sizeof pieceDir, "%s", infoDir);
  int64_t written = 0;
  ui.ShowFileProgress(static_cast<uint64_t>(info.size), 0);
  for (const DividedPiece& piece : info.pieces) {
    Handle in;
    char piecePath[304];
    for (;;) {
      OFSTRUCT of;
      // A path too long to build leaves the handle empty and leads to the folder question, just
      // like a piece that is not found.
      if (JoinPath(piecePath, pieceDir, piece.name.c_str())) {
        ui.ShowNames(piecePath, target);
        in.file = OpenFile(piecePath, &of, OF_READ);
      }
      if (in.file != HFILE_ERROR) break;
      // Not here: the piece may be on another disk.
      char label[600];
      std::snprintf(label, sizeof label, kJoinPieceDirPrompt, piece.name.c_str());
      // Asked again after every answer: the drive is read afresh each time,
      // so a disk changed meanwhile is what is searched.
      if (!ui.AskFolder(pieceDir, kJoinDirCaption, kJoinDirLabel, label)) return false;
    }
    // Checked before copying, so a piece of the wrong length adds nothing to the output.
    if (_filelengthi64(in.file) != piece.size) {
      ui.ReportError(kJoinIncomplete, infoPath);
      return false;
    }
    int64_t done = 0;
    while (done < piece.size) {
      int64_t step = piece.size - done < kStep ? piece.size - done : kStep;
      int64_t moved = CopyFileBytes(in.file, out.file, step);
      if (moved < 0) {
        unsigned error = GetLastDosError();
        bool writeError = error == ERROR_HANDLE_DISK_FULL || error == ERROR_WRITE_PROTECT ||
                          error == ERROR_WRITE_FAULT || error == ERROR_ACCESS_DENIED;
        ui.ReportError(writeError ? kWriteError : kReadError, writeError ? target : piecePath);
        return false;
      }
      // The length was right a moment ago, so a short step means the piece could not be read
      // through, and going on would shift everything after it.
      if (moved < step) {
        ui.ReportError(kJoinIncomplete, infoPath);
        return false;
      }
      done += moved;
      ui.ShowFileProgress(static_cast<uint64_t>(info.size), static_cast<uint64_t>(written + done));
      if (StopAnswered(ui, kStopJoinQuestion, kJoinVerb)) return false;
    }
    written += done;
  }
  if (_filelengthi64(out.file) != info.size) {
    ui.ReportError(kJoinIncomplete, infoPath);
    return false;
  }
  // The stamp is set through the handle, while the file is still open. An impossible one is passed
  // over and does not spoil the join.
  if (StampValid(info)) {
    unsigned date = ((info.year - 1980) << 9) | (info.month << 5) | info.day;
    unsigned time = (info.hour << 11) | (info.minute << 5) | (info.second / 2);
    _dos_setftime(out.file, date, time);
  }
  if (!PublishFile(out.file, target, FALSE)) {
    ui.ReportError(kJoinTargetCannotCreate, target);
    return false;
  }
  // Closed before the attributes are set by path. Clearing the handle keeps the destructor from
  // closing it a second time.
  _lclose(out.file);
  out.file = HFILE_ERROR;
  // A newly written file already carries the archive bit, so nothing needs setting when that is
  // the one recorded.
  if (info.attributes != _A_ARCH) _dos_setfileattr(target, info.attributes);
  return true;
}

// ---- the marked entries ------------------------------------------------------

namespace {

// The target must be a root or an existing directory on a ready drive.
bool TargetIsDirectory(OperationUi& ui, const char* target) {
  // These tests come first because the drive number is computed from the first letter: 'C' gives
  // 3.
  if (std::strchr(target, '*') || !HasDriveLetter(target)) return false;
  if (!CheckDrive(std::toupper(static_cast<unsigned char>(target[0])) - 'A' + 1, true, ui.Owner())) return false;
  // A root such as "C:\" has no directory entry to look up, so it is accepted once the drive is
  // ready.
  if (std::strlen(target) == 3 && target[2] == '\\') return true;
  find_t found;
  return transfer::Lookup(target, &found) && (found.attrib & _A_SUBDIR);
}

}  // namespace

bool SplitMarked(OperationUi& ui, const char* sourceDir, const TransferList& items, const char* targetDir,
                 int64_t pieceSize, bool makeBatch) {
  if (!TargetIsDirectory(ui, targetDir)) {
    ui.Warn(kSplitTargetMissing);
    return false;
  }
  // The files are gathered first because the progress display needs their number when it opens.
  // Directories are left out and do not affect the result.
  std::vector<std::string> files;
  for (size_t i = 0; i < items.Count(); ++i) {
    const TransferItem& item = items[i];
    if (item.attributes & _A_SUBDIR) continue;
    char path[DOS_PATH_SIZE];
    if (JoinPath(path, sourceDir, item.path)) files.emplace_back(path);
  }
  if (files.empty()) return true;
  ui.OpenProgress(ProgressKind::Transfer, kSplitVerb, static_cast<int>(files.size()));
  bool whole = true;
  for (const std::string& file : files) {
    ui.CountItem();
    TransferOutcome outcome = SplitOne(ui, file.c_str(), targetDir, pieceSize, makeBatch);
    // A skipped file makes the result false but lets the loop go on; the OUT_STOP bit ends it, as
    // in OUT_EXISTS | OUT_STOP. Both ways pass CloseProgress.
    if (outcome != OUT_DONE) whole = false;
    if (outcome & OUT_STOP) break;
  }
  ui.CloseProgress();
  return whole;
}

// JoinDivided opens and closes its own progress display, so none is opened here. A marked
// directory makes the result false, unlike in SplitMarked, and a failed join does not keep the
// remaining entries from being tried.
bool JoinMarked(OperationUi& ui, const char* sourceDir, const TransferList& items, const char* targetDir) {
  bool whole = true;
  for (size_t i = 0; i < items.Count(); ++i) {
    const TransferItem& item = items[i];
    if (item.attributes & _A_SUBDIR) {
      whole = false;
      continue;
    }
    if (!JoinDivided(ui, sourceDir, item.path, targetDir)) whole = false;
  }
  return whole;
}

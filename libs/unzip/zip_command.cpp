/*
 * Splits a command string into words and runs the listing or the extraction it names, leaving the
 * caller a result code and a text. Both commands open the archive through OpenArchive, which turns
 * the DOS path into a host path and puts the reason for a failure into the text. Extraction then
 * passes the members in archive order to an ExtractSession, whose Finish gives the final result.
 * The archive check writes no text and answers only yes or no.
 */
#include "unzip/zip_command.h"

#include "common/archiver_common.h"
#include "common/command_line.h"
#include "common/extract_rules.h"
#include "common/extract_session.h"
#include "unzip/zip_archive.h"
#include "unzip/zip_listing.h"
#include "win16/host.h"
#include "win16/text.h"

#include <vector>

namespace {

std::string Lower(std::string word) {
  AnsiLower(word.data());
  return word;
}

// With `membersOnly` the archive may be left without a libzip handle, and ExtractTo would then
// fail with ARC_BROKEN_ARCHIVE, so only the listing asks for it.
int OpenArchive(const std::string& dosPath, ZipArchive& archive, OutputText& output, bool membersOnly = false) {
  std::string host;
  if (HostPathFromDos(dosPath.c_str(), host) != 0) {
    output.AppendLine("Cannot find the archive: " + dosPath);
    return ARC_FILE_NOT_FOUND;
  }
  int result = membersOnly ? archive.ReadMembers(host) : archive.Open(host);
  if (result != ARC_OK) {
    const char* what = result == ARC_FILE_NOT_FOUND      ? "Cannot find the archive: "
                       : result == ARC_NOT_ARCHIVE       ? "Not a ZIP archive: "
                       : result == ARC_ARCHIVE_TRUNCATED ? "The archive is cut off: "
                                                         : "Cannot read the archive: ";
    output.AppendLine(what + dosPath);
  }
  return result;
}

int Extract(const std::vector<std::string>& operands, OverwriteMode mode, OutputText& output) {
  if (operands.size() < 2) {
    output.AppendLine("An archive and a target folder are needed.");
    return ARC_BAD_COMMAND;
  }
  ZipArchive archive;
  int result = OpenArchive(operands[0], archive, output);
  if (result != ARC_OK) return result;
  ExtractTarget target;
  result = target.Open(operands[1]);
  if (result != ARC_OK) {
    output.AppendLine("Cannot use the target folder: " + operands[1]);
    // A missing target folder would otherwise return the same code as a missing archive.
    return result == ARC_FILE_NOT_FOUND ? ARC_CANNOT_MAKE_DIR : result;
  }
  // The size check above makes begin() + 2 valid; with just an archive and a target the list is
  // empty.
  MemberSelection selection(std::vector<std::string>(operands.begin() + 2, operands.end()));
  ExtractSession session(target, selection, mode, output);
  for (const ZipMember& member : archive.members()) {
    ExtractItem item;
    item.name = member.name;
    item.directory = member.directory;
    item.dosDateTime = member.dosDateTime;
    item.dosAttributes = ZipMemberDosAttributes(member);
    item.unixMode = ZipMemberUnixMode(member);
    bool goOn = session.Member(item, [&](PendingFile& file) { return archive.ExtractTo(member, file); });
    if (!goOn) break;
  }
  return session.Finish();
}

}  // namespace

ZipCommandOutcome RunZipCommand(const std::string& commandLine, OutputText& output) {
  ZipCommandOutcome outcome;
  std::vector<std::string> words = SplitCommandLine(commandLine);
  if (words.empty()) {
    output.AppendLine("No command.");
    outcome.result = ARC_BAD_COMMAND;
    return outcome;
  }
  std::string command = Lower(words[0]);
  // Every word after the command is an operand: the program adds no switches,
  // and a member name may itself start with "-".
  std::vector<std::string> operands(words.begin() + 1, words.end());
  if (!operands.empty() && operands[0].size() > 1 && operands[0][0] == '-') {
    output.AppendLine("Unknown switch: " + operands[0]);
    outcome.result = ARC_BAD_COMMAND;
    return outcome;
  }
  if (command == "-v") {
    outcome.listing = true;
    if (operands.size() != 1) {
      output.AppendLine("The listing takes one archive.");
      outcome.result = ARC_BAD_COMMAND;
      outcome.listing = false;
      return outcome;
    }
    ZipArchive archive;
    outcome.result = OpenArchive(operands[0], archive, output, true);
    if (outcome.result != ARC_OK) {
      outcome.listing = false;
      return outcome;
    }
    output.Append(ZipListing(archive.members()));
    return outcome;
  }
  if (command == "-u" || command == "-x") {
    outcome.result = Extract(operands, command == "-u" ? OverwriteMode::IfNewer : OverwriteMode::Always, output);
    return outcome;
  }
  output.AppendLine("Unknown command: " + words[0]);
  outcome.result = ARC_BAD_COMMAND;
  return outcome;
}

bool ZipCheckArchive(const std::string& dosPath, bool strict) {
  std::string host;
  if (HostPathFromDos(dosPath.c_str(), host) != 0) return false;
  ZipArchive archive;
  return archive.Check(host, strict) == ARC_OK;
}

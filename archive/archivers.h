// The four archivers: UNLHA.DLL (LZH, the only one that compresses, deletes
// and renames), UNZIP.DLL (ZIP, listed from its "-v" text), UNARJ.DLL (ARJ)
// and ISH.DLL (the ISH text encoding, never entered as a directory).
#pragma once

#include "archive/archiver.h"
#include "archive/zip_listing.h"

#include <vector>

class LhaArchiver : public Archiver {
 public:
  LhaArchiver();
  bool Extract(const ArchiveRequest& request) override;
  bool Compress(const ArchiveRequest& request) override;
  bool DeleteMembers(const char* archive, const char* list) override;
  bool RenameMember(const char* archive, const char* member) override;
  bool CheckVersion() override;

  // Makes a self-extracting file of type 1 (DOS), 2 (Windows) or 3 (Windows,
  // with its settings) from `archive`. True when the library returned 0.
  bool MakeSelfExtracting(const char* archive, int type);
  // Turns the self-extracting file `selfExtracting` into the plain archive
  // `archive`. True when the library returned 0.
  bool MakePlain(const char* selfExtracting, const char* archive);
};

class ZipArchiver : public Archiver {
 public:
  ZipArchiver();
  bool Extract(const ArchiveRequest& request) override;
  bool Compress(const ArchiveRequest& request) override;
  bool DeleteMembers(const char* archive, const char* list) override;
  bool RenameMember(const char* archive, const char* member) override;
  bool CheckVersion() override;
  // The listing comes from the "-v" text, read in a buffer that grows for
  // as long as the library says the text does not fit.
  bool OpenListing(const char* archive) override;
  bool CloseListing() override;
  bool FirstMember(const char* pattern, ArchiveMember& member) override;
  bool NextMember(ArchiveMember& member) override;

 private:
  std::vector<char> text_;   // the listing text; empty when none is held
  ZipListingReader reader_{""};
};

class ArjArchiver : public Archiver {
 public:
  ArjArchiver();
  bool Extract(const ArchiveRequest& request) override;
  bool Compress(const ArchiveRequest& request) override;
  bool DeleteMembers(const char* archive, const char* list) override;
  bool RenameMember(const char* archive, const char* member) override;
  bool CheckVersion() override;
};

class IshArchiver : public Archiver {
 public:
  IshArchiver();
  bool BindEntries() override;
  // IshEx with a buffer when the library has it, else Ish over the owner.
  int Run(const char* commandLine, char* buffer, DWORD size) override;
  // Restores the ISH file request.archive into request.target.
  bool Extract(const ArchiveRequest& request) override;
  // Encodes the file request.archive into the directory request.target.
  bool Compress(const ArchiveRequest& request) override;
  bool DeleteMembers(const char* archive, const char* list) override;
  bool RenameMember(const char* archive, const char* member) override;
  bool CheckVersion() override;
  bool CanBrowse() const override { return false; }

 private:
  ArchiverWindowCommand* windowCommand_ = nullptr;
};

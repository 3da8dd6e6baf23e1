// One archiver library wrapped as an object: loading it from the system
// folder, its entry points, the busy and version tests, the command entry,
// its settings dialog and the member enumeration the archive view reads.
// The operations that build command lines (extract, compress, delete,
// rename) are the subclasses' (archive/archivers.h).
#pragma once

#include "archiver/archiver_api.h"
#include "listing/classify.h"
#include "win16/types.h"

#include <cstdint>
#include <string>

// Kind codes of the archivers.
constexpr int ARCHIVE_NONE = 0;
constexpr int ARCHIVE_LZH = 1;
constexpr int ARCHIVE_ZIP = 2;
constexpr int ARCHIVE_ARJ = 4;
constexpr int ARCHIVE_ISH = 15;

// Overwrite modes of Extract and Compress (the values of OW_Method).
constexpr int ARC_MODE_NEVER = 4;
constexpr int ARC_MODE_IF_NEWER = 5;
constexpr int ARC_MODE_ALWAYS = 6;

// Extract flag: extraction for viewing. Compress flag: move the files in.
constexpr int ARC_FLAG_VIEW = 4;
constexpr int ARC_FLAG_MOVE = 2;

// The shared output buffer's size, used when a caller gives none.
constexpr size_t ARCHIVER_SHARED_BUFFER = 512;

// What one extraction, compression or conversion is asked to do.
struct ArchiveRequest {
  const char* archive = "";   // full DOS path of the archive
  const char* target = "";    // extraction: target directory ("" for none); compression: source directory
  const char* list = "";      // member or file list ("" for none): names each followed by a blank
  int mode = ARC_MODE_IF_NEWER;
  int method = 0;             // LZH method code 5, 6 or 7; anything else: the library's own
  int flags = 0;              // ARC_FLAG_VIEW, ARC_FLAG_MOVE
  const char* extra = "";     // extra switches ("" for none)
};

class Archiver {
 public:
  // `library` is the file LoadLibrary looks for ("UNLHA.DLL"), `prefix` the
  // entry points' prefix ("Unlha"), `name` the library's name in messages
  // ("UNLHA"), `kind` its kind code.
  Archiver(const char* library, const char* prefix, const char* name, int kind);
  virtual ~Archiver();
  Archiver(const Archiver&) = delete;
  Archiver& operator=(const Archiver&) = delete;

  // Loads the library with critical-error boxes off and binds its entries.
  // A missing library, or one without its command, version, busy or check
  // entry, leaves the object unavailable. Returns `available`.
  bool Load();
  // Frees the library (also done by the destructor).
  void Unload();

  // Slot 0: looks the entry points up; false when one the object cannot do
  // without is missing.
  virtual bool BindEntries();
  // Slot 1: runs `commandLine` with the output going to `buffer` of `size`
  // bytes (the shared 512-byte buffer when null). Returns the library's
  // result; ARC_BAD_COMMAND when the library is unavailable.
  virtual int Run(const char* commandLine, char* buffer, DWORD size);
  // Slot 2: the library's own settings dialog over the owner window.
  // Returns true when OK was chosen.
  virtual bool ShowSettings(char* buffer, int mode);
  // Slots 3-6: the operations; each returns true when the library returned 0,
  // and reports every refusal or error itself.
  virtual bool Extract(const ArchiveRequest& request) = 0;
  virtual bool Compress(const ArchiveRequest& request) = 0;
  virtual bool DeleteMembers(const char* archive, const char* list) = 0;
  virtual bool RenameMember(const char* archive, const char* member) = 0;
  // Slot 7: true when the library is loaded and new enough; otherwise the
  // version box (version 0 for a missing library).
  virtual bool CheckVersion() = 0;
  // Slot 8: true when the library is not busy; otherwise the busy box.
  virtual bool CheckIdle();
  // True while the library runs a command (no box).
  bool Busy() const;
  // Slots 9-12: the member enumeration. OpenListing is true when `archive`
  // could be opened; FirstMember and NextMember true when a member was
  // filled; CloseListing ends it (safe when nothing is open).
  virtual bool OpenListing(const char* archive);
  virtual bool CloseListing();
  virtual bool FirstMember(const char* pattern, ArchiveMember& member);
  virtual bool NextMember(ArchiveMember& member);
  // Slot 13: true when archives of this kind can be entered as directories.
  virtual bool CanBrowse() const { return true; }

  // The library's check entry: true when `path` is an archive of this kind
  // (mode 0 the headers, 1 the whole data). False when unavailable.
  bool CheckArchive(const char* path, int mode);
  // The library's version times 100; 0 when unavailable.
  int Version();
  // Calls SetBackGroundMode(0) when the library has it; false when it refused.
  bool PrepareRun();
  // Reports a result other than 0 with its box; returns result == 0.
  bool ReportResult(int result);

  int kind() const { return kind_; }
  const char* name() const { return name_.c_str(); }
  const char* libraryName() const { return library_.c_str(); }

  HWND owner = nullptr;     // for the entries that take a window; the main window once its loop runs
  bool available = false;   // the library is loaded with its entries
  bool showStatus = true;   // the library shows its progress (UNLHA: the setting UnlhaDlg)

 protected:
  // Shows `text` without owner, captioned "Message!", with the warning icon.
  static void Refuse(const char* text);
  // The version box with `format` ("... %.2f ...") and the version.
  bool VersionAtLeast(int minimum, const char* format);
  // The entry named prefix + `suffix`, or null.
  FARPROC Entry(const char* suffix) const;

  ArchiverCommand* command_ = nullptr;
  ArchiverGetVersion* getVersion_ = nullptr;
  ArchiverGetRunning* getRunning_ = nullptr;
  ArchiverGetBackGroundMode* getBackGroundMode_ = nullptr;
  ArchiverSetBackGroundMode* setBackGroundMode_ = nullptr;
  ArchiverCheckArchive* checkArchive_ = nullptr;
  ArchiverConfigDialog* configDialog_ = nullptr;
  ArchiverOpenArchive* openArchive_ = nullptr;
  ArchiverFindFirst* findFirst_ = nullptr;
  ArchiverFindNext* findNext_ = nullptr;
  ArchiverCloseArchive* closeArchive_ = nullptr;
  HANDLE listing_ = nullptr;  // the open enumeration

  // The file the check entry last accepted, for a second.
  struct Accepted {
    std::string path;
    uint64_t size = 0;
    WORD date = 0, time = 0;
    int mode = -1;
    DWORD when = 0;
  };
  Accepted accepted_;

 private:
  std::string library_;
  std::string prefix_;
  std::string name_;
  int kind_;
  HINSTANCE module_ = nullptr;
};

// Places below an extraction target: folders made one component at a time
// through the layer's name resolution (so an existing "readme.txt" is the
// member "README.TXT"), symbolic links never followed.
#pragma once

#include <string>

namespace unlha {

// Makes the folders of the "/"-separated member path `path` below DOS folder
// `targetDos`: all of them with `includeLast`, else all but the last
// component. A symbolic link in the way is removed and replaced by a folder.
// Returns 0 (with the host path of the last folder made in `hostFolder`),
// ARC_CANNOT_MAKE_DIR or ARC_DISK_FULL.
int MakeMemberFolders(const std::string& targetDos, const std::string& path, bool includeLast,
                      std::string& hostFolder);

// The host path of member path `path` below `targetDos`; false when the layer
// cannot resolve it.
bool MemberHostPath(const std::string& targetDos, const std::string& path, std::string& host);

// Makes the target folder itself when it is missing (its parent must exist).
// Returns 0, ARC_FILE_NOT_FOUND or ARC_CANNOT_MAKE_DIR.
int PrepareTargetFolder(const std::string& targetDos);

}  // namespace unlha

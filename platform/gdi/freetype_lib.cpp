#include "freetype_lib.h"

#include "face_names.h"

#include <string>

namespace gdi {

std::mutex& FreeTypeLock() {
  static std::mutex lock;
  return lock;
}

FT_Library FreeTypeLibrary() {
  // Made once and kept for the life of the process: fonts live in caches
  // that may outlast any particular owner.
  static FT_Library library = [] {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) return static_cast<FT_Library>(nullptr);
    return lib;
  }();
  return library;
}

std::mutex& FontConfigLock() {
  static std::mutex lock;
  return lock;
}

FcConfig* EngineFontConfig() {
  // A configuration of our own rather than the system's: the system files map
  // the Windows face names to DejaVu and depend on what the user has set up,
  // while this one only lists the font folders and the engine's alias rules.
  static FcConfig* config = [] {
    FcConfig* cfg = FcConfigCreate();
    if (!cfg) return cfg;
    static const char kFolders[] =
        "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
        "<dir>/usr/share/fonts</dir>\n<dir>/usr/local/share/fonts</dir>\n"
        "<dir prefix=\"xdg\">fonts</dir>\n<dir>~/.fonts</dir>\n"
        "<cachedir>/var/cache/fontconfig</cachedir>\n<cachedir prefix=\"xdg\">fontconfig</cachedir>\n"
        "</fontconfig>\n";
    std::string rules = AliasRulesXml();
    if (!FcConfigParseAndLoadFromMemory(cfg, reinterpret_cast<const FcChar8*>(kFolders), FcTrue) ||
        !FcConfigParseAndLoadFromMemory(cfg, reinterpret_cast<const FcChar8*>(rules.c_str()), FcTrue) ||
        !FcConfigBuildFonts(cfg)) {
      FcConfigDestroy(cfg);
      return static_cast<FcConfig*>(nullptr);
    }
    return cfg;
  }();
  return config;
}

}  // namespace gdi

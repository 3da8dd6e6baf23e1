#include "freetype_lib.h"

#include "face_names.h"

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
  static FcConfig* config = [] {
    FcConfig* cfg = FcInitLoadConfigAndFonts();
    if (!cfg) return cfg;
    std::string rules = AliasRulesXml();
    FcConfigParseAndLoadFromMemory(cfg, reinterpret_cast<const FcChar8*>(rules.c_str()), FcTrue);
    return cfg;
  }();
  return config;
}

}  // namespace gdi

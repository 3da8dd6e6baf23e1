// The engine's FreeType library and fontconfig configuration, shared by every
// font of the process. Included by the engine's own sources only.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H
#include <fontconfig/fontconfig.h>

#include <mutex>

namespace gdi {

// The FreeType library; FT_New_Face and FT_Done_Face on it need FreeTypeLock().
FT_Library FreeTypeLibrary();

// The lock that serialises face creation and destruction.
std::mutex& FreeTypeLock();

// The engine's fontconfig configuration: the installed font folders and the
// face-name alias rules. Null when fontconfig could not be set up.
// Calls on it need FontConfigLock().
FcConfig* EngineFontConfig();

// The lock that serialises matching on EngineFontConfig().
std::mutex& FontConfigLock();

}  // namespace gdi

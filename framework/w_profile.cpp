// The application's profile helpers and the default printer's name.
#include "framework/w_profile.h"

#include "win16/text.h"

#include <cstdio>
#include <cstring>

namespace {

// Gives all four profile functions the same default section.
const char* SectionOf(W_App& app, const char* section) { return section ? section : app.ModuleName(); }

}  // namespace

// The result lies in the shared work buffer and lasts only until that is used again. Text passed
// to the private-profile calls below must not lie there, or building the name overwrites it.
const char* AppProfileName(W_App& app) {
  char* name = app.WorkBuffer();
  const char* module = app.ModuleName();
  // "LONGMODULE" becomes "LONGMODU.ini"; a two-byte character straddling the eighth byte is
  // dropped whole, leaving seven.
  size_t cut = Cp932CutLength(module, std::strlen(module), 8);
  std::memcpy(name, module, cut);
  // memcpy leaves no terminator; this copy supplies it along with the extension.
  std::strcpy(name + cut, ".ini");
  return name;
}

int GetAppProfileString(W_App& app, const char* section, const char* key, const char* defaultText, char* buffer,
                        int size) {
  section = SectionOf(app, section);
  if (app.useWinIni) return GetProfileString(section, key, defaultText, buffer, size);
  return GetPrivateProfileString(section, key, defaultText, buffer, size, AppProfileName(app));
}

int GetAppProfileInt(W_App& app, const char* section, const char* key, int defaultValue) {
  section = SectionOf(app, section);
  if (app.useWinIni) return static_cast<int>(GetProfileInt(section, key, defaultValue));
  return static_cast<int>(GetPrivateProfileInt(section, key, defaultValue, AppProfileName(app)));
}

BOOL WriteAppProfileString(W_App& app, const char* section, const char* key, const char* value) {
  section = SectionOf(app, section);
  if (app.useWinIni) return WriteProfileString(section, key, value);
  return WritePrivateProfileString(section, key, value, AppProfileName(app));
}

BOOL WriteAppProfileInt(W_App& app, const char* section, const char* key, int value) {
  // Room enough for "-2147483648" and its terminator.
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  return WriteAppProfileString(app, section, key, text);
}

int DefaultPrinter(char* buffer, int size) {
  if (!buffer || size <= 0) return 0;
  GetProfileString("windows", "device", "", buffer, size);
  // An entry such as "Printer,DRV,LPT1:" is cut to "Printer", and the length is taken after the
  // cut.
  if (char* comma = Cp932FindByte(buffer, ',')) *comma = 0;
  return static_cast<int>(std::strlen(buffer));
}

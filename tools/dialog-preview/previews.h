// The dialogs the preview knows by name: each opens its template with the
// program's class and sample values.
#pragma once

#include "session.h"

#include <vector>

struct Preview {
  const char* name;        // the template name
  int (*run)(Session&);    // opens it; returns the exit code
};

// Every dialog with a class of its own, in the order of the screenshots.
const std::vector<Preview>& Previews();
// The option, list-editing and key dialogs (previews_settings.cpp).
const std::vector<Preview>& SettingsPreviews();
// The popups of opening and running files (previews_launch.cpp).
const std::vector<Preview>& LaunchPreviews();
// The entry for template `name` (ASCII case ignored), or null.
const Preview* FindPreview(const char* name);
// Opens template `name` as a plain dialog. Returns the exit code.
int RunPlainDialog(Session& session, const char* name);

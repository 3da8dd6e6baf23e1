// The help document the build writes beside the program as KOVRA16.HLP.
#pragma once

#include <string>

// The whole document: an HTML page in UTF-8 listing the default keys and
// every command of the command table with its default keys, then the option
// dialogs and the files the program keeps.
std::string HelpDocument();

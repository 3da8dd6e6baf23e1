// The style constants every script knows (the text of win16/styles.h).
#pragma once

namespace rc {

extern const char* const kBuiltinStylesName;
extern const char* const kBuiltinStyles;

}  // namespace rc

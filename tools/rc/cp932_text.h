// Script texts: decoding a string literal's escapes and converting its UTF-8
// characters to cp932 with the host's iconv ("CP932").
#pragma once

#include "tokens.h"

#include <string>

namespace rc {

// The cp932 bytes of a string literal body. UTF-8 characters are converted;
// escapes (\n \t \r \a \b \f \v \\ \" \' \? \ooo \xhh) give the byte they
// name as it is, so "\x81\x40" is the cp932 ideographic space. A character
// with no cp932 form, invalid UTF-8 or an unknown escape fails at `where`.
std::string StringToCp932(const std::string& body, const Location& where);

// The cp932 bytes of a plain UTF-8 text (no escapes), or fails at `where`.
std::string Utf8ToCp932OrFail(const std::string& utf8, const Location& where);

}  // namespace rc

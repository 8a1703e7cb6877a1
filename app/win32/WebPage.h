#pragma once
// Whether a text from outside (the settings file) is a web page address that may be
// handed to the shell. Plain C++.

#include <string_view>

namespace app {

// True for a complete http or https address with a host and no blanks or control
// characters; anything else (a program path, a file, a command) is refused.
bool isWebPageAddress(std::string_view address);

}  // namespace app

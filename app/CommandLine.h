#pragma once
// The assistant's own command-line options, read before any window opens. Plain C++.

#include <string>
#include <vector>

namespace app {

enum class CommandLineAction { Run, Help, Version };

// What the arguments after the program name ask for: --help (-h) or --version,
// the first of them that comes; Run otherwise. Every other argument is left to the
// window toolkit, as it always was.
CommandLineAction ReadCommandLine(const std::vector<std::string>& args);

// The texts the two options print.
std::string HelpText();
std::string VersionText();

}  // namespace app

#pragma once
// A program started in the background, for the tests run under wine that drive the
// project's own Windows programs. A program still running when the object goes is
// ended by force, so that no test leaves one behind on any of its exit paths.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Win32ChildProcess {
 public:
  // Starts `program` (a UTF-8 path) with `arguments`, each reaching the program as
  // one argument whatever spaces or quotes it holds. With `outputFile` set, the
  // program's standard output and error go to that file (created anew).
  Win32ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                    const std::string& outputFile = "");
  ~Win32ChildProcess();
  Win32ChildProcess(const Win32ChildProcess&) = delete;
  Win32ChildProcess& operator=(const Win32ChildProcess&) = delete;

  bool started() const;
  std::uint32_t processId() const;
  // Waits up to `ms` for the program to end; true, with its exit code, once it has.
  bool waitForExit(int ms, int& exitCode);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The command line that hands each of `arguments` to a C program as written (the
// quoting rules of the Microsoft C runtime), after `program`.
std::string quotedCommandLine(const std::string& program, const std::vector<std::string>& arguments);

}  // namespace platform

/*
 * Starts a program with CreateProcessW, watches it through its process handle and ends it if it
 * outlives its owner. The constructor joins the arguments into one command line, opens the output
 * file if one is named, and records in Impl whether the start worked; the other methods answer
 * from that record. A successful wait marks the process as ended, which spares the destructor its
 * own check.
 */
#include "platform/win32/Win32ChildProcess.h"

#include <windows.h>

#include "platform/win32/WideText.h"

namespace platform {

namespace {

// One argument as the C runtime reads it back: quoted when it holds a space, a tab
// or a quote (or is empty); backslashes are doubled only before a quote.
std::string quoted(const std::string& argument) {
  if (!argument.empty() && argument.find_first_of(" \t\"") == std::string::npos) return argument;
  std::string out = "\"";
  std::size_t backslashes = 0;
  for (const char c : argument) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    // Before a quote, n backslashes become 2n + 1, the last one escaping the quote: a"b is written
    // as "a\"b". Before other characters they stay as they are.
    out.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
    backslashes = 0;
    out += c;
  }
  out.append(2 * backslashes, '\\');
  return out + '"';
}

}  // namespace

std::string quotedCommandLine(const std::string& program, const std::vector<std::string>& arguments) {
  std::string line = quoted(program);
  for (const std::string& a : arguments) line += ' ' + quoted(a);
  return line;
}

struct Win32ChildProcess::Impl {
  PROCESS_INFORMATION process{};
  bool started = false;
  bool ended = false;
};

Win32ChildProcess::Win32ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                                     const std::string& outputFile)
    : impl_(std::make_unique<Impl>()) {
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  HANDLE output = INVALID_HANDLE_VALUE;
  if (!outputFile.empty()) {
    // TRUE makes the handle inheritable; the child receives it only because CreateProcessW is also
    // told to inherit handles when there is an output file.
    SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    output = CreateFileW(win32::toWide(outputFile).c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherited, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
    if (output == INVALID_HANDLE_VALUE) return;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = output;
    startup.hStdError = output;
  }
  // CreateProcessW may write into the command line it is given.
  std::wstring line = win32::toWide(quotedCommandLine(program, arguments));
  impl_->started = CreateProcessW(win32::toWide(program).c_str(), line.data(), nullptr, nullptr,
                                  output != INVALID_HANDLE_VALUE, CREATE_NO_WINDOW, nullptr, nullptr, &startup,
                                  &impl_->process) != 0;
  // The child holds its own inherited copy, so the parent's handle is closed whether or not the
  // start worked.
  if (output != INVALID_HANDLE_VALUE) CloseHandle(output);
}

Win32ChildProcess::~Win32ChildProcess() {
  if (!impl_->started) return;
  if (!impl_->ended && WaitForSingleObject(impl_->process.hProcess, 0) != WAIT_OBJECT_0) {
    TerminateProcess(impl_->process.hProcess, 1);
    // TerminateProcess only begins the ending, so the destructor waits for it, at most five
    // seconds.
    WaitForSingleObject(impl_->process.hProcess, 5000);
  }
  CloseHandle(impl_->process.hThread);
  CloseHandle(impl_->process.hProcess);
}

bool Win32ChildProcess::started() const { return impl_->started; }

std::uint32_t Win32ChildProcess::processId() const { return impl_->started ? impl_->process.dwProcessId : 0; }

bool Win32ChildProcess::waitForExit(int ms, int& exitCode) {
  if (!impl_->started) return false;
  // A timeout leaves exitCode untouched and the call can be repeated. An ms of -1 turns into
  // INFINITE in the cast.
  if (WaitForSingleObject(impl_->process.hProcess, static_cast<DWORD>(ms)) != WAIT_OBJECT_0) return false;
  DWORD code = 0;
  if (!GetExitCodeProcess(impl_->process.hProcess, &code)) return false;
  impl_->ended = true;
  exitCode = static_cast<int>(code);
  return true;
}

}  // namespace platform

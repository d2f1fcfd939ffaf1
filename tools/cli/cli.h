#pragma once
// What our command-line tools share: one way to run a command and report how it ended, and a strict
// reading of the numbers given on a command line or in a manifest.
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace cirrolux::cli {

// The exit codes of every tool.
inline constexpr int kSucceeded = 0;
inline constexpr int kFailed = 1;      // the message is on stderr
inline constexpr int kUsageError = 2;  // the message and the usage text are on stderr

// A command line the tool cannot make sense of. An empty message shows the usage text alone.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

using Command = std::function<void(const std::vector<std::string>& args)>;

// Runs `command` on the arguments after the program name and returns the exit code: a UsageError
// prints the usage text, any other exception its message, each after the tool's name. "--help" or
// "-h" alone prints the usage text on stdout.
int RunTool(std::string_view name, std::string_view usage, int argc, char** argv,
            const Command& command);

// Calls `action` and returns what it returns; an exception it raises comes back as a
// std::runtime_error whose message starts with `context`: "<context>: <message>".
template <typename Action>
auto WithContext(const std::string& context, Action&& action) -> decltype(action()) {
  try {
    return action();
  } catch (const std::exception& error) {
    throw std::runtime_error(context + ": " + error.what());
  }
}

// A plain decimal number from 0 to `max`: digits only, no sign, no blanks. Empty for anything else.
std::optional<uint32_t> ParseNumber(std::string_view text, uint32_t max);

}  // namespace cirrolux::cli

/*
 * Runs a tool's command behind one handler that turns how it ended into an exit code. Reads
 * bounded unsigned decimals, refusing any text left over.
 */
#include "tools/cli/cli.h"

#include <charconv>
#include <iostream>

namespace cirrolux::cli {

int RunTool(std::string_view name, std::string_view usage, int argc, char** argv,
            const Command& command) {
  // Drops the program name when argc counts it; an argc of 0 leaves the list empty.
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    std::cout << usage;
    return kSucceeded;
  }
  try {
    command(args);
    return kSucceeded;
  } catch (const UsageError& error) {
    // An empty message prints only the usage text.
    if (error.what()[0] != '\0') std::cerr << name << ": " << error.what() << '\n';
    std::cerr << usage;
    return kUsageError;
  } catch (const std::exception& error) {
    std::cerr << name << ": " << error.what() << '\n';
    return kFailed;
  }
}

std::optional<uint32_t> ParseNumber(std::string_view text, uint32_t max) {
  if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
  uint32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be digits: "12a" stops at 'a' and fails. A value past uint32_t's range
  // fails too, as does one above max, such as "300" with max 255.
  if (error != std::errc() || end != text.data() + text.size() || value > max) return std::nullopt;
  return value;
}

}  // namespace cirrolux::cli

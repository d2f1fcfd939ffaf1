#pragma once
// The game's error types. Failures are raised, never returned as codes; the message of an error is
// exactly what the player reads in the message box that reports it.
#include <stdexcept>
#include <string>

namespace cirrolux {

struct GameError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Reading a file failed: "File not found", "File access denied", "Read beyond end of file", ...
struct InOutError : GameError {
  using GameError::GameError;
};

// A list (image list, wave list) was asked for an index it does not hold.
struct ListIndexError : GameError {
  explicit ListIndexError(int index)
      : GameError("List index out of bounds (" + std::to_string(index) + ")") {}
};

// A file could not be created for writing.
struct FileCreateError : GameError {
  explicit FileCreateError(const std::string& name) : GameError("Cannot create file " + name) {}
  // With the reason, where one is known: "Cannot create file config.dat: not a regular file".
  FileCreateError(const std::string& name, const std::string& reason)
      : GameError("Cannot create file " + name + ": " + reason) {}
};

// The display could not be opened in the requested mode.
struct DisplayModeError : GameError {
  DisplayModeError(int width, int height, int bits)
      : GameError("Display mode cannot be changed (" + std::to_string(width) + "x" +
                  std::to_string(height) + " " + std::to_string(bits) + "bit)") {}
};

// A data file (image list, wave list) that is damaged, truncated or of the wrong kind.
struct DataFileError : GameError {
  using GameError::GameError;
};

}  // namespace cirrolux

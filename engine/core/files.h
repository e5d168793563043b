#pragma once
// Whole-file reads and writes for saves and settings. A write either replaces the file completely
// or leaves the old one as it was: a crash or a full disk mid-save must never cost the player a
// good file.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace bw {

// Writes `bytes` to a temporary file beside `path`, syncs it to disk and only then renames it over
// `path`. On failure the temporary file is removed, an error is logged and false is returned.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes);

// The file's bytes as they are. Empty when the file is missing (silently: callers treat that as
// "nothing saved yet") or unreadable (logged).
std::optional<std::string> ReadFile(const std::filesystem::path& path);

// Where the game keeps the player's files: $XDG_DATA_HOME/blockwild, else
// $HOME/.local/share/blockwild.
std::filesystem::path DefaultDataFolder();

// Creates the folder and its parents when missing. False (and logged) when it cannot, or when the
// path is something other than a folder.
bool EnsureFolder(const std::filesystem::path& folder);

// The steps of WriteFileAtomic that a test can make fail, as a full disk or a crash would.
enum class WriteStep { Create, Write, Sync, Rename };

// While one lives, every WriteFileAtomic fails at `step`. A failure at Write happens after half the
// bytes are written, like a save cut short. For tests; not thread-safe against running writes.
class ScopedWriteFailure {
 public:
  explicit ScopedWriteFailure(WriteStep step);
  ~ScopedWriteFailure();
  ScopedWriteFailure(const ScopedWriteFailure&) = delete;
  ScopedWriteFailure& operator=(const ScopedWriteFailure&) = delete;
};

}  // namespace bw

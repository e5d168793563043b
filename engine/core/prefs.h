#pragma once
// The player's settings and small bits of progress: named ints, floats and strings kept in one
// JSON file. Reads never fail: a missing key, or a key holding another type, gives the caller's
// default. A damaged file is logged and treated as empty rather than stopping the game.
// Used from the main thread only.

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace bw {

class Prefs {
 public:
  // Loads `file` now; a missing file is an empty store. An empty path keeps the store in memory
  // only (tests, tools): saving it succeeds and writes nothing.
  explicit Prefs(std::filesystem::path file);

  // Setting a key replaces whatever it held, of any type.
  void SetInt(std::string_view key, int value);
  // Refused with a warning for NaN and infinities, which the file cannot hold.
  void SetFloat(std::string_view key, float value);
  // Refused with a warning when the key or the value is not valid UTF-8.
  void SetString(std::string_view key, std::string_view value);

  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;

  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes the store if it changed since the last load or save. False (and logged) when the write
  // fails; the file on disk then keeps its previous content.
  bool Save();
  // Drops unsaved changes and reads the file again.
  void Reload();

  const std::filesystem::path& file() const { return file_; }

 private:
  using Value = std::variant<int, float, std::string>;

  void Set(std::string_view key, Value value);
  const Value* Find(std::string_view key) const;

  std::filesystem::path file_;
  std::map<std::string, Value, std::less<>> values_;
  bool dirty_ = false;
};

}  // namespace bw

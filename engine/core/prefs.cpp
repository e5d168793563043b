/*
 * Holds typed settings in a map and moves them to and from a JSON file. The setters check their
 * input and end in Set, which marks the store dirty; Save turns the map into text and clears that
 * mark only once the write has succeeded. Reload, which the constructor also runs, takes the file
 * as a whole or not at all: one bad entry empties the store.
 */
#include "engine/core/prefs.h"

#include <cmath>
#include <exception>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/files.h"
#include "engine/core/log.h"

namespace bw {

namespace {

using Json = nlohmann::json;

// One section per type, so that a value's type survives the round trip without relying on how
// numbers happen to be printed: {"ints": {...}, "floats": {...}, "strings": {...}}.
constexpr const char* kIntSection = "ints";
constexpr const char* kFloatSection = "floats";
constexpr const char* kStringSection = "strings";

// The JSON library is the judge of what it can write; asking it beats a second validator that
// might disagree with it.
bool IsWritableText(std::string_view text) {
  // The default dump throws on invalid UTF-8, so its text is discarded and only the throw counts.
  try {
    (void)Json(std::string(text)).dump();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// The parser stores non-negative integers as unsigned, and is_number_integer is true for those
// too, so the unsigned test comes first. 3000000000 is above the int maximum of 2147483647 and
// gives nullopt; -5 takes the signed branch; 3.0 is neither and is refused.
std::optional<int> ReadInt(const Json& j) {
  if (j.is_number_unsigned()) {
    const auto v = j.get<std::uint64_t>();
    if (v <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
      return static_cast<int>(v);
    }
  } else if (j.is_number_integer()) {
    const auto v = j.get<std::int64_t>();
    if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
      return static_cast<int>(v);
    }
  }
  return std::nullopt;
}

// Floats are written as doubles with enough digits to give back the same double, so the cast
// back to float is exact. Whole numbers typed in by hand are accepted too.
std::optional<float> ReadFloat(const Json& j) {
  if (!j.is_number()) return std::nullopt;
  const double v = j.get<double>();
  // Checked before the cast, which is undefined for a double outside float's range: 1e39 is a
  // finite double but exceeds the float maximum of about 3.4e38.
  if (!std::isfinite(v) || std::abs(v) > std::numeric_limits<float>::max()) return std::nullopt;
  return static_cast<float>(v);
}

}  // namespace

Prefs::Prefs(std::filesystem::path file) : file_(std::move(file)) { Reload(); }

// The argument's type picks the variant alternative. GetFloat on a key set here finds an int and
// returns its default; nothing is converted.
void Prefs::SetInt(std::string_view key, int value) { Set(key, value); }

void Prefs::SetFloat(std::string_view key, float value) {
  if (!std::isfinite(value)) {
    Log::Warning("Setting \"" + std::string(key) + "\" not stored: it is not a finite number");
    return;
  }
  Set(key, value);
}

void Prefs::SetString(std::string_view key, std::string_view value) {
  if (!IsWritableText(value)) {
    Log::Warning("Setting \"" + std::string(key) + "\" not stored: its text is not valid UTF-8");
    return;
  }
  Set(key, std::string(value));
}

// Checking the key here covers all three setters, so a bad name cannot make the dump in Save throw
// later.
void Prefs::Set(std::string_view key, Value value) {
  if (!IsWritableText(key)) {
    Log::Warning("A setting was not stored: its name is not valid UTF-8");
    return;
  }
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
  } else {
    it->second = std::move(value);
  }
  // Set even when the new value equals the old one, so the next Save writes the file again.
  dirty_ = true;
}

// The pointer leads into the map and dies with its entry, so the getters copy the value out at
// once.
const Prefs::Value* Prefs::Find(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

int Prefs::GetInt(std::string_view key, int defaultValue) const {
  const Value* v = Find(key);
  const int* i = v ? std::get_if<int>(v) : nullptr;
  return i ? *i : defaultValue;
}

float Prefs::GetFloat(std::string_view key, float defaultValue) const {
  const Value* v = Find(key);
  const float* f = v ? std::get_if<float>(v) : nullptr;
  return f ? *f : defaultValue;
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) const {
  const Value* v = Find(key);
  const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
  return s ? *s : std::string(defaultValue);
}

bool Prefs::HasKey(std::string_view key) const { return Find(key) != nullptr; }

void Prefs::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  // Deleting a missing key leaves the store clean, so it causes no write.
  if (it == values_.end()) return;
  values_.erase(it);
  dirty_ = true;
}

void Prefs::DeleteAll() {
  if (values_.empty()) return;
  values_.clear();
  dirty_ = true;
}

bool Prefs::Save() {
  if (!dirty_ || file_.empty()) return true;
  std::string text;
  try {
    // Sections appear on first use, so an empty store is written as {}.
    Json root = Json::object();
    for (const auto& [key, value] : values_) {
      if (const int* i = std::get_if<int>(&value)) {
        root[kIntSection][key] = *i;
      } else if (const float* f = std::get_if<float>(&value)) {
        // Widening to double is exact: 0.1f becomes 0.10000000149011612, which casts back to the
        // same float.
        root[kFloatSection][key] = static_cast<double>(*f);
      } else {
        root[kStringSection][key] = std::get<std::string>(value);
      }
    }
    text = root.dump(2) + '\n';
  } catch (const std::exception& e) {
    Log::Error("Cannot save settings to " + file_.string() + ": " + e.what());
    return false;
  }
  // A bare file name has no parent path and needs no folder.
  if (file_.has_parent_path() && !EnsureFolder(file_.parent_path())) return false;
  if (!WriteFileAtomic(file_, text)) return false;
  dirty_ = false;
  return true;
}

void Prefs::Reload() {
  values_.clear();
  dirty_ = false;
  if (file_.empty()) return;
  const std::optional<std::string> text = ReadFile(file_);
  if (!text) return;

  // Returns nothing, so "return corrupt(...)" logs, empties the store and leaves Reload in one
  // statement. The clearing matters because entries read before the bad one are already in the
  // map.
  auto corrupt = [&](std::string_view why) {
    Log::Warning("Settings file " + file_.string() + " is damaged (" + std::string(why) +
                 "); starting with empty settings");
    // The store stays clean, so Save leaves the damaged file alone until a setting changes.
    values_.clear();
  };
  try {
    const Json root = Json::parse(*text, nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded()) return corrupt("not JSON");
    if (!root.is_object()) return corrupt("not a JSON object");
    for (const auto& [section, entries] : root.items()) {
      if (section != kIntSection && section != kFloatSection && section != kStringSection) {
        return corrupt("unknown section \"" + section + "\"");
      }
      if (!entries.is_object()) return corrupt("section \"" + section + "\" is not an object");
      for (const auto& [key, j] : entries.items()) {
        Value value;
        if (section == kIntSection) {
          const std::optional<int> i = ReadInt(j);
          if (!i) return corrupt("\"" + key + "\" is not an int");
          value = *i;
        } else if (section == kFloatSection) {
          const std::optional<float> f = ReadFloat(j);
          if (!f) return corrupt("\"" + key + "\" is not a float");
          value = *f;
        } else {
          if (!j.is_string()) return corrupt("\"" + key + "\" is not a string");
          value = j.get<std::string>();
        }
        // Keys within one parsed object are unique, so this fails only when two sections share a
        // key, as in {"ints": {"a": 1}, "floats": {"a": 2}}.
        if (!values_.emplace(key, std::move(value)).second) {
          return corrupt("\"" + key + "\" appears twice");
        }
      }
    }
  } catch (const std::exception& e) {
    corrupt(e.what());
  }
}

}  // namespace bw

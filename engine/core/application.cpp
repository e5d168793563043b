/*
 * Opens links through the desktop's opener and keeps an identifier for this installation. OpenURL
 * puts a link through its refusals (control characters, scheme, nothing after the colon) before
 * handing an argv to the launcher, or to SpawnDetached when none is set. DeviceUniqueIdentifier
 * answers from memory first, then from the file in the data folder, and otherwise makes a new id
 * and tries to store it.
 */
#include "engine/core/application.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <exception>
#include <limits>
#include <optional>
#include <random>
#include <utility>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/process.h"
#include "engine/core/random.h"

namespace bw {

namespace {

constexpr std::string_view kUrlOpener = "xdg-open";
constexpr std::string_view kDeviceIdFile = "device-id";
constexpr size_t kDeviceIdLength = 32;  // 128 bits in hex
// Compared with the lowered result of SchemeOf, so entries must be in lower case.
constexpr std::array<std::string_view, 4> kOpenableSchemes = {"http", "https", "market",
                                                              "itms-apps"};

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
char ToLowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool HasControlCharacter(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    // Where char is signed, bytes from 0x80 up are negative and would pass for control characters
    // without this cast, refusing UTF-8 text.
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7f;
  });
}

// The scheme in lower case, when the URL starts with a well-formed one ("letter *(letter / digit
// / + / - / .)" and a colon).
std::optional<std::string> SchemeOf(std::string_view url) {
  const size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0 || !IsAsciiLetter(url[0])) return std::nullopt;
  std::string scheme;
  for (char c : url.substr(0, colon)) {
    if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && c != '+' && c != '-' && c != '.') {
      return std::nullopt;
    }
    scheme += ToLowerAscii(c);
  }
  return scheme;
}

// Upper-case hex fails, in line with NewDeviceId, which writes lower case only.
bool IsDeviceId(std::string_view text) {
  return text.size() == kDeviceIdLength && std::all_of(text.begin(), text.end(), [](char c) {
           return IsAsciiDigit(c) || (c >= 'a' && c <= 'f');
         });
}

std::string NewDeviceId() {
  std::array<std::uint32_t, 4> words{};
  try {
    std::random_device device;
    for (std::uint32_t& w : words) w = device();
  } catch (const std::exception&) {
    // Random's own seeding has a fallback for machines without an entropy source.
    Random random;
    // Refills all four words, including those set before the device threw.
    for (std::uint32_t& w : words) {
      // The conversion wraps modulo 2^32, so negative draws become the upper half of the range: -1
      // turns into 0xffffffff.
      w = static_cast<std::uint32_t>(
          random.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    }
  }
  constexpr char kHex[] = "0123456789abcdef";
  std::string id;
  id.reserve(kDeviceIdLength);
  for (std::uint32_t w : words) {
    // Highest digit first with zeros kept, so each word gives exactly eight digits: 0x1a2b becomes
    // "00001a2b". Four words make the 32 that IsDeviceId demands.
    for (int shift = 28; shift >= 0; shift -= 4) id += kHex[(w >> shift) & 0xf];
  }
  return id;
}

}  // namespace

Application::Application(std::filesystem::path dataFolder, Launcher launcher)
    : dataFolder_(std::move(dataFolder)), launcher_(std::move(launcher)) {}

void Application::SetLauncher(Launcher launcher) { launcher_ = std::move(launcher); }

bool Application::OpenURL(std::string_view url) {
  if (HasControlCharacter(url)) {
    Log::Warning("Refused to open a link that contains control characters");
    return false;
  }
  const std::optional<std::string> scheme = SchemeOf(url);
  if (!scheme || std::find(kOpenableSchemes.begin(), kOpenableSchemes.end(), *scheme) ==
                     kOpenableSchemes.end()) {
    Log::Warning("Refused to open \"" + std::string(url) +
                 "\": only http, https, market and itms-apps links are opened");
    return false;
  }
  // Lowering keeps the length, so the sizes compare directly: "https:" has 6 characters, 5 + 1,
  // and is refused.
  if (url.size() == scheme->size() + 1) {
    Log::Warning("Refused to open \"" + std::string(url) + "\": the link has nothing after \"" +
                 *scheme + ":\"");
    return false;
  }
  // The link is an argument of its own, so it needs no quoting here.
  const std::vector<std::string> argv{std::string(kUrlOpener), std::string(url)};
  return launcher_ ? launcher_(argv) : SpawnDetached(argv);
}

std::string Application::DeviceUniqueIdentifier() {
  if (!deviceId_.empty()) return deviceId_;
  // Without a data folder (tests, tools) the id lasts for this run only.
  if (dataFolder_.empty()) return deviceId_ = NewDeviceId();
  const std::filesystem::path file = dataFolder_ / kDeviceIdFile;
  if (std::optional<std::string> text = ReadFile(file)) {
    std::string_view id = *text;
    // Drops the newline written after the id below; with it the text would be 33 characters long
    // and count as damaged.
    while (!id.empty() && (id.back() == '\n' || id.back() == '\r' || id.back() == ' ')) {
      id.remove_suffix(1);
    }
    if (IsDeviceId(id)) return deviceId_ = std::string(id);
    Log::Warning("The device id in " + file.string() + " is damaged; making a new one");
  }
  // Stored in the member before saving, so a failed write still leaves one steady id for this run.
  deviceId_ = NewDeviceId();
  if (!EnsureFolder(dataFolder_) || !WriteFileAtomic(file, deviceId_ + "\n")) {
    Log::Warning("The device id could not be kept and will change on the next run");
  }
  return deviceId_;
}

}  // namespace bw

/*
 * Hands each message to the registered sinks, and provides sinks for the console, a file and
 * memory. Info, Warning and Error all go through Log::Write, which builds one record and passes it
 * to the sinks in the order they were added, holding the registry mutex. AddSink and RemoveSink
 * take the same mutex, so a removal waits for a delivery in progress. LogCapture has a second
 * mutex because its readers do not hold the registry's.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>

namespace bw {

namespace {

struct SinkRegistry {
  std::mutex mutex;
  std::vector<LogSink*> sinks;
};

// Never destroyed, so that code running in static destructors can still log safely.
SinkRegistry& Registry() {
  static SinkRegistry* registry = new SinkRegistry;
  return *registry;
}

}  // namespace

std::string_view LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  // Reached only by a value cast from outside the enumerators.
  return "unknown";
}

std::string FormatLogRecord(const LogRecord& record) {
  std::string line;
  // The 16 covers the decoration: "[warning] " and ": " together need 12 characters.
  line.reserve(record.message.size() + record.context.size() + 16);
  line += '[';
  line += LogLevelName(record.level);
  line += "] ";
  if (!record.context.empty()) {
    line += record.context;
    line += ": ";
  }
  line += record.message;
  return line;
}

void Log::Info(std::string_view message, const Object* context) {
  Write(LogLevel::Info, message, context);
}

void Log::Warning(std::string_view message, const Object* context) {
  Write(LogLevel::Warning, message, context);
}

void Log::Error(std::string_view message, const Object* context) {
  Write(LogLevel::Error, message, context);
}

void Log::Write(LogLevel level, std::string_view message, const Object* context) {
  SinkRegistry& registry = Registry();
  {
    // Most messages in a shipped game go nowhere but the console; skip building the record when
    // nothing listens.
    std::lock_guard lock(registry.mutex);
    if (registry.sinks.empty()) return;
  }
  // The context's name is read outside the lock: DisplayName is game code and may be slow.
  LogRecord record{level, std::string(message),
                   context ? std::string(context->DisplayName()) : std::string()};
  // The sink list may have changed since the first lock, so the loop goes by the list as it is
  // now.
  std::lock_guard lock(registry.mutex);
  for (LogSink* sink : registry.sinks) sink->Write(record);
}

void Log::AddSink(LogSink* sink) {
  if (!sink) return;
  SinkRegistry& registry = Registry();
  std::lock_guard lock(registry.mutex);
  // Adding a sink twice has no effect, so it gets each record once and a single RemoveSink is
  // enough.
  if (std::find(registry.sinks.begin(), registry.sinks.end(), sink) == registry.sinks.end()) {
    registry.sinks.push_back(sink);
  }
}

void Log::RemoveSink(LogSink* sink) {
  SinkRegistry& registry = Registry();
  std::lock_guard lock(registry.mutex);
  std::erase(registry.sinks, sink);
}

void ConsoleLogSink::Write(const LogRecord& record) {
  std::FILE* stream = record.level == LogLevel::Info ? stdout : stderr;
  // The newline joins the text first, so the whole line goes out in one fwrite.
  const std::string line = FormatLogRecord(record) + '\n';
  std::fwrite(line.data(), 1, line.size(), stream);
  std::fflush(stream);
}

FileLogSink::FileLogSink(const std::filesystem::path& path) {
  // "e": close-on-exec, so programs we start (the URL opener) do not inherit the log file.
  file_ = std::fopen(path.c_str(), "ae");
  // Goes to the sinks registered so far; this one stays usable, but its Write returns at once
  // while file_ is null.
  if (!file_) Log::Warning("Cannot open the log file " + path.string() + "; not logging to it");
}

FileLogSink::~FileLogSink() {
  if (file_) std::fclose(file_);
}

void FileLogSink::Write(const LogRecord& record) {
  if (!file_) return;
  const std::string line = FormatLogRecord(record) + '\n';
  std::fwrite(line.data(), 1, line.size(), file_);
  std::fflush(file_);
}

// The members are built before this body runs, so records may arrive as soon as the sink is added.
LogCapture::LogCapture() { Log::AddSink(this); }

// Unregisters before the mutex and the records are destroyed, so no other thread can still be
// writing to them.
LogCapture::~LogCapture() { Log::RemoveSink(this); }

void LogCapture::Write(const LogRecord& record) {
  std::lock_guard lock(mutex_);
  records_.push_back(record);
}

std::vector<LogRecord> LogCapture::records() const {
  std::lock_guard lock(mutex_);
  return records_;
}

bool LogCapture::Contains(std::string_view substring) const {
  std::lock_guard lock(mutex_);
  // Searches the message text alone, case-sensitively; a match in the context does not count.
  return std::any_of(records_.begin(), records_.end(), [&](const LogRecord& r) {
    return r.message.find(substring) != std::string::npos;
  });
}

int LogCapture::Count(LogLevel level) const {
  std::lock_guard lock(mutex_);
  // Matches the level exactly: counting warnings leaves errors out.
  return static_cast<int>(std::count_if(records_.begin(), records_.end(),
                                        [&](const LogRecord& r) { return r.level == level; }));
}

void LogCapture::Clear() {
  std::lock_guard lock(mutex_);
  records_.clear();
}

}  // namespace bw

#pragma once
// The engine's log: messages go to every registered sink, from any thread. Nothing is printed
// until someone registers a sink; the app installs the console one at start-up.

#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"

namespace bw {

enum class LogLevel { Info, Warning, Error };

struct LogRecord {
  LogLevel level = LogLevel::Info;
  std::string message;
  std::string context;  // the DisplayName() of the object the message is about, or empty
};

std::string_view LogLevelName(LogLevel level);
// One line without its newline: "[warning] message" or "[warning] Context: message".
std::string FormatLogRecord(const LogRecord& record);

// Sinks are called with the log's lock held, one record at a time, so they need no locking of
// their own against each other, and must not log themselves.
class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void Write(const LogRecord& record) = 0;
};

class Log {
 public:
  static void Info(std::string_view message, const Object* context = nullptr);
  static void Warning(std::string_view message, const Object* context = nullptr);
  static void Error(std::string_view message, const Object* context = nullptr);
  static void Write(LogLevel level, std::string_view message, const Object* context = nullptr);

  // The log does not own sinks. Once RemoveSink returns, the sink is not called again, so it may
  // be destroyed right after.
  static void AddSink(LogSink* sink);
  static void RemoveSink(LogSink* sink);
};

// Info to stdout, warnings and errors to stderr.
class ConsoleLogSink : public LogSink {
 public:
  void Write(const LogRecord& record) override;
};

// Appends one line per record and flushes it at once, so a crash loses nothing already logged.
class FileLogSink : public LogSink {
 public:
  explicit FileLogSink(const std::filesystem::path& path);
  ~FileLogSink() override;
  FileLogSink(const FileLogSink&) = delete;
  FileLogSink& operator=(const FileLogSink&) = delete;

  bool IsOpen() const { return file_ != nullptr; }
  void Write(const LogRecord& record) override;

 private:
  std::FILE* file_ = nullptr;
};

// Keeps what is logged while it lives; tests read it to see which warnings an operation gave.
class LogCapture : public LogSink {
 public:
  LogCapture();
  ~LogCapture() override;
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  void Write(const LogRecord& record) override;

  // Copies, because worker threads may still be logging while a test reads.
  std::vector<LogRecord> records() const;
  bool Contains(std::string_view substring) const;
  int Count(LogLevel level) const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<LogRecord> records_;
};

}  // namespace bw

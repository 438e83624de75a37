// The engine log: plain text lines to stderr and, once opened, to a log file.
// Tests add a sink to see what the game reported.
#pragma once

#include <functional>
#include <sstream>
#include <string>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
 public:
  using Sink = std::function<void(LogLevel, const std::string&)>;

  template <class... Args>
  static void Info(const Args&... args) {
    Write(LogLevel::Info, Join(args...));
  }
  template <class... Args>
  static void Warn(const Args&... args) {
    Write(LogLevel::Warning, Join(args...));
  }
  template <class... Args>
  static void Error(const Args&... args) {
    Write(LogLevel::Error, Join(args...));
  }

  static void Write(LogLevel level, const std::string& line);

  // Appends every line to this file from now on (empty path closes it).
  static bool OpenFile(const std::string& path);
  // Quiet mode keeps info lines off stderr (the file and sinks still get them).
  static void SetQuiet(bool quiet);

  static int AddSink(Sink sink);
  static void RemoveSink(int id);

 private:
  template <class... Args>
  static std::string Join(const Args&... args) {
    std::ostringstream out;
    (out << ... << args);
    return out.str();
  }
};

// Collects log lines while alive; used by tests to check what was reported.
class ScopedLogCapture {
 public:
  ScopedLogCapture();
  ~ScopedLogCapture();
  ScopedLogCapture(const ScopedLogCapture&) = delete;
  ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

  const std::string& text() const { return text_; }
  bool Contains(const std::string& fragment) const {
    return text_.find(fragment) != std::string::npos;
  }

 private:
  int sink_ = 0;
  std::string text_;
};

}  // namespace engine

/*
 * Every line goes through Write, which prefixes it by level and hands it to stderr, the open file
 * and the registered sinks, in that order. The stream, the quiet flag and the sink list live in
 * one static object shared by the Log functions. ScopedLogCapture registers a sink when built and
 * removes it by id when destroyed.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct LogState {
  std::ofstream file;
  bool quiet = false;
  int nextSink = 1;
  std::vector<std::pair<int, Log::Sink>> sinks;
};

LogState& State() {
  static LogState state;
  return state;
}

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "";
    case LogLevel::Warning:
      return "warning: ";
    case LogLevel::Error:
      return "error: ";
  }
  return "";
}

}  // namespace

void Log::Write(LogLevel level, const std::string& line) {
  LogState& s = State();
  std::string text = Prefix(level) + line;
  if (level != LogLevel::Info || !s.quiet) std::cerr << text << '\n';
  // std::endl flushes after each line, so lines already written survive a crash of the process.
  if (s.file.is_open()) s.file << text << std::endl;
  // Copy so that a sink may remove itself while being called.
  auto sinks = s.sinks;
  for (auto& [id, sink] : sinks) sink(level, text);
}

bool Log::OpenFile(const std::string& path) {
  LogState& s = State();
  if (s.file.is_open()) s.file.close();
  if (path.empty()) return true;
  s.file.open(path, std::ios::app);
  return s.file.is_open();
}

void Log::SetQuiet(bool quiet) { State().quiet = quiet; }

int Log::AddSink(Sink sink) {
  LogState& s = State();
  // Ids count up from 1, and removing a sink does not free its id for a later one.
  int id = s.nextSink++;
  s.sinks.emplace_back(id, std::move(sink));
  return id;
}

void Log::RemoveSink(int id) {
  auto& sinks = State().sinks;
  std::erase_if(sinks, [id](const auto& entry) { return entry.first == id; });
}

ScopedLogCapture::ScopedLogCapture() {
  sink_ = Log::AddSink([this](LogLevel, const std::string& line) { text_ += line + "\n"; });
}

ScopedLogCapture::~ScopedLogCapture() { Log::RemoveSink(sink_); }

}  // namespace engine

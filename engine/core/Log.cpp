/*
 * Sends each line, tagged with its level, to stderr when echo is on, to the log file if one is
 * open, and then to the listeners. One LogState, made on first use, holds the file, the error
 * count and the listeners.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <map>
#include <mutex>

namespace engine {
namespace {
struct LogState {
    std::FILE* file = nullptr;
    bool echo = true;
    std::int64_t errors = 0;
    int nextListener = 1;
    std::map<int, Log::Listener> listeners;
};
LogState& State() {
    static LogState s;
    return s;
}
}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
    auto& s = State();
    const char* tag = level == LogLevel::Error ? "[error] " : "[info] ";
    // Counted apart from any output, so errors add up even with echo off and no file open.
    if (level == LogLevel::Error) ++s.errors;
    if (s.echo) std::fprintf(stderr, "%s%.*s\n", tag, static_cast<int>(text.size()), text.data());
    if (s.file) {
        std::fprintf(s.file, "%s%.*s\n", tag, static_cast<int>(text.size()), text.data());
        // Flushed line by line so the last lines survive a crash.
        std::fflush(s.file);
    }
    for (auto& [id, l] : s.listeners) l(level, text);
}

bool Log::SetFileFolder(const std::string& folder) {
    auto& s = State();
    if (s.file) {
        std::fclose(s.file);
        s.file = nullptr;
    }
    if (folder.empty()) return true;
    s.file = std::fopen((folder + "/marova.log").c_str(), "a");
    return s.file != nullptr;
}

void Log::SetEchoToStderr(bool on) { State().echo = on; }
std::int64_t Log::ErrorCount() { return State().errors; }

int Log::AddListener(Listener listener) {
    auto& s = State();
    // Handles count up from 1 and are not reused, so an old handle cannot remove a newer listener.
    int id = s.nextListener++;
    s.listeners.emplace(id, std::move(listener));
    return id;
}
void Log::RemoveListener(int handle) { State().listeners.erase(handle); }

}  // namespace engine

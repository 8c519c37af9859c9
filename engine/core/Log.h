#pragma once
// Two-level log (information, error) to stderr and, once a folder is set, to a log file.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Error };

class Log {
public:
    static void Info(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Opens (appends to) "<folder>/marova.log"; an empty folder closes the file.
    static bool SetFileFolder(const std::string& folder);
    static void SetEchoToStderr(bool on);
    // Number of error lines written since start (the runner reports it).
    static std::int64_t ErrorCount();
    // Observers see every line (tests capture the log with it). Returns a handle for RemoveListener.
    using Listener = std::function<void(LogLevel, std::string_view)>;
    static int AddListener(Listener listener);
    static void RemoveListener(int handle);
};

}  // namespace engine

#pragma once
// A process's memory as the kernel counts it, read from /proc: what the benchmarks print.
#include <sys/types.h>

#include <cstdio>
#include <string>

namespace bench_memory {

// The field `name` ("VmHWM", "VmRSS") of the status file at `path`, in MiB; 0 when it is not there
// (the process has gone).
inline double StatusMiB(const std::string& path, const char* name) {
    std::FILE* f = std::fopen(path.c_str(), "r");
    if (!f) return 0;
    const std::string format = std::string(name) + ": %lf kB";
    char line[256];
    double kb = 0;
    while (std::fgets(line, sizeof line, f))
        if (std::sscanf(line, format.c_str(), &kb) == 1) break;
    std::fclose(f);
    return kb / 1024.0;
}

// The high-water mark of process `pid`'s own memory.
inline double PeakMiBOf(pid_t pid) {
    return StatusMiB("/proc/" + std::to_string(pid) + "/status", "VmHWM");
}
// This process's: rusage would count what its parent held when it was started.
inline double PeakMiBOfSelf() {
    return StatusMiB("/proc/self/status", "VmHWM");
}
inline double ResidentMiBOfSelf() {
    return StatusMiB("/proc/self/status", "VmRSS");
}

}  // namespace bench_memory

#pragma once

// What the benchmarks that start programs share: one clock, the median, and
// starting a program in a child process. No Qt here, so that the start-up
// benchmark adds nothing to what it measures.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

namespace zol::bench {

// Monotonic clock in nanoseconds, the same clock in every process of a run.
inline long long monotonicNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

inline double median(std::vector<long long> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? double(values[n / 2]) : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

// Starts the program argv[0] with argv in a child process, which first runs
// prepare() (its redirections) and ends with status 127 when the program
// cannot be run. Returns the child's process id; before is set to the time
// just before the fork.
template <class Prepare>
pid_t spawn(const std::vector<std::string>& argv, Prepare&& prepare, long long& before) {
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    before = monotonicNs();
    const pid_t pid = fork();
    if (pid < 0) {
        std::perror("fork");
        std::exit(1);
    }
    if (pid == 0) {
        prepare();
        execv(args[0], args.data());
        std::perror("execv");
        _exit(127);
    }
    return pid;
}

} // namespace zol::bench

// Start-up of the program against a bare Qt window with six empty tabs.
// Starts zol_startup_probe alternately as "app --dsp" and "bare", takes the
// time just before each fork, and reads back when the first frame was
// painted and the peak resident memory then. Prints the table rows of
// scripts/bench.sh.
//
//   zol_bench_startup [--runs N] [--probe PATH] [--log FILE]
#include "Goals.h"
#include "Process.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using zol::bench::median;

using Report = std::map<std::string, long long>;

// Where the probe's standard error goes.
std::string logPath = "startup-probe.log";

void showLog() {
    if (FILE* log = std::fopen(logPath.c_str(), "r")) {
        char buffer[512];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, log)) > 0;)
            std::fwrite(buffer, 1, n, stderr);
        std::fclose(log);
    }
}

// Runs the probe once; its key=value lines, with "start_ns" (the time of
// the first frame less the time just before the fork) added.
Report runProbe(const std::string& probe, const std::vector<std::string>& args) {
    int out[2];
    if (pipe(out) != 0) {
        std::perror("pipe");
        std::exit(1);
    }
    std::vector<std::string> argv{probe};
    argv.insert(argv.end(), args.begin(), args.end());
    long long before = 0;
    const pid_t pid = zol::bench::spawn(
        argv,
        [&] {
            // The probe's warnings (the offscreen platform has several) would
            // bury the table; they are kept in a file and shown on failure.
            if (const int log = open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
                log >= 0) {
                dup2(log, STDERR_FILENO);
                close(log);
            }
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
        },
        before);
    close(out[1]);
    std::string text;
    char buffer[512];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            break;
        text.append(buffer, size_t(n));
    }
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "startup: %s %s failed (status %d); its messages:\n", probe.c_str(),
                     args.empty() ? "" : args.front().c_str(), status);
        showLog();
        std::exit(1);
    }

    Report report;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(pos, end - pos);
        const size_t eq = line.find('=');
        if (eq != std::string::npos)
            report[line.substr(0, eq)] = std::atoll(line.c_str() + eq + 1);
        pos = end + 1;
    }
    if (!report.count("frame_ns")) {
        std::fprintf(stderr, "startup: the probe reported no frame:\n%s\n", text.c_str());
        showLog();
        std::exit(1);
    }
    report["start_ns"] = report["frame_ns"] - before;
    return report;
}

std::vector<long long> column(const std::vector<Report>& reports, const char* key) {
    std::vector<long long> values;
    for (const Report& r : reports)
        values.push_back(r.at(key));
    return values;
}

} // namespace

int main(int argc, char* argv[]) {
    int runs = 15;
    std::string probe = "zol_startup_probe";
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--runs") && i + 1 < argc)
            runs = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--probe") && i + 1 < argc)
            probe = argv[++i];
        else if (!std::strcmp(argv[i], "--log") && i + 1 < argc)
            logPath = argv[++i];
        else {
            std::fprintf(stderr, "usage: %s [--runs N] [--probe PATH] [--log FILE]\n", argv[0]);
            return 2;
        }
    }
    if (runs < 1)
        runs = 1;

    // One start of each first, not counted: it fills the system's file and
    // font caches that every later start finds filled.
    runProbe(probe, {"app", "--dsp"});
    runProbe(probe, {"bare"});

    std::vector<Report> app, bare;
    for (int i = 0; i < runs; ++i) {
        app.push_back(runProbe(probe, {"app", "--dsp"}));
        bare.push_back(runProbe(probe, {"bare"}));
        std::fprintf(stderr, "startup: run %d of %d: program %.1f ms, bare %.1f ms\n", i + 1, runs,
                     app.back()["start_ns"] / 1e6, bare.back()["start_ns"] / 1e6);
    }

    const double appStart = median(column(app, "start_ns")) / 1e6;
    const double bareStart = median(column(bare, "start_ns")) / 1e6;
    const double appMem = median(column(app, "frame_hwm_kib")) / 1024.0;
    const double bareMem = median(column(bare, "frame_hwm_kib")) / 1024.0;
    const double dsp = median(column(app, "dsp_ns")) / 1e6;
    const double dspMem = median(column(app, "dsp_hwm_kib")) / 1024.0;

    std::printf("| Start-up to the first painted frame, median of %d | **%.2fx** (goal at most "
                "%.2fx) | %.1f ms | %.1f ms |\n",
                runs, appStart / bareStart, zol::goals::kStartupRatio, appStart, bareStart);
    std::printf("| Peak resident memory at the first frame, median | **%.2fx** (goal at most "
                "%.2fx) | %.1f MiB | %.1f MiB |\n",
                appMem / bareMem, zol::goals::kMemoryRatio, appMem, bareMem);
    std::printf("| First switch to the DSP page, to its first painted frame, median | | %.1f ms "
                "(peak memory then %.1f MiB) | |\n",
                dsp, dspMem);
    return 0;
}

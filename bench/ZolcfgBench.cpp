// zolcfg as integrators' scripts run it, against the floor of the same work
// done by the simplest programs: "zolcfg check" over many different settings
// files against "cat" of the same files, and one "zolcfg diff" and one
// "zolcfg set ... -o" as whole processes against "true" (the cost of
// starting any program). The files are made here, in a temporary folder
// (TMPDIR, else /tmp), from the settings model: each has other addresses and
// gains. Prints the table rows of scripts/bench-zolcfg.sh.
//
//   zol_bench_zolcfg --zolcfg PATH [--files N] [--runs N] [--starts N] [--dir DIR]
//
//   --files N    settings files to make and check (default 10000)
//   --runs N     runs of each command over all files (default 7)
//   --starts N   starts of each single command (default 201)
//   --dir DIR    make the files in DIR and keep them (s00000.cfg, ...)
#include "Goals.h"
#include "Process.h"
#include "Settings.h"
#include "Windows1252.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace Qt::StringLiterals;

using zol::bench::median;
using zol::bench::monotonicNs;

// One run of a program: the time from just before the fork until it ended,
// and the processor time it used (user and system).
struct Timing {
    long long wallNs = 0;
    long long cpuNs = 0;
};

// Runs argv in folder with standard output into out (a file name) and
// standard error into the log; stops the benchmark when the program fails
// with a status other than one of allowed.
Timing runOnce(const std::vector<std::string>& argv, const std::string& folder,
               const std::string& out, const std::string& log, std::vector<int> allowed = {0}) {
    long long before = 0;
    const pid_t pid = zol::bench::spawn(
        argv,
        [&] {
            if (chdir(folder.c_str()) != 0)
                _exit(126);
            const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const int e = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
            if (o < 0 || e < 0)
                _exit(126);
            dup2(o, STDOUT_FILENO);
            dup2(e, STDERR_FILENO);
            close(o);
            close(e);
        },
        before);
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0) {
        if (errno != EINTR) {
            std::perror("wait4");
            std::exit(1);
        }
    }
    Timing t;
    t.wallNs = monotonicNs() - before;
    const auto ns = [](const timeval& v) { return v.tv_sec * 1000000000LL + v.tv_usec * 1000LL; };
    t.cpuNs = ns(usage.ru_utime) + ns(usage.ru_stime);
    if (!WIFEXITED(status) ||
        std::find(allowed.begin(), allowed.end(), WEXITSTATUS(status)) == allowed.end()) {
        std::fprintf(stderr, "zolcfg bench: %s ... failed (status %d); see %s\n", argv[0].c_str(),
                     status, log.c_str());
        std::exit(1);
    }
    return t;
}

struct Medians {
    double wallNs = 0;
    double cpuNs = 0;
};

// Runs each command of commands once in turn, runs times over, after one
// round that is not counted (it fills the caches every later run finds
// filled); the medians of each.
std::vector<Medians> alternate(const std::vector<std::vector<std::string>>& commands, int runs,
                               const std::string& folder, const std::string& out,
                               const std::string& log, const std::vector<int>& allowed = {0}) {
    std::vector<std::vector<long long>> wall(commands.size()), cpu(commands.size());
    for (int r = -1; r < runs; ++r) {
        for (size_t c = 0; c < commands.size(); ++c) {
            const Timing t = runOnce(commands[c], folder, out, log, allowed);
            if (r < 0)
                continue;
            wall[c].push_back(t.wallNs);
            cpu[c].push_back(t.cpuNs);
        }
    }
    std::vector<Medians> result;
    for (size_t c = 0; c < commands.size(); ++c)
        result.push_back({median(wall[c]), median(cpu[c])});
    return result;
}

// The settings of the n-th file: the factory settings with other addresses,
// gains, mixes and frequencies, all within what Save takes.
zol::Settings settingsNumber(int n) {
    zol::Settings s;
    const auto set = [&s](const char* key, const QString& value) {
        const int line = zol::lineIndex(QString::fromLatin1(key));
        if (line < 0) {
            std::fprintf(stderr, "zolcfg bench: no key %s\n", key);
            std::exit(1);
        }
        s.setValue(line, value);
    };
    const QString a = QString::number(n / 254 % 254 + 1);
    const QString b = QString::number(n % 254 + 1);
    set("Ethernet_IP=", u"10.1."_s + a + u'.' + b);
    set("Wifi_IP=", u"10.2."_s + a + u'.' + b);
    set("QScope_IP=", u"10.3."_s + a + u'.' + b);
    set("QScope_Port=", QString::number(1024 + n % 60000));
    const auto decimal = [](int hundredths) {
        return QString::asprintf("%s%d.%02d", hundredths < 0 ? "-" : "", std::abs(hundredths) / 100,
                                 std::abs(hundredths) % 100);
    };
    for (int i = 1; i <= 8; ++i) {
        const QByteArray player = QByteArray::number(i) + "Player_Gain=";
        set(player.constData(), decimal(-(n * 7 + i * 131) % 10000));
    }
    for (int i = 1; i <= 4; ++i) {
        const QByteArray gain = QByteArray::number(i) + "Out_Gain=";
        set(gain.constData(), decimal((n * 13 + i * 97) % 3400 - 1000));
        const QByteArray freq = QByteArray::number(i) + "Out_High_Pass_Freq=";
        set(freq.constData(), QString::number(20 + (n * 3 + i) % 2000));
    }
    return s;
}

} // namespace

int main(int argc, char* argv[]) {
    std::string zolcfg;
    int files = 10000;
    int runs = 7;
    int starts = 201;
    QString keepIn;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--zolcfg") && i + 1 < argc)
            zolcfg = argv[++i];
        else if (!std::strcmp(argv[i], "--files") && i + 1 < argc)
            files = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--runs") && i + 1 < argc)
            runs = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--starts") && i + 1 < argc)
            starts = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--dir") && i + 1 < argc)
            keepIn = QString::fromLocal8Bit(argv[++i]);
        else {
            std::fprintf(
                stderr, "usage: %s --zolcfg PATH [--files N] [--runs N] [--starts N] [--dir DIR]\n",
                argv[0]);
            return 2;
        }
    }
    if (zolcfg.empty() || files < 2 || runs < 1 || starts < 1) {
        std::fprintf(stderr, "zolcfg bench: --zolcfg is needed; --files at least 2, --runs and "
                             "--starts at least 1\n");
        return 2;
    }
    // The programs are started from the files' folder.
    zolcfg = QFileInfo(QString::fromStdString(zolcfg)).absoluteFilePath().toStdString();

    QTemporaryDir temporary;
    const QDir dir(keepIn.isEmpty() ? temporary.path() : QDir(keepIn).absolutePath());
    if (keepIn.isEmpty() ? !temporary.isValid() : !QDir().mkpath(dir.path())) {
        std::fprintf(stderr, "zolcfg bench: no folder for the files\n");
        return 1;
    }
    const std::string folder = dir.path().toStdString();
    const std::string devNull = "/dev/null";
    const std::string log = dir.filePath(u"bench.log"_s).toStdString();

    // The files, written as Save writes them (but without waiting for the
    // disk: they are read back from the page cache anyway).
    std::vector<std::string> names;
    long long bytes = 0;
    for (int n = 0; n < files; ++n) {
        const QString name = u"s%1.cfg"_s.arg(n, 5, 10, QLatin1Char('0'));
        const QByteArray text = zol::encodeWindows1252(zol::writeSettings(settingsNumber(n)));
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) {
            std::fprintf(stderr, "zolcfg bench: cannot write %s\n", qPrintable(file.fileName()));
            return 1;
        }
        names.push_back(name.toStdString());
        bytes += text.size();
    }
    std::fprintf(stderr, "zolcfg bench: %d files of %.1f KB on average in %s\n", files,
                 bytes / 1000.0 / files, folder.c_str());

    // Every file must be one that check takes: "FILE: ok" for each.
    const std::string checked = dir.filePath(u"checked.txt"_s).toStdString();
    std::vector<std::string> check{zolcfg, "check"};
    check.insert(check.end(), names.begin(), names.end());
    runOnce(check, folder, checked, log);
    {
        QFile out(QString::fromStdString(checked));
        if (!out.open(QIODevice::ReadOnly) || out.readAll().count(": ok\n") != files) {
            std::fprintf(stderr, "zolcfg bench: check did not find every file ok (%s)\n",
                         checked.c_str());
            return 1;
        }
    }

    std::fprintf(stderr, "zolcfg bench: check and cat over all files, %d runs each\n", runs);
    std::vector<std::string> notes{zolcfg, "check", "--notes"};
    notes.insert(notes.end(), names.begin(), names.end());
    std::vector<std::string> cat{"/bin/cat"};
    cat.insert(cat.end(), names.begin(), names.end());
    const std::vector<Medians> batch = alternate({check, notes, cat}, runs, folder, devNull, log);

    std::fprintf(stderr, "zolcfg bench: single commands, %d starts each\n", starts);
    const std::string out = dir.filePath(u"out.cfg"_s).toStdString();
    const std::vector<Medians> single = alternate(
        {{"/bin/true"},
         {zolcfg, "--version"},
         {zolcfg, "diff", names[0], names[1]},
         {zolcfg, "set", names[0], "Ethernet_IP=10.0.0.5", "1Player_Gain=-3.5", "-o", out},
         {zolcfg, "check", names[0]}},
        starts, folder, devNull, log, {0, 1});

    const auto ms = [](double ns) { return ns / 1e6; };
    const auto rate = [files](double ns) { return files / (ns / 1e9); };
    const Medians& c = batch[0];
    const Medians& n = batch[1];
    const Medians& f = batch[2];
    std::printf(
        "| `zolcfg check` of %d files (one process), median of %d | %.0f ms | %.0f files/s "
        "| %.0f ms, **%.0f files/s** (goal at least %s) | **%.2fx** the time of `cat` (goal at "
        "most %gx), %.2fx its processor time |\n",
        files, runs, ms(c.wallNs), rate(c.wallNs), ms(c.cpuNs), rate(c.cpuNs),
        qPrintable(QLocale(QLocale::English).toString(zol::goals::kCheckFilesPerSecond, 'f', 0)),
        c.wallNs / f.wallNs, zol::goals::kCheckCatRatio, c.cpuNs / f.cpuNs);
    std::printf(
        "| `zolcfg check --notes` of the same files | %.0f ms | %.0f files/s | %.0f ms, %.0f "
        "files/s | %.2fx (%.2fx) |\n",
        ms(n.wallNs), rate(n.wallNs), ms(n.cpuNs), rate(n.cpuNs), n.wallNs / f.wallNs,
        n.cpuNs / f.cpuNs);
    std::printf("| `cat` of the same files (the floor) | %.0f ms | %.0f files/s | %.0f ms | |\n",
                ms(f.wallNs), rate(f.wallNs), ms(f.cpuNs));
    const char* labels[] = {"`true` (starting any program: the floor)", "`zolcfg --version`",
                            "`zolcfg diff A B`", "`zolcfg set F KEY=VALUE KEY=VALUE -o OUT`",
                            "`zolcfg check F`"};
    for (size_t i = 0; i < single.size(); ++i) {
        std::printf("| %s, median of %d starts | %.2f ms | | %.2f ms | %s |\n", labels[i], starts,
                    ms(single[i].wallNs), ms(single[i].cpuNs),
                    i == 0 ? ""
                           : qPrintable(u"%1 ms more than `true`"_s.arg(
                                 ms(single[i].wallNs - single[0].wallNs), 0, 'f', 2)));
    }
    return 0;
}

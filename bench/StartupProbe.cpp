// One start of the program, or of a bare Qt window, up to its first painted
// frame. Started by zol_bench_startup, which takes the time just before it
// starts this process; this process prints, on its standard output:
//   frame_ns=<monotonic time of the main window's first painted frame>
//   frame_hwm_kib=<peak resident memory at that moment>
// and, with --dsp, after the first frame it makes the DSP page current and
// prints
//   dsp_ns=<time from the switch until the DSP panel's first painted frame>
//   dsp_hwm_kib=<peak resident memory then>
// then ends at once, without tearing anything down.
//
//   zol_startup_probe app [--dsp]   the program as app/ZOLConfigurator.cpp builds it
//   zol_startup_probe bare          a plain QWidget with six empty tabs
#include "FramePainted.h"

#include "AboutDialog.h"
#include "DarkStyle.h"
#include "DspPanel.h"
#include "MainWindow.h"
#include "QtDialogs.h"

#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>
#include <cstring>
#include <unistd.h>

using zol::bench::FrameWatchingApplication;
using zol::bench::monotonicNs;
using zol::bench::peakResidentKiB;

namespace {

[[noreturn]] void finish() {
    std::fflush(stdout);
    _exit(0);
}

void reportFrame() {
    const long long now = monotonicNs();
    std::printf("frame_ns=%lld\nframe_hwm_kib=%lld\n", now, peakResidentKiB());
}

int runBare(FrameWatchingApplication& app) {
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.resize(660, 560);
    auto* layout = new QVBoxLayout(&window);
    auto* tabs = new QTabWidget(&window);
    for (const char* name : {"Digital IO", "Network", "Q-Scope", "Serial", "DSP", "Misc"})
        tabs->addTab(new QWidget, QString::fromLatin1(name));
    layout->addWidget(tabs);
    app.watchFirstFrame(&window, [] {
        reportFrame();
        finish();
    });
    window.show();
    return app.exec();
}

int runApp(FrameWatchingApplication& app, bool dsp) {
    // As main() in app/ZOLConfigurator.cpp.
    zol::applyDarkStyle();
    zol::QtDialogs dialogs;
    MainWindow mainWindow(dialogs);
    auto* about = new AboutDialog(&mainWindow);
    mainWindow.setAboutDialog(about);

    app.watchFirstFrame(&mainWindow, [&] {
        reportFrame();
        if (!dsp)
            finish();
        // The switch happens from the event loop, as a click on the tab would.
        QTimer::singleShot(0, &mainWindow, [&] {
            QWidget* page = mainWindow.findChild<QWidget*>(QStringLiteral("TabItemDSP"));
            const long long start = monotonicNs();
            app.watchFirstFrame(page, [start] {
                std::printf("dsp_ns=%lld\ndsp_hwm_kib=%lld\n", monotonicNs() - start,
                            peakResidentKiB());
                finish();
            });
            mainWindow.tabWidget()->setCurrentWidget(page);
        });
    });
    mainWindow.show();
    return app.exec();
}

} // namespace

int main(int argc, char* argv[]) {
    const bool bare = argc > 1 && std::strcmp(argv[1], "bare") == 0;
    const bool dsp = argc > 2 && std::strcmp(argv[2], "--dsp") == 0;
    FrameWatchingApplication app(argc, argv);
    return bare ? runBare(app) : runApp(app, dsp);
}

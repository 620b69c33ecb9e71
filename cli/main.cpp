// zolcfg: settings files of the ZOL4 show controller from the command line.
#include "Commands.h"

#include <QString>

#include <cstdio>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#include <qt_windows.h>
#include <shellapi.h>
#endif

namespace {

// The arguments as the user typed them. On Windows argv holds them in the
// ANSI code page, which loses a file name in another script ("Сцена.cfg"
// on a Western PC): they are taken from the wide command line instead.
QStringList arguments(int argc, char* argv[]) {
    QStringList args;
#ifdef Q_OS_WIN
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    int count = 0;
    if (wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
        for (int i = 1; i < count; ++i)
            args.append(QString::fromWCharArray(wide[i]));
        LocalFree(wide);
    }
#else
    for (int i = 1; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));
#endif
    return args;
}

} // namespace

int main(int argc, char* argv[]) {
#ifdef Q_OS_WIN
    // Bytes as they are, as on every other system: in its text mode Windows'
    // C library writes "\r\n" for each "\n" (a settings file from
    // "zolcfg defaults > a.cfg" would differ from the editor's) and stops
    // reading at the byte 26.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
    const zolcfg::Status status = zolcfg::run(arguments(argc, argv));
    std::fflush(stdout);
    std::fflush(stderr);
    return status;
}

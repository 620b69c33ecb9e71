// zolcfg: settings files of the ZOL4 show controller from the command line.
#include "Commands.h"

#include <QString>

#include <cstdio>

int main(int argc, char* argv[]) {
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));
    const zolcfg::Status status = zolcfg::run(args);
    std::fflush(stdout);
    std::fflush(stderr);
    return status;
}

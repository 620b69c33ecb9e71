// Prints, for each file named on the command line, the MIME type that Qt's
// database gives it by its name and its content, followed by the types that
// type inherits: "application/x-zol4-settings text/plain". The database is
// the one of the XDG data folders in the environment, so a test can point
// them at a scratch database.
#include <QCoreApplication>
#include <QMimeDatabase>
#include <QStringList>

#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QMimeDatabase database;
    const QStringList files = QCoreApplication::arguments().mid(1);
    for (const QString& file : files) {
        const QMimeType type = database.mimeTypeForFile(file);
        const QStringList line = QStringList{type.name()} + type.allAncestors();
        std::printf("%s\n", qUtf8Printable(line.join(u' ')));
    }
    return 0;
}

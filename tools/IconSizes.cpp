// Makes the application icon in the sizes of the freedesktop hicolor theme
// from the program's own icon (resources/icon.png), as the build installs
// them:
//
//   zol_icon_sizes <icon.png> <folder> <name> <size>...
//
// writes <folder>/<size>x<size>/apps/<name>.png for every size.

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QTextStream>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    if (argc < 5) {
        err << "usage: zol_icon_sizes <icon.png> <folder> <name> <size>...\n";
        return 2;
    }
    const QString source = QString::fromLocal8Bit(argv[1]);
    const QDir folder(QString::fromLocal8Bit(argv[2]));
    const QString name = QString::fromLocal8Bit(argv[3]);

    const QImage icon(source);
    if (icon.isNull()) {
        err << "cannot read " << source << "\n";
        return 1;
    }
    for (int i = 4; i < argc; ++i) {
        bool ok = false;
        const int size = QString::fromLocal8Bit(argv[i]).toInt(&ok);
        if (!ok || size <= 0 || size > icon.width()) {
            err << "not a size the icon can be made in: " << argv[i] << "\n";
            return 2;
        }
        const QString dir = QStringLiteral("%1x%1/apps").arg(size);
        const QString path = folder.filePath(dir + u'/' + name + QStringLiteral(".png"));
        const QImage scaled =
            icon.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        if (!folder.mkpath(dir) || !scaled.save(path)) {
            err << "cannot write " << path << "\n";
            return 1;
        }
    }
    return 0;
}

#include <QColor>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

using namespace Qt::StringLiterals;

// The program as a technician installs it. `cmake --install` into a scratch
// prefix and the Debian package unpacked into a scratch root must both hold
// exactly the program, its menu entry, its icon in every size and valid
// AppStream metainfo; the packaged program must come up. Nothing is
// installed on the machine itself.
class TestPackage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void installsTheFiles_data();
    void installsTheFiles();
    void menuEntryStartsTheProgramWithItsIcon_data() { installsTheFiles_data(); }
    void menuEntryStartsTheProgramWithItsIcon();
    void iconIsTheProgramsOwnInEverySize_data() { installsTheFiles_data(); }
    void iconIsTheProgramsOwnInEverySize();
    void metainfoIsValidAndNamesTheMenuEntry_data() { installsTheFiles_data(); }
    void metainfoIsValidAndNamesTheMenuEntry();
    void packageDependsOnTheLibrariesOfTheProgram();
    void installedProgramComesUp();

private:
    QTemporaryDir m_scratch;
    QString m_prefix;  // cmake --install --prefix
    QString m_root;    // dpkg-deb -x of the package; its prefix is usr/
    QString m_package; // the .deb file
};

namespace {

const QString appId = QStringLiteral(ZOL_APP_ID);
const QString desktopFile = u"share/applications/"_s + appId + u".desktop"_s;
const QString metainfoFile = u"share/metainfo/"_s + appId + u".metainfo.xml"_s;

QList<int> iconSizes() {
    QList<int> sizes;
    for (const QString& size : QStringLiteral(ZOL_ICON_SIZES).split(u' '))
        sizes.append(size.toInt());
    return sizes;
}

QString iconFile(int size) {
    return u"share/icons/hicolor/%1x%1/apps/"_s.arg(size) + appId + u".png"_s;
}

struct Run {
    int exitCode = -1;
    QString output; // stdout and stderr
};

Run run(const QString& program, const QStringList& arguments, const QString& folder = {}) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    if (!folder.isEmpty())
        process.setWorkingDirectory(folder);
    process.start(program, arguments);
    Run result;
    if (!process.waitForStarted()) {
        result.output = program + u": "_s + process.errorString();
        return result;
    }
    process.waitForFinished(240'000);
    result.output = QString::fromLocal8Bit(process.readAll());
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return result;
}

// Every file under folder, as paths relative to it.
QStringList filesUnder(const QString& folder) {
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    const QDir base(folder);
    while (it.hasNext())
        files.append(base.relativeFilePath(it.next()));
    files.sort();
    return files;
}

// The entries of the [Desktop Entry] group of a desktop file.
QHash<QString, QString> desktopEntries(const QString& path) {
    QHash<QString, QString> entries;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return entries;
    bool inGroup = false;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        if (line.startsWith(u'['))
            inGroup = line == u"[Desktop Entry]"_s;
        else if (inGroup && line.contains(u'='))
            entries.insert(line.section(u'=', 0, 0).trimmed(), line.section(u'=', 1).trimmed());
    }
    return entries;
}

// The mean of every channel over the picture, colours weighted by their
// opacity.
QColor averageColour(const QImage& picture) {
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    qint64 sum[4] = {};
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            sum[0] += qRed(p);
            sum[1] += qGreen(p);
            sum[2] += qBlue(p);
            sum[3] += qAlpha(p);
        }
    const qint64 n = qMax<qint64>(1, qint64(image.width()) * image.height());
    return QColor(int(sum[0] / n), int(sum[1] / n), int(sum[2] / n), int(sum[3] / n));
}

} // namespace

void TestPackage::initTestCase() {
    QVERIFY(m_scratch.isValid());
    const QString build = QStringLiteral(ZOL_BUILD_DIR);

    m_prefix = m_scratch.filePath(u"prefix"_s);
    const Run install =
        run(QStringLiteral(ZOL_CMAKE), {u"--install"_s, build, u"--prefix"_s, m_prefix});
    QVERIFY2(install.exitCode == 0, qPrintable(install.output));

    const QString out = m_scratch.filePath(u"package"_s);
    const Run cpack = run(
        QStringLiteral(ZOL_CPACK),
        {u"-G"_s, u"DEB"_s, u"-B"_s, out, u"--config"_s, build + u"/CPackConfig.cmake"_s}, build);
    QVERIFY2(cpack.exitCode == 0, qPrintable(cpack.output));
    const QStringList debs = QDir(out).entryList({u"*.deb"_s}, QDir::Files);
    QVERIFY2(debs.size() == 1, qPrintable(debs.join(u", "_s) + cpack.output));
    m_package = QDir(out).filePath(debs.first());

    m_root = m_scratch.filePath(u"root"_s);
    const Run unpack = run(u"dpkg-deb"_s, {u"-x"_s, m_package, m_root});
    QVERIFY2(unpack.exitCode == 0, qPrintable(unpack.output));
}

void TestPackage::installsTheFiles_data() {
    QTest::addColumn<QString>("root");   // the folder that holds the prefix
    QTest::addColumn<QString>("prefix"); // the prefix inside it
    QTest::newRow("cmake --install") << m_prefix << QString();
    QTest::newRow("Debian package") << m_root << u"usr/"_s;
}

// Exactly these files, nothing more: no test program, library or header.
void TestPackage::installsTheFiles() {
    QFETCH(QString, root);
    QFETCH(QString, prefix);
    QStringList expected{prefix + u"bin/ZOLConfigurator"_s, prefix + u"bin/zolcfg"_s,
                         prefix + desktopFile, prefix + metainfoFile,
                         prefix + u"share/man/man1/ZOLConfigurator.1"_s,
                         prefix + u"share/man/man1/zolcfg.1"_s};
    for (int size : iconSizes())
        expected.append(prefix + iconFile(size));
    expected.sort();
    QCOMPARE(filesUnder(root), expected);
    QVERIFY(QFileInfo(root + u'/' + prefix + u"bin/ZOLConfigurator"_s).isExecutable());
    QVERIFY(QFileInfo(root + u'/' + prefix + u"bin/zolcfg"_s).isExecutable());
}

// The menu entry starts the installed program (found on the PATH, so that
// it works in any prefix) and shows the installed icon.
void TestPackage::menuEntryStartsTheProgramWithItsIcon() {
    QFETCH(QString, root);
    QFETCH(QString, prefix);
    const QString base = root + u'/' + prefix;
    const auto entries = desktopEntries(base + desktopFile);
    QCOMPARE(entries.value(u"Type"_s), u"Application"_s);
    QCOMPARE(entries.value(u"Name"_s), u"ZOL Configurator"_s);
    QCOMPARE(entries.value(u"Terminal"_s), u"false"_s);
    // The program by its name, and the one file a file manager opens with it.
    const QStringList exec = entries.value(u"Exec"_s).split(u' ');
    QCOMPARE(exec.size(), 2);
    QCOMPARE(exec.at(1), u"%f"_s);
    QVERIFY2(!exec.at(0).contains(u'/'), qPrintable(exec.at(0)));
    QVERIFY2(QFileInfo(base + u"bin/"_s + exec.at(0)).isExecutable(), qPrintable(exec.at(0)));
    QCOMPARE(entries.value(u"Icon"_s), appId);
    QVERIFY(entries.value(u"Categories"_s).endsWith(u';'));
}

// Every size is made from resources/icon.png: the largest is that picture
// itself, the smaller ones are it scaled down, not some other picture.
void TestPackage::iconIsTheProgramsOwnInEverySize() {
    QFETCH(QString, root);
    QFETCH(QString, prefix);
    const QImage source = QImage(QStringLiteral(ZOL_SOURCE_DIR "/resources/icon.png"))
                              .convertToFormat(QImage::Format_ARGB32);
    QVERIFY(!source.isNull());
    for (int size : iconSizes()) {
        const QString path = root + u'/' + prefix + iconFile(size);
        const QImage icon = QImage(path).convertToFormat(QImage::Format_ARGB32);
        QVERIFY2(!icon.isNull(), qPrintable(path));
        QCOMPARE(icon.size(), QSize(size, size));
        // Scaled down, the picture keeps its average colour.
        const QColor want = averageColour(source), got = averageColour(icon);
        for (const auto& [a, b] : {std::pair{want.red(), got.red()},
                                   {want.green(), got.green()},
                                   {want.blue(), got.blue()},
                                   {want.alpha(), got.alpha()}})
            QVERIFY2(qAbs(a - b) <= 8, qPrintable(u"%1: %2 against %3"_s.arg(path).arg(b).arg(a)));
        if (size == source.width())
            QCOMPARE(icon, source);
    }
}

void TestPackage::metainfoIsValidAndNamesTheMenuEntry() {
    QFETCH(QString, root);
    QFETCH(QString, prefix);
    const QString path = root + u'/' + prefix + metainfoFile;
    const Run validate = run(u"appstreamcli"_s, {u"validate"_s, u"--no-net"_s, path});
    QVERIFY2(validate.exitCode == 0, qPrintable(validate.output));
    qInfo().noquote() << "appstreamcli validate:" << validate.output.trimmed().split(u'\n').last();

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QString id, launchable, binary;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"id")
            id = xml.readElementText();
        else if (xml.name() == u"launchable")
            launchable = xml.readElementText();
        else if (xml.name() == u"binary")
            binary = xml.readElementText();
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(id, appId);
    QCOMPARE(launchable, appId + u".desktop"_s);
    QVERIFY(QFileInfo::exists(root + u'/' + prefix + u"share/applications/"_s + launchable));
    QVERIFY(QFileInfo(root + u'/' + prefix + u"bin/"_s + binary).isExecutable());
}

// The dependencies are computed from the binary: the Qt libraries it links
// and the C and C++ run-time libraries.
void TestPackage::packageDependsOnTheLibrariesOfTheProgram() {
    const Run fields = run(u"dpkg-deb"_s, {u"--field"_s, m_package, u"Package"_s, u"Depends"_s});
    QVERIFY2(fields.exitCode == 0, qPrintable(fields.output));
    QVERIFY2(fields.output.contains(u"Package: zol-configurator"_s), qPrintable(fields.output));
    for (const QString& library :
         {u"libqt6widgets6"_s, u"libqt6gui6"_s, u"libqt6core6"_s, u"libc6"_s, u"libstdc++6"_s})
        QVERIFY2(fields.output.contains(library), qPrintable(library + u" in "_s + fields.output));
    QVERIFY2(!fields.output.contains(u"qt6-base-dev"_s), qPrintable(fields.output));
}

// The program, started with no file, must still be running a few seconds
// later, and is then ended.
void TestPackage::installedProgramComesUp() {
    QProcess program;
    program.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    program.setProcessEnvironment(environment);
    program.start(m_root + u"/usr/bin/ZOLConfigurator"_s, {});
    QVERIFY2(program.waitForStarted(), qPrintable(program.errorString()));
    const bool ended = program.waitForFinished(3000);
    const QString output = QString::fromLocal8Bit(program.readAll());
    if (!ended) {
        program.terminate();
        if (!program.waitForFinished(10'000))
            program.kill();
        program.waitForFinished();
    }
    QVERIFY2(!ended,
             qPrintable(u"the program ended with code %1: "_s.arg(program.exitCode()) + output));
}

QTEST_GUILESS_MAIN(TestPackage)
#include "tst_package.moc"

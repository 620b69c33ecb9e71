#include "../support/FactoryEdits.h"
#include "../support/TestProcess.h"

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
// exactly the program, its menu entry, its icon in every size, valid
// AppStream metainfo and the file type of settings files; the packaged
// program must come up. Nothing is installed on the machine itself.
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
    void fileTypeIsValid_data() { installsTheFiles_data(); }
    void fileTypeIsValid();
    void settingsFilesHaveTheFileType_data();
    void settingsFilesHaveTheFileType();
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
const QString mimeFile = u"share/mime/packages/"_s + appId + u".xml"_s;
// The MIME type of settings files, which the menu entry opens.
const QString settingsType = u"application/x-zol4-settings"_s;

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

Run run(const QString& program, const QStringList& arguments, const QString& folder = {},
        const QProcessEnvironment& environment = {}) {
    TestProcess process;
    process->setProcessChannelMode(QProcess::MergedChannels);
    if (!folder.isEmpty())
        process->setWorkingDirectory(folder);
    if (!environment.isEmpty())
        process->setProcessEnvironment(environment);
    Run result;
    if (!process.start(program, arguments)) {
        result.output = program + u": "_s + process->errorString();
        return result;
    }
    const bool ended = process.finish(240'000);
    result.output = QString::fromLocal8Bit(process->readAll());
    result.exitCode =
        ended && process->exitStatus() == QProcess::NormalExit ? process->exitCode() : -1;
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

// The system's environment with the XDG data folders set to dataFolder
// followed by the system's own, so that a program finds the MIME database
// built there next to the system's.
QProcessEnvironment withDataFolder(const QString& dataFolder) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"XDG_DATA_HOME"_s, dataFolder);
    environment.insert(u"XDG_DATA_DIRS"_s, dataFolder + u":/usr/share"_s);
    return environment;
}

// Builds a MIME database in dataFolder/mime from the one package file xml,
// as the system builds its own from share/mime/packages/. update-mime-database
// exits with 0 even for a file it cannot use, and says so: what it says is
// returned, empty when it took the file without a word.
Run buildMimeDatabase(const QString& xml, const QString& dataFolder) {
    const QString packages = dataFolder + u"/mime/packages"_s;
    if (!QDir().mkpath(packages) || !QFile::copy(xml, packages + u'/' + QFileInfo(xml).fileName()))
        return {-1, u"cannot copy "_s + xml + u" into "_s + packages};
    return run(u"update-mime-database"_s, {dataFolder + u"/mime"_s}, {},
               withDataFolder(dataFolder));
}

// The document type of the shared MIME database's package files, as the
// system's own database file declares it in its internal subset. Empty when
// that file cannot be read.
QByteArray mimeDocumentType() {
    QFile file(u"/usr/share/mime/packages/freedesktop.org.xml"_s);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray text = file.read(64 * 1024);
    const QByteArray opening = "<!DOCTYPE mime-info [";
    const qsizetype start = text.indexOf(opening);
    const qsizetype end = text.indexOf("\n]>", start);
    if (start < 0 || end < 0)
        return {};
    return text.mid(start + opening.size(), end + 1 - start - opening.size());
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
    QStringList expected{prefix + u"bin/ZOLConfigurator"_s,
                         prefix + u"bin/zolcfg"_s,
                         prefix + desktopFile,
                         prefix + metainfoFile,
                         prefix + mimeFile,
                         prefix + u"share/man/man1/ZOLConfigurator.1"_s,
                         prefix + u"share/man/man1/zolcfg.1"_s};
    for (int size : iconSizes())
        expected.append(prefix + iconFile(size));
    expected.sort();
    QCOMPARE(filesUnder(root), expected);
    QVERIFY(QFileInfo(root + u'/' + prefix + u"bin/ZOLConfigurator"_s).isExecutable());
    QVERIFY(QFileInfo(root + u'/' + prefix + u"bin/zolcfg"_s).isExecutable());
}

// The menu entry is valid, starts the installed program (found on the PATH,
// so that it works in any prefix) with the file it is given, shows the
// installed icon and is a handler of settings files.
void TestPackage::menuEntryStartsTheProgramWithItsIcon() {
    QFETCH(QString, root);
    QFETCH(QString, prefix);
    const QString base = root + u'/' + prefix;
    // Errors, warnings and hints alike: the entry must give none.
    const Run validate = run(u"desktop-file-validate"_s, {base + desktopFile});
    QVERIFY2(validate.exitCode == 0 && validate.output.isEmpty(), qPrintable(validate.output));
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
    QCOMPARE(entries.value(u"MimeType"_s).split(u';', Qt::SkipEmptyParts),
             QStringList{settingsType});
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
    QString id, launchable, binary, mediatype;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"id")
            id = xml.readElementText();
        else if (xml.name() == u"launchable")
            launchable = xml.readElementText();
        else if (xml.name() == u"binary")
            binary = xml.readElementText();
        else if (xml.name() == u"mediatype")
            mediatype = xml.readElementText();
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(id, appId);
    QCOMPARE(launchable, appId + u".desktop"_s);
    QVERIFY(QFileInfo::exists(root + u'/' + prefix + u"share/applications/"_s + launchable));
    QVERIFY(QFileInfo(root + u'/' + prefix + u"bin/"_s + binary).isExecutable());
    QCOMPARE(mediatype, settingsType);
}

// The file type is valid by the document type of the system's own MIME
// database, declares the type of settings files as a kind of plain text
// known by "*.cfg", and the system's tool builds a database of it without a
// word.
void TestPackage::fileTypeIsValid() {
    QFETCH(QString, root);
    QFETCH(QString, prefix);
    const QString path = root + u'/' + prefix + mimeFile;

    const QByteArray documentType = mimeDocumentType();
    QVERIFY2(!documentType.isEmpty(), "no document type in the system's freedesktop.org.xml");
    QTemporaryDir scratch;
    const QString dtd = scratch.filePath(u"shared-mime-info.dtd"_s);
    QFile dtdFile(dtd);
    QVERIFY(dtdFile.open(QIODevice::WriteOnly) &&
            dtdFile.write(documentType) == documentType.size());
    dtdFile.close();
    const Run validate = run(u"xmllint"_s, {u"--noout"_s, u"--dtdvalid"_s, dtd, path});
    QVERIFY2(validate.exitCode == 0 && validate.output.isEmpty(), qPrintable(validate.output));

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QStringList types, comments, globs, parents;
    int matches = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        QCOMPARE(xml.namespaceUri(), u"http://www.freedesktop.org/standards/shared-mime-info"_s);
        if (xml.name() == u"mime-type")
            types.append(xml.attributes().value(u"type"_s).toString());
        else if (xml.name() == u"comment")
            comments.append(xml.readElementText());
        else if (xml.name() == u"glob")
            globs.append(xml.attributes().value(u"pattern"_s).toString());
        else if (xml.name() == u"sub-class-of")
            parents.append(xml.attributes().value(u"type"_s).toString());
        else if (xml.name() == u"match")
            ++matches;
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(types, QStringList{settingsType});
    QCOMPARE(comments, QStringList{u"ZOL4 settings file"_s});
    QCOMPARE(globs, QStringList{u"*.cfg"_s});
    QCOMPARE(parents, QStringList{u"text/plain"_s});
    QVERIFY(matches > 0);

    const QString data = scratch.filePath(u"share"_s);
    const Run update = buildMimeDatabase(path, data);
    QVERIFY2(update.exitCode == 0 && update.output.isEmpty(), qPrintable(update.output));
    QVERIFY(QFileInfo::exists(data + u"/mime/mime.cache"_s));
    QVERIFY(QFileInfo::exists(data + u"/mime/"_s + settingsType + u".xml"_s));
}

// With the packaged file type in the MIME database, a desktop program knows
// a settings file by its name or by its first line as Open takes it, and
// nothing else by its content alone.
void TestPackage::settingsFilesHaveTheFileType_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("type");

    const QByteArray settings = factoryedits::factoryFile();
    QVERIFY(settings.startsWith("App=ZOL4_Configurator\n"));

    QTest::newRow("settings file") << u"stage-left.cfg"_s << settings << settingsType;
    QTest::newRow("any file named *.cfg") << u"notes.cfg"_s << "hello\n"_ba << settingsType;
    QTest::newRow("settings file by its first line") << u"stage-left"_s << settings << settingsType;
    QTest::newRow("first line after a byte-order mark")
        << u"stage-left.bom"_s << "\xEF\xBB\xBF"_ba + settings << settingsType;
    QTest::newRow("another program's text")
        << u"notes"_s << "App=Other\nVer=1.1\n"_ba << u"text/plain"_s;
    QTest::newRow("first line ending in CR LF, which Open refuses")
        << u"stage-left.crlf"_s << QByteArray(settings).replace("\n", "\r\n") << u"text/plain"_s;
    QTest::newRow("a first line that only begins the same")
        << u"stage-left-copy"_s << "App=ZOL4_Config\n"_ba << u"text/plain"_s;
}

void TestPackage::settingsFilesHaveTheFileType() {
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, type);

    QTemporaryDir scratch;
    const QString data = scratch.filePath(u"share"_s);
    const Run update = buildMimeDatabase(m_root + u"/usr/"_s + mimeFile, data);
    QVERIFY2(update.exitCode == 0 && update.output.isEmpty(), qPrintable(update.output));

    const QString file = scratch.filePath(name);
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly) && out.write(content) == content.size());
    out.close();
    const Run probe = run(QStringLiteral(ZOL_MIME_PROBE), {file}, {}, withDataFolder(data));
    QCOMPARE(probe.exitCode, 0);
    const QStringList found = probe.output.trimmed().split(u' ');
    QCOMPARE(found.first(), type);
    QVERIFY2(type == u"text/plain" || found.contains(u"text/plain"_s), qPrintable(probe.output));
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
    TestProcess program;
    program->setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    program->setProcessEnvironment(environment);
    QVERIFY2(program.start(m_root + u"/usr/bin/ZOLConfigurator"_s, {}),
             qPrintable(program->errorString()));
    // Still running after 3 seconds, it is ended here.
    const bool ended = program.finish(3000);
    const QString output = QString::fromLocal8Bit(program->readAll());
    QVERIFY2(!ended,
             qPrintable(u"the program ended with code %1: "_s.arg(program->exitCode()) + output));
}

QTEST_GUILESS_MAIN(TestPackage)
#include "tst_package.moc"

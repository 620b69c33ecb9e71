#include "ConfigText.h"

#include "Windows1252.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

#include <QDir>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#include <qt_windows.h>
#endif

namespace zol {
namespace {

constexpr char kLineFeed = '\n';
constexpr char kCarriageReturn = '\r';
constexpr char kEndOfFile = 26;

SettingsError readError(const QString& path, const QString& reason) {
    return readFailure(displayPath(path), reason);
}

SettingsError writeError(const QString& path, const QString& reason) {
    return SettingsError(QCoreApplication::translate("ConfigText", "Could not write %1: %2")
                             .arg(displayPath(path), reason));
}

// Splits the file's bytes into lines the way the device's reader does: a
// line ends at LF, every CR is dropped (before an LF it belongs to the line
// end, elsewhere it is simply left out), the byte 26 ends the file, and the
// end of the file ends the last line. Each line is followed by one LF: the
// bytes without their CRs, with an LF added when the last byte is not one.
QByteArray linesOf(QByteArrayView bytes) {
    const qsizetype end = bytes.indexOf(kEndOfFile);
    if (end >= 0)
        bytes = bytes.first(end);

    QByteArray lines;
    lines.reserve(bytes.size() + 1);
    // The stretches between CRs, copied whole.
    qsizetype pos = 0;
    while (pos < bytes.size()) {
        qsizetype cr = bytes.indexOf(kCarriageReturn, pos);
        if (cr < 0)
            cr = bytes.size();
        lines.append(bytes.sliced(pos, cr - pos));
        pos = cr + 1;
    }
    if (!bytes.isEmpty() && bytes.back() != kLineFeed)
        lines.append(kLineFeed);
    return lines;
}

// Opens file (named path) for reading; others may read the file meanwhile
// but not write it. Where the system enforces that (Windows), a file that
// another program has open for writing is refused. Qt alone would let
// others write, so on Windows the file is opened with the system's call.
void openForReading(QFile& file, const QString& path) {
#ifdef Q_OS_WIN
    // Paths past MAX_PATH need the long form, which Qt uses itself.
    QString native =
        QDir::toNativeSeparators(QDir::cleanPath(QDir::current().absoluteFilePath(path)));
    if (native.size() >= MAX_PATH && !native.startsWith(u"\\\\"))
        native.prepend(u"\\\\?\\");
    const HANDLE handle =
        CreateFileW(reinterpret_cast<const wchar_t*>(native.utf16()), GENERIC_READ, FILE_SHARE_READ,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        throw readError(path, qt_error_string(int(GetLastError())));
    const int descriptor =
        _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | _O_BINARY);
    if (descriptor < 0) {
        CloseHandle(handle);
        throw readError(path, qt_error_string(int(ERROR_TOO_MANY_OPEN_FILES)));
    }
    if (!file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        _close(descriptor);
        throw readError(path, file.errorString());
    }
#else
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly))
        throw readError(path, file.errorString());
#endif
}

// The configuration text of an opened file (name in messages). Reading
// stops one byte past the limit, so that a file chosen by mistake (a
// recording, a disk image, a device that never ends) is refused at once
// instead of being read and searched for seconds. The bytes are read in
// pieces into room for the file's present size rather than into room for
// the limit: a megabyte taken from the system and given back for every 5 KB
// file costs more than reading it.
QString readOpened(QFile& file, const QString& name) {
    QByteArray bytes;
    bytes.reserve(std::min<qint64>(file.size(), kMaxConfigFileSize) + 1);
    char buffer[16 * 1024];
    while (bytes.size() <= kMaxConfigFileSize) {
        const qint64 count = file.read(
            buffer, std::min<qint64>(sizeof buffer, kMaxConfigFileSize + 1 - bytes.size()));
        if (count <= 0)
            break;
        bytes.append(buffer, count);
    }
    if (file.error() != QFileDevice::NoError)
        throw readFailure(name, file.errorString());
    if (bytes.size() > kMaxConfigFileSize)
        throw readFailure(name, tooLargeReason());
    return configTextFromBytes(bytes);
}

} // namespace

SettingsError readFailure(const QString& name, const QString& reason) {
    return SettingsError(
        QCoreApplication::translate("ConfigText", "Could not read %1: %2").arg(name, reason));
}

QString displayPath(const QString& path) {
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

QString readConfigText(const QString& path) {
    // Opening a named pipe would wait until some other program writes to
    // it, and a device may never end: only a file (or a link to one) is
    // opened. (isFile() first: its one look at the file answers the
    // others too.)
    const QFileInfo info(path);
    if (!info.isFile() && info.exists()) {
        throw readError(
            path, info.isDir()
                      ? QCoreApplication::translate("ConfigText", "it is a folder, not a file")
                      : QCoreApplication::translate("ConfigText", "it is not a file but a pipe, a "
                                                                  "device or a socket"));
    }
    QFile file;
    openForReading(file, path);
    return readOpened(file, displayPath(path));
}

QString readConfigTextFromStandardInput(const QString& name) {
    // By its descriptor: Qt for Windows reports the end of a pipe read
    // through a FILE* (stdin) as an error, while read() ends it plainly.
    constexpr int kStandardInput = 0;
    QFile in;
    if (!in.open(kStandardInput, QIODevice::ReadOnly))
        throw readFailure(name, in.errorString());
    return readOpened(in, name);
}

QString tooLargeReason() {
    return QCoreApplication::translate("ConfigText",
                                       "it is larger than 1 MiB, too large for a settings file");
}

QString configTextFromBytes(QByteArrayView bytes) {
    return decodeWindows1252(linesOf(bytes));
}

void writeConfigText(const QString& path, const QString& text) {
    const QByteArray bytes = encodeWindows1252(text);
    // The new text goes to a temporary file beside the target, which takes
    // the target's place only once every byte is on the disk. On any failure
    // the destructor throws the temporary file away and the earlier file
    // stays as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw writeError(path, file.errorString());
    // A write may stop short (a full disk, a size limit) without an error;
    // writing the rest then fails with the system's reason, which is what
    // the caller is told.
    qsizetype written = 0;
    while (written < bytes.size()) {
        const qint64 count = file.write(bytes.constData() + written, bytes.size() - written);
        if (count <= 0)
            throw writeError(path, file.errorString());
        written += count;
    }
    if (!file.flush())
        throw writeError(path, file.errorString());
    if (!file.commit())
        throw writeError(path, file.errorString());
}

// The first line may carry a byte-order mark before its key: the character
// itself, or the three characters of the UTF-8 mark read as Windows-1252.
qsizetype byteOrderMarkLength(QStringView text) {
    if (text.startsWith(QChar(0xFEFF)))
        return 1;
    if (text.startsWith(u"\u00EF\u00BB\u00BF"))
        return 3;
    return 0;
}

} // namespace zol

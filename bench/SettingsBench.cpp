// Reading and writing a settings file without a window, against the floor:
// reading the same file's bytes with QFile (from the page cache).
//
//   zol_bench_settings -csv -median 9     times each row (wall clock)
//   zol_bench_settings -csv -callgrind    counts each row's instructions
//
// The file is the one Save writes right after start-up (every line, about
// 5 KB), written first into a temporary folder (TMPDIR, else /tmp), where
// the writes go too; the write replaces the file only once the disk has
// confirmed it, as Save does.
#include "ConfigText.h"
#include "Settings.h"
#include "Windows1252.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

class SettingsBench : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void readBytes();
    void readFile();
    void readText();
    void writeText();
    void writeFile();

private:
    QTemporaryDir m_dir;
    const QString m_path = m_dir.filePath(QStringLiteral("default.cfg"));
    QByteArray m_bytes;
    QString m_text;
    zol::Settings m_settings;
};

void SettingsBench::initTestCase() {
    const QByteArray factory = zol::encodeWindows1252(zol::writeSettings(zol::Settings()));
    QFile file(m_path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(factory) == factory.size());
    file.close();
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(m_path));
    m_bytes = file.readAll();
    m_text = zol::readConfigText(m_path);
    const zol::ReadResult read = zol::readSettings(m_text);
    QVERIFY(read.settings);
    m_settings = *read.settings;
    QVERIFY(m_dir.isValid());
}

// The floor: the file's bytes, as QFile reads them from the page cache.
void SettingsBench::readBytes() {
    QByteArray bytes;
    QBENCHMARK {
        QFile file(m_path);
        if (file.open(QIODevice::ReadOnly))
            bytes = file.readAll();
    }
    QCOMPARE(bytes.size(), m_bytes.size());
}

// Open without the window: the file read into a configuration text, and
// the text read into settings.
void SettingsBench::readFile() {
    std::optional<zol::Settings> settings;
    QBENCHMARK {
        settings = zol::readSettings(zol::readConfigText(m_path)).settings;
    }
    QVERIFY(settings);
    QCOMPARE(*settings, m_settings);
}

// The part of readFile() that is the settings model's own work.
void SettingsBench::readText() {
    std::optional<zol::Settings> settings;
    QBENCHMARK {
        settings = zol::readSettings(m_text).settings;
    }
    QVERIFY(settings);
    QCOMPARE(*settings, m_settings);
}

// The part of writeFile() that is the settings model's own work.
void SettingsBench::writeText() {
    QString text;
    QBENCHMARK {
        if (!zol::checkSave(m_settings))
            text = zol::writeSettings(m_settings);
    }
    QCOMPARE(text, m_text);
}

// Save without the window: the checks, the text, and the file written in
// the temporary folder.
void SettingsBench::writeFile() {
    const QString path = m_dir.filePath(QStringLiteral("saved.cfg"));
    QBENCHMARK {
        if (!zol::checkSave(m_settings))
            zol::writeConfigText(path, zol::writeSettings(m_settings));
    }
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), m_bytes);
}

QTEST_GUILESS_MAIN(SettingsBench)
#include "SettingsBench.moc"

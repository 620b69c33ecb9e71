// The settings document: Open takes a file whole or not at all and fills
// every page made before or after it; Save writes what the pages show, or
// says why not, and leaves the file alone then.

#include "ConfigText.h"
#include "FactoryEdits.h"
#include "FileFormat.h"
#include "NetworkPage.h"
#include "QScopePage.h"
#include "SettingsBinding.h"
#include "SettingsDocument.h"
#include "TextField.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

using namespace Qt::StringLiterals;
using zol::Line;
using zol::SettingsDocument;

namespace {

QByteArray defaultFile() {
    return factoryedits::factoryFile();
}

QString write(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return path;
}

TextField* field(SettingsPage& page, Line line) {
    return qobject_cast<TextField*>(page.binding().control(zol::lineIndex(line)));
}

QString value(const SettingsDocument& document, Line line) {
    return document.value(zol::lineIndex(line));
}

} // namespace

class TestDocument : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        QVERIFY(m_dir.isValid());
        m_network = std::make_unique<NetworkPage>();
        m_network->ensureCreated();
        m_document = std::make_unique<SettingsDocument>();
        m_document->attach(m_network->binding());
    }

    // Values reach the page made before Open and the page made after it;
    // the file saved again is the file opened.
    void openFillsEveryPage() {
        QByteArray bytes = defaultFile();
        bytes.replace("Ethernet_IP=192.168.1.1", "Ethernet_IP=10.0.0.7");
        bytes.replace("QScope_IP=192.168.1.10", "QScope_IP=10.0.0.9");
        const QString path = write(m_dir, u"opened.cfg"_s, bytes);
        QVERIFY(!m_document->open(path));
        QCOMPARE(field(*m_network, Line::EthernetIp)->text(), u"10.0.0.7"_s);

        QScopePage qscope;
        QCOMPARE(value(*m_document, Line::QScopeIp), u"10.0.0.9"_s);
        m_document->attach(qscope.binding());
        QCOMPARE(field(qscope, Line::QScopeIp)->text(), u"10.0.0.9"_s);

        const QString saved = m_dir.filePath(u"saved.cfg"_s);
        QVERIFY(std::holds_alternative<std::monostate>(m_document->save(saved)));
        QFile file(saved);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), bytes);
    }

    // Undoing Open brings back what the window held before it, on a page
    // made before it and on one made only afterwards; Redo takes the file
    // again, back at the state it was opened in.
    void undoneOpenReachesEveryPage() {
        QByteArray bytes = defaultFile();
        bytes.replace("Ethernet_IP=192.168.1.1", "Ethernet_IP=10.0.0.7");
        bytes.replace("QScope_IP=192.168.1.10", "QScope_IP=10.0.0.9");
        QVERIFY(!m_document->open(write(m_dir, u"opened.cfg"_s, bytes)));
        QVERIFY(!m_document->isModified());

        m_document->history().undo();
        QVERIFY(m_document->isModified());
        QCOMPARE(field(*m_network, Line::EthernetIp)->text(), u"192.168.1.1"_s);
        QScopePage qscope;
        m_document->attach(qscope.binding());
        QCOMPARE(field(qscope, Line::QScopeIp)->text(), u"192.168.1.10"_s);
        QVERIFY(!m_document->history().canUndo());

        m_document->history().redo();
        QCOMPARE(field(*m_network, Line::EthernetIp)->text(), u"10.0.0.7"_s);
        QCOMPARE(field(qscope, Line::QScopeIp)->text(), u"10.0.0.9"_s);
        QVERIFY(!m_document->isModified());
    }

    // A file that is not taken changes no setting, on a page or not.
    void refusedFileChangesNothing_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("startsWith");
        QTest::newRow("not a settings file")
            << QByteArray("Ethernet_IP=10.0.0.7\r\n") << int(SettingsDocument::Message::Information)
            << u"Not valid configurator file: "_s;
        QTest::newRow("no file") << QByteArray() << int(SettingsDocument::Message::Error)
                                 << QString();
    }
    void refusedFileChangesNothing() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, kind);
        QFETCH(QString, startsWith);
        const QString path = bytes.isEmpty() ? m_dir.filePath(u"missing.cfg"_s)
                                             : write(m_dir, u"refused.cfg"_s, bytes);
        const zol::Settings before = m_document->settings();
        const std::optional<SettingsDocument::Message> message = m_document->open(path);
        QVERIFY(message);
        QCOMPARE(int(message->kind), kind);
        QVERIFY2(message->text.startsWith(startsWith), qPrintable(message->text));
        QVERIFY(!message->text.isEmpty());
        QVERIFY(m_document->settings() == before);
    }

    // Save refuses an address as leaving its field does, and a write that
    // fails is an error; neither leaves a file behind.
    void saveThatFailsWritesNothing() {
        field(*m_network, Line::EthernetIp)->setText(u"999.1.1.1"_s);
        const QString path = m_dir.filePath(u"not-saved.cfg"_s);
        const SettingsDocument::SaveOutcome refused = m_document->save(path);
        const auto* refusal = std::get_if<zol::SaveRefusal>(&refused);
        QVERIFY(refusal);
        QCOMPARE(refusal->kind, zol::SaveRefusal::BadAddress);
        QCOMPARE(refusal->line, zol::lineIndex(Line::EthernetIp));
        QVERIFY(!QFile::exists(path));

        field(*m_network, Line::EthernetIp)->setText(u"10.0.0.7"_s);
        const QString inMissingFolder = m_dir.filePath(u"no/such/folder/x.cfg"_s);
        const SettingsDocument::SaveOutcome failed = m_document->save(inMissingFolder);
        const auto* message = std::get_if<SettingsDocument::Message>(&failed);
        QVERIFY(message);
        QCOMPARE(message->kind, SettingsDocument::Message::Error);
        QVERIFY2(message->text.startsWith(u"Error saving file: "_s), qPrintable(message->text));
        QVERIFY(!QFile::exists(inMissingFolder));
    }

    // A page whose lines could not all be bound stops Open and Save with
    // its reason rather than losing the lines it lacks.
    void pageThatFailedToBindStopsCommands() {
        QScopePage broken;
        m_document->attach(broken.binding(), u"No line 999 to bind"_s);
        const std::optional<SettingsDocument::Message> opened =
            m_document->open(write(m_dir, u"good.cfg"_s, defaultFile()));
        QVERIFY(opened);
        QCOMPARE(opened->text, u"Error opening file: No line 999 to bind"_s);
        const SettingsDocument::SaveOutcome saved = m_document->save(m_dir.filePath(u"x.cfg"_s));
        const auto* message = std::get_if<SettingsDocument::Message>(&saved);
        QVERIFY(message);
        QCOMPARE(message->text, u"Error saving file: No line 999 to bind"_s);
    }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<NetworkPage> m_network;
    std::unique_ptr<SettingsDocument> m_document;
};

QTEST_MAIN(TestDocument)
#include "tst_document.moc"

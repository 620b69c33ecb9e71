// Unsaved changes are never lost without a question: closing the window,
// opening another file and the end of the desktop session ask first, while
// the settings differ from those last opened, saved or started with; the
// title bar shows the modified mark meanwhile.
#include "SettingsProbe.h"
#include "WindowFixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSessionManager>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWindow>
#include <private/qguiapplication_p.h>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(zol::UnsavedChangesAnswer)

class TestUnsavedChanges : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { zol::applyDarkStyle(); }
    void closeAndOpenAsk_data();
    void closeAndOpenAsk();
    void sessionEndKeepsChanges();
};

namespace {

// Makes the edit a row names: none, a box ticked, a box ticked and
// unticked again, a decimal box given its value in another form, a bad
// address typed (Save then refuses).
void edit(ShownWindow& w, const QString& how) {
    auto* unload = w.find<QCheckBox>(u"CheckBoxUnloadPlayers"_s);
    if (how == u"tick" || how == u"tick twice") {
        w.showPageOf(unload);
        QTest::mouseClick(unload, Qt::LeftButton);
        if (how == u"tick twice")
            QTest::mouseClick(unload, Qt::LeftButton);
    } else if (how == u"same value") {
        probe::set(w.form, u"SpinBoxGainPlayer1=0.00"_s);
    } else if (how == u"bad address") {
        w.find<QLineEdit>(u"EditIPWifi"_s)->setText(u"1.2.3"_s);
    }
}

} // namespace

void TestUnsavedChanges::closeAndOpenAsk_data() {
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("command"); // "close" or "open"
    QTest::addColumn<zol::UnsavedChangesAnswer>("answer");
    QTest::addColumn<bool>("saveChosen"); // the save dialog, if shown, gives a file
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("goesOn");  // the window closes, or Open opens its file
    QTest::addColumn<bool>("written"); // the changes were saved

    using A = zol::UnsavedChangesAnswer;
    for (const char* command : {"close", "open"}) {
        const auto row = [&](const char* name, const char* how, A answer, bool chosen, bool asked,
                             bool goesOn, bool written) {
            QTest::addRow("%s: %s", command, name)
                << QString::fromLatin1(how) << QString::fromLatin1(command) << answer << chosen
                << asked << goesOn << written;
        };
        row("nothing changed", "", A::Cancel, false, false, true, false);
        row("an edit undone by hand", "tick twice", A::Cancel, false, false, true, false);
        row("a value in another form", "same value", A::Cancel, false, false, true, false);
        row("an edit, Discard", "tick", A::Discard, false, true, true, false);
        row("an edit, Cancel", "tick", A::Cancel, false, true, false, false);
        row("an edit, Save", "tick", A::Save, true, true, true, true);
        row("an edit, Save, its dialog cancelled", "tick", A::Save, false, true, false, false);
        row("an edit Save refuses, Save", "bad address", A::Save, true, true, false, false);
    }
}

void TestUnsavedChanges::closeAndOpenAsk() {
    QFETCH(QString, edit);
    QFETCH(QString, command);
    QFETCH(zol::UnsavedChangesAnswer, answer);
    QFETCH(bool, saveChosen);
    QFETCH(bool, asked);
    QFETCH(bool, goesOn);
    QFETCH(bool, written);
    QTemporaryDir dir;
    const QString other = dir.filePath(u"other.cfg"_s);
    QVERIFY(probe::writeBytes(
        other, probe::withLines(probe::defaultFile(), {u"FTP_Username=other"_s})));
    const QString saved = dir.filePath(u"saved.cfg"_s);

    ShownWindow w;
    QVERIFY(w.active());
    w.form.createPages();
    ::edit(w, edit);
    QWindow* window = w.form.windowHandle();
    const bool modified = asked;
    QTRY_COMPARE(window->title(), modified ? u"QELT ZOL Configurator*"_s
                                           : u"QELT ZOL Configurator"_s);

    w.dialogs.answerNextSaveChangesQuestion(answer);
    if (answer == zol::UnsavedChangesAnswer::Save)
        w.dialogs.answerNextFileDialog(saveChosen ? saved : QString());
    if (command == u"close") {
        QCOMPARE(w.form.close(), goesOn);
        QCOMPARE(w.form.isVisible(), !goesOn);
    } else {
        w.dialogs.answerNextFileDialog(other);
        w.form.openSettings();
        QCOMPARE(w.find<QLineEdit>(u"EditFTPUsername"_s)->text(),
                 goesOn ? u"other"_s : u"qelt"_s);
    }
    QCOMPARE(w.dialogs.saveChangesQuestions().size(), asked ? 1 : 0);
    QCOMPARE(QFile::exists(saved), written);
    if (written)
        QCOMPARE(probe::valueInFile(probe::readBytes(saved), u"Unload_Players="), u"1"_s);
    if (edit == u"bad address" && asked)
        QCOMPARE(probe::messagesOf(w.dialogs), QStringList{u"I:Wifi IP not valid"_s});
    // Saved, or another file opened: nothing is unsaved any more.
    if (command == u"open" || !goesOn)
        QTRY_COMPARE(window->title().endsWith(u'*'), !goesOn && modified);
}

// The desktop session ending (logging out, shutting down) with unsaved
// changes: where the session lets the program ask, it asks; where it does
// not (as here), the session is kept from ending, and nothing is lost.
void TestUnsavedChanges::sessionEndKeepsChanges() {
    ShownWindow w;
    QVERIFY(w.active());
    w.form.createPages();
    auto* commit = [] {
        return static_cast<QGuiApplicationPrivate*>(QObjectPrivate::get(qApp));
    }();
    QVERIFY(commit->session_manager);
    QVERIFY(!commit->session_manager->allowsInteraction());
    QSignalSpy requests(qApp, &QGuiApplication::commitDataRequest);

    // Nothing changed: the session may end.
    commit->commitData();
    QCOMPARE(requests.size(), 1);
    QVERIFY(w.form.isVisible());
    QCOMPARE(w.dialogs.saveChangesQuestions(), QStringList());

    edit(w, u"tick"_s);
    commit->commitData();
    QCOMPARE(requests.size(), 2);
    QCOMPARE(w.dialogs.saveChangesQuestions(), QStringList());
    QVERIFY(w.form.isVisible());
    QVERIFY(w.find<QCheckBox>(u"CheckBoxUnloadPlayers"_s)->isChecked());
}

QTEST_MAIN(TestUnsavedChanges)
#include "tst_unsavedchanges.moc"

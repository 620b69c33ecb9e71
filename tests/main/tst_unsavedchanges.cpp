// Unsaved changes are never lost without a question: closing the window,
// opening another file and the end of the desktop session ask first, while
// the settings differ from those last opened, saved or started with; the
// title bar shows the modified mark meanwhile.
#include "SettingsProbe.h"
#include "ValueSpinBox.h"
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
    void sessionEndKeepsChanges_data();
    void sessionEndKeepsChanges();
};

namespace {

// The control a row types into and what it types, left uncommitted: the
// focus stays in the control.
struct Typing {
    const char* control;
    QString text;
};
const QMap<QString, Typing>& typings() {
    static const QMap<QString, Typing> typings{
        {u"typing a port"_s, {"SpinBoxQScopePort", u"7000"_s}},
        {u"typing a name"_s, {"EditFTPUsername", u"show"_s}},
        {u"typing a gain"_s, {"SpinBoxGainPlayer1", u"-6"_s}},
        {u"typing the same gain"_s, {"SpinBoxGainPlayer1", u"0,00"_s}},
    };
    return typings;
}

// The text a field or a spin box shows, typed or not.
QString shownText(QWidget* control) {
    if (auto* box = qobject_cast<ValueSpinBox*>(control))
        return box->field()->text();
    return probe::stateOf(control);
}

// Makes the edit a row names: none, a box ticked, a box ticked and
// unticked again, a decimal box given its value in another form, a bad
// address typed (Save then refuses), or a value still being typed.
void edit(ShownWindow& w, const QString& how) {
    if (typings().contains(how)) {
        const Typing typing = typings().value(how);
        QWidget* control = w.find(QString::fromLatin1(typing.control));
        w.showPageOf(control);
        control->setFocus(Qt::TabFocusReason);
        QTest::keyClick(control, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(control, typing.text);
        return;
    }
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
    QTest::addColumn<bool>("goesOn");       // the window closes, or Open opens its file
    QTest::addColumn<bool>("written");      // the changes were saved
    QTest::addColumn<QString>("savedLine"); // a line of the file then

    using A = zol::UnsavedChangesAnswer;
    for (const char* command : {"close", "open"}) {
        const auto row = [&](const char* name, const char* how, A answer, bool chosen, bool asked,
                             bool goesOn, bool written, const char* line = "Unload_Players=1") {
            QTest::addRow("%s: %s", command, name)
                << QString::fromLatin1(how) << QString::fromLatin1(command) << answer << chosen
                << asked << goesOn << written << QString::fromLatin1(line);
        };
        row("nothing changed", "", A::Cancel, false, false, true, false);
        row("an edit undone by hand", "tick twice", A::Cancel, false, false, true, false);
        row("a value in another form", "same value", A::Cancel, false, false, true, false);
        row("an edit, Discard", "tick", A::Discard, false, true, true, false);
        row("an edit, Cancel", "tick", A::Cancel, false, true, false, false);
        row("an edit, Save", "tick", A::Save, true, true, true, true);
        row("an edit, Save, its dialog cancelled", "tick", A::Save, false, true, false, false);
        row("an edit Save refuses, Save", "bad address", A::Save, true, true, false, false);
        // A value still being typed counts from its first key, read as
        // leaving its control would read it.
        row("a port being typed, Save", "typing a port", A::Save, true, true, true, true,
            "QScope_Port=7000");
        row("a port being typed, Cancel", "typing a port", A::Cancel, false, true, false, false);
        row("a name being typed, Save", "typing a name", A::Save, true, true, true, true,
            "FTP_Username=show");
        row("a name being typed, Discard", "typing a name", A::Discard, false, true, true, false);
        row("a name being typed, Cancel", "typing a name", A::Cancel, false, true, false, false);
        row("a gain being typed, Save", "typing a gain", A::Save, true, true, true, true,
            "1Player_Gain=-6.00");
        row("a gain being typed, Discard", "typing a gain", A::Discard, false, true, true, false);
        row("a gain being typed, Cancel", "typing a gain", A::Cancel, false, true, false, false);
        row("a gain typed as it stands", "typing the same gain", A::Cancel, false, false, true,
            false);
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
    QFETCH(QString, savedLine);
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
        const QString kept = edit == u"typing a name" ? u"show"_s : u"qelt"_s;
        QCOMPARE(w.find<QLineEdit>(u"EditFTPUsername"_s)->text(), goesOn ? u"other"_s : kept);
    }
    QCOMPARE(w.dialogs.saveChangesQuestions().size(), asked ? 1 : 0);
    QCOMPARE(QFile::exists(saved), written);
    if (written)
        QVERIFY(probe::readBytes(saved).contains('\n' + savedLine.toLatin1() + '\n'));
    // Cancel leaves what is being typed where it was; Discard drops it for
    // the file opened.
    if (typings().contains(edit) && asked) {
        QWidget* control = w.find(QString::fromLatin1(typings().value(edit).control));
        if (!goesOn) {
            QCOMPARE(shownText(control), typings().value(edit).text);
            QVERIFY(hasFocusIn(control));
        } else if (command == u"open") {
            QVERIFY(shownText(control) != typings().value(edit).text);
        }
    }
    if (edit == u"bad address" && asked)
        QCOMPARE(probe::messagesOf(w.dialogs), QStringList{u"I:Wifi IP not valid"_s});
    // Saved, or another file opened: nothing is unsaved any more.
    if (command == u"open" || !goesOn)
        QTRY_COMPARE(window->title().endsWith(u'*'), !goesOn && modified);
}

// The desktop session ending (logging out, shutting down) with unsaved
// changes: where the session lets the program ask, it asks; where it does
// not (as here), the session is kept from ending, and nothing is lost.
void TestUnsavedChanges::sessionEndKeepsChanges_data() {
    QTest::addColumn<QString>("edit");
    QTest::newRow("a box ticked") << u"tick"_s;
    QTest::newRow("a port being typed") << u"typing a port"_s;
    QTest::newRow("a name being typed") << u"typing a name"_s;
    QTest::newRow("a gain being typed") << u"typing a gain"_s;
}

void TestUnsavedChanges::sessionEndKeepsChanges() {
    QFETCH(QString, edit);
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

    ::edit(w, edit);
    commit->commitData();
    QCOMPARE(requests.size(), 2);
    QCOMPARE(w.dialogs.saveChangesQuestions(), QStringList());
    QVERIFY(w.form.isVisible());
    if (typings().contains(edit))
        QCOMPARE(shownText(w.find(QString::fromLatin1(typings().value(edit).control))),
                 typings().value(edit).text);
    else
        QVERIFY(w.find<QCheckBox>(u"CheckBoxUnloadPlayers"_s)->isChecked());
}

QTEST_MAIN(TestUnsavedChanges)
#include "tst_unsavedchanges.moc"

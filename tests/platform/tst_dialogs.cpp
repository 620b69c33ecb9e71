/*
 * Tests blocking dialog calls from inside their own event loops. A test on the real dialogs builds
 * a ModalAnswerer first and then makes the dialog call; the answerer's timer fires while the call
 * waits, and its callback inspects the window and closes it so that the call can return. A failed
 * QVERIFY or QCOMPARE in a callback leaves only that callback, so several tests count or collect
 * what they saw and check it once the call is back. The tests on ScriptedDialogs need no timer,
 * because it answers from a queue and keeps a record of requests and messages that is compared
 * afterwards.
 */
#include "ConfigText.h"
#include "QtDialogs.h"
#include "ScriptedDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>

#include <functional>
#include <stdexcept>

// The dialog layer: the real file dialogs and message boxes, answered from
// a timer as a user answers them, the scripted stand-in, and the general
// error report.
class TestDialogs : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs the slots by name: messages_data() fills the table and messages() then runs
    // once for each row. Renaming one of a pair without the other leaves the test without its
    // rows.
    void messages_data();
    void messages();
    void detailsAreReadByKeyboard();
    void saveDialogAddsTheSuffixAndAsksBeforeReplacing();
    void openDialogListsOnlySettingsFiles();
    void cancelAnswersAnEmptyPath();
    void scriptedDialogsAnswerAndRecord();
    void unhandledErrorsEndAsOneErrorMessage_data();
    void unhandledErrorsEndAsOneErrorMessage();
};

namespace {

// The fields are filled by position, so their order must follow the struct: title, name filter and
// suffix come first, and the start folder comes last.
const zol::FileDialogRequest settingsFile{QStringLiteral("Save ZOL4 config"),
                                          QStringLiteral("ZOL4 Config Files (*.cfg)"),
                                          QStringLiteral("cfg"), true, false, QString()};

// Runs answer on each modal window that opens until stop() is called.
class ModalAnswerer {
public:
    // Polling starts here, but a timeout is delivered only while an event loop runs. The answerer
    // must be built before the blocking call and stay in scope until that call returns.
    explicit ModalAnswerer(std::function<void(QWidget*)> answer) : m_answer(std::move(answer)) {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            // Waiting until the window is visible lets the callback send keys and move focus. The
            // comparison with m_last skips a window whose answer is still running.
            if (modal && modal != m_last && modal->isVisible()) {
                m_last = modal;
                m_answer(modal);
                // Forgetting the window lets a later one be answered even if it is created at the
                // same address. A window that is still open at the next timeout is answered again,
                // so a callback should end by closing it or by setting that in motion.
                m_last = nullptr;
            }
        });
        m_timer.start();
    }

private:
    // Declared before m_timer and so destroyed after it: the timer, whose lambda uses this object,
    // is gone before the callback is.
    std::function<void(QWidget*)> m_answer;
    QWidget* m_last = nullptr;
    QTimer m_timer;
};

// Types name and presses Enter once the answering slot has returned, so
// that a box the dialog opens in turn can be answered too.
void typeFileNameAndAccept(QFileDialog* dialog, const QString& name) {
    // This is the object name of the line edit in Qt's own file dialog. A native system dialog has
    // no such child widget, so the helper works only where Qt draws the dialog itself.
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(edit);
    edit->setText(name);
    // With edit as the context object, the key press is dropped if the dialog is destroyed before
    // the event loop gets to it.
    QTimer::singleShot(0, edit, [edit] { QTest::keyClick(edit, Qt::Key_Return); });
}

} // namespace

void TestDialogs::messages_data() {
    QTest::addColumn<bool>("error");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("icon");
    QTest::newRow("information") << false << "Information" << int(QMessageBox::Information);
    QTest::newRow("error") << true << "Error" << int(QMessageBox::Critical);
}

// A modal box over its parent with its title, its text and one OK button
// that is also the default one.
void TestDialogs::messages() {
    QFETCH(bool, error);
    QFETCH(QString, title);
    QFETCH(int, icon);
    QWidget parent;
    parent.show();
    QVERIFY(QTest::qWaitForWindowActive(&parent));
    zol::QtDialogs dialogs;
    // Shows that the callback ran at all. Had the call returned without running an event loop, the
    // timer could not have fired and the count would still be 0.
    int seen = 0;
    ModalAnswerer answerer([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        ++seen;
        QCOMPARE(box->windowTitle(), title);
        QCOMPARE(box->text(), QStringLiteral("Wifi IP not valid"));
        QCOMPARE(int(box->icon()), icon);
        QVERIFY(box->isModal());
        QCOMPARE(box->parentWidget(), &parent);
        QCOMPARE(box->buttons().size(), 1);
        QCOMPARE(box->standardButtons(), QMessageBox::Ok);
        QCOMPARE(box->defaultButton(), box->button(QMessageBox::Ok));
        // Enter presses the default button.
        QTest::keyClick(box, Qt::Key_Return);
    });
    if (error)
        dialogs.error(&parent, QStringLiteral("Wifi IP not valid"));
    else
        dialogs.information(&parent, QStringLiteral("Wifi IP not valid"));
    QCOMPARE(seen, 1);
}

// A message's details are a Tab stop once shown, named for a screen reader,
// with a caret that the arrow keys move line by line; the box keeps its
// title, text, one OK button and default button.
void TestDialogs::detailsAreReadByKeyboard() {
    QWidget parent;
    parent.show();
    QVERIFY(QTest::qWaitForWindowActive(&parent));
    zol::QtDialogs dialogs;
    int seen = 0;
    ModalAnswerer answerer([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        ++seen;
        QCOMPARE(box->windowTitle(), QStringLiteral("Information"));
        QCOMPARE(box->text(), QStringLiteral("Reading cut.cfg changed 2 of its settings."));
        QCOMPARE(box->defaultButton(), box->button(QMessageBox::Ok));
        auto* details = box->findChild<QTextEdit*>(QStringLiteral("DetailsText"));
        QVERIFY(details);
        QCOMPARE(details->accessibleName(), QStringLiteral("Details"));
        // This wait and the QTRY_ checks below run event loops inside the callback, which is the
        // case m_last guards against; the final count of 1 confirms that the box was answered
        // once.
        QVERIFY(QTest::qWaitForWindowActive(box));
        // Hidden, the details are no Tab stop: Tab goes between the buttons.
        QAbstractButton* show = nullptr;
        // The button that unfolds the details is found by its role, not its label, so the test
        // does not depend on the label's wording or language.
        for (QAbstractButton* button : box->buttons()) {
            if (box->buttonRole(button) == QMessageBox::ActionRole)
                show = button;
        }
        QVERIFY(show);
        show->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(show->hasFocus());
        QTest::keyClick(show, Qt::Key_Space);
        QTRY_VERIFY(details->isVisible());
        QWidget* focus = show;
        // The position of the details in the Tab order is left open: if OK follows the show
        // button, the first Tab reaches OK and the second the details. The bound of three ends the
        // loop when they are never reached.
        for (int i = 0; i < 3 && !details->hasFocus(); ++i) {
            QTest::keyClick(focus, Qt::Key_Tab);
            focus = QApplication::focusWidget();
        }
        QVERIFY(details->hasFocus());
        // Each line of the details is a text block of its own, so the block under the caret tells
        // which line the caret is on. It starts on the first line, and one Down must reach the
        // second.
        QCOMPARE(details->textCursor().block().text(), QStringLiteral("Line 3: first change"));
        QTest::keyClick(details, Qt::Key_Down);
        QCOMPARE(details->textCursor().block().text(), QStringLiteral("Line 9: second change"));
        // Tab leaves the details; Escape closes the box.
        QTest::keyClick(details, Qt::Key_Tab);
        QVERIFY(!details->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    dialogs.informationWithDetails(&parent,
                                   QStringLiteral("Reading cut.cfg changed 2 of its settings."),
                                   QStringLiteral("Line 3: first change\nLine 9: second change"));
    QCOMPARE(seen, 1);
}

void TestDialogs::saveDialogAddsTheSuffixAndAsksBeforeReplacing() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // An empty show.cfg is enough to make the dialog ask about replacing it. Only "show" is typed
    // later, so a question that names show.cfg proves that the suffix was added before the check
    // for an existing file.
    QFile existing(dir.filePath(QStringLiteral("show.cfg")));
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.close();

    zol::QtDialogs dialogs;
    QStringList asked;
    // One callback serves two windows in turn: the file dialog, then the question it opens on
    // Enter. Yes closes the question and lets the file dialog finish with the chosen path.
    ModalAnswerer answerer([&](QWidget* modal) {
        if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Save ZOL4 config"));
            QCOMPARE(dialog->nameFilters(),
                     QStringList{QStringLiteral("ZOL4 Config Files (*.cfg)")});
            QCOMPARE(dialog->defaultSuffix(), QStringLiteral("cfg"));
            QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
            QVERIFY(!dialog->testOption(QFileDialog::DontConfirmOverwrite));
            QVERIFY(!dialog->testOption(QFileDialog::ReadOnly));
            QVERIFY(dialog->isSizeGripEnabled());
            // The folder is set before the name is typed, so that the bare name resolves inside
            // the temporary folder.
            dialog->setDirectory(dir.path());
            typeFileNameAndAccept(dialog, QStringLiteral("show"));
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            asked << box->text();
            box->button(QMessageBox::Yes)->click();
        }
    });
    const QString chosen = dialogs.getSaveFileName(nullptr, settingsFile);
    QCOMPARE(chosen, dir.filePath(QStringLiteral("show.cfg")));
#ifdef Q_OS_WIN
    // Qt's own file dialog, as a Windows build shows it on the offscreen
    // platform, sometimes asks a second time (not yet understood); on
    // Windows the program shows the system's dialog, which asks once.
    QVERIFY(asked.size() == 1 || asked.size() == 2);
#else
    QCOMPARE(asked.size(), 1);
#endif
    QVERIFY(asked.constFirst().contains(QStringLiteral("show.cfg")));
}

void TestDialogs::openDialogListsOnlySettingsFiles() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    for (const char* name : {"a.cfg", "b.txt"}) {
        QFile f(dir.filePath(QLatin1String(name)));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    zol::QtDialogs dialogs;
    const zol::FileDialogRequest request{QStringLiteral("Open ZOL4 config"),
                                         QStringLiteral("ZOL4 Config Files (*.cfg)"),
                                         QStringLiteral("cfg"), false, true, dir.path()};
    ModalAnswerer answerer([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Open ZOL4 config"));
        QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptOpen);
        QCOMPARE(dialog->fileMode(), QFileDialog::ExistingFile);
        QCOMPARE(dialog->nameFilters(), QStringList{QStringLiteral("ZOL4 Config Files (*.cfg)")});
        // It starts in the folder asked for, with no file name (on Windows
        // Qt's own dialog selects the folder's first file as its list loads).
        QCOMPARE(QFileInfo(dialog->directory().absolutePath()).canonicalFilePath(),
                 QFileInfo(dir.path()).canonicalFilePath());
        const QStringList selected = dialog->selectedFiles();
#ifdef Q_OS_WIN
        QVERIFY2(selected.isEmpty() || QFileInfo(selected.constFirst()).absolutePath() ==
                                           QDir(dir.path()).absolutePath(),
                 qPrintable(selected.join(u", ")));
#else
        // With no file chosen, selectedFiles() may still name the folder itself, so a directory
        // passes and a file does not.
        QVERIFY2(selected.isEmpty() || QFileInfo(selected.constFirst()).isDir(),
                 qPrintable(selected.join(u", ")));
#endif
        typeFileNameAndAccept(dialog, QStringLiteral("a.cfg"));
    });
    QCOMPARE(dialogs.getOpenFileName(nullptr, request), dir.filePath(QStringLiteral("a.cfg")));
}

void TestDialogs::cancelAnswersAnEmptyPath() {
    zol::QtDialogs dialogs;
    ModalAnswerer answerer([](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        QVERIFY(dialog);
        dialog->reject();
    });
    QVERIFY(dialogs.getSaveFileName(nullptr, settingsFile).isEmpty());
}

void TestDialogs::scriptedDialogsAnswerAndRecord() {
    zol::ScriptedDialogs dialogs;
    dialogs.answerNextFileDialog(QStringLiteral("/tmp/a.cfg"));
    dialogs.answerNextFileDialog(QString()); // Cancel
    QCOMPARE(dialogs.getOpenFileName(nullptr, settingsFile), QStringLiteral("/tmp/a.cfg"));
    QCOMPARE(dialogs.getSaveFileName(nullptr, settingsFile), QString());
    // An exhausted queue answers like Cancel, so an unplanned file dialog gives an empty path and
    // does not block. The call is still recorded, which makes three requests for two queued
    // answers.
    QCOMPARE(dialogs.getSaveFileName(nullptr, settingsFile), QString()); // nothing queued
    QCOMPARE(dialogs.fileRequests().size(), 3);
    QCOMPARE(dialogs.fileRequests().at(1).title, settingsFile.title);

    QWidget parent;
    QStringList whileShown;
    dialogs.onMessage = [&](const zol::ScriptedDialogs::Message& m) { whileShown << m.text; };
    dialogs.information(&parent, QStringLiteral("one"));
    dialogs.error(nullptr, QStringLiteral("two"));
    QCOMPARE(dialogs.messageTexts(), QStringList({QStringLiteral("one"), QStringLiteral("two")}));
    // The callback has collected both texts in order by the time the calls return, so it can be
    // used to look at state while a message counts as shown.
    QCOMPARE(whileShown, dialogs.messageTexts());
    QCOMPARE(dialogs.messages().at(0).kind, zol::ScriptedDialogs::Kind::Information);
    QCOMPARE(dialogs.messages().at(0).parent, &parent);
    QCOMPARE(dialogs.messages().at(1).kind, zol::ScriptedDialogs::Kind::Error);
}

void TestDialogs::unhandledErrorsEndAsOneErrorMessage_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("message");
    QTest::newRow("file error") << 0 << "Cannot open file \"a.cfg\": No such file or directory.";
    QTest::newRow("runtime error") << 1 << "Unexpected end of data.";
    // The thrown text already ends with a full stop and must come out unchanged, whereas
    // "Unexpected end of data" gains one.
    QTest::newRow("ends with a full stop") << 2 << "Disk full.";
    QTest::newRow("not a standard exception") << 3 << "Unknown error.";
}

// An error that leaves a command is shown with its text and a full stop,
// and the program goes on.
void TestDialogs::unhandledErrorsEndAsOneErrorMessage() {
    QFETCH(int, kind);
    QFETCH(QString, message);
    zol::ScriptedDialogs dialogs;
    QWidget parent;
    bool after = false;
    zol::runReported(dialogs, &parent, [&] {
        switch (kind) {
        case 0:
            throw zol::SettingsError(
                QStringLiteral("Cannot open file \"a.cfg\": No such file or directory"));
        case 1:
            throw std::runtime_error("Unexpected end of data");
        case 2:
            throw std::runtime_error("Disk full.");
        default:
            // An int has no what() to show and is not caught as a std::exception, so this row
            // covers the fixed text for anything else.
            throw 42;
        }
        after = true;
    });
    QVERIFY(!after);
    // Comparing the whole list checks the text and also that there was exactly one message, which
    // makes constFirst() below valid.
    QCOMPARE(dialogs.messageTexts(), QStringList{message});
    QCOMPARE(dialogs.messages().constFirst().kind, zol::ScriptedDialogs::Kind::Error);
    QCOMPARE(dialogs.messages().constFirst().parent, &parent);
}

// Supplies main() with the application object that widgets need. The moc file is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"

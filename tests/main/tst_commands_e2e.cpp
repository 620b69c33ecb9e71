// Open and Save through the real dialogs: QFileDialog and QMessageBox,
// answered from a timer as a user would answer them.
#include "../support/LineNumbers.h"
#include "../support/PlatformFiles.h"
#include "DarkStyle.h"
#include "MainWindow.h"
#include "QtDialogs.h"
#include "SettingsProbe.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QQueue>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Answers the modal dialogs that a command opens, one step per dialog, from
// a timer while the command waits in the dialog's own event loop. A dialog
// that its step does not expect, one with no step left, or one that stays
// open too long is recorded as a failure and closed, so the test never hangs.
class ModalAnswerer : public QObject {
public:
    // Checks the dialog and answers it; returns what was wrong, or nothing.
    using Step = std::function<QString(QWidget* modal)>;

    ModalAnswerer() {
        connect(&m_timer, &QTimer::timeout, this, [this] { poll(); });
        m_timer.start(20);
    }

    void expect(Step step) { m_steps.enqueue(std::move(step)); }
    qsizetype stepsLeft() const { return m_steps.size(); }
    QStringList takeFailures() { return std::exchange(m_failures, {}); }

private:
    void poll() {
        QWidget* modal = QApplication::activeModalWidget();
        // A dialog is answered once: one that is active again after its
        // question closed is still closing, not a new dialog.
        if (!modal || m_answered.contains(modal)) {
            m_waiting.invalidate();
            return;
        }
        if (!m_waiting.isValid())
            m_waiting.start();
        // Give the dialog a moment to finish showing itself.
        if (m_waiting.elapsed() < 50)
            return;
        m_answered.removeAll(nullptr);
        m_answered.append(modal);
        if (m_steps.isEmpty()) {
            fail(modal, u"unexpected dialog"_s);
            return;
        }
        // The answer runs on its own, outside this timer's slot: a dialog
        // that the answer opens (a question) gets its own event loop, in
        // which this timer must keep polling.
        QTimer::singleShot(0, modal, [this, step = m_steps.dequeue(), modal] {
            const QString problem = step(modal);
            if (!problem.isEmpty())
                fail(modal, problem);
        });
        // A dialog that its answer did not close is closed, as a failure.
        QTimer::singleShot(10000, modal, [this, modal] {
            if (modal->isVisible())
                fail(modal, u"dialog left unanswered"_s);
        });
    }

    void fail(QWidget* modal, const QString& problem) {
        QString what = modal->windowTitle();
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            what += u": "_s + box->text();
        m_failures.append(problem + u" ("_s + what + u")"_s);
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    }

    QTimer m_timer;
    QElapsedTimer m_waiting;
    QQueue<Step> m_steps;
    QList<QPointer<QWidget>> m_answered;
    QStringList m_failures;
};

// The file dialog of a command: checked, filled with path and accepted.
ModalAnswerer::Step chooseFile(const QString& title, QFileDialog::AcceptMode mode,
                               const QString& path) {
    return [=](QWidget* modal) -> QString {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog)
            return u"a file dialog was expected"_s;
        if (dialog->windowTitle() != title)
            return u"title "_s + dialog->windowTitle();
        if (dialog->nameFilters() != QStringList{u"ZOL4 Config Files (*.cfg)"_s})
            return u"filter "_s + dialog->nameFilters().join(u'|');
        if (dialog->defaultSuffix() != u"cfg" || dialog->acceptMode() != mode)
            return u"suffix or mode"_s;
        auto* name = dialog->findChild<QLineEdit*>(u"fileNameEdit"_s);
        if (!name)
            return u"no file name field"_s;
        name->setText(path);
        QTest::keyClick(name, Qt::Key_Return);
        return {};
    };
}

// The question before an existing file is replaced: answered Yes.
ModalAnswerer::Step replaceFile() {
    return [](QWidget* modal) -> QString {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box || !box->button(QMessageBox::Yes))
            return u"the question to replace the file was expected"_s;
        QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
        return {};
    };
}

// The question before unsaved changes would be lost: Save (the default),
// Discard and Cancel offered, answered with button.
ModalAnswerer::Step unsavedChanges(QMessageBox::StandardButton button) {
    return [=](QWidget* modal) -> QString {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box || box->standardButtons() !=
                        (QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel))
            return u"the question about unsaved changes was expected"_s;
        if (box->defaultButton() != box->button(QMessageBox::Save) ||
            box->escapeButton() != box->button(QMessageBox::Cancel))
            return u"default or escape button"_s;
        QTest::mouseClick(box->button(button), Qt::LeftButton);
        return {};
    };
}

// A message: its title, icon, text, details and single OK button (beside
// the box's own button that shows the details) checked, then OK clicked.
// text ending in "*" is matched by its start.
ModalAnswerer::Step message(QMessageBox::Icon icon, const QString& text,
                            const QString& details = {}) {
    return [=](QWidget* modal) -> QString {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box)
            return u"a message was expected"_s;
        QString problem;
        const QString title = icon == QMessageBox::Critical ? u"Error"_s : u"Information"_s;
        if (box->windowTitle() != title || box->icon() != icon)
            problem = u"kind "_s + box->windowTitle();
        const bool textMatches =
            text.endsWith(u'*') ? box->text().startsWith(text.chopped(1)) : box->text() == text;
        if (!textMatches)
            problem = u"text"_s;
        if (box->detailedText() != details)
            problem = u"details "_s + box->detailedText();
        if (box->buttons().size() != (details.isEmpty() ? 1 : 2) ||
            box->defaultButton() != box->button(QMessageBox::Ok))
            problem = u"buttons"_s;
        if (QAbstractButton* ok = box->button(QMessageBox::Ok))
            QTest::mouseClick(ok, Qt::LeftButton);
        return problem;
    };
}

// Whether two paths name the same folder.
bool sameFolder(const QString& a, const QString& b) {
    return QFileInfo(a).canonicalFilePath() == QFileInfo(b).canonicalFilePath();
}

// A file dialog that must open in folder with an empty name; then act does
// what the user does in it (types into its name field) and says what was
// wrong, if anything.
ModalAnswerer::Step inFileDialog(const QString& folder,
                                 std::function<QString(QFileDialog*, QLineEdit*)> act) {
    return [=](QWidget* modal) -> QString {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        auto* name = dialog ? dialog->findChild<QLineEdit*>(u"fileNameEdit"_s) : nullptr;
        if (!name)
            return u"a file dialog was expected"_s;
        if (!sameFolder(dialog->directory().absolutePath(), folder))
            return u"opened in "_s + dialog->directory().absolutePath();
        if (!name->text().isEmpty())
            return u"opened with the name "_s + name->text();
        return act(dialog, name);
    };
}

// Types text into the file name field and presses Return.
void typeAndReturn(QLineEdit* name, const QString& text) {
    name->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(name, text);
    QTest::keyClick(name, Qt::Key_Return);
}

// Types the path of a folder into the name field, as a user does who means
// to look inside it: the dialog enters the folder and clears the name.
QString enterFolder(QFileDialog* dialog, QLineEdit* name, const QString& folder) {
    typeAndReturn(name, folder);
    if (!dialog->isVisible() || !sameFolder(dialog->directory().absolutePath(), folder))
        return u"the dialog did not enter "_s + folder;
    if (!name->text().isEmpty())
        return u"the folder's name stayed: "_s + name->text();
    return {};
}

// Escape in the name field cancels the dialog.
QString cancel(QFileDialog* dialog, QLineEdit* name) {
    QTest::keyClick(name, Qt::Key_Escape);
    return dialog->isVisible() ? u"Escape did not cancel"_s : QString();
}

// Clicks button and lets answer take the dialogs it opens: what went
// wrong, or nothing.
QString clickAndAnswer(ModalAnswerer& answer, QPushButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
    QStringList problems = answer.takeFailures();
    if (answer.stepsLeft() > 0)
        problems.append(u"a dialog did not appear"_s);
    return problems.join(u"; "_s);
}

} // namespace

class TestCommandsEndToEnd : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { zol::applyDarkStyle(); }
    void realDialogs();
    void fileDialogsStartEmptyInTheLastFilesFolder();
    void twoWindowsOnOneFile();
};

void TestCommandsEndToEnd::realDialogs() {
    QTemporaryDir dir;
    const QString saved = dir.filePath(u"saved.cfg"_s);
    const QString refused = dir.filePath(u"refused.cfg"_s);
    const QString badRatio = dir.filePath(u"ratio.cfg"_s);
    QVERIFY(probe::writeBytes(badRatio,
                              probe::withLines(probe::defaultFile(), {u"1Line_In_Dyn_Comp=7"_s})));

    zol::QtDialogs dialogs;
    MainWindow form(dialogs);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.createPages();
    auto* open = form.findChild<QPushButton*>(u"ButtonOpenConfig"_s);
    auto* save = form.findChild<QPushButton*>(u"ButtonSaveConfig"_s);
    auto* unload = form.findChild<QCheckBox*>(u"CheckBoxUnloadPlayers"_s);
    ModalAnswerer answer;
    const auto run = [&](QPushButton* button) { return clickAndAnswer(answer, button); };

    // Save to a new file: no message, the default file.
    answer.expect(chooseFile(u"Save ZOL Configurator file"_s, QFileDialog::AcceptSave, saved));
    QCOMPARE(run(save), QString());
    QCOMPARE(probe::readBytes(saved), probe::defaultFile());

    // Saving over it asks first.
    unload->setChecked(true);
    answer.expect(chooseFile(u"Save ZOL Configurator file"_s, QFileDialog::AcceptSave, saved));
    answer.expect(replaceFile());
    QCOMPARE(run(save), QString());
    QCOMPARE(probe::valueInFile(probe::readBytes(saved), u"Unload_Players="), u"1"_s);

    // A refused address: the message, then the field has the focus.
    form.findChild<QLineEdit*>(u"EditDNSEthernet"_s)->clear();
    answer.expect(chooseFile(u"Save ZOL Configurator file"_s, QFileDialog::AcceptSave, refused));
    answer.expect(message(QMessageBox::Information, u"Ethernet DNS not valid"_s));
    QCOMPARE(run(save), QString());
    QVERIFY(!QFile::exists(refused));
    QCOMPARE(form.tabWidget()->currentWidget()->objectName(), u"TabItemNetwork"_s);
    // (The offscreen platform does not give the activation back to the
    // window when a message closes; a desktop does.)
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QTRY_VERIFY(QApplication::focusWidget() &&
                QApplication::focusWidget()->objectName() == u"EditDNSEthernet");

    // Open: a file refused whole, a file that does not exist, a good file.
    // The edits not saved are asked about first, and dropped.
    form.findChild<QLineEdit*>(u"EditDNSEthernet"_s)->setText(u"10.0.0.1"_s);
    unload->setChecked(false);
    answer.expect(unsavedChanges(QMessageBox::Discard));
    answer.expect(chooseFile(u"Open ZOL Configurator file"_s, QFileDialog::AcceptOpen, badRatio));
    // Its details name the file, and the line and key that refused it.
    answer.expect(message(QMessageBox::Information,
                          u"Error opening file: '7' is not a valid value for 1Line_In_Dyn_Comp= "
                          "(allowed: 0, 1 or 2)"_s,
                          u"File: %1\nLine %2: 1Line_In_Dyn_Comp= holds \"7\": a position is 0, "
                          "1 or 2"_s.arg(QDir::toNativeSeparators(badRatio))
                              .arg(lineNumberOf(u"1Line_In_Dyn_Comp="))));
    QCOMPARE(run(open), QString());
    QVERIFY(!unload->isChecked());
    QCOMPARE(form.findChild<QLineEdit*>(u"EditDNSEthernet"_s)->text(), u"10.0.0.1"_s);

    answer.expect(unsavedChanges(QMessageBox::Discard));
    answer.expect(chooseFile(u"Open ZOL Configurator file"_s, QFileDialog::AcceptOpen,
                             dir.filePath(u"missing.cfg"_s)));
    answer.expect(message(QMessageBox::Critical,
                          u"Could not read "_s +
                              QDir::toNativeSeparators(dir.filePath(u"missing.cfg"_s)) + u": "_s +
                              platformfiles::missingFileText() + u'*'));
    QCOMPARE(run(open), QString());

    answer.expect(unsavedChanges(QMessageBox::Discard));
    answer.expect(chooseFile(u"Open ZOL Configurator file"_s, QFileDialog::AcceptOpen, saved));
    QCOMPARE(run(open), QString());
    QVERIFY(unload->isChecked());
    QCOMPARE(form.findChild<QLineEdit*>(u"EditDNSEthernet"_s)->text(), u"192.168.1.1"_s);

    // Closing with an edit: Save, then the file dialog; the window closes
    // once the file is written.
    unload->setChecked(false);
    const QString onClose = dir.filePath(u"on-close.cfg"_s);
    answer.expect(unsavedChanges(QMessageBox::Save));
    answer.expect(chooseFile(u"Save ZOL Configurator file"_s, QFileDialog::AcceptSave, onClose));
    QVERIFY(form.close());
    QStringList problems = answer.takeFailures();
    QCOMPARE(problems.join(u"; "_s), QString());
    QCOMPARE(answer.stepsLeft(), 0);
    QCOMPARE(probe::valueInFile(probe::readBytes(onClose), u"Unload_Players="), u"0"_s);
}

// The file dialogs open with an empty name in the folder of the file last
// opened or saved: never that of a refused file, of a failed Save, or of a
// folder only typed into a cancelled dialog; with none yet, in the folder
// the program was started in. A full path typed after a folder's is that
// path.
void TestCommandsEndToEnd::fileDialogsStartEmptyInTheLastFilesFolder() {
    QTemporaryDir dir;
    const QString good = dir.filePath(u"good"_s);
    const QString bad = dir.filePath(u"bad"_s);
    const QString folderNamedLikeAFile = dir.filePath(u"bad/x.cfg"_s);
    QVERIFY(QDir().mkpath(good) && QDir().mkpath(folderNamedLikeAFile));
    const QString goodFile = dir.filePath(u"good/good.cfg"_s);
    const QString refused = dir.filePath(u"bad/refused.cfg"_s);
    QVERIFY(probe::writeBytes(goodFile, probe::defaultFile()));
    QVERIFY(probe::writeBytes(refused,
                              probe::withLines(probe::defaultFile(), {u"1Line_In_Dyn_Comp=7"_s})));

    zol::QtDialogs dialogs;
    MainWindow form(dialogs);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    auto* open = form.findChild<QPushButton*>(u"ButtonOpenConfig"_s);
    auto* save = form.findChild<QPushButton*>(u"ButtonSaveConfig"_s);
    ModalAnswerer answer;
    const auto run = [&](QPushButton* button) { return clickAndAnswer(answer, button); };

    // No file yet: the folder the program was started in, again after a
    // dialog cancelled inside another folder.
    for (int i = 0; i < 2; ++i) {
        answer.expect(inFileDialog(QDir::currentPath(), [&](QFileDialog* d, QLineEdit* name) {
            const QString problem = enterFolder(d, name, folderNamedLikeAFile);
            return problem.isEmpty() ? cancel(d, name) : problem;
        }));
        QCOMPARE(run(open), QString());
    }

    // A full path typed after a folder's opens that file.
    answer.expect(inFileDialog(QDir::currentPath(), [&](QFileDialog* d, QLineEdit* name) {
        const QString problem = enterFolder(d, name, folderNamedLikeAFile);
        if (problem.isEmpty())
            typeAndReturn(name, goodFile);
        return problem;
    }));
    QCOMPARE(run(open), QString());
    QCOMPARE(form.windowFilePath(), goodFile);

    // A refused file leaves the folder of the one opened.
    answer.expect(inFileDialog(good, [&](QFileDialog*, QLineEdit* name) {
        typeAndReturn(name, refused);
        return QString();
    }));
    answer.expect(message(QMessageBox::Information, u"Error opening file: *"_s,
                          u"File: %1\nLine %2: 1Line_In_Dyn_Comp= holds \"7\": a position is 0, "
                          "1 or 2"_s.arg(QDir::toNativeSeparators(refused))
                              .arg(lineNumberOf(u"1Line_In_Dyn_Comp="))));
    QCOMPARE(run(open), QString());
    answer.expect(inFileDialog(good, [&](QFileDialog* d, QLineEdit* name) {
        const QString problem = enterFolder(d, name, folderNamedLikeAFile);
        return problem.isEmpty() ? cancel(d, name) : problem;
    }));
    QCOMPARE(run(open), QString());

    // So does a Save that failed (its folder is missing), and a Save
    // dialog cancelled inside another folder.
    answer.expect(inFileDialog(good, [&](QFileDialog*, QLineEdit* name) {
        typeAndReturn(name, dir.filePath(u"missing/s.cfg"_s));
        return QString();
    }));
    answer.expect(message(QMessageBox::Critical, u"Error saving file: *"_s));
    QCOMPARE(run(save), QString());
    answer.expect(inFileDialog(good, [&](QFileDialog* d, QLineEdit* name) {
        const QString problem = enterFolder(d, name, bad);
        return problem.isEmpty() ? cancel(d, name) : problem;
    }));
    QCOMPARE(run(save), QString());

    // A file saved elsewhere: its folder from then on.
    const QString saved = dir.filePath(u"bad/saved.cfg"_s);
    answer.expect(inFileDialog(good, [&](QFileDialog*, QLineEdit* name) {
        typeAndReturn(name, saved);
        return QString();
    }));
    QCOMPARE(run(save), QString());
    answer.expect(inFileDialog(bad, cancel));
    QCOMPARE(run(open), QString());
}

// Two windows on one file: each says which file it holds, and the second
// Save over it asks before Qt's own question whether to replace it, No by
// default; No keeps what the first window saved.
void TestCommandsEndToEnd::twoWindowsOnOneFile() {
    QTemporaryDir dir;
    const QString shared = dir.filePath(u"shared.cfg"_s);
    QVERIFY(probe::writeBytes(shared, probe::defaultFile()));
    zol::QtDialogs dialogs;
    MainWindow a(dialogs);
    MainWindow b(dialogs);
    ModalAnswerer answer;
    const auto run = [&](MainWindow& form, const char* button) {
        form.activateWindow();
        QTest::mouseClick(form.findChild<QPushButton*>(QLatin1String(button)), Qt::LeftButton);
        QStringList problems = answer.takeFailures();
        if (answer.stepsLeft() > 0)
            problems.append(u"a dialog did not appear"_s);
        return problems.join(u"; "_s);
    };
    for (MainWindow* form : {&a, &b}) {
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        QCOMPARE(form->windowTitle(), u"QELT ZOL Configurator[*]"_s);
        answer.expect(chooseFile(u"Open ZOL Configurator file"_s, QFileDialog::AcceptOpen, shared));
        QCOMPARE(run(*form, "ButtonOpenConfig"), QString());
        QCOMPARE(form->windowTitle(), u"shared.cfg[*] - QELT ZOL Configurator"_s);
        QCOMPARE(form->windowFilePath(), shared);
    }

    // A saves over the file: only Qt's question, as the file is as A read it.
    QVERIFY(probe::set(a, u"CheckBoxUnloadPlayers=1"_s));
    QTRY_COMPARE(a.windowHandle()->title(), u"shared.cfg* - QELT ZOL Configurator"_s);
    answer.expect(chooseFile(u"Save ZOL Configurator file"_s, QFileDialog::AcceptSave, shared));
    answer.expect(replaceFile());
    QCOMPARE(run(a, "ButtonSaveConfig"), QString());
    const QByteArray savedByA = probe::readBytes(shared);
    QCOMPARE(probe::valueInFile(savedByA, u"Unload_Players="), u"1"_s);
    QCOMPARE(a.windowHandle()->title(), u"shared.cfg - QELT ZOL Configurator"_s);

    // B's Save over it asks first, over the dialog; No keeps the dialog open.
    const QString question = QDir::toNativeSeparators(shared) +
                             u" was changed by another program since this window opened it. "
                             "Replace it?"_s;
    const auto changedQuestion = [&](QMessageBox::StandardButton button) {
        return [=](QWidget* modal) -> QString {
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (!box || box->text() != question)
                return u"the question about the changed file was expected"_s;
            if (box->standardButtons() != (QMessageBox::Yes | QMessageBox::No) ||
                box->defaultButton() != box->button(QMessageBox::No) ||
                box->escapeButton() != box->button(QMessageBox::No))
                return u"buttons"_s;
            auto* fileDialog = qobject_cast<QFileDialog*>(box->parentWidget());
            if (!fileDialog)
                return u"not asked over the file dialog"_s;
            QTest::mouseClick(box->button(button), Qt::LeftButton);
            if (button == QMessageBox::No) {
                // The dialog is still open: the user cancels it.
                QTimer::singleShot(0, fileDialog, [fileDialog] {
                    if (fileDialog->isVisible())
                        fileDialog->reject();
                });
            }
            return QString();
        };
    };
    QVERIFY(probe::set(b, u"CheckBoxSerialEnabled1=1"_s));
    answer.expect(chooseFile(u"Save ZOL Configurator file"_s, QFileDialog::AcceptSave, shared));
    answer.expect(changedQuestion(QMessageBox::No));
    QCOMPARE(run(b, "ButtonSaveConfig"), QString());
    QCOMPARE(probe::readBytes(shared), savedByA);

    // Yes: then Qt's own question, and B's settings are written.
    answer.expect(chooseFile(u"Save ZOL Configurator file"_s, QFileDialog::AcceptSave, shared));
    answer.expect(changedQuestion(QMessageBox::Yes));
    answer.expect(replaceFile());
    QCOMPARE(run(b, "ButtonSaveConfig"), QString());
    const QByteArray savedByB = probe::readBytes(shared);
    QVERIFY(savedByB != savedByA && savedByB.contains("\n1Serial_Enabled=1\n"));
    QCOMPARE(probe::valueInFile(savedByB, u"Unload_Players="), u"0"_s);
}

QTEST_MAIN(TestCommandsEndToEnd)
#include "tst_commands_e2e.moc"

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

} // namespace

class TestCommandsEndToEnd : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { zol::applyDarkStyle(); }
    void realDialogs();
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
    const auto run = [&](QPushButton* button) {
        QTest::mouseClick(button, Qt::LeftButton);
        QStringList problems = answer.takeFailures();
        if (answer.stepsLeft() > 0)
            problems.append(u"a dialog did not appear"_s);
        return problems.join(u"; "_s);
    };

    // Save to a new file: no message, the default file.
    answer.expect(chooseFile(u"Save ZOL Configurator file"_s, QFileDialog::AcceptSave, saved));
    QCOMPARE(run(save), QString());
    QCOMPARE(probe::readBytes(saved), probe::defaultFile());

    // Saving over it asks first.
    unload->setChecked(true);
    answer.expect(chooseFile(u"Save ZOL Configurator file"_s, QFileDialog::AcceptSave, saved));
    answer.expect(replaceFile());
    QCOMPARE(run(save), QString());
    QVERIFY(probe::readBytes(saved).endsWith("\nUnload_Players=1\n"));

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
    QVERIFY(probe::readBytes(onClose).endsWith("\nUnload_Players=0\n"));
}

QTEST_MAIN(TestCommandsEndToEnd)
#include "tst_commands_e2e.moc"

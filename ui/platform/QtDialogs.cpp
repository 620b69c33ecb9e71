#include "QtDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QTextEdit>

namespace zol {

namespace {

// Qt's file dialog with two habits mended. A name typed into it that
// names a folder takes the dialog into that folder and is cleared there,
// so that a name or a full path typed next is that name or path, never
// joined to the folder's. And a request's own question before an existing
// file is replaced comes before the dialog's.
class FileDialog final : public QFileDialog {
public:
    FileDialog(QWidget* parent, const FileDialogRequest& request)
        : QFileDialog(parent, request.title), m_mayReplace(request.mayReplace) {}

    // The path whose replacing the request's question allowed.
    const QString& allowed() const { return m_allowed; }

    void accept() override {
        const QStringList files = selectedFiles();
        const QString chosen = files.isEmpty() ? QString() : files.constFirst();
        if (m_mayReplace && acceptMode() == AcceptSave && QFileInfo(chosen).isFile()) {
            if (!m_mayReplace(this, chosen))
                return;
            m_allowed = chosen;
        }
        const QString folder = directory().absolutePath();
        QFileDialog::accept();
        if (isVisible() && directory().absolutePath() != folder) {
            if (auto* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                name->clear();
        }
    }

private:
    std::function<bool(QWidget*, const QString&)> m_mayReplace;
    QString m_allowed;
};

QString runFileDialog(QWidget* parent, const FileDialogRequest& request, bool save) {
    for (;;) {
        FileDialog dialog(parent, request);
        dialog.setObjectName(save ? QStringLiteral("SaveDialog") : QStringLiteral("OpenDialog"));
        dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.setFileMode(save || !request.fileMustExist ? QFileDialog::AnyFile
                                                          : QFileDialog::ExistingFile);
        // One filter entry; only the files that match it are listed.
        dialog.setNameFilter(request.filter);
        dialog.setDefaultSuffix(request.defaultSuffix);
        // Always the folder asked for: Qt's dialog would otherwise start
        // where any earlier dialog last was, even one that was cancelled.
        dialog.setDirectory(request.directory.isEmpty() ? QDir::currentPath() : request.directory);
        QFileDialog::Options options;
        options.setFlag(QFileDialog::ReadOnly, false);
        options.setFlag(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
        dialog.setOptions(options);
        dialog.setSizeGripEnabled(true);
        dialog.setWindowModality(Qt::ApplicationModal);
        if (dialog.exec() != QDialog::Accepted)
            return {};
        const QStringList files = dialog.selectedFiles();
        const QString chosen = files.isEmpty() ? QString() : files.constFirst();
        // A system dialog asks its own question only, after the choice:
        // the request's is asked then, and No shows the dialog again.
        if (save && request.mayReplace && chosen != dialog.allowed() &&
            QFileInfo(chosen).isFile() && !request.mayReplace(parent, chosen))
            continue;
        return chosen;
    }
}

// Qt shows a message's details in a read-only text that takes no focus and
// has no name: a keyboard user cannot reach it, and a screen reader never
// reads it. Here it is a Tab stop while it is shown, named "Details", with a
// caret that the arrow keys move line by line (a screen reader reads each
// line the caret reaches).
void makeDetailsReadable(QMessageBox& box) {
    auto* details = box.findChild<QTextEdit*>();
    if (!details)
        return;
    details->setObjectName(QStringLiteral("DetailsText"));
    details->setAccessibleName(QCoreApplication::translate("Dialogs", "Details"));
    details->setFocusPolicy(Qt::StrongFocus);
    details->setTabChangesFocus(true);
    details->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
}

void showMessage(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                 const QString& text, const QString& details = {}) {
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    box.setObjectName(icon == QMessageBox::Critical ? QStringLiteral("ErrorMessage")
                                                    : QStringLiteral("InformationMessage"));
    box.setDetailedText(details);
    if (!details.isEmpty())
        makeDetailsReadable(box);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

} // namespace

void QtDialogs::informationWithDetails(QWidget* parent, const QString& text,
                                       const QString& details) {
    showMessage(parent, QMessageBox::Information,
                QCoreApplication::translate("Dialogs", "Information"), text, details);
}

UnsavedChangesAnswer QtDialogs::askToSaveChanges(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Warning, QCoreApplication::translate("Dialogs", "Unsaved changes"),
                    text, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
    box.setObjectName(QStringLiteral("UnsavedChangesQuestion"));
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    box.setWindowModality(Qt::ApplicationModal);
    switch (box.exec()) {
    case QMessageBox::Save:
        return UnsavedChangesAnswer::Save;
    case QMessageBox::Discard:
        return UnsavedChangesAnswer::Discard;
    // Escape and closing the box make exec() return the escape button, Cancel, which lands here.
    default:
        return UnsavedChangesAnswer::Cancel;
    }
}

QString QtDialogs::getOpenFileName(QWidget* parent, const FileDialogRequest& request) {
    return runFileDialog(parent, request, false);
}

QString QtDialogs::getSaveFileName(QWidget* parent, const FileDialogRequest& request) {
    return runFileDialog(parent, request, true);
}

void QtDialogs::information(QWidget* parent, const QString& text) {
    showMessage(parent, QMessageBox::Information, QCoreApplication::translate("Dialogs", "Information"), text);
}

void QtDialogs::error(QWidget* parent, const QString& text) {
    showMessage(parent, QMessageBox::Critical, QCoreApplication::translate("Dialogs", "Error"), text);
}

bool QtDialogs::askYesNo(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Warning, QCoreApplication::translate("Dialogs", "Question"), text,
                    QMessageBox::Yes | QMessageBox::No, parent);
    box.setObjectName(QStringLiteral("Question"));
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    box.setWindowModality(Qt::ApplicationModal);
    return box.exec() == QMessageBox::Yes;
}

} // namespace zol

#include "QtDialogs.h"

#include <QFileDialog>
#include <QMessageBox>

namespace zol {

namespace {

QString runFileDialog(QWidget* parent, const FileDialogRequest& request, bool save) {
    QFileDialog dialog(parent, request.title);
    dialog.setObjectName(save ? QStringLiteral("SaveDialog") : QStringLiteral("OpenDialog"));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save || !request.fileMustExist ? QFileDialog::AnyFile
                                                      : QFileDialog::ExistingFile);
    // One filter entry; only the files that match it are listed.
    dialog.setNameFilter(request.filter);
    dialog.setDefaultSuffix(request.defaultSuffix);
    QFileDialog::Options options;
    options.setFlag(QFileDialog::ReadOnly, false);
    options.setFlag(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    dialog.setOptions(options);
    dialog.setSizeGripEnabled(true);
    dialog.setWindowModality(Qt::ApplicationModal);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? QString() : files.constFirst();
}

void showMessage(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                 const QString& text) {
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    box.setObjectName(icon == QMessageBox::Critical ? QStringLiteral("ErrorMessage")
                                                    : QStringLiteral("InformationMessage"));
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

} // namespace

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

} // namespace zol

#pragma once

#include <QCoreApplication>
#include <QString>

#include <exception>
#include <functional>
#include <utility>

class QWidget;

namespace zol {

// What a file dialog is asked for.
struct FileDialogRequest {
    QString title;
    QString filter;        // one entry, e.g. "ZOL4 Config Files (*.cfg)"
    QString defaultSuffix; // added when the user types a name without one
    bool confirmOverwrite = false;
    bool fileMustExist = false;
    QString directory; // where the dialog starts; empty: the folder the program started in
    // Asked when the user chooses an existing file to save over, before the
    // dialog's own question whether to replace it (dialog: the file dialog,
    // to show a question over). False keeps the dialog open for another
    // choice. Not set: only the dialog's own question.
    std::function<bool(QWidget* dialog, const QString& path)> mayReplace = {};
};

// The answers to the question asked before unsaved changes would be lost.
enum class UnsavedChangesAnswer { Save, Discard, Cancel };

// The platform's dialogs. Everything modal the program shows goes through
// one of these, so that tests can answer dialogs without a modal loop.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    // The chosen full path, or an empty string when the user cancels.
    virtual QString getOpenFileName(QWidget* parent, const FileDialogRequest& request) = 0;
    virtual QString getSaveFileName(QWidget* parent, const FileDialogRequest& request) = 0;
    // Modal message, title "Information", one OK button that is the default.
    virtual void information(QWidget* parent, const QString& text) = 0;
    // Modal message, title "Error", one OK button that is the default.
    virtual void error(QWidget* parent, const QString& text) = 0;
    // An information message whose details (one item a line) are shown on
    // request.
    virtual void informationWithDetails(QWidget* parent, const QString& text,
                                        const QString& details) = 0;
    // Asks whether to save unsaved changes before they would be lost: Save
    // (the default), Discard, or Cancel (also Escape and closing the box).
    virtual UnsavedChangesAnswer askToSaveChanges(QWidget* parent, const QString& text) = 0;
    // Asks a question with Yes and No; No is the default (also Escape and
    // closing the box). True for Yes.
    virtual bool askYesNo(QWidget* parent, const QString& text) = 0;
};

// The text of the general error report: the error's own text with a full
// stop at its end (none is added when the text already ends with one).
QString unhandledErrorText(const std::exception& error);

// The general error report: an error that no command handled ends as one
// error message, and the program goes on.
void reportUnhandled(Dialogs& dialogs, QWidget* parent, const std::exception& error);

// Runs command; an exception that leaves it is reported with
// reportUnhandled() instead of travelling into Qt's event loop.
template <class Command> void runReported(Dialogs& dialogs, QWidget* parent, Command&& command) {
    try {
        std::forward<Command>(command)();
    } catch (const std::exception& error) {
        reportUnhandled(dialogs, parent, error);
    } catch (...) {
        dialogs.error(parent, QCoreApplication::translate("Dialogs", "Unknown error."));
    }
}

} // namespace zol

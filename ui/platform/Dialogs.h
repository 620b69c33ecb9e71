#pragma once

#include <QString>

class QWidget;

namespace zol {

// What a file dialog is asked for.
struct FileDialogRequest {
    QString title;
    QString filter;           // one entry, e.g. "ZOL4 Config Files (*.cfg)"
    QString defaultSuffix;    // added when the user types a name without one
    bool confirmOverwrite = false;
    bool fileMustExist = false;
};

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
};

} // namespace zol

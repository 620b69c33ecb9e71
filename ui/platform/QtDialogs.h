/*
 * Answers each Dialogs call with a freshly built Qt dialog that blocks until the user closes it,
 * holding no state of its own between calls.
 */
#pragma once

#include "Dialogs.h"

namespace zol {

// The real dialogs: QFileDialog and QMessageBox, modal over their parent.
class QtDialogs final : public Dialogs {
public:
    QString getOpenFileName(QWidget* parent, const FileDialogRequest& request) override;
    QString getSaveFileName(QWidget* parent, const FileDialogRequest& request) override;
    void information(QWidget* parent, const QString& text) override;
    void error(QWidget* parent, const QString& text) override;
    void informationWithDetails(QWidget* parent, const QString& text,
                                const QString& details) override;
    // Any result of the box other than Save or Discard comes back as Cancel.
    UnsavedChangesAnswer askToSaveChanges(QWidget* parent, const QString& text) override;
    bool askYesNo(QWidget* parent, const QString& text) override;
};

} // namespace zol

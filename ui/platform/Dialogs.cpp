/*
 * Shows an exception's what(), read as UTF-8, as an error message; an empty one appears as a lone
 * full stop.
 */
#include "Dialogs.h"

namespace zol {

QString unhandledErrorText(const std::exception& error) {
    QString text = QString::fromUtf8(error.what());
    if (!text.endsWith(u'.'))
        text.append(u'.');
    return text;
}

void reportUnhandled(Dialogs& dialogs, QWidget* parent, const std::exception& error) {
    dialogs.error(parent, unhandledErrorText(error));
}

} // namespace zol

#pragma once

// The line numbers a user reads in Open's details and in zolcfg's notes
// ("Line 65: ...", "<stdin>:65: ..."), found from a setting's key, so that
// a test names the setting and not its place in the file.

#include "FileFormat.h"
#include "Settings.h"

#include <QStringView>

// The number of the line of key in a file as Save writes it, counted from
// 1; 0 for a key the file has no line for.
inline int lineNumberOf(QStringView key) {
    return zol::lineIndex(key) + 1;
}

// The number of a line added after the last line of such a file.
inline int lineNumberAfterLast() {
    return int(zol::settingsFileFormat().size()) + 1;
}

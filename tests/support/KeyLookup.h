#pragma once

#include "ConfigText.h"

#include <QString>
#include <QStringView>

// The value of key (which ends with its only "=") in a configuration text,
// from the first line that it starts, as the reader takes lines apart;
// empty when there is none. Tests and fuzz targets look values up with it.
inline QString findKeyValue(QStringView key, const QString& text) {
    QString value;
    zol::forEachConfigLine(text, [&](const zol::ConfigLine& line) {
        if (line.key != key)
            return true;
        value = line.value.toString();
        return false;
    });
    return value;
}

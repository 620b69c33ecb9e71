// zolcfg show: every setting with its name and value, or as JSON.
#include "Command.h"

#include "Files.h"

#include "FileFormat.h"
#include "Settings.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace zolcfg {
namespace {

using namespace Qt::StringLiterals;

// A text as a JSON string, as Qt's JSON writer writes it: the one element
// of a one-element array.
QByteArray jsonString(const QString& text) {
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return array.sliced(1, array.size() - 2);
}

// The settings as one JSON object, in the file's order, a key and its value
// a line. (A QJsonObject would sort the keys.)
QByteArray jsonObject(const zol::Settings& settings) {
    const std::vector<zol::FormatLine>& lines = zol::settingsFileFormat();
    QByteArray json = "{";
    for (int i = 0; i < int(lines.size()); ++i) {
        json += (i ? ",\n  " : "\n  ") + jsonString(lines[i].key.chopped(1)) + ": " +
                jsonString(settings.value(i));
    }
    return json + "\n}\n";
}

Status show(const Arguments& args) {
    const Opened opened = openFile(args.operands[0]);
    if (!opened.settings)
        return opened.status;
    if (args.json) {
        outBytes(jsonObject(*opened.settings));
        return Success;
    }
    const std::vector<zol::FormatLine>& lines = zol::settingsFileFormat();
    QString text;
    for (int i = 0; i < int(lines.size()); ++i)
        text +=
            lines[i].key + u"  "_s + lines[i].name + u"  "_s + opened.settings->value(i) + u'\n';
    out(text);
    return Success;
}

} // namespace

const Command kShowCommand = {
    u"show",
    u"FILE [--json]",
    u"every setting with its name and value",
    uR"(Every setting as Open reads it, in the file's order: the key, the setting's
name and its value.

  --json    one JSON object of key (without "=") to value instead
)",
    JsonOption,
    1,
    1,
    show};

} // namespace zolcfg

#include "Settings.h"

#include "AddressCheck.h"
#include "ConfigText.h"
#include "ValueForms.h"

#include <QCoreApplication>
#include <QHash>

#include <algorithm>
#include <array>

namespace zol {
namespace {

// The messages are shown to the user, so they are translatable; keys and
// file values never are.
QString tr(const char* text) {
    return QCoreApplication::translate("Settings", text);
}

const std::vector<FormatLine>& lines() {
    return settingsFileFormat();
}

// Every key of the format, by view: keys taken from a text are looked up
// without copying them.
const QHash<QStringView, int>& indexByKey() {
    static const QHash<QStringView, int> index = [] {
        QHash<QStringView, int> map;
        for (int i = 0; i < int(lines().size()); ++i)
            map.insert(lines()[i].key, i);
        return map;
    }();
    return index;
}

// The values of a configuration text's lines, by the line's index in the
// file format, found in one pass: the first line with a key counts. A file
// in the format's own order finds each key where the last one ended,
// without a hash look-up. With a report, where each value stands and every
// line that gives none are recorded too.
class LineValues final : public FileValues {
public:
    LineValues(const QString& text, ReadReport* report) : m_values(lines().size()) {
        const std::vector<FormatLine>& all = lines();
        const int count = int(all.size());
        if (report) {
            report->lines.assign(all.size(), {});
            report->ignored.clear();
        }
        int next = 0;
        forEachConfigLine(text, [&](const ConfigLine& line) {
            m_lineCount = line.number;
            if (line.key.isEmpty()) {
                if (report && !line.text.isEmpty())
                    report->ignored.push_back(
                        {line.number, ReadReport::NoSetting, line.text.toString(), -1});
                return true;
            }
            const int index =
                next < count && line.key == all[next].key ? next : lineIndex(line.key);
            if (index < 0) {
                if (report)
                    report->ignored.push_back(
                        {line.number, ReadReport::UnknownKey, line.key.toString(), -1});
                return true;
            }
            next = index + 1;
            Value& value = m_values[index];
            if (value.textLine == 0) {
                value.textLine = line.number;
                value.text = line.value;
                if (report)
                    report->lines[size_t(index)] = {line.number, value.text};
            } else if (report) {
                report->ignored.push_back({line.number, ReadReport::Repeat, {}, index});
            }
            return true;
        });
    }

    QString text(int index) const { return m_values[index].text.toString(); }
    QStringView value(int index) const override { return m_values[index].text; }
    // The line of the text that gives the value (1-based; 0: none does), and
    // how many lines the text has.
    int textLine(int index) const { return m_values[index].textLine; }
    int lineCount() const { return m_lineCount; }

private:
    struct Value {
        QStringView text;
        int textLine = 0;
    };
    std::vector<Value> m_values;
    int m_lineCount = 0;
};

// The address lines in the order Save checks them.
const std::vector<int>& addressLinesInSaveOrder() {
    static const std::vector<int> order = [] {
        std::vector<int> found;
        for (int i = 0; i < int(lines().size()); ++i) {
            if (lines()[size_t(i)].addressMessage)
                found.push_back(i);
        }
        std::sort(found.begin(), found.end(), [](int a, int b) {
            return lines()[size_t(a)].saveOrder < lines()[size_t(b)].saveOrder;
        });
        return found;
    }();
    return order;
}

// The caption of a list in Save's message: its group and its label
// ("Serial 1 Baud Rate", "Wifi Tavorin Network Interface #").
QString listCaption(const FormatLine& line) {
    const QStringList parts = line.name.split(QStringLiteral(" › "));
    return parts.mid(std::max<qsizetype>(0, parts.size() - 2)).join(u' ');
}

} // namespace

Settings::Settings() {
    m_values.reserve(lines().size());
    for (const FormatLine& line : lines())
        m_values.push_back(line.defaultValue);
}

const QString& Settings::value(int index) const {
    const FormatLine& line = lines()[index];
    return m_values[line.repeatsLine >= 0 ? line.repeatsLine : index];
}

QString Settings::value(const QString& key) const {
    const int index = lineIndex(key);
    return index >= 0 ? value(index) : QString();
}

void Settings::setValue(int index, const QString& value) {
    const FormatLine& line = lines()[index];
    m_values[line.repeatsLine >= 0 ? line.repeatsLine : index] = value;
}

DigitalFlagRule digitalFlagRule(DigitalFlag flag, bool enabled) {
    return flag == DigitalFlag::Enabled || enabled ? DigitalFlagRule::Applies
                                                   : DigitalFlagRule::ChannelDisabled;
}

// The one place where a row's flag is turned into a line: the rows follow
// one another, each its four lines in the order of DigitalFlag.
int digitalLine(int row, DigitalFlag flag) {
    static const int first = lineIndex(Line::DigitalEnabled);
    return first + int(kDigitalFlags.size()) * row + int(flag);
}

DigitalEdit::Kind digitalEditKind(DigitalFlag flag) {
    return flag == DigitalFlag::Enabled || flag == DigitalFlag::Inverted ? DigitalEdit::Click
                                                                         : DigitalEdit::Choose;
}

namespace {

// The row of settings; an input's default that is not on shows as clear
// when showsInputDefault, else as none.
DigitalRow rowOf(const Settings& settings, int row, bool showsInputDefault) {
    using F = DigitalFlag;
    using V = DigitalValue;
    const auto isSet = [&](F flag) { return isFlagSet(settings.value(digitalLine(row, flag))); };
    const auto value = [&](F flag) { return isSet(flag) ? V::Set : V::Clear; };
    if (!isSet(F::Enabled))
        return {V::Clear, V::None, V::None, V::None};
    return {V::Set, value(F::Output), value(F::Inverted),
            isSet(F::DefaultOn) || isSet(F::Output) || showsInputDefault ? value(F::DefaultOn)
                                                                         : V::None};
}

} // namespace

DigitalRow digitalRow(const Settings& settings, int row) {
    return rowOf(settings, row, false);
}

DigitalRow startDigitalRow(int row) {
    static const Settings factory;
    return rowOf(factory, row, true);
}

void setDigitalRow(Settings& settings, int row, const DigitalRow& values) {
    for (const DigitalFlag flag : kDigitalFlags)
        settings.setValue(digitalLine(row, flag), flagText(values[flag] == DigitalValue::Set));
}

void setDigitalFlag(Settings& settings, int line, bool set) {
    const FormatLine& format = lines()[size_t(line)];
    const DigitalFlag flag = *format.digitalFlag;
    const DigitalRow row = digitalRow(settings, format.familyIndex);
    if ((row[flag] == DigitalValue::Set) == set)
        return;
    const DigitalEdit edit{digitalEditKind(flag), flag, set};
    setDigitalRow(settings, format.familyIndex, editDigitalRow(row, edit));
}

DigitalRow editDigitalRow(const DigitalRow& row, const DigitalEdit& edit) {
    using F = DigitalFlag;
    using V = DigitalValue;
    DigitalRow after = row;
    const bool enabled = row.enabled();
    if (edit.kind == DigitalEdit::Click) {
        if (edit.flag == F::Enabled && enabled) {
            after = {V::Clear, V::None, V::None, V::None};
        } else if (edit.flag == F::Enabled) {
            after[F::Enabled] = V::Set;
            after[F::Output] = V::Clear;
            after[F::Inverted] = V::Clear;
        } else if (edit.flag == F::Inverted && enabled) {
            after[F::Inverted] = row[F::Inverted] == V::Clear ? V::Set : V::Clear;
        }
    } else if (enabled && (edit.flag == F::Output || edit.flag == F::DefaultOn)) {
        after[edit.flag] = edit.chosen ? V::Set : V::Clear;
    }
    return after;
}

int lineIndex(QStringView key) {
    return indexByKey().value(key, -1);
}

namespace {

int serialModeLine() {
    static const int line = lineIndex(Line::SerialIsRs232);
    return line;
}

} // namespace

bool isRs232(const Settings& settings) {
    return isFlagSet(settings.value(serialModeLine()));
}

QString serialModeName(bool rs232) {
    return lines()[size_t(serialModeLine())].items.value(rs232 ? 0 : 1);
}

QString OpenRefusal::message(const QString& path) const {
    switch (kind) {
    case Empty:
        return tr("Could not read file: ") + path;
    case NotSettingsFile:
        return tr("Not valid configurator file: ") + path;
    case BadValue:
        break;
    }
    return openingErrorText(reason);
}

QString openingErrorText(const QString& reason) {
    return tr("Error opening file: ") + reason;
}

ReadResult readSettings(const QString& text, const Settings& previous, ReadReport* report) {
    if (text.isEmpty())
        return {std::nullopt, OpenRefusal()};
    const LineValues values(text, report);
    const auto refused = [&values](OpenRefusal::Kind kind, QString reason, int line, QString rule) {
        return ReadResult{std::nullopt,
                          OpenRefusal{kind, std::move(reason), line, values.textLine(line),
                                      values.text(line), std::move(rule), values.lineCount()}};
    };
    static const int appLine = lineIndex(Line::App);
    const QString& app = lines()[size_t(appLine)].defaultValue;
    if (values.value(appLine) != app)
        return refused(OpenRefusal::NotSettingsFile, {}, appLine,
                       QStringLiteral("a settings file of this program holds \"") + app + u'"');

    // Everything that could refuse the text is checked before any value is
    // taken.
    const std::vector<FormatLine>& all = lines();
    for (int i = 0; i < int(all.size()); ++i) {
        const FormatLine& line = all[i];
        if (!line.openReads)
            continue;
        if (std::optional<ValueRefusal> why = line.rule->refusal(line, values.value(i)))
            return refused(OpenRefusal::BadValue, std::move(why->reason), i, std::move(why->rule));
    }

    Settings settings = previous;
    const bool noting = report != nullptr;
    const auto take = [&](int i, ReadValue read) {
        settings.setValue(i, read.value);
        if (report)
            report->lines[size_t(i)].change = read.change;
    };
    for (int i = 0; i < int(all.size()); ++i) {
        const FormatLine& line = all[i];
        if (!line.openReads || !line.rule->readsFile())
            continue;
        take(i, line.rule->read(line, i, values.text(i), previous.value(i), values, noting));
    }
    // Save may still write a value taken as it stands otherwise: a line Open
    // does not read, and port 2 outside RS232 mode.
    if (report) {
        for (int i = 0; i < int(all.size()); ++i) {
            ReadReport::Found& found = report->lines[size_t(i)];
            if (found.textLine == 0 || found.change != ReadReport::Taken ||
                found.value == savedValue(settings, i))
                continue;
            found.change = all[i].openReads ? ReadReport::NotWritten : ReadReport::NotRead;
        }
    }
    return {settings, std::nullopt};
}

int ReadReport::changedSettings() const {
    return int(std::count_if(lines.cbegin(), lines.cend(), changes));
}

QString savedValue(const Settings& settings, int index) {
    const FormatLine& line = lines()[size_t(index)];
    return line.rule->saved(line, settings, index);
}

bool deviceReadsSame(const Settings& a, const Settings& b, int index) {
    const FormatLine& line = lines()[size_t(index)];
    return line.rule->readsSame(line, savedValue(a, index), savedValue(b, index));
}

QString writeSettings(const Settings& settings) {
    const std::vector<FormatLine>& all = lines();
    QString text;
    text.reserve(6 * 1024);
    for (int i = 0; i < int(all.size()); ++i) {
        const FormatLine& line = all[i];
        text += line.key;
        // Most lines write their value as it stands, without a copy.
        if (line.rule->writesAsItStands())
            text += settings.value(i);
        else
            text += line.rule->saved(line, settings, i);
        text += u'\n';
    }
    return text;
}

namespace {

// What the user does to have the window offer the list at index, which it
// holds but does not offer as settings stand (a serial port's lists are
// enabled only while the port's box is ticked; port 2 is shown only in
// RS232 mode, the duplex list only in the other); nothing when it is
// offered. Captions come from the names of the lines concerned.
QStringList stepsToOffer(const Settings& settings, int index) {
    const FormatLine& line = lines()[size_t(index)];
    if (line.enabledBy == Line::None)
        return {};
    const int portLine = lineIndex(line.enabledBy);
    // "Serial › Serial 1 › Enabled": the page, the group, the caption.
    const auto captions = [](int at) {
        return lines()[size_t(at)].name.split(QStringLiteral(" › "));
    };
    QStringList steps;
    const bool rs232 = isRs232(settings);
    if (!shownInMode(index, rs232))
        steps += tr("choose \"%1\" under \"%2\"")
                     .arg(serialModeName(!rs232), captions(serialModeLine()).value(1));
    if (!isFlagSet(settings.value(portLine)))
        steps += tr("tick \"%1\" under \"%2\"")
                     .arg(captions(portLine).value(2), captions(portLine).value(1));
    return steps;
}

} // namespace

QString addressRefusal(int line) {
    const char* message =
        line >= 0 && line < int(lines().size()) ? lines()[size_t(line)].addressMessage : nullptr;
    return message ? tr(message) : QString();
}

std::optional<SaveRefusal> checkSave(const Settings& settings) {
    for (const int line : addressLinesInSaveOrder()) {
        if (!isGoodAddress(settings.value(line)))
            return SaveRefusal{SaveRefusal::BadAddress, addressRefusal(line), line};
    }
    const std::vector<FormatLine>& all = lines();
    for (int i = 0; i < int(all.size()); ++i) {
        if (!all[i].rule->isUnset(settings.value(i)))
            continue;
        QString message = tr("%1 not set").arg(listCaption(all[i]));
        const QStringList steps = stepsToOffer(settings, i);
        if (!steps.isEmpty())
            message = tr("%1. To choose one, %2.").arg(message, steps.join(tr(" and ")));
        return SaveRefusal{SaveRefusal::UnsetList, message, i};
    }
    const int ethernet = lineIndex(Line::EthernetNic);
    if (settings.value(ethernet) == settings.value(lineIndex(Line::WifiNic)))
        return SaveRefusal{SaveRefusal::SameInterface,
                           tr("Ethernet and Wifi cannot share same interface "
                              "number. Ensure they are different"),
                           ethernet};
    return std::nullopt;
}

} // namespace zol

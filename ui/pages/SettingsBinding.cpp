#include "SettingsBinding.h"

#include "ConfigText.h"
#include "DspPanel.h"
#include "DspFrame.h"
#include "IOGrid.h"
#include "ValueSpinBox.h"
#include "TextField.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QRegularExpression>

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace zol {
namespace {

// The grid column of a digital I/O line: enabled, direction, invert, default.
int gridColumn(const FormatLine& line) {
    return IOGrid::CheckColumnEnabled + line.digitalFlag;
}

// The cell text of a set flag: a tick, "Output", a tick, "On".
QString setCellText(const FormatLine& line) {
    switch (gridColumn(line)) {
    case IOGrid::StringColumnIO:
        return IOGrid::outputText();
    case IOGrid::StringColumnDefault:
        return IOGrid::onText();
    default:
        return IOGrid::tickedText();
    }
}

// The cell text of a clear flag, by column: "f", "Input", "f" and "Off".
QString clearCellText(int column) {
    switch (column) {
    case IOGrid::CheckColumnEnabled:
    case IOGrid::CheckColumnInvert:
        return IOGrid::untickedText();
    case IOGrid::StringColumnIO:
        return IOGrid::inputText();
    case IOGrid::StringColumnDefault:
        return IOGrid::offText();
    default:
        return {};
    }
}

// Where a DSP line's control stands: on the panel itself, or in a frame
// instance. In the key, "%n" is the block's index and "%j" the band's or
// the output's; the names take them over.
struct DspPlace {
    const char16_t* key;
    const char16_t* frame; // empty for a control on the panel itself
    const char16_t* control;
};
constexpr DspPlace kDspPlaces[] = {
    {u"%nPlayer_Gain=", u"", u"SpinBoxGainPlayer%n"},
    {u"%nPlayer_Mute=", u"", u"CheckBoxMutePlayer%n"},
    {u"%nIn_%jOut_Mix_Bus1=", u"FrameMix1In4OutBus1In%n", u"SpinBoxMixOut%j"},
    {u"%nLine_In_Gain=", u"", u"SpinBoxGainLineIn%n"},
    {u"%nLine_In_%jEQ_Bypass=", u"FrameParamEQ3BandLineIn%n", u"CheckBoxBypassEQ%j"},
    {u"%nLine_In_%jEQ_Boost=", u"FrameParamEQ3BandLineIn%n", u"SpinBoxBoostEQ%j"},
    {u"%nLine_In_%jEQ_Freq=", u"FrameParamEQ3BandLineIn%n", u"SpinBoxFreqEQ%j"},
    {u"%nLine_In_%jEQ_QFactor=", u"FrameParamEQ3BandLineIn%n", u"SpinBoxQFactorEQ%j"},
    {u"%nLine_In_Dyn_Threshold=", u"", u"SpinBoxThresholdDynLineIn%n"},
    {u"%nLine_In_Dyn_Comp=", u"", u"ComboBoxDynCompLineIn%n"},
    {u"%nLine_In_Mute=", u"", u"CheckBoxMuteLineIn%n"},
    {u"%nLine_In_Ducker_Mute=", u"", u"CheckBoxMuteDuckerIn%n"},
    {u"Ducker_Mute_Line%n=", u"", u"CheckBoxMuteDuckerIn%n"},
    {u"Ducker_Threshold=", u"", u"SpinBoxDuckThreshold"},
    {u"Ducker_Value=", u"", u"SpinBoxDuckValue"},
    {u"Ducker_Hold=", u"", u"SpinBoxDuckHold"},
    {u"%nIn_%jOut_Mix_Bus2=", u"FrameMix1In4OutBus2In%n", u"SpinBoxMixOut%j"},
    {u"%nOut_Low_Pass_Bypass=", u"FrameLowPassHighPassOut%n", u"CheckBoxBypassLowPass"},
    {u"%nOut_Low_Pass_Freq=", u"FrameLowPassHighPassOut%n", u"SpinBoxFreqLowPass"},
    {u"%nOut_Low_Pass_QFactor=", u"FrameLowPassHighPassOut%n", u"SpinBoxQFactorLowPass"},
    {u"%nOut_High_Pass_Bypass=", u"FrameLowPassHighPassOut%n", u"CheckBoxBypassHighPass"},
    {u"%nOut_High_Pass_Freq=", u"FrameLowPassHighPassOut%n", u"SpinBoxFreqHighPass"},
    {u"%nOut_High_Pass_QFactor=", u"FrameLowPassHighPassOut%n", u"SpinBoxQFactorHighPass"},
    {u"%nOut_%jEQ_Bypass=", u"FrameParamEQ3BandOut%n", u"CheckBoxBypassEQ%j"},
    {u"%nOut_%jEQ_Boost=", u"FrameParamEQ3BandOut%n", u"SpinBoxBoostEQ%j"},
    {u"%nOut_%jEQ_Freq=", u"FrameParamEQ3BandOut%n", u"SpinBoxFreqEQ%j"},
    {u"%nOut_%jEQ_QFactor=", u"FrameParamEQ3BandOut%n", u"SpinBoxQFactorEQ%j"},
    {u"%nOut_Gain=", u"", u"SpinBoxGainOut%n"},
    {u"%nOut_Mute=", u"", u"CheckBoxMuteOut%n"},
};

// The names of the control of a DSP line, or nothing when key is not one.
std::optional<std::pair<QString, QString>> dspPlaceOf(const QString& key) {
    static const auto patterns = [] {
        std::vector<std::pair<QRegularExpression, const DspPlace*>> list;
        for (const DspPlace& place : kDspPlaces) {
            // The key's text is taken literally; each index is a number.
            QString pattern;
            const QString key = QString::fromUtf16(place.key);
            for (qsizetype i = 0; i < key.size(); ++i) {
                if (key[i] == u'%' && i + 1 < key.size() && (key[i + 1] == u'n' || key[i + 1] == u'j')) {
                    pattern += u"(?<"_s + key[i + 1] + u">\\d+)"_s;
                    ++i;
                } else {
                    pattern += QRegularExpression::escape(QString(key[i]));
                }
            }
            list.emplace_back(QRegularExpression(QRegularExpression::anchoredPattern(pattern)),
                              &place);
        }
        return list;
    }();
    for (const auto& [pattern, place] : patterns) {
        const QRegularExpressionMatch match = pattern.match(key);
        if (!match.hasMatch())
            continue;
        const auto expand = [&](const char16_t* name) {
            return QString::fromUtf16(name)
                .replace(u"%n"_s, match.captured(u"n"))
                .replace(u"%j"_s, match.captured(u"j"));
        };
        return std::pair{expand(place->frame), expand(place->control)};
    }
    return std::nullopt;
}

} // namespace

SettingsBinding::SettingsBinding() : m_bound(settingsFileFormat().size()) {}

SettingsBinding::Bound& SettingsBinding::boundFor(const QString& key,
                                                  std::initializer_list<ValueForm> forms) {
    const int index = lineIndex(key);
    if (index < 0)
        throw SettingsError(u"No line %1 to bind"_s.arg(key));
    const ValueForm form = settingsFileFormat()[size_t(index)].form;
    if (std::find(forms.begin(), forms.end(), form) == forms.end())
        throw SettingsError(u"The line %1 needs another kind of control"_s.arg(key));
    return m_bound[size_t(index)];
}

void SettingsBinding::bind(const QString& key, QAbstractButton* box) {
    boundFor(key, {ValueForm::Flag, ValueForm::Serial2Enabled}).button = box;
}

void SettingsBinding::bind(const QString& key, TextField* field) {
    boundFor(key, {ValueForm::Text}).field = field;
}

void SettingsBinding::bind(const QString& key, QComboBox* list) {
    boundFor(key, {ValueForm::ListText, ValueForm::ListPosition}).list = list;
}

void SettingsBinding::bind(const QString& key, ValueSpinBox* spinBox) {
    boundFor(key, {ValueForm::WholeNumber, ValueForm::DecimalNumber}).spinBox = spinBox;
}

void SettingsBinding::bindSerialMode(const QString& key, QAbstractButton* rs232,
                                     QAbstractButton* rs422) {
    Bound& bound = boundFor(key, {ValueForm::SerialMode});
    bound.button = rs232;
    bound.companion = rs422;
}

void SettingsBinding::bindDigitalRows(IOGrid* grid) {
    const std::vector<FormatLine>& lines = settingsFileFormat();
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].form == ValueForm::GridFlag)
            m_bound[i].grid = grid;
    }
}

void SettingsBinding::bindDspPanel(const DspPanel& panel) {
    for (const FormatLine& line : settingsFileFormat()) {
        const auto place = dspPlaceOf(line.key);
        if (!place)
            continue;
        const auto& [frameName, name] = *place;
        QWidget* control = nullptr;
        if (frameName.isEmpty()) {
            control = panel.component(name);
        } else {
            const auto* frame = qobject_cast<const DspFrame*>(panel.component(frameName));
            if (!frame)
                throw SettingsError(u"No frame %1 for the line %2"_s.arg(frameName, line.key));
            control = frame->component(name);
        }
        const QString where = frameName.isEmpty() ? name : frameName + u'/' + name;
        if (auto* box = qobject_cast<QAbstractButton*>(control))
            bind(line.key, box);
        else if (auto* list = qobject_cast<QComboBox*>(control))
            bind(line.key, list);
        else if (auto* spinBox = qobject_cast<ValueSpinBox*>(control))
            bind(line.key, spinBox);
        else
            throw SettingsError(u"No control %1 for the line %2"_s.arg(where, line.key));
    }
}

QAbstractButton* SettingsBinding::companion(int line) const {
    return m_bound.at(size_t(line)).companion;
}

QWidget* SettingsBinding::control(int line) const {
    const Bound& b = m_bound.at(size_t(line));
    if (b.button)
        return b.button;
    if (b.field)
        return b.field;
    if (b.list)
        return b.list;
    if (b.spinBox)
        return b.spinBox;
    return b.grid;
}

void SettingsBinding::store(Settings& settings) const {
    const std::vector<FormatLine>& lines = settingsFileFormat();
    for (size_t i = 0; i < lines.size(); ++i) {
        const FormatLine& line = lines[i];
        const Bound& b = m_bound[i];
        // A repeated line shows the same control as the line it repeats.
        if (line.sameAs >= 0 || !holds(int(i)))
            continue;
        QString value;
        switch (line.form) {
        case ValueForm::Fixed:
            continue;
        case ValueForm::Flag:
        case ValueForm::SerialMode:
        case ValueForm::Serial2Enabled:
            value = flagText(b.button->isChecked());
            break;
        case ValueForm::Text:
            value = b.field->text();
            break;
        case ValueForm::ListText:
            value = b.list->currentIndex() < 0 ? QString() : b.list->currentText();
            break;
        case ValueForm::ListPosition:
            value = QString::number(b.list->currentIndex());
            break;
        case ValueForm::WholeNumber:
        case ValueForm::DecimalNumber:
            value = b.spinBox->fileText();
            break;
        case ValueForm::GridFlag:
            value = flagText(b.grid->cellText(line.digitalRow, gridColumn(line)) ==
                             setCellText(line));
            break;
        }
        settings.setValue(int(i), value);
    }
}

void SettingsBinding::load(const Settings& settings) const {
    const std::vector<FormatLine>& lines = settingsFileFormat();
    for (size_t i = 0; i < lines.size(); ++i) {
        const FormatLine& line = lines[i];
        const Bound& b = m_bound[i];
        if (!line.read || !holds(int(i)))
            continue;
        const QString& value = settings.value(int(i));
        switch (line.form) {
        case ValueForm::Fixed:
            break;
        case ValueForm::Flag:
        case ValueForm::Serial2Enabled:
            // A change runs the box's own change handler.
            b.button->setChecked(isFlagSet(value));
            break;
        case ValueForm::SerialMode:
            // The page follows the mode through the buttons' own signals.
            (isFlagSet(value) ? b.button : b.companion)->setChecked(true);
            break;
        case ValueForm::Text:
            b.field->setText(value);
            break;
        case ValueForm::ListText:
        case ValueForm::ListPosition: {
            const int item = line.form == ValueForm::ListText
                                 ? int(line.items.indexOf(value))
                                 : (value.isEmpty() ? -1 : value.toInt());
            b.list->setCurrentIndex(item);
            break;
        }
        case ValueForm::WholeNumber:
        case ValueForm::DecimalNumber:
            b.spinBox->setFileText(value);
            break;
        case ValueForm::GridFlag: {
            // A row is put in as a whole from its first line; a disabled row
            // shows no direction, invert or default, an input no default.
            if (line.digitalFlag != 0)
                break;
            const int row = line.digitalRow;
            const auto cell = [&](int k) {
                const FormatLine& l = lines[i + size_t(k)];
                return isFlagSet(settings.value(int(i) + k)) ? setCellText(l)
                                                             : clearCellText(gridColumn(l));
            };
            IOGrid* grid = b.grid;
            const bool enabled = isFlagSet(value);
            const bool output = isFlagSet(settings.value(int(i) + 1));
            grid->setCellText(row, IOGrid::CheckColumnEnabled, cell(0));
            grid->setCellText(row, IOGrid::StringColumnIO, enabled ? cell(1) : QString());
            grid->setCellText(row, IOGrid::CheckColumnInvert, enabled ? cell(2) : QString());
            grid->setCellText(row, IOGrid::StringColumnDefault,
                              enabled && output ? cell(3) : QString());
            break;
        }
        }
    }
}

} // namespace zol

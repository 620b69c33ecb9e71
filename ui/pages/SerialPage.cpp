#include "SerialPage.h"

#include "ScreenReaderNotice.h"
#include "SettingsBinding.h"
#include "ui_SerialPage.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>

#include <algorithm>

using zol::Line;

void SerialPage::createControls(zol::SettingsBinding& binding) {
    m_ui = makeForm<Ui::SerialPage>();
    Ui::SerialPage& s = *m_ui;

    // Choosing a mode, by a click, a key or Open, shows the ports' controls
    // that go with it.
    connect(s.RadioButtonRS232, &QAbstractButton::toggled, this, [this](bool checked) {
        if (checked)
            showMode(true);
    });
    connect(s.RadioButtonRS422, &QAbstractButton::toggled, this, [this](bool checked) {
        if (checked)
            showMode(false);
    });
    // Both mode buttons stay Tab stops. (Qt keeps only the focused button of
    // an exclusive group in the Tab chain and moves between them by arrow keys;
    // the arrow keys keep working.)
    const QPointer<QRadioButton> rs232 = s.RadioButtonRS232;
    const QPointer<QRadioButton> rs422 = s.RadioButtonRS422;
    connect(qApp, &QApplication::focusChanged, rs232, [rs232, rs422](QWidget*, QWidget* now) {
        if (rs232 && rs422 && (now == rs232 || now == rs422)) {
            rs232->setFocusPolicy(Qt::StrongFocus);
            rs422->setFocusPolicy(Qt::StrongFocus);
        }
    });
    // A mode the user chooses is announced with what it shows and hides: the
    // page changes under the focus, which stays on the mode's button.
    m_modeNotice = new ScreenReaderNotice(this);
    m_modeNotice->setObjectName(QStringLiteral("SerialModeNotice"));
    for (QRadioButton* mode : {s.RadioButtonRS232, s.RadioButtonRS422}) {
        connect(mode, &QAbstractButton::clicked, this,
                [this] { m_modeNotice->announce(modeShows(m_ui->RadioButtonRS232->isChecked())); });
    }
    binding.bindSerialMode(s.RadioButtonRS232, s.RadioButtonRS422);
    binding.bind(Line::Serial1Enabled, s.CheckBoxSerialEnabled1);
    binding.bind(Line::Serial1Baud, s.ComboBoxBaud1);
    binding.bind(Line::Serial1DataBits, s.ComboBoxDataBits1);
    binding.bind(Line::Serial1StopBits, s.ComboBoxStopBits1);
    binding.bind(Line::Serial1Parity, s.ComboBoxParity1);
    binding.bind(Line::Serial1Duplex, s.ComboBoxDuplex1);
    binding.bind(Line::Serial2Enabled, s.CheckBoxSerialEnabled2);
    binding.bind(Line::Serial2Baud, s.ComboBoxBaud2);
    binding.bind(Line::Serial2DataBits, s.ComboBoxDataBits2);
    binding.bind(Line::Serial2StopBits, s.ComboBoxStopBits2);
    binding.bind(Line::Serial2Parity, s.ComboBoxParity2);

    // A port's lists can be changed only while its box is ticked, by the
    // user or by Open.
    const std::vector<zol::FormatLine>& lines = zol::settingsFileFormat();
    for (int line = 0; line < int(lines.size()); ++line) {
        if (lines[size_t(line)].enabledBy == Line::None || !binding.holds(line))
            continue;
        QWidget* list = binding.control(line);
        auto* box = static_cast<QAbstractButton*>(
            binding.control(zol::lineIndex(lines[size_t(line)].enabledBy)));
        connect(box, &QAbstractButton::toggled, list, &QWidget::setEnabled);
        list->setEnabled(box->isChecked());
        m_portLists.push_back({box, line});
    }
    findModeWidgets(binding);
    showMode(s.RadioButtonRS232->isChecked());
}

void SerialPage::findModeWidgets(const zol::SettingsBinding& binding) {
    const std::vector<zol::FormatLine>& lines = zol::settingsFileFormat();
    const auto shownInOneMode = [&](int line) {
        return lines[size_t(line)].shownIn != zol::SerialModes::Both && binding.holds(line);
    };
    // A group box goes as a whole when every line bound inside it is shown in
    // the same mode.
    const auto wholeGroup = [&](int line) -> QGroupBox* {
        auto* group = qobject_cast<QGroupBox*>(binding.control(line)->parentWidget());
        if (!group)
            return nullptr;
        for (int other = 0; other < int(lines.size()); ++other) {
            if (binding.holds(other) && binding.control(other)->parentWidget() == group &&
                lines[size_t(other)].shownIn != lines[size_t(line)].shownIn)
                return nullptr;
        }
        return group;
    };
    const QList<QLabel*> labels = findChildren<QLabel*>();
    for (int line = 0; line < int(lines.size()); ++line) {
        if (!shownInOneMode(line))
            continue;
        QWidget* control = binding.control(line);
        if (QGroupBox* group = wholeGroup(line)) {
            const bool known = std::any_of(
                m_modeWidgets.cbegin(), m_modeWidgets.cend(),
                [group](const ModeWidgets& known) { return known.widgets.front() == group; });
            if (!known)
                m_modeWidgets.push_back({{group}, line});
            continue;
        }
        ModeWidgets alone{{control}, line};
        for (QLabel* label : labels) {
            if (label->buddy() == control)
                alone.widgets.push_back(label);
        }
        m_modeWidgets.push_back(std::move(alone));
    }
}

QString SerialPage::modeShows(bool rs232) const {
    QStringList shown, hidden;
    for (const ModeWidgets& widgets : m_modeWidgets) {
        // A group is named by its title, a control by its accessible name,
        // as they read now (in the language shown).
        const QWidget* first = widgets.widgets.front();
        const auto* group = qobject_cast<const QGroupBox*>(first);
        (zol::shownInMode(widgets.line, rs232) ? shown : hidden)
            .append(group ? group->title() : first->accessibleName());
    }
    return tr("%1 hidden; %2 shown").arg(hidden.join(u", "), shown.join(u", "));
}

void SerialPage::showMode(bool rs232) {
    for (const ModeWidgets& widgets : m_modeWidgets) {
        for (QWidget* widget : widgets.widgets)
            widget->setVisible(zol::shownInMode(widgets.line, rs232));
    }

    // Each port's box names the lists it makes available in this mode: a
    // list that is not available is not a Tab stop, so its box is where a
    // keyboard user learns of it.
    for (QAbstractButton* box : {static_cast<QAbstractButton*>(m_ui->CheckBoxSerialEnabled1),
                                 static_cast<QAbstractButton*>(m_ui->CheckBoxSerialEnabled2)}) {
        QStringList names;
        for (const PortList& list : m_portLists) {
            if (list.box == box && zol::shownInMode(list.line, rs232))
                names.append(zol::accessibleName(list.line));
        }
        box->setAccessibleDescription(
            names.isEmpty() ? QString() : tr("Makes available: %1").arg(names.join(u", ")));
    }
}

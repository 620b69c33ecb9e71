#include "SerialPage.h"

#include "ScreenReaderNotice.h"
#include "SettingsBinding.h"
#include "ui_SerialPage.h"

#include <QApplication>
#include <QPointer>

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
    showMode(s.RadioButtonRS232->isChecked());
}

QString SerialPage::modeShows(bool rs232) const {
    QStringList shown, hidden;
    const bool port2 = zol::shownInMode(zol::lineIndex(Line::Serial2Enabled), rs232);
    const bool duplex = zol::shownInMode(zol::lineIndex(Line::Serial1Duplex), rs232);
    (port2 ? shown : hidden).append(m_ui->GroupBoxSerial2->title());
    (duplex ? shown : hidden).append(m_ui->ComboBoxDuplex1->accessibleName());
    return tr("%1 hidden; %2 shown").arg(hidden.join(u", "), shown.join(u", "));
}

void SerialPage::showMode(bool rs232) {
    const bool port2 = zol::shownInMode(zol::lineIndex(Line::Serial2Enabled), rs232);
    m_ui->GroupBoxSerial2->setVisible(port2);
    const bool duplex = zol::shownInMode(zol::lineIndex(Line::Serial1Duplex), rs232);
    m_ui->ComboBoxDuplex1->setVisible(duplex);
    m_ui->LabelDuplex->setVisible(duplex);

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

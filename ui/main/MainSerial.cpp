// The serial page of the main window: the mode buttons, the two ports'
// "Enabled" boxes and the page's starting state.
#include "Main.h"

#include "ui_SerialPage.h"

#include <QApplication>
#include <QPointer>

namespace {

QStringList baudRates() {
    return {QStringLiteral("110"),   QStringLiteral("300"),   QStringLiteral("600"),
            QStringLiteral("1200"),  QStringLiteral("2400"),  QStringLiteral("4800"),
            QStringLiteral("9600"),  QStringLiteral("14400"), QStringLiteral("19200"),
            QStringLiteral("38400"), QStringLiteral("56000"), QStringLiteral("57600")};
}
QStringList dataBits() {
    return {QStringLiteral("8")};
}
QStringList stopBits() {
    return {QStringLiteral("1"), QStringLiteral("2")};
}
QStringList parities() {
    return {QStringLiteral("None"), QStringLiteral("Odd"), QStringLiteral("Even")};
}
QStringList duplexModes() {
    return {QStringLiteral("Half"), QStringLiteral("Full")};
}

// Fills a list with exactly its items and selects the start item.
void fillList(QComboBox* list, const QStringList& items, const QString& start) {
    list->clear();
    list->addItems(items);
    list->setCurrentIndex(list->findText(start));
}

} // namespace

void TFormMain::setupSerialEditor() {
    // Choosing a mode, by a click, a key or Open, shows the ports' controls
    // that go with it.
    connect(uiSerial->RadioButtonRS232, &QAbstractButton::toggled, this,
            &TFormMain::RadioButtonRS232Toggled);
    connect(uiSerial->RadioButtonRS422, &QAbstractButton::toggled, this,
            &TFormMain::RadioButtonRS422Toggled);
    // Both mode buttons stay Tab stops. (Qt keeps only the focused button of
    // an exclusive group in the Tab chain and moves between them by arrow keys;
    // the arrow keys keep working.)
    const QPointer<QRadioButton> rs232 = uiSerial->RadioButtonRS232;
    const QPointer<QRadioButton> rs422 = uiSerial->RadioButtonRS422;
    connect(qApp, &QApplication::focusChanged, rs232, [rs232, rs422](QWidget*, QWidget* now) {
        if (rs232 && rs422 && (now == rs232 || now == rs422)) {
            rs232->setFocusPolicy(Qt::StrongFocus);
            rs422->setFocusPolicy(Qt::StrongFocus);
        }
    });
    // Any change of a box, by the user or by the program, runs its handler.
    connect(uiSerial->CheckBoxSerialEnabled1, &QAbstractButton::toggled, this,
            &TFormMain::CheckBoxSerialEnabled1Change);
    connect(uiSerial->CheckBoxSerialEnabled2, &QAbstractButton::toggled, this,
            &TFormMain::CheckBoxSerialEnabled2Change);
}

void TFormMain::fillSerialPage() {
    Ui::SerialPage& s = *uiSerial;

    s.RadioButtonRS232->setChecked(true);
    s.GroupBoxSerial2->setVisible(true);

    s.CheckBoxSerialEnabled1->setChecked(false);
    s.ComboBoxBaud1->setEnabled(false);
    s.ComboBoxDataBits1->setEnabled(false);
    s.ComboBoxParity1->setEnabled(false);
    s.ComboBoxStopBits1->setEnabled(false);
    s.ComboBoxDuplex1->setVisible(false);
    s.LabelDuplex->setVisible(false);

    fillList(s.ComboBoxBaud1, baudRates(), QStringLiteral("9600"));
    fillList(s.ComboBoxDataBits1, dataBits(), QStringLiteral("8"));
    fillList(s.ComboBoxStopBits1, stopBits(), QStringLiteral("1"));
    fillList(s.ComboBoxParity1, parities(), QStringLiteral("None"));
    fillList(s.ComboBoxDuplex1, duplexModes(), QStringLiteral("Half"));

    s.CheckBoxSerialEnabled2->setChecked(false);
    s.ComboBoxBaud2->setEnabled(false);
    s.ComboBoxDataBits2->setEnabled(false);
    s.ComboBoxParity2->setEnabled(false);
    s.ComboBoxStopBits2->setEnabled(false);

    fillList(s.ComboBoxBaud2, baudRates(), QStringLiteral("9600"));
    fillList(s.ComboBoxDataBits2, dataBits(), QStringLiteral("8"));
    fillList(s.ComboBoxStopBits2, stopBits(), QStringLiteral("1"));
    fillList(s.ComboBoxParity2, parities(), QStringLiteral("None"));
}

void TFormMain::RadioButtonRS232Toggled(bool checked) {
    if (!checked)
        return;
    uiSerial->GroupBoxSerial2->setVisible(true);
    uiSerial->ComboBoxDuplex1->setVisible(false);
    uiSerial->LabelDuplex->setVisible(false);
}

void TFormMain::RadioButtonRS422Toggled(bool checked) {
    if (!checked)
        return;
    uiSerial->GroupBoxSerial2->setVisible(false);
    uiSerial->ComboBoxDuplex1->setVisible(true);
    uiSerial->LabelDuplex->setVisible(true);
}

void TFormMain::CheckBoxSerialEnabled1Change() {
    const bool on = uiSerial->CheckBoxSerialEnabled1->isChecked();
    uiSerial->ComboBoxBaud1->setEnabled(on);
    uiSerial->ComboBoxDataBits1->setEnabled(on);
    uiSerial->ComboBoxParity1->setEnabled(on);
    uiSerial->ComboBoxStopBits1->setEnabled(on);
    uiSerial->ComboBoxDuplex1->setEnabled(on);
}

void TFormMain::CheckBoxSerialEnabled2Change() {
    const bool on = uiSerial->CheckBoxSerialEnabled2->isChecked();
    uiSerial->ComboBoxBaud2->setEnabled(on);
    uiSerial->ComboBoxDataBits2->setEnabled(on);
    uiSerial->ComboBoxParity2->setEnabled(on);
    uiSerial->ComboBoxStopBits2->setEnabled(on);
}

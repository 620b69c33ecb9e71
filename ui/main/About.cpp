#include "About.h"

#include "ui_About.h"

#include <QPixmap>

TfrmAbout::TfrmAbout(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui(std::make_unique<Ui::frmAbout>()) {
    ui->setupUi(this);
    setFixedSize(279, 214);
    connect(ui->Button1, &QPushButton::clicked, this, &TfrmAbout::Button1Click);
}

TfrmAbout::~TfrmAbout() = default;

void TfrmAbout::showModalOver(QWidget* owner) {
    if (!m_placed) {
        placeOver(owner);
        m_placed = true;
    }
    exec();
}

void TfrmAbout::placeOver(const QWidget* owner) {
    if (!owner)
        return;
    QRect box(QPoint(0, 0), frameGeometry().size());
    box.moveCenter(owner->frameGeometry().center());
    move(box.topLeft());
}

void TfrmAbout::Button1Click() {
    reject();
}

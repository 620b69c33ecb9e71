#include "About.h"

#include "Resources.h"
#include "ui_About.h"

#include <QPixmap>
#include <QPointer>
#include <QTimer>

TfrmAbout::TfrmAbout(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui(std::make_unique<Ui::frmAbout>()) {
    ui->setupUi(this);
    setFixedSize(279, 214);

    // Font sizes in device-independent pixels, which a .ui file cannot hold.
    QFont name = ui->Label1->font();
    name.setPixelSize(16);
    name.setBold(true);
    ui->Label1->setFont(name);
    QFont version = ui->Label2->font();
    version.setPixelSize(14);
    ui->Label2->setFont(version);

    connect(ui->Button1, &QPushButton::clicked, this, &TfrmAbout::Button1Click);
}

TfrmAbout::~TfrmAbout() = default;

// The logo is read when the window is first shown, not at start-up: the
// window is made with the main window but seldom opened.
void TfrmAbout::showEvent(QShowEvent* event) {
    if (!m_logoSet) {
        m_logoSet = true;
        zol::initResources();
        setLogo(QPixmap(QStringLiteral(":/zol/logo.png")));
    }
    QDialog::showEvent(event);
}

// The logo fills its box as far as its proportions allow.
void TfrmAbout::setLogo(const QPixmap& logo) {
    const qreal ratio = devicePixelRatioF();
    QPixmap scaled =
        logo.scaled(ui->Image1->size() * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(ratio);
    ui->Image1->setPixmap(scaled);
}

void TfrmAbout::showModalOver(QWidget* owner) {
    if (!m_placed) {
        m_placed = true;
        placeOver(owner);
        // Once shown, the frame is known and the window is centred exactly.
        QPointer<QWidget> over(owner);
        QTimer::singleShot(0, this, [this, over] {
            if (over && frameGeometry().size() != size())
                placeOver(over);
        });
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

#include "AboutDialog.h"

#include "PlaceWhenFramed.h"
#include "Resources.h"
#include "WindowPlacement.h"
#include "ui_AboutDialog.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QPointer>
#include <QScreen>

AboutDialog::AboutDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_ui(std::make_unique<Ui::AboutDialog>()) {
    m_ui->setupUi(this);
    setFixedSize(279, 214);

    // Font sizes in device-independent pixels, which a .ui file cannot hold.
    QFont name = m_ui->LabelProductName->font();
    name.setPixelSize(16);
    name.setBold(true);
    m_ui->LabelProductName->setFont(name);
    QFont version = m_ui->LabelVersion->font();
    version.setPixelSize(14);
    m_ui->LabelVersion->setFont(version);

    // Screen readers announce a window's loose texts when it opens, but pass
    // over captions of fewer than three words as likely labels of controls:
    // the name and version are read as one phrase, the web address with a
    // word that says what it is. The window shows them as before.
    m_ui->LabelVersion->setAccessibleName(
        tr("%1 %2").arg(m_ui->LabelProductName->text(), m_ui->LabelVersion->text()));
    m_ui->LabelWebsite->setAccessibleName(tr("Web address %1").arg(m_ui->LabelWebsite->text()));

    connect(m_ui->ButtonClose, &QPushButton::clicked, this, &AboutDialog::reject);
}

AboutDialog::~AboutDialog() = default;

// The logo is read when the window is first shown, not at start-up: the
// window is made with the main window but seldom opened.
void AboutDialog::showEvent(QShowEvent* event) {
    if (!m_logoSet) {
        m_logoSet = true;
        zol::initResources();
        setLogo(QPixmap(QStringLiteral(":/zol/logo.png")));
    }
    QDialog::showEvent(event);
}

// The logo fills its box as far as its proportions allow.
void AboutDialog::setLogo(const QPixmap& logo) {
    const qreal ratio = devicePixelRatioF();
    QPixmap scaled =
        logo.scaled(m_ui->ImageLogo->size() * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(ratio);
    m_ui->ImageLogo->setPixmap(scaled);
}

void AboutDialog::showModalOver(QWidget* owner) {
    if (!m_placed) {
        m_placed = true;
        placeOver(owner);
        // Once the window manager has framed it, it is centred exactly.
        QPointer<QWidget> over(owner);
        placeWhenFramed(this, [this, over] {
            if (over)
                placeOver(over);
        });
    }
    exec();
}

// Centred over the owner, on the screen under the owner's centre, and moved
// onto that screen where the owner reaches beyond it.
void AboutDialog::placeOver(const QWidget* owner) {
    if (!owner)
        return;
    const QPoint centre = owner->frameGeometry().center();
    const QScreen* screen = QGuiApplication::screenAt(centre);
    if (!screen)
        screen = owner->screen();
    const QMargins frame = zol::frameMargins(frameGeometry(), geometry());
    const zol::WindowPlace place =
        zol::placeOnScreen(screen->availableGeometry(), frame, size(), size(), centre);
    move(place.framePosition);
}

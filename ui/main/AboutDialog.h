#pragma once

#include <QDialog>

#include <memory>

class QPixmap;

namespace Ui {
class AboutDialog;
}

// The about window: the product's logo, name and version. Created once at
// start-up and shown modally each time About is pressed; it opens centred
// over the main window the first time and where it was left after that.
class AboutDialog final : public QDialog {
    Q_OBJECT

public:
    explicit AboutDialog(QWidget* parent = nullptr);
    ~AboutDialog() override;

    // Shows the window modally over owner and returns when it is closed.
    void showModalOver(QWidget* owner);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void setLogo(const QPixmap& logo);
    void placeOver(const QWidget* owner);

    std::unique_ptr<Ui::AboutDialog> m_ui;
    bool m_placed = false;
    bool m_logoSet = false;
};

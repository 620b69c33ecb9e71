#pragma once

#include <QComboBox>

// The compression ratio list: "1:1 (Bypass)", "2:1" and "4:1". Its shown
// item is drawn in a smaller size of its font where the item is wider than
// the list's text room, so that the item is read whole; the items of the
// open list keep the font.
class RatioList final : public QComboBox {
    Q_OBJECT

public:
    explicit RatioList(QWidget* parent = nullptr);

    // The font the shown item is drawn in.
    QFont shownFont() const;
    // The width the shown item has to fit into.
    int shownTextRoom() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

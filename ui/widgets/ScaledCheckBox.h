#pragma once

#include <QCheckBox>

// A check box without caption whose 17 x 17 box is drawn at 1.5 times its
// size, growing to the right and downwards from its top-left corner: placed
// at (x, y) it covers (x, y) to about (x + 26, y + 26). Give it that 26 x 26
// footprint as its geometry; the whole footprint answers clicks.
class ScaledCheckBox : public QCheckBox {
    Q_OBJECT

public:
    // The box's own size and the factor it is drawn at.
    static constexpr int BoxSize = 17;
    static constexpr double Scale = 1.5;
    // BoxSize * Scale, rounded up: the size the box covers.
    static constexpr int ScaledSize = 26;

    explicit ScaledCheckBox(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;
};

#pragma once

#include "DspFrame.h"

#include <memory>

namespace Ui {
class LowPassHighPassFrame;
}

// A high-pass and a low-pass filter: the panels PanelHighPass and
// PanelLowPass, each with its bypass box, frequency and Q factor (their
// rules come from the lines they are bound to). 179 x 232.
class LowPassHighPassFrame final : public DspFrame {
    Q_OBJECT

public:
    explicit LowPassHighPassFrame(QWidget* parent = nullptr);
    ~LowPassHighPassFrame() override;

private:
    std::unique_ptr<Ui::LowPassHighPassFrame> m_ui;
};

#pragma once

#include "DspFrame.h"

#include <memory>

namespace Ui {
class LowPassHighPassFrame;
}

class ScaledCheckBox;
class ValueSpinBox;

// A high-pass and a low-pass filter: the panels PanelHighPass and
// PanelLowPass, each with its bypass box, frequency (Hz, 0 to 96000) and Q
// factor (0.1 to 20). 179 x 232.
class LowPassHighPassFrame final : public DspFrame {
    Q_OBJECT

public:
    explicit LowPassHighPassFrame(QWidget* parent = nullptr);
    ~LowPassHighPassFrame() override;

    // The six controls, typed.
    ScaledCheckBox* highPassBypassBox() const;
    ValueSpinBox* highPassFrequencyBox() const;
    ValueSpinBox* highPassQFactorBox() const;
    ScaledCheckBox* lowPassBypassBox() const;
    ValueSpinBox* lowPassFrequencyBox() const;
    ValueSpinBox* lowPassQFactorBox() const;

private:
    std::unique_ptr<Ui::LowPassHighPassFrame> m_ui;
};

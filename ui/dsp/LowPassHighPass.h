#pragma once

#include "DspFrame.h"

#include <memory>

namespace Ui {
class TFrameLowPassHighPass;
}

class ScaledCheckBox;
class ValueSpinBox;

// A high-pass and a low-pass filter: the panels PanelHighPass and
// PanelLowPass, each with its bypass box, frequency (Hz, 0 to 96000) and Q
// factor (0.1 to 20). 179 x 232.
class TFrameLowPassHighPass final : public DspFrame {
    Q_OBJECT

public:
    explicit TFrameLowPassHighPass(QWidget* parent = nullptr);
    ~TFrameLowPassHighPass() override;

    ScaledCheckBox* CheckBoxBypassHighPass() const;
    ValueSpinBox* SpinBoxFreqHighPass() const;
    ValueSpinBox* SpinBoxQFactorHighPass() const;
    ScaledCheckBox* CheckBoxBypassLowPass() const;
    ValueSpinBox* SpinBoxFreqLowPass() const;
    ValueSpinBox* SpinBoxQFactorLowPass() const;

private:
    std::unique_ptr<Ui::TFrameLowPassHighPass> ui;
};

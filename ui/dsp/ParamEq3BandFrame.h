#pragma once

#include "DspFrame.h"

#include <memory>

namespace Ui {
class ParamEq3BandFrame;
}
class ScaledCheckBox;
class ValueSpinBox;

// Three-band parametric equaliser: for band b (1 to 3) the panel PanelEQb
// holds CheckBoxBypassEQb, SpinBoxBoostEQb (dB, -20 to 20), SpinBoxFreqEQb
// (Hz, 0 to 96000) and SpinBoxQFactorEQb (0.1 to 20). 266 x 236.
class ParamEq3BandFrame final : public DspFrame {
    Q_OBJECT

public:
    explicit ParamEq3BandFrame(QWidget* parent = nullptr);
    ~ParamEq3BandFrame() override;

    // The controls of band 1 to 3, typed.
    ScaledCheckBox* bypass(int band) const;
    ValueSpinBox* boost(int band) const;
    ValueSpinBox* frequency(int band) const;
    ValueSpinBox* qFactor(int band) const;

private:
    std::unique_ptr<Ui::ParamEq3BandFrame> m_ui;
};

#pragma once

#include "DspFrame.h"

#include <memory>

namespace Ui {
class TFrameParamEQ3Band;
}

// Three-band parametric equaliser: for band b (1 to 3) the panel PanelEQb
// holds CheckBoxBypassEQb, SpinBoxBoostEQb (dB, -20 to 20), SpinBoxFreqEQb
// (Hz, 0 to 96000) and SpinBoxQFactorEQb (0.1 to 20). 266 x 236.
class TFrameParamEQ3Band final : public DspFrame {
    Q_OBJECT

public:
    explicit TFrameParamEQ3Band(QWidget* parent = nullptr);
    ~TFrameParamEQ3Band() override;

private:
    std::unique_ptr<Ui::TFrameParamEQ3Band> ui;
};

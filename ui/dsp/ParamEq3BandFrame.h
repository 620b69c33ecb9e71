#pragma once

#include "DspFrame.h"

#include <memory>

namespace Ui {
class ParamEq3BandFrame;
}

// Three-band parametric equaliser: for band b (1 to 3) the panel PanelEQb
// holds CheckBoxBypassEQb, SpinBoxBoostEQb, SpinBoxFreqEQb and
// SpinBoxQFactorEQb (their rules come from the lines they are bound to).
// 266 x 236.
class ParamEq3BandFrame final : public DspFrame {
    Q_OBJECT

public:
    explicit ParamEq3BandFrame(QWidget* parent = nullptr);
    ~ParamEq3BandFrame() override;

private:
    std::unique_ptr<Ui::ParamEq3BandFrame> m_ui;
};

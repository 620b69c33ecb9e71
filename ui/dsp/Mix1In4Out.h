#pragma once

#include "DspFrame.h"

#include <memory>

namespace Ui {
class TFrameMix1In4Out;
}

// One input row of a four-output mix bus: SpinBoxMixOut1 to SpinBoxMixOut4,
// the levels in dB (-100 to 6) at which the input is sent to each output.
// 318 x 37.
class TFrameMix1In4Out final : public DspFrame {
    Q_OBJECT

public:
    explicit TFrameMix1In4Out(QWidget* parent = nullptr);
    ~TFrameMix1In4Out() override;

private:
    std::unique_ptr<Ui::TFrameMix1In4Out> ui;
};

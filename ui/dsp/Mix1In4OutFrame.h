#pragma once

#include "DspFrame.h"

#include <memory>

namespace Ui {
class Mix1In4OutFrame;
}

// One input row of a four-output mix bus: SpinBoxMixOut1 to SpinBoxMixOut4,
// the levels in dB at which the input is sent to each output.
// 318 x 37.
class Mix1In4OutFrame final : public DspFrame {
    Q_OBJECT

public:
    explicit Mix1In4OutFrame(QWidget* parent = nullptr);
    ~Mix1In4OutFrame() override;

private:
    std::unique_ptr<Ui::Mix1In4OutFrame> m_ui;
};

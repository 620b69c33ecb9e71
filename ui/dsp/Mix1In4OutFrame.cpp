#include "Mix1In4OutFrame.h"

#include "ui_Mix1In4OutFrame.h"

#include <array>

Mix1In4OutFrame::Mix1In4OutFrame(QWidget* parent)
    : DspFrame(parent), m_ui(std::make_unique<Ui::Mix1In4OutFrame>()) {
    m_ui->setupUi(this);
}

Mix1In4OutFrame::~Mix1In4OutFrame() = default;

ValueSpinBox* Mix1In4OutFrame::send(int output) const {
    const std::array<ValueSpinBox*, 4> sends{m_ui->SpinBoxMixOut1, m_ui->SpinBoxMixOut2,
                                             m_ui->SpinBoxMixOut3, m_ui->SpinBoxMixOut4};
    return output >= 1 && output <= 4 ? sends[size_t(output - 1)] : nullptr;
}

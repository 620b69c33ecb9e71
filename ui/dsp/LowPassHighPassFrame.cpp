#include "LowPassHighPassFrame.h"

#include "ui_LowPassHighPassFrame.h"

LowPassHighPassFrame::LowPassHighPassFrame(QWidget* parent)
    : DspFrame(parent), m_ui(std::make_unique<Ui::LowPassHighPassFrame>()) {
    m_ui->setupUi(this);
}

LowPassHighPassFrame::~LowPassHighPassFrame() = default;

ScaledCheckBox* LowPassHighPassFrame::highPassBypassBox() const {
    return m_ui->CheckBoxBypassHighPass;
}

ValueSpinBox* LowPassHighPassFrame::highPassFrequencyBox() const {
    return m_ui->SpinBoxFreqHighPass;
}

ValueSpinBox* LowPassHighPassFrame::highPassQFactorBox() const {
    return m_ui->SpinBoxQFactorHighPass;
}

ScaledCheckBox* LowPassHighPassFrame::lowPassBypassBox() const {
    return m_ui->CheckBoxBypassLowPass;
}

ValueSpinBox* LowPassHighPassFrame::lowPassFrequencyBox() const {
    return m_ui->SpinBoxFreqLowPass;
}

ValueSpinBox* LowPassHighPassFrame::lowPassQFactorBox() const {
    return m_ui->SpinBoxQFactorLowPass;
}

/*
 * Builds the filter frame's controls from the generated Ui class and hands out pointers to six of
 * them, which callers may use but the frame keeps owning.
 */
#include "LowPassHighPass.h"

#include "ui_LowPassHighPass.h"

TFrameLowPassHighPass::TFrameLowPassHighPass(QWidget* parent)
    : DspFrame(parent), ui(std::make_unique<Ui::TFrameLowPassHighPass>()) {
    ui->setupUi(this);
}

// Defined here because the unique_ptr can delete the Ui class only where its header is included.
TFrameLowPassHighPass::~TFrameLowPassHighPass() = default;

ScaledCheckBox* TFrameLowPassHighPass::CheckBoxBypassHighPass() const {
    return ui->CheckBoxBypassHighPass;
}
ValueSpinBox* TFrameLowPassHighPass::SpinBoxFreqHighPass() const {
    return ui->SpinBoxFreqHighPass;
}
ValueSpinBox* TFrameLowPassHighPass::SpinBoxQFactorHighPass() const {
    return ui->SpinBoxQFactorHighPass;
}
ScaledCheckBox* TFrameLowPassHighPass::CheckBoxBypassLowPass() const {
    return ui->CheckBoxBypassLowPass;
}
ValueSpinBox* TFrameLowPassHighPass::SpinBoxFreqLowPass() const {
    return ui->SpinBoxFreqLowPass;
}
ValueSpinBox* TFrameLowPassHighPass::SpinBoxQFactorLowPass() const {
    return ui->SpinBoxQFactorLowPass;
}

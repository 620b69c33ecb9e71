#include "ParamEq3BandFrame.h"

#include "ui_ParamEq3BandFrame.h"

#include <initializer_list>

ParamEq3BandFrame::ParamEq3BandFrame(QWidget* parent)
    : DspFrame(parent), m_ui(std::make_unique<Ui::ParamEq3BandFrame>()) {
    m_ui->setupUi(this);
}

ParamEq3BandFrame::~ParamEq3BandFrame() = default;

// Band b's control among the three, or nullptr for no such band.
template <class T> static T* ofBand(int band, std::initializer_list<T*> controls) {
    return band >= 1 && band <= int(controls.size()) ? controls.begin()[band - 1] : nullptr;
}

ScaledCheckBox* ParamEq3BandFrame::bypass(int band) const {
    return ofBand(band, {m_ui->CheckBoxBypassEQ1, m_ui->CheckBoxBypassEQ2, m_ui->CheckBoxBypassEQ3});
}

ValueSpinBox* ParamEq3BandFrame::boost(int band) const {
    return ofBand(band, {m_ui->SpinBoxBoostEQ1, m_ui->SpinBoxBoostEQ2, m_ui->SpinBoxBoostEQ3});
}

ValueSpinBox* ParamEq3BandFrame::frequency(int band) const {
    return ofBand(band, {m_ui->SpinBoxFreqEQ1, m_ui->SpinBoxFreqEQ2, m_ui->SpinBoxFreqEQ3});
}

ValueSpinBox* ParamEq3BandFrame::qFactor(int band) const {
    return ofBand(band,
                  {m_ui->SpinBoxQFactorEQ1, m_ui->SpinBoxQFactorEQ2, m_ui->SpinBoxQFactorEQ3});
}

/*
 * Sets up the equaliser's band panels from the form's generated Ui class.
 */
#include "ParamEQ3Band.h"

#include "ui_ParamEQ3Band.h"

TFrameParamEQ3Band::TFrameParamEQ3Band(QWidget* parent)
    : DspFrame(parent), ui(std::make_unique<Ui::TFrameParamEQ3Band>()) {
    ui->setupUi(this);
}

TFrameParamEQ3Band::~TFrameParamEQ3Band() = default;

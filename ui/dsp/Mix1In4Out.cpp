/*
 * Lays out the mix row's controls from its generated Ui class.
 */
#include "Mix1In4Out.h"

#include "ui_Mix1In4Out.h"

TFrameMix1In4Out::TFrameMix1In4Out(QWidget* parent)
    : DspFrame(parent), ui(std::make_unique<Ui::TFrameMix1In4Out>()) {
    ui->setupUi(this);
}

TFrameMix1In4Out::~TFrameMix1In4Out() = default;

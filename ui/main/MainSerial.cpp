#include "Main.h"

#include "ui_SerialPage.h"

void TFormMain::setupSerialEditor() {}

void TFormMain::fillSerialPage() {}

void TFormMain::RadioButtonRS232Click() {}

void TFormMain::RadioButtonRS422Click() {}

void TFormMain::CheckBoxSerialEnabled1Change() {}

void TFormMain::CheckBoxSerialEnabled2Change() {}

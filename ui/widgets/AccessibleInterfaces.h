#pragma once

// What assistive technology reads from the program's value controls, where
// Qt's own interfaces fall short:
// - a ValueSpinBox reports its step (Increase and Decrease move by one
//   step) and takes a value set through the value interface by its own
//   rules, as if the number had been typed;
// - a list (QComboBox and its subclasses) is named by its accessible name,
//   what it sets, on every platform; Qt names it after its current item on
//   Linux, so a user would hear the value but not what it is.
// Installs the interfaces once; later calls do nothing.
void installAccessibleInterfaces();

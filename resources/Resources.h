#pragma once

namespace zol {

// Registers the program's pictures (":/zol/logo.png", ":/zol/icon.png").
// Safe to call more than once.
void initResources();

} // namespace zol

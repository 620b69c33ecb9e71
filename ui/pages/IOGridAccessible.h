#pragma once

// What screen readers and other assistive clients see of the digital I/O
// grid: a table whose header row holds the column headers and whose cells
// are named so that each stands alone ("Channel 3 enabled"). The Enabled and
// Invert cells are checkable and report whether they are ticked; the
// direction and default cells report their value and say when they do not
// apply. A cell's action does what a click does.

// Installs the interfaces for every IOGrid and InCellList; calling it again
// does nothing.
void installIOGridAccessibility();

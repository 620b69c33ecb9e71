#pragma once

// The speed and size the program aims at, as docs/performance.md states
// them. Every benchmark prints its goal from here, so a goal is changed in
// one place (and in that document).
namespace zol::goals {

// Start-up to the first painted frame, against a bare window with six empty
// tabs: at most this many times its time.
inline constexpr double kStartupRatio = 1.10;
// Peak resident memory at the first frame, against the same bare window.
inline constexpr double kMemoryRatio = 1.10;
// One Open of a full file on the window, in milliseconds.
inline constexpr double kOpenMs = 0.5;
// "zolcfg check" over many files in one process: at least this many files
// a second of processor time, and at most this many times the time of
// "cat" of the same files.
inline constexpr double kCheckFilesPerSecond = 10000;
inline constexpr double kCheckCatRatio = 3;

} // namespace zol::goals

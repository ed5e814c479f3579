#pragma once

class QWidget;

// A measuring aid for the start-up timings under bench/, off unless the
// environment variable VDL_EXIT_AFTER_FIRST_PAINT is set (to anything but
// empty). Then, once the first paint of `window` is done, the program writes
// one line to standard output,
//     <steady clock in ns> <peak resident set in KiB>
// and ends at once, without closing the window or saving anything.
//
// With VDL_FIRST_PAINT_LIBRARIES set as well, that line is followed by the
// shared libraries mapped into the process at that moment, one path a line,
// each once, in the order of their addresses: what the start loaded before
// anything was seen.
//
// With VDL_ANNOUNCE_FIRST_PAINT set instead of VDL_EXIT_AFTER_FIRST_PAINT,
// it writes the line "painted" and the program goes on: a test driving the
// program from outside then knows the window is up.
//
// Returns whether the probe is on.
bool installFirstPaintProbe(QWidget *window);

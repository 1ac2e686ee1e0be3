// --strict-fpu: the host runs as hosts built with some compilers do, with the floating-point
// exceptions for invalid operation, division by zero and overflow unmasked (x87 control word
// 0x1332, MXCSR 0x1900). The words are loaded before every call into the plug-in, on every
// thread, and read back after it (and after every message the host dispatches, which may run
// the plug-in's window and timer procedures): a call that returns other words is logged.
#pragma once

namespace host {

void EnableStrictFloatingPoint();
bool StrictFloatingPoint();

// Before a call into the plug-in: the host's words (when strict).
void LoadHostControlWords();
// After it: logs "host: strict fpu: <what> returned x87 ... MXCSR ..." when they changed.
void CheckHostControlWords(const char* what);
// "host: strict fpu: N calls, M changed the control words".
void LogStrictFloatingPointSummary();

}  // namespace host

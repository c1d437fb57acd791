// The platform as the program meets it, set up the same way for the program, the test suites and the
// benchmarks: text hinted as the layouts were measured, physical pixels (a form scales itself to the
// screen), no session bus started where none runs, and the classic unthemed style with its own palette.
#pragma once

class QStyle;

// Before the Qt application object is created.
void PreparePlatform();

// Once the Qt application object exists; returns the style, which the application also takes its
// fallback icon from.
QStyle* UseClassicStyle();

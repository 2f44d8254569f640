// The screens a Qt test binary runs on, chosen by the binary itself, so that it behaves the same
// run by hand as under CTest. Qt's offscreen platform has one screen of 800 × 600 unless told
// otherwise, on which the window scrolls; each test names its own screens in MATRIX_TEST_SCREENS
// (tests/screen-large.json, or tests/screens.json for placement_test), given by the build.
#include <QByteArray>
#include <QtGlobal>

namespace {

// Runs before main, before the application reads the platform. A run that names another platform,
// or the offscreen one with its own options, keeps it.
const bool screensChosen = [] {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen")
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" MATRIX_TEST_SCREENS);
    return true;
}();

} // namespace

// The least Qt Widgets program: an empty window of the main window's size and place, ended once it
// is on screen and idle, or kept open with --stay until it is killed.
#include "FirstIdle.h"

#include <QApplication>
#include <QWidget>

#include <cstring>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.move(46, 116);
    window.resize(829, 579);
    window.show();
    if (argc < 2 || std::strcmp(argv[1], "--stay") != 0)
        ExitWhenShownAndIdle(&window);
    return QApplication::exec();
}

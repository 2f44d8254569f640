// Program start: the application, the main window and its message loop.
#include "platform/kernel/Application.h"
#include "ui/Unit4.h"

#include <QGuiApplication>

int main(int argc, char *argv[])
{
    // Desktops match the window to the program's desktop entry by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("matrix-class"));
    Application->Initialize(argc, argv);
    Application->CreateForm(Form1);
    return Application->Run();
}

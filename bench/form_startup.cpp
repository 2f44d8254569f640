// The program's own start, application set-up and main window as Project1 makes them, ended once
// the window is on screen and idle.
#include "bench/FirstIdle.h"
#include "platform/kernel/Application.h"
#include "ui/Unit4.h"

int main(int argc, char *argv[])
{
    Application->Initialize(argc, argv);
    Application->CreateForm(Form1);
    ExitWhenShownAndIdle(Form1);
    return Application->Run();
}

// Program start: the application, the main window and its message loop.
#include "platform/Forms.h"
#include "ui/Unit4.h"

int main(int argc, char *argv[])
{
    Application->Initialize(argc, argv);
    Application->CreateForm(Form1);
    return Application->Run();
}

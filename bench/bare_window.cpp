// The least Qt Widgets program: an empty window of the main window's size and place, ended once it
// is on screen and idle. --text puts one line of text on it in one plain sans family of 11 px, the
// face the main window draws, to show what any window with text costs; --stay keeps it open until
// it is killed.
#include "bench/FirstIdle.h"
#include "ui/Unit4.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <string_view>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    bool text = false, stay = false;
    for (int i = 1; i < argc; ++i) {
        text = text || std::string_view(argv[i]) == "--text";
        stay = stay || std::string_view(argv[i]) == "--stay";
    }
    QWidget window;
    window.move(Form1Bounds.Left, Form1Bounds.Top);
    window.resize(Form1Bounds.Width, Form1Bounds.Height);
    if (text) {
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPixelSize(11);
        window.setFont(font);
        auto *label = new QLabel(QStringLiteral("Введите номера  столбцов для сравнения"), &window);
        label->move(136, 432);
    }
    window.show();
    if (!stay)
        ExitWhenShownAndIdle(&window);
    return QApplication::exec();
}

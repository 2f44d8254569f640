// The window's controls in plain Qt Widgets, placed where the program places them.
#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Класс матрица"));
    window.setGeometry(46, 116, 813, 540);
    auto label = [](QWidget *parent, const char *text, int x, int y) {
        auto *l = new QLabel(QString::fromUtf8(text), parent);
        l->move(x, y);
    };
    auto edit = [](QWidget *parent, int x, int y, int w) {
        auto *e = new QLineEdit(parent);
        e->setGeometry(x, y, w, 21);
        return e;
    };
    auto button = [](QWidget *parent, const char *text, int x, int y, int w) {
        auto *b = new QPushButton(QString::fromUtf8(text), parent);
        b->setGeometry(x, y, w, 25);
        return b;
    };
    auto grid = [](QWidget *parent, int x, int y, int w, int h) {
        auto *g = new QTableWidget(5, 5, parent);
        g->setGeometry(x, y, w, h);
        g->horizontalHeader()->hide();
        g->verticalHeader()->hide();
        return g;
    };
    label(&window, "Введите номера  столбцов для сравнения", 136, 432);
    auto *run = button(&window, "Выполнить", 148, 496, 75);
    auto *quit = button(&window, "Выход", 276, 496, 75);
    button(&window, "Наследник", 596, 472, 75);
    auto *panel = new QWidget(&window);
    panel->setGeometry(40, 72, 329, 105);
    label(panel, "Введите n1", 8, 40);
    label(panel, "Введите m1", 6, 80);
    label(panel, "Введите n2", 192, 40);
    label(panel, "Введите m2", 190, 72);
    label(panel, "1 матрица", 29, 8);
    label(panel, "2 матрица", 197, 8);
    edit(panel, 72, 72, 49);
    edit(panel, 256, 40, 49);
    edit(panel, 72, 40, 49);
    edit(panel, 256, 72, 49);
    auto *mode = new QGroupBox(QStringLiteral("Выберите режим"), &window);
    mode->setGeometry(44, 16, 333, 41);
    (new QRadioButton(QStringLiteral("по умолчанию"), mode))->setGeometry(8, 16, 150, 20);
    (new QRadioButton(QStringLiteral("введите данные"), mode))->setGeometry(170, 16, 150, 20);
    button(&window, "Заполнить/Очистить 1 матр", 28, 224, 157);
    button(&window, "Заполнить/Очистить 2 матр", 260, 224, 149);
    grid(&window, 276, 296, 197, 120);
    button(&window, "Ok!", 180, 192, 57);
    edit(&window, 40, 264, 81);
    edit(&window, 280, 264, 73);
    auto *result = new QGroupBox(QStringLiteral("Результат"), &window);
    result->setGeometry(464, 16, 249, 121);
    label(result, "Размерность 1 матр.", 16, 24);
    label(result, "Размерность 2 матр.", 16, 56);
    edit(&window, 160, 456, 57);
    auto *columnB = edit(&window, 272, 456, 57);
    auto *product = new QGroupBox(QStringLiteral("Результат"), &window);
    product->setGeometry(512, 272, 289, 177);
    grid(product, 24, 24, 217, 113);
    auto *action = new QGroupBox(QStringLiteral("Выберите действие:"), &window);
    action->setGeometry(496, 176, 241, 65);
    (new QRadioButton(QStringLiteral("транспонирование матрицы"), action))
        ->setGeometry(8, 16, 220, 20);
    (new QRadioButton(QStringLiteral("умножение"), action))->setGeometry(8, 38, 220, 20);
    grid(&window, 24, 296, 233, 121);
    QObject::connect(run, &QPushButton::clicked, &window, [&] {
        if (columnB->text().isEmpty()) {
            auto *box = new QMessageBox(QMessageBox::NoIcon, QStringLiteral("Project1"),
                                        QStringLiteral("Введите номера столбцов для сравнения"),
                                        QMessageBox::Ok, &window);
            box->setAttribute(Qt::WA_DeleteOnClose);
            box->open();
        }
    });
    QObject::connect(quit, &QPushButton::clicked, &window, &QWidget::close);
    window.show();
    return app.exec();
}

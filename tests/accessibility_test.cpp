// The main window as a screen reader sees it through Qt's accessibility interfaces: every
// control's role and name, the result labels read with their values, and the grids as tables.
#include "tests/WindowTest.h"

#include <QAccessible>
#include <QTest>

#include <memory>

namespace {

// Every control of the window and the window itself: the role and the name a screen reader gives.
const struct ControlRead {
    const char *control;
    QAccessible::Role role;
    const char *name;
} controlsRead[] = {
    {"Form1", QAccessible::Window, "Класс матрица"},
    {"Label9", QAccessible::StaticText, "Введите номера  столбцов для сравнения"},
    {"Button1", QAccessible::Button, "Выполнить"},
    {"Button2", QAccessible::Button, "Выход"},
    {"Button3", QAccessible::Button, "Наследник"},
    {"Panel1", QAccessible::Grouping, "Размерности матриц"},
    {"Label3", QAccessible::StaticText, "Введите n1"},
    {"Label4", QAccessible::StaticText, "Введите m1"},
    {"Label2", QAccessible::StaticText, "Введите n2"},
    {"Label18", QAccessible::StaticText, "Введите m2"},
    {"Label19", QAccessible::StaticText, "1 матрица"},
    {"Label20", QAccessible::StaticText, "2 матрица"},
    {"Edit2", QAccessible::EditableText, "Введите m1"},
    {"Edit3", QAccessible::EditableText, "Введите n2"},
    {"Edit1", QAccessible::EditableText, "Введите n1"},
    {"Edit5", QAccessible::EditableText, "Введите m2"},
    {"RadioGroup1", QAccessible::Grouping, "Выберите режим"},
    {"RadioGroup1Item0", QAccessible::RadioButton, "по умолчанию"},
    {"RadioGroup1Item1", QAccessible::RadioButton, "введите данные"},
    {"Button4", QAccessible::Button, "Заполнить/Очистить 1 матр"},
    {"Button5", QAccessible::Button, "Заполнить/Очистить 2 матр"},
    {"StringGrid2", QAccessible::Table, "2 матрица"},
    {"Button6", QAccessible::Button, "Ok!"},
    {"Edit4", QAccessible::EditableText, "Элемент 1 матрицы"},
    {"Edit6", QAccessible::EditableText, "Элемент 2 матрицы"},
    {"GroupBox1", QAccessible::Grouping, "Результат"},
    {"Label1", QAccessible::StaticText, "Размерность 1 матр."},
    {"Label5", QAccessible::StaticText, "Размерность 2 матр."},
    {"Label6", QAccessible::StaticText, "Размерность 1 матр."},
    {"Label7", QAccessible::StaticText, "Размерность 2 матр."},
    {"Label8", QAccessible::StaticText, "Итог сравнения"},
    {"Edit7", QAccessible::EditableText, "Номер столбца 1 матрицы"},
    {"Edit8", QAccessible::EditableText, "Номер столбца 2 матрицы"},
    {"GroupBox2", QAccessible::Grouping, "Результат"},
    {"StringGrid3", QAccessible::Table, "Результат"},
    {"RadioGroup2", QAccessible::Grouping, "Выберите действие:"},
    {"RadioGroup2Item0", QAccessible::RadioButton, "транспонирование матрицы"},
    {"RadioGroup2Item1", QAccessible::RadioButton, "умножение"},
    {"Edit9", QAccessible::EditableText, "Номер транспонируемой матрицы"},
    {"StringGrid1", QAccessible::Table, "1 матрица"},
};

} // namespace

class AccessibilityTest : public WindowTest {
    Q_OBJECT

private:
    QAccessibleInterface *face(const QString &name) const
    {
        QObject *control =
            name == QLatin1String("Form1") ? form.get() : form->findChild<QObject *>(name);
        return control ? QAccessible::queryAccessibleInterface(control) : nullptr;
    }

private slots:

    void everyControlNamed_data();
    void everyControlNamed();
    void everyControlHasARow();
    void resultLabelsReadWithTheirValues();
    void gridsReadAsTables_data();
    void gridsReadAsTables();
};

void AccessibilityTest::everyControlNamed_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    for (const auto &c : controlsRead)
        QTest::newRow(c.control) << c.control << int(c.role) << QString::fromUtf8(c.name);
}

void AccessibilityTest::everyControlNamed()
{
    QFETCH(QString, control);
    QFETCH(int, role);
    QFETCH(QString, name);
    QAccessibleInterface *accessible = face(control);
    QVERIFY(accessible);
    QCOMPARE(int(accessible->role()), role);
    QCOMPARE(accessible->text(QAccessible::Name), name);
}

// A control the window makes, or an item of its radio groups, has a row above.
void AccessibilityTest::everyControlHasARow()
{
    QStringList rows;
    for (const auto &c : controlsRead)
        rows.append(QString::fromLatin1(c.control));
    const QString trouble =
        rowsMissedOrExtra(rows, QStringList{form->objectName()} + controlNames(true));
    QVERIFY2(trouble.isEmpty(), qPrintable(trouble));
}

void AccessibilityTest::resultLabelsReadWithTheirValues()
{
    playTypicalUse();
    QCOMPARE(boxTexts(), QStringList());
    QCOMPARE(face("Label6")->text(QAccessible::Name), QStringLiteral("Размерность 1 матр.: (2;3)"));
    QCOMPARE(face("Label7")->text(QAccessible::Name), QStringLiteral("Размерность 2 матр.: (3;2)"));
    QCOMPARE(face("Label8")->text(QAccessible::Name),
             QStringLiteral("Итог сравнения: Столбцы не равны"));
}

void AccessibilityTest::gridsReadAsTables_data()
{
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QStringList>("rows"); // cells separated by blanks
    const auto rows = [](const char *shown) { return QString::fromUtf8(shown).split('|'); };
    QTest::newRow("matrix 1") << "StringGrid1" << rows(scenario::Matrix1Shown);
    QTest::newRow("matrix 2") << "StringGrid2" << rows(scenario::Matrix2Shown);
    QTest::newRow("product") << "StringGrid3" << rows(scenario::ProductShown);
}

void AccessibilityTest::gridsReadAsTables()
{
    QFETCH(QString, grid);
    QFETCH(QStringList, rows);
    playTypicalUse();
    QAccessibleTableInterface *table = face(grid)->tableInterface();
    QVERIFY(table);
    QCOMPARE(table->rowCount(), rows.size());
    QCOMPARE(table->columnCount(), rows.front().split(' ').size());
    for (int row = 0; row < rows.size(); ++row) {
        const QStringList cells = rows[row].split(' ');
        for (int col = 0; col < cells.size(); ++col) {
            QAccessibleInterface *cell = table->cellAt(row, col);
            QVERIFY(cell);
            QCOMPARE(cell->role(), QAccessible::Cell);
            QCOMPARE(cell->text(QAccessible::Name), cells[col]);
            QAccessibleTableCellInterface *place = cell->tableCellInterface();
            QVERIFY(place);
            QCOMPARE(QPoint(place->columnIndex(), place->rowIndex()), QPoint(col, row));
        }
    }
}

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"

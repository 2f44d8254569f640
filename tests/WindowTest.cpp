// The base of the tests that drive the main window.
#include "tests/WindowTest.h"

#include <QAbstractButton>
#include <QTest>

void WindowTest::init()
{
    // Each test starts from the state the program starts with, as a fresh window sees it.
    StartWorkingState();
    boxes = std::make_unique<ModalBoxes>();
    form = std::make_unique<TForm1>();
    form->show();
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
}

void WindowTest::cleanup()
{
    form.reset();
    boxes.reset();
}

QStringList WindowTest::boxTexts() const
{
    QStringList texts;
    for (const ShownBox &box : boxes->shown)
        texts.append(box.text);
    return texts;
}

void WindowTest::pick(TRadioGroup *group, int item)
{
    QAbstractButton *button = group->Item(item);
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
    QCOMPARE(group->ItemIndex(), item);
}

void WindowTest::click(TButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

void WindowTest::type(TEdit *field, const QString &text)
{
    field->SetFocus();
    field->SetText("");
    QTest::keyClicks(field, text);
}

void WindowTest::enter(TEdit *field, const QString &text)
{
    field->SetFocus();
    field->SetText(FromQString(text));
    QTest::keyClick(field, Qt::Key_Return);
}

void WindowTest::enterAll(TEdit *field, const QStringList &values)
{
    for (const QString &value : values)
        enter(field, value);
}

void WindowTest::typeDims(const QString &rows1, const QString &cols1, const QString &rows2,
                          const QString &cols2)
{
    pick(form->RadioGroup1, DataMode);
    form->Edit1->SetText(FromQString(rows1));
    form->Edit2->SetText(FromQString(cols1));
    form->Edit3->SetText(FromQString(rows2));
    form->Edit5->SetText(FromQString(cols2));
    click(form->Button6);
}

void WindowTest::play(std::span<const scenario::Step> steps)
{
    TForm1 &window = *form;
    const scenario::Each take{
        [&](const scenario::Pick &step) { pick(window.*step.group, step.item); },
        [&](const scenario::Type &step) { type(window.*step.field, QString::fromUtf8(step.text)); },
        [&](const scenario::Click &step) { click(window.*step.button); },
        [&](const scenario::Enter &step) {
            enterAll(window.*step.field, QString::fromUtf8(step.values).split(' '));
        },
    };
    for (const scenario::Step &step : steps)
        std::visit(take, step);
}

void WindowTest::playTypicalUse()
{
    play(scenario::ExampleMatrices);
    play(scenario::ProductAndComparison);
}

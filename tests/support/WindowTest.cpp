// The base of the tests that drive the main window.
#include "tests/support/WindowTest.h"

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

QStringList WindowTest::controlNames(bool withItems,
                                     const std::function<bool(const QWidget *)> &which) const
{
    QStringList names;
    const std::function<void(const QWidget *)> collect = [&](const QWidget *parent) {
        for (const QObject *child : parent->children()) {
            const auto *control = qobject_cast<const QWidget *>(child);
            if (!control || control->isWindow())
                continue;
            const bool item = dynamic_cast<const TRadioGroup *>(parent) != nullptr;
            if ((withItems || !item) && (!which || which(control)))
                names.append(control->objectName());
            if (dynamic_cast<const TPanel *>(control) || dynamic_cast<const TGroupBox *>(control)
                || (withItems && dynamic_cast<const TRadioGroup *>(control)))
                collect(control);
        }
    };
    collect(form.get());
    return names;
}

QString WindowTest::rowsMissedOrExtra(const QStringList &rows, const QStringList &controls)
{
    QStringList missed, extra;
    for (const QString &control : controls)
        if (!rows.contains(control))
            missed.append(control);
    for (const QString &row : rows)
        if (!controls.contains(row))
            extra.append(row);
    QStringList trouble;
    if (!missed.isEmpty())
        trouble.append(QStringLiteral("no row for ") + missed.join(QStringLiteral(", ")));
    if (!extra.isEmpty())
        trouble.append(QStringLiteral("rows without a control: ")
                       + extra.join(QStringLiteral(", ")));
    return trouble.join(QStringLiteral("; "));
}

void WindowTest::pick(TRadioGroup *group, TItemIndex item)
{
    QAbstractButton *button = group->Item(item);
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
    QCOMPARE(group->ItemIndex().Position(), item.Position());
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
    pick(form->RadioGroup1, ModeItem::DataMode);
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

// The base of the tests that drive the main window: each test function gets a fresh window,
// shown and active, whose message windows and error boxes are closed and recorded as they open,
// and the steps a user takes in it, the typical use among them.
#pragma once

#include "tests/support/ModalBoxes.h"
#include "tests/support/Printers.h"
#include "tests/support/TypicalUse.h"
#include "ui/Unit4.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>
#include <span>

// A radio item's position as a failed QCOMPARE prints it.
inline char *toString(const TItemIndex &index)
{
    return qstrdup(QByteArray::number(index.Position()).constData());
}

class WindowTest : public QObject {
    Q_OBJECT

protected:
    std::unique_ptr<ModalBoxes> boxes;
    std::unique_ptr<TForm1> form;

    // The texts of the boxes shown so far, in order.
    QStringList boxTexts() const;

    // The names of the window's controls that pass the test, in the order they were made: the
    // window's children, and those of its panels and group boxes; with the items of a radio group
    // after the group where withItems.
    QStringList controlNames(bool withItems,
                             const std::function<bool(const QWidget *)> &which = {}) const;
    // Empty where a test's rows name the controls and nothing else; otherwise the names of the
    // controls without a row and of the rows without a control.
    static QString rowsMissedOrExtra(const QStringList &rows, const QStringList &controls);

    // Selects an item of a radio group with the mouse.
    void pick(TRadioGroup *group, TItemIndex item);
    // Presses a button with the mouse.
    void click(TButton *button);
    // Types text into a field that is emptied first.
    void type(TEdit *field, const QString &text);
    // Puts text into a field and presses Enter there.
    void enter(TEdit *field, const QString &text);
    void enterAll(TEdit *field, const QStringList &values);
    // Data mode with the four dimension fields as given, confirmed with "Ok!".
    void typeDims(const QString &rows1, const QString &cols1, const QString &rows2,
                  const QString &cols2);

    // Takes the steps with the mouse and by typing into the fields.
    void play(std::span<const scenario::Step> steps);
    // The whole typical use: the example matrices, the product and the comparison.
    void playTypicalUse();

private slots:
    void init();
    void cleanup();
};

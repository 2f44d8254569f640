// The accessible interfaces a screen reader reads the layer's labels, fields, panels and forms by.
#pragma once

// Gives the layer's labels, fields, panels and forms the accessible interfaces a screen reader
// reads, chosen by the control's type; the form calls it when made, and once is enough. Qt asks
// for an interface with the name of the object's class, then with each base class's, and has
// interfaces of its own for QLabel, QLineEdit and QFrame: TLabel and TPanel carry Q_OBJECT so that
// Qt asks with their own names before it reaches those, and a field's interface is asked for
// before Qt's own, as the factory installed last is.
void InstallAccessibleInterfaces();

// Qt text from the program's UTF-8 text and back.
#pragma once

#include "platform/text/SysUtils.h"

#include <QString>

// Qt text from the program's UTF-8 text and back.
QString ToQString(const String &s);
String FromQString(const QString &s);

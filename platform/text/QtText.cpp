// Qt text from the program's UTF-8 text and back.
#include "platform/text/QtText.h"

QString ToQString(const String &s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

String FromQString(const QString &s)
{
    const QByteArray utf8 = s.toUtf8();
    return String(utf8.constData(), std::size_t(utf8.size()));
}

// The program's title, as its program file's name gives it.
#include "platform/kernel/ProgramTitle.h"

#include "platform/kernel/WindowSystemParts.h"
#include "platform/text/QtText.h"

#include <QFileInfo>

String TitleFromProgramPath(const String &path)
{
    QString name = QFileInfo(ToQString(path)).fileName();
    const qsizetype period = name.indexOf(QLatin1Char('.'));
    if (period >= 0)
        name.truncate(period);
    return FromQString(name.left(1) + name.mid(1).toLower());
}

String ProgramTitle()
{
    return TitleFromProgramPath(FromQString(ProgramFilePath()));
}

// The program's title, as its program file's name gives it.
#include "platform/desktop/ProgramTitle.h"

#include "platform/text/QtText.h"

#include <QCoreApplication>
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
#ifdef MATRIX_PROGRAM_FILE
    // In a web page the program is no file of the page's file system, which Qt would find it
    // in: its name is the one the build gave its program file.
    return TitleFromProgramPath(MATRIX_PROGRAM_FILE);
#else
    return TitleFromProgramPath(FromQString(QCoreApplication::applicationFilePath()));
#endif
}

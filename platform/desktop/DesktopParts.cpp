// What the program does on a desktop where a web page would do otherwise.
#include "platform/desktop/WindowSystemParts.h"

#include <QDialog>
#include <QLibraryInfo>
#include <QWidget>

#include <memory>

void PrepareApplication(QApplication &)
{
}

void ShowMainWindow(QWidget &window)
{
    window.show();
}

QString QtCatalogueFolder()
{
    // The one the system's Qt programs read (on Debian, qt6-translations-l10n's).
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

void ShowModalBox(QDialog *box, std::function<void()> closed)
{
    const std::unique_ptr<QDialog> kept(box);
    box->exec();
    closed();
}

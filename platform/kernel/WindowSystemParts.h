// What the program does differently where its window system is a desktop's or a web page's:
// the desktop's in platform/desktop/DesktopParts.cpp, the web page's in platform/web/WebParts.cpp,
// the one of the two that CMake builds for the platform.
#pragma once

#include <QString>

#include <functional>
#include <memory>

class QApplication;
class QDialog;
class QWidget;

// Makes the application on the window system this session has: on a desktop, the one that
// suits the session, and where none starts, a message saying what is missing and the end of
// the program with status 1.
std::unique_ptr<QApplication> StartApplication(int &argc, char **argv);

// Sets up what the application needs beyond Qt's own, once it is made.
void PrepareApplication(QApplication &application);

// Shows the main window at its designed place and size.
void ShowMainWindow(QWidget &window);

// The path of the program's file, which gives the boxes their title.
QString ProgramFilePath();

// The folder of Qt's catalogues of its own texts.
QString QtCatalogueFolder();

// Shows a box, which it owns from then on, modal to the whole program; runs closed once the box
// is closed, then releases the box. On a desktop this returns only then.
void ShowModalBox(QDialog *box, std::function<void()> closed);

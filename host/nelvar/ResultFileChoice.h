#pragma once

#include <QString>

class QWidget;

// Asks the user for a saved result's file in the file dialog, placed over `owner` as every other
// window is. Empty when the user cancels. Saving asks before it replaces an existing file.
QString askForResultToOpen(QWidget& owner);
QString askForResultToSave(QWidget& owner);

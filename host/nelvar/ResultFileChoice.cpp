/*
 * Runs a modal file dialog, filtered to *.xml, to open or save a result. Both public functions go
 * through askForResultFile and differ only in caption, mode and suggested name.
 */
#include "ResultFileChoice.h"

#include "widgets/WindowPlacement.h"

#include <QCoreApplication>
#include <QFileDialog>

namespace {

// Translates under the "ResultFileChoice" context, since no QObject class here provides tr.
QString tr(const char* text)
{
    return QCoreApplication::translate("ResultFileChoice", text);
}

QString askForResultFile(QWidget& owner, const QString& caption, QFileDialog::AcceptMode mode,
                         const QString& suggestedName)
{
    QFileDialog dialog(&owner, caption, QString(), tr("Results (*.xml)"));
    dialog.setAcceptMode(mode);
    // Opening needs an existing file; saving takes any name.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!suggestedName.isEmpty())
        dialog.selectFile(suggestedName);
    widgets::placeWindow(dialog, &owner);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    // value(0) gives an empty string when nothing was selected.
    return dialog.selectedFiles().value(0);
}

} // namespace

QString askForResultToOpen(QWidget& owner)
{
    return askForResultFile(owner, tr("Open result"), QFileDialog::AcceptOpen, QString());
}

QString askForResultToSave(QWidget& owner)
{
    return askForResultFile(owner, tr("Save result"), QFileDialog::AcceptSave, QStringLiteral("result.xml"));
}

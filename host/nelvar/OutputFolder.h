#pragma once

#include <QDir>
#include <QString>
#include <QStringList>

// The folder a command writes its files into, checked before the command's work begins: made
// when it is missing, then tried with a file of the command's own, so that a folder that cannot
// be written is refused before a test runs rather than after. The folders it made are removed
// again when they are still empty as it goes, so a command that fails leaves no empty folder
// behind (a program that is ended at once removes them itself: see madeFolders).
class OutputFolder {
public:
    explicit OutputFolder(const QString& path);
    ~OutputFolder();
    OutputFolder(const OutputFolder&) = delete;
    OutputFolder& operator=(const OutputFolder&) = delete;

    // Empty when the folder can be written; otherwise what is wrong with it.
    const QString& problem() const { return m_problem; }
    QString filePath(const QString& name) const { return m_folder.filePath(name); }
    // Empty when the files of these names can be written into the folder; otherwise what stands
    // in the way: a name taken by something other than a file, a file that cannot be written,
    // or, unless `replace`, files that are there at all (with the option that replaces them).
    QString filesProblem(const QStringList& names, bool replace) const;
    // The folders this object made, the deepest first.
    const QStringList& madeFolders() const { return m_made; }

private:
    QDir m_folder;
    QStringList m_made;
    QString m_problem;
};

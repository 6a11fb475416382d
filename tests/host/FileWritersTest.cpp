#include "CaughtError.h"
#include "FullFilesystem.h"

#include "HostErrors.h"
#include "files/PictureFile.h"
#include "registry/RegistryData.h"
#include "registry/RegistryFile.h"
#include "report/HostReport.h"
#include "xml/XmlService.h"

#include <QDir>
#include <QPixmap>

#include <gtest/gtest.h>

#include <functional>

namespace {

// One of the host's file writers: writes its file at the path, raising what it raises.
struct Writer {
    const char* name;
    int32_t errorNumber;
    std::function<void(const QString& path)> write;
};

const Writer kWriters[] = {
    {"saved result", host::errors::kPathFileAccess,
     [](const QString& path) {
         host::XmlService service;
         const auto document = service.CreateDocument();
         document->setDocumentElement(document->CreateElement(QStringLiteral("TestElement")));
         std::dynamic_pointer_cast<Nelvar::IXmlFile>(document)->Save(path);
     }},
    {"registry", host::errors::kRegistryFileError,
     [](const QString& path) {
         host::RegistryData data;
         data.ensureKey({QStringLiteral("HKEY_CURRENT_USER"), QStringLiteral("Software\\Nelvar")});
         host::RegistryFile(path).write(data);
     }},
    {"report", host::errors::kPathFileAccess,
     [](const QString& path) {
         host::HostReport report(path);
         report.PrintText(QStringLiteral("Tidal volume"), 2000, 2000, 4000, 400, false, false, false);
         report.finish();
     }},
    {"picture", host::errors::kPathFileAccess,
     [](const QString& path) {
         QPixmap picture(64, 48);
         picture.fill(Qt::darkCyan);
         if (const QString failure = host::writePictureFile(picture, path); !failure.isEmpty())
             host::errors::raise(host::errors::kPathFileAccess, QStringLiteral("test"), path + ": " + failure);
     }},
};

TEST(FileWriters, OnAFullDiskKeepTheEarlierFileAndNameItAndTheReason)
{
    const QByteArray earlier("the earlier file, which must outlive a full disk");
    for (const Writer& writer : kWriters) {
        SCOPED_TRACE(writer.name);
        const FullFilesystem disk;
        SKIP_UNLESS_MOUNTED(disk);
        const QString name = QStringLiteral("earlier");
        ASSERT_TRUE(disk.writeFile(name, earlier));
        ASSERT_TRUE(disk.fill());

        const com::Error error = caughtError([&] { writer.write(disk.filePath(name)); });

        EXPECT_EQ(error.number(), writer.errorNumber);
        EXPECT_TRUE(error.description().contains(disk.filePath(name))) << error.description().toStdString();
        EXPECT_TRUE(error.description().contains(QStringLiteral("No space left on device")))
            << error.description().toStdString();
        EXPECT_EQ(disk.contents(name), earlier);
        // Nothing half-written is left beside it.
        EXPECT_EQ(QDir(disk.filePath({})).entryList(QDir::Files | QDir::Hidden).size(), 2);
    }
}

TEST(FileWriters, ReplaceTheEarlierFileWholeWhenThereIsRoom)
{
    for (const Writer& writer : kWriters) {
        SCOPED_TRACE(writer.name);
        const FullFilesystem disk;
        SKIP_UNLESS_MOUNTED(disk);
        const QString name = QStringLiteral("earlier");
        ASSERT_TRUE(disk.writeFile(name, "earlier"));

        writer.write(disk.filePath(name));

        EXPECT_GT(disk.contents(name).size(), 7);
        EXPECT_EQ(QDir(disk.filePath({})).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }
}

TEST(FileWriters, LeaveAReadOnlyFileOrAFolderAsItWasAndSayWhy)
{
    struct Case {
        const char* name;
        std::function<void(const QString& path)> prepare;
        const char* reason;
    };
    const Case cases[] = {
        {"read-only file", [](const QString& path) { QFile::setPermissions(path, QFile::ReadOwner); },
         "read-only"},
        {"folder", [](const QString& path) { QFile::remove(path); QDir().mkdir(path); }, "folder"},
    };
    for (const Writer& writer : kWriters) {
        for (const Case& target : cases) {
            SCOPED_TRACE(std::string(writer.name) + ", " + target.name);
            const FullFilesystem disk;
            SKIP_UNLESS_MOUNTED(disk);
            const QString path = disk.filePath(QStringLiteral("target"));
            ASSERT_TRUE(disk.writeFile(QStringLiteral("target"), "earlier"));
            target.prepare(path);

            const com::Error error = caughtError([&] { writer.write(path); });

            EXPECT_TRUE(error.description().contains(path)) << error.description().toStdString();
            EXPECT_TRUE(error.description().contains(QLatin1String(target.reason))) << error.description().toStdString();
            if (QFileInfo(path).isFile()) {
                EXPECT_EQ(disk.contents(QStringLiteral("target")), "earlier");
            }
        }
    }
}

} // namespace

#include "FileSizeLimit.h"
#include "FullFilesystem.h"
#include "HostFixture.h"
#include "ProgramRun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

#include <unistd.h>

namespace {

// The files the host program writes, as a technician meets them: never half-written, never
// replacing what was not asked to be replaced, and every refusal before the work it would lose.
class OutputFiles : public HostFixture {
protected:
    void SetUp() override
    {
        HostFixture::SetUp();
        m_registry = qgetenv("NELVAR_REGISTRY");
        ASSERT_EQ(nelvar({QStringLiteral("register")}).exitCode, 0);
    }

    static ProgramRun nelvar(const QStringList& arguments)
    {
        return runProgram(QStringLiteral(NELVAR_PATH), arguments, 120'000);
    }
    static QByteArray contents(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static bool writeFile(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }
    const QByteArray& registryPath() const { return m_registry; }
    // `nelvar register` with the registry file at `registry`, under a file-size limit (a shell's
    // `ulimit -f`) when one is given.
    static ProgramRun registerInto(const QString& registry, std::optional<rlim_t> limit = std::nullopt,
                                   const QStringList& libraries = {})
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("NELVAR_REGISTRY"), registry);
        process.setProcessEnvironment(environment);
        if (limit)
            limitFileSizeOf(process, *limit);
        process.start(QStringLiteral(NELVAR_PATH), QStringList{QStringLiteral("register")} + libraries);
        return finishProgram(process, 120'000);
    }

    // A saved pressure test with an empty result: enough to print.
    static constexpr const char* kSavedTest
        = R"(<TestElement PlugIn="Zeltor" TestID="400" ID="1"><ResultItem Version="1.0.0"></ResultItem></TestElement>)";

private:
    QByteArray m_registry;
};

// A full disk, or one with room for only part of the file: each command fails naming the file and
// the full disk, and the earlier file, larger than the room, is whole; the registry in particular
// serves the commands again once there is room.
TEST_F(OutputFiles, OnAFullDiskEachCommandKeepsTheEarlierFileAndSaysWhy)
{
    const QTemporaryDir work;
    const QString saved = work.filePath(QStringLiteral("saved.xml"));
    ASSERT_TRUE(writeFile(saved, kSavedTest));
    // A registry of some size, as one that has served a while.
    QString notes;
    for (int line = 0; line < 1000; ++line)
        notes += QStringLiteral("note %1 of the workshop's registry\n").arg(line);
    setSetting(QStringLiteral("Notes"), com::Value(notes));
    const QByteArray registry = contents(QString::fromLocal8Bit(registryPath()));
    constexpr qint64 kRoom = 8192;
    ASSERT_GT(registry.size(), 4 * kRoom);
    const QByteArray earlierFile(3 * kRoom, 'e');

    struct Case {
        const char* what;
        QString file;
        QByteArray earlier;
        QStringList arguments; // the file's path is appended
        QStringList besides = {}; // what the command leaves beside the file: the registry's lock
    };
    const Case cases[] = {
        {"registry", QStringLiteral("registry.json"), registry, {QStringLiteral("register")},
         {QStringLiteral("registry.json.lock")}},
        {"report", QStringLiteral("report.pdf"), earlierFile, {QStringLiteral("report"), saved, QStringLiteral("--out")}},
        {"picture", QStringLiteral("settings.png"), earlierFile,
         {QStringLiteral("show"), QStringLiteral("settings"), QStringLiteral("--picture")}},
    };
    for (const qint64 room : {qint64{0}, kRoom}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (room == 0 ? ", full disk" : ", room for part of the file"));
            const FullFilesystem disk;
            SKIP_UNLESS_MOUNTED(disk);
            const QString path = disk.filePath(c.file);
            ASSERT_TRUE(disk.writeFile(c.file, c.earlier));
            ASSERT_TRUE(disk.fill(room));
            QStringList arguments = c.arguments;
            if (c.file == QLatin1String("registry.json"))
                qputenv("NELVAR_REGISTRY", QFile::encodeName(path));
            else
                arguments << path;

            const ProgramRun run = nelvar(arguments);

            EXPECT_NE(run.exitCode, 0) << run.out.toStdString();
            EXPECT_TRUE(run.err.contains(path)) << run.err.toStdString();
            EXPECT_TRUE(run.err.contains(QStringLiteral("No space left on device"))) << run.err.toStdString();
            EXPECT_EQ(disk.contents(c.file), c.earlier);
            EXPECT_EQ(QDir(disk.filePath({})).entryList(QDir::Files), QStringList{c.file} + c.besides);
            if (c.file == QLatin1String("registry.json")) {
                disk.makeRoom();
                const ProgramRun listed = nelvar({QStringLiteral("tests")});
                EXPECT_EQ(listed.exitCode, 0) << listed.err.toStdString();
                qputenv("NELVAR_REGISTRY", registryPath());
            }
        }
    }
}

// Under a file-size limit (a shell's `ulimit -f`), a run whose files do not fit fails as one on a
// full disk does: the file and the cause named, the exit status of files not written, the files
// that fit written whole, no temporary file beside them, and no folder the run made left empty.
// (An endless flow test, stopped by SIGTERM once it goes, writes its files as usual.)
TEST_F(OutputFiles, AFileBeyondTheFileSizeLimitFailsAsOnAFullDisk)
{
    struct Case {
        rlim_t limit;
        QStringList written;
        QString failed;
    };
    const Case cases[] = {
        {16 * 1024, {QStringLiteral("result.xml")}, QStringLiteral("report.pdf")},
        {1024, {}, QStringLiteral("result.xml")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limit);
        const QTemporaryDir work;
        const QString out = work.filePath(QStringLiteral("made"));
        QProcess run;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("nelvar.run=true"));
        run.setProcessEnvironment(environment);
        limitFileSizeOf(run, c.limit);
        run.start(QStringLiteral(NELVAR_PATH),
                  {QStringLiteral("run"), QStringLiteral("300"), QStringLiteral("--port"), QStringLiteral("sim"),
                   QStringLiteral("--minutes"), QStringLiteral("0"), QStringLiteral("--auto"), QStringLiteral("--out"),
                   out});
        run.setReadChannel(QProcess::StandardError);
        while (!run.peek(1 << 20).contains("the run goes"))
            ASSERT_TRUE(run.waitForReadyRead(60'000)) << run.readAllStandardError().toStdString();
        ::kill(static_cast<pid_t>(run.processId()), SIGTERM);
        const ProgramRun ended = finishProgram(run, 60'000);

        EXPECT_EQ(ended.exitCode, 1) << ended.err.toStdString();
        EXPECT_TRUE(ended.err.contains(QDir(out).filePath(c.failed))) << ended.err.toStdString();
        EXPECT_TRUE(ended.err.contains(QStringLiteral("File too large"))) << ended.err.toStdString();
        const auto entries = [](const QString& folder) {
            return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        };
        if (c.written.isEmpty()) {
            EXPECT_EQ(entries(work.path()), QStringList{});
        } else {
            EXPECT_EQ(entries(out), c.written);
        }
    }
}

// Under a file-size limit, `nelvar register` on a fresh registry registers each library whole or
// not at all, wherever the limit falls: the libraries that fit are registered and said to be, the
// first that does not is named with the cause, and the registry file holds just what registering
// the libraries that fit writes (no file where none fits).
TEST_F(OutputFiles, UnderAFileSizeLimitEachLibraryIsRegisteredWholeOrNotAtAll)
{
    const QTemporaryDir work;
    const QString whole = work.filePath(QStringLiteral("whole.json"));
    const ProgramRun unlimited = registerInto(whole);
    ASSERT_EQ(unlimited.exitCode, 0) << unlimited.err.toStdString();
    const QString registered = QStringLiteral("Registered ");
    QStringList libraries;
    for (const QString& line : unlimited.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        libraries << line.mid(registered.size());
    ASSERT_EQ(libraries.size(), 4) << unlimited.out.toStdString();
    // The registry file once the first n libraries are registered, at index n.
    const QString growing = work.filePath(QStringLiteral("growing.json"));
    QList<QByteArray> registryOf{QByteArray()};
    for (const QString& library : libraries) {
        ASSERT_EQ(registerInto(growing, std::nullopt, {library}).exitCode, 0);
        registryOf.push_back(contents(growing));
    }
    ASSERT_EQ(registryOf.back(), contents(whole));

    for (qsizetype library = 0; library < libraries.size(); ++library) {
        const auto needed = static_cast<rlim_t>(registryOf[library + 1].size());
        // One byte short of the room the library's registration needs, and just that room.
        for (const rlim_t limit : {needed - 1, needed}) {
            const qsizetype fitting = limit == needed ? library + 1 : library;
            SCOPED_TRACE(testing::Message() << "limit " << limit << ", libraries that fit: " << fitting);
            const QTemporaryDir folder;
            const QString registry = folder.filePath(QStringLiteral("registry.json"));

            const ProgramRun run = registerInto(registry, limit);

            QString saidRegistered;
            for (qsizetype i = 0; i < fitting; ++i)
                saidRegistered += registered + libraries[i] + QLatin1Char('\n');
            EXPECT_EQ(run.out, saidRegistered);
            if (fitting == libraries.size()) {
                EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
            } else {
                EXPECT_EQ(run.exitCode, 1);
                const QString failed = libraries[fitting] + QStringLiteral(" could not be registered")
                    + (fitting + 1 < libraries.size() ? QStringLiteral(", nor the libraries after it") : QString());
                EXPECT_TRUE(run.err.contains(failed)) << run.err.toStdString();
                EXPECT_TRUE(run.err.contains(QStringLiteral("File too large"))) << run.err.toStdString();
            }
            // Beside the registry file, if any, the lock its writers take.
            const QStringList lock{QStringLiteral("registry.json.lock")};
            EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                      fitting == 0 ? lock : QStringList{QStringLiteral("registry.json")} + lock);
            EXPECT_EQ(QString::fromUtf8(contents(registry)), QString::fromUtf8(registryOf[fitting]));
        }
    }
}

// `nelvar report` refuses to print over the saved result it reads, by any name of that file.
TEST_F(OutputFiles, AReportIsNotPrintedOverItsOwnResult)
{
    const QTemporaryDir work;
    const QString saved = work.filePath(QStringLiteral("saved.xml"));
    ASSERT_TRUE(writeFile(saved, kSavedTest));
    ASSERT_TRUE(QDir().mkdir(work.filePath(QStringLiteral("sub"))));
    ASSERT_TRUE(QFile::link(saved, work.filePath(QStringLiteral("linked.xml"))));
    ASSERT_EQ(::link(QFile::encodeName(saved).constData(),
                     QFile::encodeName(work.filePath(QStringLiteral("hard.xml"))).constData()),
              0);

    for (const QString& out : {saved, work.filePath(QStringLiteral("sub/../saved.xml")),
                               work.filePath(QStringLiteral("linked.xml")), work.filePath(QStringLiteral("hard.xml"))}) {
        SCOPED_TRACE(out.toStdString());
        const ProgramRun run = nelvar({QStringLiteral("report"), saved, QStringLiteral("--out"), out});
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.err.contains(QStringLiteral("is the saved result"))) << run.err.toStdString();
        EXPECT_EQ(contents(saved), kSavedTest);
    }
    // Another file is printed as usual.
    const ProgramRun printed = nelvar(
        {QStringLiteral("report"), saved, QStringLiteral("--out"), work.filePath(QStringLiteral("report.pdf"))});
    EXPECT_EQ(printed.exitCode, 0) << printed.err.toStdString();
    EXPECT_TRUE(contents(work.filePath(QStringLiteral("report.pdf"))).startsWith("%PDF"));
}

// `nelvar run` refuses before the run, naming the file, what it could not write or would replace
// unasked; the files in the folder are as they were.
TEST_F(OutputFiles, ARunRefusesBeforeItStartsWhatItCouldNotWriteOrWouldReplace)
{
    enum class Earlier { File, ReadOnlyFile, Folder };
    struct Case {
        const char* file;
        Earlier earlier;
        QStringList options;
        const char* refusal;
    };
    const Case cases[] = {
        {"result.xml", Earlier::ReadOnlyFile, {QStringLiteral("--replace")},
         "result.xml cannot be written: it is read-only"},
        {"report.pdf", Earlier::Folder, {QStringLiteral("--replace")}, "report.pdf cannot be written: it is a folder"},
        {"result.xml", Earlier::File, {}, "already holds result.xml of an earlier run"},
        {"test-guide.png", Earlier::File, {}, "already holds test-guide.png of an earlier run"},
        {"fullscreen.png", Earlier::File, {QStringLiteral("--fullscreen")},
         "already holds fullscreen.png of an earlier run"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refusal);
        const QTemporaryDir out;
        const QString path = out.filePath(QString::fromLatin1(c.file));
        if (c.earlier == Earlier::Folder) {
            ASSERT_TRUE(QDir().mkdir(path));
        } else {
            ASSERT_TRUE(writeFile(path, "earlier"));
        }
        if (c.earlier == Earlier::ReadOnlyFile) {
            ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner));
        }

        const ProgramRun run = nelvar(QStringList{QStringLiteral("run"), QStringLiteral("100"), QStringLiteral("--port"),
                                                  QStringLiteral("sim"), QStringLiteral("--minutes"), QStringLiteral("1"),
                                                  QStringLiteral("--auto"), QStringLiteral("--out"), out.path()}
                                      + c.options);

        EXPECT_EQ(run.exitCode, 2) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QLatin1String(c.refusal))) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("the test was not run"))) << run.err.toStdString();
        if (c.earlier == Earlier::File) {
            EXPECT_TRUE(run.err.contains(QStringLiteral("--replace"))) << run.err.toStdString();
        }
        EXPECT_EQ(QDir(out.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList{QString::fromLatin1(c.file)});
        if (QFileInfo(path).isFile()) {
            EXPECT_EQ(contents(path), "earlier");
        }
    }
}

} // namespace

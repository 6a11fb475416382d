// How the host's reading of its registry grows with the values of the plug-in's settings key: the
// registry file read whole (BM_RegistryFileRead), and `nelvar tests` in a process of its own
// (BM_TestsCommand), which reads the registry wherever the plug-in, its catalogue and its tests
// read it. The argument is the number of values added to the settings key of a registry in which
// `nelvar register` has registered the libraries. BM_TestsCommand does its work in the program it
// starts: its wall time is the figure, and the program's CPU time per run is its counter
// command_cpu_s (compare it with scripts/bench-side-by-side -n, whose instruction count would be
// that of the benchmark waiting).

#include "Product.h"
#include "registry/RegistryFile.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace {

// The CPU time of the benchmark's child processes that have ended.
double childrenCpuSeconds()
{
    rusage usage{};
    ::getrusage(RUSAGE_CHILDREN, &usage);
    const auto seconds = [](const timeval& time) { return double(time.tv_sec) + double(time.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

struct CommandRun {
    QString failure; // empty when the program ended with status 0
    double cpuSeconds = 0;
};

// Runs nelvar on the registry file until it ends.
CommandRun runNelvar(const QString& registryPath, const QStringList& arguments)
{
    QProcess nelvar;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("NELVAR_REGISTRY"), registryPath);
    nelvar.setProcessEnvironment(environment);
    nelvar.setStandardOutputFile(QProcess::nullDevice());
    const double cpuBefore = childrenCpuSeconds();
    nelvar.start(QStringLiteral(NELVAR_PATH), arguments);
    nelvar.waitForFinished(-1);
    CommandRun run{{}, childrenCpuSeconds() - cpuBefore};
    if (nelvar.exitStatus() != QProcess::NormalExit || nelvar.exitCode() != 0)
        run.failure = QStringLiteral("nelvar %1: %2")
                          .arg(arguments.join(u' '), QString::fromLocal8Bit(nelvar.readAllStandardError()));
    return run;
}

// A registry file in a folder of its own, with the libraries registered and `addedValues` text
// values in the settings key; an empty failure() when it is ready.
class FilledRegistry {
public:
    explicit FilledRegistry(int addedValues)
    {
        m_failure = runNelvar(path(), {QStringLiteral("register")}).failure;
        if (m_failure.isEmpty())
            m_failure = addValues(addedValues);
    }

    QString path() const { return m_folder.filePath(QStringLiteral("registry.json")); }
    const QString& failure() const { return m_failure; }

private:
    // Empty when the values are added; otherwise why not.
    QString addValues(int count) const
    {
        QFile file(path());
        if (!file.open(QIODevice::ReadOnly))
            return file.errorString();
        QJsonObject hives = QJsonDocument::fromJson(file.readAll()).object();
        file.close();
        const QString machine = QStringLiteral("HKEY_LOCAL_MACHINE");
        QJsonObject keys = hives.value(machine).toObject();
        QJsonObject settings = keys.value(Zeltor::kSettingsKey).toObject();
        for (int value = 0; value < count; ++value)
            settings.insert(QStringLiteral("Added%1").arg(value, 5, 10, QLatin1Char('0')),
                            QJsonObject{{QStringLiteral("type"), QStringLiteral("sz")},
                                        {QStringLiteral("data"), QStringLiteral("value %1").arg(value)}});
        keys.insert(Zeltor::kSettingsKey, settings);
        hives.insert(machine, keys);
        if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(hives).toJson()) < 0)
            return file.errorString();
        return {};
    }

    QTemporaryDir m_folder;
    QString m_failure;
};

void BM_RegistryFileRead(benchmark::State& state)
{
    const FilledRegistry registry(static_cast<int>(state.range(0)));
    if (!registry.failure().isEmpty()) {
        state.SkipWithError(registry.failure().toStdString().c_str());
        return;
    }
    const host::RegistryFile file(registry.path());
    for (auto _ : state)
        benchmark::DoNotOptimize(file.read());
    state.counters["file_bytes"] = double(QFile(registry.path()).size());
}

void BM_TestsCommand(benchmark::State& state)
{
    const FilledRegistry registry(static_cast<int>(state.range(0)));
    if (!registry.failure().isEmpty()) {
        state.SkipWithError(registry.failure().toStdString().c_str());
        return;
    }
    double cpuSeconds = 0;
    for (auto _ : state) {
        const CommandRun listed = runNelvar(registry.path(), {QStringLiteral("tests")});
        if (!listed.failure.isEmpty()) {
            state.SkipWithError(listed.failure.toStdString().c_str());
            return;
        }
        cpuSeconds += listed.cpuSeconds;
    }
    state.counters["command_cpu_s"] = benchmark::Counter(cpuSeconds, benchmark::Counter::kAvgIterations);
}

} // namespace

BENCHMARK(BM_RegistryFileRead)->Arg(0)->Arg(2'000)->Arg(20'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TestsCommand)->Arg(0)->Arg(2'000)->Arg(20'000)->Unit(benchmark::kMillisecond)->UseRealTime();

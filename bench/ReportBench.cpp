// Printing into a PDF as `nelvar report` does, every page numbered "page N of M":
// - a day-long trend: one trend of every breath parameter sampled once a second for 24 hours,
//   every parameter's graph printed (a maximum and a minimum curve of 86 400 points each);
// - a result's comment of 100 KB and of 1 MB of words, wrapped across the page.
// Reports the time, the number of pages and the file's size.

#include "BenchHost.h"

#include "data/CParameterList.h"
#include "data/CTrend.h"
#include "data/CTrendCollection.h"
#include "data/CTrendParameter.h"

#include "report/PageNumbering.h"
#include "report/RunSummary.h"

#include "Report.h"
#include "TestElement.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>
#include <utility>

namespace {

using namespace ZeltorTests;

constexpr int32_t kSecondsPerDay = 24 * 60 * 60;

const QStringList kVentilatorKeys{"FLOW", "PRES", "VOLU", "BRRA", "TIVO", "INPF", "INPP", "PEPR", "MEIP",
                                  "MIVO", "IERA", "INHO", "INPE", "EXPE", "EXPF", "TEMP", "OXLE", "MEEP", "ATPR"};

// A trend whose every breath parameter prints, with a slow swing and breath-to-breath noise.
std::shared_ptr<CTrendCollection> dayOfTrend(const CParameterList& parameters)
{
    auto trends = std::make_shared<CTrendCollection>();
    const auto trend = trends->Add(QStringLiteral("day"), parameters);
    trend->Initialize(QStringLiteral("A day"), 1, 0);
    int32_t parameterIndex = 0;
    for (const auto& parameter : *trend) {
        parameter->setPrintOnReport(true);
        const double level = 10.0 * (parameterIndex++ + 1);
        for (int32_t second = 0; second < kSecondsPerDay; ++second) {
            const double swing = level * (1.0 + 0.2 * std::sin(second / 3600.0));
            const double noise = level * 0.02 * ((second * 7919) % 13) / 13.0;
            parameter->AddSample(static_cast<float>(swing - noise), static_cast<float>(swing + noise));
        }
    }
    return trends;
}

void BM_DayOfTrendPrintedToPdf(benchmark::State& state)
{
    const BenchHost host;
    CParameterList parameters;
    for (const QString& key : kVentilatorKeys)
        parameters.Add(key);
    parameters.SelectKeys();
    const auto trends = dayOfTrend(parameters);
    const QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("day.pdf"));
    int32_t pages = 0;
    for (auto _ : state)
        pages = host::printNumberedReport(pdf, Nelvar::IReport::proDetails, Nelvar::IReport::kPrintLevelGraphs,
                                          [&](const std::shared_ptr<Nelvar::IReport>& report) { trends->PrintReport(*report); });
    state.counters["pdf_MiB"] = static_cast<double>(QFileInfo(pdf).size()) / (1024.0 * 1024.0);
    state.counters["pages"] = pages;
    int32_t graphs = 0;
    for (const auto& parameter : *trends->LastTrend())
        graphs += parameter->PrintOnReport() ? 1 : 0;
    state.counters["graphs"] = graphs;
}

// A passed result that holds nothing but its comment.
class CommentedResult final : public Nelvar::IResultData {
public:
    explicit CommentedResult(QString comment) : m_comment(std::move(comment)) {}

    QString Comment() const override { return m_comment; }
    void setComment(const QString& comment) override { m_comment = comment; }
    bool HasDialog() const override { return false; }
    std::shared_ptr<Nelvar::IDialog> CreateDialog() override { return nullptr; }
    int32_t Status() const override { return 1; }
    std::shared_ptr<Nelvar::IMeasurement> Measurement(int32_t) const override { return nullptr; }
    std::shared_ptr<Nelvar::IMeasurement> Measurement(const QString&) const override { return nullptr; }
    int32_t MeasurementCount() const override { return 0; }
    std::shared_ptr<Nelvar::IServiceRecord> ServiceRecord() const override { return nullptr; }
    int32_t MTIID() const override { return 0; }
    bool Aborted() const override { return false; }
    QDateTime EndTime() const override { return {}; }
    void Load(const std::shared_ptr<Nelvar::IXmlElement>&, const std::shared_ptr<Nelvar::IProgress>&) override {}
    std::shared_ptr<Nelvar::IXmlElement> Save(const std::shared_ptr<Nelvar::IXmlDocument>&) override { return nullptr; }
    void PrintReport(const std::shared_ptr<Nelvar::IReport>&, const std::shared_ptr<Nelvar::ITestSequence>&) override {}

private:
    QString m_comment;
};

// Words of 1 to 10 letters, as a comment typed at length would have, about `size` characters.
QString wordsOf(int64_t size)
{
    QString text;
    text.reserve(size + 11);
    uint32_t seed = 12345;
    while (text.size() < size) {
        seed = seed * 1103515245u + 12345u;
        const int letters = 1 + static_cast<int>((seed >> 16) % 10);
        for (int i = 0; i < letters; ++i)
            text += QLatin1Char(static_cast<char>('a' + (seed >> (i + 3)) % 26));
        text += QLatin1Char(' ');
    }
    return text;
}

void BM_CommentPrintedToPdf(benchmark::State& state)
{
    const BenchHost host;
    const CommentedResult result(wordsOf(state.range(0)));
    const QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("comment.pdf"));
    int32_t pages = 0;
    for (auto _ : state)
        pages = host::printNumberedReport(pdf, Nelvar::IReport::proDetails, Nelvar::IReport::kPrintLevelGraphs,
                                          [&](const std::shared_ptr<Nelvar::IReport>& report) {
                                              host::printRunSummary(*report, result);
                                          });
    state.counters["pages"] = pages;
    state.counters["pdf_MiB"] = static_cast<double>(QFileInfo(pdf).size()) / (1024.0 * 1024.0);
}

} // namespace

BENCHMARK(BM_DayOfTrendPrintedToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CommentPrintedToPdf)->Arg(100 * 1000)->Arg(1000 * 1000)->Unit(benchmark::kMillisecond)->Iterations(1);

// How many result frames the instrument link decodes per second, in both layouts, and how many
// the streaming buffer cuts from the byte stream, whole frames one after the other and with stray
// bytes between them.

#include "ResultFrame.h"

#include "serial/FrameBuffer.h"

#include <benchmark/benchmark.h>

namespace {

void decodeFrames(benchmark::State& state, const QByteArray& frame, int32_t firmwareMajor)
{
    int32_t type = 0;
    int32_t seq = 0;
    com::Value result;
    for (auto _ : state) {
        ZeltorVTI::ReadResultFrame(frame, firmwareMajor, type, seq, result);
        benchmark::DoNotOptimize(result);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_Decode32BitFrame(benchmark::State& state)
{
    decodeFrames(state, QByteArray::fromHex("244D3100000003E8FFFFFC180000012C000000000D"), 3);
}

void BM_Decode16BitFrame(benchmark::State& state)
{
    decodeFrames(state, QByteArray::fromHex("244D310003E8FC18012C00000D"), 2);
}

// Cuts 1000 ventilator waveform packets of the 32-bit layout, numbered as the instrument numbers
// them, arriving in chunks of 64 bytes; with `strayEvery` > 0 a stray byte follows every
// strayEvery-th frame.
void cutStream(benchmark::State& state, int strayEvery)
{
    QByteArray frame = QByteArray::fromHex("244D3000000003E8FFFFFC180000012C000000000D");
    QByteArray stream;
    for (int i = 0; i < 1000; ++i) {
        frame[2] = static_cast<char>('0' + i % 10);
        stream += frame;
        if (strayEvery > 0 && i % strayEvery == 0)
            stream += 'x';
    }
    const auto format = std::make_shared<ZeltorVTI::ResultFrameFormat>(ZeltorVTI::ResultStream::Ventilator);
    int64_t frames = 0;
    for (auto _ : state) {
        serial::FrameBuffer buffer([] { return int64_t{0}; });
        buffer.setMode(serial::edlmStreaming);
        buffer.setFrameSize(static_cast<int32_t>(frame.size()));
        buffer.setFrameFormat(format);
        for (qsizetype at = 0; at < stream.size(); at += 64) {
            buffer.append(stream.mid(at, 64));
            while (buffer.frameCount() > 0) {
                benchmark::DoNotOptimize(buffer.takeFrame());
                ++frames;
            }
        }
    }
    state.SetItemsProcessed(frames);
}

void BM_CutStreamInStep(benchmark::State& state) { cutStream(state, 0); }
void BM_CutStreamStrayByteEveryTenFrames(benchmark::State& state) { cutStream(state, 10); }

} // namespace

// Cuts `state.range(0)` bytes of line noise holding "$M5" every 10 bytes (the rest random), given
// in 64-byte lots, then lets the line fall quiet: the cut looks at each byte a bounded number of
// times, so twice the noise takes about twice the time.
void BM_CutStreamFrameLikeNoise(benchmark::State& state)
{
    QByteArray noise;
    uint32_t seed = 12345;
    while (noise.size() < state.range(0)) {
        noise += "$M5";
        for (int i = 0; i < 7; ++i) {
            seed = seed * 1664525u + 1013904223u;
            noise += static_cast<char>(seed >> 24);
        }
    }
    noise.truncate(state.range(0));
    const auto format = std::make_shared<ZeltorVTI::ResultFrameFormat>(ZeltorVTI::ResultStream::Ventilator);
    for (auto _ : state) {
        int64_t now = 0;
        serial::FrameBuffer buffer([&now] { return now; });
        buffer.setMode(serial::edlmStreaming);
        buffer.setFrameSize(21);
        buffer.setFrameFormat(format);
        for (qsizetype at = 0; at < noise.size(); at += 64) {
            buffer.append(noise.mid(at, 64));
            while (buffer.frameCount() > 0)
                benchmark::DoNotOptimize(buffer.takeFrame());
        }
        now += serial::FrameBuffer::kQuietMs;
        while (buffer.frameCount() > 0)
            benchmark::DoNotOptimize(buffer.takeFrame());
        benchmark::DoNotOptimize(buffer.framesLost());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_Decode32BitFrame);
BENCHMARK(BM_Decode16BitFrame);
BENCHMARK(BM_CutStreamInStep);
BENCHMARK(BM_CutStreamStrayByteEveryTenFrames);
BENCHMARK(BM_CutStreamFrameLikeNoise)->Arg(10'000)->Arg(100'000);
BENCHMARK_MAIN();
